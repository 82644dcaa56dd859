#include "tools/skintool_preview.h"

#include <charconv>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "form/velmora.h"
#include "platform/backend/headless/headless.h"
#include "platform/core/exceptions.h"
#include "platform/core/strings.h"
#include "platform/core/sysutils.h"
#include "platform/framework/forms.h"
#include "platform/gfx/surface.h"
#include "platform/win/compositor.h"
#include "skin/vxSkinData.h"
#include "tools/skintool_validate.h"

namespace vx::skintool {

namespace {

// Sizes beyond this are refused: the screen would need gigabytes.
constexpr int kMaxPreviewSide = 8192;
// Room around a normal window so that its shape and border show.
constexpr int kMargin = 24;

bool ParseSize(const std::string& text, int& w, int& h) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto a = std::from_chars(begin, begin + x, w);
  auto b = std::from_chars(begin + x + 1, end, h);
  return a.ec == std::errc() && a.ptr == begin + x && b.ec == std::errc() && b.ptr == end && w > 0 && h > 0 &&
         w <= kMaxPreviewSide && h <= kMaxPreviewSide;
}

}  // namespace

bool ParsePreviewOptions(const std::vector<std::string>& args, PreviewOptions& options, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--inactive") {
      options.Inactive = true;
    } else if (a == "--maximized") {
      options.Maximized = true;
    } else if (a == "--size") {
      if (i + 1 >= args.size() || !ParseSize(args[i + 1], options.Width, options.Height)) {
        error = "--size wants WxH, each from 1 to " + std::to_string(kMaxPreviewSide);
        return false;
      }
      ++i;
    } else {
      error = "unknown preview option '" + a + "'";
      return false;
    }
  }
  return true;
}

PreviewImage RenderPreview(const std::function<void(TvxSkinData&)>& load, const std::string& caption,
                           const PreviewOptions& options, THeadlessScreen* given, TvxSkinData* givenSkinData) {
  // A maximized window fills the work area, so the screen is exactly the
  // requested size without a task bar; a normal window gets a margin.
  const int screenW = options.Maximized ? options.Width : options.Width + 2 * kMargin;
  const int screenH = options.Maximized ? options.Height : options.Height + 2 * kMargin;
  std::optional<THeadlessScreen> own;
  if (given) ResizeScreen(screenW, screenH);
  else own.emplace(screenW, screenH, std::vector<TMonitorSpec>{}, 0);
  THeadlessScreen& screen = given ? *given : *own;

  // The form owns the component and, unless the caller gives one, the skin
  // data, so one delete frees all.
  std::unique_ptr<TForm> form(new TForm(Application));
  TvxSkinData* skinData = givenSkinData ? givenSkinData : new TvxSkinData(form.get());
  load(*skinData);

  auto* velmora = new TvxVelmora(form.get());
  form->SetCaption(skinData->SkinName.empty() ? caption : skinData->SkinName);
  form->SetBounds(kMargin, kMargin, options.Width, options.Height);
  velmora->SetSkinData(skinData);
  // The screen has no task bar: maximized over the whole of it (over the work
  // area the component would leave the pixel a hidden task bar needs).
  velmora->SetMaximizeOnFullScreen(true);
  form->Show();
  if (options.Maximized) form->SetWindowState(wsMaximized);
  screen.Pump();

  // Another window takes the activation away, as a click elsewhere would.
  std::unique_ptr<TForm> other;
  if (options.Inactive) {
    other.reset(new TForm(Application));
    other->SetBounds(0, 0, 1, 1);
    other->Show();
    screen.Pump();
  }

  PreviewImage result{ComposeWindowImage(form->Handle()), velmora->IsFormActive()};
  // The previewed form goes first: closing the other window before it would
  // activate and repaint it for nothing.
  form.reset();
  other.reset();
  return result;
}

int Preview(const std::string& skinPath, const std::string& pngPath, const PreviewOptions& options,
            std::ostream& out, std::ostream& err) {
  // The errors of validate: the preview shows such a skin as the toolkit
  // loads it, which is not what its author wrote.
  TValidation checks = CheckSkin(skinPath);
  std::erase_if(checks.Diagnostics, [](const TDiagnostic& d) { return d.Severity != TSeverity::Error; });
  checks.Warnings = checks.Notes = 0;
  if (checks.Errors > 0) {
    PrintDiagnostics(err, skinPath, checks);
    err << "skintool: '" << skinPath << "' has " << checks.Errors << (checks.Errors == 1 ? " error" : " errors")
        << "; the preview shows it as loaded\n";
  }
  const auto load = [&](TvxSkinData& skinData) {
    if (SameText(ExtractFileExt(skinPath), ".ini")) skinData.LoadFromFile(skinPath);
    else skinData.LoadFromCompressedFile(skinPath);
    if (skinData.Empty) throw EReadError("'" + skinPath + "' holds no skin");
  };
  const PreviewImage preview = RenderPreview(load, ExtractFileName(skinPath), options);
  if (!preview.Image) throw EWriteError("could not write '" + pngPath + "'");
  WriteSurfacePng(*preview.Image, pngPath);
  // The skin's size limits may have given the window another size.
  const int w = preview.Image->Width(), h = preview.Image->Height();
  if (!options.Maximized && (w != options.Width || h != options.Height)) {
    const std::string asked = std::to_string(options.Width) + "x" + std::to_string(options.Height);
    const std::string got = std::to_string(w) + "x" + std::to_string(h);
    err << "skintool: --size " << asked << " is "
        << (w > options.Width || h > options.Height ? "smaller than the smallest" : "larger than the largest")
        << " window of this skin: the preview is " << got << "\n";
  }
  out << "previewed '" << skinPath << "' into '" << pngPath << "': " << preview.Image->Width() << "x"
      << preview.Image->Height() << (options.Maximized ? ", maximized" : "")
      << (preview.Active ? ", active" : ", inactive") << "\n";
  return 0;
}

}  // namespace vx::skintool

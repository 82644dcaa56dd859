// libFuzzer target for skinned painting: the input (preview_input.h) becomes
// the skin of a form with the form skinning component, which is drawn headless
// the way skintool preview draws it. The headless screen is made once and
// reused (each preview resizes it and leaves no window behind). A skin that does not load (a vx::Exception
// from the loader) is an accepted outcome. Painting must never throw, crash,
// leak or allocate without bound, whatever the rectangles, indexes, frame
// counts and fonts of the skin say.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/skin/preview_input.h"
#include "platform/backend/headless/headless.h"
#include "platform/core/exceptions.h"
#include "platform/core/streams.h"
#include "skin/vxSkinData.h"
#include "skin/vxSkinPackage.h"
#include "skin/vxStoredSkin.h"
#include "skins/builtin_skins.h"
#include "tools/skintool_preview.h"

namespace {

// The decoded built-in skins; an INI input replaces the text of one of them.
std::vector<vx::TvxSkinPackageContent>& BaseSkins() {
  static std::vector<vx::TvxSkinPackageContent> bases = [] {
    std::vector<vx::TvxSkinPackageContent> v;
    for (const vx::TvxBuiltinSkin& skin : vx::BuiltinSkins()) {
      vx::TMemoryStream in(std::vector<uint8_t>(skin.Data, skin.Data + skin.Size));
      vx::TvxCompressedStoredSkin stored(nullptr);
      stored.LoadFromCompressedStream(in);
      v.push_back(stored.ReadContent());
    }
    return v;
  }();
  return bases;
}

// Made on the first input and kept to the end of the process (never
// destroyed: nothing must run after the fuzzer's own exit handling).
vx::THeadlessScreen& Screen() {
  static vx::THeadlessScreen* screen = new vx::THeadlessScreen(512, 512, {}, 0);
  return *screen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vx::fuzz;
  if (size < kPreviewHeaderSize) return 0;
  const uint8_t flags = data[0];
  vx::skintool::PreviewOptions options;
  options.Inactive = (flags & kPreviewInactive) != 0;
  options.Maximized = (flags & kPreviewMaximized) != 0;
  options.Width = PreviewSide(data[1]);
  options.Height = PreviewSide(data[2]);

  vx::TvxSkinPackageContent whole;
  const vx::TvxSkinPackageContent* content = &whole;
  if (flags & kPreviewWholeContent) {
    vx::TMemoryStream in(std::vector<uint8_t>(data + kPreviewHeaderSize, data + size));
    try {
      whole = vx::ReadSkinContent(in);
    } catch (const vx::Exception&) {
      return 0;
    }
  } else {
    std::vector<vx::TvxSkinPackageContent>& bases = BaseSkins();
    vx::TvxSkinPackageContent& base = bases[data[3] % bases.size()];
    base.IniText.assign(reinterpret_cast<const char*>(data + kPreviewHeaderSize), size - kPreviewHeaderSize);
    content = &base;
  }

  bool loadFailed = false;
  try {
    const vx::skintool::PreviewImage preview = vx::skintool::RenderPreview(
        [&](vx::TvxSkinData& skinData) {
          try {
            skinData.LoadSkinContent(*content);
          } catch (const vx::Exception&) {
            loadFailed = true;
            throw;
          }
        },
        "fuzz", options, &Screen());
    if (!preview.Image) {
      std::fprintf(stderr, "the previewed window has no image\n");
      std::abort();
    }
  } catch (const vx::Exception& e) {
    if (!loadFailed) {
      std::fprintf(stderr, "painting threw: %s\n", e.what());
      std::abort();
    }
  }
  return 0;
}

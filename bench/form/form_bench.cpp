// Form component figures, each next to a reference measured in the same run:
// opening the system menu from the right click on the caption to the composed
// screen, next to composing the whole screen of the same desktop and to
// copying its bytes; moving the form with its layered border (and blur behind
// it) to the composed screen, next to moving it without the border.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "form/caption_objects.h"
#include "form/layer_border.h"
#include "form/velmora.h"
#include "platform/backend/headless/headless.h"
#include "platform/core/streams.h"
#include "platform/framework/forms.h"
#include "platform/win/compositor.h"
#include "skin/vxSkinData.h"
#include "skin/vxStoredSkin.h"
#include "skins/builtin_skins.h"

namespace vx {
namespace {

constexpr int kScreenW = 1024, kScreenH = 720;

// The demo's main window: 617 x 443 in the first built-in skin.
struct Desktop {
  THeadlessScreen screen{kScreenW, kScreenH};
  TForm* form = nullptr;
  TvxVelmora* velmora = nullptr;
  TPoint caption;

  Desktop() {
    form = new TForm(Application);
    form->SetBounds(200, 150, 617, 443);
    form->SetCaption("Velmora VCL - Office 2010 Ribbon UI - Demo");
    velmora = new TvxVelmora(form);
    auto* sd = new TvxSkinData(form);
    const TvxBuiltinSkin& s = BuiltinSkins()[0];
    TMemoryStream bytes(std::vector<uint8_t>(s.Data, s.Data + s.Size));
    TvxCompressedStoredSkin stored(nullptr);
    stored.LoadFromCompressedStream(bytes);
    sd->LoadCompressedStoredSkin(&stored);
    velmora->SetSkinData(sd);
    form->Show();
    screen.Pump();
    for (int i = 0; i < velmora->Objects().Count(); ++i) {
      TvxActiveSkinObject* o = velmora->Objects().Object(i);
      if (!o->IsCaption()) continue;
      const TRect r = velmora->FrameRectToScreen(o->ObjectRect);
      caption = {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    ComposeScreen();
  }
  ~Desktop() {
    delete form;
    Application->ClearTerminated();
  }
};

void BM_OpenSystemMenu_ClickToComposedScreen(benchmark::State& state) {
  Desktop d;
  for (auto _ : state) {
    InjectMouseMove(d.caption);
    InjectMouseButton(TMouseButton::Right, true);
    InjectMouseButton(TMouseButton::Right, false);
    Application->ProcessMessages();
    benchmark::DoNotOptimize(ComposeScreen().get());
    state.PauseTiming();
    if (!d.velmora->SkinMenu()->Visible()) state.SkipWithError("the system menu did not open");
    d.velmora->SkinMenu()->CloseMenu();
    Application->ProcessMessages();
    ComposeScreen();
    // The next click is not the second half of a double click.
    d.screen.Clock().AdvanceMs(1000);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenSystemMenu_ClickToComposedScreen)->Unit(benchmark::kMillisecond);

// A window of the screen's size at the bottom showing a picture of
// small checks: what lies below the layered border is not one colour.
HWND CheckeredWallpaper() {
  auto pic = TSurface::Create(kScreenW, kScreenH, TPixelFormat::pf32bit);
  for (int y = 0; y < kScreenH; ++y)
    for (int x = 0; x < kScreenW; ++x)
      pic->SetPixel(x, y, ((x / 3 + y / 5) % 2) ? 0xFFE0D0C0u : uint32_t(0xFF203040u + uint32_t(x % 64) * 2));
  WNDCLASS c;
  c.lpszClassName = "BenchWallpaper";
  c.lpfnWndProc = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT { return DefWindowProc(w, m, wp, lp); };
  RegisterClass(c);
  HWND h = CreateWindowEx(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, "BenchWallpaper", "", WS_POPUP, 0, 0, kScreenW,
                          kScreenH, nullptr);
  auto dc = CreateMemoryDC(pic);
  const TPoint pos{0, 0}, origin{0, 0};
  const TSize size{kScreenW, kScreenH};
  BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, 0};
  UpdateLayeredWindow(h, &pos, &size, dc.get(), &origin, 0, &bf, ULW_ALPHA);
  SetWindowPos(h, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  return h;
}

// One move of the form by a pixel (back and forth), its messages handled
// and the screen composed. `layered`: the skin's layered border follows it;
// `checkered`: over a picture rather than the one-colour desktop.
void MoveForm(benchmark::State& state, bool layered, bool blur = true, bool checkered = false) {
  Desktop d;
  HWND wallpaper = checkered ? CheckeredWallpaper() : nullptr;
  d.velmora->SkinData()->SetAeroBlurEnabled(blur);
  d.velmora->SkinData()->SetShowLayeredBorders(layered);
  d.screen.Pump();
  ComposeScreen();
  if (d.velmora->LayerBorder().Shown() != layered) state.SkipWithError("the layered border is not as asked");
  int step = 1;
  TakeScreenDamage();
  double pixels = 0;
  for (auto _ : state) {
    d.form->SetBounds(d.form->Left() + step, d.form->Top(), d.form->Width(), d.form->Height());
    Application->ProcessMessages();
    benchmark::DoNotOptimize(ComposeScreen().get());
    step = -step;
    state.PauseTiming();
    const TRegion composed = TakeScreenDamage();
    for (const TRect& r : composed.Rects()) pixels += double(r.Width()) * r.Height();
    state.ResumeTiming();
  }
  // The screen area composed per move.
  state.counters["composed_px"] = benchmark::Counter(pixels, benchmark::Counter::kAvgIterations);
  if (wallpaper) DestroyWindow(wallpaper);
}
void BM_MoveForm_WithLayeredBorder(benchmark::State& state) { MoveForm(state, true); }
BENCHMARK(BM_MoveForm_WithLayeredBorder)->Unit(benchmark::kMicrosecond);
// The same border without the blur behind it.
void BM_MoveForm_WithLayeredBorderNoBlur(benchmark::State& state) { MoveForm(state, true, false); }
BENCHMARK(BM_MoveForm_WithLayeredBorderNoBlur)->Unit(benchmark::kMicrosecond);
// Reference: the same moves without the layered border.
void BM_Reference_MoveForm_Alone(benchmark::State& state) { MoveForm(state, false); }
BENCHMARK(BM_Reference_MoveForm_Alone)->Unit(benchmark::kMicrosecond);
// The same three over a checkered picture, where the blur has work to do.
void BM_MoveForm_WithLayeredBorderOverPicture(benchmark::State& state) { MoveForm(state, true, true, true); }
BENCHMARK(BM_MoveForm_WithLayeredBorderOverPicture)->Unit(benchmark::kMicrosecond);
void BM_MoveForm_WithLayeredBorderNoBlurOverPicture(benchmark::State& state) { MoveForm(state, true, false, true); }
BENCHMARK(BM_MoveForm_WithLayeredBorderNoBlurOverPicture)->Unit(benchmark::kMicrosecond);
void BM_Reference_MoveForm_AloneOverPicture(benchmark::State& state) { MoveForm(state, false, true, true); }
BENCHMARK(BM_Reference_MoveForm_AloneOverPicture)->Unit(benchmark::kMicrosecond);

// Reference: the whole screen of the same desktop composed again.
void BM_Reference_ComposeWholeScreen(benchmark::State& state) {
  Desktop d;
  for (auto _ : state) {
    DamageScreen(nullptr);
    benchmark::DoNotOptimize(ComposeScreen().get());
  }
}
BENCHMARK(BM_Reference_ComposeWholeScreen)->Unit(benchmark::kMillisecond);

// Reference: copying the screen's bytes.
void BM_Reference_MemcpyScreen(benchmark::State& state) {
  std::vector<uint32_t> a(size_t(kScreenW) * kScreenH, 1), b(a.size());
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size() * 4);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Reference_MemcpyScreen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vx

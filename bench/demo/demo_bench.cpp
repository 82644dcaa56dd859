// The demonstration program's main window, each figure next to a reference
// measured in the same run: switching its skin (`SkinIndex` from one built-in
// skin to the next: the package loaded, the skin applied again to the frame,
// its layered borders and every component, everything visible repainted and
// the screen composed), next to loading the same package alone and to
// composing the whole screen of the same desktop.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "demo/Unit1.h"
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

// The program's desktop: its main window shown, its fade on show over.
struct DemoDesktop {
  THeadlessScreen screen{kScreenW, kScreenH};
  demo::TForm1* form = nullptr;

  DemoDesktop() {
    form = Application->CreateForm<demo::TForm1>();
    form->Show();
    screen.RunFor(500);
    ComposeScreen();
  }
  ~DemoDesktop() {
    while (Screen->FormCount() > 0) delete Screen->Forms(0);
    Application->SetMainForm(nullptr);
    Application->ClearTerminated();
  }
  // The switch as the program makes it, to the composed screen.
  void SwitchTo(int index) {
    form->vxSkinData1->SetSkinIndex(index);
    screen.Pump();
    benchmark::DoNotOptimize(ComposeScreen().get());
  }
};

std::vector<uint32_t> ScreenPixels() {
  const TSurfacePtr& s = ComposeScreen();
  std::vector<uint32_t> px;
  for (int y = 0; y < s->Height(); ++y)
    for (int x = 0; x < s->Width(); ++x) px.push_back(s->GetPixel(x, y));
  return px;
}

// Switching from the previous built-in skin to skin `range(0)` (0 Silver,
// 1 Blue, 2 Black); the switch back to the previous one is not timed.
void BM_SwitchSkin_ToComposedScreen(benchmark::State& state) {
  const int to = int(state.range(0));
  const int from = (to + 2) % 3;
  DemoDesktop d;
  // What the switch shows must be complete: nothing left for timers to
  // finish, so the composed screen equals the one a second later.
  d.SwitchTo(from);
  d.SwitchTo(to);
  const std::vector<uint32_t> shown = ScreenPixels();
  d.screen.RunFor(1000);
  if (ScreenPixels() != shown) state.SkipWithError("the switch leaves painting for later");
  for (auto _ : state) {
    state.PauseTiming();
    d.SwitchTo(from);
    state.ResumeTiming();
    d.SwitchTo(to);
  }
  if (d.form->vxSkinData1->SkinIndex() != to || d.form->vxSkinData1->SkinName != BuiltinSkins()[size_t(to)].Name)
    state.SkipWithError("the skin did not switch");
  state.SetLabel(std::to_string(from) + " to " + std::to_string(to));
}
BENCHMARK(BM_SwitchSkin_ToComposedScreen)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Reference: the same package loaded into a skin data of its own, no window.
void BM_Reference_LoadPackageAlone(benchmark::State& state) {
  const TvxBuiltinSkin& skin = BuiltinSkins()[size_t(state.range(0))];
  TMemoryStream bytes(std::vector<uint8_t>(skin.Data, skin.Data + skin.Size));
  TvxCompressedStoredSkin stored(nullptr);
  stored.LoadFromCompressedStream(bytes);
  TvxSkinData skinData(nullptr);
  for (auto _ : state) {
    skinData.LoadCompressedStoredSkin(&stored);
    benchmark::DoNotOptimize(skinData.ControlList.data());
  }
  if (skinData.Empty) state.SkipWithError("the package did not load");
}
BENCHMARK(BM_Reference_LoadPackageAlone)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Reference: the whole screen of the same desktop composed again.
void BM_Reference_ComposeWholeScreen(benchmark::State& state) {
  DemoDesktop d;
  for (auto _ : state) {
    DamageScreen(nullptr);
    benchmark::DoNotOptimize(ComposeScreen().get());
  }
}
BENCHMARK(BM_Reference_ComposeWholeScreen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vx

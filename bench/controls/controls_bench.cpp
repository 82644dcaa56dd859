// Painting skinned controls, each next to memcpy of the pixels the paint
// finally copies to the window: a push button (one bitmap, one copy), a large
// container drawn as one bitmap and the same container with split painting
// (frame strips, client piece straight onto the window).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "controls/skin_button.h"
#include "controls/skin_control.h"
#include "platform/backend/headless/headless.h"
#include "platform/core/streams.h"
#include "platform/framework/forms.h"
#include "skin/vxSkinData.h"
#include "skin/vxStoredSkin.h"
#include "skins/builtin_skins.h"

namespace vx {
namespace {

void Memcpy(benchmark::State& state, int w, int h) {
  std::vector<uint32_t> a(size_t(w) * h, 1), b(size_t(w) * h);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size() * 4);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(a.size()) * 4);
}

// A headless desktop with a form and the Silver skin.
struct Scene {
  THeadlessScreen screen{1280, 800};
  TForm* form = nullptr;
  TvxSkinData* skin = nullptr;
  Scene() {
    form = new TForm(Application);
    form->SetBounds(0, 0, 1100, 780);
    skin = new TvxSkinData(form);
    const TvxBuiltinSkin& s = BuiltinSkins()[0];
    TMemoryStream bytes(std::vector<uint8_t>(s.Data, s.Data + s.Size));
    TvxCompressedStoredSkin stored(nullptr);
    stored.LoadFromCompressedStream(bytes);
    skin->LoadCompressedStoredSkin(&stored);
  }
  ~Scene() { delete form; }
  // Paints the control as its window asks for it.
  static void Paint(TWinControl* c) {
    c->Invalidate();
    c->Update();
  }
};

void BM_Memcpy_Button(benchmark::State& s) { Memcpy(s, 120, 25); }
BENCHMARK(BM_Memcpy_Button);

void BM_PaintButton(benchmark::State& state) {
  Scene scene;
  auto* b = new TvxSkinButton(scene.form);
  b->SetParent(scene.form);
  b->SetBounds(10, 10, 120, 25);
  b->SetCaption("Button");
  b->SetSkinData(scene.skin);
  scene.form->Show();
  scene.screen.Pump();
  for (auto _ : state) Scene::Paint(b);
  state.SetBytesProcessed(int64_t(state.iterations()) * 120 * 25 * 4);
}
BENCHMARK(BM_PaintButton);

void BM_Memcpy_Container(benchmark::State& s) { Memcpy(s, 1000, 700); }
BENCHMARK(BM_Memcpy_Container);

// A "panel" definition at 1000 x 700, as one bitmap (0) or split (1).
void BM_PaintContainer(benchmark::State& state) {
  Scene scene;
  auto* c = new TvxSkinCustomControl(scene.form);
  c->SetParent(scene.form);
  c->SetPaintByParts(state.range(0) != 0);
  c->SetSkinDataName("panel");
  c->SetSkinData(scene.skin);
  c->SetBounds(10, 40, 1000, 700);
  scene.form->Show();
  scene.screen.Pump();
  for (auto _ : state) Scene::Paint(c);
  state.SetBytesProcessed(int64_t(state.iterations()) * 1000 * 700 * 4);
}
BENCHMARK(BM_PaintContainer)->Arg(0)->Arg(1);

}  // namespace
}  // namespace vx

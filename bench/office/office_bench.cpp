// Painting the office gallery at its default size (250 x 100, cells of
// 45 x 45, ten of them in view, each with a 32 x 32 picture) next to memcpy
// of the pixels the paint finally copies to the window: the plain look and
// the Silver skin (one cell selected, one hot), without and with captions.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "office/office_gallery.h"
#include "platform/backend/headless/headless.h"
#include "platform/core/streams.h"
#include "platform/framework/forms.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/imagelist.h"
#include "skin/vxSkinData.h"
#include "skin/vxStoredSkin.h"
#include "skins/builtin_skins.h"

namespace vx {
namespace {

constexpr int kW = 250, kH = 100;

void BM_Memcpy_Gallery(benchmark::State& state) {
  std::vector<uint32_t> a(size_t(kW) * kH, 1), b(size_t(kW) * kH);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size() * 4);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(a.size()) * 4);
}
BENCHMARK(BM_Memcpy_Gallery);

struct Scene {
  THeadlessScreen screen{1280, 800};
  TForm* form = nullptr;
  TvxSkinData* skin = nullptr;
  TImageList images{32, 32};
  Scene() {
    form = new TForm(Application);
    form->SetBounds(0, 0, 600, 400);
    skin = new TvxSkinData(form);
    const TvxBuiltinSkin& s = BuiltinSkins()[0];
    TMemoryStream bytes(std::vector<uint8_t>(s.Data, s.Data + s.Size));
    TvxCompressedStoredSkin stored(nullptr);
    stored.LoadFromCompressedStream(bytes);
    skin->LoadCompressedStoredSkin(&stored);
    TBitmap strip(32 * 4, 32);
    const TColor colours[] = {RGB(200, 30, 30), RGB(30, 200, 30), RGB(30, 30, 200), RGB(200, 200, 30)};
    for (int i = 0; i < 4; ++i) {
      strip.Canvas().Brush().SetColor(colours[i]);
      strip.Canvas().FillRect({32 * i, 0, 32 * i + 32, 32});
    }
    images.Add(strip);
  }
  ~Scene() { delete form; }
};

// range(0): 1 skinned; range(1): 1 with captions; range(2): the item count;
// range(3): 1 with pictures.
void BM_PaintGallery(benchmark::State& state) {
  Scene scene;
  auto* g = new TvxSkinOfficeGallery(scene.form);
  g->SetParent(scene.form);
  g->SetBounds(10, 10, kW, kH);
  g->SetImages(&scene.images);
  for (int i = 0; i < int(state.range(2)); ++i) {
    TvxSkinOfficeGalleryItem* it = g->Items().Add();
    if (state.range(3)) it->SetImageIndex(i % 4);
    if (state.range(1)) it->SetCaption("Item " + std::to_string(i));
  }
  if (state.range(0)) g->SetSkinData(scene.skin);
  g->SelectItem(1);
  scene.form->Show();
  scene.screen.Pump();
  g->SetHotItem(2);
  scene.screen.Pump();
  for (auto _ : state) {
    g->Invalidate();
    g->Update();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
}
BENCHMARK(BM_PaintGallery)
    ->ArgNames({"skin", "captions", "items", "pictures"})
    ->Args({0, 0, 0, 0})
    ->Args({1, 0, 0, 0})
    ->Args({0, 0, 20, 0})
    ->Args({1, 0, 20, 0})
    ->Args({0, 0, 20, 1})
    ->Args({1, 0, 20, 1})
    ->Args({0, 1, 20, 1})
    ->Args({1, 1, 20, 1});

}  // namespace
}  // namespace vx

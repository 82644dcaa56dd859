// Figures of the graphics layer, each beside a reference measured in the same
// run: memcpy of the same bytes and pixman doing the same composite.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstring>
#include <span>
#include <vector>

#include "platform/gfx/dc.h"
#include "platform/gfx/font.h"
#include "platform/gfx/pixel_kernels.h"
#include "platform/gfx/region.h"
#include "platform/gfx/text.h"

namespace vx {
namespace {

// Times graphics-layer operations on 1920 x 1080 32-bit pixels next to memcpy and pixman doing the
// same work: a row blend for each processor kernel, AlphaBlend, nearest StretchBlt, region
// building from a jagged mask, and one line of text. Each benchmark builds its inputs before its
// timed loop. Most of them report kBytes (1920 * 1080 * 4 = 8,294,400) per iteration, so their
// throughputs compare directly. pixman images wrap the surfaces' own pixels, so a surface must
// outlive the image made from it.
constexpr int kW = 1920, kH = 1080;
constexpr size_t kBytes = size_t(kW) * kH * 4;

// Each implementation of the straight-alpha row blend (pixel::BlendRow) this
// processor runs, over 1920 x 1080 pixels of random colour and alpha; the
// argument is the place in detail::BlendRowKernels(), plain first.
void BM_BlendRowKernel_1080p(benchmark::State& st) {
  // The kernel list depends on the running processor. DenseRange(0, 2) registers three slots, and
  // an index past the end of the list is skipped with an error instead of being read out of range.
  const auto kernels = pixel::detail::BlendRowKernels();
  if (size_t(st.range(0)) >= kernels.size()) {
    st.SkipWithError("not run by this processor");
    return;
  }
  const pixel::detail::BlendRowKernel k = kernels[size_t(st.range(0))];
  st.SetLabel(k.name);
  std::vector<uint32_t> src(size_t(kW) * kH), dst(size_t(kW) * kH);
  uint32_t seed = 1;
  // One linear congruential step per pixel gives src varied colour and alpha. The seed carries on
  // into dst, and seed 1 makes every run use the same pixels.
  for (uint32_t& p : src) p = seed = seed * 1664525u + 1013904223u;
  // The top byte is forced to 0xFF, whatever the generator yields.
  for (uint32_t& p : dst) p = (seed = seed * 1664525u + 1013904223u) | 0xFF000000u;
  for (auto _ : st) {
    for (int y = 0; y < kH; ++y) k.fn(dst.data() + size_t(y) * kW, src.data() + size_t(y) * kW, kW);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  st.SetBytesProcessed(int64_t(st.iterations()) * int64_t(kBytes));
}
BENCHMARK(BM_BlendRowKernel_1080p)->ArgName("kernel")->DenseRange(0, 2);

// A premultiplied source with varied alpha.
TSurfacePtr MakeSource(int w, int h) {
  auto s = TSurface::Create(w, h, TPixelFormat::pf32bit);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // c = a * 3 / 4 never exceeds a, and the other channels are c / 2 and c / 3, so no colour
      // goes above alpha. At x = 100, y = 50: a = 150 and c = 112, giving 0x96703825.
      const uint32_t a = uint32_t(x + y) & 0xFF, c = a * 3 / 4;
      s->Row32(y)[x] = (a << 24) | (c << 16) | (c / 2 << 8) | (c / 3);
    }
  return s;
}

TSurfacePtr MakeDest(int w, int h) {
  auto s = TSurface::Create(w, h, TPixelFormat::pf32bit);
  // Every byte, alpha included, becomes 0x80; Stride() times h also covers any row padding.
  std::memset(s->Bits(), 0x80, s->Stride() * size_t(h));
  return s;
}

void BM_Memcpy_1080p(benchmark::State& st) {
  std::vector<uint8_t> a(kBytes, 1), b(kBytes);
  for (auto _ : st) {
    std::memcpy(b.data(), a.data(), kBytes);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  st.SetBytesProcessed(int64_t(st.iterations()) * int64_t(kBytes));
}
BENCHMARK(BM_Memcpy_1080p);

void BM_AlphaBlend_1080p(benchmark::State& st) {
  auto src = MakeSource(kW, kH), dst = MakeDest(kW, kH);
  auto sdc = CreateMemoryDC(src), ddc = CreateMemoryDC(dst);
  BLENDFUNCTION bf;
  bf.AlphaFormat = AC_SRC_ALPHA;
  bf.SourceConstantAlpha = uint8_t(st.range(0));
  for (auto _ : st) {
    AlphaBlend(ddc.get(), 0, 0, kW, kH, sdc.get(), 0, 0, kW, kH, bf);
    benchmark::ClobberMemory();
  }
  st.SetBytesProcessed(int64_t(st.iterations()) * int64_t(kBytes));
}
BENCHMARK(BM_AlphaBlend_1080p)->Arg(255)->Arg(200);

pixman_image_t* Wrap(TSurface& s) {
  // pixman wraps the surface's bits without copying them, so the stride goes in as bytes and unref
  // leaves the pixels with the surface.
  return pixman_image_create_bits(PIXMAN_a8r8g8b8, s.Width(), s.Height(), reinterpret_cast<uint32_t*>(s.Bits()),
                                  int(s.Stride()));
}

void BM_PixmanOver_1080p(benchmark::State& st) {
  auto src = MakeSource(kW, kH), dst = MakeDest(kW, kH);
  pixman_image_t* ps = Wrap(*src);
  pixman_image_t* pd = Wrap(*dst);
  // Scales the 8-bit argument to pixman's 16-bit channel: 200 * 0x101 = 51400 (0xC8C8). At 255 no
  // mask is made and the composite is a plain OVER; otherwise the solid mask's alpha scales the
  // source, as the constant alpha does in AlphaBlend.
  const uint16_t a = uint16_t(st.range(0) * 0x101);
  pixman_color_t mc{0, 0, 0, a};
  pixman_image_t* mask = st.range(0) == 255 ? nullptr : pixman_image_create_solid_fill(&mc);
  for (auto _ : st) {
    pixman_image_composite32(PIXMAN_OP_OVER, ps, mask, pd, 0, 0, 0, 0, 0, 0, kW, kH);
    benchmark::ClobberMemory();
  }
  if (mask) pixman_image_unref(mask);
  pixman_image_unref(ps);
  pixman_image_unref(pd);
  st.SetBytesProcessed(int64_t(st.iterations()) * int64_t(kBytes));
}
BENCHMARK(BM_PixmanOver_1080p)->Arg(255)->Arg(200);

// Nearest stretch of a 960 x 540 picture to 1920 x 1080.
void BM_StretchBltNearest_1080p(benchmark::State& st) {
  auto src = MakeSource(kW / 2, kH / 2), dst = MakeDest(kW, kH);
  auto sdc = CreateMemoryDC(src), ddc = CreateMemoryDC(dst);
  for (auto _ : st) {
    StretchBlt(ddc.get(), 0, 0, kW, kH, sdc.get(), 0, 0, kW / 2, kH / 2, SRCCOPY);
    benchmark::ClobberMemory();
  }
  st.SetBytesProcessed(int64_t(st.iterations()) * int64_t(kBytes));
}
BENCHMARK(BM_StretchBltNearest_1080p);

void BM_PixmanNearestScale_1080p(benchmark::State& st) {
  auto src = MakeSource(kW / 2, kH / 2), dst = MakeDest(kW, kH);
  pixman_image_t* ps = Wrap(*src);
  pixman_image_t* pd = Wrap(*dst);
  pixman_transform_t t;
  // pixman's transform maps destination coordinates to source coordinates, so 0.5 makes
  // destination pixel (x, y) sample source (x / 2, y / 2), and 960 x 540 fills 1920 x 1080.
  pixman_transform_init_scale(&t, pixman_double_to_fixed(0.5), pixman_double_to_fixed(0.5));
  pixman_image_set_transform(ps, &t);
  pixman_image_set_filter(ps, PIXMAN_FILTER_NEAREST, nullptr, 0);
  for (auto _ : st) {
    pixman_image_composite32(PIXMAN_OP_SRC, ps, nullptr, pd, 0, 0, 0, 0, 0, 0, kW, kH);
    benchmark::ClobberMemory();
  }
  pixman_image_unref(ps);
  pixman_image_unref(pd);
  st.SetBytesProcessed(int64_t(st.iterations()) * int64_t(kBytes));
}
BENCHMARK(BM_PixmanNearestScale_1080p);

// One-row rectangles of a jagged 1920 x 1080 mask: per row, three runs whose
// edges move from row to row (a shaped window's outline and holes).
std::vector<TRect> JaggedRows() {
  std::vector<TRect> v;
  for (int y = 0; y < kH; ++y) {
    // e is 0..22 and f is 0..30, so the runs never touch: the first ends by 600 and the second
    // starts at 640 or later, and the second ends by 1300 and the third starts at 1340 or later.
    // At y = 1, e = 7 and f = 13 give [7,587), [653,1293) and [1347,1907).
    const int e = (y * 7) % 23, f = (y * 13) % 31;
    v.push_back({e, y, 600 - f, y + 1});
    v.push_back({640 + f, y, 1300 - e, y + 1});
    v.push_back({1340 + e, y, kW - f, y + 1});
  }
  return v;
}

void BM_RegionUnionJaggedMask_1080p(benchmark::State& st) {
  const auto rows = JaggedRows();
  const TRegion client(TRect{20, 40, kW - 20, kH - 40});
  for (auto _ : st) {
    // Both the build from 3240 one-row rects and the union with the client rect are inside the
    // timed loop.
    TRegion r = TRegion::FromRects(rows).Union(client);
    benchmark::DoNotOptimize(r.Rects().data());
  }
  st.counters["rects"] = double(rows.size());
}
BENCHMARK(BM_RegionUnionJaggedMask_1080p);

// The same mask added row by row into a growing region (CombineRgn in place).
void BM_RegionRowByRowUnion_1080p(benchmark::State& st) {
  const auto rows = JaggedRows();
  std::vector<TRegion> pieces;
  for (int y = 0; y < kH; ++y) pieces.push_back(TRegion::FromRects(std::span<const TRect>(&rows[size_t(y) * 3], 3)));
  for (auto _ : st) {
    TRegion r;
    // The region is both source and destination, so each call merges one row into what has
    // accumulated so far.
    for (const TRegion& p : pieces) CombineRgn(r, r, p, RGN_OR);
    benchmark::DoNotOptimize(r.Rects().data());
  }
  st.counters["rects"] = double(rows.size());
}
BENCHMARK(BM_RegionRowByRowUnion_1080p);

void BM_PixmanRegionJaggedMask_1080p(benchmark::State& st) {
  const auto rows = JaggedRows();
  std::vector<pixman_box32_t> boxes;
  for (const TRect& r : rows) boxes.push_back({r.Left, r.Top, r.Right, r.Bottom});
  pixman_region32_t client;
  // This call takes x, y, width and height, so 20, 40, kW - 40, kH - 80 is the same rect as
  // TRect{20, 40, kW - 20, kH - 40} above.
  pixman_region32_init_rect(&client, 20, 40, kW - 40, kH - 80);
  for (auto _ : st) {
    pixman_region32_t r;
    pixman_region32_init_rects(&r, boxes.data(), int(boxes.size()));
    pixman_region32_union(&r, &r, &client);
    benchmark::DoNotOptimize(pixman_region32_n_rects(&r));
    pixman_region32_fini(&r);
  }
  pixman_region32_fini(&client);
  st.counters["rects"] = double(rows.size());
}
BENCHMARK(BM_PixmanRegionJaggedMask_1080p);

void BM_DrawText40(benchmark::State& st) {
  auto s = MakeDest(400, 20);
  auto dc = CreateMemoryDC(s);
  TFontDesc d;
  d.Name = "Tahoma";
  d.Height = -11;
  SelectFont(dc.get(), CreateFont(d));
  SetBkMode(dc.get(), TRANSPARENT);
  const char* text = "The quick brown fox jumps over a lazy do";  // 40 characters
  for (auto _ : st) {
    // Rebuilt each iteration so every call starts from the same 400 x 20 box.
    TRect r{0, 0, 400, 20};
    benchmark::DoNotOptimize(DrawText(dc.get(), text, r, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS));
  }
}
BENCHMARK(BM_DrawText40);

}  // namespace
}  // namespace vx

// One frame of every registered effect at 1280x720 and 1920x1080 for p = 25,
// 50 and 99 (Resolution 1, TileCount 1, no rotation), next to the floor (memcpy
// of the two frames' bytes) and pixman compositing the same images through an
// a8 mask.
//
// "slowest/<effect>/1920x1080" plays every progress 0..100 in turn, as a
// transition does, and reports its slowest frame: per progress the fastest of
// its samples (the least disturbed by other work on the machine), then the
// largest of those (slowest_ms, at slowest_p; the time shown is the mean
// frame). "floor_ms" is the memcpy floor timed between the frames of the same
// benchmark and "ratio" the slowest frame over it. The cold jumps of the Pixel
// family and the frames of a 150 ms SmoothDown at 1280x800 (the menu-showing
// animation) carry the same counters. These frames and floors are timed in the
// thread's processor time, so that waiting for a shared processor is not
// counted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

#include "effects/zt_bitmap.h"
#include "effects/zt_effect.h"
#include "effects/zt_effect_procs.h"

#ifdef VX_HAVE_PIXMAN
#include <pixman.h>
#endif

namespace {

struct Size {
  int w, h;
};
constexpr Size kSizes[] = {{1280, 720}, {1920, 1080}};
constexpr int kProgress[] = {25, 50, 99};

// The floor: two frames' bytes copied, timed alone, the fastest run kept.
class Floor {
 public:
  explicit Floor(size_t pixels) : a_(pixels, 1), b_(pixels, 2), c_(pixels), d_(pixels) {}
  void Run() {
    std::memcpy(c_.data(), a_.data(), a_.size() * 4);
    std::memcpy(d_.data(), b_.data(), b_.size() * 4);
    benchmark::DoNotOptimize(c_.data());
    benchmark::DoNotOptimize(d_.data());
    benchmark::ClobberMemory();
  }
  // Copies the two frames a few times back to back, as the floor benchmark's
  // loop does, and keeps the fastest copy but the first (which also writes
  // back what the frame before it left in the caches).
  void Measure() {
    Run();
    for (int i = 0; i < 3; ++i) best_ = std::min(best_, Seconds([&] { Run(); }));
  }
  double Best() const { return best_; }

  // The processor time of the calling thread that f takes: the machine may be
  // shared, and time the thread spends waiting for the processor is not the
  // frame's.
  template <class F>
  static double Seconds(F&& f) {
    timespec t0, t1;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t0);
    f();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t1);
    return double(t1.tv_sec - t0.tv_sec) + 1e-9 * double(t1.tv_nsec - t0.tv_nsec);
  }

 private:
  std::vector<uint32_t> a_, b_, c_, d_;
  double best_ = std::numeric_limits<double>::infinity();
};

// Per frame index the fastest time seen; the slowest of those against the floor.
struct SlowestFrame {
  std::vector<double> best;
  explicit SlowestFrame(size_t frames) : best(frames, std::numeric_limits<double>::infinity()) {}
  void Add(size_t i, double s) { best[i] = std::min(best[i], s); }
  void Report(benchmark::State& state, const Floor& floor, const std::vector<int>& progress) const {
    const size_t i = size_t(std::max_element(best.begin(), best.end()) - best.begin());
    state.counters["slowest_ms"] = best[i] * 1e3;
    state.counters["slowest_p"] = progress[i];
    state.counters["floor_ms"] = floor.Best() * 1e3;
    state.counters["ratio"] = best[i] / floor.Best();
  }
};

vx::TztBitmap Picture(int w, int h, uint32_t seed) {
  vx::TztBitmap b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      b.SetPixel(x, y, 0xFF000000u | ((uint32_t(x * 3 + seed) & 0xFF) << 16) | ((uint32_t(y * 5) & 0xFF) << 8) |
                           (uint32_t(x ^ y) & 0xFF));
  return b;
}

void Effect(benchmark::State& state, const vx::TztProcItem* item, Size s, int p) {
  const vx::TztBitmap before = Picture(s.w, s.h, 0);
  vx::TztBitmap after = Picture(s.w, s.h, 77);
  vx::TztBitmap frame(s.w, s.h);
  vx::TztFrameComposer composer(*item, vx::TztEffectSettings{}, s.w, s.h);
  composer.Compose(frame, before, after, p);  // first touch of the buffers, not timed
  for (auto _ : state) {
    composer.Compose(frame, before, after, p);
    benchmark::DoNotOptimize(frame.Pixels());
    benchmark::ClobberMemory();
  }
}

// The same frame with the record of random cell orders forgotten first (its
// memory kept): the cost of a frame whose cells were never drawn before (the
// first frame of a Pixel transition, or a jump straight to p).
// Timed by hand (the time shown is the frame's), with the floor timed after
// each frame: "ratio" is the fastest frame over the fastest floor.
void EffectCold(benchmark::State& state, const vx::TztProcItem* item, Size s, int p) {
  const vx::TztBitmap before = Picture(s.w, s.h, 0);
  vx::TztBitmap after = Picture(s.w, s.h, 77);
  vx::TztBitmap frame(s.w, s.h);
  vx::TztFrameComposer composer(*item, vx::TztEffectSettings{}, s.w, s.h);
  Floor floor(size_t(s.w) * size_t(s.h));
  composer.Compose(frame, before, after, p);  // first touch of the buffers, not timed
  SlowestFrame slowest(1);
  for (auto _ : state) {
    vx::zt_procs::ForgetRandomOrders();
    const double t = Floor::Seconds([&] {
      composer.Compose(frame, before, after, p);
      benchmark::DoNotOptimize(frame.Pixels());
      benchmark::ClobberMemory();
    });
    state.SetIterationTime(t);
    slowest.Add(0, t);
    floor.Measure();
  }
  slowest.Report(state, floor, {p});
}

// Every progress 0..100 in rising order, each frame timed; then the progress
// whose fastest frame is the slowest so far is timed again (after the frame
// before it, as in the sweep) until it has five samples: a frame slowed down
// by other work on the machine is timed again rather than reported.
void Slowest(benchmark::State& state, const vx::TztProcItem* item, Size s) {
  const vx::TztBitmap before = Picture(s.w, s.h, 0);
  vx::TztBitmap after = Picture(s.w, s.h, 77);
  vx::TztBitmap frame(s.w, s.h);
  vx::TztFrameComposer composer(*item, vx::TztEffectSettings{}, s.w, s.h);
  Floor floor(size_t(s.w) * size_t(s.h));
  composer.Compose(frame, before, after, 50);  // first touch of the buffers, not timed
  std::vector<int> progress;
  for (int p = 0; p <= 100; ++p) progress.push_back(p);
  constexpr int kSamples = 5;
  for (auto _ : state) {
    SlowestFrame slowest(progress.size());
    std::vector<int> samples(progress.size(), 0);
    double total = 0;
    int timed = 0;
    auto time = [&](size_t i) {
      const double t = Floor::Seconds([&] {
        composer.Compose(frame, before, after, progress[i]);
        benchmark::DoNotOptimize(frame.Pixels());
        benchmark::ClobberMemory();
      });
      slowest.Add(i, t);
      ++samples[i];
      total += t;
      if (++timed % 10 == 0) floor.Measure();
    };
    for (size_t i = 0; i < progress.size(); ++i) time(i);
    for (;;) {
      const size_t i = size_t(std::max_element(slowest.best.begin(), slowest.best.end()) - slowest.best.begin());
      if (samples[i] >= kSamples) break;
      if (i > 0) composer.Compose(frame, before, after, progress[i - 1]);
      time(i);
    }
    state.SetIterationTime(total / timed);
    slowest.Report(state, floor, progress);
  }
}

// The frames of a 150 ms SmoothDown (the menu-showing animation) over a
// 1280x800 client, in the order the frame engine shows them.
void MenuAnimation(benchmark::State& state, Size s) {
  const vx::TztBitmap before = Picture(s.w, s.h, 0);
  vx::TztBitmap after = Picture(s.w, s.h, 77);
  vx::TztBitmap frame(s.w, s.h);
  vx::TztFrameComposer composer(*vx::FindEffectProc("[ FADE ] - SmoothDown"), vx::TztEffectSettings{}, s.w, s.h);
  Floor floor(size_t(s.w) * size_t(s.h));
  composer.Compose(frame, before, after, 50);  // first touch of the buffers, not timed
  const std::vector<int> progress = vx::FrameProgressSequence(150);
  SlowestFrame slowest(progress.size());
  for (auto _ : state) {
    double total = 0;
    for (size_t i = 0; i < progress.size(); ++i) {
      const double t = Floor::Seconds([&] {
        composer.Compose(frame, before, after, progress[i]);
        benchmark::DoNotOptimize(frame.Pixels());
        benchmark::ClobberMemory();
      });
      slowest.Add(i, t);
      total += t;
      floor.Measure();
    }
    state.SetIterationTime(total / double(progress.size()));
  }
  slowest.Report(state, floor, progress);
}

void Memcpy(benchmark::State& state, Size s) {
  Floor floor(size_t(s.w) * size_t(s.h));
  for (auto _ : state) floor.Run();
}

#ifdef VX_HAVE_PIXMAN
// Frame := before, then after OVER it through an a8 mask: the same work as a
// mask effect's frame.
void Pixman(benchmark::State& state, Size s) {
  vx::TztBitmap before = Picture(s.w, s.h, 0), after = Picture(s.w, s.h, 77), frame(s.w, s.h);
  std::vector<uint8_t> mask(size_t(s.w) * size_t(s.h));
  for (size_t i = 0; i < mask.size(); ++i) mask[i] = uint8_t(i * 7);
  pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, s.w, s.h, after.Pixels(), s.w * 4);
  pixman_image_t* msk = pixman_image_create_bits(PIXMAN_a8, s.w, s.h, reinterpret_cast<uint32_t*>(mask.data()), s.w);
  pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, s.w, s.h, frame.Pixels(), s.w * 4);
  for (auto _ : state) {
    std::memcpy(frame.Pixels(), before.Pixels(), before.PixelCount() * 4);
    pixman_image_composite32(PIXMAN_OP_OVER, src, msk, dst, 0, 0, 0, 0, 0, 0, s.w, s.h);
    benchmark::DoNotOptimize(frame.Pixels());
    benchmark::ClobberMemory();
  }
  pixman_image_unref(src);
  pixman_image_unref(msk);
  pixman_image_unref(dst);
}
#endif

const int kRegistered = [] {
  for (const Size s : kSizes) {
    const std::string size = std::to_string(s.w) + "x" + std::to_string(s.h);
    benchmark::RegisterBenchmark(("floor_memcpy_2_frames/" + size).c_str(), Memcpy, s)->Unit(benchmark::kMillisecond);
#ifdef VX_HAVE_PIXMAN
    benchmark::RegisterBenchmark(("pixman_copy_and_over_a8/" + size).c_str(), Pixman, s)->Unit(benchmark::kMillisecond);
#endif
  }
  for (const vx::TztProcItem* item : vx::EffectProcs())
    for (const Size s : kSizes)
      for (const int p : kProgress) {
        const std::string name = item->Name() + "/" + std::to_string(s.w) + "x" + std::to_string(s.h) + "/p" +
                                 std::to_string(p);
        benchmark::RegisterBenchmark(name.c_str(), Effect, item, s, p)->Unit(benchmark::kMillisecond);
        if (item->Name().rfind("Pixel", 0) == 0)
          benchmark::RegisterBenchmark((name + "/cold").c_str(), EffectCold, item, s, p)
              ->UseManualTime()
              ->Unit(benchmark::kMillisecond);
      }
  for (const vx::TztProcItem* item : vx::EffectProcs())
    benchmark::RegisterBenchmark(("slowest/" + item->Name() + "/1920x1080").c_str(), Slowest, item, Size{1920, 1080})
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("menu_animation/SmoothDown_150ms/1280x800", MenuAnimation, Size{1280, 800})
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("floor_memcpy_2_frames/1280x800", Memcpy, Size{1280, 800})->Unit(benchmark::kMillisecond);
  return 0;
}();

}  // namespace

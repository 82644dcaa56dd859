// One frame of a transition on a live window: the frame engine's work per
// timer event (compose the frame for the slot's progress, draw it on the lock
// window), for the transitions example's page area and for a form with a
// 1920x1080 client area, next to the composer alone on the same images and
// progress values. "+present" also composes the desktop afterwards, as the
// headless backend does before showing a frame. "menu_animation/form_1280x800_150ms"
// times every event of a 150 ms SmoothDown over a 1280x800 client against the
// memcpy floor, in the thread's processor time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstring>
#include <memory>
#include <vector>

#include "effects/zt_ani.h"
#include "effects/zt_bitmap.h"
#include "effects/zt_effect.h"
#include "effects/zt_engine.h"
#include "effects/zt_freeze.h"
#include "effects/zt_grab.h"
#include "platform/backend/headless/headless.h"
#include "platform/framework/controls.h"
#include "platform/framework/extctrls.h"
#include "platform/framework/forms.h"
#include "platform/win/compositor.h"

#ifdef VX_HAVE_TRANSITIONS_EXAMPLE
#include "examples/transitions/transitions_form.h"
#endif

namespace {

using namespace vx;

constexpr const char* kEffect = "[ FADE ] - SmoothDown";
constexpr int kTime = 9000;  // 450 frames from p = 0 to 100

// A locked control with both images, ready to play on its lock window.
struct Scene {
  std::unique_ptr<THeadlessScreen> screen;
  TCustomForm* form = nullptr;
  TWinControl* target = nullptr;
  TztAnimation* animation = nullptr;
  std::shared_ptr<TztBitmap> before, after;

  ~Scene() {
    if (animation) animation->EndAnimation();
    delete form;
  }
  // Locks the target, changes it with `change`, captures the after image.
  void Prepare(const TRect& area, const std::function<void()>& change, int time = kTime) {
    animation = new TztAnimation(form);
    animation->SetEffect(kEffect);
    animation->SetTime(time);
    if (form == target)
      animation->BeginFormAnimation(form, area);
    else
      animation->BeginAnimation(target, area);
    change();
    screen->Pump();
    before = std::make_shared<TztBitmap>(*animation->BeforeImage());
    after = GrabControl(animation->Control(), animation->Area());
  }
};

void RunFrames(benchmark::State& state, Scene& s, bool present) {
  if (!s.animation || !s.animation->IsPrepared()) {
    state.SkipWithError("the scene could not be locked");
    return;
  }
  TCanvas& canvas = *s.animation->LockCanvas();
  TztSlotId id = StartSlot(canvas, 0, 0, *s.animation, s.after, s.before, s.animation->Control());
  for (auto _ : state) {
    if (!SlotPlaying(id)) {
      state.PauseTiming();
      id = StartSlot(canvas, 0, 0, *s.animation, s.after, s.before, s.animation->Control());
      state.ResumeTiming();
    }
    TickSlot(id.Index);
    FreeDeviceContexts();  // as after every dispatched timer message: the drawing is handed in
    if (present) ComposeScreen();
  }
  if (SlotPlaying(id)) FinishSlot(id.Index, false);
  state.counters["width"] = s.before->Width();
  state.counters["height"] = s.before->Height();
}

// The composer alone, through the same progress values as the slot.
void RunComposer(benchmark::State& state, int w, int h) {
  TztBitmap before(w, h), after(w, h), frame(w, h);
  before.Fill(0xFFECF2FAu);
  after.Fill(0xFFFFF4D6u);
  vx::TztFrameComposer composer(*FindEffectProc(kEffect), TztEffectSettings{}, w, h);
  float clock = 0.01f;
  for (auto _ : state) {
    clock += 20;
    int p = FrameProgress(clock, kTime);
    if (p >= 100) clock = 0.01f;
    composer.Compose(frame, before, after, p);
    benchmark::DoNotOptimize(frame.Pixels());
    benchmark::ClobberMemory();
  }
  state.counters["width"] = w;
  state.counters["height"] = h;
}

// A plain form whose client area is w x h, locked over all of it.
void PrepareForm(Scene& s, int w, int h, int time) {
  s.screen = std::make_unique<THeadlessScreen>(w + 480, h + 420);
  auto* form = new TForm(Application);
  form->SetBounds(0, 0, 400, 300);
  form->HandleNeeded();  // the frame's size is known from here on
  form->SetClientWidth(w);
  form->SetClientHeight(h);
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  panel->SetAlign(alClient);
  panel->SetColor(RGB(236, 242, 250));
  form->Show();
  s.screen->Pump();
  s.form = form;
  s.target = form;
  s.Prepare(TRect(0, 0, w, h), [&] { panel->SetColor(RGB(255, 244, 214)); }, time);
}

void FullHdForm(benchmark::State& state, bool present) {
  Scene s;
  PrepareForm(s, 1920, 1080, kTime);
  RunFrames(state, s, present);
}

// The menu-showing animation: a 150 ms SmoothDown over a 1280 x 800 client,
// every timer event of it timed (compose, draw on the lock window). Reports
// the slowest event (per event of the play the fastest of the iterations)
// against the floor, two frames' bytes copied, timed between the plays.
void MenuForm(benchmark::State& state) {
  Scene s;
  PrepareForm(s, 1280, 800, 150);
  if (!s.animation || !s.animation->IsPrepared()) {
    state.SkipWithError("the scene could not be locked");
    return;
  }
  // The thread's processor time: time spent waiting for a shared processor is not the event's.
  auto now = [] {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
  };
  const size_t pixels = size_t(s.before->Width()) * size_t(s.before->Height());
  std::vector<uint32_t> a(pixels, 1), b(pixels, 2), c(pixels), d(pixels);
  double floor = 1e9;
  std::vector<double> best;
  TCanvas& canvas = *s.animation->LockCanvas();
  for (auto _ : state) {
    TztSlotId id = StartSlot(canvas, 0, 0, *s.animation, s.after, s.before, s.animation->Control());
    double total = 0;
    for (size_t i = 0; SlotPlaying(id); ++i) {
      const double t0 = now();
      TickSlot(id.Index);
      FreeDeviceContexts();
      const double t = now() - t0;
      total += t;
      if (best.size() <= i) best.push_back(t);
      best[i] = std::min(best[i], t);
    }
    state.SetIterationTime(total);
    for (int k = 0; k < 4; ++k) {
      const double t0 = now();
      std::memcpy(c.data(), a.data(), pixels * 4);
      std::memcpy(d.data(), b.data(), pixels * 4);
      benchmark::DoNotOptimize(c.data());
      benchmark::DoNotOptimize(d.data());
      benchmark::ClobberMemory();
      if (k > 0) floor = std::min(floor, now() - t0);
    }
  }
  if (best.empty()) return;
  const double slowest = *std::max_element(best.begin(), best.end());
  state.counters["events"] = double(best.size());
  state.counters["slowest_ms"] = slowest * 1e3;
  state.counters["floor_ms"] = floor * 1e3;
  state.counters["ratio"] = slowest / floor;
  state.counters["width"] = s.before->Width();
  state.counters["height"] = s.before->Height();
}

#ifdef VX_HAVE_TRANSITIONS_EXAMPLE
// The transitions example's page area, as a click on its button plays it.
void ExampleWindow(benchmark::State& state, bool present) {
  Scene s;
  s.screen = std::make_unique<THeadlessScreen>(640, 480);
  auto* form = new transitions::TTransitionsForm(Application);
  form->Show();
  s.screen->Pump();
  s.form = form;
  s.target = form->Pages;
  s.Prepare(TRect(0, 0, form->Pages->Width(), form->Pages->Height()), [&] {
    form->Page1->Hide();
    form->Page2->Show();
  });
  RunFrames(state, s, present);
}

// The composer alone on images of the example's page area.
void ExampleComposer(benchmark::State& state) {
  int w = 0, h = 0;
  {
    THeadlessScreen screen(640, 480);
    auto* form = new transitions::TTransitionsForm(Application);
    form->Show();
    screen.Pump();
    w = form->Pages->Width();
    h = form->Pages->Height();
    delete form;
  }
  RunComposer(state, w, h);
}
#endif

const int kRegistered = [] {
#ifdef VX_HAVE_TRANSITIONS_EXAMPLE
  benchmark::RegisterBenchmark("frame/example_window", ExampleWindow, false)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("frame/example_window+present", ExampleWindow, true)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("composer/example_window", ExampleComposer)->Unit(benchmark::kMillisecond);
#endif
  benchmark::RegisterBenchmark("frame/form_1920x1080", FullHdForm, false)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("frame/form_1920x1080+present", FullHdForm, true)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("composer/1920x1080", RunComposer, 1920, 1080)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("menu_animation/form_1280x800_150ms", MenuForm)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  return 0;
}();

}  // namespace

/*
 * Runs up to kAnimationSlotCount transitions at once in a fixed table of slots that one frame
 * timer advances. StartSlot claims the lowest free slot, resolves the effect to a frame composer
 * and enables the timer. Each timer event calls TickSlot for every slot, which moves the slot's
 * nominal clock on, composes and draws the frame for the resulting progress, and finishes the slot
 * once progress reaches 100. FinishSlot resets a slot but keeps its serial, so a TztSlotId from an
 * earlier start no longer matches. After every start and finish the timer is enabled only if some
 * slot is still active.
 */
#include "effects/zt_engine.h"

#include <exception>
#include <string>
#include <vector>

#include "effects/zt_ani.h"
#include "effects/zt_bitmap.h"
#include "effects/zt_effect.h"
#include "platform/core/sysutils.h"
#include "platform/framework/controls.h"
#include "platform/framework/extctrls.h"
#include "platform/win/clock.h"
#include "platform/win/modal.h"

namespace vx {

void TztTimer::Start() { QueryPerformanceCounter(&start_); }

// Divides the counter ticks since Start by the counter frequency; a frequency that is not positive
// is treated as 1, so the division never is by zero. E.g. 3,000,000 ticks at 10,000,000 per second
// give 0.3 s.
double TztTimer::ElapsedSeconds() const {
  int64_t now = 0, frequency = 1;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return double(now - start_) / double(frequency > 0 ? frequency : 1);
}

namespace {

// Everything one slot keeps between timer events; a default-constructed value is an inactive slot.
// after and before are shared with the caller, while frame and composer belong to the slot alone.
struct SlotState {
  bool active = false;
  // Set while a frame is composed and drawn; a TickSlot that reaches the slot again before that
  // ends only advances the clock.
  bool busy = false;
  uint64_t serial = 0;
  float clock = 0;  // ms of nominal time
  TWeakRef<TztAnimationRec> animation;
  std::shared_ptr<TztBitmap> after, before;
  std::unique_ptr<TztBitmap> frame;
  std::unique_ptr<TztFrameComposer> composer;
  std::string effect;
  TCanvas* canvas = nullptr;
  // The control a control canvas belongs to; the canvas goes with it.
  TWeakRef<TControl> canvasOwner;
  bool canvasTracked = false;
  TWeakRef<TControl> target;
  bool targetTracked = false;
  int x = 0, y = 0;
};

// Created on first use with a fixed size that never changes, so slot indexes stay valid and slots
// are reused.
std::vector<SlotState>& Slots() {
  static std::vector<SlotState> slots(kAnimationSlotCount);
  return slots;
}

// Incremented once per successful start, in whichever slot it lands, so the first start gets
// serial 1 and the next gets 2.
uint64_t g_serial = 0;

// An object counts as lost when its reference is empty or it is already being destroyed, so no
// slot draws into a control that is being torn down.
template <class T>
bool Lost(const TWeakRef<T>& ref) {
  T* p = ref.get();
  return !p || p->HasState(csDestroying);
}

// Only a control canvas has an owner to watch; for any other canvas this checks only that a canvas
// pointer was set.
bool CanvasLost(const SlotState& s) { return !s.canvas || (s.canvasTracked && Lost(s.canvasOwner)); }

// An untracked target, which means none was given, never ends the slot.
bool SlotLost(const SlotState& s) {
  return Lost(s.animation) || CanvasLost(s) || (s.targetTracked && Lost(s.target));
}

// The timed span covers the composing and drawing of all slots. Every slot gets the nudge,
// including inactive ones, whose clock StartSlot overwrites when it reuses them.
void FrameTimerEvent() {
  TztTimer stopwatch;
  stopwatch.Start();
  for (int i = 0; i < kAnimationSlotCount; ++i) TickSlot(i);
  // The time spent composing, in seconds: a nudge of the clocks, not a catch-up.
  const float elapsed = float(stopwatch.ElapsedSeconds());
  for (SlotState& s : Slots()) s.clock += elapsed;
}

// Called after each start and finish.
void UpdateFrameTimer() { FrameTimer().SetEnabled(ActiveSlotCount() > 0); }

}  // namespace

// Allocated once on first call and never freed. It is created disabled, and each tick runs
// FrameTimerEvent.
TTimer& FrameTimer() {
  // Lives as long as the process; it runs only while a slot is active.
  static TTimer* timer = [] {
    auto* t = new TTimer(nullptr);
    t->SetEnabled(false);
    t->SetInterval(kFrameInterval);
    t->SetOnTimer([](TObject*) { FrameTimerEvent(); });
    return t;
  }();
  return *timer;
}

// Reseeds through Randomize on every call, then uses Random with the list size as the index bound.
const TztProcItem* PickRandomEffect() {
  const std::vector<const TztProcItem*> items = EffectProcs();
  if (items.empty()) return nullptr;
  Randomize();
  return items[size_t(Random(int(items.size())))];
}

// Fails before touching the table when no slot is free, the images are unusable or the effect is
// unknown, so a failed start changes no slot.
TztSlotId StartSlot(TCanvas& Canvas, int X, int Y, TztAnimationRec& Animation, std::shared_ptr<TztBitmap> After,
                    std::shared_ptr<TztBitmap> Before, TControl* Target) {
  auto& slots = Slots();
  int index = -1;
  for (int i = 0; i < kAnimationSlotCount; ++i)
    if (!slots[size_t(i)].active) {
      index = i;
      break;
    }
  if (index < 0 || !After || !Before || After->IsEmpty() || Before->IsEmpty()) return {};
  // The composer reads the after image with the before image's geometry.
  if (After->Width() != Before->Width() || After->Height() != Before->Height()) return {};

  std::string name = Animation.Effect();
  const TztProcItem* item = nullptr;
  // The random selection stores the picked procedure's display name, which SlotEffectName reports.
  // The bitmap name leaves item null, which selects the threshold composer below. Any other name
  // must match a registered procedure.
  if (name == kRandomEffectName) {
    item = PickRandomEffect();
    if (!item) return {};
    name = item->DisplayName;
  } else if (name != kBitmapEffectName) {
    item = FindEffectProc(name);
    if (!item) return {};
  }

  const int w = Before->Width(), h = Before->Height();
  std::unique_ptr<TztFrameComposer> composer;
  if (item) {
    composer = std::make_unique<TztFrameComposer>(*item, Animation.Settings(), w, h);
  } else {
    // The threshold stays empty when the animation has no surface or an empty one; the composer is
    // built either way.
    TztBitmap threshold;
    if (const TSurfacePtr& s = Animation.Bitmap().Surface(); s && !s->IsEmpty()) threshold.Assign(*s);
    composer = std::make_unique<TztFrameComposer>(threshold, Animation.Settings(), w, h);
  }

  SlotState& s = slots[size_t(index)];
  // The reused slot is reset in full before it is filled, so nothing from its previous start
  // survives.
  s = SlotState();
  s.serial = ++g_serial;
  s.animation = &Animation;
  s.after = std::move(After);
  s.before = std::move(Before);
  s.frame = std::make_unique<TztBitmap>(w, h);
  s.composer = std::move(composer);
  s.effect = std::move(name);
  s.canvas = &Canvas;
  if (auto* cc = dynamic_cast<TControlCanvas*>(&Canvas)) {
    s.canvasOwner = cc->Control();
    s.canvasTracked = true;
  }
  if (Target) {
    s.target = Target;
    s.targetTracked = true;
  }
  s.x = X;
  s.y = Y;
  s.clock = 0.01f;
  s.busy = false;
  // active is set only after every field is filled, and the timer is enabled after that.
  s.active = true;
  UpdateFrameTimer();
  return {index, s.serial};
}

// Out-of-range indexes and inactive or incompletely filled slots are ignored. A slot whose
// animation, canvas or target was lost is finished without drawing.
void TickSlot(int Slot) {
  if (Slot < 0 || Slot >= kAnimationSlotCount) return;
  auto& s = Slots()[size_t(Slot)];
  if (!s.active || !s.before || !s.after || !s.frame) return;
  if (SlotLost(s)) {
    FinishSlot(Slot, false);
    return;
  }
  // The clock advances before the busy check, so a busy slot still moves on in nominal time. A new
  // slot's first frame is therefore composed at 20.01 ms rather than at 0.
  s.clock += float(kFrameInterval);
  if (s.busy) return;
  s.busy = true;
  // p decides both the frame and the end: once the frame for p at or above 100 has been drawn, the
  // slot is finished.
  const int p = FrameProgress(s.clock, s.animation->Time());
  try {
    s.composer->Compose(*s.frame, *s.before, *s.after, p);
    // With no device context the frame is composed but not drawn.
    if (HDC dc = s.canvas->Handle()) s.frame->Draw(dc, s.x, s.y);
  } catch (const std::exception&) {
    // A frame that cannot be composed is skipped; the clock goes on.
  }
  s.busy = false;
  if (p >= 100) FinishSlot(Slot, false);
}

// Does nothing for out-of-range or inactive slots, so a second call has no effect.
void FinishSlot(int Slot, bool DrawFinal) {
  if (Slot < 0 || Slot >= kAnimationSlotCount) return;
  auto& s = Slots()[size_t(Slot)];
  if (!s.active) return;
  if (DrawFinal && s.after && !CanvasLost(s)) {
    if (HDC dc = s.canvas->Handle()) {
      // Composing left opacities in the after image's alpha; the end shows it whole.
      s.after->SetAlpha(255);
      s.after->SetAlphaBlend(false);
      s.after->Draw(dc, s.x, s.y);
    }
  }
  // Every field except the serial returns to its default.
  const uint64_t serial = s.serial;
  s = SlotState();
  s.serial = serial;
  UpdateFrameTimer();
}

// True only while the slot is active and still holds the start that has Id's serial. E.g. Id {3,
// 7} is false once slot 3 has been restarted with serial 9.
bool SlotPlaying(TztSlotId Id) {
  if (Id.Index < 0 || Id.Index >= kAnimationSlotCount) return false;
  const auto& s = Slots()[size_t(Id.Index)];
  return s.active && s.serial == Id.Serial;
}

int ActiveSlotCount() {
  int n = 0;
  for (const auto& s : Slots()) n += s.active ? 1 : 0;
  return n;
}

// The pointer comes from a std::string in the slot and stays valid only until that slot is reset
// or restarted.
const char* SlotEffectName(int Slot) {
  if (Slot < 0 || Slot >= kAnimationSlotCount) return "";
  return Slots()[size_t(Slot)].effect.c_str();
}

bool PlayAnimation(TCanvas& Canvas, int X, int Y, TztAnimationRec& Animation, std::shared_ptr<TztBitmap> After,
                   std::shared_ptr<TztBitmap> Before, TControl* Target) {
  const TztSlotId id = StartSlot(Canvas, X, Y, Animation, std::move(After), std::move(Before), Target);
  if (!id) return false;
  TModalLoop loop;
  // The loop ends as soon as the slot stops playing, whether it reached 100 or was lost.
  loop.OnIdle = [&] {
    if (!SlotPlaying(id)) loop.Exit(0);
  };
  loop.Run();
  // Reached with the slot still playing only when the loop ended for another reason; the after
  // image then replaces the remaining frames.
  if (SlotPlaying(id)) FinishSlot(id.Index, true);
  return true;
}

}  // namespace vx

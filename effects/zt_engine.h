// The frame engine of the transition animations: 201 slots, each playing one
// transition, driven by one process-wide 20 ms frame timer.
//
// Each timer event moves the clock of every active slot on by 20 ms of
// nominal time (whatever the real time between events), composes the frame
// for p = Nearest(clock / Time x 100) (100 from 99.5 on) and draws it on the
// slot's canvas; at p = 100 the slot is finished. So a Time of 150 ms shows
// p = 13, 27, 40, 53, 67, 80, 93 and 100. Timer events arrive only while
// messages are processed: PlayAnimation waits for its slot in the modal loop.
//
// A slot ends early, without drawing, when its canvas's control, its target
// control or its animation goes (or is being freed); the images are shared
// with the slot, so they stay valid until it ends.
#pragma once

#include <cstdint>
#include <memory>

namespace vx {

class TCanvas;
class TControl;
class TztAnimationRec;
class TztBitmap;
struct TztProcItem;
class TTimer;

constexpr int kAnimationSlotCount = 201;
constexpr unsigned kFrameInterval = 20;  // ms

// A stopwatch on the performance counter.
class TztTimer {
 public:
  void Start();
  double ElapsedSeconds() const;

 private:
  int64_t start_ = 0;
};

// A started slot: its index and the serial of that start (a slot is reused).
struct TztSlotId {
  int Index = -1;
  uint64_t Serial = 0;
  explicit operator bool() const { return Index >= 0; }
};

// Starts a slot playing from Before to After on Canvas at (X, Y) with the
// settings of Animation. Target, when given, is the animated control: the
// slot ends when it goes. Returns an empty id when no slot is free, an image
// is missing or empty, the two sizes differ, or the effect is not known
// (Animation's Effect: a display name, the bitmap animation, or the random
// selection, which seeds the generator from the clock and picks any registered
// procedure).
TztSlotId StartSlot(TCanvas& Canvas, int X, int Y, TztAnimationRec& Animation, std::shared_ptr<TztBitmap> After,
                    std::shared_ptr<TztBitmap> Before, TControl* Target = nullptr);
// One frame of a slot (the frame timer's work for it).
void TickSlot(int Slot);
// Ends a slot; with DrawFinal the after image is drawn on the canvas (when
// that is still there).
void FinishSlot(int Slot, bool DrawFinal);
// The slot started as Id is still playing.
bool SlotPlaying(TztSlotId Id);
int ActiveSlotCount();
// The effect name the slot plays (the picked one for the random selection).
const char* SlotEffectName(int Slot);

// The random selection: seeds the generator from the clock and picks one of
// the registered procedures (any group) uniformly; nullptr when none is registered.
const TztProcItem* PickRandomEffect();

// StartSlot, then processes messages in the modal loop until the slot has
// finished. When the loop ends for another reason (the application ended,
// nothing can arrive any more, an enclosing loop ended) the slot is finished
// with the after image drawn. False when no slot started.
bool PlayAnimation(TCanvas& Canvas, int X, int Y, TztAnimationRec& Animation, std::shared_ptr<TztBitmap> After,
                   std::shared_ptr<TztBitmap> Before, TControl* Target = nullptr);

// The frame timer: enabled only while some slot is active.
TTimer& FrameTimer();

}  // namespace vx

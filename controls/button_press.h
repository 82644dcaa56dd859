// TvxButtonPress: the press behaviour that the windowed skin button
// (TvxSkinButton) and the windowless one (TvxSkinSpeedButton) share, each
// holding one object of it: the pointer over the button, the press held,
// Down, radio-like groups among siblings, toggling (CheckedMode) and
// auto-repeat.
//
// What differs between the two kinds (how a button goes down, its click, its
// animation, its timers, which siblings share its groups) the button supplies
// through IvxButtonPressHost.
#pragma once

#include "platform/framework/controls.h"

namespace vx {

class TvxButtonPress;

class IvxButtonPressHost {
 public:
  // The button's SetDown, with what its kind adds to it.
  virtual void PressSetDown(bool v) = 0;
  // The button's click (ButtonAction).
  virtual void PressClick() = 0;
  // A press stops the frame animation.
  virtual void PressStopAnim() = 0;
  // Starts the repeat timer anew to fire every ms milliseconds; 0 stops it.
  virtual void PressRepeatTimer(UINT ms) = 0;
  // The press of c when c is a button of the same kind (its groups are shared), else null.
  virtual TvxButtonPress* PressOf(TControl* c) = 0;

 protected:
  ~IvxButtonPressHost() = default;
};

class TvxButtonPress {
 public:
  static constexpr UINT kRepeatDelay = 500;  // ms before the first repeat

  TvxButtonPress(TControl& button, IvxButtonPressHost& host) : button_(button), host_(host) {}
  TvxButtonPress(const TvxButtonPress&) = delete;
  TvxButtonPress& operator=(const TvxButtonPress&) = delete;

  // A toggle button: sets groupIndex to -1; clearing resets a -1 group to 0.
  void SetCheckedMode(bool v);
  // Values below 1 count as 1.
  void SetRepeatInterval(int v);
  bool Repeating() const { return repeatPhase != 0; }

  // The left button pressed on an enabled button. False: the button is being
  // destroyed (by its click), nothing more of the press may run.
  bool Press();
  // The left button released after a press; the button repaints. False as
  // for Press.
  bool Release();
  // After the button went down: a grouped button releases the down buttons of
  // its group among its siblings, unless allowAllUp.
  void ReleaseGroup();
  // The pointer back on a button held down: the repeat starts again, delay first.
  void RepeatOnEnter();
  // The pointer off a button held down: the repeat pauses.
  void RepeatOnLeave();
  void StartRepeat();
  void StopRepeat();
  // The repeat timer fired: after the delay one click every repeatInterval.
  void RepeatTick();

  // Properties.
  bool down = false;
  int groupIndex = 0;
  bool checkedMode = false;
  bool allowAllUp = false;
  bool repeatMode = false;
  int repeatInterval = 100;
  // State.
  bool mouseIn = false;
  bool mousePressed = false;
  bool justChecked = false;  // the press checked a toggle: its release keeps it down
  bool releaseOnUp = false;  // the press hit a grouped button that was down
  int repeatPhase = 0;       // 0 off, 1 waiting for the first repeat, 2 repeating

 private:
  TControl& button_;
  IvxButtonPressHost& host_;
};

}  // namespace vx

// The press behaviour shared by the windowed and the windowless skin button.
#include "controls/button_press.h"

#include <algorithm>
#include <vector>

namespace vx {

void TvxButtonPress::SetCheckedMode(bool v) {
  checkedMode = v;
  if (v) {
    groupIndex = -1;
  } else if (groupIndex == -1) {
    groupIndex = 0;
  }
  button_.Invalidate();
}

void TvxButtonPress::SetRepeatInterval(int v) { repeatInterval = std::max(1, v); }

bool TvxButtonPress::Press() {
  host_.PressStopAnim();
  mousePressed = true;
  if (!down) {
    mouseIn = true;
    host_.PressSetDown(true);
    if (checkedMode) {
      justChecked = true;
      host_.PressClick();
    } else if (repeatMode && groupIndex == 0) {
      StartRepeat();
    } else if (groupIndex != 0) {
      host_.PressClick();
    }
    if (button_.HasState(csDestroying)) return false;
    releaseOnUp = false;
  } else if (groupIndex != 0) {
    releaseOnUp = true;
  }
  return true;
}

bool TvxButtonPress::Release() {
  mousePressed = false;
  const bool wasDown = down;
  if (checkedMode) {
    if (justChecked) {
      justChecked = false;
    } else {
      host_.PressSetDown(false);
      host_.PressClick();
    }
  } else if (groupIndex == 0) {
    if (mouseIn) {
      host_.PressSetDown(false);
      StopRepeat();
      if (wasDown) host_.PressClick();
    } else {
      // Released outside: up again, no click.
      down = false;
      StopRepeat();
    }
  } else if (wasDown && allowAllUp && releaseOnUp && mouseIn) {
    host_.PressSetDown(false);
    host_.PressClick();
  }
  if (button_.HasState(csDestroying)) return false;
  button_.Invalidate();
  return true;
}

void TvxButtonPress::ReleaseGroup() {
  TWinControl* parent = button_.Parent();
  if (groupIndex <= 0 || allowAllUp || !parent) return;
  const TComponentCall call(&button_);
  // A released sibling's handlers may change the parent's list: walk a copy.
  std::vector<TControl*> siblings;
  for (int i = 0; i < parent->ControlCount(); ++i) siblings.push_back(parent->Controls(i));
  for (TControl* c : siblings) {
    TvxButtonPress* p = host_.PressOf(c);
    if (!p || p == this || p->groupIndex != groupIndex || !p->down || c->HasState(csDestroying)) continue;
    p->host_.PressSetDown(false);
    if (!call.Alive()) return;
  }
}

void TvxButtonPress::RepeatOnEnter() {
  if (down && repeatMode && groupIndex == 0 && mousePressed) StartRepeat();
}

void TvxButtonPress::RepeatOnLeave() {
  if (down && repeatMode && repeatPhase != 0 && groupIndex == 0) StopRepeat();
}

void TvxButtonPress::StartRepeat() {
  repeatPhase = 1;
  host_.PressRepeatTimer(kRepeatDelay);
}

void TvxButtonPress::StopRepeat() {
  if (repeatPhase != 0) host_.PressRepeatTimer(0);
  repeatPhase = 0;
}

void TvxButtonPress::RepeatTick() {
  if (repeatPhase == 1) {
    // The delay is over: from now on one click every repeatInterval.
    repeatPhase = 2;
    host_.PressRepeatTimer(UINT(repeatInterval));
  } else if (repeatPhase == 2) {
    host_.PressClick();
  }
}

}  // namespace vx

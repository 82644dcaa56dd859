// TvxDropDown: what a control that drops something down (a combo box's list,
// a gallery's grid) does with the popup control it drops: placing it below
// the control, or above it when the work area has no room below; showing it
// topmost without activating it, translucent and faded in on the clock when
// asked; hiding it; and closing it by the rules of every popup: its form
// deactivated or in cancel mode (a watch on the form), and a cancel-mode
// notice from a control that is not the owner or inside it (the sender rule).
// The popup is a popup control (TWinControl::SetPopupMode) whose framework
// parent is the owner; the owner keeps its own open state and decides what
// closing means.
#pragma once

#include <functional>

#include "platform/framework/controls.h"
#include "platform/framework/popups.h"

namespace vx {

class TvxDropDown {
 public:
  TvxDropDown(TWinControl& owner, TWinControl& popup);
  TvxDropDown(const TvxDropDown&) = delete;
  TvxDropDown& operator=(const TvxDropDown&) = delete;

  TWinControl& Popup() const { return popup_; }
  // The popup's translucency and fade-in.
  TPopupAlpha Alpha;

  // The screen point for the popup at its current height: the owner's
  // bottom-left corner, or above the owner when the popup would reach below
  // the work area of the owner's monitor. Never moved sideways.
  TPoint PlaceBelow() const;
  // Shows the popup at the screen point and starts the watch, which calls
  // close when the form is deactivated or gets WM_CANCELMODE. The fade runs
  // before it returns and ends when the popup hides in between.
  void Open(TPoint at, std::function<void()> close);
  // Stops the watch and hides the popup.
  void Hide();
  // The popup is showing.
  bool Shown() const;
  // Whether a message of the owner closes the popup: WM_CANCELMODE, or
  // CM_CANCELMODE from a control that is not the owner or inside it.
  bool ClosesOn(const TMessage& m) const;
  bool Watching() const { return watch_.Watching(); }

 private:
  TWinControl& owner_;
  TWinControl& popup_;
  TPopupWatch watch_;
};

}  // namespace vx

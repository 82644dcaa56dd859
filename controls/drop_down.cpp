// TvxDropDown: placing, showing (faded in), hiding and watching a dropped popup.
#include "controls/drop_down.h"

#include <algorithm>

#include "raster/skin_system.h"

namespace vx {

// Holds references only, so both the owner and the popup must outlive this object.
TvxDropDown::TvxDropDown(TWinControl& owner, TWinControl& popup) : owner_(owner), popup_(popup) {}

TPoint TvxDropDown::PlaceBelow() const {
  const TPoint below = owner_.ClientToScreen({0, owner_.Height()});
  // Without an owner handle there is no monitor to check, so the point below is returned
  // unchanged.
  if (!owner_.HandleAllocated()) return below;
  const TRect wa = GetMonitorWorkArea(owner_.Handle(), true);
  // For example, with below.Y 700, a popup height of 200 and a work area bottom of 880, the bottom
  // would be 900, which is past 880, so the popup goes above: the owner's top minus 200.
  if (below.Y + popup_.Height() <= wa.Bottom) return below;
  return {below.X, owner_.ClientToScreen({0, 0}).Y - popup_.Height()};
}

bool TvxDropDown::Shown() const {
  // The popup counts as shown only when all three hold, which lets the fade stop as soon as the
  // window is hidden.
  return popup_.Visible() && popup_.HandleAllocated() && IsWindowVisible(popup_.Handle());
}

void TvxDropDown::Open(TPoint at, std::function<void()> close) {
  const TComponentCall call(&popup_);
  // The watch starts only when the owner has a handle; otherwise close is never called by it.
  if (owner_.HandleAllocated()) watch_.Start(owner_.Handle(), std::move(close));
  popup_.SetBounds(at.X, at.Y, popup_.Width(), popup_.Height());
  popup_.HandleNeeded();
  // If the handle could not be created, nothing is shown.
  if (!popup_.HandleAllocated()) return;
  const HWND h = popup_.Handle();
  SetPopupAlpha(h, Alpha);
  popup_.SetVisible(true);
  SetWindowPos(h, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  // Without a fade the popup is already shown at its final alpha.
  if (!Alpha.Fades()) return;
  // Steps of Value div 15 every 6 ms; the fade ends when the popup closes.
  FadeInPopup(h, Alpha.Value, {std::max(1, Alpha.Value / 15)}, [&] { return call.Alive() && Shown(); });
}

void TvxDropDown::Hide() {
  watch_.Stop();
  // Hides the window only when it has a handle; the framework visibility is cleared either way.
  if (popup_.HandleAllocated())
    SetWindowPos(popup_.Handle(), nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
  popup_.SetVisible(false);
}

bool TvxDropDown::ClosesOn(const TMessage& m) const {
  if (m.Msg == WM_CANCELMODE) return true;
  // For CM_CANCELMODE, LParam carries the sender control, which the sender rule checks against the
  // owner.
  if (m.Msg == CM_CANCELMODE) return CancelModeCloses(reinterpret_cast<const TControl*>(m.LParam), &owner_);
  return false;
}

}  // namespace vx

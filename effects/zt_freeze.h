// Freezing a control on screen: a lock window laid over an area of it keeps
// showing an image (the control as it was) while the program changes the
// control underneath.
//
// A control with a parent gets a TztLockControl, a child of that parent above
// the control. A top-level window (a form, a popup control) gets a
// TztLockPopup, a topmost popup over the area that follows the form's moves
// and hides with it through a hook on the form's window.
//
// The lock list is process-wide, one entry per locked control. Entries whose
// control or lock window has gone are dropped (their lock window freed) by
// every call below.
#pragma once

#include <memory>
#include <string>

#include "platform/core/geometry.h"
#include "platform/framework/controls.h"

namespace vx {

class TztBitmap;

// A control that shows an image at its top-left corner and never erases.
class TztLockControl : public TCustomControl {
 public:
  explicit TztLockControl(TComponent* owner);
  std::string ClassName() const override { return "TztLockControl"; }
  const std::shared_ptr<const TztBitmap>& Image() const { return image_; }
  // Shows Image from the next paint on (Repaint: paint now).
  void SetImage(std::shared_ptr<const TztBitmap> Image, bool Repaint = true);
  void WndProc(TMessage& msg) override;

 protected:
  void Paint() override;

 private:
  std::shared_ptr<const TztBitmap> image_;
};

// The lock window of a top-level window: a topmost tool popup without frame
// that is never activated.
class TztLockPopup : public TztLockControl {
 public:
  explicit TztLockPopup(TComponent* owner);
  std::string ClassName() const override { return "TztLockPopup"; }
  void WndProc(TMessage& msg) override;

 protected:
  void CreateParams(TCreateParams& params) override;
};

// Locks Rect (in Control's window coordinates) of Control with a lock window
// showing Image, painted before this returns. Returns the lock window, or
// nullptr when Control is null, already locked, has no window or Rect is
// empty. A popup lock takes the control's window region, moved to its own
// coordinates.
TztLockControl* LockControl(TWinControl* Control, const TRect& Rect, std::shared_ptr<const TztBitmap> Image);
// Removes Control's lock: with Show, Control is shown, brought to the top of
// the z-order and updated first (and a form that is not fsStayOnTop goes back
// below the topmost windows afterwards); the hook goes and the lock window is
// freed. Nothing happens for a control that is not locked.
void UnlockControl(TWinControl* Control, bool Show);
// Control is locked / its lock window (nullptr when not locked).
bool IsControlLocked(const TWinControl* Control);
TztLockControl* LockWindowOf(const TWinControl* Control);
// The number of locks in place.
int LockedControlCount();

}  // namespace vx

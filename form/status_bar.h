// The link between the form skinning component and a status bar: the
// component hides the bar's size grip while the form is maximized and shows
// it again when the form is restored. The skinned status bar implements it;
// the form folder does not link the controls, so they meet here.
#pragma once

namespace vx {

class IvxStatusBar {
 public:
  virtual ~IvxStatusBar() = default;
  virtual bool GripVisible() const = 0;
  virtual void SetGripVisible(bool v) = 0;
};

}  // namespace vx

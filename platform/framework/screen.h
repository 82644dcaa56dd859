// The screen object: the forms, the active form and control, monitors.
#pragma once

#include <vector>

#include "platform/framework/controls.h"

namespace vx {

class TCustomForm;

// A snapshot of one monitor taken when asked. MonitorNum is its index in the order of enumeration.
struct TMonitor {
  HMONITOR Handle = nullptr;
  int MonitorNum = 0;
  TRect BoundsRect;
  TRect WorkareaRect;
  bool Primary = false;
};

class TScreen : public TComponent {
 public:
  explicit TScreen(TComponent* owner) : TComponent(owner) {}
  std::string ClassName() const override { return "TScreen"; }
  int FormCount() const { return int(forms_.size()); }
  // at() throws std::out_of_range for a bad index, unlike Monitors, which throws EListError.
  TCustomForm* Forms(int i) const { return forms_.at(size_t(i)); }
  TCustomForm* ActiveForm() const { return activeForm_; }
  TWinControl* ActiveControl() const { return activeControl_; }
  int MonitorCount() const;
  TMonitor Monitors(int i) const;
  TMonitor MonitorFromWindow(HWND h) const;
  TMonitor MonitorFromPoint(TPoint p) const;
  int Width() const { return GetScreenSize().cx; }
  int Height() const { return GetScreenSize().cy; }
  TRect WorkAreaRect() const;
  HCURSOR Cursor() const { return cursor_; }
  void SetCursor(HCURSOR c);
  // OnActiveFormChange fires when the active form changes and when the active form is removed.
  // OnActiveControlChange fires only from SetActiveControl.
  TNotifyEvent OnActiveFormChange, OnActiveControlChange;

  // Kept by the forms.
  void AddForm(TCustomForm* f);
  void RemoveForm(TCustomForm* f);
  void SetActiveForm(TCustomForm* f);
  void SetActiveControl(TWinControl* c);

 private:
  // Ordered with the most recently activated form first; a form is added at the end.
  std::vector<TCustomForm*> forms_;
  TCustomForm* activeForm_ = nullptr;
  TWinControl* activeControl_ = nullptr;
  // crDefault is applied as the arrow cursor.
  HCURSOR cursor_ = crDefault;
};

// The process-wide screen object (created when the library is loaded).
extern TScreen* Screen;

}  // namespace vx

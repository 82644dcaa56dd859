// The screen object: forms in activation order, the active control, monitors.
#include <algorithm>

#include "platform/framework/forms.h"

namespace vx {

// ---- screen ----------------------------------------------------------------------

void TScreen::AddForm(TCustomForm* f) { forms_.push_back(f); }

// A form not in the list leaves it unchanged. Removing the active form clears both the active form
// and the active control but fires only OnActiveFormChange.
void TScreen::RemoveForm(TCustomForm* f) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), f), forms_.end());
  if (activeForm_ == f) {
    activeForm_ = nullptr;
    activeControl_ = nullptr;
    if (OnActiveFormChange) OnActiveFormChange(this);
  }
}

void TScreen::SetActiveForm(TCustomForm* f) {
  if (activeForm_ == f) return;
  activeForm_ = f;
  // Most recently active form first, as the form list is ordered.
  auto it = std::find(forms_.begin(), forms_.end(), f);
  // std::rotate moves the form to the front and keeps the others in order, so activating C in [A,
  // B, C] gives [C, A, B]. A form not in the list still becomes active.
  if (it != forms_.end()) std::rotate(forms_.begin(), it, it + 1);
  if (OnActiveFormChange) OnActiveFormChange(this);
}

void TScreen::SetActiveControl(TWinControl* c) {
  if (activeControl_ == c) return;
  activeControl_ = c;
  if (OnActiveControlChange) OnActiveControlChange(this);
}

// The stored cursor stays crDefault; only the cursor applied becomes the arrow.
void TScreen::SetCursor(HCURSOR c) {
  cursor_ = c;
  ::vx::SetCursor(c == crDefault ? HCURSOR(IDC_ARROW) : c);
}

// The monitors are enumerated again on each call and never cached.
int TScreen::MonitorCount() const { return int(EnumDisplayMonitors().size()); }

static TMonitor MakeMonitor(HMONITOR h, int num) {
  TMonitor m;
  m.Handle = h;
  m.MonitorNum = num;
  MONITORINFO mi;
  // If GetMonitorInfo fails, the rectangles keep their defaults and Primary stays false.
  if (GetMonitorInfo(h, &mi)) {
    m.BoundsRect = mi.rcMonitor;
    m.WorkareaRect = mi.rcWork;
    m.Primary = (mi.dwFlags & MONITORINFOF_PRIMARY) != 0;
  }
  return m;
}

TMonitor TScreen::Monitors(int i) const {
  auto list = EnumDisplayMonitors();
  // The message of the EListError includes the index, for example "Monitor index out of bounds
  // (3)".
  if (i < 0 || i >= int(list.size())) throw EListError("Monitor index out of bounds (" + std::to_string(i) + ")");
  return MakeMonitor(list[size_t(i)], i);
}

static TMonitor FindMonitor(HMONITOR h) {
  auto list = EnumDisplayMonitors();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == h) return MakeMonitor(h, int(i));
  // A handle missing from the enumeration gets number 0.
  return MakeMonitor(h, 0);
}

// MONITOR_DEFAULTTONEAREST means a window off every screen still maps to a monitor.
TMonitor TScreen::MonitorFromWindow(HWND h) const { return FindMonitor(::vx::MonitorFromWindow(h, MONITOR_DEFAULTTONEAREST)); }
TMonitor TScreen::MonitorFromPoint(TPoint p) const { return FindMonitor(::vx::MonitorFromPoint(p, MONITOR_DEFAULTTONEAREST)); }

TRect TScreen::WorkAreaRect() const {
  TRect r;
  SystemParametersInfo(SPI_GETWORKAREA, 0, &r, 0);
  return r;
}

}  // namespace vx

// Shared state of the control sources (not part of the framework's interface).
#pragma once

#include <unordered_map>
#include <vector>

#include "platform/framework/controls.h"

namespace vx::detail {

// The control of each framework window.
std::unordered_map<HWND, TWinControl*>& ControlWindows();
// The control under the pointer, and the windowless control that has the
// mouse captured (its parent's window holds the capture).
extern TControl* g_mouseControl;
extern TControl* g_captureControl;

inline bool IsMouseMsg(UINT m) { return m >= WM_MOUSEMOVE && m <= WM_MBUTTONDBLCLK; }
inline TPoint MsgPoint(const TMessage& m) { return LParamToPoint(m.LParam); }

}  // namespace vx::detail

// Activation of top-level windows, the keyboard focus and the mouse capture.
#include "platform/win/internal.h"

namespace vx {

namespace detail {

// Only a visible, enabled top-level window (no parent) that is not WS_EX_NOACTIVATE and not being
// destroyed can be active.
bool CanActivate(const Wnd* w) {
  return w && !w->parent && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED) &&
         !(w->exStyle & WS_EX_NOACTIVATE) && !w->destroying;
}

// Activates the root of h, or clears activation for null; an already active root is only raised.
// The old window gets WM_NCACTIVATE and then WM_ACTIVATE with WA_INACTIVE, the backend is told,
// then the new one is raised, damaged and sent the same pair with WA_ACTIVE or WA_CLICKACTIVE.
void Activate(HWND h, bool byClick) {
  Desktop& d = D();
  HWND nh = nullptr;
  if (h) {
    Wnd* w = Root(WndOf(h));
    if (w && w->destroying) return;
    nh = w ? w->self : nullptr;
    if (w && d.active == nh) RaiseTopLevel(w);
  }
  if (d.active == nh) return;
  const HWND old = d.active;
  if (Wnd* ow = WndOf(old)) {
    DispatchGuard leaving(ow);
    const bool iconic = (ow->style & WS_MINIMIZE) != 0;
    Send(old, WM_NCACTIVATE, FALSE, HandleToLParam(nh));
    // Skipped when the first message's handler destroyed the window.
    if (!leaving.Gone()) Send(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, iconic), HandleToLParam(nh));
  }
  // The new window as the deactivated one's handlers left it (they may have
  // destroyed it).
  Wnd* w = WndOf(nh);
  if (!w) nh = nullptr;
  d.active = nh;
  if (TDisplayBackend* b = Backend()) b->WindowActivated(nh);
  if (w) {
    DispatchGuard call(w);
    RaiseTopLevel(w);
    MarkWindowDamage(w);
    const bool iconic = (w->style & WS_MINIMIZE) != 0;
    Send(nh, WM_NCACTIVATE, TRUE, HandleToLParam(old));
    if (!call.Gone()) Send(nh, WM_ACTIVATE, MAKEWPARAM(byClick ? WA_CLICKACTIVE : WA_ACTIVE, iconic), HandleToLParam(old));
  }
  // The focus always lies inside the active window.
  Wnd* f = WndOf(d.focus);
  Wnd* a = WndOf(d.active);
  // Focus on a dead window or outside the new active window is dropped, which sends WM_KILLFOCUS
  // to the old focus if it still exists.
  if (d.focus && (!f || !a || !IsDescendantOrSelf(a, f))) SetFocus(nullptr);
  NotifyScreenChanged();
}

// Picks a new active window for one that goes away; does nothing when some other window is already
// active.
void ActivateOther(Wnd* leaving) {
  Desktop& d = D();
  if (!leaving) return;
  Wnd* a = WndOf(d.active);
  if (a && a != leaving) return;
  // The owner first, then the topmost other window that can be active (tool
  // windows such as popups and hints are never picked).
  Wnd* next = nullptr;
  if (Wnd* o = WndOf(leaving->owner); CanActivate(o)) next = o;
  if (!next) {
    for (HWND h : d.topLevel) {
      Wnd* c = WndOf(h);
      // The first match in topLevel order wins, and minimized windows are skipped.
      if (c != leaving && CanActivate(c) && !(c->style & WS_MINIMIZE) && !(c->exStyle & WS_EX_TOOLWINDOW)) {
        next = c;
        break;
      }
    }
  }
  Activate(next ? next->self : nullptr, false);
}

}  // namespace detail

using namespace detail;

HWND GetActiveWindow() { return D().active; }
HWND GetForegroundWindow() { return D().active; }

HWND SetActiveWindow(HWND hwnd) {
  Desktop& d = D();
  HWND old = d.active;
  // Unknown non-null handles fail with null; a null handle deactivates.
  if (hwnd && !WndOf(hwnd)) return nullptr;
  Activate(hwnd, false);
  return old;
}

bool SetForegroundWindow(HWND hwnd) {
  if (!WndOf(hwnd)) return false;
  Activate(hwnd, false);
  return true;
}

HWND GetFocus() { return D().focus; }

HWND SetFocus(HWND hwnd) {
  Desktop& d = D();
  HWND old = d.focus;
  if (!hwnd) {
    if (old) {
      d.focus = nullptr;
      if (WndOf(old)) Send(old, WM_KILLFOCUS, 0);
    }
    return old;
  }
  Wnd* w = WndOf(hwnd);
  if (!w || w->destroying) return nullptr;
  DispatchGuard call(w);
  Wnd* root = Root(w);
  // Focusing inside an inactive top-level window activates it first, and its handlers may move the
  // focus or destroy the target, so the state is read again.
  if (d.active != root->self) {
    Activate(root->self, false);
    if (call.Gone()) return old;
    if (d.focus == hwnd) return old;
    old = d.focus;
  }
  if (old == hwnd) return old;
  // Focus is stored before WM_KILLFOCUS, so the losing window's handler already sees the new
  // focus; WM_SETFOCUS goes out only if no handler moved it elsewhere.
  d.focus = hwnd;
  if (WndOf(old)) Send(old, WM_KILLFOCUS, HandleToWParam(hwnd));
  if (d.focus == hwnd && !call.Gone()) Send(hwnd, WM_SETFOCUS, HandleToWParam(old));
  return old;
}

HWND GetCapture() {
  Desktop& d = D();
  // A destroyed capture window reads as no capture.
  return WndOf(d.capture) ? d.capture : nullptr;
}

HWND SetCapture(HWND hwnd) {
  Desktop& d = D();
  HWND old = GetCapture();
  // Null or unknown handles leave capture unchanged; ReleaseCapture is the way to clear it.
  if (!WndOf(hwnd)) return old;
  d.capture = hwnd;
  if (old != hwnd)
    if (TDisplayBackend* b = Backend()) b->CaptureChanged(hwnd);
  if (old && old != hwnd) Send(old, WM_CAPTURECHANGED, 0, HandleToLParam(hwnd));
  return old;
}

bool ReleaseCapture() {
  Desktop& d = D();
  HWND old = GetCapture();
  d.capture = nullptr;
  if (old) {
    if (TDisplayBackend* b = Backend()) b->CaptureChanged(nullptr);
    Send(old, WM_CAPTURECHANGED, 0, 0);
    // The window under the pointer learns where the pointer is.
    RawInput e;
    e.kind = RawInput::Move;
    e.pt = d.cursor;
    // Queued at the front so this move is handled before any pending input.
    d.raw.push_front(e);
  }
  return true;
}

}  // namespace vx

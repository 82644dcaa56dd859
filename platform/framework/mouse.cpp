// Mouse routing: capture, the windowless child under the pointer, hit
// testing, and the control under the mouse with its enter / leave messages.
#include "platform/framework/controls_internal.h"
#include "platform/framework/forms.h"

namespace vx {

namespace detail {

std::unordered_map<HWND, TWinControl*>& ControlWindows() {
  static std::unordered_map<HWND, TWinControl*> map;
  return map;
}
TControl* g_mouseControl = nullptr;
TControl* g_captureControl = nullptr;

}  // namespace detail

using namespace detail;

namespace {
std::function<void(TControl*, TControl*)> g_mouseHook;
}  // namespace

// ---- capture ------------------------------------------------------------------------

bool TControl::MouseCapture() {
  if (auto* w = dynamic_cast<TWinControl*>(this)) return w->handle_ && GetCapture() == w->handle_;
  return g_captureControl == this;
}

void TControl::SetMouseCapture(bool v) {
  if (MouseCapture() == v) return;
  if (v) {
    if (auto* w = dynamic_cast<TWinControl*>(this)) {
      g_captureControl = nullptr;
      if (w->Handle()) SetCapture(w->handle_);
    } else if (parent_ && parent_->Handle()) {
      g_captureControl = this;
      SetCapture(parent_->handle_);
    }
  } else {
    g_captureControl = nullptr;
    ReleaseCapture();
  }
}

bool TControl::MouseInControl() const { return g_mouseControl == this; }

// ---- hit testing and routing to windowless children ----------------------------------

TControl* TWinControl::ControlAtPos(TPoint p, bool allowDisabled, bool allowWinControls) {
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    TControl* c = *it;
    if ((c->IsWindowed() && !allowWinControls) || c->IsPopup()) continue;
    if (!c->visible_ || (!c->enabled_ && !allowDisabled)) continue;
    if (!c->BoundsRect().Contains(p)) continue;
    if (c->Perform(CM_HITTEST, 0, PointToLParam({p.X - c->left_, p.Y - c->top_})) == 0) continue;
    return c;
  }
  return nullptr;
}
bool TWinControl::IsControlMouseMsg(TMessage& m) {
  TControl* c = nullptr;
  if (handle_ && GetCapture() == handle_) {
    if (g_captureControl && g_captureControl->parent_ == this) c = g_captureControl;
  } else {
    c = ControlAtPos(MsgPoint(m), false);
  }
  if (!c) return false;
  // A child freed while its call runs takes nothing more.
  if (c->HasState(csDestroying)) return true;
  TPoint p = MsgPoint(m);
  m.Result = c->Perform(m.Msg, m.WParam, PointToLParam({p.X - c->left_, p.Y - c->top_}));
  return true;
}

// ---- the control under the mouse ----------------------------------------------------

TControl* MouseControl() { return g_mouseControl; }
TControl* CaptureControl() { return g_captureControl; }

void SetMouseControlHook(std::function<void(TControl*, TControl*)> hook) { g_mouseHook = std::move(hook); }

TControl* FindDragTarget(TPoint screenPos, bool allowDisabled) {
  HWND h = WindowFromPoint(screenPos);
  TWinControl* w = nullptr;
  while (h && !(w = TWinControl::FindControl(h))) h = ::vx::GetParent(h);
  if (!w) return nullptr;
  TPoint p = w->ScreenToClient(screenPos);
  // Windowless children show only inside the client area: over the
  // non-client area (a border, scroll buttons) the window itself is found.
  TRect client;
  if (GetClientRect(h, &client) && client.Contains(p))
    if (TControl* c = w->ControlAtPos(p, allowDisabled)) return c;
  return w;
}

void UpdateMouseControl() {
  TPoint p;
  GetCursorPos(&p);
  TControl* now = FindDragTarget(p, false);
  TControl* old = g_mouseControl;
  if (now == old) return;
  g_mouseControl = now;
  if (old) old->Perform(CM_MOUSELEAVE);
  // The leave handler may have moved things; only enter a control that is still current.
  if (now && g_mouseControl == now) now->Perform(CM_MOUSEENTER);
  if (Application) Application->MouseControlChanged(old, g_mouseControl);
  if (g_mouseHook) g_mouseHook(old, g_mouseControl);
}

}  // namespace vx

// TControl: geometry, state, text, font and colour, messages, painting
// requests; the control canvas; the parent form.
#include <algorithm>

#include "platform/framework/controls_internal.h"
#include "platform/framework/forms.h"
#include "platform/framework/menus.h"

namespace vx {

using namespace detail;

namespace {

// Holds every control canvas that took a context with GetDC outside a paint, so FreeDeviceContexts
// can give them all back.
std::vector<TControlCanvas*>& CanvasesWithDC() {
  static std::vector<TControlCanvas*> list;
  return list;
}

}  // namespace

// ---- control canvas ---------------------------------------------------------------

TControlCanvas::~TControlCanvas() { FreeHandle(); }

// A windowed control draws on its own window. A windowless one borrows the parent's window, with
// the viewport origin moved to its Left/Top and clipping set to its size. Example: a 50x30 control
// at (10,20) draws at (0,0) and lands at (10,20) in the parent. Without a window or a context the
// canvas stays without a handle.
void TControlCanvas::CreateHandle() {
  if (!control_) return;
  HWND h = nullptr;
  TPoint org;
  if (auto* w = dynamic_cast<TWinControl*>(control_)) {
    h = w->Handle();
  } else if (control_->Parent()) {
    h = control_->Parent()->Handle();
    org = {control_->Left(), control_->Top()};
  }
  if (!h) return;
  HDC dc = GetDC(h);
  if (!dc) return;
  if (!control_->IsWindowed()) {
    SetViewportOrgEx(dc, org.X, org.Y);
    IntersectClipRect(dc, 0, 0, control_->Width(), control_->Height());
  }
  dcWindow_ = h;
  paintDC_ = false;
  SetHandle(dc);
  CanvasesWithDC().push_back(this);
}

void TControlCanvas::FreeHandle() {
  if (HandleAllocated()) {
    // Only a GetDC context is released and unlisted. A paint context set by SetPaintHandle belongs
    // to the paint and is just dropped.
    if (!paintDC_ && dcWindow_) {
      ReleaseDC(dcWindow_, Handle());
      auto& l = CanvasesWithDC();
      l.erase(std::remove(l.begin(), l.end(), this), l.end());
    }
    SetHandle(nullptr);
  }
  dcWindow_ = nullptr;
  paintDC_ = false;
}

void FreeDeviceContexts() {
  // Iterates over a copy, because FreeHandle erases each canvas from the list.
  auto list = CanvasesWithDC();
  for (TControlCanvas* c : list) c->FreeHandle();
}

// ---- TControl ---------------------------------------------------------------------

TControl::TControl(TComponent* owner) : TComponent(owner) {
  WindowProc = [this](TMessage& m) { WndProc(m); };
  // A font change from outside (updatingFont_ is 0) detaches the control from its parent's font.
  // Copies from the parent raise updatingFont_ so that ParentFont stays on.
  font_.OnChange = [this](TGraphicsObject*) {
    if (updatingFont_ == 0) parentFont_ = false;
    FontChanged();
  };
}

TControl::~TControl() {
  // Clears the global mouse and capture pointers so they never point at a freed control.
  if (g_mouseControl == this) g_mouseControl = nullptr;
  if (g_captureControl == this) {
    g_captureControl = nullptr;
    ReleaseCapture();
  }
  canvas_.FreeHandle();
  if (popupMenu_) popupMenu_->RemoveFreeNotification(this);
  if (parent_) parent_->RemoveControl(this);
}

void TControl::Notification(TComponent* c, TOperation op) {
  TComponent::Notification(c, op);
  if (op == opRemove && c == popupMenu_) popupMenu_ = nullptr;
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent == this) throw EInvalidOperation("A control cannot have itself as its parent");
  // Walks up from the new parent, so making any descendant the parent throws before anything is
  // changed.
  for (TWinControl* p = parent; p; p = p->Parent())
    if (p == this) throw EInvalidOperation("A control cannot have one of its children as its parent");
  if (parent_) parent_->RemoveControl(this);
  if (parent) parent->InsertControl(this);
}

TRect TControl::ClientRect() { return {0, 0, width_, height_}; }

// Keeps the non-client size. Example: width 100 with client width 96; SetClientWidth(200) sets the
// width to 204.
void TControl::SetClientWidth(int w) { SetWidth(w + (width_ - ClientWidth())); }
void TControl::SetClientHeight(int h) { SetHeight(h + (height_ - ClientHeight())); }

TPoint TControl::ClientOrigin() {
  // A control without a parent, or in popup mode, has Left/Top in screen coordinates.
  if (!parent_ || IsPopup()) return {left_, top_};
  TPoint o = parent_->ClientOrigin();
  return {o.X + left_, o.Y + top_};
}

void TControl::SetBounds(int l, int t, int w, int h) {
  // Negative sizes become 0. The auto size proposal comes first, then the constraints: maximums
  // before minimums, so a minimum wins a conflict. Example: MinWidth 50 with MaxWidth 40 gives 50.
  if (w < 0) w = 0;
  if (h < 0) h = 0;
  if (autoSize_) {
    int aw = w, ah = h;
    if (CanAutoSize(aw, ah)) {
      w = aw;
      h = ah;
    }
  }
  const TSizeConstraints& c = constraints_;
  if (c.MaxWidth > 0 && w > c.MaxWidth) w = c.MaxWidth;
  if (c.MaxHeight > 0 && h > c.MaxHeight) h = c.MaxHeight;
  if (c.MinWidth > 0 && w < c.MinWidth) w = c.MinWidth;
  if (c.MinHeight > 0 && h < c.MinHeight) h = c.MinHeight;
  if (l == left_ && t == top_ && w == width_ && h == height_) return;
  const bool resized = w != width_ || h != height_;
  DoSetBounds(l, t, w, h);
  // While the parent is aligning, the anchor distances are kept as they are, so alignment moves do
  // not reset them.
  if (!parent_ || !parent_->inAlign_) UpdateAnchorRules();
  RequestAlign();
  // Own children are realigned and OnResize fires only when the size changed, not on a pure move.
  if (resized) {
    if (auto* wc = dynamic_cast<TWinControl*>(this)) wc->Realign();
    Resize();
  }
}

void TControl::DoSetBounds(int l, int t, int w, int h) {
  const bool vis = visible_ && parent_ && parent_->HandleAllocated();
  // Invalidates both the old and the new rectangle in the parent.
  if (vis) InvalidateControl(true, false);
  left_ = l;
  top_ = t;
  width_ = w;
  height_ = h;
  if (vis) InvalidateControl(true, false);
}

void TControl::SetConstraints(const TSizeConstraints& c) {
  constraints_ = c;
  SetBounds(left_, top_, width_, height_);
}

void TControl::SetAutoSize(bool v) {
  if (autoSize_ == v) return;
  autoSize_ = v;
  if (v) AdjustSize();
}

// The base never proposes a size, so AdjustSize leaves it alone.
bool TControl::CanAutoSize(int&, int&) { return false; }

void TControl::AdjustSize() {
  if (!autoSize_) return;
  int w = width_, h = height_;
  if (CanAutoSize(w, h)) SetBounds(left_, top_, w, h);
}

void TControl::Resize() {
  if (OnResize) OnResize(this);
}

void TControl::SetVisible(bool v) {
  if (visible_ == v) return;
  // Releases capture before hiding. InvalidateControl gets true so the old area repaints even when
  // the control hides. The parent realigns only for aligned controls.
  if (!v && MouseCapture()) SetMouseCapture(false);
  visible_ = v;
  InvalidateControl(true, false);
  Perform(CM_VISIBLECHANGED, v ? 1 : 0);
  RequestAlign();
  if (parent_ && align_ != alNone) parent_->Realign();
}

void TControl::SetEnabled(bool v) {
  if (enabled_ == v) return;
  enabled_ = v;
  if (!v && MouseCapture()) SetMouseCapture(false);
  Perform(CM_ENABLEDCHANGED);
  Invalidate();
}

void TControl::SetText(const std::string& s) {
  if (s == text_) return;
  text_ = s;
  Perform(CM_TEXTCHANGED);
  if (autoSize_) AdjustSize();
  Invalidate();
}

// Assign fires the font's OnChange; the counter keeps parentFont_ on through it.
void TControl::SetParentFont(bool v) {
  parentFont_ = v;
  if (v && parent_) {
    ++updatingFont_;
    font_.Assign(parent_->Font());
    --updatingFont_;
  }
}

void TControl::FontChanged() {
  Perform(CM_FONTCHANGED);
  if (autoSize_) AdjustSize();
  Invalidate();
}

void TControl::SetColor(TColor c) {
  // Any explicit color detaches the control from its parent's color, even an unchanged one.
  parentColor_ = false;
  if (c == color_) return;
  color_ = c;
  Perform(CM_COLORCHANGED);
  Invalidate();
}

void TControl::SetParentColor(bool v) {
  parentColor_ = v;
  if (v && parent_) {
    color_ = parent_->Color();
    Invalidate();
  }
}

void TControl::SetShowHint(bool v) {
  parentShowHint_ = false;
  showHint_ = v;
  Perform(CM_SHOWHINTCHANGED);
}

void TControl::SetParentShowHint(bool v) {
  parentShowHint_ = v;
  if (v && parent_) {
    showHint_ = parent_->ShowHint();
    Perform(CM_SHOWHINTCHANGED);
  }
}

void TControl::SetPopupMenu(TPopupMenu* m) {
  if (popupMenu_) popupMenu_->RemoveFreeNotification(this);
  popupMenu_ = m;
  if (m) m->FreeNotification(this);
}

void TControl::SetCursor(HCURSOR c) {
  cursor_ = c;
  Perform(CM_CURSORCHANGED);
}

LRESULT TControl::Perform(UINT msg, WPARAM wp, LPARAM lp) {
  TMessage m{msg, wp, lp, 0};
  // Result starts at 0, so a message nobody handles returns 0.
  TComponentCall call(this);  // a handler may free the control
  if (WindowProc) WindowProc(m);
  else WndProc(m);
  return m.Result;
}

void TControl::DefaultHandler(TMessage& m) {
  // Only WM_CONTEXTMENU goes on, up to the parent, so an ancestor's popup menu serves controls
  // without one.
  if (m.Msg == WM_CONTEXTMENU && parent_) m.Result = parent_->Perform(m.Msg, m.WParam, m.LParam);
}

void TControl::SendCancelMode() {
  TCustomForm* f = GetParentForm(this);
  // Tells the focused control of the form that another control was clicked, passing the clicked
  // one in LParam.
  if (f && f->ActiveControl() && f->ActiveControl() != this)
    f->ActiveControl()->Perform(CM_CANCELMODE, 0, ToLParam(this));
}

void TControl::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      TControl* self = this;
      SendCancelMode();
      if (controlStyle_ & csCaptureMouse) SetMouseCapture(true);
      // csClicked marks a click candidate. WM_LBUTTONUP clicks only if the release lies inside
      // ClientRect: on a 75-pixel-wide control, a release at x=80 gives no click.
      if (controlStyle_ & csClickEvents) controlState_ |= csClicked;
      controlState_ |= csLButtonDown;
      TPoint p = MsgPoint(m);
      const bool dbl = m.Msg == WM_LBUTTONDBLCLK;
      // DblClick runs before MouseDown; if its handler freed the control, MouseDown is skipped.
      if (dbl && (controlStyle_ & csDoubleClicks)) self->DblClick();
      if (HasState(csDestroying)) return;  // freed by its handler
      MouseDown(mbLeft, KeysToShiftState(m.WParam) | (dbl ? TShiftState(ssDouble) : TShiftState(0)), p.X, p.Y);
      return;
    }
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: {
      TPoint p = MsgPoint(m);
      const bool right = m.Msg == WM_RBUTTONDOWN || m.Msg == WM_RBUTTONDBLCLK;
      const bool dbl = m.Msg == WM_RBUTTONDBLCLK || m.Msg == WM_MBUTTONDBLCLK;
      MouseDown(right ? mbRight : mbMiddle, KeysToShiftState(m.WParam) | (dbl ? TShiftState(ssDouble) : TShiftState(0)), p.X, p.Y);
      DefaultHandler(m);
      return;
    }
    case WM_LBUTTONUP: {
      TPoint p = MsgPoint(m);
      if (controlStyle_ & csCaptureMouse) SetMouseCapture(false);
      const bool clicked = controlState_ & csClicked;
      controlState_ &= ~(csClicked | csLButtonDown);
      if (clicked && ClientRect().Contains(p)) Click();
      if (HasState(csDestroying)) return;  // freed by its handler
      MouseUp(mbLeft, KeysToShiftState(m.WParam), p.X, p.Y);
      return;
    }
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
      TPoint p = MsgPoint(m);
      MouseUp(m.Msg == WM_RBUTTONUP ? mbRight : mbMiddle, KeysToShiftState(m.WParam), p.X, p.Y);
      DefaultHandler(m);
      return;
    }
    case WM_MOUSEMOVE: {
      TPoint p = MsgPoint(m);
      MouseMove(KeysToShiftState(m.WParam), p.X, p.Y);
      DefaultHandler(m);
      return;
    }
    case WM_MOUSEWHEEL: {
      TPoint p = MsgPoint(m);
      // The low word of WParam holds the key flags and the high word holds the delta. A handled
      // wheel sets Result 1 and goes no further.
      if (DoMouseWheel(KeysToShiftState(LOWORD(m.WParam)), GET_WHEEL_DELTA_WPARAM(m.WParam), p)) {
        m.Result = 1;
        return;
      }
      DefaultHandler(m);
      return;
    }
    case CM_MOUSEENTER:
      // LParam 0 means the pointer entered this control itself. It is passed up carrying the
      // entered control, so ancestors forward it without firing their own OnMouseEnter.
      if (m.LParam == 0 || m.LParam == ToLParam(this)) {
        if (OnMouseEnter) OnMouseEnter(this);
      }
      if (parent_) parent_->Perform(CM_MOUSEENTER, 0, m.LParam ? m.LParam : ToLParam(this));
      return;
    case CM_MOUSELEAVE:
      if (m.LParam == 0 || m.LParam == ToLParam(this)) {
        if (OnMouseLeave) OnMouseLeave(this);
      }
      if (parent_) parent_->Perform(CM_MOUSELEAVE, 0, m.LParam ? m.LParam : ToLParam(this));
      return;
    case CM_HITTEST:
      m.Result = HTCLIENT;
      return;
    case CM_PARENTFONTCHANGED:
      // Follows the parent only while ParentFont is on; the counter keeps it on through the
      // Assign.
      if (parentFont_ && parent_) {
        ++updatingFont_;
        font_.Assign(parent_->Font());
        --updatingFont_;
      }
      return;
    case CM_PARENTCOLORCHANGED:
      if (parentColor_ && parent_ && color_ != parent_->Color()) {
        color_ = parent_->Color();
        Perform(CM_COLORCHANGED);
        Invalidate();
      }
      return;
    case CM_PARENTSHOWHINTCHANGED:
      if (parentShowHint_ && parent_ && showHint_ != parent_->ShowHint()) {
        showHint_ = parent_->ShowHint();
        Perform(CM_SHOWHINTCHANGED);
      }
      return;
    case WM_CONTEXTMENU:
      if (popupMenu_ && popupMenu_->AutoPopup() && enabled_) {
        TPoint p = MsgPoint(m);
        // (-1,-1) comes from the keyboard; the menu then opens at the control's centre.
        if (p.X == -1 && p.Y == -1) {
          p = ClientToScreen({width_ / 2, height_ / 2});
        } else if (!ClientRect().Contains(ScreenToClient(p))) {
          // A click on the frame (a form's caption) is the frame's: its own
          // menu, not the control's.
          DefaultHandler(m);
          return;
        }
        popupMenu_->SetPopupComponent(this);
        popupMenu_->Popup(p.X, p.Y);
        m.Result = 1;
        return;
      }
      DefaultHandler(m);
      return;
    default:
      DefaultHandler(m);
  }
}

void TControl::MouseDown(TMouseBtn b, TShiftState s, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, b, s, x, y);
}
void TControl::MouseMove(TShiftState s, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, s, x, y);
}
void TControl::MouseUp(TMouseBtn b, TShiftState s, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, b, s, x, y);
}
bool TControl::DoMouseWheel(TShiftState s, int delta, TPoint p) {
  bool handled = false;
  if (OnMouseWheel) OnMouseWheel(this, s, delta, p, handled);
  return handled;
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}
void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::InvalidateControl(bool isVisible, bool isOpaque) {
  // The background is erased unless the control is opaque. Nothing happens without a visible
  // parent window.
  if (!isVisible || !parent_ || !parent_->HandleAllocated()) return;
  TRect r = BoundsRect();
  InvalidateRect(parent_->handle_, &r, !isOpaque);
}

void TControl::Invalidate() { InvalidateControl(visible_, (controlStyle_ & csOpaque) != 0); }

void TControl::Update() {
  // Windowless controls paint through their parent's window, so updating means updating the
  // parent.
  if (parent_) parent_->Update();
}

void TControl::Repaint() {
  Invalidate();
  Update();
}


bool TControl::IsShowing() {
  // Walks up to the first ancestor with a window, which decides together with this control's own
  // flag. Any hidden control on the way, or no window at all, gives false.
  for (TControl* c = this; c; c = c->parent_) {
    if (!c->visible_) return false;
    if (auto* w = dynamic_cast<TWinControl*>(c); w && w->handle_) return IsWindowVisible(w->handle_) && visible_;
  }
  return false;
}

void TControl::BringToFront() {
  if (!parent_) {
    if (auto* w = dynamic_cast<TWinControl*>(this); w && w->handle_) BringWindowToTop(w->handle_);
    return;
  }
  // controls_ runs back to front, so the end of the list is the top. A windowed control's window
  // is raised too, without activating it.
  auto& l = parent_->controls_;
  l.erase(std::find(l.begin(), l.end(), this));
  l.push_back(this);
  if (auto* w = dynamic_cast<TWinControl*>(this); w && w->handle_)
    SetWindowPos(w->handle_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Invalidate();
}

void TControl::SendToBack() {
  if (!parent_) return;
  auto& l = parent_->controls_;
  l.erase(std::find(l.begin(), l.end(), this));
  // The front of the list is the bottom of the z-order.
  l.insert(l.begin(), this);
  if (auto* w = dynamic_cast<TWinControl*>(this); w && w->handle_)
    SetWindowPos(w->handle_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Invalidate();
}

// ---- parent form -------------------------------------------------------------------

TCustomForm* GetParentForm(TControl* control, bool topForm) {
  TCustomForm* result = nullptr;
  // With topForm set, the walk goes on past nested forms and keeps the outermost one; otherwise it
  // stops at the first form.
  for (TControl* c = control; c; c = c->Parent()) {
    if (auto* f = dynamic_cast<TCustomForm*>(c)) {
      result = f;
      if (!topForm) return f;
    }
  }
  return result;
}

}  // namespace vx

// TWinControl and TCustomControl: the control's window, its creation and
// destruction, children, painting, keys and the window procedure that hands
// window messages to the control.
#include <algorithm>

#include "platform/framework/controls_internal.h"
#include "platform/framework/forms.h"

namespace vx {

using namespace detail;

namespace {
// Counts nested dispatches in ControlWndProc. Device contexts are freed only once the outermost
// dispatch has returned.
int g_dispatchDepth = 0;
}  // namespace

// ---- TWinControl --------------------------------------------------------------------

struct TWinControlAccess {
  // Lets the window procedure store the handle during WM_NCCREATE, before CreateWindowEx has
  // returned.
  static void SetHandle(TWinControl* c, HWND h) { c->handle_ = h; }
};
static LRESULT ControlWndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp);

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  // Out of the parent while still a windowed control, so that the parent's
  // tab order forgets it too (TControl's destructor no longer knows it is one).
  if (parent_) parent_->RemoveControl(this);
  // Children go with their parent, whoever owns them.
  while (!controls_.empty()) {
    // Children are taken from the back. RemoveControl erases each one from controls_, so the loop
    // ends. Each child is freed even if another component owns it.
    TControl* c = controls_.back();
    RemoveControl(c);
    c->Free();
  }
  // The window goes last, after every child's bookkeeping has been undone.
  DestroyHandle();
}

// The map is filled by CreateWnd and by WM_NCCREATE in ControlWndProc, and emptied on destruction.
// Returns null for a window that is not a control.
TWinControl* TWinControl::FindControl(HWND hwnd) {
  auto it = ControlWindows().find(hwnd);
  return it == ControlWindows().end() ? nullptr : it->second;
}

// The window is created on first use. handle_ can still be null when no parent window exists yet.
HWND TWinControl::Handle() {
  HandleNeeded();
  return handle_;
}

// The parent chain gets its windows first. If the parent still has none, creation is put off
// without an error.
void TWinControl::HandleNeeded() {
  if (handle_) return;
  if (parent_) parent_->HandleNeeded();
  if (parent_ && !parent_->handle_) return;
  CreateHandle();
}

void TWinControl::CreateParams(TCreateParams& p) {
  p.Caption = text_;
  p.Style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  if (!enabled_) p.Style |= WS_DISABLED;
  if (tabStop_) p.Style |= WS_TABSTOP;
  p.X = left_;
  p.Y = top_;
  p.Width = width_;
  p.Height = height_;
  // A control with no parent control falls back to parentWindow_, the host window set by
  // SetParentWindow.
  p.WndParent = parent_ ? parent_->handle_ : parentWindow_;
}

void TWinControl::CreateWnd() {
  TCreateParams p;
  CreateParams(p);
  // A popup becomes an owned top-level window. Its owner is the root window of the would-be
  // parent. It never takes activation and stays above the others.
  if (IsPopup()) {
    p.Style = (p.Style & ~DWORD(WS_CHILD)) | WS_POPUP;
    p.ExStyle |= WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TOPMOST;
    HWND ownerWindow = parent_ ? parent_->handle_ : parentWindow_;
    p.WndParent = ownerWindow ? GetAncestor(ownerWindow, GA_ROOT) : nullptr;
  }
  // A child style with no parent window cannot be created. handle_ stays null, and CreateHandle
  // checks for that.
  if ((p.Style & WS_CHILD) && !p.WndParent) return;
  WNDCLASS wc;
  // Each class name is registered once, with ControlWndProc as its procedure.
  if (!GetClassInfo(p.WinClassName, &wc)) {
    wc = WNDCLASS{};
    wc.lpszClassName = p.WinClassName;
    wc.style = p.WindowClassStyle;
    wc.lpfnWndProc = &ControlWndProc;
    wc.hbrBackground = p.Background;
    RegisterClass(wc);
  }
  // csCreating marks the messages sent during CreateWindowEx.
  controlState_ |= csCreating;
  // WS_VISIBLE is stripped so the window appears only when CreateHandle shows it. `this` goes in
  // as the creation parameter, which lets WM_NCCREATE bind the window.
  HWND h = CreateWindowEx(p.ExStyle, p.WinClassName, p.Caption, p.Style & ~WS_VISIBLE, p.X, p.Y, p.Width, p.Height,
                          p.WndParent, this);
  controlState_ &= ~csCreating;
  if (!h) throw EWindowError("Error creating window of " + ClassName());
  handle_ = h;
  ControlWindows()[h] = this;
}

void TWinControl::DestroyWnd() {
  HWND h = handle_;
  // The map entry and handle_ are cleared before DestroyWindow. Messages sent during destruction
  // then find no control and go to DefWindowProc.
  ControlWindows().erase(h);
  handle_ = nullptr;
  DestroyWindow(h);
}

void TWinControl::CreateHandle() {
  if (handle_) return;
  CreateWnd();
  // Nothing more happens when CreateWnd declined to create a window.
  if (!handle_) return;
  // The window system may have adjusted the size (constraints of a top-level window).
  TRect wr;
  if (GetWindowRect(handle_, &wr)) {
    width_ = wr.Width();
    height_ = wr.Height();
  }
  // Children are created after this window, because their WndParent is this window's handle_.
  for (TControl* c : controls_)
    if (auto* w = dynamic_cast<TWinControl*>(c)) w->CreateHandle();
  Realign();
  // A popup shows only while its parent is showing. A parentless non-popup window is not shown
  // here.
  if (IsPopup()) {
    if (visible_ && parent_ && parent_->IsShowing()) ShowWindow(handle_, SW_SHOWNA);
  } else if (visible_ && parent_) {
    ShowWindow(handle_, SW_SHOWNA);
  }
}

// Collects every windowed descendant, popups included, depth first.
static void ForgetHandles(TWinControl* w, std::vector<TWinControl*>& list) {
  for (int i = 0; i < w->ControlCount(); ++i)
    if (auto* c = dynamic_cast<TWinControl*>(w->Controls(i))) {
      list.push_back(c);
      ForgetHandles(c, list);
    }
}

void TWinControl::DestroyHandle() {
  if (!handle_) return;
  controlState_ |= csDestroyingHandle;
  std::vector<TWinControl*> kids;
  ForgetHandles(this, kids);
  // Child windows die with this window in DestroyWnd, so only their bookkeeping is cleared here:
  // canvas, map entry and handle_.
  for (TWinControl* c : kids) {
    c->canvas_.FreeHandle();
    ControlWindows().erase(c->handle_);
    // A popup's window is not a child window: it goes explicitly.
    if (c->IsPopup() && IsWindow(c->handle_)) DestroyWindow(c->handle_);
    c->handle_ = nullptr;
  }
  canvas_.FreeHandle();
  // Capture held by this control or a descendant is dropped, so it cannot point at a control whose
  // window is gone.
  if (g_captureControl && ContainsControl(g_captureControl)) g_captureControl = nullptr;
  DestroyWnd();
  controlState_ &= ~csDestroyingHandle;
}

// Without a window nothing happens; creation stays lazy.
void TWinControl::RecreateWnd() {
  if (!handle_) return;
  DestroyHandle();
  HandleNeeded();
}

void TWinControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (IsPopup()) {
    // The owner comes with a new window.
    if (handle_) DestroyHandle();
    TControl::SetParent(parent);
    if (parent && parent->HandleAllocated()) HandleNeeded();
    return;
  }
  // An existing window is moved under the new parent in place and keeps its state, instead of
  // being recreated.
  if (handle_ && parent && parent->HandleAllocated()) {
    TControl::SetParent(parent);
    ::vx::SetParent(handle_, parent->handle_);
    SetWindowPos(handle_, nullptr, left_, top_, width_, height_, SWP_NOZORDER | SWP_NOACTIVATE);
    if (visible_) ShowWindow(handle_, SW_SHOWNA);
    return;
  }
  // With neither a parent control nor a host window, the window cannot exist, so it goes.
  if (handle_ && !parent && !parentWindow_) DestroyHandle();
  TControl::SetParent(parent);
  // Under a parent that already has a window, this one is created again. Otherwise it waits for
  // HandleNeeded.
  if (parent && parent->HandleAllocated()) {
    if (handle_) DestroyHandle();
    HandleNeeded();
  }
}

void TWinControl::SetPopupMode(bool v) {
  if (IsPopup() == v) return;
  const bool hadHandle = handle_ != nullptr;
  if (hadHandle) DestroyHandle();
  controlStyle_ = v ? (controlStyle_ | csPopup) : (controlStyle_ & ~TControlStyle(csPopup));
  // A popup is kept out of the parent's tab order. Leaving popup mode puts the control back at the
  // end of that order.
  if (parent_) {
    auto& l = parent_->tabList_;
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
    if (!v) l.push_back(this);
    UpdateAnchorRules();
    parent_->Realign();
  }
  if (hadHandle || (parent_ && parent_->HandleAllocated())) HandleNeeded();
}

// Walks all windowed descendants and syncs each popup's window visibility with visible_ and with
// whether this control is showing.
void TWinControl::UpdatePopupsShowing() {
  for (TControl* c : controls_) {
    if (!c->IsWindowed()) continue;
    auto* w = static_cast<TWinControl*>(c);
    if (w->IsPopup() && w->handle_) {
      const bool show = w->visible_ && IsShowing();
      if (show != bool(IsWindowVisible(w->handle_))) ShowWindow(w->handle_, show ? SW_SHOWNA : SW_HIDE);
    }
    w->UpdatePopupsShowing();
  }
}

void TWinControl::SetParentWindow(HWND parentWindow) {
  parentWindow_ = parentWindow;
  // Only a control without a parent control follows the host window.
  if (handle_ && !parent_) ::vx::SetParent(handle_, parentWindow);
}

void TWinControl::InsertControl(TControl* c) {
  c->parent_ = this;
  controls_.push_back(c);
  // Popups are not added to the tab order.
  if (auto* w = dynamic_cast<TWinControl*>(c); w && !w->IsPopup()) tabList_.push_back(w);
  if (c->parentFont_) {
    ++c->updatingFont_;
    c->font_.Assign(font_);
    --c->updatingFont_;
  }
  if (c->parentColor_) c->color_ = color_;
  if (c->parentShowHint_) c->showHint_ = showHint_;
  c->UpdateAnchorRules();
  Perform(CM_CONTROLLISTCHANGE, WPARAM(ToLParam(c)), 1);
  // Alignment runs only when the child has layout rules: an align, or anchors other than left and
  // top.
  if (!c->IsPopup() && (c->align_ != alNone || c->anchors_ != (akLeft | akTop))) Realign();
  c->Invalidate();
}

void TWinControl::RemoveControl(TControl* c) {
  auto it = std::find(controls_.begin(), controls_.end(), c);
  if (it == controls_.end()) return;
  if (TCustomForm* f = GetParentForm(this, false)) f->ControlRemoved(c);
  if (TCustomForm* f = GetParentForm(this, true)) f->ControlRemoved(c);
  // The mouse-tracking pointer is cleared when it is c or lies inside it.
  if (g_mouseControl && (g_mouseControl == c || (c->IsWindowed() && static_cast<TWinControl*>(c)->ContainsControl(g_mouseControl))))
    g_mouseControl = nullptr;
  if (g_captureControl == c) {
    g_captureControl = nullptr;
    ReleaseCapture();
  }
  c->Invalidate();
  controls_.erase(it);
  if (auto* w = dynamic_cast<TWinControl*>(c)) {
    tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), w), tabList_.end());
    // While this parent is being destroyed, its own DestroyHandle handles the child windows.
    if (w->handle_ && !HasState(csDestroying)) w->DestroyHandle();
  }
  c->parent_ = nullptr;
  // During the parent's destruction no list-change notice is sent and no realignment happens.
  if (!HasState(csDestroying)) {
    Perform(CM_CONTROLLISTCHANGE, WPARAM(ToLParam(c)), 0);
    if (c->align_ != alNone) Realign();
  }
}

bool TWinControl::ContainsControl(TControl* c) const {
  // Walks up from c itself, so a control contains itself.
  for (TControl* p = c; p; p = p->parent_)
    if (p == this) return true;
  return false;
}

TRect TWinControl::ClientRect() {
  TRect r;
  if (handle_ && GetClientRect(handle_, &r)) return r;
  // Before a window exists, the whole size counts as client area.
  return {0, 0, width_, height_};
}

TPoint TWinControl::ClientOrigin() {
  if (handle_) {
    TPoint p{0, 0};
    ::vx::ClientToScreen(handle_, &p);
    return p;
  }
  return TControl::ClientOrigin();
}

void TWinControl::SetText(const std::string& s) {
  if (s == text_) return;
  text_ = s;
  if (handle_) SetWindowText(handle_, s);
  Perform(CM_TEXTCHANGED);
  if (autoSize_) AdjustSize();
  Invalidate();
}

void TWinControl::SetVisible(bool v) {
  if (visible_ == v) return;
  // Focus inside the control is moved away before it hides.
  if (!v && handle_ && (handle_ == GetFocus() || IsChild(handle_, GetFocus()))) {
    if (TCustomForm* f = GetParentForm(this); f && f != this) f->DefocusControl(this);
  }
  visible_ = v;
  if (handle_) {
    // A popup shows only while its parent does.
    const bool show = v && (!IsPopup() || !parent_ || parent_->IsShowing());
    ShowWindow(handle_, show ? SW_SHOWNA : SW_HIDE);
  }
  Perform(CM_VISIBLECHANGED, v ? 1 : 0);
  Perform(CM_SHOWINGCHANGED);
  if (parent_ && !IsPopup() && (align_ != alNone || anchors_ != (akLeft | akTop))) parent_->Realign();
}

void TWinControl::SetEnabled(bool v) {
  if (enabled_ == v) return;
  enabled_ = v;
  if (handle_) EnableWindow(handle_, v);
  Perform(CM_ENABLEDCHANGED);
  Invalidate();
}

bool TWinControl::IsShowing() { return handle_ && visible_ && IsWindowVisible(handle_); }

// Only stores the bounds and moves the window; the alignment and anchor reactions belong to
// callers.
void TWinControl::DoSetBounds(int l, int t, int w, int h) {
  left_ = l;
  top_ = t;
  width_ = w;
  height_ = h;
  if (handle_) SetWindowPos(handle_, nullptr, l, t, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Reads the window's rectangle back after a change made by the window system
// (moving, sizing, maximizing) and reacts like SetBounds.
void TWinControl::UpdateWindowBounds() {
  if (!handle_) return;
  TRect wr;
  if (!GetWindowRect(handle_, &wr)) return;
  // A child window's rectangle is mapped into its parent's client coordinates. A top-level
  // window's stays in screen coordinates.
  HWND parentWnd = (GetWindowLong(handle_, GWL_STYLE) & WS_CHILD) ? ::vx::GetParent(handle_) : nullptr;
  if (parentWnd) MapWindowRect(nullptr, parentWnd, &wr);
  if (wr.Left == left_ && wr.Top == top_ && wr.Width() == width_ && wr.Height() == height_) return;
  const bool resized = wr.Width() != width_ || wr.Height() != height_;
  left_ = wr.Left;
  top_ = wr.Top;
  width_ = wr.Width();
  height_ = wr.Height();
  // Moved by the parent's scrolling: the layout rules stay as they are.
  if (parent_ && parent_->scrolling_ && !resized) return;
  // Anchor rules are recomputed unless the change came from the parent's own alignment pass.
  if (!parent_ || !parent_->inAlign_) UpdateAnchorRules();
  RequestAlign();
  if (resized) {
    Realign();
    Resize();
  }
}

void TWinControl::Broadcast(TMessage& m) {
  // A copy is iterated because a handler may change controls_. Children removed meanwhile are
  // skipped, and the first non-zero Result stops the loop.
  auto list = controls_;
  for (TControl* c : list) {
    if (std::find(controls_.begin(), controls_.end(), c) == controls_.end()) continue;
    c->WindowProc(m);
    if (m.Result != 0) return;
  }
}

void TWinControl::NotifyControls(UINT msg) {
  TMessage m{msg, 0, 0, 0};
  auto list = controls_;
  for (TControl* c : list) {
    if (std::find(controls_.begin(), controls_.end(), c) == controls_.end()) continue;
    c->WindowProc(m);
  }
}

void TWinControl::FontChanged() {
  TControl::FontChanged();
  NotifyControls(CM_PARENTFONTCHANGED);
}

void TWinControl::PaintControls(HDC dc, TControl* first) {
  // csPaintCopy skips graphic children entirely.
  if (controlState_ & csPaintCopy) return;
  auto it = controls_.begin();
  // `first` starts the loop at that control. If it is not found, nothing is painted.
  if (first) it = std::find(controls_.begin(), controls_.end(), first);
  for (; it != controls_.end(); ++it) {
    TControl* c = *it;
    if (c->IsWindowed() || !c->visible_ || c->width_ <= 0 || c->height_ <= 0) continue;
    if (!RectVisible(dc, c->BoundsRect())) continue;
    int saved = SaveDC(dc);
    // Each graphic child paints with the origin moved to its top-left corner and clipped to its
    // own size, then the DC state is restored.
    OffsetViewportOrgEx(dc, c->left_, c->top_);
    IntersectClipRect(dc, 0, 0, c->width_, c->height_);
    c->Perform(WM_PAINT, WPARAM(dc), 0);
    RestoreDC(dc, saved);
  }
}

void TWinControl::PaintWindow(HDC dc) { PaintControls(dc, nullptr); }

void TWinControl::ScrollBy(int dx, int dy) {
  if (dx == 0 && dy == 0) return;
  struct Scrolling {
    bool& flag;
    ~Scrolling() { flag = false; }
  } scrolling{scrolling_};
  // The guard resets scrolling_ even if an exception is thrown. UpdateWindowBounds reads the flag
  // to keep anchor rules unchanged for pure moves.
  scrolling_ = true;
  // Child windows move with the pixels (each reads its new place back);
  // the others move here.
  if (handle_) ScrollWindowEx(handle_, dx, dy, nullptr, nullptr, nullptr, nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
  for (TControl* c : controls_) {
    if (c->IsPopup()) continue;
    if (c->IsWindowed() && static_cast<TWinControl*>(c)->handle_) continue;
    c->left_ += dx;
    c->top_ += dy;
    c->canvas_.FreeHandle();  // a context taken outside a paint has the old origin
  }
}

void TCustomControl::PaintWindow(HDC dc) {
  // Paint draws on the canvas, set up with the control's font and colour. The graphic children are
  // drawn over it only after the DC state is restored.
  int saved = SaveDC(dc);
  canvas_.SetPaintHandle(dc);
  canvas_.Font().Assign(font_);
  canvas_.Brush().SetColor(color_);
  canvas_.Brush().SetStyle(bsSolid);
  Paint();
  canvas_.SetPaintHandle(nullptr);
  RestoreDC(dc, saved);
  PaintControls(dc, nullptr);
}

void TWinControl::Invalidate() {
  // The background is erased only for controls that are not csOpaque.
  if (handle_) InvalidateRect(handle_, nullptr, !(controlStyle_ & csOpaque));
}

void TWinControl::Update() {
  if (handle_) UpdateWindow(handle_);
}

bool TWinControl::CanAutoSize(int& w, int& h) {
  if (controls_.empty()) return false;
  TRect bounds;
  bool any = false;
  for (TControl* c : controls_) {
    if (!c->visible_ || c->IsPopup()) continue;
    // Takes the union of the visible, non-popup children's bounds. For example, with children
    // reaching right 120, width 200 and client width 196, w becomes 124. A dimension fixed by the
    // alignment is left as it is.
    bounds = any ? UnionRect(bounds, c->BoundsRect()) : c->BoundsRect();
    any = true;
  }
  if (!any) return false;
  TRect cr = ClientRect();
  int dw = width_ - cr.Width(), dh = height_ - cr.Height();
  if (align_ != alTop && align_ != alBottom && align_ != alClient) w = bounds.Right + dw;
  if (align_ != alLeft && align_ != alRight && align_ != alClient) h = bounds.Bottom + dh;
  return true;
}


// ---- keys ---------------------------------------------------------------------------

namespace {

// The key down whose key path ran before it was translated; its WM_KEYDOWN
// (when it is dispatched) goes straight to the default handling.
struct KeyMsgMark {
  bool set = false;
  HWND hwnd = nullptr;
  UINT msg = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
} g_keyMsg;

// Matches only the very message that was marked: window, message, parameters and message time. The
// mark is consumed on the first match.
bool TakeKeyMsg(HWND hwnd, const TMessage& m) {
  const KeyMsgMark& k = g_keyMsg;
  if (!k.set || k.hwnd != hwnd || k.msg != m.Msg || k.wParam != m.WParam || k.lParam != m.LParam ||
      k.time != GetMessageTime())
    return false;
  g_keyMsg.set = false;
  return true;
}

}  // namespace

bool IsKeyMsg(MSG& msg) {
  // The mark is cleared first, so a stale one cannot match a later message.
  g_keyMsg.set = false;
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
  TWinControl* c = TWinControl::FindControl(msg.hwnd);
  if (!c || c->HasState(csDestroying)) return false;
  TMessage m{CN_KEYDOWN, msg.wParam, msg.lParam, 0};
  {
    TComponentCall call(c);  // a key handler may free the control
    c->WindowProc(m);
  }
  if (m.Result != 0) return true;
  // The marked WParam holds the key as left by the handlers, and TakeKeyMsg compares against that.
  msg.wParam = m.WParam;  // the key as the handlers left it
  g_keyMsg = {true, msg.hwnd, msg.message, msg.wParam, msg.lParam, GetMessageTime()};
  return false;
}

void TWinControl::KeyDown(WORD& key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(this, key, shift);
}
void TWinControl::KeyUp(WORD& key, TShiftState shift) {
  if (OnKeyUp) OnKeyUp(this, key, shift);
}
void TWinControl::KeyPress(char32_t& key) {
  if (OnKeyPress) OnKeyPress(this, key);
}
void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}
void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

// The order is: form shortcuts, then the form's key preview, then KeyDown, then dialog keys. A key
// zeroed at any step ends the path. Returns true when the key is consumed; otherwise the possibly
// changed key goes back into WParam.
bool TWinControl::DoKeyDownMsg(TMessage& m) {
  WORD key = WORD(m.WParam);
  TShiftState shift = KeyDataToShiftState(m.LParam);
  TCustomForm* form = GetParentForm(this);
  if (form && form->IsShortCut(key, shift)) return true;
  if (form && form != this && form->KeyPreview()) {
    form->KeyPreviewDown(key, shift);
    if (key == 0) return true;
  }
  KeyDown(key, shift);
  if (key == 0) return true;
  UINT mask = 0;
  switch (key) {
    case VK_TAB: mask = DLGC_WANTTAB; break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: mask = DLGC_WANTARROWS; break;
    case VK_RETURN:
    case VK_EXECUTE:
    case VK_ESCAPE:
    case VK_CANCEL: mask = DLGC_WANTALLKEYS; break;
    default: break;
  }
  // Tab, arrows, Enter and Escape go to the form as dialog keys only when the control claims them
  // neither through CM_WANTSPECIALKEY nor through its dialog code.
  if (mask && form && Perform(CM_WANTSPECIALKEY, key, m.LParam) == 0 && (Perform(WM_GETDLGCODE) & mask) == 0 &&
      form->Perform(CM_DIALOGKEY, key, m.LParam) != 0)
    return true;
  m.WParam = key;
  return false;
}

void TWinControl::DefaultHandler(TMessage& m) {
  // Window messages go to DefWindowProc only when a window exists. Control messages and windowless
  // controls go to TControl.
  if (handle_ && m.Msg < CM_BASE) m.Result = DefWindowProc(handle_, m.Msg, m.WParam, m.LParam);
  else TControl::DefaultHandler(m);
}
void TWinControl::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_PAINT: {
      // A DC passed in WParam is painted directly, without BeginPaint.
      if (m.WParam) {
        PaintWindow(reinterpret_cast<HDC>(m.WParam));
      } else if (handle_) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(handle_, &ps);
        if (dc) PaintWindow(dc);
        EndPaint(handle_, &ps);
      }
      m.Result = 0;
      return;
    }
    case WM_ERASEBKGND: {
      // Result 1 even for opaque controls, so the system does no erasing of its own.
      if (!(controlStyle_ & csOpaque)) FillSolidRect(reinterpret_cast<HDC>(m.WParam), ClientRect(), color_);
      m.Result = 1;
      return;
    }
    case WM_SETFOCUS: {
      DefaultHandler(m);
      // The default handling runs before the form records this control as focused.
      if (TCustomForm* f = GetParentForm(this)) f->SetFocusedControl(this);
      return;
    }
    case CN_KEYDOWN:
      m.Result = DoKeyDownMsg(m) ? 1 : 0;
      return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // When the key path already ran in IsKeyMsg, running it again would fire KeyDown twice.
      if (TakeKeyMsg(handle_, m)) {
        // The application's pump ran the key path before translating it.
        DefaultHandler(m);
        return;
      }
      if (DoKeyDownMsg(m)) {
        m.Result = 0;
        return;
      }
      DefaultHandler(m);
      return;
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      WORD key = WORD(m.WParam);
      // A key zeroed by KeyUp is not passed on to the default handling.
      KeyUp(key, KeyDataToShiftState(m.LParam));
      if (key == 0) return;
      DefaultHandler(m);
      return;
    }
    case WM_CHAR:
    case WM_SYSCHAR: {
      char32_t ch = char32_t(m.WParam);
      TCustomForm* form = GetParentForm(this);
      // WM_CHAR goes through the form's preview, then KeyPress, then CM_DIALOGCHAR unless the
      // control wants characters. WM_SYSCHAR goes straight to CM_DIALOGCHAR.
      if (m.Msg == WM_CHAR) {
        if (form && form != this && form->KeyPreview()) {
          form->KeyPreviewPress(ch);
          if (ch == 0) return;
        }
        KeyPress(ch);
        if (ch == 0) return;
        if (form && !(Perform(WM_GETDLGCODE) & DLGC_WANTCHARS) &&
            form->Perform(CM_DIALOGCHAR, ch, m.LParam) != 0)
          return;
      } else if (form && form->Perform(CM_DIALOGCHAR, ch, m.LParam) != 0) {
        return;
      }
      m.WParam = ch;
      DefaultHandler(m);
      return;
    }
    case CM_DIALOGKEY:
    case CM_DIALOGCHAR:
    case CM_FOCUSCHANGED:
      Broadcast(m);
      return;
    case CM_COLORCHANGED:
      // Children that follow the parent's colour repaint; all hear that the background changed.
      NotifyControls(CM_PARENTCOLORCHANGED);
      NotifyControls(CM_PARENTBACKGROUNDCHANGED);
      return;
    case CM_SHOWHINTCHANGED:
      NotifyControls(CM_PARENTSHOWHINTCHANGED);
      return;
    case CM_ENTER:
      DoEnter();
      return;
    case CM_EXIT:
      DoExit();
      return;
    case WM_WINDOWPOSCHANGED:
      DefaultHandler(m);
      // Bounds are read back after the default handling. Popups are updated only when the window
      // was shown or hidden.
      UpdateWindowBounds();
      if (auto* wp = FromLParam<WINDOWPOS>(m.LParam); wp && (wp->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)))
        UpdatePopupsShowing();
      return;
    case WM_SETCURSOR: {
      const WORD hit = LOWORD(m.LParam);
      if ((hit == HTSCROLLLEFT || hit == HTSCROLLRIGHT) && HandleFromParam(m.WParam) == handle_) {
        // Scroll buttons in the non-client area: the cursor of the client.
        m.LParam = MAKELPARAM(HTCLIENT, HIWORD(m.LParam));
      }
      if (LOWORD(m.LParam) == HTCLIENT && handle_) {
        TPoint p;
        GetCursorPos(&p);
        ::vx::ScreenToClient(handle_, &p);
        // A captured graphic child's cursor wins. Otherwise the child under the point gives it,
        // then this control. crDefault everywhere falls through to the default handling.
        TControl* c = g_captureControl && g_captureControl->parent_ == this ? g_captureControl : ControlAtPos(p, false);
        HCURSOR cur = c && c->cursor_ != crDefault ? c->cursor_ : cursor_;
        if (cur != crDefault) {
          ::vx::SetCursor(cur);
          m.Result = 1;
          return;
        }
      }
      DefaultHandler(m);
      return;
    }
    case WM_NCLBUTTONDOWN: {
      // A size grip in a child window (a status bar's) sizes the form, not the child.
      const int hit = int(m.WParam);
      // The HT sizing codes and the WMSZ codes run in the same order, so hit - HTLEFT + WMSZ_LEFT
      // maps, for example, HTBOTTOMRIGHT to WMSZ_BOTTOMRIGHT.
      if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT && handle_ && (GetWindowLong(handle_, GWL_STYLE) & WS_CHILD)) {
        if (HWND root = GetAncestor(handle_, GA_ROOT); root && root != handle_) {
          SendMessage(root, WM_SYSCOMMAND, SC_SIZE | UINT(hit - HTLEFT + WMSZ_LEFT), m.LParam);
          m.Result = 0;
          return;
        }
      }
      if (IsMouseMsg(m.Msg) && IsControlMouseMsg(m)) return;
      TControl::WndProc(m);
      return;
    }
    case WM_CAPTURECHANGED:
      // Capture held by a graphic child is dropped once another window takes it.
      if (g_captureControl && g_captureControl->parent_ == this && HandleFromParam(m.LParam) != handle_)
        g_captureControl = nullptr;
      DefaultHandler(m);
      return;
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
    case WM_NCMOUSEMOVE:
    case WM_NCMOUSELEAVE:
    case WM_MOUSEENTER:
      // Mouse tracking is refreshed on every move, enter and leave. Moves go first to a graphic
      // child under the pointer.
      UpdateMouseControl();
      if (m.Msg == WM_MOUSEMOVE && IsControlMouseMsg(m)) return;
      if (m.Msg == WM_MOUSEMOVE) TControl::WndProc(m);
      else DefaultHandler(m);
      return;
    case WM_CONTEXTMENU: {
      TPoint p = MsgPoint(m);
      // A keyboard-invoked menu, at (-1, -1), is not routed to a child. Otherwise the graphic
      // child under the point takes it if it has a popup menu.
      if (handle_ && !(p.X == -1 && p.Y == -1)) {
        TPoint cp = p;
        ::vx::ScreenToClient(handle_, &cp);
        if (TControl* c = ControlAtPos(cp, false); c && c->popupMenu_) {
          m.Result = c->Perform(m.Msg, m.WParam, m.LParam);
          return;
        }
      }
      TControl::WndProc(m);
      return;
    }
    case WM_ENABLE:
      DefaultHandler(m);
      return;
    case WM_GETDLGCODE:
      DefaultHandler(m);
      return;
    default:
      if (IsMouseMsg(m.Msg) && IsControlMouseMsg(m)) return;
      TControl::WndProc(m);
  }
}

static LRESULT ControlWndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  TWinControl* c = TWinControl::FindControl(h);
  // The window is bound at WM_NCCREATE, before CreateWindowEx returns. Messages before it go to
  // DefWindowProc.
  if (!c && msg == WM_NCCREATE) {
    auto* cs = FromLParam<CREATESTRUCT>(lp);
    c = cs ? static_cast<TWinControl*>(cs->lpCreateParams) : nullptr;
    if (c) {
      ControlWindows()[h] = c;
      TWinControlAccess::SetHandle(c, h);
    }
  }
  if (!c) return DefWindowProc(h, msg, wp, lp);
  // Freed while a call of it runs: its deletion waits, and it handles nothing
  // more in the meantime.
  if (c->HasState(csDestroying) && c->InCall()) {
    if (msg == WM_NCDESTROY) ControlWindows().erase(h);
    return DefWindowProc(h, msg, wp, lp);
  }
  TMessage m{msg, wp, lp, 0};
  {
    // The control is in a call while it handles the message: a handler may
    // free it (or its form), and the deletion waits until this returns.
    TComponentCall call(c);
    // The depth is kept balanced even when a handler throws.
    ++g_dispatchDepth;
    try {
      c->WindowProc(m);
    } catch (...) {
      --g_dispatchDepth;
      throw;
    }
    --g_dispatchDepth;
    // WM_NCDESTROY is the window's last message, so the map entry goes then.
    if (msg == WM_NCDESTROY) ControlWindows().erase(h);
  }
  // Device contexts are freed only at the outermost level, never while an outer handler may still
  // be using one.
  if (g_dispatchDepth == 0) FreeDeviceContexts();
  return m.Result;
}

}  // namespace vx

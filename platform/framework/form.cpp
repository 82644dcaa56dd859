// TCustomForm: styles, showing and modality, focus, closing, shortcuts, MDI
// and the form's messages.
#include <algorithm>

#include "platform/framework/forms.h"
#include "platform/framework/menus.h"
#include "platform/win/display.h"
#include "platform/win/modal.h"

namespace vx {

// ---- TCustomForm ---------------------------------------------------------------------

TCustomForm::TCustomForm(TComponent* owner) : TCustomControl(owner) {
  visible_ = false;
  parentFont_ = false;
  left_ = 100;
  top_ = 100;
  width_ = 320;
  height_ = 240;
  controlStyle_ = csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks;
  Screen->AddForm(this);
}

TCustomForm::~TCustomForm() {
  if (OnDestroy) OnDestroy(this);
  if (menu_) menu_->RemoveFreeNotification(this);
  Screen->RemoveForm(this);
  Application->FormDestroyed(this);
}

void TCustomForm::Notification(TComponent* c, TOperation op) {
  TCustomControl::Notification(c, op);
  if (op == opRemove && c == menu_) menu_ = nullptr;
}

void TCustomForm::CreateParams(TCreateParams& p) {
  TCustomControl::CreateParams(p);
  p.WinClassName = "VxForm";
  p.Style = WS_CLIPCHILDREN;
  p.ExStyle = 0;
  if (parent_) {
    p.Style |= WS_CHILD | WS_CLIPSIBLINGS;
  } else if (formStyle_ == fsMDIChild && Application->MainForm() && Application->MainForm() != this) {
    p.Style |= WS_CHILD | WS_CLIPSIBLINGS;
    p.WndParent = Application->MainForm()->Handle();
  } else {
    p.WndParent = parentWindow_;
  }
  switch (borderStyle_) {
    case bsNone:
      if (!(p.Style & WS_CHILD)) p.Style |= WS_POPUP;
      break;
    case bsSingle: p.Style |= WS_CAPTION; break;
    case bsSizeable: p.Style |= WS_CAPTION | WS_THICKFRAME; break;
    case bsDialog:
      p.Style |= WS_POPUP | WS_CAPTION;
      p.ExStyle |= WS_EX_DLGMODALFRAME;
      break;
    case bsToolWindow:
      p.Style |= WS_CAPTION;
      p.ExStyle |= WS_EX_TOOLWINDOW;
      break;
    case bsSizeToolWin:
      p.Style |= WS_CAPTION | WS_THICKFRAME;
      p.ExStyle |= WS_EX_TOOLWINDOW;
      break;
  }
  if (borderStyle_ != bsNone && (borderIcons_ & biSystemMenu)) {
    p.Style |= WS_SYSMENU;
    if (borderStyle_ == bsSingle || borderStyle_ == bsSizeable) {
      if (borderIcons_ & biMinimize) p.Style |= WS_MINIMIZEBOX;
      if (borderIcons_ & biMaximize) p.Style |= WS_MAXIMIZEBOX;
    }
  }
  if (formStyle_ == fsStayOnTop && !(p.Style & WS_CHILD)) p.ExStyle |= WS_EX_TOPMOST;
  p.Background = clNone;
}

void TCustomForm::CreateHandle() {
  TCustomControl::CreateHandle();
  if (!handle_) return;
  UpdateWindowIcon();
  if (visible_ && !parent_) ShowWindow(handle_, SW_SHOW);
}

void TCustomForm::SetIcon(const TIconSet& icon) {
  icon_ = icon;
  UpdateWindowIcon();
  // The frame may show the icon.
  if (handle_) RedrawWindow(handle_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

const TIconSet& TCustomForm::ShownIcon() const {
  if (!icon_.Empty()) return icon_;
  if (Application && !Application->Icon().Empty()) return Application->Icon();
  return DefaultApplicationIcon();
}

void TCustomForm::UpdateWindowIcon() {
  if (!handle_) return;
  const TIconSet& own = !icon_.Empty() || !Application ? icon_ : Application->Icon();
  SetWindowIcon(handle_, own.WindowIcon());
}

void TCustomForm::ApplyStyle() {
  if (!handle_) return;
  TCreateParams p;
  CreateParams(p);
  SetWindowLong(handle_, GWL_STYLE, intptr_t((p.Style & ~DWORD(WS_VISIBLE)) |
                                             (GetWindowLong(handle_, GWL_STYLE) & (WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE))));
  SetWindowLong(handle_, GWL_EXSTYLE, intptr_t(p.ExStyle));
  SetWindowPos(handle_, formStyle_ == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  Realign();
}

void TCustomForm::SetBorderStyle(TFormBorderStyle v) {
  if (v == borderStyle_) return;
  borderStyle_ = v;
  ApplyStyle();
}

void TCustomForm::SetBorderIcons(TBorderIcons v) {
  if (v == borderIcons_) return;
  borderIcons_ = v;
  ApplyStyle();
}

void TCustomForm::SetFormStyle(TFormStyle v) {
  if (v == formStyle_) return;
  const bool mdiChange = v == fsMDIChild || formStyle_ == fsMDIChild;
  formStyle_ = v;
  if (mdiChange && handle_) RecreateWnd();
  else ApplyStyle();
}

TWindowState TCustomForm::WindowState() {
  if (const LRESULT r = Perform(CM_GETWINDOWSTATE); r >= 1 && r <= 3) return TWindowState(r - 1);
  if (handle_) {
    if (IsIconic(handle_)) return wsMinimized;
    if (IsZoomed(handle_)) return wsMaximized;
    return wsNormal;
  }
  return windowState_;
}

void TCustomForm::SetWindowState(TWindowState v) {
  if (Perform(CM_SETWINDOWSTATE, WPARAM(v))) return;
  windowState_ = v;
  if (handle_ && visible_) {
    static const int cmds[] = {SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED};
    ShowWindow(handle_, cmds[v]);
  }
}

void TCustomForm::SetMenu(TMainMenu* m) {
  if (menu_) menu_->RemoveFreeNotification(this);
  menu_ = m;
  if (m) m->FreeNotification(this);
}

void TCustomForm::SetPlainFrame(bool v) {
  plainFrame_ = v;
  if (handle_) RedrawWindow(handle_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void TCustomForm::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  TControl::SetParent(parent);
  if (handle_) RecreateWnd();
  else if (parent && parent->HandleAllocated()) HandleNeeded();
  if (handle_ && parent_ && visible_) ShowWindow(handle_, SW_SHOWNA);
}

void TCustomForm::SetVisible(bool v) {
  if (v == visible_) {
    if (v && handle_ && !parent_) {
      BringWindowToTop(handle_);
      SetActiveWindow(handle_);
    }
    return;
  }
  if (!v && modal_ && modalResult_ == mrNone) modalResult_ = mrCancel;
  visible_ = v;
  if (v) {
    HandleNeeded();
    if (!parent_ && position_ != poDesigned) {
      TRect area = Screen->WorkAreaRect();
      TCustomForm* mf = Application->MainForm();
      if (position_ == poMainFormCenter && mf && mf != this && mf->HandleAllocated()) area = mf->BoundsRect();
      SetBounds(area.Left + (area.Width() - width_) / 2, area.Top + (area.Height() - height_) / 2, width_, height_);
    }
    DoShow();
    if (handle_ && visible_) {
      if (parent_ || formStyle_ == fsMDIChild) {
        ShowWindow(handle_, SW_SHOWNA);
      } else {
        static const int cmds[] = {SW_SHOW, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED};
        ShowWindow(handle_, cmds[windowState_]);
      }
    }
  } else {
    DoHide();
    if (handle_) ShowWindow(handle_, SW_HIDE);
  }
  Perform(CM_VISIBLECHANGED, v ? 1 : 0);
  Perform(CM_SHOWINGCHANGED);
  if (parent_ && align_ != alNone) parent_->Realign();
}

void TCustomForm::DoShow() {
  if (OnShow) OnShow(this);
}
void TCustomForm::DoHide() {
  if (OnHide) OnHide(this);
}
void TCustomForm::Activate() {
  if (OnActivate) OnActivate(this);
}
void TCustomForm::Deactivate() {
  if (OnDeactivate) OnDeactivate(this);
}
void TCustomForm::DoClose(TCloseAction& a) {
  if (OnClose) OnClose(this, a);
}

// The background is the erase's (WM_ERASEBKGND fills with Color), so that a
// component that paints the form's background itself is not painted over.
void TCustomForm::Paint() {
  if (OnPaint) OnPaint(this);
}

// ---- focus -----------------------------------------------------------------------

void TCustomForm::SetActiveControl(TWinControl* c) {
  if (c == activeControl_) {
    if (c && active_ && handle_ && GetFocus() != c->Handle()) FocusControl(c);
    return;
  }
  if (c && (!c->CanFocus() || !ContainsControl(c)))
    throw EInvalidOperation("Cannot focus a disabled or invisible window");
  activeControl_ = c;
  if (c && active_ && handle_) ::vx::SetFocus(c->Handle());
}

void TCustomForm::FocusControl(TWinControl* c) {
  if (!c) return;
  if (!c->CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  activeControl_ = c;
  if (!IsShowing() && !parent_) return;  // focused when the form is activated
  if (!c->Handle()) return;
  if (!parent_ && handle_ && !active_) SetActiveWindow(handle_);
  if (GetFocus() != c->Handle()) ::vx::SetFocus(c->Handle());
}

void TCustomForm::DefocusControl(TWinControl* c) {
  if (activeControl_ && c->ContainsControl(activeControl_)) {
    TWinControl* next = FindNextControl(activeControl_, true, true, false);
    if (next && c->ContainsControl(next)) next = nullptr;
    activeControl_ = nullptr;
    if (next) next->SetFocus();
    else if (handle_) ::vx::SetFocus(handle_);
  }
}

void TCustomForm::SetFocusToForm() {
  if (!Handle()) return;
  if (!parent_ && !active_) SetActiveWindow(handle_);
  if (activeControl_ && activeControl_->CanFocus()) ::vx::SetFocus(activeControl_->Handle());
  else ::vx::SetFocus(handle_);
}

void TCustomForm::SetFocusedControl(TWinControl* c) {
  if (c != this && c) activeControl_ = c;
  if (focusedControl_ == c) return;
  TWinControl* old = focusedControl_;
  focusedControl_ = c;
  if (old && old != this) old->Perform(CM_EXIT);
  // The exit handler may move the focus on; only report the control still focused.
  if (focusedControl_ != c) return;
  if (c && c != this) c->Perform(CM_ENTER);
  if (focusedControl_ != c) return;
  Perform(CM_FOCUSCHANGED, 0, ToLParam<TControl>(c));
  Screen->SetActiveControl(c);
}

void TCustomForm::ControlRemoved(TControl* c) {
  if (activeControl_ && (activeControl_ == c || (c->IsWindowed() && static_cast<TWinControl*>(c)->ContainsControl(activeControl_))))
    activeControl_ = nullptr;
  if (focusedControl_ && (focusedControl_ == c || (c->IsWindowed() && static_cast<TWinControl*>(c)->ContainsControl(focusedControl_)))) {
    focusedControl_ = nullptr;
    Screen->SetActiveControl(nullptr);
  }
}

// ---- closing and modality -----------------------------------------------------------

bool TCustomForm::CloseQuery() {
  if (formStyle_ == fsMDIForm) {
    for (int i = 0; i < MDIChildCount(); ++i)
      if (!MDIChildren(i)->CloseQuery()) return false;
  }
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

void TCustomForm::Close() {
  if (modal_) {
    modalResult_ = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = formStyle_ == fsMDIChild ? caMinimize : caHide;
  DoClose(action);
  if (action == caNone) return;
  if (Application->MainForm() == this) {
    Application->Terminate();
    return;
  }
  switch (action) {
    case caHide: Hide(); break;
    case caMinimize: SetWindowState(wsMinimized); break;
    case caFree: Release(); break;
    default: break;
  }
}

void TCustomForm::Release() {
  if (releasing_) return;
  releasing_ = true;
  if (handle_) PostMessage(handle_, CM_RELEASE);
  else Free();
}

int TCustomForm::ShowModal() {
  if (visible_ || !enabled_ || modal_) throw EInvalidOperation("Cannot make a visible window modal");
  // A form freed (or released) while it is modal goes when ShowModal returns.
  TComponentCall call(this);
  if (HWND cap = GetCapture()) {
    SendMessage(cap, WM_CANCELMODE);
    ReleaseCapture();
  }
  HWND activeBefore = GetActiveWindow();
  HandleNeeded();
  // The other forms are disabled while the loop runs and enabled again on
  // every way out, exceptions included.
  struct Modality {
    TCustomForm* form;
    std::vector<HWND> disabled;
    ~Modality() {
      form->modal_ = false;
      for (HWND h : disabled) EnableWindow(h, true);
    }
  } modality{this, {}};
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* f = Screen->Forms(i);
    if (f == this || f->Parent() || !f->HandleAllocated()) continue;
    HWND h = f->Handle();
    if (IsWindowVisible(h) && IsWindowEnabled(h)) {
      EnableWindow(h, false);
      modality.disabled.push_back(h);
    }
  }
  modal_ = true;
  modalResult_ = mrNone;
  HWND self = handle_;
  Show();
  if (handle_) SetActiveWindow(handle_);
  TModalLoopOptions options;
  options.Window = self;
  TModalLoop loop(options);
  // A ModalResult ends the loop once the close query agrees; a form that
  // refuses stays open.
  loop.OnIdle = [this, &loop] {
    if (HasState(csDestroying)) {
      if (modalResult_ == mrNone) modalResult_ = mrCancel;
      loop.Exit(modalResult_);
      return;
    }
    if (modalResult_ == mrNone) return;
    if (!CloseQuery()) {
      modalResult_ = mrNone;
      return;
    }
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone) {
      modalResult_ = mrNone;
      return;
    }
    if (action == caFree) Release();
    loop.Exit(modalResult_);
  };
  // The loop's own reasons (the application ends, nothing can arrive, the
  // window goes, an enclosing loop ends) cancel the form.
  const int code = loop.Run();
  if (code < 0 && modalResult_ == mrNone) modalResult_ = mrCancel;
  int result = modalResult_;
  modal_ = false;
  for (HWND h : modality.disabled) EnableWindow(h, true);
  modality.disabled.clear();
  if (IsWindow(self) && visible_) Hide();
  if (IsWindow(activeBefore) && IsWindowVisible(activeBefore)) SetActiveWindow(activeBefore);
  return result;
}

// ---- shortcuts -----------------------------------------------------------------------

bool TCustomForm::IsShortCut(TWMKey& msg) {
  bool handled = false;
  if (OnShortCut) OnShortCut(msg, handled);
  if (handled) return true;
  if (menu_ && menu_->IsShortCut(msg.CharCode, KeyDataToShiftState(msg.KeyData))) return true;
  return false;
}

bool TCustomForm::IsShortCut(WORD key, TShiftState shift) {
  TWMKey msg;
  msg.CharCode = key;
  msg.KeyData = (shift & ssAlt) ? LPARAM(KF_ALTDOWN) << 16 : 0;
  msg.Msg = (shift & ssAlt) ? WM_SYSKEYDOWN : WM_KEYDOWN;
  return IsShortCut(msg);
}

// ---- MDI ---------------------------------------------------------------------------

int TCustomForm::MDIChildCount() const {
  if (formStyle_ != fsMDIForm) return 0;
  int n = 0;
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (Screen->Forms(i)->FormStyle() == fsMDIChild) ++n;
  return n;
}

TCustomForm* TCustomForm::MDIChildren(int index) const {
  if (formStyle_ == fsMDIForm) {
    for (int i = 0; i < Screen->FormCount(); ++i) {
      TCustomForm* f = Screen->Forms(i);
      if (f->FormStyle() == fsMDIChild && index-- == 0) return f;
    }
  }
  throw EListError("MDI child index out of bounds");
}

TCustomForm* TCustomForm::ActiveMDIChild() const {
  if (formStyle_ != fsMDIForm) return nullptr;
  TCustomForm* best = nullptr;
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* f = Screen->Forms(i);
    if (f->FormStyle() == fsMDIChild && f->Visible()) {
      if (f->focusedControl_ || f->active_) return f;
      if (!best) best = f;
    }
  }
  return best;
}
// ---- messages ------------------------------------------------------------------------

void TCustomForm::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_ACTIVATE:
      if (LOWORD(m.WParam) != WA_INACTIVE) {
        active_ = true;
        Screen->SetActiveForm(this);
        if (activeControl_ && activeControl_->CanFocus()) {
          ::vx::SetFocus(activeControl_->Handle());
        } else if (TWinControl* first = FindNextControl(nullptr, true, true, false)) {
          first->SetFocus();
        } else if (handle_) {
          ::vx::SetFocus(handle_);
        }
        Activate();
      } else {
        active_ = false;
        Deactivate();
      }
      m.Result = 0;
      return;
    case WM_NCACTIVATE:
      ncActive_ = m.WParam != 0;
      DefaultHandler(m);
      if (plainFrame_ && handle_ && IsWindowVisible(handle_)) {
        HDC dc = GetWindowDC(handle_);
        PaintPlainFrame(dc);
        ReleaseDC(handle_, dc);
      }
      m.Result = 1;
      return;
    case WM_NCPAINT:
      if (plainFrame_ && handle_) {
        HDC dc = GetWindowDC(handle_);
        PaintPlainFrame(dc);
        ReleaseDC(handle_, dc);
        m.Result = 0;
        return;
      }
      DefaultHandler(m);
      return;
    case WM_NCHITTEST:
      DefaultHandler(m);
      if (plainFrame_ && m.Result == HTCAPTION && handle_) {
        TPoint p = LParamToPoint(m.LParam);
        TRect wr;
        GetWindowRect(handle_, &wr);
        TPoint wp{p.X - wr.Left, p.Y - wr.Top};
        for (int hit : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON})
          if (CaptionButtonRect(hit).Contains(wp)) m.Result = hit;
      }
      return;
    case WM_NCLBUTTONDOWN:
      if (plainFrame_ && (m.WParam == HTCLOSE || m.WParam == HTMAXBUTTON || m.WParam == HTMINBUTTON)) {
        pressedHit_ = int(m.WParam);
        RedrawWindow(handle_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        m.Result = 0;
        return;
      }
      DefaultHandler(m);
      return;
    case WM_NCLBUTTONUP:
      if (pressedHit_) {
        int hit = pressedHit_;
        pressedHit_ = 0;
        RedrawWindow(handle_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        if (int(m.WParam) == hit) {
          WPARAM cmd = hit == HTCLOSE ? SC_CLOSE : hit == HTMINBUTTON ? SC_MINIMIZE : (IsZoomed(handle_) ? SC_RESTORE : SC_MAXIMIZE);
          SendMessage(handle_, WM_SYSCOMMAND, cmd, m.LParam);
        }
        m.Result = 0;
        return;
      }
      DefaultHandler(m);
      return;
    case WM_NCMOUSELEAVE:
      if (pressedHit_) {
        pressedHit_ = 0;
        RedrawWindow(handle_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
      }
      TCustomControl::WndProc(m);
      return;
    case WM_CLOSE:
      Close();
      m.Result = 0;
      return;
    case WM_SYSCOMMAND: {
      const WPARAM cmd = m.WParam & 0xFFF0;
      if (cmd == SC_MINIMIZE && Application->MainForm() == this && !parent_) {
        Application->Minimize();
        m.Result = 0;
        return;
      }
      if (cmd == SC_RESTORE && Application->MainForm() == this && Application->IsMinimized()) {
        Application->Restore();
        m.Result = 0;
        return;
      }
      DefaultHandler(m);
      return;
    }
    case WM_SIZE:
      DefaultHandler(m);
      if (m.WParam == SIZE_MAXIMIZED) windowState_ = wsMaximized;
      else if (m.WParam == SIZE_MINIMIZED) windowState_ = wsMinimized;
      else if (m.WParam == SIZE_RESTORED) windowState_ = wsNormal;
      return;
    case WM_GETMINMAXINFO: {
      DefaultHandler(m);
      auto* mmi = FromLParam<MINMAXINFO>(m.LParam);
      if (mmi) {
        if (constraints_.MinWidth > 0) mmi->ptMinTrackSize.X = constraints_.MinWidth;
        if (constraints_.MinHeight > 0) mmi->ptMinTrackSize.Y = constraints_.MinHeight;
        if (constraints_.MaxWidth > 0) mmi->ptMaxTrackSize.X = constraints_.MaxWidth;
        if (constraints_.MaxHeight > 0) mmi->ptMaxTrackSize.Y = constraints_.MaxHeight;
      }
      return;
    }
    case CM_RELEASE:
      // The form is in a call while it handles this: it goes when that ends.
      Free();
      return;
    case CM_DIALOGKEY:
      if (GetKeyState(VK_MENU) >= 0) {
        switch (m.WParam) {
          case VK_TAB:
            if (GetKeyState(VK_CONTROL) >= 0) {
              SelectNext(activeControl_, GetKeyState(VK_SHIFT) >= 0, true);
              m.Result = 1;
              return;
            }
            break;
          case VK_LEFT:
          case VK_RIGHT:
          case VK_UP:
          case VK_DOWN:
            if (activeControl_ && activeControl_->Parent()) {
              activeControl_->Parent()->SelectNext(activeControl_, m.WParam == VK_RIGHT || m.WParam == VK_DOWN, false);
              m.Result = 1;
            }
            return;
          default:
            break;
        }
      }
      Broadcast(m);
      return;
    default:
      TCustomControl::WndProc(m);
  }
}

}  // namespace vx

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
  // Every form is listed on Screen from construction on; the MDI child lookups and ShowModal walk
  // this list.
  Screen->AddForm(this);
}

TCustomForm::~TCustomForm() {
  // OnDestroy runs first, while the menus, the window menu entries and the Screen entry are all
  // still in place.
  if (OnDestroy) OnDestroy(this);
  if (menu_) menu_->RemoveFreeNotification(this);
  ClearMDIWindowMenu();
  if (windowMenu_) windowMenu_->RemoveFreeNotification(this);
  // The MDI parent is looked up before the application hears of the destruction, because the
  // lookup goes through the application's main form.
  TCustomForm* mdiParent = formStyle_ == fsMDIChild ? MDIParentForm() : nullptr;
  Screen->RemoveForm(this);
  Application->FormDestroyed(this);
  // The parent's window menu is rebuilt only after this form has left Screen, so MDIChildCount no
  // longer counts it.
  if (mdiParent) mdiParent->UpdateMDIWindowMenu();
}

void TCustomForm::Notification(TComponent* c, TOperation op) {
  TCustomControl::Notification(c, op);
  if (op == opRemove && c == menu_) menu_ = nullptr;
  if (op == opRemove && c == windowMenu_) {
    windowMenu_ = nullptr;
    mdiMenuItems_.clear();  // they went with it
    mdiMenuTargets_.clear();
  }
}

void TCustomForm::CreateParams(TCreateParams& p) {
  TCustomControl::CreateParams(p);
  p.WinClassName = "VxForm";
  // The inherited style is replaced, not extended: only clip-children, plus what is added below,
  // applies.
  p.Style = WS_CLIPCHILDREN;
  p.ExStyle = 0;
  // Embedded in a control, the form is a child window; otherwise it is an MDI child or a top-level
  // window owned by parentWindow_.
  if (parent_) {
    p.Style |= WS_CHILD | WS_CLIPSIBLINGS;
  } else if (TCustomForm* mf = MDIParentForm()) {
    // An MDI child lives in its main form's MDI client.
    mf->HandleNeeded();
    p.Style |= WS_CHILD | WS_CLIPSIBLINGS;
    p.ExStyle |= WS_EX_MDICHILD;
    p.WndParent = mf->clientHandle_;
  } else {
    p.WndParent = parentWindow_;
  }
  switch (borderStyle_) {
    case bsNone:
      // A borderless top-level form becomes a popup; a borderless embedded form stays a plain
      // child.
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
    // Minimize and maximize boxes come only with single and sizeable borders; dialogs and tool
    // windows get at most the system menu.
    if (borderStyle_ == bsSingle || borderStyle_ == bsSizeable) {
      if (borderIcons_ & biMinimize) p.Style |= WS_MINIMIZEBOX;
      if (borderIcons_ & biMaximize) p.Style |= WS_MAXIMIZEBOX;
    }
  }
  // Topmost applies only to top-level windows.
  if (formStyle_ == fsStayOnTop && !(p.Style & WS_CHILD)) p.ExStyle |= WS_EX_TOPMOST;
  p.Background = clNone;
}

void TCustomForm::CreateHandle() {
  if (handle_) return;
  // An MDI child needs its main form's client first. Creating that brings
  // back the visible children without a window, this one among them: then
  // there is nothing more to make.
  if (!parent_)
    if (TCustomForm* mf = MDIParentForm()) {
      mf->HandleNeeded();
      if (handle_) return;
    }
  TCustomControl::CreateHandle();
  if (!handle_) return;
  UpdateWindowIcon();
  // The MDI client is made once per form window; DestroyWnd clears clientHandle_, so the next
  // window gets a new one.
  if (formStyle_ == fsMDIForm && !clientHandle_) {
    clientHandle_ = CreateWindowEx(0, MDIClientClassName(), "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                                   0, 0, 0, 0, handle_);
    // Below the form's controls.
    SetWindowPos(clientHandle_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Realign runs AlignControls, which records the area the aligned controls leave over;
    // FitMDIClient then places the client in it.
    Realign();
    FitMDIClient();
    // Children whose windows went with an earlier window of the form come back.
    HWND last = nullptr;
    for (int i = 0; i < MDIChildCount(); ++i) {
      TCustomForm* c = MDIChildren(i);
      if (c->handle_ || !c->visible_) continue;
      c->HandleNeeded();
      if (c->handle_) {
        ShowWindow(c->handle_, SW_SHOWNA);
        last = c->handle_;
      }
    }
    // The last child brought back becomes the active one.
    if (last) SendMessage(clientHandle_, WM_MDIACTIVATE, HandleToWParam(last));
  }
  // Embedded forms and MDI children are shown by SetVisible and by the loop above instead.
  if (visible_ && !parent_ && formStyle_ != fsMDIChild) ShowWindow(handle_, SW_SHOW);
}

void TCustomForm::DestroyWnd() {
  if (formStyle_ == fsMDIForm) {
    // The children's windows go with the client: their forms forget them first.
    for (int i = 0; i < MDIChildCount(); ++i)
      if (TCustomForm* c = MDIChildren(i); c->handle_ && GetParent(c->handle_) == clientHandle_) c->DestroyHandle();
    clientHandle_ = nullptr;
  }
  TCustomControl::DestroyWnd();
}

void TCustomForm::DefaultHandler(TMessage& m) {
  // Window messages of an MDI child go to the MDI default procedure; framework messages, from
  // CM_BASE up, still go to the inherited handler.
  if (formStyle_ == fsMDIChild && handle_ && m.Msg < CM_BASE) {
    m.Result = DefMDIChildProc(handle_, m.Msg, m.WParam, m.LParam);
    return;
  }
  TCustomControl::DefaultHandler(m);
}

void TCustomForm::AlignControls(TControl* control, TRect& r) {
  TCustomControl::AlignControls(control, r);
  // Whatever area the aligned controls leave over becomes the MDI client's area.
  mdiArea_ = r;
  FitMDIClient();
}

TRect TCustomForm::MDIClientRect() {
  if (!clientHandle_) return {};
  TRect r;
  GetWindowRect(clientHandle_, &r);
  // The window rectangle is mapped from the screen into the form's client coordinates, the same
  // space as mdiArea_.
  MapWindowRect(nullptr, handle_, &r);
  return r;
}

void TCustomForm::FitMDIClient() {
  if (!clientHandle_) return;
  const TRect& a = mdiArea_;
  TRect now = MDIClientRect();
  // A negative extent collapses to zero: an area of 0,0,-5,10 becomes 0,0,0,10. The client moves
  // only when its position differs, so repeated realigns cause no extra window moves.
  const TRect want{a.Left, a.Top, std::max(a.Left, a.Right), std::max(a.Top, a.Bottom)};
  if (now != want)
    SetWindowPos(clientHandle_, nullptr, want.Left, want.Top, want.Width(), want.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void TCustomForm::SetIcon(const TIconSet& icon) {
  icon_ = icon;
  UpdateWindowIcon();
  // The frame may show the icon.
  if (handle_) RedrawWindow(handle_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

const TIconSet& TCustomForm::ShownIcon() const {
  // Falls back from the form's icon to the application's icon, then to a built-in default.
  if (!icon_.Empty()) return icon_;
  if (Application && !Application->Icon().Empty()) return Application->Icon();
  return DefaultApplicationIcon();
}

void TCustomForm::UpdateWindowIcon() {
  if (!handle_) return;
  // Unlike ShownIcon, this uses no built-in default: when neither the form nor the application has
  // an icon, the window gets the form's empty icon.
  const TIconSet& own = !icon_.Empty() || !Application ? icon_ : Application->Icon();
  SetWindowIcon(handle_, own.WindowIcon());
}

void TCustomForm::ApplyStyle() {
  if (!handle_) return;
  TCreateParams p;
  CreateParams(p);
  // The visible, minimized and maximized bits are kept from the live window, because CreateParams
  // does not describe them and replacing them would hide or restore the window.
  SetWindowLong(handle_, GWL_STYLE, intptr_t((p.Style & ~DWORD(WS_VISIBLE)) |
                                             (GetWindowLong(handle_, GWL_STYLE) & (WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE))));
  SetWindowLong(handle_, GWL_EXSTYLE, intptr_t(p.ExStyle));
  // Topmost is changed through SetWindowPos, which is how it changes on an existing window;
  // SWP_FRAMECHANGED makes the new frame styles take effect.
  SetWindowPos(handle_, formStyle_ == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  // A changed frame changes the client area, so the controls are aligned again.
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
  // Becoming or ceasing to be an MDI child changes the window's parent and extended style, so an
  // existing window is rebuilt; other changes are applied in place.
  const bool mdiChange = v == fsMDIChild || formStyle_ == fsMDIChild;
  formStyle_ = v;
  if (mdiChange && handle_) RecreateWnd();
  else ApplyStyle();
}

TWindowState TCustomForm::WindowState() {
  // A handler's answer of 1 to 3 is the state plus one, so 3 means wsMaximized. An answer of 0
  // means unanswered; the live window decides, and without one, the stored state does.
  if (const LRESULT r = Perform(CM_GETWINDOWSTATE); r >= 1 && r <= 3) return TWindowState(r - 1);
  if (handle_) {
    if (IsIconic(handle_)) return wsMinimized;
    if (IsZoomed(handle_)) return wsMaximized;
    return wsNormal;
  }
  return windowState_;
}

void TCustomForm::SetWindowState(TWindowState v) {
  // A nonzero answer means a handler has applied the state, and it is not stored here.
  if (Perform(CM_SETWINDOWSTATE, WPARAM(v))) return;
  windowState_ = v;
  if (handle_ && visible_) {
    // Indexed by the state, in the order normal, minimized, maximized.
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
  // A window made for the old parent is not reused but rebuilt. Without a window, one is made only
  // when the new parent already has a window.
  if (handle_) RecreateWnd();
  else if (parent && parent->HandleAllocated()) HandleNeeded();
  if (handle_ && parent_ && visible_) ShowWindow(handle_, SW_SHOWNA);
}

void TCustomForm::SetVisible(bool v) {
  if (v == visible_) {
    // Showing a visible top-level form again brings it to the front and activates it.
    if (v && handle_ && !parent_) {
      BringWindowToTop(handle_);
      SetActiveWindow(handle_);
    }
    return;
  }
  // Hiding a modal form that has no result yet gives it mrCancel, so the modal loop's idle handler
  // goes on to close it.
  if (!v && modal_ && modalResult_ == mrNone) modalResult_ = mrCancel;
  visible_ = v;
  if (v) {
    HandleNeeded();
    // Worked: a 320 by 240 form on a work area of 0,0,1920,1040 goes to 800,400.
    if (!parent_ && position_ != poDesigned) {
      TRect area = Screen->WorkAreaRect();
      TCustomForm* mf = Application->MainForm();
      // poMainFormCenter centres the form over the main form's bounds only when the main form has
      // a window and is not this form; otherwise the work area is used.
      if (position_ == poMainFormCenter && mf && mf != this && mf->HandleAllocated()) area = mf->BoundsRect();
      SetBounds(area.Left + (area.Width() - width_) / 2, area.Top + (area.Height() - height_) / 2, width_, height_);
    }
    // OnShow runs before the window appears and may hide the form again, so visible_ is checked
    // afterwards.
    DoShow();
    if (handle_ && visible_) {
      if (parent_) {
        ShowWindow(handle_, SW_SHOWNA);
      } else if (formStyle_ == fsMDIChild) {
        static const int cmds[] = {SW_SHOWNA, SW_SHOWMINNOACTIVE, SW_SHOWMAXIMIZED};
        ShowWindow(handle_, cmds[windowState_]);
        // A child shown becomes the active one.
        if (HWND client = GetParent(handle_); client && visible_) SendMessage(client, WM_MDIACTIVATE, HandleToWParam(handle_));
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
  // An aligned embedded form takes or gives back room in its parent, so the parent realigns.
  if (parent_ && align_ != alNone) parent_->Realign();
  // The main form's window menu lists only visible children, so it is rebuilt.
  if (formStyle_ == fsMDIChild)
    if (TCustomForm* mf = MDIParentForm()) mf->UpdateMDIWindowMenu();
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
    // Setting the current active control again only restores the focus, when the focus was lost
    // while the form is active.
    if (c && active_ && handle_ && GetFocus() != c->Handle()) FocusControl(c);
    return;
  }
  // A control that cannot take the focus, or lies outside the form, is refused with an exception,
  // and activeControl_ stays unchanged.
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
  // A top-level form that is not active is activated first, so that the focus can move into it.
  if (!parent_ && handle_ && !active_) SetActiveWindow(handle_);
  if (GetFocus() != c->Handle()) ::vx::SetFocus(c->Handle());
}

void TCustomForm::DefocusControl(TWinControl* c) {
  if (activeControl_ && c->ContainsControl(activeControl_)) {
    // The next control in tab order after the one losing its place; it is dropped if it also lies
    // inside c, and then the focus goes to the form.
    TWinControl* next = FindNextControl(activeControl_, true, true, false);
    if (next && c->ContainsControl(next)) next = nullptr;
    activeControl_ = nullptr;
    if (next) next->SetFocus();
    else if (handle_) ::vx::SetFocus(handle_);
  }
}

void TCustomForm::SetFocusToForm() {
  if (!Handle()) return;
  // Activates the top-level window, then focuses the remembered control, or the form itself when
  // that control cannot take the focus.
  if (!parent_ && !active_) SetActiveWindow(handle_);
  if (activeControl_ && activeControl_->CanFocus()) ::vx::SetFocus(activeControl_->Handle());
  else ::vx::SetFocus(handle_);
}

void TCustomForm::SetFocusedControl(TWinControl* c) {
  // Neither the form itself nor null replaces the remembered active control, so the focus can
  // return to it later.
  if (c != this && c) activeControl_ = c;
  if (focusedControl_ == c) return;
  TWinControl* old = focusedControl_;
  focusedControl_ = c;
  if (old && old != this) old->Perform(CM_EXIT);
  // The exit handler may move the focus on; only report the control still focused.
  if (focusedControl_ != c) return;
  if (c && c != this) c->Perform(CM_ENTER);
  // The enter handler may also move the focus; the call it triggers then reports the change
  // instead of this one.
  if (focusedControl_ != c) return;
  Perform(CM_FOCUSCHANGED, 0, ToLParam<TControl>(c));
  Screen->SetActiveControl(c);
}

void TCustomForm::ControlRemoved(TControl* c) {
  // Removing the remembered control, or any container holding it, clears the reference, so no
  // removed control keeps the slot.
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
    // An MDI form asks every child first; a single refusal ends the query before the form's own
    // OnCloseQuery runs.
    for (int i = 0; i < MDIChildCount(); ++i)
      if (!MDIChildren(i)->CloseQuery()) return false;
  }
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

void TCustomForm::Close() {
  if (modal_) {
    // A modal form only sets a result here; the modal loop's idle handler then runs the close
    // query and OnClose.
    modalResult_ = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  // By default an MDI child closes to minimized and any other form hides; OnClose may change this.
  TCloseAction action = formStyle_ == fsMDIChild ? caMinimize : caHide;
  DoClose(action);
  if (action == caNone) return;
  // Closing the main form ends the application whatever action OnClose chose, except caNone.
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
  // Freeing waits for the CM_RELEASE message, so the form outlives the handler that called
  // Release; without a window, it is freed at once. releasing_ makes a repeated call do nothing.
  if (handle_) PostMessage(handle_, CM_RELEASE);
  else Free();
}

int TCustomForm::ShowModal() {
  if (visible_ || !enabled_ || modal_) throw EInvalidOperation("Cannot make a visible window modal");
  // A form freed (or released) while it is modal goes when ShowModal returns.
  TComponentCall call(this);
  // Any mouse capture is cancelled and released before the other windows are disabled.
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
    // Only top-level forms that have a window and are visible and enabled get disabled, and only
    // those are enabled again later; a form that was already disabled stays so.
    if (f == this || f->Parent() || !f->HandleAllocated()) continue;
    HWND h = f->Handle();
    if (IsWindowVisible(h) && IsWindowEnabled(h)) {
      EnableWindow(h, false);
      modality.disabled.push_back(h);
    }
  }
  modal_ = true;
  modalResult_ = mrNone;
  // The handle is kept so the code can check, after the loop, whether the window survived it.
  HWND self = handle_;
  Show();
  if (handle_) SetActiveWindow(handle_);
  TModalLoopOptions options;
  options.Window = self;
  TModalLoop loop(options);
  // A ModalResult ends the loop once the close query agrees; a form that
  // refuses stays open.
  loop.OnIdle = [this, &loop] {
    // A form destroyed during the loop ends it, as cancelled unless a result was already set.
    if (HasState(csDestroying)) {
      if (modalResult_ == mrNone) modalResult_ = mrCancel;
      loop.Exit(modalResult_);
      return;
    }
    if (modalResult_ == mrNone) return;
    // A refused close query, or OnClose choosing caNone, clears the result, so the loop runs on
    // until a new result is set.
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
  // A negative code means the loop ended for one of its own reasons.
  if (code < 0 && modalResult_ == mrNone) modalResult_ = mrCancel;
  int result = modalResult_;
  modal_ = false;
  // The other forms are enabled before this one is hidden, so activation can pass to one of them;
  // clearing the list keeps the Modality destructor from enabling them again.
  for (HWND h : modality.disabled) EnableWindow(h, true);
  modality.disabled.clear();
  if (IsWindow(self) && visible_) Hide();
  // The previously active window is activated again only if it still exists and is visible.
  if (IsWindow(activeBefore) && IsWindowVisible(activeBefore)) SetActiveWindow(activeBefore);
  return result;
}

// ---- shortcuts -----------------------------------------------------------------------

bool TCustomForm::IsShortCut(TWMKey& msg) {
  // Checked in order: OnShortCut, the form's menu, the MDI main form, then the MDI keys; the first
  // match wins.
  bool handled = false;
  if (OnShortCut) OnShortCut(msg, handled);
  if (handled) return true;
  if (menu_ && menu_->IsShortCut(msg.CharCode, KeyDataToShiftState(msg.KeyData))) return true;
  // A key in an MDI child goes on to its main form (its menu, the MDI keys).
  if (TCustomForm* mf = MDIParentForm(); mf && !mf->HasState(csDestroying)) return mf->IsShortCut(msg);
  if (formStyle_ == fsMDIForm && clientHandle_) return MDIKey(msg.CharCode, KeyDataToShiftState(msg.KeyData));
  return false;
}

// The MDI keys of a main form: Ctrl+F4 closes the active child, Ctrl+F6 and
// Ctrl+Tab go to the next child, with Shift to the previous one.
bool TCustomForm::MDIKey(WORD key, TShiftState shift) {
  // Ctrl must be held and Alt must not; Ctrl+Shift+F4 matches nothing here and returns false.
  if (!(shift & ssCtrl) || (shift & ssAlt)) return false;
  TCustomForm* active = ActiveMDIChild();
  if (!active) return false;
  if (key == VK_F4 && !(shift & ssShift)) {
    active->Close();
    return true;
  }
  if (key == VK_F6 || key == VK_TAB) {
    if (shift & ssShift) Previous();
    else Next();
    return true;
  }
  return false;
}

bool TCustomForm::IsShortCut(WORD key, TShiftState shift) {
  TWMKey msg;
  msg.CharCode = key;
  // The built message carries only Alt, as KF_ALTDOWN in the key data's high word and as
  // WM_SYSKEYDOWN; the menu check reads the shift state back from the key data.
  msg.KeyData = (shift & ssAlt) ? LPARAM(KF_ALTDOWN) << 16 : 0;
  msg.Msg = (shift & ssAlt) ? WM_SYSKEYDOWN : WM_KEYDOWN;
  return IsShortCut(msg);
}

// ---- MDI ---------------------------------------------------------------------------

TCustomForm* TCustomForm::MDIParentForm() const {
  // Only the application's main form, when it is an MDI form, can be the parent; an MDI child has
  // no other.
  if (formStyle_ != fsMDIChild || !Application) return nullptr;
  TCustomForm* mf = Application->MainForm();
  return mf && mf != this && mf->formStyle_ == fsMDIForm ? mf : nullptr;
}

int TCustomForm::MDIChildCount() const {
  if (formStyle_ != fsMDIForm) return 0;
  int n = 0;
  // Children are counted in Screen's form order, and each call scans every form.
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (Screen->Forms(i)->FormStyle() == fsMDIChild && Screen->Forms(i)->MDIParentForm() == this) ++n;
  return n;
}

TCustomForm* TCustomForm::MDIChildren(int index) const {
  if (formStyle_ == fsMDIForm && index >= 0) {
    for (int i = 0; i < Screen->FormCount(); ++i) {
      TCustomForm* f = Screen->Forms(i);
      // index counts down at each child. For index 1, the first child compares 1 and leaves 0, and
      // the second compares 0 and is returned. A negative or too large index, or a form that is
      // not an MDI form, throws.
      if (f->FormStyle() == fsMDIChild && f->MDIParentForm() == this && index-- == 0) return f;
    }
  }
  throw EListError("MDI child index out of bounds");
}

TCustomForm* TCustomForm::ActiveMDIChild() const {
  if (formStyle_ != fsMDIForm || !clientHandle_) return nullptr;
  // The client knows the active child by its window; FindControl maps that back to its form, and a
  // form being destroyed counts as none.
  HWND h = reinterpret_cast<HWND>(SendMessage(clientHandle_, WM_MDIGETACTIVE));
  auto* f = dynamic_cast<TCustomForm*>(FindControl(h));
  return f && !f->HasState(csDestroying) ? f : nullptr;
}

void TCustomForm::Tile() {
  if (clientHandle_) SendMessage(clientHandle_, WM_MDITILE, tileMode_ == tbHorizontal ? MDITILE_HORIZONTAL : MDITILE_VERTICAL);
}
void TCustomForm::Cascade() {
  if (clientHandle_) SendMessage(clientHandle_, WM_MDICASCADE);
}
void TCustomForm::ArrangeIcons() {
  if (clientHandle_) SendMessage(clientHandle_, WM_MDIICONARRANGE);
}
void TCustomForm::Next() {
  // A last parameter of 0 moves to the next child; a nonzero one moves to the previous child.
  if (clientHandle_) SendMessage(clientHandle_, WM_MDINEXT, 0, 0);
}
void TCustomForm::Previous() {
  if (clientHandle_) SendMessage(clientHandle_, WM_MDINEXT, 0, 1);
}

void TCustomForm::SetWindowMenu(TMenuItem* item) {
  if (item == windowMenu_) return;
  // The entries leave the old menu before the reference changes.
  ClearMDIWindowMenu();
  if (windowMenu_) windowMenu_->RemoveFreeNotification(this);
  windowMenu_ = item;
  if (item) item->FreeNotification(this);
  UpdateMDIWindowMenu();
}

void TCustomForm::ActivateMDIChild(TCustomForm* child) {
  if (!child || child->MDIParentForm() != this || child->HasState(csDestroying)) return;
  // The guard tells whether the child was freed while being restored from minimized.
  const TComponentCall call(child);
  if (child->WindowState() == wsMinimized) child->SetWindowState(wsNormal);
  if (!call.Alive()) return;
  if (!child->Visible()) {
    child->Show();  // a child shown becomes the active one
    return;
  }
  if (child->HandleAllocated())
    if (HWND client = GetParent(child->Handle())) SendMessage(client, WM_MDIACTIVATE, HandleToWParam(child->Handle()));
}

void TCustomForm::ClearMDIWindowMenu() {
  for (TMenuItem* item : mdiMenuItems_) delete item;  // each leaves its parent
  mdiMenuItems_.clear();
  mdiMenuTargets_.clear();
}

// The entries are updated in place (only the difference in number added or
// removed): an entry's click activates a child, which lists the children
// again while the entry's handler still runs.
void TCustomForm::UpdateMDIWindowMenu() {
  if (formStyle_ != fsMDIForm || HasState(csDestroying)) return;
  // A nonzero CM_MDIWINDOWMENU answer means a handler manages the menu itself, so the form's
  // entries are removed.
  if (!windowMenu_ || windowMenu_->HasState(csDestroying) || Perform(CM_MDIWINDOWMENU) != 0) {
    ClearMDIWindowMenu();
    return;
  }
  std::vector<TCustomForm*> shown;
  for (int i = 0; i < MDIChildCount(); ++i)
    if (TCustomForm* child = MDIChildren(i); child->Visible() && !child->HasState(csDestroying)) shown.push_back(child);
  // Separator first, then one entry a child.
  const size_t want = shown.empty() ? 0 : shown.size() + 1;
  // Surplus entries are deleted from the end, and the targets are trimmed to match.
  while (mdiMenuItems_.size() > want) {
    TMenuItem* item = mdiMenuItems_.back();
    mdiMenuItems_.pop_back();
    delete item;
  }
  mdiMenuTargets_.resize(mdiMenuItems_.size());
  if (want == 0) return;
  if (mdiMenuItems_.empty()) {
    // The separator is made only when the list is empty, so it always stays at index 0.
    auto* line = new TMenuItem(nullptr);
    line->SetCaption("-");
    windowMenu_->Add(line);
    mdiMenuItems_.push_back(line);
  }
  while (mdiMenuItems_.size() < want) {
    auto* item = new TMenuItem(nullptr);
    TWeakRef<TCustomForm> self = this;
    // A new entry's handler looks up its own index at click time, so an entry reused for another
    // child needs no new handler. The weak reference makes a click after the form is gone do
    // nothing.
    item->OnClick = [self](TObject* sender) {
      TCustomForm* mf = self.get();
      if (!mf) return;
      const auto at = std::find(mf->mdiMenuItems_.begin(), mf->mdiMenuItems_.end(), sender);
      if (at != mf->mdiMenuItems_.end()) mf->ActivateMDIChild(mf->mdiMenuTargets_[size_t(at - mf->mdiMenuItems_.begin())].get());
    };
    windowMenu_->Add(item);
    mdiMenuItems_.push_back(item);
  }
  mdiMenuTargets_.resize(want);
  const TCustomForm* active = ActiveMDIChild();
  for (size_t n = 1; n < want; ++n) {
    TCustomForm* child = shown[n - 1];
    TMenuItem* item = mdiMenuItems_[n];
    item->SetCaption((n < 10 ? "&" + std::to_string(n) : std::to_string(n)) + " " + child->Text());
    // Only the entry of the active child is checked.
    item->SetChecked(child == active);
    // Target n belongs to entry n; target 0 belongs to the separator and stays empty.
    mdiMenuTargets_[n] = child;
  }
}

// The focus goes into the active child: its active control, else its first.
void TCustomForm::FocusInside() {
  if (!handle_) return;
  if (activeControl_ && activeControl_->CanFocus()) {
    ::vx::SetFocus(activeControl_->Handle());
  } else if (TWinControl* first = FindNextControl(nullptr, true, true, false)) {
    first->SetFocus();
  } else if (GetFocus() != handle_) {
    ::vx::SetFocus(handle_);
  }
}

// ---- messages ------------------------------------------------------------------------

void TCustomForm::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_ACTIVATE:
      if (LOWORD(m.WParam) != WA_INACTIVE) {
        active_ = true;
        Screen->SetActiveForm(this);
        // On activation the focus goes, in order of preference: into the active MDI child, unless
        // the form has its own focusable active control; to that control; to the first control in
        // tab order; or to the form itself. OnActivate follows.
        if (TCustomForm* child = ActiveMDIChild(); child && !(activeControl_ && activeControl_->CanFocus())) {
          child->FocusInside();
        } else if (activeControl_ && activeControl_->CanFocus()) {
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
      // The default handler draws the normal frame first, and the plain frame is painted over it;
      // the result of 1 lets the activation change go ahead.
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
      // Only points the default handler counts as caption are tested against the plain frame's own
      // buttons, in window-relative coordinates; where rectangles overlap, the button later in the
      // list wins.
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
      // A press on a plain-frame button is recorded and drawn pressed at once. It is not passed
      // on, so the default handler does not treat it as a caption press.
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
        // The command is sent only when the button is released on the button that was pressed;
        // maximize becomes restore when the window is already maximized.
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
      // Leaving the non-client area cancels a pressed button without sending a command.
      if (pressedHit_) {
        pressedHit_ = 0;
        RedrawWindow(handle_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
      }
      TCustomControl::WndProc(m);
      return;
    case WM_CLOSE:
      // Closing goes through Close, so CloseQuery and OnClose decide; the default handler, which
      // would destroy the window, is not called.
      Close();
      m.Result = 0;
      return;
    case WM_MDIACTIVATE: {
      DefaultHandler(m);
      // For an MDI child, the last parameter holds the window being activated and the first holds
      // the one being deactivated.
      const HWND activated = reinterpret_cast<HWND>(m.LParam);
      const bool isActivated = handle_ && activated == handle_;
      // OnActivate and OnDeactivate may free the form.
      const TComponentCall call(this);
      if (isActivated) {
        active_ = true;
        // The focus moves into the child only when its top-level window is the active one.
        if (GetActiveWindow() == GetAncestor(handle_, GA_ROOT)) FocusInside();
        if (!call.Alive()) return;
        Activate();
      } else if (handle_ && reinterpret_cast<HWND>(m.WParam) == handle_ && active_) {
        active_ = false;
        Deactivate();
      }
      if (!call.Alive()) return;
      // The main form's window menu moves its check mark to the newly active child.
      if (isActivated)
        if (TCustomForm* mf = MDIParentForm()) mf->UpdateMDIWindowMenu();
      m.Result = 0;
      return;
    }
    case WM_SETTEXT:
      TCustomControl::WndProc(m);
      // A child's new caption is shown in the main form's window menu.
      if (formStyle_ == fsMDIChild)
        if (TCustomForm* mf = MDIParentForm()) mf->UpdateMDIWindowMenu();
      return;
    case WM_SYSCOMMAND: {
      // The system uses the low four bits of a system command, so they are masked off before
      // comparing.
      const WPARAM cmd = m.WParam & 0xFFF0;
      // Minimizing the top-level main form, or restoring it while the application is minimized,
      // acts on the whole application.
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
      // windowState_ follows the window, so it is current the next time the form is shown.
      if (m.WParam == SIZE_MAXIMIZED) windowState_ = wsMaximized;
      else if (m.WParam == SIZE_MINIMIZED) windowState_ = wsMinimized;
      else if (m.WParam == SIZE_RESTORED) windowState_ = wsNormal;
      return;
    case WM_GETMINMAXINFO: {
      DefaultHandler(m);
      auto* mmi = FromLParam<MINMAXINFO>(m.LParam);
      if (mmi) {
        // A zero constraint sets no limit and leaves the default handler's value in place.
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
      // Dialog keys are handled only while Alt is up; a negative key state means the key is down.
      if (GetKeyState(VK_MENU) >= 0) {
        switch (m.WParam) {
          case VK_TAB:
            if (GetKeyState(VK_CONTROL) >= 0) {
              // Tab moves through the form's tab order, and Shift+Tab moves backwards; Ctrl+Tab is
              // left to others.
              SelectNext(activeControl_, GetKeyState(VK_SHIFT) >= 0, true);
              m.Result = 1;
              return;
            }
            break;
          case VK_LEFT:
          case VK_RIGHT:
          case VK_UP:
          case VK_DOWN:
            // Arrow keys move among the active control's siblings; they are never broadcast, even
            // when there is no active control to take them.
            if (activeControl_ && activeControl_->Parent()) {
              activeControl_->Parent()->SelectNext(activeControl_, m.WParam == VK_RIGHT || m.WParam == VK_DOWN, false);
              m.Result = 1;
            }
            return;
          default:
            break;
        }
      }
      // Keys not handled here go on to the child controls.
      Broadcast(m);
      return;
    default:
      TCustomControl::WndProc(m);
  }
}

}  // namespace vx

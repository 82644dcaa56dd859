// TvxTrayIcon: the icon record handed to the notification area, its hidden
// message window, click recognition, icon cycling and the hooks of the
// application and of the owner's window.
#include "form/tray_icon.h"

#include <algorithm>
#include <cstring>

#include "menus/popup_menu.h"
#include "platform/framework/application.h"
#include "platform/framework/extctrls.h"
#include "platform/framework/forms.h"
#include "platform/framework/screen.h"
#include "skin/vxMessages.h"

namespace vx {

namespace {

constexpr const char* kTrayWindowClass = "TvxTrayIconWindow";
constexpr UINT kWmQueryEndSession = 0x0011;
constexpr UINT kWmUserChanged = 0x0054;

// Registers the hidden window's class only when GetClassInfo finds none under that name, so every
// later tray icon in the process reuses the first registration.
void EnsureClass() {
  WNDCLASS existing;
  if (GetClassInfo(kTrayWindowClass, &existing)) return;
  WNDCLASS cls;
  cls.lpszClassName = kTrayWindowClass;
  RegisterClass(cls);
}

// GetKeyState is negative while a key is held, so each held key adds its flag; with Shift and Ctrl
// held the result is ssShift | ssCtrl and no ssAlt.
TShiftState KeyboardShift() {
  TShiftState s = 0;
  if (GetKeyState(VK_SHIFT) < 0) s |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0) s |= ssCtrl;
  if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
  return s;
}

}  // namespace

// The procedure put into the owner's WindowProc; a named type, so that the
// destructor can tell whether the owner's WindowProc is still this one.
struct TvxTrayIcon::OwnerLink {
  // Cleared by the destructor: a TrayOwnerProc still installed in the owner then skips
  // OwnerMessage and only forwards to old.
  TvxTrayIcon* icon = nullptr;
  std::function<void(TMessage&)> old;
};

namespace {

// The link it holds lets the destructor compare target<TrayOwnerProc>() with ownerLink_ before
// putting the old procedure back.
struct TrayOwnerProc {
  std::shared_ptr<void> link;
  std::function<void(TMessage&)> call;
  void operator()(TMessage& m) const { call(m); }
};

}  // namespace

TvxTrayIcon::TvxTrayIcon(TComponent* owner) : TComponent(owner) {
  taskbarCreated_ = TaskbarCreatedMessage();
  data_.uID = kIconId;
  data_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data_.uCallbackMessage = kCallbackMessage;
  EnsureClass();
  window_ = CreateWindowEx(0, kTrayWindowClass, "", WS_POPUP, 0, 0, 0, 0, nullptr);
  data_.hWnd = window_;
  if (window_) {
    // TrayWindowProc answers the messages it handles; std::nullopt passes the message on to the
    // next procedure.
    AddWindowHook(window_, [this](HWND, UINT msg, WPARAM wp, LPARAM lp, const TNextProc& next) -> LRESULT {
      if (auto r = TrayWindowProc(msg, wp, lp)) return *r;
      return next(msg, wp, lp);
    });
  }
  animateTimer_ = new TTimer(this);
  animateTimer_->SetEnabled(false);
  animateTimer_->SetInterval(animateInterval_);
  animateTimer_->SetOnTimer([this](TObject*) { AnimateTimer(); });
  clickTimer_ = new TTimer(this);
  clickTimer_->SetEnabled(false);
  clickTimer_->SetInterval(GetDoubleClickTime());
  clickTimer_->SetOnTimer([this](TObject*) { ClickTimer(); });
  // At design time nothing below runs: no default icon, no application listener and no change to
  // the owner's WindowProc.
  if (Designing()) return;
  if (icon_.Empty()) icon_ = Application->Icon().Empty() ? DefaultApplicationIcon() : Application->Icon();
  appListener_ = Application->AddStateListener([this](bool minimized) { ApplicationStateChanged(minimized); });
  if (TWinControl* o = OwnerControl()) {
    ownerLink_ = std::make_shared<OwnerLink>();
    ownerLink_->icon = this;
    ownerLink_->old = o->WindowProc;
    std::shared_ptr<OwnerLink> link = ownerLink_;
    TrayOwnerProc proc;
    proc.link = link;
    // The lambda holds its own shared_ptr to the link, so it keeps working after the component is
    // gone and then only calls the saved procedure.
    proc.call = [link](TMessage& m) {
      if (link->icon) link->icon->OwnerMessage(m);
      if (link->old) link->old(m);
    };
    o->WindowProc = std::move(proc);
  }
  // Made by code (not read from a stream): the icon shows at once.
  if (!HasState(csLoading) && iconVisible_) ShowTrayIcon();
}

TvxTrayIcon::~TvxTrayIcon() {
  // Marked first, so handlers reached from the calls below already see the component going;
  // SetDesignPreview(false) removes a preview icon at design time.
  SetState(csDestroying, true);
  SetIconVisible(false);
  SetDesignPreview(false);
  if (window_) {
    Shell_NotifyIcon(NIM_DELETE, &data_);
    DestroyWindow(window_);
    window_ = nullptr;
  }
  if (appListener_) Application->RemoveStateListener(appListener_);
  if (ownerLink_) {
    ownerLink_->icon = nullptr;
    TWinControl* o = OwnerControl();
    if (o && !o->HasState(csDestroying)) {
      // The old procedure is put back only while the owner's WindowProc is still ours; if another
      // procedure was chained on top, ours stays and only forwards, since icon is now null.
      auto* proc = o->WindowProc.target<TrayOwnerProc>();
      if (proc && proc->link == ownerLink_) o->WindowProc = ownerLink_->old;
    }
  }
  SetPopupMenu(nullptr);
}

TWinControl* TvxTrayIcon::OwnerControl() const { return dynamic_cast<TWinControl*>(Owner()); }

void TvxTrayIcon::Loaded() {
  TComponent::Loaded();
  // A start in the tray forces the icon visible and minimizing to the tray on, and keeps the main
  // form from showing.
  if (OwnerControl() && minimizedOnStart_ && !Designing()) {
    iconVisible_ = true;
    minimizeToTray_ = true;
    Application->SetShowMainForm(false);
    if (TCustomForm* f = Application->MainForm(); f && f->HandleAllocated()) ShowWindow(f->Handle(), SW_HIDE);
  }
  RefreshTrayIcon();
  // The streamed visibility is applied only now, because the constructor skips showing while
  // csLoading is set.
  SetIconVisible(iconVisible_);
}

void TvxTrayIcon::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != opRemove) return;
  iconList_.Notification(component, operation);
  if (component == popupMenu_) popupMenu_ = nullptr;
}

// ---- the notification area ---------------------------------------------------------

bool TvxTrayIcon::PrepareIconData() {
  // Fails at design time unless a preview is on or being set. The tip is zero-filled, then at most
  // kNotifyTipMax bytes of the hint are copied; an empty hint or ShowHint off leaves an empty tip.
  if (Designing() && !settingPreview_ && !designPreview_) return false;
  data_.hIcon = icon_.WindowIcon();
  std::memset(data_.szTip, 0, sizeof data_.szTip);
  if (!hint_.empty() && showHint_) std::memcpy(data_.szTip, hint_.data(), std::min(hint_.size(), kNotifyTipMax));
  return true;
}

void TvxTrayIcon::ShowTrayIcon() {
  // While a preview is being set, the stored IconVisible property is left as it was.
  if (!settingPreview_) iconVisible_ = true;
  if ((!Designing() || settingPreview_) && PrepareIconData()) Shell_NotifyIcon(NIM_ADD, &data_);
}

void TvxTrayIcon::HideTrayIcon() {
  if (!settingPreview_) iconVisible_ = false;
  if ((!Designing() || settingPreview_) && PrepareIconData()) Shell_NotifyIcon(NIM_DELETE, &data_);
}

void TvxTrayIcon::RefreshTrayIcon() {
  if (PrepareIconData()) Shell_NotifyIcon(NIM_MODIFY, &data_);
}

// ---- properties --------------------------------------------------------------------

void TvxTrayIcon::SetIcon(const TIconSet& v) {
  icon_ = v;
  RefreshTrayIcon();
}

void TvxTrayIcon::SetIconVisible(bool v) {
  if (v)
    ShowTrayIcon();
  else
    HideTrayIcon();
}

void TvxTrayIcon::SetHint(const std::string& v) {
  hint_ = v;
  RefreshTrayIcon();
}

void TvxTrayIcon::SetShowHint(bool v) {
  showHint_ = v;
  RefreshTrayIcon();
}

void TvxTrayIcon::SetDesignPreview(bool v) {
  // settingPreview_ brackets the call so that Show/HideTrayIcon reach the notification area at
  // design time without changing iconVisible_.
  designPreview_ = v;
  settingPreview_ = true;
  SetIconVisible(v);
  settingPreview_ = false;
}

void TvxTrayIcon::SetPopupMenu(TvxSkinPopupMenu* v) {
  // The free notification moves from the old menu to the new one, so Notification can clear
  // popupMenu_ when the menu is freed.
  if (popupMenu_) RemoveFreeNotification(popupMenu_);
  popupMenu_ = v;
  if (v) FreeNotification(v);
}

void TvxTrayIcon::SetIconList(TImageList* v) {
  iconList_.Set(v);
  // A new list, or none, starts again at its first image.
  SetIconIndex(0);
}

void TvxTrayIcon::LoadListImage(int index) {
  TImageList* list = iconList_.get();
  // An index outside the list leaves the current icon unchanged.
  if (!list || index < 0 || index >= list->Count()) return;
  TIconSet s;
  s.Add(TIcon::FromAlpha(list->Width(), list->Height(), list->Image(index).data()));
  icon_ = s;
}

void TvxTrayIcon::SetIconIndex(int v) {
  TImageList* list = iconList_.get();
  if (list) {
    // The index is clamped to the list: with 5 images, 9 gives 4 and -2 gives 0. With an empty
    // list it becomes 0, and LoadListImage(0) then loads nothing.
    iconIndex_ = std::max(0, std::min(v, list->Count() - 1));
    LoadListImage(iconIndex_);
  } else {
    iconIndex_ = 0;
  }
  RefreshTrayIcon();
}

void TvxTrayIcon::SetCycleIcons(bool v) {
  // The index is reset only when cycling turns from off to on; the timer follows v on every call.
  const bool starting = v && !cycleIcons_;
  cycleIcons_ = v;
  if (starting) SetIconIndex(0);
  animateTimer_->SetEnabled(v);
}

void TvxTrayIcon::SetAnimateTimerInterval(UINT v) {
  animateInterval_ = v;
  animateTimer_->SetInterval(v);
}

// ---- the hidden window -------------------------------------------------------------

std::optional<LRESULT> TvxTrayIcon::TrayWindowProc(UINT msg, WPARAM, LPARAM lp) {
  if (msg == kCallbackMessage) {
    // lParam carries the mouse message. While the icon is disabled the message is still answered,
    // so nothing reaches the next procedure.
    if (enabled_) TrayMouse(UINT(lp));
    return 0;
  }
  // The notification area came back: the icon is added again.
  if (msg == taskbarCreated_) {
    // The icon is added again only if it was visible.
    if (iconVisible_) ShowTrayIcon();
    return 0;
  }
  switch (msg) {
    case WM_DESTROY:
    case WM_CLOSE:
    case kWmQueryEndSession:
    case WM_QUIT:
    case kWmUserChanged:
    // These are answered with 1 here and never reach the next procedure.
    case WM_NCDESTROY: return 1;
    default: return std::nullopt;
  }
}

void TvxTrayIcon::TrayMouse(UINT mouseMsg) {
  // Each event handler may free the component, so Alive is checked after every event before any
  // member is touched.
  const TComponentCall call(this);
  const TShiftState shift = KeyboardShift();
  TPoint p;
  GetCursorPos(&p);
  auto down = [&](TMouseBtn b, TShiftState button) {
    if (auto ev = OnMouseDown) ev(this, b, shift | button, p.X, p.Y);
  };
  auto up = [&](TMouseBtn b, TShiftState button) {
    if (auto ev = OnMouseUp) ev(this, b, shift | button, p.X, p.Y);
  };
  switch (mouseMsg) {
    case WM_MOUSEMOVE:
      if (auto ev = OnMouseMove) ev(this, shift, p.X, p.Y);
      break;
    case WM_LBUTTONDOWN:
      // Each left press restarts the timer with the current double-click time. A click is reported
      // either when the button comes up after the timer has run out, or by ClickTimer once the
      // timer ends.
      clickTimer_->SetInterval(GetDoubleClickTime());
      clickTimer_->SetEnabled(false);
      clickTimer_->SetEnabled(true);
      down(mbLeft, ssLeft);
      if (!call.Alive()) return;
      clickStart_ = true;
      if (popupByLeftButton_) PopupAtCursor();
      break;
    case WM_LBUTTONUP:
      // For a press of 100 ms with a 500 ms timer, the release only sets clickReady_ and
      // ClickTimer fires OnClick at 500 ms; for a press longer than the timer, OnClick fires here
      // on release.
      if (clickStart_) clickReady_ = true;
      if (clickStart_ && !clickTimer_->Enabled()) {
        clickStart_ = clickReady_ = false;
        if (auto ev = OnClick) ev(this);
        if (!call.Alive()) return;
      }
      clickStart_ = false;
      up(mbLeft, ssLeft);
      break;
    case WM_LBUTTONDBLCLK:
      // A double-click cancels the pending single click; isDblClick_ makes the next ClickTimer
      // skip OnClick.
      clickReady_ = false;
      isDblClick_ = true;
      if (auto ev = OnDblClick) ev(this);
      if (!call.Alive()) return;
      // When the right button opens the menu, a double-click runs the menu's first Default item.
      if (popupMenu_ && popupMenu_->AutoPopup() && !popupByLeftButton_) {
        TMenuItem* items = popupMenu_->Items();
        for (int i = 0; items && i < items->Count(); ++i)
          if (items->Items(i)->Default()) {
            items->Items(i)->Click();
            break;
          }
      }
      break;
    case WM_RBUTTONDOWN:
      down(mbRight, ssRight);
      if (call.Alive()) PopupAtCursor();
      break;
    case WM_RBUTTONUP: up(mbRight, ssRight); break;
    case WM_MBUTTONDOWN: down(mbMiddle, ssMiddle); break;
    case WM_MBUTTONUP: up(mbMiddle, ssMiddle); break;
    case kBalloonUserClick:
      if (auto ev = OnBalloonHintClick) ev(this);
      break;
    default: break;
  }
}

void TvxTrayIcon::ClickTimer() {
  // OnClick may free the icon, and the timer with it.
  const TComponentCall call(this);
  clickTimer_->SetEnabled(false);
  // Fires OnClick only for a released click that no double-click followed; isDblClick_ is reset on
  // each timer tick.
  if (!isDblClick_ && clickReady_) {
    clickReady_ = false;
    if (auto ev = OnClick) ev(this);
    if (!call.Alive()) return;
  }
  isDblClick_ = false;
}

void TvxTrayIcon::AnimateTimer() {
  TImageList* list = iconList_.get();
  // An empty or missing list leaves the timer ticking but does nothing.
  if (!list || list->Count() == 0) return;
  const TComponentCall call(this);
  LoadListImage(iconIndex_);
  // The icon at the current index is shown, and OnCycle is told the one after it; with 3 images,
  // index 2 gives next 0.
  const int next = iconIndex_ < list->Count() - 1 ? iconIndex_ + 1 : 0;
  if (auto ev = OnCycle) ev(this, next);
  if (!call.Alive()) return;
  RefreshTrayIcon();
  // The list is read again, because OnCycle may have replaced it or changed its size.
  if (iconList_.get()) iconIndex_ = next < iconList_->Count() ? next : 0;
}

void TvxTrayIcon::PopupAtCursor() {
  if (!popupMenu_ || !popupMenu_->AutoPopup()) return;
  TPoint p;
  if (!GetCursorPos(&p)) return;
  const TComponentCall call(this);
  // Pending messages run before the menu opens; they may free the icon or the menu, so both are
  // checked again.
  Application->ProcessMessages();
  if (!call.Alive() || !popupMenu_) return;
  SetForegroundWindow(window_);
  TWinControl* o = OwnerControl();
  if (o && o->HandleAllocated() && IsWindowVisible(o->Handle())) SetForegroundWindow(o->Handle());
  popupMenu_->SetPopupComponent(this);
  popupMenu_->Popup(p.X, p.Y);
  if (!call.Alive()) return;
  // After the menu returns, WM_NULL is posted to the owner's window if it has a handle.
  if (o && o->HandleAllocated()) PostMessage(o->Handle(), WM_NULL);
}

// ---- the main form -----------------------------------------------------------------

void TvxTrayIcon::RestoreMainForm() {
  // The application's main form, whatever component owns the icon.
  TCustomForm* f = Application->MainForm();
  if (!f) return;
  // Shown first: showing applies the form's own state, which may still be
  // the minimized one the application left; restoring the application then
  // brings the window back.
  f->Show();
  Application->Restore();
  // A form left minimized is set back to normal before VXM_TRAYRESTORED is posted to it.
  if (f->WindowState() == wsMinimized) f->SetWindowState(wsNormal);
  if (f->HandleAllocated()) PostMessage(f->Handle(), VXM_TRAYRESTORED, 0, 0);
}

void TvxTrayIcon::MinimizeMainForm() {
  TCustomForm* f = Application->MainForm();
  if (!f) return;
  // The form is only hidden: the icon's visibility is left untouched.
  f->Hide();
}

void TvxTrayIcon::DoMinimizeToTray() {
  // The form is hidden first, then the icon is made visible.
  MinimizeMainForm();
  SetIconVisible(true);
}

void TvxTrayIcon::ApplicationStateChanged(bool minimized) {
  // Restoring the application does nothing here; only a minimize does, and only while
  // minimizeToTray_ is on.
  if (minimized && minimizeToTray_) DoMinimizeToTray();
}

void TvxTrayIcon::OwnerMessage(TMessage& m) {
  TWinControl* o = OwnerControl();
  if (!o) return;
  // Runs before the owner's own procedure, which still gets every message afterwards.
  if (m.Msg == WM_ACTIVATE && (LOWORD(m.WParam) == WA_ACTIVE || LOWORD(m.WParam) == WA_CLICKACTIVE)) {
    // Activation gives the focus back to the screen's active control.
    TWinControl* active = Screen->ActiveControl();
    if (active && active->HandleAllocated()) {
      // The control's parent, or the control itself, is the reference window. Focus moves only if
      // activation did not come from that window and the active control does not already have it.
      TWinControl* ref = active->Parent() ? active->Parent() : active;
      if (ref->HandleAllocated() && HandleFromParam(m.LParam) != ref->Handle() && GetFocus() != active->Handle())
        SetFocus(active->Handle());
    }
  } else if (m.Msg == WM_SHOWWINDOW && m.WParam == 1 && m.LParam == 0) {
    Application->Restore();
    if (o->HandleAllocated()) SetForegroundWindow(o->Handle());
  }
}

}  // namespace vx

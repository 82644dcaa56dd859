// TvxVelmora and the notification area: minimizing to and restoring from the
// tray through the tray icon component, and the tray popup menu given to a
// tray icon that has none.
#include "form/tray_icon.h"
#include "form/velmora.h"
#include "menus/popup_menu.h"
#include "platform/framework/application.h"
#include "platform/framework/forms.h"
#include "platform/framework/menus.h"
#include "skin/vxResStrData.h"
#include "skin/vxSkinData.h"

namespace vx {

// Re-registers the free notification from the old icon to the new one, so that TrayNotification
// clears trayIcon_ if the icon is destroyed. Setting the same icon again does nothing. A new icon
// is hidden unless alwaysShowInTray_ is set. It gets the popup menu and the double-click handler
// only when it has none of its own.
void TvxVelmora::SetTrayIcon(TvxTrayIcon* v) {
  if (v == trayIcon_) return;
  if (trayIcon_) trayIcon_->RemoveFreeNotification(this);
  trayIcon_ = v;
  if (!v) return;
  v->FreeNotification(this);
  if (!alwaysShowInTray_) v->SetIconVisible(false);
  // The tray-minimize mark: set only for this component's own command.
  v->SetMinimizeToTray(false);
  if (!v->PopupMenu()) v->SetPopupMenu(TrayPopupMenu());
  if (!v->OnDblClick) {
    // The handler holds a weak reference, so a double-click after this component is gone does
    // nothing.
    const TWeakRef<TvxVelmora> self = this;
    v->OnDblClick = [self](TObject*) {
      if (TvxVelmora* c = self.get()) c->RestoreFromTray();
    };
  }
}

// Built on the first call and cached in trayMenu_, with this component as owner. Each caption is
// the skin's resource string for the key. It falls back to the built-in caption when there is no
// skin data or the string is empty.
TvxSkinPopupMenu* TvxVelmora::TrayPopupMenu() {
  if (trayMenu_) return trayMenu_;
  trayMenu_ = new TvxSkinPopupMenu(this);
  trayMenu_->SetHostSkinComponent(this);
  trayMenu_->SetSkinData(skinData_);
  const TvxResourceStrData* strings = skinData_ ? skinData_->ResourceStrData() : nullptr;
  const TWeakRef<TvxVelmora> self = this;
  // Captured by reference, which is fine because make is only called inside this function.
  auto make = [&](const char* name, const char* key, const char* caption, std::function<void(TvxVelmora&)> action) {
    auto* item = new TMenuItem(trayMenu_);
    item->SetName(name);
    const std::string text = strings ? strings->GetResStr(key) : std::string();
    item->SetCaption(text.empty() ? caption : text);
    item->OnClick = [self, action](TObject*) {
      TvxVelmora* v = self.get();
      // The menu can outlive the form or be clicked while this component is being destroyed; the
      // action then does nothing.
      if (v == nullptr || v->HasState(csDestroying) || !v->Form()) return;
      const TComponentCall call(v);
      action(*v);
    };
    return item;
  };
  TMenuItem* root = trayMenu_->Items();
  root->Add(make("TRAY_VLM_RESTORE", "MI_RESTORECAPTION", "&Restore", [](TvxVelmora& v) { v.RestoreFromTray(); }));
  auto* sep = new TMenuItem(trayMenu_);
  sep->SetCaption("-");
  root->Add(sep);
  TMenuItem* close = make("TRAY_VLM_CLOSE", "MI_CLOSECAPTION", "&Close", [](TvxVelmora& v) { v.Form()->Close(); });
  // The shortcut only labels the item: Ctrl+F4 for an MDI child, Alt+F4 otherwise.
  close->SetShortCut(TextToShortCut(IsMDIChild() ? "Ctrl+F4" : "Alt+F4"));
  root->Add(close);
  return trayMenu_;
}

// Does nothing before the menu has been built; TrayPopupMenu then reads skinData_ itself.
void TvxVelmora::TraySkinDataChanged() {
  if (trayMenu_) trayMenu_->SetSkinData(skinData_);
}

// Called when a component is removed, so that neither field is left dangling.
void TvxVelmora::TrayNotification(TComponent* component) {
  if (component == trayIcon_) trayIcon_ = nullptr;
  if (component == trayMenu_) trayMenu_ = nullptr;
}

void TvxVelmora::MinimizeToTray() {
  const TComponentCall call(this);
  // Without a tray icon there is nowhere to go.
  if (!call.Alive() || !TrayIconAssigned()) return;
  // The mark is set before minimizing so that the icon can tell a tray minimize from an ordinary
  // one.
  trayIcon_->SetMinimizeToTray(true);
  Application->Minimize();
  // Minimizing runs handlers that may destroy this component.
  if (!call.Alive()) return;
  if (auto ev = OnMinimizeToTray) ev(this);
}

void TvxVelmora::RestoreFromTray() {
  const TComponentCall call(this);
  if (!call.Alive() || !TrayIconAssigned()) return;
  // The icon is tracked too, because restoring the main form can free it.
  const TComponentCall iconCall(trayIcon_);
  trayIcon_->SetMinimizeToTray(false);
  // Set before the restore so that the code reacting to it sees the pending flag.
  trayRestorePending_ = true;
  trayIcon_->RestoreMainForm();
  if (!call.Alive()) return;
  Application->Restore();
  if (!call.Alive() || !iconCall.Alive() || !trayIcon_) return;
  if (!alwaysShowInTray_) trayIcon_->SetIconVisible(false);
  if (auto ev = OnRestoreFromTray) ev(this);
}

}  // namespace vx

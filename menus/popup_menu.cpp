// TvxSkinPopupMenu: lends its items to the skin menu engine of its form's
// skinning component for one showing.
#include "menus/popup_menu.h"

#include "menus/skin_menu.h"
#include "platform/framework/forms.h"
#include "skin/vxSkinData.h"

namespace vx {

TvxSkinPopupMenu::TvxSkinPopupMenu(TComponent* owner) : TPopupMenu(owner) {}

TvxSkinPopupMenu::~TvxSkinPopupMenu() {
  // Setting csDestroying first makes a close handler installed by Show return without firing
  // OnMenuClose during teardown; the three setters then drop this menu's free notifications from
  // the objects it still refers to.
  SetState(csDestroying, true);
  SetSkinData(nullptr);
  SetHostForm(nullptr);
  SetHostSkinComponent(nullptr);
}

// The old object's free notification is removed before the new one is stored, so each field holds
// at most one registration and null only drops the link; the two setters below follow the same
// rule.
void TvxSkinPopupMenu::SetSkinData(TvxSkinData* v) {
  if (skinData_) skinData_->RemoveFreeNotification(this);
  skinData_ = v;
  if (v) v->FreeNotification(this);
}

void TvxSkinPopupMenu::SetHostForm(TCustomForm* v) {
  if (hostForm_) hostForm_->RemoveFreeNotification(this);
  hostForm_ = v;
  if (v) v->FreeNotification(this);
}

void TvxSkinPopupMenu::SetHostSkinComponent(TComponent* v) {
  if (hostComponent_) hostComponent_->RemoveFreeNotification(this);
  hostComponent_ = v;
  if (v) v->FreeNotification(this);
}

// When a referenced component is freed, every field pointing at it is cleared, so no setter later
// unregisters from a freed object.
void TvxSkinPopupMenu::Notification(TComponent* component, TOperation operation) {
  TPopupMenu::Notification(component, operation);
  if (operation != opRemove) return;
  if (component == skinData_) skinData_ = nullptr;
  if (component == hostForm_) hostForm_ = nullptr;
  if (component == hostComponent_) hostComponent_ = nullptr;
}

// Lookup order: a set host component wins even when it does not implement IvxSkinMenuHost (the
// result is then null, with no fallback), then the host form, then the owner or the owner's owner
// when that is a form.
IvxSkinMenuHost* TvxSkinPopupMenu::FindHost() const {
  if (hostComponent_) return dynamic_cast<IvxSkinMenuHost*>(hostComponent_);
  if (hostForm_) return FindSkinMenuHost(hostForm_);
  TComponent* o = Owner();
  if (dynamic_cast<TCustomForm*>(o)) return FindSkinMenuHost(o);
  if (o && dynamic_cast<TCustomForm*>(o->Owner())) return FindSkinMenuHost(o->Owner());
  return nullptr;
}

void TvxSkinPopupMenu::Popup(int x, int y) { Show(nullptr, {x, y, x, y}, false); }

void TvxSkinPopupMenu::PopupFromRect(TControl* opener, const TRect& r, bool up) { Show(opener, r, up); }

// OnPopup, closing a visible engine, BeginMenuLoop and PopupMenuItems can each run outside code
// that frees the menu, host or engine, so each TComponentCall is checked after them before going
// on.
void TvxSkinPopupMenu::Show(TControl* opener, const TRect& r, bool up) {
  const TComponentCall call(this);
  if (!call.Alive()) return;
  if (auto ev = OnPopup) ev(this);
  if (!call.Alive()) return;
  IvxSkinMenuHost* host = FindHost();
  if (host == nullptr) return;  // no fall-back to a plain menu
  auto* hostComponent = dynamic_cast<TComponent*>(host);
  const TComponentCall hostCall(hostComponent);
  if (!hostCall.Alive()) return;
  // Skin data is taken from the host only when none is set, and it stays for later showings.
  if (!skinData_) SetSkinData(host->MenuSkinData());
  TvxSkinMenu* engine = host->SkinMenu();
  if (engine == nullptr) return;
  const TComponentCall engineCall(engine);
  if (engine->Visible()) {
    host->SkinMenuClosed();
    if (!call.Alive() || !hostCall.Alive() || !engineCall.Alive()) return;
  }
  host->BeginMenuLoop();
  if (!call.Alive() || !hostCall.Alive() || !engineCall.Alive()) return;
  popupPoint_ = r.TopLeft();
  engine->PopupMenuItems(opener, skinData_, up, Items(), r, 0);
  if (!call.Alive() || !hostCall.Alive() || !engineCall.Alive()) return;
  if (!engine->Visible()) {
    // Nothing to show: the menu loop ends again at once.
    host->SkinMenuClosed();
    return;
  }
  // The engine's close handler is replaced only when OnMenuClose is set at this showing; it holds
  // a weak reference, so a freed menu is skipped.
  if (OnMenuClose) {
    const TWeakRef<TvxSkinPopupMenu> self = this;
    engine->OnMenuClose = [self](TObject*) {
      TvxSkinPopupMenu* m = self.get();
      if (m == nullptr || m->HasState(csDestroying)) return;
      if (auto ev = m->OnMenuClose) ev(m);
    };
  }
}

}  // namespace vx

// The skin menu engine: the chain of open popups, the submenu timer, command
// execution and closing; the description of open popups for screen dumps.
#include "menus/skin_menu.h"

#include <algorithm>

#include "platform/framework/describe.h"
#include "platform/framework/forms.h"
#include "platform/framework/menus.h"
#include "platform/framework/popups.h"
#include "raster/skin_system.h"
#include "skin/vxSkinData.h"

namespace vx {

namespace {

// Popup windows list their items in screen dumps.
void DescribePopup(TControl* c, TControlDescription& d) {
  // Only allocated popups are described. Each item in view gives a line with its caption (through
  // QuoteText) and its screen rect as left,top,right,bottom, plus flags for disabled, checked,
  // selected and separator items.
  auto* p = dynamic_cast<TvxSkinPopupWindow*>(c);
  if (p == nullptr || !p->HandleAllocated()) return;
  TRect wr;
  if (!GetWindowRect(p->Handle(), &wr)) return;
  for (int i = 0; i < p->ItemCount(); ++i) {
    TvxSkinMenuItem* it = p->Items(i);
    if (!it->InView) continue;
    TMenuItem* src = it->SourceItem();
    // Item rects are window-relative; adding the window's top-left gives screen coordinates.
    const TRect r = it->ItemRect.Offset(wr.Left, wr.Top);
    std::string line = "item " + QuoteText(src ? src->Caption() : std::string()) + " " + std::to_string(r.Left) +
                       "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," + std::to_string(r.Bottom);
    if (src && !src->Enabled()) line += " enabled=0";
    if (src && src->Checked()) line += " checked=1";
    if (i == p->ItemIndex()) line += " selected=1";
    if (it->IsSeparator()) line += " separator=1";
    d.Lines.push_back(line);
  }
}

void EnsureDescriber() {
  // A function-local static, so the describer is registered once, when the first engine is made.
  static const int id = RegisterControlDescriber(&DescribePopup);
  (void)id;
}

}  // namespace

// Null for a null form, or when no live component of the form implements IvxSkinMenuHost.
IvxSkinMenuHost* FindSkinMenuHost(TComponent* form) {
  if (form == nullptr) return nullptr;
  for (int i = 0; i < form->ComponentCount(); ++i) {
    TComponent* c = form->Components(i);
    if (c->HasState(csDestroying)) continue;
    if (auto* h = dynamic_cast<IvxSkinMenuHost*>(c)) return h;
  }
  return nullptr;
}

// A left button press also closes, besides the messages IsPopupClosingMessage accepts.
bool IsMenuClosingMessage(UINT msg) { return IsPopupClosingMessage(msg) || msg == WM_LBUTTONDOWN; }

// ---- TvxSkinMenu -------------------------------------------------------------------

TvxSkinMenu::TvxSkinMenu(TComponent* owner, TCustomForm* ownerForm) : TComponent(owner), ownerForm_(ownerForm) {
  defaultFont_.SetName("Tahoma");
  defaultFont_.SetHeight(13);
  defaultFont_.SetStyle({});
  // Armed when an item with children is hovered; 500 ms later it opens that submenu through
  // SubmenuTimerFired.
  submenuTimer_ = new TTimer(this);
  submenuTimer_->SetEnabled(false);
  submenuTimer_->SetInterval(500);
  submenuTimer_->SetOnTimer([this](TObject*) { SubmenuTimerFired(); });
  EnsureDescriber();
}

TvxSkinMenu::~TvxSkinMenu() {
  SetState(csDestroying, true);
  // The popups are owned components and go with the engine; nobody is told.
  popups_.clear();
  pendingItem_ = nullptr;
  if (skinData_) skinData_->RemoveFreeNotification(this);
}

void TvxSkinMenu::SetDefaultMenuItemHeight(int v) {
  // Non-positive heights are ignored.
  if (v > 0) defaultItemHeight_ = v;
}

void TvxSkinMenu::SetMaxMenuItemsInWindow(int v) {
  // Negative counts are ignored; zero is accepted.
  if (v >= 0) maxItems_ = v;
}

TvxSkinPopupWindow* TvxSkinMenu::Popup(int level) const {
  // Level 0 is the top popup and the vector's back the deepest; out-of-range levels give null.
  return level >= 0 && level < PopupCount() ? popups_[size_t(level)] : nullptr;
}

int TvxSkinMenu::LevelOf(const TvxSkinPopupWindow* popup) const {
  for (size_t i = 0; i < popups_.size(); ++i)
    if (popups_[i] == popup) return int(i);
  return -1;
}

bool TvxSkinMenu::SubmenuTimerActive() const { return submenuTimer_ && submenuTimer_->Enabled(); }

void TvxSkinMenu::StopSubmenuTimer() {
  if (submenuTimer_) submenuTimer_->SetEnabled(false);
}

void TvxSkinMenu::SetSkinData(TvxSkinData* sd) {
  if (sd == skinData_) return;
  if (skinData_) skinData_->RemoveFreeNotification(this);
  skinData_ = sd;
  if (sd) sd->FreeNotification(this);
}

void TvxSkinMenu::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != opRemove) return;
  if (component == skinData_) {
    // The popups read the skin's definitions: they go with it.
    skinData_ = nullptr;
    if (!HasState(csDestroying)) CloseMenu();
  }
  // A popup freed elsewhere leaves the chain here, taking a pending submenu of it along, so
  // popups_ never keeps a freed popup.
  for (auto it = popups_.begin(); it != popups_.end(); ++it) {
    if (*it == component) {
      if (pendingItem_ && &pendingItem_->Popup() == *it) {
        StopSubmenuTimer();
        pendingItem_ = nullptr;
      }
      popups_.erase(it);
      break;
    }
  }
}

// Skips controls being destroyed. Windowed controls with a handle get the message through
// SendMessage; others through Perform.
void TvxSkinMenu::Notify(TControl* c, UINT msg) {
  if (c == nullptr || c->HasState(csDestroying)) return;
  if (auto* w = dynamic_cast<TWinControl*>(c); w && w->HandleAllocated()) {
    SendMessage(w->Handle(), msg, 0, 0);
  } else {
    c->Perform(msg, 0, 0);
  }
}

// Records the opener, and takes the work area of the owner form's monitor or the default one for
// placing popups.
void TvxSkinMenu::StartPopup(TControl* opener, TvxSkinData* skinData) {
  opener_ = opener;
  TCustomForm* f = ownerForm_.get();
  if (f && f->HandleAllocated()) {
    workArea_ = GetMonitorWorkArea(f->Handle(), true);
  } else {
    workArea_ = GetWorkArea();
  }
  SetSkinData(skinData);
}

void TvxSkinMenu::PopupMenuItems(TControl* opener, TvxSkinData* skinData, bool up, TMenuItem* item, const TRect& r,
                                 int startIndex) {
  // CloseFrom notifies the previous opener and runs OnMenuClose, either of which may free this
  // engine, hence the checks.
  const TComponentCall call(this);
  if (!call.Alive()) return;
  const bool first = !visible_;
  CloseFrom(0);  // tells the previous opener
  if (!call.Alive()) return;
  firstShow_ = first;
  StartPopup(opener, skinData);
  startIndex = std::max(0, startIndex);
  // Opens only with an item, a live owner form and a startIndex within the item's children;
  // otherwise the opener is dropped and nothing shows.
  if (item && ownerForm_ && startIndex < item->Count()) {
    visible_ = true;
    OpenPopup(r, item, startIndex, false, up);
    // Nothing visible to show: the menu stays closed.
    if (call.Alive() && popups_.empty()) {
      visible_ = false;
      opener_ = nullptr;
    }
  } else {
    opener_ = nullptr;
  }
  firstShow_ = false;
}

void TvxSkinMenu::PopupMergedItems(TControl* opener, TvxSkinData* skinData, bool up, TMenuItem* item1,
                                   TMenuItem* item2, const TRect& r, int startIndex) {
  const TComponentCall call(this);
  if (!call.Alive()) return;
  const bool first = !visible_;
  CloseFrom(0);
  if (!call.Alive()) return;
  firstShow_ = first;
  StartPopup(opener, skinData);
  startIndex = std::max(0, startIndex);
  // Counts both menus' children. For example, 3 in item1 and 2 in item2 allow startIndex up to 4;
  // item2 must have children.
  const int count = (item1 ? item1->Count() : 0) + (item2 ? item2->Count() : 0);
  if (item2 && item2->Count() > 0 && startIndex < count && ownerForm_) {
    visible_ = true;
    TvxSkinPopupWindow* p = NewPopup();
    popups_.push_back(p);
    const TComponentCall pcall(p);
    p->PopupMergedAt(r, item1, item2, startIndex, false, up);
    // An empty merged popup closes the chain again, running the close notifications.
    if (call.Alive() && pcall.Alive() && p->ItemCount() == 0) CloseFrom(0);
    if (call.Alive() && popups_.empty()) {
      visible_ = false;
      opener_ = nullptr;
    }
  } else {
    opener_ = nullptr;
  }
  firstShow_ = false;
}

TvxSkinPopupWindow* TvxSkinMenu::NewPopup() {
  TvxSkinData* sd = skinData_;
  const TvxDataSkinPopupWindow* def = (sd && !sd->Empty) ? &sd->PopupWindow : nullptr;
  return new TvxSkinPopupWindow(*this, def);
}

void TvxSkinMenu::OpenPopup(const TRect& r, TMenuItem* item, int startIndex, bool submenu, bool up) {
  const TComponentCall call(this);
  if (!call.Alive() || item == nullptr || !ownerForm_) return;
  bool any = false;
  // Stops at the first visible child from startIndex; without one no popup is made.
  for (int i = std::max(0, startIndex); i < item->Count() && !any; ++i) any = item->Items(i)->Visible();
  if (!any) return;
  TvxSkinPopupWindow* p = NewPopup();
  popups_.push_back(p);
  p->PopupAt(r, item, startIndex, submenu, up);
}

// Removes popups deepest first down to level, hiding and freeing each. Only a close from level 0
// ends the menu and notifies the opener and OnMenuClose.
void TvxSkinMenu::CloseFrom(int level) {
  const TComponentCall call(this);
  level = std::max(level, 0);
  while (int(popups_.size()) > level) {
    TvxSkinPopupWindow* p = popups_.back();
    popups_.pop_back();
    // A pending submenu of a popup that goes opens nothing later.
    if (pendingItem_ && &pendingItem_->Popup() == p) {
      StopSubmenuTimer();
      pendingItem_ = nullptr;
    }
    // The popup that is now deepest loses its SubmenuOpen marks, since its open submenu just went.
    if (TvxSkinPopupWindow* parent = Popup(int(popups_.size()) - 1)) {
      for (int i = 0; i < parent->ItemCount(); ++i) {
        TvxSkinMenuItem* it = parent->Items(i);
        if (it->SubmenuOpen) {
          it->SubmenuOpen = false;
          parent->RedrawItem(it);
        }
      }
    }
    if (p->HandleAllocated()) ShowWindow(p->Handle(), SW_HIDE);
    p->Free();
  }
  if (level != 0) return;
  visible_ = false;
  StopSubmenuTimer();
  pendingItem_ = nullptr;
  // Kept so ActivateItem can send VXM_MENUCOMMAND to the opener after the menu has closed.
  commandTarget_ = opener_.get();
  TControl* opener = opener_.get();
  opener_ = nullptr;
  if (opener) Notify(opener, VXM_MENUCLOSED);
  if (!call.Alive()) return;
  // Moved out and cleared before running, so it fires once per close and the handler may set a new
  // one.
  TNotifyEvent ev = std::move(OnMenuClose);
  OnMenuClose = nullptr;
  if (ev) ev(this);
}

void TvxSkinMenu::CloseMenu() {
  const TComponentCall call(this);
  CloseFrom(0);
  if (!call.Alive()) return;
  StopSubmenuTimer();
  pendingItem_ = nullptr;
  if (TCustomForm* f = ownerForm_.get(); f && !f->HasState(csDestroying)) Notify(f, VXM_MENUCLOSED);
}

// A leaf hover closes deeper submenus, and a leaf execute closes the menu and then clicks. A
// parent hover arms the submenu timer unless by key; a parent execute clicks and opens its
// submenu.
void TvxSkinMenu::ActivateItem(TvxSkinPopupWindow* popup, TvxSkinMenuItem* item, bool byKey, bool execute) {
  const TComponentCall call(this);
  if (!call.Alive() || popup == nullptr || item == nullptr) return;
  const TComponentCall pcall(popup);  // the popup (and its items) stay while this runs
  // Weak, since the menu item may be freed by the close or by its own click handler.
  const TWeakRef<TMenuItem> source = item->SourceItem();
  if (!item->HasChildren()) {
    StopSubmenuTimer();
    pendingItem_ = nullptr;
    if (!execute) {
      if (LevelOf(popup) >= 0) CloseFrom(LevelOf(popup) + 1);
      return;
    }
    // The menu closes (its popups and items go) before the command runs, so
    // the command and its target are kept here.
    CloseMenu();
    if (!call.Alive()) return;
    const TWeakRef<TControl> target = commandTarget_.get();
    commandTarget_ = nullptr;
    if (TMenuItem* mi = source.get()) mi->Click();
    if (!call.Alive()) return;
    if (TControl* t = target.get()) Notify(t, VXM_MENUCOMMAND);
    return;
  }
  if (!execute) {
    StopSubmenuTimer();
    pendingItem_ = nullptr;
    // A submenu that belongs to another item of this popup closes.
    if (LevelOf(popup) >= 0) CloseFrom(LevelOf(popup) + 1);
    if (!call.Alive() || !pcall.Alive() || byKey) return;
    pendingItem_ = item;
    submenuTimer_->SetEnabled(true);
    return;
  }
  // The click handler may fill the submenu, or close the whole menu.
  if (TMenuItem* mi = source.get()) mi->Click();
  if (!call.Alive() || !pcall.Alive()) return;
  StopSubmenuTimer();
  pendingItem_ = nullptr;
  const int level = LevelOf(popup);
  TMenuItem* mi = source.get();
  // Reopening needs the popup still in the chain, the source item alive, the item still in the
  // popup and a window handle.
  if (level < 0 || mi == nullptr || popup->IndexOfItem(item) < 0 || !popup->HandleAllocated()) return;
  CloseFrom(level + 1);
  if (!call.Alive() || !pcall.Alive()) return;
  TRect wr;
  GetWindowRect(popup->Handle(), &wr);
  const TRect r = item->ItemRect.Offset(wr.Left, wr.Top);
  const int before = PopupCount();
  OpenPopup(r, mi, 0, true, false);
  if (!call.Alive() || !pcall.Alive()) return;
  // Marked open only when a popup was actually added; OpenPopup adds none for an item without
  // visible children.
  if (PopupCount() > before) {
    item->SubmenuOpen = true;
    popup->RedrawItem(item);
  }
}

// Takes and clears the pending item first. Nothing opens if its popup has left the chain;
// otherwise the item is executed, opening its submenu.
void TvxSkinMenu::SubmenuTimerFired() {
  const TComponentCall call(this);
  StopSubmenuTimer();
  TvxSkinMenuItem* item = pendingItem_;
  pendingItem_ = nullptr;
  if (!call.Alive() || item == nullptr) return;
  TvxSkinPopupWindow* p = &item->Popup();
  if (LevelOf(p) < 0) return;
  ActivateItem(p, item, false, true);
}

}  // namespace vx

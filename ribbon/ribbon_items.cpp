// The ribbon's items: tabs, right-end buttons, their collection, and the
// application button.
#include "ribbon/ribbon.h"

#include <memory>
#include <type_traits>

#include "menus/popup_menu.h"
#include "ribbon/app_menu.h"
#include "ribbon/ribbon_page.h"

namespace vx {

// ---- the items --------------------------------------------------------------------------------

void TvxRibbonTab::SetPage(TvxRibbonPage* page) {
  // An unchanged page returns early, so the ribbon is not notified.
  if (page == page_) return;
  TvxRibbonPage* old = page_;
  page_ = page;
  // The ribbon gets the old page as well as the tab; a tab without a ribbon only stores the page.
  if (ribbon_) ribbon_->TabPageChanged(*this, old);
}

void TvxRibbonTab::SetVisible(bool value) {
  if (value == visible_) return;
  visible_ = value;
  if (ribbon_) ribbon_->TabVisibilityChanged(*this);
}

// A tab without a page has an empty caption.
std::string TvxRibbonTab::Caption() const { return page_ ? page_->Caption() : std::string(); }

// The index comes from a linear search of the ribbon's tab collection, and is -1 for a detached
// tab.
int TvxRibbonTab::Index() const { return ribbon_ ? ribbon_->Tabs().IndexOf(this) : -1; }

void TvxRibbonButtonItem::SetImageIndex(int value) {
  if (value == imageIndex_) return;
  imageIndex_ = value;
  // Any change to a right-end button repaints the whole ribbon.
  if (ribbon_) ribbon_->Invalidate();
}

void TvxRibbonButtonItem::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  if (ribbon_) ribbon_->Invalidate();
}

void TvxRibbonButtonItem::SetVisible(bool value) {
  if (value == visible_) return;
  visible_ = value;
  if (ribbon_) ribbon_->Invalidate();
}

void TvxRibbonButtonItem::Assign(const TvxRibbonButtonItem& other) {
  imageIndex_ = other.imageIndex_;
  // OnClick is not copied here; the collection's Assign copies it separately.
  Hint = other.Hint;
  enabled_ = other.enabled_;
  visible_ = other.visible_;
  if (ribbon_) ribbon_->Invalidate();
}

// Setting the menu causes no repaint.
void TvxRibbonButtonItem::SetSkinPopupMenu(TvxSkinPopupMenu* menu) { menu_ = menu; }

template <class Item>
Item* TvxRibbonItems<Item>::Add() {
  // Each item is built with the collection's ribbon, which is dereferenced below and so must be
  // set.
  items_.push_back(std::make_unique<Item>(ribbon_));
  Item* item = items_.back().get();
  if constexpr (std::is_same_v<Item, TvxRibbonTab>) {
    ribbon_->TabsChanged();
    ribbon_->TabAdded(*item);
  } else {
    ribbon_->ButtonsChanged();
  }
  return item;
}

template <class Item>
void TvxRibbonItems<Item>::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  // The page pointer is read before the tab is destroyed, and the page is deleted only after
  // TabsChanged. This keeps the page alive while the ribbon reacts. An out-of-range index is
  // ignored.
  std::unique_ptr<Item> gone = std::move(items_[size_t(index)]);
  items_.erase(items_.begin() + index);
  if constexpr (std::is_same_v<Item, TvxRibbonTab>) {
    // A tab deleted through the collection takes its page with it.
    TvxRibbonPage* page = gone->Page();
    gone.reset();
    ribbon_->TabsChanged();
    delete page;
  } else {
    gone.reset();
    ribbon_->ButtonsChanged();
  }
}

template <class Item>
void TvxRibbonItems<Item>::Clear() {
  if (items_.empty()) return;
  // Clearing destroys the items but, unlike Delete, leaves the tabs' pages in place.
  items_.clear();
  // The ribbon is notified only when something was actually removed.
  if constexpr (std::is_same_v<Item, TvxRibbonTab>) ribbon_->TabsChanged();
  else ribbon_->ButtonsChanged();
}

template <class Item>
int TvxRibbonItems<Item>::IndexOf(const Item* item) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].get() == item) return int(i);
  return -1;
}

template <class Item>
void TvxRibbonItems<Item>::Assign(const TvxRibbonItems& other) {
  // Without this guard, clearing would destroy the source before it is copied.
  if (&other == this) return;
  items_.clear();
  for (const auto& src : other.items_) {
    auto item = std::make_unique<Item>(ribbon_);
    if constexpr (std::is_same_v<Item, TvxRibbonTab>) {
      // Copied tabs share the source's page pointer, and because the fields are set directly, no
      // per-tab notification fires.
      item->page_ = src->page_;
      item->visible_ = src->visible_;
    } else {
      item->Assign(*src);
      // OnClick is copied here because the item's own Assign leaves it out.
      item->OnClick = src->OnClick;
    }
    items_.push_back(std::move(item));
  }
  // One notification follows all the copies; TabAdded is not called for copied tabs.
  if constexpr (std::is_same_v<Item, TvxRibbonTab>) ribbon_->TabsChanged();
  else ribbon_->ButtonsChanged();
}

// These explicit instantiations supply the two item types the member definitions in this file are
// compiled for.
template class TvxRibbonItems<TvxRibbonTab>;
template class TvxRibbonItems<TvxRibbonButtonItem>;

// ---- the application button -------------------------------------------------------------------

TvxAppButton::TvxAppButton(TComponent* owner) : TvxSkinMenuButton(owner) {
  skinDataName_ = "officemenubutton";
  // The application button is left out of the tab order.
  tabStop_ = false;
}

TvxAppMenu* TvxAppButton::AppMenu() const { return ribbon_ ? ribbon_->AppMenu() : nullptr; }

// While the ribbon has an application menu, the whole button counts as the menu zone.
bool TvxAppButton::InMenuZone(int x, int y) { return AppMenu() ? true : TvxSkinMenuButton::InMenuZone(x, y); }

void TvxAppButton::ShowDropMenu() {
  // The ribbon shows its application menu instead of the button's own drop-down.
  if (AppMenu()) ribbon_->ShowAppMenu();
  else TvxSkinMenuButton::ShowDropMenu();
}

bool TvxAppButton::OwnMenuOpen() const { return ribbon_ && ribbon_->AppMenuVisible(); }

void TvxAppButton::MouseDown(TMouseBtn button, TShiftState shift, int x, int y) {
  // A press while the application menu is open closes it; one that arrives
  // while it closes does nothing.
  if (button == mbLeft && ribbon_ && (ribbon_->AppMenuVisible() || ribbon_->AppMenuClosing())) {
    // The base handler is skipped, so the press that closes the menu does not reopen it.
    ribbon_->HideAppMenu(nullptr);
    return;
  }
  TvxSkinMenuButton::MouseDown(button, shift, x, y);
}

void TvxAppButton::KeyDown(WORD& key, TShiftState shift) {
  switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
      // Left, Right and Up hand focus back to the ribbon when it can take focus, and the key is
      // always consumed.
      if (ribbon_ && ribbon_->CanFocus()) ribbon_->SetFocus();
      key = 0;
      return;
    case VK_DOWN:
      // Down opens any menu the button has, unless one is already tracking.
      if (HasMenu() && !MenuTracking()) OpenMenu();
      key = 0;
      return;
    case VK_SPACE:
      // Without an application menu, Space falls through to the base handling.
      if (!AppMenu()) break;
      if (!MenuTracking()) OpenMenu();
      key = 0;
      return;
    default: break;
  }
  TvxSkinMenuButton::KeyDown(key, shift);
}

// Enter opens the menu on its release, as a click does.
void TvxAppButton::KeyUp(WORD& key, TShiftState shift) {
  if (key == VK_RETURN && HasMenu() && !MenuTracking()) {
    key = 0;
    OpenMenu();
    return;
  }
  // The Space release is swallowed whenever KeyDown handled the press for the application menu.
  if (key == VK_SPACE && AppMenu()) {
    key = 0;
    return;
  }
  TvxSkinMenuButton::KeyUp(key, shift);
}

void TvxAppButton::WndProc(TMessage& m) {
  if (m.Msg == WM_GETDLGCODE) {
    // Only DLGC_WANTARROWS is returned, so the arrow keys reach KeyDown instead of moving dialog
    // focus, and the base class never sees this message.
    m.Result = DLGC_WANTARROWS;
    return;
  }
  TvxSkinMenuButton::WndProc(m);
}

}  // namespace vx

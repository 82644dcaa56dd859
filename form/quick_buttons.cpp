/*
 * Implements the quick buttons and their list. Each setter on an item calls Changed(false), which
 * reaches the list's Update and repaints the form's frame. An item joining or leaving the list
 * tells the form through QuickItemsMoved. A popup menu is watched through the form's free
 * notification, and the form hands the menu's end to MenuGone, which clears the menu from the
 * items.
 */
#include "form/quick_buttons.h"

#include "form/caption_objects.h"
#include "form/velmora.h"
#include "menus/popup_menu.h"

namespace vx {

TvxQuickButtonItem::TvxQuickButtonItem(TCollection* collection) : TCollectionItem(collection) {}

TvxQuickButtonItem::~TvxQuickButtonItem() = default;

void TvxQuickButtonItem::Assign(const TPersistent* source) {
  // A source that is not a quick button falls back to the base Assign.
  auto* other = dynamic_cast<const TvxQuickButtonItem*>(source);
  if (other == nullptr) {
    TCollectionItem::Assign(source);
    return;
  }
  imageIndex_ = other->imageIndex_;
  hint_ = other->hint_;
  enabled_ = other->enabled_;
  visible_ = other->visible_;
  Changed(false);
}

void TvxQuickButtonItem::SetImageIndex(int value) {
  imageIndex_ = value;
  Changed(false);
}

void TvxQuickButtonItem::SetEnabled(bool value) {
  enabled_ = value;
  // Clearing Hot and Down stops a disabled button from staying highlighted or pressed.
  if (!value) Hot = Down = false;
  Changed(false);
}

void TvxQuickButtonItem::SetVisible(bool value) {
  visible_ = value;
  if (!value) Hot = Down = false;
  Changed(false);
}

void TvxQuickButtonItem::SetPopupMenu(TvxSkinPopupMenu* menu) {
  if (menu == popupMenu_) return;
  // The form is reached through the owning list, so an item outside a TvxQuickButtonItems asks for
  // no free notification.
  auto* items = dynamic_cast<TvxQuickButtonItems*>(Collection());
  TvxVelmora* form = items ? items->Form() : nullptr;
  popupMenu_ = menu;
  // The form component hears of the menu's end and clears it here.
  if (form != nullptr && menu != nullptr) form->FreeNotification(menu);
}

TvxQuickButtonItems::TvxQuickButtonItems(TvxVelmora* form)
    : TCollection(TCollection::ItemClass<TvxQuickButtonItem>(), form), form_(form) {}

TvxQuickButtonItems::~TvxQuickButtonItems() = default;

TvxQuickButtonItem* TvxQuickButtonItems::At(int index) const {
  return index >= 0 && index < Count() ? Items(index) : nullptr;
}

// Clears every item that shows this menu, so several buttons sharing one menu all drop it.
void TvxQuickButtonItems::MenuGone(TComponent* menu) {
  for (int i = 0; i < Count(); ++i)
    if (Items(i)->popupMenu_ != nullptr && static_cast<TComponent*>(Items(i)->popupMenu_) == menu)
      Items(i)->popupMenu_ = nullptr;
}

void TvxQuickButtonItems::Update(TCollectionItem* item) {
  TCollection::Update(item);
  // No repaint while designing, loading or destroying.
  if (form_ == nullptr || form_->Designing() || form_->HasState(csLoading) || form_->HasState(csDestroying))
    return;
  form_->RepaintFrame();
}

void TvxQuickButtonItems::Notify(TCollectionItem* item, TCollectionNotification action) {
  TCollection::Notify(item, action);
  // The caption's indexes name positions: an item joining or leaving moves them.
  if (form_ != nullptr && !form_->HasState(csDestroying)) form_->QuickItemsMoved();
}

}  // namespace vx

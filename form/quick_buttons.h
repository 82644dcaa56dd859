// The quick buttons of the form skinning component: a row of small image
// buttons at the left end of the caption (TvxVelmora::QuickButtons), drawn,
// tracked and clicked by the caption object (caption_quick.cpp).
#pragma once

#include <functional>
#include <string>

#include "platform/core/classes.h"
#include "platform/core/geometry.h"

namespace vx {

class TvxVelmora;
class TvxSkinPopupMenu;
class TvxSkinCaptionObject;

// A quick button was clicked; the sender is the caption object that shows it.
using TvxQuickButtonClickEvent = std::function<void(TvxSkinCaptionObject* sender)>;

class TvxQuickButtonItem : public TCollectionItem {
 public:
  explicit TvxQuickButtonItem(TCollection* collection);
  ~TvxQuickButtonItem() override;
  std::string ClassName() const override { return "TvxQuickButtonItem"; }
  // Copies ImageIndex, Hint, Enabled and Visible of another item (not the
  // click handler nor the menu).
  void Assign(const TPersistent* source) override;

  // An image of the form's QuickImageList; a negative index paints nothing,
  // but the button keeps its place and can still be clicked.
  int ImageIndex() const { return imageIndex_; }
  virtual void SetImageIndex(int value);
  // Shown through the form's skinned hint when QuickButtonsShowHint is on.
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& value) { hint_ = value; }
  // A disabled button shows the disabled image and never becomes hot.
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool value);
  // An invisible button takes no place in the row.
  bool Visible() const { return visible_; }
  virtual void SetVisible(bool value);
  // Opened below the button when it is pressed (cleared when the menu goes).
  TvxSkinPopupMenu* PopupMenu() const { return popupMenu_; }
  void SetPopupMenu(TvxSkinPopupMenu* menu);
  // Fired on a click; the sender is the caption object (TvxSkinCaptionObject).
  TvxQuickButtonClickEvent OnClick;

  // Run time: where the button was last painted (the frame, or the surface
  // of a layered caption), and its state.
  TRect ItemRect;
  bool Hot = false;
  bool Down = false;

 private:
  friend class TvxQuickButtonItems;
  int imageIndex_ = -1;
  std::string hint_;
  bool enabled_ = true;
  bool visible_ = true;
  TvxSkinPopupMenu* popupMenu_ = nullptr;
};

// The buttons in display order. Any change repaints the form's frame.
class TvxQuickButtonItems : public TCollection {
 public:
  explicit TvxQuickButtonItems(TvxVelmora* form);
  ~TvxQuickButtonItems() override;
  TvxVelmora* Form() const { return form_; }
  TvxQuickButtonItem* Add() { return static_cast<TvxQuickButtonItem*>(TCollection::Add()); }
  TvxQuickButtonItem* Items(int index) const { return ItemAs<TvxQuickButtonItem>(index); }
  // The item at index, or null outside the list.
  TvxQuickButtonItem* At(int index) const;
  // A menu that goes leaves the items that showed it.
  void MenuGone(TComponent* menu);

 protected:
  void Update(TCollectionItem* item) override;
  void Notify(TCollectionItem* item, TCollectionNotification action) override;

 private:
  TvxVelmora* form_;
};

}  // namespace vx

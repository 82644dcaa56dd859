// TvxAppMenuPageListBox: a skinned, focusable list for a page of the
// application menu (a list of recent documents, or of larger entries): each
// item has an optional bold title, a word-wrapped caption and a picture;
// header items divide the list into groups. Clicking an item (or Enter on it)
// closes the application menu through its ribbon, then runs the list's
// OnItemClick and the item's OnClick. The item under the mouse becomes the
// selected one. Layout, scrolling and selection are the item-list engine's
// (controls/item_list.h).
#pragma once

#include <functional>
#include <string>

#include "controls/item_list.h"
#include "platform/core/classes.h"
#include "platform/framework/imglist.h"

namespace vx {

class TvxAppMenu;
class TvxAppMenuPageListBox;

// Draws a normal item's content instead of the list: the canvas, the item's
// index and the rectangle for the content.
using TvxDrawAppPageItemEvent = std::function<void(TCanvas& Cnvs, int Index, TRect& TextRct)>;

// An item of the list (the engine's list item): picture, bold title,
// word-wrapped caption, header; its OnClick runs after the list's OnItemClick.
class TvxAppMenuPageItem : public TvxListItem {
 public:
  explicit TvxAppMenuPageItem(TCollection* collection) { SetCollection(collection); }

 private:
  friend class TvxAppMenuPageListBox;
};

// Owned by the list box (its Owner); every change repaints the list box and
// updates its scroll bar.
class TvxAppMenuPageItems : public TvxListItemsOf<TvxAppMenuPageItem> {
 public:
  explicit TvxAppMenuPageItems(TvxAppMenuPageListBox* box);
  TvxAppMenuPageListBox* ListBox() const;
};

class TvxAppMenuPageListBox : public TvxSkinItemList {
 public:
  // Captions without a picture are indented by this much while titles show.
  static constexpr int kTitleIndent = 10;

  explicit TvxAppMenuPageListBox(TComponent* owner);
  ~TvxAppMenuPageListBox() override;
  std::string ClassName() const override { return "TvxAppMenuPageListBox"; }

  // ---- properties ----
  TvxAppMenuPageItems& Items() { return items_; }
  const TvxAppMenuPageItems& Items() const { return items_; }
  // Copies the items.
  void SetItems(const TvxAppMenuPageItems& items);
  TImageList* Images() const { return images_.get(); }
  // Only stored (no repaint); cleared when the image list goes.
  void SetImages(TImageList* v) { images_.Set(v); }
  bool ShowItemTitles() const { return showItemTitles_; }
  void SetShowItemTitles(bool v);
  // A line under each normal item.
  bool ShowLines() const { return showLines_; }
  void SetShowLines(bool v);
  // The menu the list is on: the click closes it, Tab and Left focus it.
  // Reads null once the menu is freed.
  TvxAppMenu* AppMenu() const { return appMenu_.get(); }
  void SetAppMenu(TvxAppMenu* menu);

  TvxDrawAppPageItemEvent OnDrawItem;
  // Runs when an item is clicked or Enter is pressed on it (Sender: the list box).
  TNotifyEvent OnItemClick;

  // ---- the engine's view of the items ----
  int ItemCount() const override { return items_.Count(); }
  bool ItemIsHeader(int index) const override { return items_[index].header_; }
  bool ItemEnabled(int index) const override { return items_[index].enabled_; }
  TvxItemPlace& ItemPlace(int index) const override { return items_[index].place_; }
  std::string ItemText(int index) const override { return items_[index].caption_; }

  // The click of item ItemIndex: the menu closes, then OnItemClick, then the
  // item's OnClick. Nothing without a selected item or on a header.
  void ClickItem();

 protected:
  bool WantsTab() override { return AppMenu() != nullptr; }
  // With nothing selected the first selectable item is.
  void FocusGained() override;
  void ItemReleased(int index) override;
  bool ListKey(WORD key, TShiftState shift) override;
  void DrawItem(TCanvas& canvas, int index) override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  void DrawPlainItem(TCanvas& canvas, int index);
  void DrawSkinItem(TCanvas& canvas, int index);
  void DrawContent(TCanvas& canvas, int index, TRect r, bool expandTabs);

  TvxAppMenuPageItems items_{this};
  TImageListRef images_{this};
  bool showItemTitles_ = true;
  bool showLines_ = false;
  TWeakRef<TvxAppMenu> appMenu_;
};

}  // namespace vx

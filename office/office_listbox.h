// The office list box: a skinned list of rich items (an optional bold title,
// a word-wrapped caption, a picture and a check box) divided into groups by
// header items, on the item-list engine (controls/item_list.h), and the same
// list as a non-activating popup for the office combo box.
//
//   TvxSkinOfficeItem       one item: picture index, title, caption, enabled,
//                           header, checked, OnClick
//   TvxSkinOfficeItems      the list box's collection of them
//   TvxSkinOfficeListBox    the list box
//   TvxPopupOfficeListBox   the list as a popup window (hidden until dropped)
//
// Indexes are checked against the item count at every use. An ItemIndex past
// the last item is kept and marks nothing until an item comes to stand at it.
#pragma once

#include <functional>
#include <string>

#include "controls/item_list.h"
#include "office/office_draw.h"
#include "platform/core/classes.h"
#include "platform/framework/imglist.h"

namespace vx {

class TvxSkinOfficeListBox;

// An item of the list (the engine's list item) with a check box.
class TvxSkinOfficeItem : public TvxListItem {
 public:
  explicit TvxSkinOfficeItem(TCollection* collection) { SetCollection(collection); }
  std::string ClassName() const override { return "TvxSkinOfficeItem"; }

  // The check box's state (shown with the list box's ShowCheckBoxes).
  bool Checked() const { return checked_; }
  void SetChecked(bool v);
  // Copies the list item's values and the check state (not OnClick).
  void Assign(const TPersistent* source) override;

 private:
  friend class TvxSkinOfficeListBox;
  bool checked_ = false;
};

// Owned by the list box; every change repaints it and updates its scroll bar.
class TvxSkinOfficeItems : public TvxListItemsOf<TvxSkinOfficeItem> {
 public:
  explicit TvxSkinOfficeItems(TvxSkinOfficeListBox* box);
  TvxSkinOfficeListBox* ListBox() const;
};

class TvxSkinOfficeListBox : public TvxSkinItemList {
 public:
  // Without a "checklistbox" section: the content's indent behind the
  // 12-pixel check column.
  static constexpr int kPlainCheckOffset = 14;

  explicit TvxSkinOfficeListBox(TComponent* owner);
  ~TvxSkinOfficeListBox() override;
  std::string ClassName() const override { return "TvxSkinOfficeListBox"; }

  // ---- properties ----
  TvxSkinOfficeItems& Items() { return items_; }
  const TvxSkinOfficeItems& Items() const { return items_; }
  // Copies the items.
  void SetItems(const TvxSkinOfficeItems& items) { items_.Assign(&items); }
  TImageList* Images() const { return images_.get(); }
  // Cleared when the image list goes.
  void SetImages(TImageList* v);
  bool ShowItemTitles() const { return showItemTitles_; }
  void SetShowItemTitles(bool v);
  // A line under each normal item.
  bool ShowLines() const { return showLines_; }
  void SetShowLines(bool v);
  bool ShowCheckBoxes() const { return showCheckBoxes_; }
  void SetShowCheckBoxes(bool v);
  // Header captions left-aligned instead of centred.
  bool HeaderLeftAlignment() const { return headerLeftAlignment_; }
  void SetHeaderLeftAlignment(bool v);
  // The sections of normal items and of headers ("label" when the header's is missing).
  const std::string& ItemSkinDataName() const { return itemSkinDataName_; }
  void SetItemSkinDataName(const std::string& v);
  const std::string& HeaderSkinDataName() const { return headerSkinDataName_; }
  void SetHeaderSkinDataName(const std::string& v);
  // A mouse move selects the item under the mouse even with no button held.
  bool MouseMoveChangeIndex() const { return mouseMoveChangeIndex_; }
  void SetMouseMoveChangeIndex(bool v) { mouseMoveChangeIndex_ = v; }
  // The index last asked for past the items (-1 for none); its item, once
  // there, is the selected one.
  int PendingIndex() const { return pendingIndex_; }
  // Selects, then runs the item's OnClick and OnItemClick (not while
  // designing or loading). A negative value clears the selection; an index
  // past the items is kept and marks nothing.
  void SetItemIndex(int value) override;
  // A section of a class that cannot frame items gives the plain look.
  void ResolveSkinDef() override;

  TvxDrawSkinOfficeItemEvent OnDrawItem;
  // After the item's OnClick (Sender: the list box).
  TNotifyEvent OnItemClick;
  // After the user toggled an item's Checked (Sender: the list box).
  TNotifyEvent OnItemCheckClick;

  // ---- state ----
  // The width of the check box at an item's left, from the last paint.
  int CheckOffset() const { return checkOffset_; }
  // The height n rows take in this list: min(n, count) x ItemHeight plus the frame.
  int RowsHeight(int n);
  // The first selectable item after (step 1) or before (step -1) from, or -1.
  int SelectableFrom(int from, int step) const;
  // Runs f with SetItemIndex selecting without events.
  void Quietly(const std::function<void()>& f);

  // ---- the engine's view of the items ----
  int ItemCount() const override { return items_.Count(); }
  bool ItemIsHeader(int index) const override { return items_[index].header_; }
  bool ItemEnabled(int index) const override { return items_[index].enabled_; }
  TvxItemPlace& ItemPlace(int index) const override { return items_[index].place_; }
  std::string ItemText(int index) const override { return items_[index].caption_; }

 protected:
  bool HotTracks(TShiftState shift) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseBtn button, TShiftState shift, int x, int y) override;
  void KeyUp(WORD& key, TShiftState shift) override;
  void DrawItem(TCanvas& canvas, int index) override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  // Toggles item index's Checked and runs OnItemCheckClick.
  void ToggleCheck(int index);
  // An index asked for before its item existed takes the item once it is there.
  void ItemAdded(int index) override;
  void DrawPlainItem(TCanvas& canvas, int index);
  void DrawSkinItem(TCanvas& canvas, int index);
  // The check box at the left of r (r's left moves behind it), then the
  // content or OnDrawItem.
  void DrawContent(TCanvas& canvas, int index, TRect r, const TRect& itemRect, TColor checkColour, bool expandTabs);

  TvxSkinOfficeItems items_{this};
  TImageListRef images_{this};
  bool showItemTitles_ = true;
  bool showLines_ = false;
  bool showCheckBoxes_ = false;
  bool headerLeftAlignment_ = false;
  std::string itemSkinDataName_ = "listbox";
  std::string headerSkinDataName_ = "menuheader";
  bool mouseMoveChangeIndex_ = false;
  int checkOffset_ = 0;
  int pendingIndex_ = -1;
  bool quiet_ = false;
};

// The office combo box's dropped list: a popup window (topmost, never
// activated, optionally layered) whose messages pass through a filter first.
class TvxPopupOfficeListBox : public TvxSkinOfficeListBox {
 public:
  explicit TvxPopupOfficeListBox(TComponent* owner);
  std::string ClassName() const override { return "TvxPopupOfficeListBox"; }
  // Sees every message first; true when it took the message.
  std::function<bool(TMessage&)> Filter;
  // The translucency last applied when the list was shown.
  bool Layered() const { return layered_; }
  int AppliedAlpha() const { return appliedAlpha_; }
  void SetApplied(bool layered, int alpha) {
    layered_ = layered;
    appliedAlpha_ = alpha;
  }
  void WndProc(TMessage& msg) override;

 protected:
  void CreateParams(TCreateParams& params) override;

 private:
  bool layered_ = false;
  int appliedAlpha_ = 255;
};

}  // namespace vx

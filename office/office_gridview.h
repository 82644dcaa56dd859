// The office grid view: a vertically scrolling grid of equally sized picture
// cells, divided into groups by full-width header rows (a chooser of
// document types on an application-menu page, for example). Each group
// starts on a new row under its header; cells fill the rows left to right.
//
//   TvxSkinOfficeGridViewItem   one cell or header: picture index, caption,
//                               enabled state, OnClick
//   TvxSkinOfficeGridViewItems  the grid's collection of them
//   TvxSkinOfficeGridView       the grid, on the item-list engine
//                               (controls/item_list.h): its own LayoutItems
//                               places the cells; scrolling, the scroll bar,
//                               the selection, the wheel and page keys are the
//                               engine's
//
// Two click models: as an ordinary control every change of the selection
// (SetItemIndex: keys, a click) runs the item's OnClick and then
// OnItemClick; with UseInRibbonAppMenu the moves are silent and only a click
// or Enter / Space runs them. With MouseMoveChangeIndex the enabled cell
// under the mouse becomes the selected one.
//
// Indexes are checked against the items at every use and follow them through
// the collection's notices. An ItemIndex past the items (or set before they
// exist) is kept and marks nothing until an item comes to stand at it.
#pragma once

#include <string>

#include "controls/item_list.h"
#include "office/office_draw.h"
#include "platform/core/classes.h"
#include "platform/framework/imglist.h"
#include "raster/skin_draw.h"

namespace vx {

class TvxSkinOfficeGridView;
class TvxDataSkinListBox;
class TvxDataSkinLabelControl;

// A cell of the grid (the engine's list item; its title is not drawn): a
// picture and caption, or a full-width group heading that starts a new row.
// Its OnClick runs before the grid's OnItemClick (Sender: the grid).
class TvxSkinOfficeGridViewItem : public TvxListItem {
 public:
  explicit TvxSkinOfficeGridViewItem(TCollection* collection) { SetCollection(collection); }
  std::string ClassName() const override { return "TvxSkinOfficeGridViewItem"; }

 private:
  friend class TvxSkinOfficeGridView;
};

// Owned by the grid (its Owner); any item change repaints the grid and
// updates its scroll bar.
class TvxSkinOfficeGridViewItems : public TvxListItemsOf<TvxSkinOfficeGridViewItem> {
 public:
  explicit TvxSkinOfficeGridViewItems(TvxSkinOfficeGridView* grid);
  TvxSkinOfficeGridView* GridView() const;
};

class TvxSkinOfficeGridView : public TvxSkinItemList {
 public:
  explicit TvxSkinOfficeGridView(TComponent* owner);
  ~TvxSkinOfficeGridView() override;
  std::string ClassName() const override { return "TvxSkinOfficeGridView"; }

  // ---- properties ----
  TvxSkinOfficeGridViewItems& Items() { return items_; }
  const TvxSkinOfficeGridViewItems& Items() const { return items_; }
  // Copies the items (repaint, scroll bar).
  void SetItems(const TvxSkinOfficeGridViewItems& items);
  TImageList* Images() const { return images_.get(); }
  // Only stored; cleared when the image list goes.
  void SetImages(TImageList* v) { images_.Set(v); }
  int ItemWidth() const { return itemWidth_; }
  // Values of 0 or less are ignored (the layout divides by the cell size);
  // a change repaints and re-ranges the scroll bar. ItemHeight and
  // HeaderHeight are the engine's (default 30 and 20, the same rule).
  void SetItemWidth(int v);
  // The selected item, -1 for none; may name an item not there (yet).
  int ItemIndex() const;
  // Selects without events: the Selected flag only on item index, repaint,
  // scrolled into view; negative clears, past the items is kept (as below).
  void SelectItem(int index);
  // Selects: the Selected flag only on item value, repaint, scrolled into
  // view; then, in the ordinary model and not while designing or loading,
  // the item's OnClick and OnItemClick. A negative value clears the
  // selection; a value past the items is kept and marks nothing.
  void SetItemIndex(int value) override;
  TvxButtonLayout ItemLayout() const { return itemLayout_; }
  void SetItemLayout(TvxButtonLayout v);
  // Margin of the picture-and-caption layout; -1 centres.
  int ItemMargin() const { return itemMargin_; }
  void SetItemMargin(int v);
  int ItemSpacing() const { return itemSpacing_; }
  void SetItemSpacing(int v);
  bool HeaderLeftAlignment() const { return headerLeftAlignment_; }
  void SetHeaderLeftAlignment(bool v);
  // Control sections of the cells ("listbox") and the header rows
  // ("menuheader", else "label"). A section of that name but another class
  // gives those items the plain look; no section at all leaves them undrawn.
  const std::string& ItemSkinDataName() const { return itemSkinDataName_; }
  void SetItemSkinDataName(const std::string& v);
  const std::string& HeaderSkinDataName() const { return headerSkinDataName_; }
  void SetHeaderSkinDataName(const std::string& v);
  // The application-menu click model: moves are silent, a click or
  // Enter / Space runs the click events; the grid also asks for Tab.
  bool UseInRibbonAppMenu() const { return useInRibbonAppMenu_; }
  void SetUseInRibbonAppMenu(bool v) { useInRibbonAppMenu_ = v; }
  // The enabled cell under the mouse becomes the selected one (no events).
  bool MouseMoveChangeIndex() const { return mouseMoveChangeIndex_; }
  void SetMouseMoveChangeIndex(bool v) { mouseMoveChangeIndex_ = v; }

  // Replaces the drawing of a cell's content.
  TvxDrawSkinOfficeItemEvent OnDrawItem;
  // Runs after the item's OnClick (Sender: the grid).
  TNotifyEvent OnItemClick;

  // ---- state ----
  int VisibleRows() const { return visibleRows_; }
  int VisibleCols() const { return visibleCols_; }
  bool MouseHeld() const { return mouseHeld_; }

  // ---- the engine's view of the items ----
  int ItemCount() const override { return items_.Count(); }
  bool ItemIsHeader(int index) const override { return items_[index].header_; }
  bool ItemEnabled(int index) const override { return items_[index].enabled_; }
  TvxItemPlace& ItemPlace(int index) const override { return items_[index].place_; }
  std::string ItemText(int index) const override { return items_[index].caption_; }

  // ---- operations ----
  // Headers full width on a row of their own (HeaderHeight high); cells
  // ItemWidth x ItemHeight, VisibleCols a row, each group from a new row.
  void LayoutItems() override;
  // Up: the cell above in the group's column; from a group's first row the
  // last cell of the previous group.
  void SelectPrevRow();
  // Down: the cell below in the group's column; from a group's last row the
  // first cell of the next group; without a selection the first selectable
  // item.
  void SelectNextRow();
  // The click of item ItemIndex: its OnClick, then OnItemClick. Nothing
  // without a selected item.
  void ClickItem();

 protected:
  // Cells a page step covers: rows of the item area x VisibleCols.
  int PageItemCount() override;
  bool WantsTab() override { return useInRibbonAppMenu_; }
  bool HotTracks(TShiftState shift) override;
  void ItemReleased(int index) override;
  bool ListKey(WORD key, TShiftState shift) override;
  void DrawItem(TCanvas& canvas, int index) override;
  void MouseDown(TMouseBtn button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseBtn button, TShiftState shift, int x, int y) override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  // A waiting ItemIndex takes the item that comes to stand at it; a
  // selection in place drops it.
  void ItemAdded(int index) override;
  void ItemRemoving(int index) override;
  void DrawPlainItem(TCanvas& canvas, int index);
  void DrawSkinItem(TCanvas& canvas, int index);
  void DrawSkinHeaderItem(TCanvas& canvas, int index, const TvxDataSkinLabelControl* def);
  void DrawSkinCell(TCanvas& canvas, int index, const TvxDataSkinListBox& def);
  // OnDrawItem with the rectangle owner, or the picture and caption (greyed
  // when disabled) in layout.
  void DrawContent(TCanvas& canvas, int index, TRect layout, TRect owner);
  TAlignment HeaderAlignment() const { return headerLeftAlignment_ ? taLeftJustify : taCenter; }

  TvxSkinOfficeGridViewItems items_{this};
  TImageListRef images_{this};
  int itemWidth_ = 30;
  // An ItemIndex that names no item yet (-1 for none); read only while the
  // engine has no selection.
  int pendingIndex_ = -1;
  TvxButtonLayout itemLayout_ = blGlyphTop;
  int itemMargin_ = -1;
  int itemSpacing_ = 1;
  bool headerLeftAlignment_ = false;
  std::string itemSkinDataName_ = "listbox";
  std::string headerSkinDataName_ = "menuheader";
  bool useInRibbonAppMenu_ = false;
  bool mouseMoveChangeIndex_ = false;
  bool mouseHeld_ = false;
  int visibleRows_ = 1;
  int visibleCols_ = 1;
};

}  // namespace vx

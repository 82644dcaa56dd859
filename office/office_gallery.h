// The office gallery: a grid of equally sized picture cells (each with an
// optional caption) showing one page of its items, a column at its right with
// a page-up/page-down pair and a button that drops a larger, scrolling view
// of the same items over the gallery.
//
//   TvxSkinOfficeGalleryItem   one cell: picture index, caption, OnClick
//   TvxSkinOfficeGalleryItems  the gallery's collection of them
//   TvxSkinGalleryButton       the drop button of the column ("resizebutton")
//   TvxSkinPopupOfficeGallery  the drop-down view: the gallery's items in a
//                              scrolling grid with a selection of its own, on
//                              the item-list engine (controls/item_list.h)
//   TvxSkinOfficeGallery       the gallery
//
// Indexes (ItemIndex, TopIndex, the hot and drag indexes, the view's own) are
// checked against the item count at every use and follow the items when an
// item is deleted: the deleted item's index is cleared, later ones move down.
// An ItemIndex past the last item is kept and marks nothing until an item
// comes to stand at it.
#pragma once

#include <memory>
#include <string>

#include "controls/drop_down.h"
#include "controls/item_list.h"
#include "controls/skin_button.h"
#include "controls/skin_control.h"
#include "office/office_draw.h"
#include "platform/core/classes.h"
#include "raster/skin_draw.h"

namespace vx {

class TvxSkinOfficeGallery;
class TvxSkinPopupOfficeGallery;
class TvxSkinScrollBar;
class TvxSkinUpDown;
class TvxDataSkinListBox;

// Where an item stands on one view (the gallery or its drop-down view): the
// engine's place (ItemRect in the view's client coordinates, InView,
// Selected) and whether the pointer is on it.
struct TvxGalleryCell : TvxItemPlace {
  bool MouseIn = false;
};

class TvxSkinOfficeGalleryItem : public TCollectionItem {
 public:
  explicit TvxSkinOfficeGalleryItem(TCollection* collection);
  std::string ClassName() const override { return "TvxSkinOfficeGalleryItem"; }

  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int v);
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& v);
  // Copies ImageIndex and Caption from another gallery item.
  void Assign(const TPersistent* source) override;

  // Sender: the gallery.
  TNotifyEvent OnClick;

  // The item on the gallery and in the drop-down view.
  TvxGalleryCell Cell, PopupCell;

 private:
  int imageIndex_ = -1;
  std::string caption_;
};

class TvxSkinOfficeGalleryItems : public TCollection {
 public:
  explicit TvxSkinOfficeGalleryItems(TvxSkinOfficeGallery* gallery);
  TvxSkinOfficeGallery* Gallery() const { return gallery_; }
  TvxSkinOfficeGalleryItem* Add() { return static_cast<TvxSkinOfficeGalleryItem*>(TCollection::Add()); }
  TvxSkinOfficeGalleryItem& operator[](int index) const { return *ItemAs<TvxSkinOfficeGalleryItem>(index); }

 protected:
  // Every change repaints the gallery.
  void Update(TCollectionItem* item) override;
  // Joining items take the selection when they stand at ItemIndex; the
  // gallery's and the view's indexes follow deletions.
  void Notify(TCollectionItem* item, TCollectionNotification action) override;

 private:
  TvxSkinOfficeGallery* gallery_;
};

// The drop button of the gallery's column: a skinned button without caption,
// focus, mask, glow or fade, with the drop mark in its font colour.
class TvxSkinGalleryButton : public TvxSkinButton {
 public:
  explicit TvxSkinGalleryButton(TComponent* owner);
  std::string ClassName() const override { return "TvxSkinGalleryButton"; }
  void ResolveSkinDef() override;
  void DrawButtonFace(TvxBitmap& bmp, const TRect& source, bool active, bool down) override;

 protected:
  void DrawDefaultImage(TvxBitmap& bmp) override;
};

// The look the cells of one paint share (gallery and drop-down view alike).
struct TvxGalleryCellLook {
  // The "listbox" section of the skinned look; null in the plain look.
  const TvxDataSkinListBox* def = nullptr;
  bool skinned = false;
  // The view shows the focus: the skin's focused selection, the focus frame.
  bool focused = false;
  TColor normal = clWindowText, selected = clHighlightText;
  // The selection picture's source.
  TRect source;
  // The content of the skin the look comes from (TvxSkinData::ContentSerial).
  uint64_t skinSerial = 0;
};

class TvxSkinPopupOfficeGallery : public TvxSkinItemList {
 public:
  explicit TvxSkinPopupOfficeGallery(TComponent* owner);
  std::string ClassName() const override { return "TvxSkinPopupOfficeGallery"; }

  TvxSkinOfficeGallery* Gallery() const { return gallery_.get(); }
  void SetGallery(TvxSkinOfficeGallery* g) { gallery_ = g; }
  // The gallery's items.
  TvxSkinOfficeGalleryItems* Items() const;
  TvxGalleryCell& CellOf(int index) const;

  // ---- the engine's view of the items ----
  int ItemCount() const override;
  bool ItemIsHeader(int) const override { return false; }
  bool ItemEnabled(int) const override { return true; }
  TvxItemPlace& ItemPlace(int index) const override { return CellOf(index); }
  std::string ItemText(int index) const override;

  int VisibleCols() const { return visibleCols_; }
  int HotIndex() const { return hotIndex_; }
  // Cells of the gallery's size, VisibleCols a row, scrolled up by ScrollPos.
  void LayoutItems() override;
  // Marks the cell under the pointer (-1 for none); repaints on a change.
  void SetHotItem(int index);
  // Hides the view (through the gallery's drop-down).
  void CloseUp();
  // The keys of the view (the gallery forwards them while it is open).
  void ViewKey(WORD key);

  void ResolveSkinDef() override;
  void WndProc(TMessage& msg) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void MouseDown(TMouseBtn button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseBtn button, TShiftState shift, int x, int y) override;
  bool DoMouseWheel(TShiftState shift, int delta, TPoint mousePos) override;
  // A move selects only while the button is held from a press on a cell.
  bool HotTracks(TShiftState) override { return mouseHeld_; }
  // The release on a cell: select it, close, commit.
  void ItemReleased(int index) override;
  bool ListKey(WORD key, TShiftState shift) override;
  void DrawItem(TCanvas& canvas, int index) override;
  void DrawDefaultImage(TvxBitmap& bmp) override;
  void DrawSkinImage(TvxBitmap& bmp) override;

 private:
  friend class TvxSkinOfficeGallery;
  friend class TvxSkinOfficeGalleryItems;
  // Commits the view's selection to the gallery (its events) after closing.
  void Commit();
  // The hot cell after the cells moved under a still pointer.
  void FollowPointer();
  void PrepareLook(TvxBitmap& bmp);

  TWeakRef<TvxSkinOfficeGallery> gallery_;
  int visibleCols_ = 1;
  int hotIndex_ = -1;
  bool mouseHeld_ = false;
  TvxGalleryCellLook look_;
};

class TvxSkinOfficeGallery : public TvxSkinCustomControl {
 public:
  // The button column's width and the drop button's height.
  static constexpr int kColumnWidth = 15;
  static constexpr int kPopupButtonHeight = 20;
  // The opacity of the selection image under a hot cell.
  static constexpr uint8_t kHotAlpha = 150;

  explicit TvxSkinOfficeGallery(TComponent* owner);
  ~TvxSkinOfficeGallery() override;
  std::string ClassName() const override { return "TvxSkinOfficeGallery"; }
  TvxGalleryCell& CellOf(int index) const;

  // ---- properties ----
  TvxSkinOfficeGalleryItems& Items() { return items_; }
  const TvxSkinOfficeGalleryItems& Items() const { return items_; }
  // Copies the items and repaints; the selection, of the old items, is cleared.
  void SetItems(const TvxSkinOfficeGalleryItems& items);
  TImageList* Images() const { return images_.get(); }
  void SetImages(TImageList* v) { images_.Set(v); }
  int ItemWidth() const { return itemWidth_; }
  // Values of 0 or less are ignored (cell arithmetic divides by them).
  void SetItemWidth(int v);
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int v);
  // The selected item, -1 for none; may name an item not there yet.
  int ItemIndex() const { return itemIndex_; }
  // Selects with events: the Selected flags, repaint, the page scrolled to
  // it, then the item's OnClick and OnItemClick (not while designing or
  // loading, nor for an index past the items). -1 clears the selection.
  void SetItemIndex(int value);
  TvxButtonLayout ItemLayout() const { return itemLayout_; }
  void SetItemLayout(TvxButtonLayout v);
  int ItemMargin() const { return itemMargin_; }
  void SetItemMargin(int v);
  int ItemSpacing() const { return itemSpacing_; }
  void SetItemSpacing(int v);
  int PopupMaxRowCount() const { return popupMaxRowCount_; }
  void SetPopupMaxRowCount(int v) { popupMaxRowCount_ = v; }

  TvxDrawSkinOfficeItemEvent OnDrawItem;
  TNotifyEvent OnItemClick;

  // ---- state ----
  const TRect& ItemsRect() const { return itemsRect_; }
  int TopIndex() const { return topIndex_; }
  int VisibleCols() const { return visibleCols_; }
  int HotIndex() const { return hotIndex_; }
  int LastHotIndex() const { return lastHotIndex_; }
  int VisibleRows() const { return visibleRows_; }
  int ItemsPerPage() const { return itemsPerPage_; }
  TvxSkinUpDown* UpDown() const { return upDown_; }
  TvxSkinGalleryButton* PopupButton() const { return popupButton_; }
  TvxSkinPopupOfficeGallery* Popup() const { return popup_; }
  TvxDropDown& DropDownPopup() const { return *dropDown_; }
  // The drop-down view is showing.
  bool DroppedDown() const;

  // ---- operations ----
  void LayoutItems();
  void PlaceButtons();
  void ScrollToItem(int index);
  void ScrollPageUp();
  void ScrollPageDown();
  // Selects without events.
  void SelectItem(int index);
  void SelectPrevItem();
  void SelectNextItem();
  void SelectPrevRow();
  void SelectNextRow();
  // The first item in view whose rectangle holds the point, else -1.
  int ItemFromPoint(int x, int y) const;
  // Marks the cell under the pointer (-1 for none); repaints on a change.
  void SetHotItem(int index);
  // Opens the drop-down view over the gallery (nothing without items).
  void DropDown();
  void CloseUp();

  void ChangeSkinData() override;
  void ResolveSkinDef() override;
  void Loaded() override;
  void WndProc(TMessage& msg) override;

 protected:
  void DrawDefaultImage(TvxBitmap& bmp) override;
  void DrawSkinImage(TvxBitmap& bmp) override;
  // As an item list: a filled frame, or a kept face that writes every pixel.
  bool ImageCoversAll() override;
  void KeyDown(WORD& key, TShiftState shift) override;
  void MouseDown(TMouseBtn button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseBtn button, TShiftState shift, int x, int y) override;
  bool DoMouseWheel(TShiftState shift, int delta, TPoint mousePos) override;
  void Notification(TComponent* component, TOperation operation) override;
  void BoundsApplied(bool changed, bool resized) override;

 private:
  friend class TvxSkinOfficeGalleryItems;
  friend class TvxSkinPopupOfficeGallery;
  // The cell area before the column is taken off: (2, 2, Width - 2,
  // Height - 2) in the plain look, else NewClRect.
  TRect ClientArea() const { return defIndex_ == -1 ? TRect{2, 2, width_ - 2, height_ - 2} : NewClRect(); }
  int Count() const { return items_.Count(); }
  bool ValidIndex(int i) const { return i >= 0 && i < items_.Count(); }
  void ItemDeleted(int index);
  // The hot cell after the cells moved under a still pointer.
  void FollowPointer();
  void PaintCells(TvxBitmap& bmp);
  bool PageHolds(int index) const { return index >= topIndex_ && index <= topIndex_ + itemsPerPage_ - 1; }
  // The page's last item, at most the last item.
  int PageLast() const;
  void Fire(int index);

  TvxSkinOfficeGalleryItems items_{this};
  TRect itemsRect_;
  int visibleCols_ = 1;
  int hotIndex_ = -1;
  int lastHotIndex_ = -1;
  bool mouseHeld_ = false;
  TImageListRef images_{this};
  int itemWidth_ = 45;
  int itemHeight_ = 45;
  int itemIndex_ = -1;
  TvxButtonLayout itemLayout_ = blGlyphTop;
  int itemMargin_ = -1;
  int itemSpacing_ = 1;
  int popupMaxRowCount_ = 3;
  int topIndex_ = 0;
  int visibleRows_ = 1;
  int itemsPerPage_ = 0;
  TvxSkinUpDown* upDown_ = nullptr;
  TvxSkinGalleryButton* popupButton_ = nullptr;
  TvxSkinPopupOfficeGallery* popup_ = nullptr;
  std::unique_ptr<TvxDropDown> dropDown_;
};

}  // namespace vx

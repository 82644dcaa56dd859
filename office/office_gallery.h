// The office gallery: a grid of equally sized picture cells (each with an
// optional caption) showing one page of its items, a column at its right with
// a page-up/page-down pair and a button that drops a larger, scrolling view
// of the same items over the gallery.
//
//   TvxSkinOfficeGalleryItem   one cell: picture index, caption, OnClick
//   TvxSkinOfficeGalleryItems  the gallery's collection of them
//   TvxSkinGalleryButton       the drop button of the column ("resizebutton")
//   TvxSkinPopupOfficeGallery  the drop-down view: the gallery's items in a
//                              scrolling grid with a selection of its own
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

// Where an item stands on one view (the gallery or its drop-down view).
struct TvxGalleryCell {
  // Client coordinates of the view, from its last layout.
  TRect ItemRect;
  bool InView = false;
  bool Selected = false;
  // The cell under the pointer.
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

// What the gallery and its drop-down view share: the cell drawing.
class TvxOfficeGalleryView : public TvxSkinCustomControl {
 public:
  explicit TvxOfficeGalleryView(TComponent* owner);
  const TRect& ItemsRect() const { return itemsRect_; }
  int VisibleCols() const { return visibleCols_; }
  int HotIndex() const { return hotIndex_; }
  int LastHotIndex() const { return lastHotIndex_; }
  bool MouseHeld() const { return mouseHeld_; }
  // The gallery the view belongs to (itself for the gallery).
  virtual TvxSkinOfficeGallery* Owner() const = 0;
  // The view's place of item index.
  virtual TvxGalleryCell& CellOf(int index) const = 0;
  // The first item in view whose rectangle holds the point, else -1.
  int ItemFromPoint(int x, int y) const;
  // Marks the cell under the pointer (-1 for none); repaints on a change.
  void SetHotItem(int index);
  // After the cells moved under a still pointer: the hot cell is the one
  // under it now.
  void FollowPointer();
  void ResolveSkinDef() override;

 protected:
  int Count() const;
  bool ValidIndex(int i) const { return i >= 0 && i < Count(); }
  // The area of the cells before anything is taken off: (2, 2, Width - 2,
  // Height - 2) in the plain look, else NewClRect.
  TRect ClientArea() const;
  // What the cells of one paint share.
  struct TCellLook {
    // The "listbox" section of the skinned look; null in the plain look.
    const TvxDataSkinListBox* def = nullptr;
    bool skinned = false;
    bool focused = false;
    TColor normal = clWindowText, selected = clHighlightText;
    // The selection picture's source (focused or not).
    TRect source;
  };
  // Paints the frame and every cell in view, clipped to ItemsRect.
  void DrawDefaultImage(TvxBitmap& bmp) override;
  void DrawSkinImage(TvxBitmap& bmp) override;
  void PaintCells(TvxBitmap& bmp);
  void DrawCell(TvxBitmap& bmp, int index, const TCellLook& look);
  // OnDrawItem, or the picture and caption, in r.
  void DrawCellContent(TCanvas& c, int index, TRect r);
  // The content clipped to the cell ir, in the colour.
  void DrawClippedContent(TCanvas& c, int index, const TRect& ir, TColor colour);
  // Whether a cell has anything to draw: OnDrawItem, a caption or a picture.
  bool HasContent(int index) const;
  void SetCellFont(TFont& f, const TCellLook& look);
  virtual void LayoutCells() = 0;
  // The view shows the focus (the skin's focused selection, the focus frame).
  virtual bool ShowsFocus() { return false; }
  // The item deleted at index: the view's indexes follow.
  virtual void ItemDeleted(int index);
  void FollowDeleted(int& i, int index) const;
  friend class TvxSkinOfficeGalleryItems;

  TRect itemsRect_;
  int visibleCols_ = 1;
  int hotIndex_ = -1;
  int lastHotIndex_ = -1;
  bool mouseHeld_ = false;
};

class TvxSkinPopupOfficeGallery : public TvxOfficeGalleryView {
 public:
  static constexpr int kScrollBarWidth = 17;

  explicit TvxSkinPopupOfficeGallery(TComponent* owner);
  std::string ClassName() const override { return "TvxSkinPopupOfficeGallery"; }

  TvxSkinOfficeGallery* Gallery() const { return gallery_.get(); }
  void SetGallery(TvxSkinOfficeGallery* g) { gallery_ = g; }
  TvxSkinOfficeGallery* Owner() const override { return gallery_.get(); }
  TvxGalleryCell& CellOf(int index) const override;
  // The gallery's items.
  TvxSkinOfficeGalleryItems* Items() const;

  int ItemIndex() const { return itemIndex_; }
  // Selects without events: ItemIndex, the Selected flags, repaint, scroll
  // into view. -1 clears the selection; an index past the items is stored
  // and marks nothing.
  void SetItemIndex(int value);
  void SelectItem(int index) { SetItemIndex(index); }

  int ScrollPos() const { return scrollPos_; }
  int ContentBottom() const { return contentBottom_; }
  int LastVisibleBottom() const { return lastVisibleBottom_; }
  TvxSkinScrollBar* ScrollBar() const { return scrollBar_; }

  void LayoutItems();
  // Ranges the scroll bar for the content, or hides it when all fits.
  void UpdateScrollBar();
  void PlaceScrollBar();
  void ScrollTo(int position);
  void ScrollIntoView(int index);
  // Hides the view (the gallery's drop-down closes it).
  void CloseUp();
  // The keys of the view (the gallery forwards them while it is open).
  void ViewKey(WORD key);

  void ChangeSkinData() override;
  void WndProc(TMessage& msg) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void MouseDown(TMouseBtn button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseBtn button, TShiftState shift, int x, int y) override;
  bool DoMouseWheel(TShiftState shift, int delta, TPoint mousePos) override;
  void LayoutCells() override { LayoutItems(); }
  void ItemDeleted(int index) override;
  void BoundsApplied(bool changed, bool resized) override;

 private:
  friend class TvxSkinOfficeGallery;
  friend class TvxSkinOfficeGalleryItems;
  // Commits the view's selection to the gallery (its events) after closing.
  void Commit();
  int MaxScrollPos();

  TWeakRef<TvxSkinOfficeGallery> gallery_;
  TvxSkinScrollBar* scrollBar_ = nullptr;
  int itemIndex_ = -1;
  int scrollPos_ = 0;
  int contentBottom_ = 0;
  int lastVisibleBottom_ = 0;
};

class TvxSkinOfficeGallery : public TvxOfficeGalleryView {
 public:
  // The button column's width and the drop button's height.
  static constexpr int kColumnWidth = 15;
  static constexpr int kPopupButtonHeight = 20;
  // The opacity of the selection image under a hot cell.
  static constexpr uint8_t kHotAlpha = 150;

  explicit TvxSkinOfficeGallery(TComponent* owner);
  ~TvxSkinOfficeGallery() override;
  std::string ClassName() const override { return "TvxSkinOfficeGallery"; }
  TvxSkinOfficeGallery* Owner() const override { return const_cast<TvxSkinOfficeGallery*>(this); }
  TvxGalleryCell& CellOf(int index) const override;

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
  int TopIndex() const { return topIndex_; }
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
  // Opens the drop-down view over the gallery (nothing without items).
  void DropDown();
  void CloseUp();

  void ChangeSkinData() override;
  void Loaded() override;
  void WndProc(TMessage& msg) override;

 protected:
  void KeyDown(WORD& key, TShiftState shift) override;
  void MouseDown(TMouseBtn button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseBtn button, TShiftState shift, int x, int y) override;
  bool DoMouseWheel(TShiftState shift, int delta, TPoint mousePos) override;
  void Notification(TComponent* component, TOperation operation) override;
  void BoundsApplied(bool changed, bool resized) override;
  void LayoutCells() override { LayoutItems(); }
  bool ShowsFocus() override { return HandleAllocated() && Focused(); }
  void ItemDeleted(int index) override;

 private:
  friend class TvxSkinOfficeGalleryItems;
  friend class TvxSkinPopupOfficeGallery;
  bool PageHolds(int index) const { return index >= topIndex_ && index <= topIndex_ + itemsPerPage_ - 1; }
  // The page's last item, at most the last item.
  int PageLast() const;
  void Fire(int index);

  TvxSkinOfficeGalleryItems items_{this};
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

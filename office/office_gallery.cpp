// The office gallery, its items and its drop button (the drop-down view is
// office_gallery_view.cpp, what both share office_gallery_cells.cpp).
#include "office/office_gallery.h"
#include "office/office_gallery_internal.h"

#include <algorithm>

#include "controls/skin_scrollbar.h"
#include "controls/skin_updown.h"
#include "platform/win/window.h"
#include "office/describe_office.h"
#include "platform/gfx/dc.h"
#include "raster/skin_image.h"
#include "raster/vx_bitmap.h"
#include "skin/vxSkinControls.h"

namespace vx {

// ---- items ----------------------------------------------------------------------------------

TvxSkinOfficeGalleryItem::TvxSkinOfficeGalleryItem(TCollection* collection) : TCollectionItem(collection) {}

// An equal value returns early, so no change is reported and nothing is repainted.
void TvxSkinOfficeGalleryItem::SetImageIndex(int v) {
  if (v == imageIndex_) return;
  imageIndex_ = v;
  Changed(false);
}

// Same pattern as SetImageIndex: only a real change reports Changed(false).
void TvxSkinOfficeGalleryItem::SetCaption(const std::string& v) {
  if (v == caption_) return;
  caption_ = v;
  Changed(false);
}

// Only the image index and caption are copied from another gallery item, followed by one change
// report; the cell states and OnClick stay as they were. Any other source goes to the base Assign.
void TvxSkinOfficeGalleryItem::Assign(const TPersistent* source) {
  const auto* s = dynamic_cast<const TvxSkinOfficeGalleryItem*>(source);
  if (!s) {
    TCollectionItem::Assign(source);
    return;
  }
  imageIndex_ = s->imageIndex_;
  caption_ = s->caption_;
  Changed(false);
}

// The gallery pointer is kept so that item changes can repaint it and keep its indexes in step.
TvxSkinOfficeGalleryItems::TvxSkinOfficeGalleryItems(TvxSkinOfficeGallery* gallery)
    : TCollection(ItemClass<TvxSkinOfficeGalleryItem>(), gallery), gallery_(gallery) {}

// After the base update, the gallery is repainted and a dropped view is told to refresh its items.
// Both are skipped while the gallery is being destroyed, since its children may already be gone.
void TvxSkinOfficeGalleryItems::Update(TCollectionItem* item) {
  TCollection::Update(item);
  if (gallery_->HasState(csDestroying)) return;
  gallery_->Invalidate();
  if (TvxSkinPopupOfficeGallery* p = gallery_->Popup()) p->ItemsChanged();
}

void TvxSkinOfficeGalleryItems::Notify(TCollectionItem* item, TCollectionNotification action) {
  TCollection::Notify(item, action);
  if (gallery_->HasState(csDestroying)) return;
  const int index = item->Index();
  // A negative index means the item is not in the collection, so there is no index to follow.
  if (index < 0) return;
  TvxSkinPopupOfficeGallery* popup = gallery_->Popup();
  if (action == cnAdded) {
    // Indexes that named an existing item keep naming it; an index waiting
    // past the items takes the item that comes to stand at it.
    const int before = Count() - 1;
    auto follow = [&](int& i) {
      if (i >= index && i < before) ++i;
    };
    follow(gallery_->itemIndex_);
    follow(gallery_->hotIndex_);
    follow(gallery_->lastHotIndex_);
    auto* it = static_cast<TvxSkinOfficeGalleryItem*>(item);
    // The new cell's selected flag is taken from the adjusted selection, so an index that was
    // waiting past the end marks this item.
    it->Cell.Selected = index == gallery_->itemIndex_;
    if (popup) {
      // The view hears of the insert before its own hot index is moved.
      popup->ItemAdded(index);
      follow(popup->hotIndex_);
      it->PopupCell.Selected = index == popup->ItemIndex();
    }
    return;
  }
  // Every action other than an add is treated as a removal: indexes equal to the gone item become
  // -1, and later ones shift down by one.
  gallery_->ItemDeleted(index);
  if (popup) {
    // The view is told before its hot index is adjusted the same way.
    popup->ItemRemoving(index);
    if (popup->hotIndex_ == index) popup->hotIndex_ = -1;
    else if (popup->hotIndex_ > index) --popup->hotIndex_;
  }
}

// ---- the drop button ---------------------------------------------------------------------------

TvxSkinGalleryButton::TvxSkinGalleryButton(TComponent* owner) : TvxSkinButton(owner) {
  // The button shows only the drawn mark, so it has a fixed 15-pixel width and no text.
  skinDataName_ = "resizebutton";
  defaultWidth_ = 15;
  width_ = 15;
  text_.clear();
  SetCanFocused(false);
}

void TvxSkinGalleryButton::ResolveSkinDef() {
  TvxSkinButton::ResolveSkinDef();
  // With no definition resolved (index -1) there is nothing to strip.
  if (defIndex_ == -1) return;
  // A small button of the column: no window region, glow or fade.
  geo_.SkinMask = nullptr;
  glowlayerpictureindex = -1;
  glowlayermaskpictureindex = -1;
  morphing = false;
}

void TvxSkinGalleryButton::DrawDefaultImage(TvxBitmap& bmp) {
  TvxSkinButton::DrawDefaultImage(bmp);
  // The mark uses the font colour, or the button-shadow colour while disabled.
  DrawGalleryDropMark(bmp.Canvas(), bmp.BoundsRect(), enabled_ ? defaultFont_.Color() : TColor(clBtnShadow));
}

void TvxSkinGalleryButton::DrawButtonFace(TvxBitmap& bmp, const TRect& source, bool active, bool down) {
  TvxSkinButton::DrawButtonFace(bmp, source, active, down);
  // SetFaceFont fills f for the face's state and returns the colour the mark is drawn in.
  TFont f;
  DrawGalleryDropMark(bmp.Canvas(), bmp.BoundsRect(), SetFaceFont(f, active, down));
}

using namespace gallery_cells;

// ---- the gallery -------------------------------------------------------------------------------

TvxSkinOfficeGallery::TvxSkinOfficeGallery(TComponent* owner) : TvxSkinCustomControl(owner) {
  width_ = 250;
  height_ = 100;
  skinDataName_ = "listbox";
  tabStop_ = true;
  // csCaptureMouse lets a press on a cell keep receiving moves and the release for drag-selection.
  controlStyle_ |= csAcceptsControls | csReplicatable | csOpaque | csCaptureMouse | csDoubleClicks;
  SetKeepFaces(true);
  RegisterOfficeDescribers();
  upDown_ = new TvxSkinUpDown(this);
  upDown_->SetKind(sbVertical);
  upDown_->SetUseSkinSize(false);
  upDown_->SetDefaultWidth(15);
  upDown_->SetDefaultHeight(0);
  upDown_->SetParent(this);
  // The up-down scrolls whole pages rather than single items.
  upDown_->OnUpButtonClick = [this](TObject*) { ScrollPageUp(); };
  upDown_->OnDownButtonClick = [this](TObject*) { ScrollPageDown(); };
  popupButton_ = new TvxSkinGalleryButton(this);
  popupButton_->SetParent(this);
  // Focusing can run handlers that free the gallery, so the drop only happens if it is still
  // alive.
  popupButton_->OnClick = [this](TObject*) {
    const TComponentCall call(this);
    if (HandleAllocated() && !Focused() && CanFocus()) SetFocus();
    if (call.Alive()) DropDown();
  };
  popup_ = new TvxSkinPopupOfficeGallery(this);
  popup_->SetGallery(this);
  popup_->SetParent(this);
  popup_->SetPopupMode(true);
  // The drop-down holds references to both the gallery and the view, so it is built only after the
  // view exists.
  dropDown_ = std::make_unique<TvxDropDown>(*this, *popup_);
  // With no items yet, this layout disables both buttons.
  LayoutItems();
  PlaceButtons();
}

TvxSkinOfficeGallery::~TvxSkinOfficeGallery() {
  // The view goes with the gallery; it must not reach the items meanwhile.
  if (popup_) popup_->SetGallery(nullptr);
}

// There is no range check; callers must pass an index below Count().
TvxGalleryCell& TvxSkinOfficeGallery::CellOf(int index) const { return items_[index].Cell; }

// The view counts as dropped only while it still exists and the drop-down reports it shown.
bool TvxSkinOfficeGallery::DroppedDown() const { return popup_ && dropDown_ && dropDown_->Shown(); }

// ---- properties ----

void TvxSkinOfficeGallery::SetItems(const TvxSkinOfficeGalleryItems& items) {
  items_.Assign(&items);
  Invalidate();
}

void TvxSkinOfficeGallery::SetItemWidth(int v) {
  // Non-positive sizes are refused, which keeps the divisions in LayoutItems from dividing by
  // zero.
  if (v <= 0 || v == itemWidth_) return;
  itemWidth_ = v;
  Invalidate();
}

void TvxSkinOfficeGallery::SetItemHeight(int v) {
  if (v <= 0 || v == itemHeight_) return;
  itemHeight_ = v;
  Invalidate();
}

void TvxSkinOfficeGallery::SetItemLayout(TvxButtonLayout v) {
  itemLayout_ = v;
  Invalidate();
}

// Any value is taken, even an unchanged one, and repaints.
void TvxSkinOfficeGallery::SetItemMargin(int v) {
  itemMargin_ = v;
  Invalidate();
}

void TvxSkinOfficeGallery::SetItemSpacing(int v) {
  itemSpacing_ = v;
  Invalidate();
}

// ---- layout ----

void TvxSkinOfficeGallery::LayoutItems() {
  // The item area is the client area minus the right-hand column that holds the up-down and the
  // popup button.
  itemsRect_ = ClientArea();
  itemsRect_.Right -= kColumnWidth;
  const int n = Count();
  // topIndex_ is clamped into 0..n-1 so that a shrunken collection still starts its page on a real
  // item.
  topIndex_ = n == 0 ? 0 : std::clamp(topIndex_, 0, n - 1);
  if (n == 0) {
    itemsPerPage_ = 0;
    visibleRows_ = visibleCols_ = 1;
    if (upDown_) upDown_->SetEnabled(false);
    if (popupButton_) popupButton_->SetEnabled(false);
    return;
  }
  // At least one row and one column are kept even when a cell does not fit. Example: a 230×90 area
  // with 50×40 cells gives 2 rows and 4 columns, so 8 items per page.
  visibleRows_ = std::max(1, itemsRect_.Height() / itemHeight_);
  visibleCols_ = std::max(1, itemsRect_.Width() / itemWidth_);
  itemsPerPage_ = visibleRows_ * visibleCols_;
  // Only cells on the current page get rectangles. Position k on the page gives column k % cols
  // and row k / cols; with 4 columns, k = 5 lands in column 1, row 1.
  for (int i = 0; i < n; ++i) {
    TvxGalleryCell& c = items_[i].Cell;
    c.InView = PageHolds(i);
    if (!c.InView) continue;
    const int k = i - topIndex_;
    const int left = itemsRect_.Left + (k % visibleCols_) * itemWidth_;
    const int top = itemsRect_.Top + (k / visibleCols_) * itemHeight_;
    c.ItemRect = {left, top, left + itemWidth_, top + itemHeight_};
  }
  // Paging and dropping are enabled only when the items do not all fit on one page.
  const bool more = itemsPerPage_ < n;
  if (upDown_) upDown_->SetEnabled(more);
  if (popupButton_) popupButton_->SetEnabled(more);
}

void TvxSkinOfficeGallery::PlaceButtons() {
  if (!upDown_ || !popupButton_) return;
  TRect r = ClientArea();
  // The popup button takes kPopupButtonHeight at the bottom; the up-down fills the rest of the
  // column above it.
  r.Bottom -= kPopupButtonHeight;
  const int w = upDown_->Width();
  upDown_->SetBounds(r.Right - w, r.Top, w, r.Height());
  popupButton_->SetBounds(upDown_->Left(), upDown_->Top() + upDown_->Height(), upDown_->Width(), kPopupButtonHeight);
}

void TvxSkinOfficeGallery::BoundsApplied(bool changed, bool resized) {
  TvxSkinCustomControl::BoundsApplied(changed, resized);
  if (HasState(csDestroying)) return;
  // Only a resize can change the page size, so only a resize lays out again.
  if (resized) {
    const int old = itemsPerPage_;
    LayoutItems();
    const int n = Count();
    if (itemsPerPage_ > old && n > 0) {
      // A grown page is filled from before the current page.
      topIndex_ = std::clamp(topIndex_ + old - itemsPerPage_, 0, n - 1);
      LayoutItems();
      Invalidate();
    }
  }
  // The buttons are placed again on every bounds change, including moves.
  PlaceButtons();
}

// With no items this gives -1, because the last item index is -1.
int TvxSkinOfficeGallery::PageLast() const { return std::min(topIndex_ + itemsPerPage_ - 1, Count() - 1); }

// ---- scrolling ----

void TvxSkinOfficeGallery::ScrollPageUp() {
  const TComponentCall call(this);
  // The layout is refreshed first so that itemsPerPage_ matches the current size.
  LayoutItems();
  if (HandleAllocated() && !Focused() && CanFocus()) SetFocus();
  // Setting the focus can run handlers that free the gallery.
  if (!call.Alive()) return;
  // The view moves back one page, stopping at 0. Example: top 3 with 8 per page gives 0.
  const int top = std::max(0, topIndex_ - itemsPerPage_);
  if (top == topIndex_) return;
  topIndex_ = top;
  LayoutItems();
  Invalidate();
  // Another cell may now be under the pointer, so the hot item is recomputed.
  FollowPointer();
}

void TvxSkinOfficeGallery::ScrollPageDown() {
  const TComponentCall call(this);
  LayoutItems();
  if (HandleAllocated() && !Focused() && CanFocus()) SetFocus();
  if (!call.Alive()) return;
  // There is no next page when the current page already reaches the last item.
  if (itemsPerPage_ == 0 || topIndex_ + itemsPerPage_ >= Count()) return;
  topIndex_ += itemsPerPage_;
  LayoutItems();
  Invalidate();
  FollowPointer();
}

void TvxSkinOfficeGallery::ScrollToItem(int index) {
  LayoutItems();
  const int n = Count();
  if (n == 0 || itemsPerPage_ == 0 || index < 0 || index >= n) return;
  // The top moves by whole pages, keeping the page offset unless it hits 0. Example: top 8, 8 per
  // page, index 20 gives 16; index 2 gives 0.
  int top = topIndex_;
  while (index < top && top > 0) top = std::max(0, top - itemsPerPage_);
  while (index > top + itemsPerPage_ - 1) top += itemsPerPage_;
  if (top == topIndex_) return;
  topIndex_ = top;
  LayoutItems();
  Invalidate();
  FollowPointer();
}

// ---- selection ----

void TvxSkinOfficeGallery::SelectItem(int index) {
  // The selection changes with no events. An index outside the items leaves no cell marked, and
  // ScrollToItem then ignores it.
  itemIndex_ = index;
  const int n = Count();
  for (int i = 0; i < n; ++i) items_[i].Cell.Selected = i == index;
  Invalidate();
  ScrollToItem(index);
}

void TvxSkinOfficeGallery::SetItemIndex(int value) {
  SelectItem(value);
  // Events run only for an existing item, and never while designing or loading.
  if (!ValidIndex(value) || Designing() || HasState(csLoading)) return;
  Fire(value);
}

void TvxSkinOfficeGallery::Fire(int index) {
  const TComponentCall call(this);
  // The item's own OnClick runs first; it may free the gallery, so the gallery-wide OnItemClick is
  // checked against that.
  if (TNotifyEvent e = items_[index].OnClick) e(this);
  if (!call.Alive() || HasState(csDestroying)) return;
  if (TNotifyEvent e = OnItemClick) e(this);
}

void TvxSkinOfficeGallery::SelectPrevItem() {
  LayoutItems();
  if (itemIndex_ < 0 || Count() == 0) return;
  // With no selection nothing happens. A selection off the current page jumps to the page's last
  // item instead. At item 0, i becomes -1 and nothing fires.
  const int i = PageHolds(itemIndex_) ? itemIndex_ - 1 : PageLast();
  if (i >= 0) SetItemIndex(i);
}

void TvxSkinOfficeGallery::SelectNextItem() {
  LayoutItems();
  const int n = Count();
  if (n == 0) return;
  // A selection not on the current page restarts at the page's first item. Past the last item,
  // nothing fires.
  const int i = PageHolds(itemIndex_) ? itemIndex_ + 1 : topIndex_;
  if (i <= n - 1) SetItemIndex(i);
}

void TvxSkinOfficeGallery::SelectPrevRow() {
  LayoutItems();
  if (Count() == 0) return;
  // The selection moves one row up, clamped at 0. Example: 4 columns and item 2 give 0, which
  // fires unless 0 is already selected.
  const int i = std::max(0, PageHolds(itemIndex_) ? itemIndex_ - visibleCols_ : PageLast());
  if (i != itemIndex_) SetItemIndex(i);
}

void TvxSkinOfficeGallery::SelectNextRow() {
  LayoutItems();
  const int n = Count();
  if (n == 0) return;
  // The selection moves one row down, clamped at the last item. Example: 10 items, 4 columns and
  // item 7 give min(9, 11) = 9.
  const int i = std::min(n - 1, PageHolds(itemIndex_) ? itemIndex_ + visibleCols_ : topIndex_);
  if (i != itemIndex_) SetItemIndex(i);
}

void TvxSkinOfficeGallery::ItemDeleted(int index) {
  auto follow = [index](int& i) {
    if (i == index) i = -1;
    else if (i > index) --i;
  };
  follow(itemIndex_);
  follow(hotIndex_);
  follow(lastHotIndex_);
}

int TvxSkinOfficeGallery::ItemFromPoint(int x, int y) const {
  const TPoint p{x, y};
  // Cells are clipped to the item area.
  if (!itemsRect_.Contains(p)) return -1;
  // The first visible cell containing the point wins.
  const int n = items_.Count();
  for (int i = 0; i < n; ++i) {
    const TvxGalleryCell& c = items_[i].Cell;
    if (c.InView && c.ItemRect.Contains(p)) return i;
  }
  return -1;
}

void TvxSkinOfficeGallery::SetHotItem(int index) {
  // MoveHot updates the hot index and the cell flags; the gallery repaints only when it reports a
  // change.
  if (MoveHot(hotIndex_, index, items_.Count(), [this](int i) -> TvxGalleryCell& { return items_[i].Cell; }))
    Invalidate();
}

void TvxSkinOfficeGallery::FollowPointer() {
  SetHotItem(ItemUnderPointer(*this, [this](TPoint p) {
    // The layout is refreshed before the hit-test so that a just-scrolled page is tested with its
    // new rectangles.
    LayoutItems();
    return ItemFromPoint(p.X, p.Y);
  }));
}

void TvxSkinOfficeGallery::ResolveSkinDef() {
  TvxSkinCustomControl::ResolveSkinDef();
  // A definition that FramesCells turns down is dropped, so the default look is painted instead.
  if (defIndex_ != -1 && !FramesCells(Definition())) SetDefIndex(-1);
}

void TvxSkinOfficeGallery::DrawDefaultImage(TvxBitmap& bmp) {
  // The default look is a window-coloured area framed in button shadow, with the cells drawn on
  // top.
  FillFramed(bmp.Canvas(), bmp.BoundsRect(), clWindow, clBtnShadow);
  PaintCells(bmp);
}

void TvxSkinOfficeGallery::DrawSkinImage(TvxBitmap& bmp) {
  TvxSkinCustomControl::DrawSkinImage(bmp);
  PaintCells(bmp);
}

bool TvxSkinOfficeGallery::ImageCoversAll() {
  return DefIndex() == -1 || SkinPartCovers(SkinPicture(), Geometry().skinrect);
}

void TvxSkinOfficeGallery::PaintCells(TvxBitmap& bmp) {
  LayoutItems();
  const int n = items_.Count();
  TCanvas& c = bmp.Canvas();
  TvxGalleryCellLook look;
  // Nothing is drawn over the background when there are no items or PrepareCellLook declines.
  if (n == 0 || !PrepareCellLook(*this, c, HandleAllocated() && Focused(), look)) return;
  HDC dc = c.Handle();
  for (int i = 0; i < n; ++i) {
    const TvxGalleryCell& cell = items_[i].Cell;
    if (!cell.InView) continue;
    // A cell reaching out of the item area (a gallery smaller than a cell)
    // is cut at its edge; the others need no clip of their own.
    if (itemsRect_.Contains(cell.ItemRect)) {
      DrawGalleryCell(*this, *this, &bmp, c, i, cell, look);
      continue;
    }
    // The device context's clip is saved and restored around the clipped cell, so later cells are
    // drawn unclipped.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, itemsRect_.Left, itemsRect_.Top, itemsRect_.Right, itemsRect_.Bottom);
    DrawGalleryCell(*this, *this, nullptr, c, i, cell, look);
    RestoreDC(dc, saved);
  }
}

// ---- the drop-down view ----

void TvxSkinOfficeGallery::DropDown() {
  const int n = Count();
  // Dropping needs items, a window for screen coordinates, and no view already shown.
  if (n == 0 || DroppedDown() || !HandleAllocated()) return;
  LayoutItems();
  const TPoint at = ClientToScreen({0, 0});
  popup_->scrollPos_ = 0;
  popup_->SetSkinDataName(skinDataName_);
  // The view gets the gallery's own skin data, or none when the gallery follows the form's skin.
  // It is set only when it differs from what the view already follows.
  TvxSkinData* own = FollowsFormSkin() ? nullptr : skinData_;
  if ((popup_->FollowsFormSkin() ? nullptr : popup_->SkinData()) != own) popup_->SetSkinData(own);
  // As wide as the gallery with the view's scroll bar in place of the column.
  const int w = width_ + TvxSkinItemList::kScrollBarWidth - kColumnWidth;
  // Rows are the item count divided by the gallery's columns, truncated and capped at
  // popupMaxRowCount_. Example: 30 items in 4 columns give 7 rows.
  const int rows = std::min(popupMaxRowCount_, n / visibleCols_);
  // The height is those rows plus the gallery's non-item height, never less than the gallery
  // itself. Example: height 100, a 90-pixel item area and 7 rows of 40 give 290.
  const int h = std::max(height_, rows * itemHeight_ + height_ - itemsRect_.Height());
  popup_->SetBounds(at.X, at.Y, w, h);
  // The engine's row height: the scroll bar's small step.
  popup_->SetItemHeight(itemHeight_);
  // The window first, so that the scroll bar is in place before the
  // selection is scrolled into view.
  popup_->HandleNeeded();
  popup_->UpdateScrollBar();
  popup_->SetItemIndex(ValidIndex(itemIndex_) ? itemIndex_ : -1);
  const TWeakRef<TvxSkinOfficeGallery> self(this);
  // The close callback holds only a weak reference, since the drop-down may call it after the
  // gallery has gone.
  dropDown_->Open(at, [self] {
    if (TvxSkinOfficeGallery* g = self.get(); g && !g->HasState(csDestroying)) g->CloseUp();
  });
  // Opening may run code that frees the gallery.
  if (!self.get() || HasState(csDestroying)) return;
  popup_->UpdateScrollBar();
  Invalidate();
}

void TvxSkinOfficeGallery::CloseUp() {
  if (!popup_) return;
  if (!popup_->Visible() && !dropDown_->Shown()) return;
  // The view's press and hot item are cleared before hiding, so the next drop starts without
  // either.
  popup_->mouseHeld_ = false;
  popup_->SetHotItem(-1);
  dropDown_->Hide();
  Invalidate();
}

// ---- input ----

void TvxSkinOfficeGallery::KeyDown(WORD& key, TShiftState shift) {
  const TComponentCall call(this);
  TvxSkinCustomControl::KeyDown(key, shift);
  // The base may run handlers that free the gallery or consume the key by zeroing it.
  if (!call.Alive() || key == 0) return;
  // While the view is dropped, every key goes to it and is consumed.
  if (DroppedDown()) {
    popup_->ViewKey(key);
    key = 0;
    return;
  }
  // Without items no key does anything.
  if (Count() == 0) return;
  // Alt with Right or Down drops the view; without Alt those keys move the selection.
  const bool alt = shift & ssAlt;
  switch (key) {
    case VK_PRIOR: ScrollPageUp(); break;
    case VK_NEXT: ScrollPageDown(); break;
    case VK_LEFT: SelectPrevItem(); break;
    case VK_RIGHT:
      if (alt) DropDown();
      else SelectNextItem();
      break;
    case VK_UP: SelectPrevRow(); break;
    case VK_DOWN:
      if (alt) DropDown();
      else SelectNextRow();
      break;
    // Keys not handled here keep their code for further processing.
    default: return;
  }
  key = 0;
}

void TvxSkinOfficeGallery::MouseDown(TMouseBtn button, TShiftState shift, int x, int y) {
  const TComponentCall call(this);
  TvxSkinCustomControl::MouseDown(button, shift, x, y);
  if (!call.Alive() || button != mbLeft) return;
  const int i = ItemFromPoint(x, y);
  if (i == -1) return;
  // A left press on a cell selects it without events and starts drag-selection; lastHotIndex_
  // records that cell.
  SelectItem(i);
  mouseHeld_ = true;
  lastHotIndex_ = i;
}

void TvxSkinOfficeGallery::MouseMove(TShiftState shift, int x, int y) {
  const TComponentCall call(this);
  TvxSkinCustomControl::MouseMove(shift, x, y);
  if (!call.Alive()) return;
  const int i = ItemFromPoint(x, y);
  SetHotItem(i);
  // While the button is held, each move onto a different cell selects it, still without events.
  if (mouseHeld_ && i != -1 && i != lastHotIndex_) {
    SelectItem(i);
    lastHotIndex_ = i;
  }
}

void TvxSkinOfficeGallery::MouseUp(TMouseBtn button, TShiftState shift, int x, int y) {
  const TComponentCall call(this);
  TvxSkinCustomControl::MouseUp(button, shift, x, y);
  if (!call.Alive() || button != mbLeft) return;
  const bool held = mouseHeld_;
  // The press flag is cleared before SetItemIndex, so handlers run with no press in progress.
  mouseHeld_ = false;
  const int i = ItemFromPoint(x, y);
  // Only a press that began on a cell of the gallery ends in a choice.
  if (held && i != -1) SetItemIndex(i);
}

bool TvxSkinOfficeGallery::DoMouseWheel(TShiftState shift, int delta, TPoint mousePos) {
  const TComponentCall call(this);
  if (TvxSkinCustomControl::DoMouseWheel(shift, delta, mousePos)) return true;
  if (!call.Alive()) return false;
  // Each wheel message scrolls one page by its sign, whatever the size of delta, and is always
  // reported as handled.
  if (delta > 0) ScrollPageUp();
  else ScrollPageDown();
  return true;
}

void TvxSkinOfficeGallery::Notification(TComponent* component, TOperation operation) {
  TvxSkinCustomControl::Notification(component, operation);
  images_.Notification(component, operation);
  if (operation != opRemove) return;
  // Children freed elsewhere are forgotten so that later calls skip them.
  if (component == upDown_) upDown_ = nullptr;
  if (component == popupButton_) popupButton_ = nullptr;
  if (component == popup_) popup_ = nullptr;
}

void TvxSkinOfficeGallery::Loaded() {
  TvxSkinCustomControl::Loaded();
  // The selection loaded from the stream is scrolled into view; SetItemIndex fired no events while
  // loading.
  if (itemIndex_ != -1) ScrollToItem(itemIndex_);
}

void TvxSkinOfficeGallery::ChangeSkinData() {
  TvxSkinCustomControl::ChangeSkinData();
  if (HasState(csDestroying)) return;
  // Children get the gallery's own skin data only when it does not follow the form's skin.
  if (!FollowsFormSkin()) {
    if (upDown_) upDown_->SetSkinData(skinData_);
    if (popupButton_) popupButton_->SetSkinData(skinData_);
  }
  PlaceButtons();
  LayoutItems();
  Invalidate();
}

void TvxSkinOfficeGallery::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_GETDLGCODE:
      // Arrow keys are always wanted; all keys are wanted while dropped, so keys such as Escape
      // and Enter reach the view.
      m.Result = DLGC_WANTARROWS | (DroppedDown() ? LRESULT(DLGC_WANTALLKEYS) : 0);
      return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // A press that FocusOnPress turns down is not passed on.
      if (!FocusOnPress(true)) return;
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      const TComponentCall call(this);
      TvxSkinCustomControl::WndProc(m);
      if (!call.Alive() || HasState(csDestroying)) return;
      // Losing focus closes a dropped view.
      if (m.Msg == WM_KILLFOCUS && DroppedDown()) CloseUp();
      if (call.Alive()) Invalidate();
      return;
    }
    case WM_CANCELMODE:
    case CM_CANCELMODE: {
      const TComponentCall call(this);
      // WM_CANCELMODE goes to the base before the close check, and CM_CANCELMODE after it. The
      // view closes only when ClosesOn accepts the message.
      if (m.Msg == WM_CANCELMODE) TvxSkinCustomControl::WndProc(m);
      if (!call.Alive() || HasState(csDestroying)) return;
      if (DroppedDown() && dropDown_->ClosesOn(m)) CloseUp();
      if (m.Msg == CM_CANCELMODE) TvxSkinCustomControl::WndProc(m);
      return;
    }
    case WM_MOUSEWHEEL:
      // While dropped, wheel messages are sent to the view's window and its result is returned.
      if (DroppedDown() && popup_->HandleAllocated()) {
        m.Result = SendMessage(popup_->Handle(), m.Msg, m.WParam, m.LParam);
        return;
      }
      break;
    case CM_MOUSELEAVE:
      // A leave naming no control, or this gallery itself, clears the hot item; leaves from child
      // controls are ignored.
      if (m.LParam == 0 || m.LParam == ToLParam<TControl>(this)) SetHotItem(-1);
      break;
    default: break;
  }
  TvxSkinCustomControl::WndProc(m);
}

}  // namespace vx

// The office gallery's drop-down view: the gallery's items in a scrolling
// grid on the item-list engine, committing on release or Enter.
#include <algorithm>

#include "controls/skin_scrollbar.h"
#include "office/describe_office.h"
#include "office/office_gallery_internal.h"
#include "platform/gfx/dc.h"
#include "platform/win/window.h"
#include "raster/vx_bitmap.h"
#include "skin/vxSkinControls.h"

namespace vx {

using namespace gallery_cells;

// ---- the drop-down view ----------------------------------------------------------------------

TvxSkinPopupOfficeGallery::TvxSkinPopupOfficeGallery(TComponent* owner) : TvxSkinItemList(owner) {
  visible_ = false;
  width_ = 250;
  height_ = 100;
  skinDataName_ = "listbox";
  // The view paints its whole area and captures the mouse while a button is down. Click events are
  // switched off, so a choice comes only through ItemReleased or the keys.
  controlStyle_ = (controlStyle_ | csOpaque | csCaptureMouse) & ~csClickEvents;
  SetTabStop(false);
}

TvxSkinOfficeGalleryItems* TvxSkinPopupOfficeGallery::Items() const {
  TvxSkinOfficeGallery* g = Gallery();
  return g ? &g->Items() : nullptr;
}

// Assumes a gallery and an index below its item count. Callers reach it only after ItemCount or
// ValidIndex has vouched for both.
TvxGalleryCell& TvxSkinPopupOfficeGallery::CellOf(int index) const { return Gallery()->Items()[index].PopupCell; }

int TvxSkinPopupOfficeGallery::ItemCount() const {
  const TvxSkinOfficeGallery* g = Gallery();
  // While the gallery is being destroyed, the view reports no items, so layout, painting and keys
  // leave its dying collection alone.
  return g && !g->HasState(csDestroying) ? g->Items().Count() : 0;
}

std::string TvxSkinPopupOfficeGallery::ItemText(int index) const { return Gallery()->Items()[index].Caption(); }

void TvxSkinPopupOfficeGallery::ResolveSkinDef() {
  TvxSkinItemList::ResolveSkinDef();
  // Once the engine has picked its section, one that cannot frame cells is dropped again (index
  // -1), and the view falls back to the plain look.
  if (defIndex_ != -1 && !FramesCells(Definition())) SetDefIndex(-1);
}

void TvxSkinPopupOfficeGallery::CreateParams(TCreateParams& p) {
  TvxSkinItemList::CreateParams(p);
  // Saves what it covers and drops a shadow, as the other drop-downs do.
  p.WinClassName = "TvxSkinPopupOfficeGallery";
  p.WindowClassStyle |= CS_SAVEBITS | CS_DROPSHADOW;
}

void TvxSkinPopupOfficeGallery::LayoutItems() {
  itemsRect_ = ListArea();
  // The cells stop short of the scroll bar, which takes its width from the right of the list area.
  if (ScrollBar()) itemsRect_.Right -= ScrollBar()->Width();
  lastVisibleBottom_ = 0;
  contentBottom_ = itemsRect_.Top;
  TvxSkinOfficeGallery* g = Gallery();
  const int n = ItemCount();
  if (!g || n == 0) {
    visibleCols_ = 1;
    return;
  }
  const int iw = g->ItemWidth(), ih = g->ItemHeight();
  // Columns are as many whole cells as fit, with at least one. For example, a width of 250 and
  // cells 60 wide give 4 columns, so item 5 lands in row 1, column 1, at Left+60 and
  // Top+ItemHeight.
  visibleCols_ = std::max(1, itemsRect_.Width() / iw);
  for (int i = 0; i < n; ++i) {
    const int top = itemsRect_.Top + (i / visibleCols_) * ih;
    const int left = itemsRect_.Left + (i % visibleCols_) * iw;
    TvxGalleryCell& c = CellOf(i);
    // Rows scrolled past move up by scrollPos_ and leave the item area.
    c.ItemRect = TRect{left, top, left + iw, top + ih}.Offset(0, -scrollPos_);
    const TRect& r = c.ItemRect;
    // A cell counts as in view if it overlaps the item area, or if it is taller than the area and
    // covers it top to bottom.
    c.InView = RectToRectIntersection(r, itemsRect_) || (r.Top <= itemsRect_.Top && r.Bottom >= itemsRect_.Bottom);
    if (c.InView) lastVisibleBottom_ = r.Bottom;
    // Left unscrolled: the bottom of the last row, which is the height the scroll range works
    // from.
    contentBottom_ = top + ih;
  }
}

void TvxSkinPopupOfficeGallery::SetHotItem(int index) {
  // MoveHot clears MouseIn on the old cell and sets it on the new one. The view repaints only when
  // the hot cell really changed.
  if (MoveHot(hotIndex_, index, ItemCount(), [this](int i) -> TvxGalleryCell& { return CellOf(i); })) Invalidate();
}

void TvxSkinPopupOfficeGallery::FollowPointer() {
  // The layout is redone before the hit test because a scroll may have moved the cells under the
  // pointer. A pointer outside the view yields -1 and clears the hot cell.
  SetHotItem(ItemUnderPointer(*this, [this](TPoint p) {
    LayoutItems();
    return ItemFromPoint(p.X, p.Y);
  }));
}

void TvxSkinPopupOfficeGallery::CloseUp() {
  // With a gallery, closing goes through the gallery. A lone view hides its own window without
  // activating anything.
  if (TvxSkinOfficeGallery* g = Gallery()) {
    g->CloseUp();
    return;
  }
  if (HandleAllocated())
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetVisible(false);
}

void TvxSkinPopupOfficeGallery::Commit() {
  // The index is read before closing, and the gallery is held weakly, because CloseUp may run code
  // that frees the gallery.
  const TWeakRef<TvxSkinOfficeGallery> g(Gallery());
  const int i = ItemIndex();
  CloseUp();
  TvxSkinOfficeGallery* gallery = g.get();
  if (!gallery || gallery->HasState(csDestroying)) return;
  // Setting the gallery's index only when it differs means choosing the current item again changes
  // nothing.
  if (i >= 0 && i < gallery->Items().Count() && gallery->ItemIndex() != i) gallery->SetItemIndex(i);
}

void TvxSkinPopupOfficeGallery::ViewKey(WORD key) {
  const TComponentCall call(this);
  const int n = ItemCount();
  const int cur = ItemIndex();
  auto select = [&](int i) {
    // A move to an index out of range, or to the current one, is ignored. Right on the last item
    // therefore stays put.
    if (i != cur && ValidIndex(i)) SetItemIndex(i);
  };
  switch (key) {
    case VK_RETURN:
    case VK_SPACE: Commit(); return;
    case VK_ESCAPE: CloseUp(); return;
    case VK_PRIOR:
    case VK_NEXT:
      if (TvxSkinScrollBar* bar = ScrollBar()) {
        const int step = bar->SmallChange();
        // Page Up and Page Down scroll by the bar's small change and leave the selection where it
        // is.
        bar->SetPosition(bar->Position() + (key == VK_NEXT ? step : -step));
      }
      break;
    case VK_LEFT:
      if (cur > 0) select(cur - 1);
      break;
    case VK_RIGHT: select(cur < 0 ? 0 : cur + 1); break;
    // Up with 4 columns moves from 6 to 2 and from 2 to 0. With no selection (-1) it goes to 0.
    // Down from 6 among 9 items goes to min(8, 10) = 8.
    case VK_UP: select(std::max(0, cur - visibleCols_)); break;
    case VK_DOWN: select(cur < 0 ? 0 : std::min(n - 1, cur + visibleCols_)); break;
    // Unhandled keys return here and skip the pointer re-sync below.
    default: return;
  }
  // Moving the selection can scroll the cells, so the hot cell is re-found under the pointer.
  if (call.Alive()) FollowPointer();
}

bool TvxSkinPopupOfficeGallery::ListKey(WORD key, TShiftState) {
  ViewKey(key);
  // Every key is reported as handled, even one ViewKey ignored.
  return true;
}

void TvxSkinPopupOfficeGallery::MouseDown(TMouseBtn button, TShiftState shift, int x, int y) {
  const TComponentCall call(this);
  TvxSkinItemList::MouseDown(button, shift, x, y);
  // A press counts as held only if the left button went down on a cell; ItemReleased commits only
  // such a press.
  if (call.Alive() && button == mbLeft && ItemFromPoint(x, y) != -1) mouseHeld_ = true;
}

void TvxSkinPopupOfficeGallery::MouseMove(TShiftState shift, int x, int y) {
  const TComponentCall call(this);
  TvxSkinItemList::MouseMove(shift, x, y);
  if (call.Alive()) SetHotItem(ItemFromPoint(x, y));
}

void TvxSkinPopupOfficeGallery::MouseUp(TMouseBtn button, TShiftState shift, int x, int y) {
  const TComponentCall call(this);
  TvxSkinItemList::MouseUp(button, shift, x, y);
  // The held flag is cleared only after the engine's MouseUp has run.
  if (call.Alive() && button == mbLeft) mouseHeld_ = false;
}

void TvxSkinPopupOfficeGallery::ItemReleased(int index) {
  // Only a press that began on a cell of the view ends in a choice.
  if (!mouseHeld_) return;
  // Clearing the flag first keeps a second release from committing again.
  mouseHeld_ = false;
  SetItemIndex(index);
  Commit();
}

bool TvxSkinPopupOfficeGallery::DoMouseWheel(TShiftState shift, int delta, TPoint mousePos) {
  const TComponentCall call(this);
  const bool done = TvxSkinItemList::DoMouseWheel(shift, delta, mousePos);
  // A wheel turn scrolls the cells under a pointer that stays still, so the hot cell is
  // recomputed.
  if (call.Alive()) FollowPointer();
  return done;
}

void TvxSkinPopupOfficeGallery::PrepareLook(TvxBitmap& bmp) {
  // The view never has the focus. Without the "listbox" section no cell is drawn.
  PrepareCellLook(*this, bmp.Canvas(), false, look_);
}

void TvxSkinPopupOfficeGallery::DrawDefaultImage(TvxBitmap& bmp) {
  PrepareLook(bmp);
  TvxSkinItemList::DrawDefaultImage(bmp);
}

void TvxSkinPopupOfficeGallery::DrawSkinImage(TvxBitmap& bmp) {
  PrepareLook(bmp);
  TvxSkinItemList::DrawSkinImage(bmp);
}

void TvxSkinPopupOfficeGallery::DrawItem(TCanvas& c, int index) {
  TvxSkinOfficeGallery* g = Gallery();
  // With a section in use whose look is not skinned (no "listbox" section), no cell is painted.
  if (!g || !ValidIndex(index) || (defIndex_ != -1 && !look_.skinned)) return;
  // The engine has clipped the canvas to the item area.
  DrawGalleryCell(*this, *g, nullptr, c, index, CellOf(index), look_);
}

void TvxSkinPopupOfficeGallery::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_MOUSEACTIVATE:
      // Clicking the drop-down does not activate its window, so the window that opened it keeps
      // the activation.
      m.Result = MA_NOACTIVATE;
      return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // The view never takes the focus; its presses are its own.
      TvxSkinCustomControl::WndProc(m);
      return;
    case CM_MOUSELEAVE:
      // The hot cell is cleared when the leave notice names this view or no control. Either way,
      // the message still goes on to the engine.
      if (m.LParam == 0 || m.LParam == ToLParam<TControl>(this)) SetHotItem(-1);
      break;
    default: break;
  }
  TvxSkinItemList::WndProc(m);
}

}  // namespace vx

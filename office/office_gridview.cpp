// The office grid view: its items, their collection, the grouped cell layout,
// the row keys, both click models and both looks.
#include "office/office_gridview.h"

#include <algorithm>

#include "controls/skin_scrollbar.h"
#include "office/describe_office.h"
#include "platform/gfx/dc.h"
#include "raster/vx_bitmap.h"
#include "skin/vxSkinControls.h"

namespace vx {

// ---- items ----------------------------------------------------------------------------------

TvxSkinOfficeGridViewItems::TvxSkinOfficeGridViewItems(TvxSkinOfficeGridView* grid) : TvxListItemsOf(grid) {}

TvxSkinOfficeGridView* TvxSkinOfficeGridViewItems::GridView() const {
  // List() is the grid handed to the constructor, so the downcast holds for every collection the
  // grid creates.
  return static_cast<TvxSkinOfficeGridView*>(List());
}

// ---- the grid: properties -------------------------------------------------------------------

TvxSkinOfficeGridView::TvxSkinOfficeGridView(TComponent* owner) : TvxSkinItemList(owner) {
  skinDataName_ = "listbox";
  RegisterOfficeDescribers();
}

TvxSkinOfficeGridView::~TvxSkinOfficeGridView() = default;

void TvxSkinOfficeGridView::SetItems(const TvxSkinOfficeGridViewItems& items) {
  // Assign copies the other collection's items into this one; ItemsChanged then repaints and
  // re-ranges the scroll bar.
  items_.Assign(&items);
  ItemsChanged();
}

void TvxSkinOfficeGridView::SetItemWidth(int v) {
  // The layout divides by it.
  if (v <= 0 || v == itemWidth_) return;
  itemWidth_ = v;
  Invalidate();
  // Another column count: another content height.
  UpdateScrollBar();
}

int TvxSkinOfficeGridView::ItemIndex() const {
  const int i = TvxSkinItemList::ItemIndex();
  // With no engine selection, a waiting index is reported. After SetItemIndex(5) on 3 items,
  // ItemIndex reads 5 while nothing is marked.
  return i != -1 ? i : pendingIndex_;
}

void TvxSkinOfficeGridView::SelectItem(int index) {
  // Only an index at or past the count waits. A negative one takes the path below, which clears
  // both the waiting index and the engine's selection.
  if (index >= ItemCount()) {
    // Kept for the item that comes to stand there; nothing is marked.
    TvxSkinItemList::SelectItem(-1);
    pendingIndex_ = index;
    return;
  }
  pendingIndex_ = -1;
  TvxSkinItemList::SelectItem(index);
}

void TvxSkinOfficeGridView::SetItemIndex(int value) {
  SelectItem(value);
  // A waiting or negative index never fires events. Neither does a change made in the
  // application-menu model, where ClickItem is called explicitly.
  if (!ValidIndex(value) || Designing() || HasState(csLoading) || useInRibbonAppMenu_) return;
  ClickItem();
}

void TvxSkinOfficeGridView::ClickItem() {
  // This reads the engine's own selection, so a waiting index never clicks.
  const int index = TvxSkinItemList::ItemIndex();
  if (index == -1) return;
  // The handlers may change the items: the grid's event runs whatever the
  // item's did.
  const TComponentCall call(this);
  // The handler is taken into a local before it is called.
  if (TNotifyEvent e = items_[index].OnClick) e(this);
  // If the item's handler freed the grid, or started its destruction, OnItemClick is skipped.
  if (!call.Alive() || HasState(csDestroying)) return;
  if (TNotifyEvent e = OnItemClick) e(this);
}

void TvxSkinOfficeGridView::SetItemLayout(TvxButtonLayout v) {
  // These three setters repaint even when the value has not changed.
  itemLayout_ = v;
  Invalidate();
}

void TvxSkinOfficeGridView::SetItemMargin(int v) {
  itemMargin_ = v;
  Invalidate();
}

void TvxSkinOfficeGridView::SetItemSpacing(int v) {
  itemSpacing_ = v;
  Invalidate();
}

void TvxSkinOfficeGridView::SetHeaderLeftAlignment(bool v) {
  if (v == headerLeftAlignment_) return;
  headerLeftAlignment_ = v;
  Invalidate();
}

void TvxSkinOfficeGridView::SetItemSkinDataName(const std::string& v) {
  if (v == itemSkinDataName_) return;
  itemSkinDataName_ = v;
  Invalidate();
}

void TvxSkinOfficeGridView::SetHeaderSkinDataName(const std::string& v) {
  if (v == headerSkinDataName_) return;
  headerSkinDataName_ = v;
  Invalidate();
}

void TvxSkinOfficeGridView::Notification(TComponent* component, TOperation operation) {
  TvxSkinItemList::Notification(component, operation);
  // The image reference sees the notice too, so it drops an image list that is being freed.
  images_.Notification(component, operation);
}

// ---- the collection's notices -----------------------------------------------------------------

void TvxSkinOfficeGridView::ItemAdded(int index) {
  if (index < 0) return;
  TvxSkinItemList::ItemAdded(index);
  // A waiting ItemIndex takes the item that now stands at it.
  if (pendingIndex_ != -1 && TvxSkinItemList::ItemIndex() == -1 && pendingIndex_ < ItemCount()) {
    const int i = pendingIndex_;
    pendingIndex_ = -1;
    TvxSkinItemList::SelectItem(i);
  }
}

void TvxSkinOfficeGridView::ItemRemoving(int index) {
  if (index < 0) return;
  // A selection in place outranks a waiting index, which must not come back
  // when the selected item goes.
  if (TvxSkinItemList::ItemIndex() != -1) pendingIndex_ = -1;
  TvxSkinItemList::ItemRemoving(index);
}

// ---- layout ---------------------------------------------------------------------------------

void TvxSkinOfficeGridView::LayoutItems() {
  itemsRect_ = ListArea();
  if (TvxSkinScrollBar* bar = ScrollBar()) itemsRect_.Right -= bar->Width();
  const int ih = ItemHeight(), hh = HeaderHeight();
  const TRect& a = itemsRect_;
  // Rows are only counted here. The cells themselves are placed by the walk below.
  visibleRows_ = std::max(1, a.Height() / ih);
  // SetItemWidth never lets itemWidth_ fall to 0 or below, so this division is defined.
  visibleCols_ = std::max(1, a.Width() / itemWidth_);
  lastVisibleBottom_ = 0;
  int y = a.Top, x = a.Left, inRow = 0;
  const int n = ItemCount();
  for (int i = 0; i < n; ++i) {
    TRect r;
    if (ItemIsHeader(i)) {
      // A header closes the current row, even an empty one or a header's.
      x = a.Left;
      // Take 3 columns, ih 30, hh 20 and Top 0, with a header at 0 and cells 1 to 4. The header
      // spans 0 to 20, cells 1 to 3 sit at y 20 and cell 4 wraps to 50. A header at 5 then starts
      // at 80 and spans 80 to 100.
      if (i > 0) y += ih;
      r = {x, y, x + a.Width(), y + hh};
      y += hh;
      inRow = 0;
    } else {
      // A full row wraps before the cell is placed, so a new row begins only when a cell needs it.
      if (inRow == visibleCols_) {
        y += ih;
        x = a.Left;
        inRow = 0;
      }
      r = {x, y, x + itemWidth_, y + ih};
      x += itemWidth_;
      ++inRow;
    }
    TvxItemPlace& p = ItemPlace(i);
    p.ItemRect = r.Offset(0, -scrollPos_);
    const TRect& s = p.ItemRect;
    // The same rule as the engine uses: overlapping the area, or taller than it and spanning it.
    p.InView = RectToRectIntersection(s, a) || (s.Top <= a.Top && s.Bottom >= a.Bottom);
    if (p.InView) lastVisibleBottom_ = s.Bottom;
  }
  // One cell row below the last row's start (a trailing header gets an empty
  // row); nothing to scroll without items.
  contentBottom_ = n == 0 ? a.Top : y + ih;
}

int TvxSkinOfficeGridView::PageItemCount() {
  LayoutItems();
  // Whole rows in the area times the columns, with at least one. A height of 95, ih 30 and 3
  // columns give 3 × 3 = 9.
  const int n = itemsRect_.Height() / ItemHeight() * visibleCols_;
  return n > 0 ? n : 1;
}

// ---- keys -----------------------------------------------------------------------------------

void TvxSkinOfficeGridView::SelectPrevRow() {
  // The layout is refreshed first so visibleCols_ matches the current width.
  LayoutItems();
  const int cur = TvxSkinItemList::ItemIndex();
  // Without a selection, Up does nothing, while Down starts from the first selectable item.
  if (cur < 0) return;
  // The cell a row up, unless a header lies between: then the cells before it.
  const int a = std::max(0, cur - visibleCols_);
  int start = a;
  // Suppose 3 columns, cur 7 and a header at 5. The scan from 7 down to 4 stops at 5. The walk
  // from 5 downward then picks the first selectable item other than cur, in the previous group.
  // With no header in between, it tries 4 first.
  for (int i = cur; i >= a; --i) {
    if (ItemIsHeader(i)) {
      start = i;
      break;
    }
  }
  for (int i = start; i >= 0; --i) {
    if (i != cur && Selectable(i)) {
      SetItemIndex(i);
      return;
    }
  }
}

void TvxSkinOfficeGridView::SelectNextRow() {
  LayoutItems();
  const int n = ItemCount();
  if (n == 0) return;
  const int cur = TvxSkinItemList::ItemIndex();
  // The cell a row down, unless a header lies between: then the cells after it.
  const int from = cur < 0 ? 0 : cur;
  // With no selection the window collapses to item 0, so the walk below picks the first selectable
  // item.
  const int t = cur < 0 ? 0 : std::min(cur + visibleCols_, n - 1);
  int start = t;
  for (int i = from; i <= t; ++i) {
    if (ItemIsHeader(i)) {
      start = i;
      break;
    }
  }
  // The walk stops at the first selectable item other than cur. If none exists, the selection
  // stays.
  for (int i = start; i < n; ++i) {
    if (i != cur && Selectable(i)) {
      SetItemIndex(i);
      return;
    }
  }
}

bool TvxSkinOfficeGridView::ListKey(WORD key, TShiftState shift) {
  // Without items no key does anything.
  if (ItemCount() == 0) return false;
  switch (key) {
    case VK_RETURN:
    case VK_SPACE:
      // Enter and Space are handled only in the application-menu model. In the ordinary model they
      // are passed on unhandled.
      if (!useInRibbonAppMenu_) return false;
      ClickItem();
      return true;
    case VK_UP: SelectPrevRow(); return true;
    case VK_DOWN: SelectNextRow(); return true;
    case VK_LEFT: SelectPrevItem(); return true;
    case VK_RIGHT: SelectNextItem(); return true;
    default: return TvxSkinItemList::ListKey(key, shift);
  }
}

// ---- the mouse ------------------------------------------------------------------------------

bool TvxSkinOfficeGridView::HotTracks(TShiftState shift) {
  // The selection follows the pointer if MouseMoveChangeIndex is set, or while a left press that
  // began on a cell is held.
  return mouseMoveChangeIndex_ || (mouseHeld_ && (shift & ssLeft));
}

void TvxSkinOfficeGridView::MouseDown(TMouseBtn button, TShiftState shift, int x, int y) {
  const TComponentCall call(this);
  TvxSkinItemList::MouseDown(button, shift, x, y);
  if (!call.Alive() || button != mbLeft) return;
  // The engine selected the cell pressed, if any.
  const int i = ItemFromPoint(x, y);
  // A press on a header or on empty space does not count as held, so dragging from there selects
  // nothing.
  mouseHeld_ = i != -1 && !ItemIsHeader(i);
  // A real selection outranks a waiting index, which would otherwise come back when that selection
  // is cleared.
  if (TvxSkinItemList::ItemIndex() != -1) pendingIndex_ = -1;
}

void TvxSkinOfficeGridView::MouseMove(TShiftState shift, int x, int y) {
  const TComponentCall call(this);
  TvxSkinItemList::MouseMove(shift, x, y);
  if (call.Alive() && TvxSkinItemList::ItemIndex() != -1) pendingIndex_ = -1;
}

void TvxSkinOfficeGridView::MouseUp(TMouseBtn button, TShiftState shift, int x, int y) {
  // Unlike the drop-down view, the held flag is dropped before the engine's MouseUp runs. Hot
  // tracking by a held button therefore ends before that release is handled.
  if (button == mbLeft) mouseHeld_ = false;
  TvxSkinItemList::MouseUp(button, shift, x, y);
}

void TvxSkinOfficeGridView::ItemReleased(int index) {
  const TComponentCall call(this);
  // Events here in the ordinary model...
  SetItemIndex(index);
  // ...and here in the application menu's.
  if (call.Alive() && useInRibbonAppMenu_ && !Designing()) ClickItem();
}

// ---- painting -------------------------------------------------------------------------------

void TvxSkinOfficeGridView::DrawItem(TCanvas& c, int index) {
  if (!ValidIndex(index)) return;
  // Index -1 means no skin section is in use, so the plain look applies.
  if (defIndex_ == -1) {
    DrawPlainItem(c, index);
  } else {
    DrawSkinItem(c, index);
  }
}

void TvxSkinOfficeGridView::DrawContent(TCanvas& c, int index, TRect layout, TRect owner) {
  // A custom handler gets the whole cell rectangle and nothing else is drawn. The inset layout
  // rectangle goes unused.
  if (TvxDrawSkinOfficeItemEvent e = OnDrawItem) {
    e(c, index, owner);
    return;
  }
  const TvxSkinOfficeGridViewItem& it = items_[index];
  // A clear brush lets the caption draw over the background already filled. The brush is set back
  // to solid afterwards.
  c.Brush().SetStyle(bsClear);
  DrawImageAndText(c, layout, itemMargin_, itemSpacing_, itemLayout_, it.caption_, images_.get(), it.imageIndex_,
                   false, it.enabled_, false, 0);
  c.Brush().SetStyle(bsSolid);
}

void TvxSkinOfficeGridView::DrawPlainItem(TCanvas& c, int index) {
  const TvxSkinOfficeGridViewItem& it = items_[index];
  const TRect ir = it.place_.ItemRect;
  if (ir.IsEmpty()) return;
  HDC dc = c.Handle();
  // The clip keeps the content inside its cell. Both the header path and the cell path restore the
  // DC before returning.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, ir.Left, ir.Top, ir.Right, ir.Bottom);
  if (it.header_) {
    DrawPlainHeader(c, ir, it.caption_, HeaderAlignment());
    RestoreDC(dc, saved);
    return;
  }
  const bool sel = it.place_.Selected;
  c.Brush().SetStyle(bsSolid);
  c.Brush().SetColor(sel ? TColor(clHighlight) : TColor(clWindow));
  c.FillRect(ir);
  c.Font().Assign(defaultFont_);
  // Selected cells take the highlight text colour, then disabled cells take the grey, then the
  // rest use the window text colour.
  c.Font().SetColor(sel ? TColor(clHighlightText) : it.enabled_ ? TColor(clWindowText) : kGrayText);
  DrawContent(c, index, ir.Inflate(-2, -2), ir);
  // The focus rectangle marks the selected cell only while the grid has the focus.
  if (sel && HandleAllocated() && Focused()) c.DrawFocusRect(ir);
  RestoreDC(dc, saved);
}

void TvxSkinOfficeGridView::DrawSkinItem(TCanvas& c, int index) {
  const TvxSkinData* skin = LoadedSkin();
  if (!skin) return;
  const bool header = items_[index].header_;
  const std::string& name = header ? headerSkinDataName_ : itemSkinDataName_;
  // A section of that name but of another class: those items look plain.
  const bool named = skin->GetControlIndex(name) >= 0;
  if (header) {
    // An unnamed header falls back to the "label" section. If that is missing too, def is null and
    // DrawSkinHeaderItem draws nothing.
    const auto* def = FindControlDef<TvxDataSkinLabelControl>(skin, named ? name : std::string("label"));
    if (named && !def) {
      DrawPlainItem(c, index);
      return;
    }
    DrawSkinHeaderItem(c, index, def);
    return;
  }
  // A cell with no section of its name is not drawn at all.
  if (!named) return;
  const auto* def = FindControlDef<TvxDataSkinListBox>(skin, name);
  if (!def) {
    DrawPlainItem(c, index);
    return;
  }
  DrawSkinCell(c, index, *def);
}

void TvxSkinOfficeGridView::DrawSkinHeaderItem(TCanvas& c, int index, const TvxDataSkinLabelControl* def) {
  const TvxSkinOfficeGridViewItem& it = items_[index];
  const TRect ir = it.place_.ItemRect;
  if (!def || ir.IsEmpty()) return;
  // The text rectangle is relative to the cell, inset by 1 px. Left alignment moves its left edge
  // to the section's client rectangle.
  TRect text{1, 1, ir.Width() - 1, ir.Height() - 1};
  if (headerLeftAlignment_) text.Left = def->clientrect.Left;
  DrawSkinHeader(c, ir, it.caption_, def, text, HeaderAlignment());
}

void TvxSkinOfficeGridView::DrawSkinCell(TCanvas& c, int index, const TvxDataSkinListBox& def) {
  const TvxSkinData* skin = LoadedSkin();
  const TvxSkinOfficeGridViewItem& it = items_[index];
  const TRect ir = it.place_.ItemRect;
  const int w = ir.Width(), h = ir.Height();
  if (!skin || w <= 0 || h <= 0) return;
  // When both the section's font colour and the disabled colour are 0, disabled text falls back to
  // kGrayText.
  if (def.fontcolor == 0 && disabledFontColor_ == 0) disabledFontColor_ = kGrayText;
  const bool focused = HandleAllocated() && Focused();
  // A selected enabled cell is composed on a bitmap the size of the cell, at local coordinates
  // (hence the text inset of 2 to w-2). The selection image is used, or a highlight fill when
  // there is none, and the bitmap is then drawn at the cell's corner.
  if (it.place_.Selected && it.enabled_) {
    TvxBitmap bmp(w, h);
    if (!DrawSelectionImage(bmp, def, focused)) FillSolidRect(bmp.DC(), bmp.BoundsRect(), skin->SkinColors.chighlight);
    TCanvas& bc = bmp.Canvas();
    SetItemFont(bc.Font(), def);
    bc.Font().SetColor(focused ? def.focusfontcolor : def.activefontcolor);
    const TRect t{2, 2, w - 2, h - 2};
    DrawContent(bc, index, t, t);
    bmp.Draw(c, ir.Left, ir.Top);
    return;
  }
  const std::string& frame = skinDataName_;
  // Only these frame sections use the section's font colour. Other frames use the skin's button
  // text colour.
  const bool ownColour = frame == "listbox" || frame == "memo" || frame == "menupagepanel";
  HDC dc = c.Handle();
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, ir.Left, ir.Top, ir.Right, ir.Bottom);
  SetItemFont(c.Font(), def);
  c.Font().SetColor(!it.enabled_ ? disabledFontColor_ : ownColour ? def.fontcolor : skin->SkinColors.cbtntext);
  const TRect r = ir.Inflate(-2, -2);
  DrawContent(c, index, r, r);
  RestoreDC(dc, saved);
}

}  // namespace vx

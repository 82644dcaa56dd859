// The item-list engine: layout, scrolling, selection, keys, mouse and the
// shared drawing helpers of the lists that draw their own items.
#include "controls/item_list.h"

#include <algorithm>
#include <utility>

#include "controls/skin_scrollbar.h"
#include "platform/framework/imglist.h"
#include "platform/gfx/text.h"
#include "raster/skin_draw.h"
#include "raster/skin_image.h"
#include "raster/vx_bitmap.h"
#include "skin/vxSkinControls.h"

namespace vx {

// Accepting child controls is what lets the scroll bar made in MakeScrollBar be parented to the
// list. The tab stop lets the list take focus, so the keys handled in KeyDown reach it.
TvxSkinItemList::TvxSkinItemList(TComponent* owner) : TvxSkinCustomControl(owner) {
  controlStyle_ |= csAcceptsControls | csReplicatable;
  width_ = 150;
  height_ = 150;
  SetTabStop(true);
}

TvxSkinItemList::~TvxSkinItemList() = default;

bool TvxSkinItemList::Selectable(int index) const {
  // ValidIndex is tested first, so the virtual header and enabled accessors are never asked about
  // an index outside the items.
  return ValidIndex(index) && !ItemIsHeader(index) && ItemEnabled(index);
}

// ---- properties -----------------------------------------------------------------------------

void TvxSkinItemList::SetItemHeight(int v) {
  // The page arithmetic divides by it.
  if (v <= 0 || v == itemHeight_) return;
  itemHeight_ = v;
  // DoMouseWheel steps by the bar's SmallChange, so one wheel notch moves the items by one row.
  if (scrollBar_) scrollBar_->SetSmallChange(v);
  Invalidate();
  UpdateScrollBar();
}

void TvxSkinItemList::SetHeaderHeight(int v) {
  if (v <= 0 || v == headerHeight_) return;
  headerHeight_ = v;
  Invalidate();
  UpdateScrollBar();
}

// ---- layout and scrolling -------------------------------------------------------------------

TRect TvxSkinItemList::ListArea() {
  // A DefIndex of -1 means the control has no skin section, so the items get a fixed 2-pixel
  // inset.
  if (defIndex_ == -1) return {2, 2, width_ - 2, height_ - 2};
  return NewClRect();
}

void TvxSkinItemList::LayoutItems() {
  itemsRect_ = ListArea();
  // The bar sits inside ListArea, so the rows are narrowed by its width. This is why LayoutItems
  // runs again whenever the bar is made or freed.
  if (scrollBar_) itemsRect_.Right -= scrollBar_->Width();
  lastVisibleBottom_ = 0;
  int y = itemsRect_.Top;
  const int n = ItemCount();
  for (int i = 0; i < n; ++i) {
    const int h = ItemIsHeader(i) ? headerHeight_ : itemHeight_;
    TvxItemPlace& p = ItemPlace(i);
    // Rows are stacked in unscrolled coordinates and then moved up by scrollPos_. Example:
    // headerHeight 20, itemHeight 30, area top 2, scrollPos 25. Header 0 spans 2..22 and is placed
    // at -23..-3; item 1 spans 22..52 and is placed at -3..27.
    p.ItemRect = TRect{itemsRect_.Left, y, itemsRect_.Right, y + h}.Offset(0, -scrollPos_);
    const TRect& r = p.ItemRect;
    p.InView = RectToRectIntersection(r, itemsRect_) || (r.Top <= itemsRect_.Top && r.Bottom >= itemsRect_.Bottom);
    // Items are walked top to bottom, so the value left at the end is the bottom of the lowest
    // item in view.
    if (p.InView) lastVisibleBottom_ = r.Bottom;
    y += h;
  }
  // contentBottom_ is the unscrolled bottom of the last item, or the area's top when there are no
  // items.
  contentBottom_ = y;
}

int TvxSkinItemList::RangeAndPage(int& page) {
  LayoutItems();
  // Example: 10 rows of 30 from top 2 give contentBottom 302 and range 300. An area 146 high gives
  // page 146, so MaxScrollPos is 154. When page is at least the range, both come back as 0,
  // meaning nothing scrolls.
  const int range = contentBottom_ - itemsRect_.Top;
  page = itemsRect_.Height();
  if (page >= range) {
    page = 0;
    return 0;
  }
  return range;
}

int TvxSkinItemList::MaxScrollPos() {
  int page = 0;
  const int range = RangeAndPage(page);
  return range == 0 ? 0 : range - page;
}

void TvxSkinItemList::UpdateScrollBar() {
  // The bar is a child window, so nothing is done before the handle exists. The flag stops
  // reentry: making, freeing or ranging the bar can lead back here through ScrollTo. The Guard
  // clears the flag on every return path.
  if (!HandleAllocated() || inUpdateBar_ || HasState(csDestroying)) return;
  struct Guard {
    bool& f;
    ~Guard() { f = false; }
  } guard{inUpdateBar_};
  inUpdateBar_ = true;
  int page = 0;
  const int range = RangeAndPage(page);
  // The items never stay scrolled past the content (nothing would scroll them back).
  const int pos = std::clamp(scrollPos_, 0, range == 0 ? 0 : range - page);
  if (pos != scrollPos_) {
    scrollPos_ = pos;
    LayoutItems();
    Invalidate();
  }
  // When everything fits, the bar is freed and the rows are laid out again at the full width.
  if (range == 0) {
    if (scrollBar_) {
      FreeScrollBar();
      LayoutItems();
      Invalidate();
    }
    return;
  }
  // Making the bar narrows the area, so the items are laid out again before the range is set.
  if (!scrollBar_) {
    MakeScrollBar();
    LayoutItems();
  }
  // Max is the last pixel row: the bar's positions are 0 .. range - page.
  scrollBar_->SetRange(0, range - 1, page, scrollPos_);
  // A page click moves the items by one full page height.
  scrollBar_->SetLargeChange(page);
}

TvxSkinScrollBar* TvxSkinItemList::MakeScrollBar() {
  // The bar is set up hidden and is shown only once it has been placed, so it never appears at a
  // stale position.
  auto* bar = new TvxSkinScrollBar(this);
  bar->SetVisible(false);
  bar->SetKind(sbVertical);
  bar->SetSkinDataName("vscrollbar");
  bar->SetDefaultHeight(0);
  bar->SetDefaultWidth(scrollBarWidth_);
  bar->SetSmallChange(itemHeight_);
  bar->SetLargeChange(itemHeight_);
  if (!FollowsFormSkin()) bar->SetSkinData(skinData_);
  bar->SetParent(this);
  // FreeNotification makes Notification clear scrollBar_ if the bar is destroyed by anything other
  // than FreeScrollBar.
  FreeNotification(bar);
  bar->OnChange = [this](TObject*) {
    // scrollBar_ is checked because the bar may already have been detached by FreeScrollBar.
    if (scrollBar_) ScrollTo(scrollBar_->Position());
  };
  scrollBar_ = bar;
  PlaceScrollBar();
  bar->Show();
  Invalidate();
  return bar;
}

void TvxSkinItemList::FreeScrollBar() {
  TvxSkinScrollBar* bar = scrollBar_;
  if (!bar) return;
  // The pointer and the handler are cleared before the bar goes, so no change event from the dying
  // bar reaches ScrollTo.
  scrollBar_ = nullptr;
  bar->OnChange = nullptr;
  bar->Hide();
  // Freed from its own handler, it goes when that call returns.
  bar->Free();
}

void TvxSkinItemList::PlaceScrollBar() {
  if (!scrollBar_) return;
  const TRect r = ListArea();
  const int w = scrollBar_->Width();
  // The bar is placed on ListArea's right edge at the area's full height, which is the same strip
  // LayoutItems takes off the rows.
  scrollBar_->SetBounds(r.Right - w, r.Top, w, r.Height());
}

void TvxSkinItemList::ScrollTo(int position) {
  // No clamping is done here; UpdateScrollBar pulls an out-of-range position back inside the
  // content.
  scrollPos_ = position;
  Invalidate();
  UpdateScrollBar();
}

void TvxSkinItemList::ScrollIntoView(int index) {
  if (!ValidIndex(index)) return;
  LayoutItems();
  const TRect r = ItemPlace(index).ItemRect;
  // c is the item in unscrolled coordinates, so the target positions below are computed from it.
  const TRect c = r.Offset(0, scrollPos_);
  int pos = scrollPos_;
  // Example: area 2..148, rows of 30, scrollPos 70. Item 2 has content top 62, so it is placed at
  // -8; pos becomes 62 - 2 = 60, and the item's top meets the area's top.
  if (itemsRect_.Top >= r.Top) {
    // The first item after a leading header brings the header along.
    pos = index == 1 && ItemIsHeader(0) ? 0 : c.Top - itemsRect_.Top;
  } else if (r.Bottom > itemsRect_.Bottom) {
    // Example: scrollPos 0 and item 5 at 152..182 against an area bottom of 148 give pos 34,
    // capped at MaxScrollPos.
    pos = std::min(c.Bottom - itemsRect_.Bottom, MaxScrollPos());
  }
  pos = std::max(0, pos);
  if (pos != scrollPos_) {
    scrollPos_ = pos;
    LayoutItems();
    Invalidate();
  }
  // This runs even when the position is unchanged, so the bar's thumb always matches scrollPos_.
  UpdateScrollBar();
}

void TvxSkinItemList::SizeChanged() {
  // lastHeight_ stays -1 until the first size, so that first size never moves the items.
  if (lastHeight_ != -1 && lastHeight_ != height_) {
    LayoutItems();
    // Grown below the last item: the items come down, so that no empty band stays.
    if (itemsRect_.Bottom >= lastVisibleBottom_ && scrollPos_ > 0) {
      // Example: scrollPos 50, last visible bottom 120, area bottom now 148. The new position is
      // 22, which brings the items down 28 pixels to fill the band.
      scrollPos_ = std::max(0, scrollPos_ + lastVisibleBottom_ - itemsRect_.Bottom);
      LayoutItems();
      Invalidate();
    }
  }
  PlaceScrollBar();
  UpdateScrollBar();
  lastHeight_ = height_;
}

// ---- selection ------------------------------------------------------------------------------

void TvxSkinItemList::SelectItem(int index) {
  const int n = ItemCount();
  // An index past the end leaves both the selection and the flags as they were.
  if (index >= n) return;
  if (index < 0) {
    itemIndex_ = -1;
    for (int i = 0; i < n; ++i) ItemPlace(i).Selected = false;
    Invalidate();
    return;
  }
  itemIndex_ = index;
  // Every flag is rewritten, so at most one item shows as selected. This method does not test
  // Selectable; the key and mouse paths filter headers themselves.
  for (int i = 0; i < n; ++i) ItemPlace(i).Selected = i == index;
  Invalidate();
  ScrollIntoView(index);
}

void TvxSkinItemList::SelectNextItem() {
  const int n = ItemCount();
  // With no selection, ItemIndex is -1 and the scan starts at item 0. At the last selectable item
  // nothing changes.
  for (int i = ItemIndex() + 1; i < n; ++i) {
    if (Selectable(i)) {
      SetItemIndex(i);
      return;
    }
  }
}

void TvxSkinItemList::SelectPrevItem() {
  // With no selection the scan starts at -2, so nothing is selected.
  for (int i = ItemIndex() - 1; i >= 0; --i) {
    if (Selectable(i)) {
      SetItemIndex(i);
      return;
    }
  }
}

int TvxSkinItemList::PageItemCount() {
  LayoutItems();
  // Only item rows are counted, not header heights. Example: an area 146 high with itemHeight 30
  // gives 4.
  const int n = itemsRect_.Height() / itemHeight_;
  return n > 0 ? n : 1;
}

// Example, page down: ItemIndex 3 with PageItemCount 4 scans 4..8. If item 6 is a header and item
// 7 is enabled, 7 is chosen at once. With no header, the farthest enabled item wins. With no
// enabled item, the selection stays.
void TvxSkinItemList::PageScan(int from, int to, int step) {
  int farthest = -1;
  bool crossed = false;
  for (int i = from; step > 0 ? i <= to : i >= to; i += step) {
    if (ItemIsHeader(i)) {
      crossed = true;
      continue;
    }
    if (!ItemEnabled(i)) continue;
    if (crossed) {
      SetItemIndex(i);
      return;
    }
    farthest = i;
  }
  if (farthest != -1) SetItemIndex(farthest);
}

void TvxSkinItemList::SelectItemPageDown() {
  const int last = ItemCount() - 1;
  const int start = ItemIndex() + 1;
  if (start > last) return;
  PageScan(start, std::min(start + PageItemCount(), last), 1);
}

void TvxSkinItemList::SelectItemPageUp() {
  const int cur = ItemIndex();
  // With no selection (-1), or at the first item, page up does nothing.
  if (cur <= 0) return;
  PageScan(cur - 1, std::max(0, cur - 1 - PageItemCount()), -1);
}

int TvxSkinItemList::ItemFromPoint(int x, int y) {
  const TPoint p{x, y};
  // Items are clipped to the item area: outside it none shows.
  if (!itemsRect_.Contains(p)) return -1;
  const int n = ItemCount();
  for (int i = 0; i < n; ++i) {
    // Enabled headers are returned too; the mouse handlers drop them.
    if (ItemPlace(i).ItemRect.Contains(p) && ItemEnabled(i)) return i;
  }
  return -1;
}

// ---- the collection's notices -----------------------------------------------------------------

// ---- items ------------------------------------------------------------------------------------

void TvxListItem::SetImageIndex(int v) {
  imageIndex_ = v;
  // Changed(false) reports the item to its collection, whose Update ends in the list's
  // ItemsChanged, which repaints and re-ranges the bar.
  Changed(false);
}

void TvxListItem::SetTitle(const std::string& v) {
  title_ = v;
  Changed(false);
}

void TvxListItem::SetCaption(const std::string& v) {
  caption_ = v;
  Changed(false);
}

void TvxListItem::SetEnabled(bool v) {
  enabled_ = v;
  Changed(false);
}

void TvxListItem::SetHeader(bool v) {
  header_ = v;
  Changed(false);
}

void TvxListItem::Assign(const TPersistent* source) {
  const auto* src = dynamic_cast<const TvxListItem*>(source);
  if (!src) {
    // A source that is not a list item is handed to the base class.
    TCollectionItem::Assign(source);
    return;
  }
  imageIndex_ = src->imageIndex_;
  title_ = src->title_;
  caption_ = src->caption_;
  enabled_ = src->enabled_;
  header_ = src->header_;
  // All five fields are copied before a single change notice is sent.
  Changed(false);
}

TvxListItems::TvxListItems(ItemFactory factory, TvxSkinItemList* list)
    : TCollection(std::move(factory), list), list_(list) {}

void TvxListItems::Update(TCollectionItem* item) {
  // The base class runs first, then the list repaints and re-ranges.
  TCollection::Update(item);
  list_->ItemsChanged();
}

void TvxListItems::Notify(TCollectionItem* item, TCollectionNotification action) {
  // While told, the item is in the list at its index.
  if (!list_->HasState(csDestroying)) {
    // Any action other than cnAdded is treated as the item leaving. While the list is being
    // destroyed, its indexes are not adjusted.
    if (action == cnAdded) list_->ItemAdded(item->Index());
    else list_->ItemRemoving(item->Index());
  }
  TCollection::Notify(item, action);
}

void TvxSkinItemList::ItemAdded(int index) {
  if (index < 0) return;
  // Example: with itemIndex 4, an insert at 2 or at 4 moves it to 5, so it still names the same
  // item.
  if (itemIndex_ >= index) ++itemIndex_;
  if (lastHotIndex_ >= index) ++lastHotIndex_;
}

void TvxSkinItemList::ItemRemoving(int index) {
  if (index < 0) return;
  auto follow = [index](int& i) {
    // Example: with itemIndex 5, removing item 2 gives 4, and removing item 5 gives -1. The
    // Selected flags are left as they are.
    if (i == index) i = -1;
    else if (i > index) --i;
  };
  follow(itemIndex_);
  follow(lastHotIndex_);
}

void TvxSkinItemList::ItemsChanged() {
  if (HasState(csDestroying)) return;
  Invalidate();
  UpdateScrollBar();
}

// ---- input ----------------------------------------------------------------------------------

void TvxSkinItemList::KeyDown(WORD& key, TShiftState shift) {
  // The call guard shows whether a handler run by the base class destroyed the control, so no
  // member is touched after that.
  const TComponentCall call(this);
  TvxSkinCustomControl::KeyDown(key, shift);
  if (!call.Alive() || key == 0) return;
  // Setting key to 0 marks the key as used, so it is not handled again further on.
  if (ListKey(key, shift)) key = 0;
}

bool TvxSkinItemList::ListKey(WORD key, TShiftState) {
  switch (key) {
    case VK_NEXT: SelectItemPageDown(); return true;
    case VK_PRIOR: SelectItemPageUp(); return true;
    case VK_UP:
    case VK_LEFT: SelectPrevItem(); return true;
    case VK_DOWN:
    case VK_RIGHT: SelectNextItem(); return true;
    default: return false;
  }
}

void TvxSkinItemList::CreateHandle() {
  TvxSkinCustomControl::CreateHandle();
  // UpdateScrollBar returns early without a handle, so this is the first call that can make the
  // bar.
  UpdateScrollBar();
}

void TvxSkinItemList::MouseDown(TMouseBtn button, TShiftState shift, int x, int y) {
  const TComponentCall call(this);
  TvxSkinCustomControl::MouseDown(button, shift, x, y);
  if (!call.Alive() || button != mbLeft) return;
  const int i = ItemFromPoint(x, y);
  if (i == -1 || ItemIsHeader(i)) return;
  SelectItem(i);
  // Recording the hot item means a following mouse move over the same item does not select it
  // again.
  lastHotIndex_ = i;
}

void TvxSkinItemList::MouseMove(TShiftState shift, int x, int y) {
  const TComponentCall call(this);
  TvxSkinCustomControl::MouseMove(shift, x, y);
  if (!call.Alive() || !HotTracks(shift)) return;
  const int i = ItemFromPoint(x, y);
  // Each move onto a different item selects it and scrolls it into view.
  if (i == -1 || ItemIsHeader(i) || i == LastHotIndex()) return;
  SelectItem(i);
  lastHotIndex_ = i;
}

void TvxSkinItemList::MouseUp(TMouseBtn button, TShiftState shift, int x, int y) {
  const TComponentCall call(this);
  TvxSkinCustomControl::MouseUp(button, shift, x, y);
  if (!call.Alive() || button != mbLeft) return;
  const int i = ItemFromPoint(x, y);
  if (i == -1 || ItemIsHeader(i)) return;
  // The default ItemReleased selects through SetItemIndex, so a derived list's events run.
  ItemReleased(i);
}

bool TvxSkinItemList::DoMouseWheel(TShiftState shift, int delta, TPoint mousePos) {
  const TComponentCall call(this);
  if (TvxSkinCustomControl::DoMouseWheel(shift, delta, mousePos)) return true;
  if (!call.Alive() || !scrollBar_) return false;
  const int step = scrollBar_->SmallChange();
  // A negative delta scrolls down by one SmallChange. Without a bar the wheel is reported as
  // unhandled.
  scrollBar_->SetPosition(scrollBar_->Position() + (delta < 0 ? step : -step));
  return true;
}

void TvxSkinItemList::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_GETDLGCODE:
      // Asking for the arrow keys, and Tab when wanted, makes them reach KeyDown instead of moving
      // focus around the dialog.
      m.Result = DLGC_WANTARROWS | (WantsTab() ? LRESULT(DLGC_WANTTAB) : 0);
      return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // When FocusOnPress returns false, the press is swallowed and never reaches MouseDown.
      if (!FocusOnPress(true)) return;
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      const TComponentCall call(this);
      TvxSkinCustomControl::WndProc(m);
      if (!call.Alive() || HasState(csDestroying)) return;
      if (m.Msg == WM_SETFOCUS) FocusGained();
      // The repaint lets the selection be drawn with its focused or unfocused picture.
      if (call.Alive()) Invalidate();
      return;
    }
    case WM_SIZE: {
      const TComponentCall call(this);
      TvxSkinCustomControl::WndProc(m);
      if (call.Alive() && !HasState(csDestroying)) SizeChanged();
      return;
    }
    default: break;
  }
  TvxSkinCustomControl::WndProc(m);
}

void TvxSkinItemList::Notification(TComponent* component, TOperation operation) {
  TvxSkinCustomControl::Notification(component, operation);
  // This clears the pointer when the bar is destroyed other than through FreeScrollBar.
  if (operation == opRemove && component == scrollBar_) scrollBar_ = nullptr;
}

void TvxSkinItemList::ChangeSkinData() {
  TvxSkinCustomControl::ChangeSkinData();
  if (HasState(csDestroying)) return;
  if (const TvxSkinData* skin = LoadedSkin()) {
    const auto* edit = FindControlDef<TvxDataSkinEditControl>(skin, "edit");
    // Without a loaded skin the previous disabled colour is kept.
    disabledFontColor_ = edit ? edit->disabledfontcolor : skin->SkinColors.cbtnshadow;
  }
  if (scrollBar_) {
    if (!FollowsFormSkin()) scrollBar_->SetSkinData(skinData_);
    PlaceScrollBar();
  }
  // ListArea depends on the skin, so the rows and the bar's range are recomputed.
  LayoutItems();
  Invalidate();
  UpdateScrollBar();
}

// ---- painting -------------------------------------------------------------------------------

void TvxSkinItemList::DrawDefaultImage(TvxBitmap& bmp) {
  TCanvas& c = bmp.Canvas();
  FillFramed(c, bmp.BoundsRect(), clWindow, clBtnShadow);
  PaintItems(c);
}

void TvxSkinItemList::DrawSkinImage(TvxBitmap& bmp) {
  TvxSkinCustomControl::DrawSkinImage(bmp);
  PaintItems(bmp.Canvas());
}

bool TvxSkinItemList::ImageCoversAll() { return DefIndex() == -1 || SkinPartCovers(SkinPicture(), Geometry().skinrect); }

void TvxSkinItemList::PaintItems(TCanvas& c) {
  LayoutItems();
  HDC dc = c.Handle();
  // Saving and restoring the DC keeps the item clip from limiting later drawing on the same
  // canvas. Only items in view are drawn.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, itemsRect_.Left, itemsRect_.Top, itemsRect_.Right, itemsRect_.Bottom);
  const int n = ItemCount();
  for (int i = 0; i < n; ++i) {
    if (ItemPlace(i).InView) DrawItem(c, i);
  }
  RestoreDC(dc, saved);
}

namespace {
// Any alignment other than centre or right is drawn left-aligned.
uint32_t AlignFlag(TAlignment a) { return a == taCenter ? DT_CENTER : a == taRightJustify ? DT_RIGHT : DT_LEFT; }
}  // namespace

void TvxSkinItemList::DrawPlainHeader(TCanvas& c, const TRect& r, const std::string& caption, TAlignment alignment) {
  c.Brush().SetStyle(bsSolid);
  c.Brush().SetColor(clBtnShadow);
  c.FillRect(r);
  c.Font().Assign(defaultFont_);
  c.Font().SetColor(clBtnHighlight);
  // The clear brush lets the text sit on the filled band. The brush is set back to solid after
  // drawing.
  c.Brush().SetStyle(bsClear);
  c.ApplyFont();
  TRect t = r.Inflate(-2, -2);
  DrawText(c.Handle(), caption, t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | AlignFlag(alignment));
  c.Brush().SetStyle(bsSolid);
}

bool TvxSkinItemList::DrawSkinHeader(TCanvas& c, const TRect& r, const std::string& caption,
                                     const TvxDataSkinLabelControl* def, const TRect& text, TAlignment alignment) {
  const TvxSkinData* skin = LoadedSkin();
  // An empty rectangle is refused before a bitmap of that size is made.
  if (!def || !skin || r.Width() <= 0 || r.Height() <= 0) return false;
  const TvxBitmap* pic = SkinPictureAt(*skin, def->pictureindex);
  if (!pic) return false;
  TvxBitmap bmp(r.Width(), r.Height());
  CreateStretchImage(bmp, *pic, def->skinrect, def->clientrect, true);
  TCanvas& bc = bmp.Canvas();
  SetSkinFont(bc.Font(), def->fontname, def->fontheight, def->fontstyle);
  bc.Font().SetColor(def->fontcolor);
  bc.Brush().SetStyle(bsClear);
  bc.ApplyFont();
  TRect t = text;
  // The text rectangle is in the off-screen bitmap's coordinates, not the canvas's. The bitmap is
  // copied to r afterwards.
  DrawText(bc.Handle(), caption, t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | AlignFlag(alignment));
  bmp.Draw(c, r.Left, r.Top);
  return true;
}

bool TvxSkinItemList::DrawSelectionImage(TvxBitmap& bmp, const TvxDataSkinListBox& def, bool focused) {
  const TvxSkinData* skin = LoadedSkin();
  // bmp must already have the item's size; an empty bitmap draws nothing.
  if (!skin || bmp.Empty()) return false;
  // The item rectangles are places on the item section's own picture.
  const TvxBitmap* pic = SkinPictureAt(*skin, def.pictureindex);
  const TRect src = focused ? def.focusitemrect : def.activeitemrect;
  if (!pic || src.IsEmpty()) return false;
  CreateStretchImage(bmp, *pic, src, def.itemtextrect, true);
  return true;
}

void TvxSkinItemList::SetItemFont(TFont& font, const TvxDataSkinListBox& def) {
  if (useSkinFont_) {
    SetSkinFont(font, def.fontname, def.fontheight, def.fontstyle);
  } else {
    font.Assign(defaultFont_);
  }
  // The character set is applied after either font choice.
  font.SetCharset(SkinCharset(skinData_, defaultFont_));
}

// ---- the content of a rich item -----------------------------------------------------------

void DrawTitledItemContent(TCanvas& c, TRect r, const std::string& title, const std::string& caption, bool showTitle,
                           TImageList* images, int imageIndex, bool enabled, bool expandTabs) {
  c.Brush().SetStyle(bsClear);
  if (showTitle && !title.empty()) {
    const TFontStyles plain = c.Font().Style();
    TFontStyles bold = plain;
    c.Font().SetStyle(bold.Include(fsBold));
    c.ApplyFont();
    // The title band is one line of bold text high. The caption starts below it once the plain
    // style is restored.
    TRect band{r.Left, r.Top, r.Right, r.Top + c.TextHeight(title)};
    DrawText(c.Handle(), title, band, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    c.Font().SetStyle(plain);
    r.Top = band.Bottom;
  }
  if (images && imageIndex >= 0 && imageIndex < images->Count()) {
    DrawImageAndTextLeft(c, r, 0, 2, blGlyphLeft, caption, images, imageIndex, false, enabled, false, 0);
  } else {
    if (showTitle) r.Left += 10;
    const uint32_t tabs = expandTabs ? uint32_t(DT_EXPANDTABS) : 0u;
    c.ApplyFont();
    // DT_CALCRECT measures the caption wrapped to r's width without drawing it.
    TRect m{0, 0, r.Width(), r.Height()};
    DrawText(c.Handle(), caption, m, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | tabs);
    const int tw = m.Width(), th = m.Height();
    // Example: r 40 high and text 16 high place the text 12 below r's top. Text taller than r
    // starts at r's top rather than above it.
    const int y = std::max(r.Top, r.Top + r.Height() / 2 - th / 2);
    TRect t{r.Left, y, r.Left + tw, y + th};
    DrawText(c.Handle(), caption, t, DT_WORDBREAK | DT_NOPREFIX | tabs);
  }
  c.Brush().SetStyle(bsSolid);
}

}  // namespace vx

// The application menu: its items, its pages and their placement, the item
// column's layout and scrolling, selection by mouse, keys and wheel.
#include "ribbon/app_menu.h"

#include <algorithm>

#include "controls/skin_scrollbar.h"
#include "menus/skin_hint.h"
#include "platform/gfx/dc.h"
#include "ribbon/describe_ribbon.h"
#include "ribbon/ribbon.h"
#include "skin/vxSkinControls.h"

namespace vx {

// ---- pages --------------------------------------------------------------------------------------

TvxAppMenuCustomPage::TvxAppMenuCustomPage(TComponent* owner) : TvxScrollPage(owner, TvxScrollStrip::soVertical) {
  // Pages start suspended, so no scroll-range updates run until SetActivePage lifts the suspension
  // on the page the menu shows.
  SetSuspended(true);
}

void TvxAppMenuCustomPage::SetAppMenu(TvxAppMenu* menu) {
  // Assigning the same menu again returns early and does not redo the scroll update.
  if (menu == appMenu_.get()) return;
  appMenu_ = menu;
  // The buttons are only there while the page belongs to a menu.
  if (menu) {
    UpdateScroll();
  } else if (CanScroll()) {
    SetCanScroll(false);
    SetCanScroll(true);
  }
}

// Looks up the "resizetoolbutton" button definition in the owning menu's loaded skin. Skin is set
// only when that definition exists, so a page without a menu, or a skin without the entry, returns
// null in both.
const TvxDataSkinButtonControl* TvxAppMenuCustomPage::ScrollButtonSkin(const TvxSkinContent*& skin) {
  skin = nullptr;
  TvxAppMenu* m = AppMenu();
  const TvxSkinData* sd = m ? m->LoadedSkin() : nullptr;
  const auto* d = FindControlDef<TvxDataSkinButtonControl>(sd, "resizetoolbutton");
  if (d) skin = sd;
  return d;
}

TvxAppMenuPage::TvxAppMenuPage(TComponent* owner) : TvxAppMenuCustomPage(owner) {
  RegisterRibbonDescribers();
  controlStyle_ |= csAcceptsControls | csNoDesignVisible;
}

// Re-applies the current bounds so that the new width goes through the page-area rule in
// SetBounds.
void TvxAppMenuPage::SetDefaultWidth(int v) {
  if (v == defaultWidth_) return;
  defaultWidth_ = v;
  SetBounds(left_, top_, v, height_);
}

// Only a parented page that knows its menu is fitted; otherwise the bounds pass through unchanged.
// Example: the area is 500 wide. A DefaultWidth of 300 with a requested width of 200 gives 300. A
// request of 600 gives 500, and so does a DefaultWidth of 0 or 700. The height is always the
// area's, with 100 as the floor for both sizes.
void TvxAppMenuPage::SetBounds(int left, int top, int width, int height) {
  TvxAppMenu* m = AppMenu();
  if (parent_ && m) {
    const TRect area = m->GetPageArea();
    const int w = area.Width();
    if (width > w || defaultWidth_ == 0 || defaultWidth_ > w) width = w;
    else width = defaultWidth_;
    width = std::max(width, 100);
    height = std::max(area.Height(), 100);
    left = area.Left;
    top = area.Top;
  }
  TvxAppMenuCustomPage::SetBounds(left, top, width, height);
}

// A null context or a zero-sized page draws nothing.
void TvxAppMenuPage::DrawBackground(HDC dc) {
  if (!dc || width_ <= 0 || height_ <= 0) return;
  const TRect area{0, 0, width_, height_};
  TvxAppMenu* m = AppMenu();
  // Refreshes the menu's definition first, so MenuDef and the picture reflect the current skin.
  if (m) m->ResolveSkinDef();
  const TvxDataSkinAppMenu* d = m ? m->MenuDef() : nullptr;
  const TvxSkinData* sd = m ? m->LoadedSkin() : nullptr;
  if (d && sd) {
    // The client rectangle is relative to the skin rectangle. Example: skinrect at (10, 20) and
    // clientrect (5, 6, 50, 60) give the piece (15, 26, 60, 80).
    const TRect piece{d->skinrect.Left + d->clientrect.Left, d->skinrect.Top + d->clientrect.Top,
                      d->skinrect.Left + d->clientrect.Right, d->skinrect.Top + d->clientrect.Bottom};
    PaintSkinPiece(dc, area, SkinPictureAt(*sd, d->pictureindex), piece, d->stretcheffect, d->stretchtype,
                   sd->SkinColors.cwindow);
    return;
  }
  // With no skinned menu, or an unloaded skin, the page gets a flat window-coloured fill.
  FillSolidRect(dc, area, clWindow);
}

void TvxAppMenuPage::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_ERASEBKGND:
      // Without a context the message goes to the base handler; otherwise a result of 1 reports
      // the background as erased.
      if (m.WParam == 0) break;
      DrawBackground(reinterpret_cast<HDC>(m.WParam));
      m.Result = 1;
      return;
    case WM_SIZE:
      // The base handler runs first so the new size is in place, then the whole page is
      // invalidated, because the background is drawn over the full size.
      TvxAppMenuCustomPage::WndProc(m);
      Invalidate();
      return;
    default: break;
  }
  TvxAppMenuCustomPage::WndProc(m);
}

// ---- items --------------------------------------------------------------------------------------

TvxAppMenuItem::TvxAppMenuItem(TCollection* collection) : TCollectionItem(collection) {
  // The default caption numbers the item by its index at creation, e.g. "TvxAppMenuItem3".
  caption_ = "TvxAppMenuItem" + std::to_string(Index());
}

TvxAppMenu* TvxAppMenuItem::Menu() const {
  // An item outside any collection has no menu.
  auto* items = static_cast<TvxAppMenuItems*>(Collection());
  return items ? items->Menu() : nullptr;
}

void TvxAppMenuItem::SetCaption(const std::string& v) {
  if (v == caption_) return;
  caption_ = v;
  // Changed(false) lets the collection's Update run, which calls the menu's ItemsChanged to
  // re-measure and repaint.
  Changed(false);
}

void TvxAppMenuItem::SetPage(TvxAppMenuPage* page) {
  if (page == page_.get()) return;
  page_ = page;
  TvxAppMenu* m = Menu();
  if (page && m) {
    // Asks the menu to be told when the page is freed; its Notification then lays out the column
    // again, since this item becomes a command.
    m->FreeNotification(page);
    // Only a page already tied to this menu is shown at once; any other page is only referenced
    // until the menu adopts it, as Loaded does.
    if (page->AppMenu() == m) m->SetActivePage(page);
  }
  Changed(false);
}

void TvxAppMenuItem::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  Changed(false);
}

void TvxAppMenuItem::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  Changed(false);
}

void TvxAppMenuItem::SetImageIndex(int v) {
  if (v == imageIndex_) return;
  imageIndex_ = v;
  Changed(false);
}

void TvxAppMenuItem::Assign(const TPersistent* source) {
  // A source of another class falls back to the base collection-item copy.
  const auto* other = dynamic_cast<const TvxAppMenuItem*>(source);
  if (other == nullptr) {
    TCollectionItem::Assign(source);
    return;
  }
  // The page is set first because SetPage can switch the menu's active page before the other
  // properties arrive.
  SetPage(other->Page());
  SetCaption(other->caption_);
  SetImageIndex(other->imageIndex_);
  SetVisible(other->visible_);
  SetEnabled(other->enabled_);
}

TvxAppMenuItems::TvxAppMenuItems(TvxAppMenu* menu)
    : TCollection(TCollection::ItemClass<TvxAppMenuItem>(), menu), menu_(menu) {}

void TvxAppMenuItems::Update(TCollectionItem* item) {
  TCollection::Update(item);
  menu_->ItemsChanged();
}

void TvxAppMenuItems::Notify(TCollectionItem* item, TCollectionNotification action) {
  TCollection::Notify(item, action);
  // Any notification other than an addition counts as the item leaving, so the menu can move its
  // stored indexes.
  if (action != cnAdded) menu_->ItemLeaving(static_cast<TvxAppMenuItem*>(item));
}

// ---- the menu: properties -----------------------------------------------------------------------

TvxAppMenu::TvxAppMenu(TComponent* owner) : TvxSkinControl(owner) {
  RegisterRibbonDescribers();
  // Selects the "appmenu" section of the skin; the control starts at 250 x 200.
  skinDataName_ = "appmenu";
  width_ = 250;
  height_ = 200;
  controlStyle_ |= csAcceptsControls | csNoDesignVisible | csOpaque;
  tabStop_ = true;
}

TvxAppMenu::~TvxAppMenu() {
  // Items first: their departures must not reach a half-destroyed menu.
  items_.Clear();
}

TvxSkinHint* TvxAppMenu::SkinHint() const { return skinHint_.get(); }
void TvxAppMenu::SetSkinHint(TvxSkinHint* v) { skinHint_ = v; }

void TvxAppMenu::SetItems(const TvxAppMenuItems& items) {
  // Copies the items, replacing the current ones.
  items_.Assign(&items);
  Invalidate();
}

void TvxAppMenu::SetItemWidth(int v) {
  // Example: 60 becomes 100. The active page is re-placed because the page area's left edge is the
  // item width plus the skin's page offset.
  v = std::max(v, kMinItemWidth);
  if (v == itemWidth_) return;
  itemWidth_ = v;
  PlaceActivePage();
  Invalidate();
}

void TvxAppMenu::SetUseSkinFont(bool v) {
  if (v == useSkinFont_) return;
  useSkinFont_ = v;
  Invalidate();
}

void TvxAppMenu::SetItemImageList(TImageList* v) {
  itemImages_.Set(v);
  Invalidate();
}

void TvxAppMenu::SetItemPageImageList(TImageList* v) {
  itemPageImages_.Set(v);
  Invalidate();
}

void TvxAppMenu::PlaceActivePage() {
  // Calls the page's SetBounds with its own bounds; the override then recomputes them from
  // GetPageArea. A page that is not parented to this menu is left alone.
  if (TvxAppMenuPage* p = ActivePage(); p && p->Parent() == this) p->SetBounds(p->Left(), p->Top(), p->Width(), p->Height());
}

void TvxAppMenu::SetActivePage(TvxAppMenuPage* page) {
  // The guard lets the method stop if the OnChangePage handler destroyed the menu.
  const TComponentCall call(this);
  TvxAppMenuPage* old = ActivePage();
  activePage_ = page;
  // The page that is leaving is hidden and suspended so it stops tracking its scroll range.
  if (old && old != page) {
    old->Hide();
    old->SetSuspended(true);
  }
  // While loading, only the reference is stored; Loaded later sets each page's visibility.
  if (page && !HasState(csLoading)) {
    FreeNotification(page);
    page->SetAppMenu(this);
    if (old != page) page->Hide();
    page->SetParent(this);
    PlaceActivePage();
    page->Show();
    page->BringToFront();
    // The shown page stays suspended while the menu itself is hidden.
    page->SetSuspended(!Visible());
    if (page->CanScroll()) page->UpdateScroll();
    if (page != old)
      if (auto ev = OnChangePage) ev(this);
    if (!call.Alive()) return;
  }
  Invalidate();
}

void TvxAppMenu::Loaded() {
  TvxSkinControl::Loaded();
  // After streaming, every page item's page is tied to the menu, and only the active page stays
  // visible.
  for (int i = 0; i < items_.Count(); ++i)
    if (TvxAppMenuPage* p = items_[i].Page()) {
      p->SetAppMenu(this);
      p->SetVisible(p == ActivePage());
    }
}

void TvxAppMenu::Notification(TComponent* component, TOperation operation) {
  TvxSkinControl::Notification(component, operation);
  if (operation != opRemove || component == nullptr) return;
  itemImages_.Notification(component, operation);
  itemPageImages_.Notification(component, operation);
  // scrollBar_ is a plain pointer; the FreeNotification made when it was created brings the bar's
  // removal here so the pointer is cleared.
  if (component == scrollBar_) scrollBar_ = nullptr;
  // A page freed at run time: its item becomes a command item (its weak
  // reference reads null); the column is laid out again.
  if (!HasState(csDestroying) && dynamic_cast<TvxAppMenuPage*>(component)) Invalidate();
}

// ---- items changing ---------------------------------------------------------------------------

void TvxAppMenu::ItemsChanged() {
  if (HasState(csDestroying)) return;
  // The scroll range is only recomputed while designing or while the menu is visible; a repaint is
  // always requested.
  if (Designing() || Visible()) UpdateScrollRange();
  Invalidate();
}

void TvxAppMenu::ItemLeaving(TvxAppMenuItem* item) {
  if (HasState(csDestroying)) return;
  // Example: item 2 leaves. A selection of 4 becomes 3, a hot item of 2 becomes -1, and a
  // selection of 1 stays.
  const int index = item->Index();
  // Indexes behind the item move down by one; the item's own are cleared.
  auto shift = [index](int& i) {
    if (i == index) i = -1;
    else if (i > index) --i;
  };
  shift(selectedIndex_);
  shift(hotItem_);
  Invalidate();
}

// ---- selection ----------------------------------------------------------------------------------

void TvxAppMenu::SelectItem(int index) {
  const TComponentCall call(this);
  // Any out-of-range index, including -1, clears the selection and leaves the active page as it
  // is.
  if (index < 0 || index >= items_.Count()) index = -1;
  selectedIndex_ = index;
  if (index >= 0) {
    TvxAppMenuPage* page = items_[index].Page();
    if (page && page != ActivePage()) {
      SetActivePage(page);
      // SetActivePage may fire OnChangePage, which can destroy the menu.
      if (!call.Alive()) return;
    }
    // Scrolling into view happens only while the column has a scroll bar.
    if (scrollBar_) BringIntoView(index);
  }
  Invalidate();
}

namespace {
bool Selectable(const TvxAppMenuItem& item) { return item.Visible() && item.Enabled(); }
}  // namespace

void TvxAppMenu::SelectNextItem() {
  // Needs a current selection that is not the last item. Hidden and disabled items are skipped;
  // when none follows, the selection stays.
  if (selectedIndex_ < 0 || selectedIndex_ >= items_.Count() - 1) return;
  for (int i = selectedIndex_ + 1; i < items_.Count(); ++i)
    if (Selectable(items_[i])) return SelectItem(i);
}

void TvxAppMenu::SelectPrevItem() {
  // Needs a selection above the first item; it searches upwards the same way SelectNextItem
  // searches down.
  if (selectedIndex_ <= 0 || selectedIndex_ >= items_.Count()) return;
  for (int i = selectedIndex_ - 1; i >= 0; --i)
    if (Selectable(items_[i])) return SelectItem(i);
}

void TvxAppMenu::SelectFirstItem() {
  // With no visible, enabled item, nothing changes.
  for (int i = 0; i < items_.Count(); ++i)
    if (Selectable(items_[i])) return SelectItem(i);
}

void TvxAppMenu::SelectLastItem() {
  for (int i = items_.Count() - 1; i >= 0; --i)
    if (Selectable(items_[i])) return SelectItem(i);
}

// ---- layout and scrolling -----------------------------------------------------------------------

TRect TvxAppMenu::GetPageArea() {
  // Example: item width 200, page offset 10, size 800 x 600. This gives left 210, top 25, right
  // 775 and bottom 575, leaving 25-pixel margins at the top, right and bottom.
  ResolveSkinDef();
  const int p = def_ ? def_->pageoffset : 0;
  const int left = itemWidth_ + p, top = 25;
  return {left, top, left + (width_ - itemWidth_ - p - 25), top + (height_ - 50)};
}

// Walks the visible items from the top, shifted up by offset. It writes each ItemRect only when
// store is set, and returns the y below the last row. Example with the plain heights, offset 0,
// and the items command, command, page, page: the rows are 7–35, 35–63, 71–106 (8-pixel gap before
// the first page row), and 114–149. It returns 157. Hidden items are skipped and keep their old
// ItemRect.
int TvxAppMenu::LayoutWalk(int offset, bool store) {
  const int hp = def_ ? def_->pageitemrect.Height() : kPlainPageItemHeight;
  const int hc = def_ ? def_->itemrect.Height() : kPlainItemHeight;
  int y = kFirstItemTop - offset;
  bool first = true, prevPage = false;
  for (int i = 0; i < items_.Count(); ++i) {
    TvxAppMenuItem& item = items_[i];
    if (!item.Visible()) continue;
    const bool page = item.Page() != nullptr;
    if (first && page) y = kFirstPageItemTop - offset;
    else if (page && !prevPage && !first) y += kPageGap;
    if (page) {
      // Page rows span the full column; command rows are inset 8 pixels on each side.
      if (store) item.ItemRect = {0, y, itemWidth_, y + hp};
      y += hp + kPageGap;
    } else {
      if (store) item.ItemRect = {8, y, itemWidth_ - 8, y + hc};
      y += hc;
    }
    first = false;
    prevPage = page;
  }
  return y;
}

void TvxAppMenu::LayoutItems() {
  // Resolves the definition first because the row heights come from it.
  ResolveSkinDef();
  LayoutWalk(scrollOffset_, true);
}

int TvxAppMenu::ItemFromPoint(int x, int y) const {
  // Uses the rectangles of the last layout.
  for (int i = 0; i < items_.Count(); ++i)
    if (items_[i].Visible() && items_[i].ItemRect.Contains({x, y})) return i;
  return -1;
}

void TvxAppMenu::UpdateScrollRange() {
  if (HasState(csDestroying)) return;
  ResolveSkinDef();
  // Measures the unscrolled content. A trailing page row gets 25 extra pixels of margin.
  int content = LayoutWalk(0, false);
  if (items_.Count() > 0 && items_[items_.Count() - 1].Page()) content += 25;
  // Example: content 157 + 25 gives a range of 183. A height of 200 needs no bar. At 150, the
  // offset is clamped to 0..33 and the bar's page is 150.
  const int range = content + 1;
  if (height_ < range) {
    if (scrollBar_ == nullptr) {
      auto* bar = new TvxSkinScrollBar(this);
      // The bar stays hidden until it has its skin, parent and position.
      bar->Hide();
      bar->SetKind(sbVertical);
      bar->SetSkinDataName("vscrollbar");
      bar->SetDefaultWidth(19);
      bar->SetSmallChange(28);
      bar->SetLargeChange(28);
      bar->SetSkinData(SkinData());
      bar->SetParent(this);
      bar->OnChange = [this](TObject*) { ScrollBarChanged(); };
      FreeNotification(bar);
      scrollBar_ = bar;
      PlaceScrollBar();
      bar->Show();
    }
    scrollOffset_ = std::clamp(scrollOffset_, 0, range - height_);
    scrollBar_->SetRange(0, range, height_, scrollOffset_);
    scrollBar_->SetLargeChange(height_);
  } else {
    if (TvxSkinScrollBar* b = scrollBar_) {
      // scrollBar_ and the change handler are cleared before the bar is freed, so no handler or
      // pointer reaches the freed bar.
      scrollBar_ = nullptr;
      b->OnChange = nullptr;
      b->Hide();
      b->Free();
    }
    scrollOffset_ = 0;
    Invalidate();
  }
}

void TvxAppMenu::PlaceScrollBar() {
  if (!scrollBar_) return;
  const int w = scrollBar_->Width();
  // The bar sits at the right edge; with a size grip it ends 20 pixels higher to leave room for
  // the grip.
  scrollBar_->SetBounds(width_ - w, 0, w, ShowSizeGrip() ? height_ - 20 : height_);
}

void TvxAppMenu::ScrollBarChanged() {
  if (!scrollBar_) return;
  // The bar's position is the scroll offset; Repaint draws it at once instead of waiting for a
  // queued paint.
  scrollOffset_ = scrollBar_->Position();
  Repaint();
}

// Moves the bar so that the row of index shows (the bar's change handler
// scrolls); page rows keep 30 pixels from both edges.
void TvxAppMenu::BringIntoView(int index) {
  TvxSkinScrollBar* bar = scrollBar_;
  if (!bar || index < 0 || index >= items_.Count()) return;
  LayoutItems();
  const TvxAppMenuItem& item = items_[index];
  const bool last = index == items_.Count() - 1;
  const int t = item.ItemRect.Top, b = item.ItemRect.Bottom;
  // When the row is cut off at the top or bottom, the bar moves by the overflow. Example: a top of
  // -20 moves it up 20; a bottom of 230 at height 200 moves it down 30.
  if (bar->Visible() && (t < 0 || b > height_)) {
    // The first and last rows take the column's margins with them.
    if (last) bar->SetPosition(bar->Max());
    else if (index == 0) bar->SetPosition(bar->Min());
    else bar->SetPosition(bar->Position() + (t < 0 ? t : b - height_));
  } else if (bar->Visible()) {
    // A row that already shows still pulls the bar to its end when it is the first or last item.
    if (last && bar->Position() != bar->Max()) bar->SetPosition(bar->Max());
    else if (index == 0 && bar->Position() != bar->Min()) bar->SetPosition(bar->Min());
  }
  // Stops for command rows, or when the bar was replaced or removed in the meantime.
  if (item.Page() == nullptr || scrollBar_ != bar) return;
  LayoutItems();
  const int t2 = item.ItemRect.Top, b2 = item.ItemRect.Bottom;
  // Lays out again at the new offset. Example at height 400: a page row with bottom 390 moves the
  // bar down 20, leaving the row's bottom at 370. A top of 10 moves the bar up 20.
  if (t2 >= kFirstPageItemTop && b2 > height_ - kFirstPageItemTop)
    bar->SetPosition(bar->Position() + b2 - height_ + kFirstPageItemTop);
  else if (t2 < kFirstPageItemTop)
    bar->SetPosition(bar->Position() + t2 - kFirstPageItemTop);
}

bool TvxAppMenu::ShowSizeGrip() const {
  TvxRibbon* r = Ribbon();
  // The grip needs a ribbon that enables it.
  return r && r->AppMenuSizeGrip();
}

// ---- skin ---------------------------------------------------------------------------------------

void TvxAppMenu::ResolveSkinDef() {
  TvxSkinControl::ResolveSkinDef();
  def_ = dynamic_cast<const TvxDataSkinAppMenu*>(Definition());
  const TvxSkinData* sd = LoadedSkin();
  picture_ = def_ && sd ? SkinPictureAt(*sd, def_->pictureindex) : nullptr;
  bgPicture_ = def_ && sd ? SkinPictureAt(*sd, def_->bgpictureindex) : nullptr;
  // With no main picture, def_ is dropped, so the row heights, page offset and background all use
  // the plain look.
  if (picture_ == nullptr) def_ = nullptr;
}

void TvxAppMenu::ChangeSkinData() {
  TvxSkinControl::ChangeSkinData();
  // The bar follows the new skin and is placed again.
  if (scrollBar_) {
    scrollBar_->SetSkinData(SkinData());
    PlaceScrollBar();
  }
  // The range is recomputed because the row heights come from the skin definition.
  if (Visible()) UpdateScrollRange();
  if (TvxAppMenuPage* p = ActivePage()) {
    PlaceActivePage();
    p->Invalidate();
  }
  Invalidate();
}

void TvxAppMenu::CreateParams(TCreateParams& params) {
  TvxSkinControl::CreateParams(params);
  // Without CS_HREDRAW and CS_VREDRAW, resizing does not force a full redraw; WM_SIZE invalidates
  // instead.
  params.WindowClassStyle &= ~UINT(CS_HREDRAW | CS_VREDRAW);
}

// ---- mouse and keys -----------------------------------------------------------------------------

void TvxAppMenu::TestHot(int x, int y) {
  int hot = -1;
  // The hot item is the first visible, enabled row under the point, or -1.
  for (int i = 0; i < items_.Count(); ++i) {
    const TvxAppMenuItem& item = items_[i];
    if (Selectable(item) && item.ItemRect.Contains({x, y})) {
      hot = i;
      break;
    }
  }
  // Only a change updates MouseIn and repaints.
  if (hot == hotItem_) return;
  if (hotItem_ >= 0 && hotItem_ < items_.Count()) items_[hotItem_].MouseIn = false;
  hotItem_ = hot;
  if (hot >= 0) items_[hot].MouseIn = true;
  Invalidate();
}

void TvxAppMenu::MouseMove(TShiftState shift, int x, int y) {
  TvxSkinControl::MouseMove(shift, x, y);
  if (!HasState(csDestroying)) TestHot(x, y);
}

void TvxAppMenu::MouseDown(TMouseBtn button, TShiftState shift, int x, int y) {
  const TComponentCall call(this);
  TvxSkinControl::MouseDown(button, shift, x, y);
  if (!call.Alive() || button != mbLeft) return;
  TestHot(x, y);
  // A press on no row selects -1, which clears the selection but keeps the page.
  if (hotItem_ != selectedIndex_) SelectItem(hotItem_);
  if (!call.Alive()) return;
  // Takes focus so that keys and the wheel reach the menu.
  if (!Focused() && CanFocus()) SetFocus();
}

void TvxAppMenu::MouseUp(TMouseBtn button, TShiftState shift, int x, int y) {
  const TComponentCall call(this);
  TvxSkinControl::MouseUp(button, shift, x, y);
  if (!call.Alive() || button != mbLeft) return;
  TestHot(x, y);
  // A command runs only when released over the row the press selected.
  if (selectedIndex_ < 0 || selectedIndex_ != hotItem_) return;
  TvxAppMenuItem& item = items_[selectedIndex_];
  // Page rows and hidden or disabled rows run nothing; a command closes the menu through the
  // ribbon.
  if (item.Page() || !Selectable(item)) return;
  if (TvxRibbon* r = Ribbon()) r->HideAppMenu(&item);
}

void TvxAppMenu::KeyDown(WORD& key, TShiftState shift) {
  const TComponentCall call(this);
  TvxSkinControl::KeyDown(key, shift);
  if (!call.Alive()) return;
  // Enter, Space and Tab need a selection inside the items.
  const bool valid = selectedIndex_ >= 0 && selectedIndex_ < items_.Count();
  switch (key) {
    case VK_RETURN:
    case VK_SPACE:
    case VK_TAB: {
      if (!valid) return;
      TvxAppMenuItem& item = items_[selectedIndex_];
      // Only a visible, enabled row acts.
      if (!Selectable(item)) {
        if (key == VK_TAB) SelectNextItem();
        return;
      }
      if (TvxAppMenuPage* page = item.Page()) {
        // The page's first control is focused only when it is a direct, visible, focusable child;
        // otherwise Tab moves to the next item.
        TWinControl* c = page->FirstActiveControl();
        if (c && c->Parent() == page && c->Visible() && c->CanFocus()) c->SetFocus();
        else if (key == VK_TAB) SelectNextItem();
      } else if (key == VK_TAB) {
        SelectNextItem();
      } else if (TvxRibbon* r = Ribbon()) {
        r->HideAppMenu(&item);
      }
      return;
    }
    // PageDown and PageUp jump to the last and first selectable items; Left and Right act like Up
    // and Down.
    case VK_NEXT: SelectLastItem(); return;
    case VK_PRIOR: SelectFirstItem(); return;
    case VK_LEFT:
    case VK_UP: SelectPrevItem(); return;
    case VK_RIGHT:
    case VK_DOWN: SelectNextItem(); return;
    default: return;
  }
}

bool TvxAppMenu::HandleWheel(TMessage& m) {
  // Acts only while the menu has focus and the wheel position (screen coordinates) is over the
  // menu's own window, not over a page or the bar.
  if (!Focused()) return false;
  const TPoint p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
  // A negative delta (wheel down) selects the next item.
  const bool down = GET_WHEEL_DELTA_WPARAM(m.WParam) < 0;
  const HWND under = WindowFromPoint(p);
  if (under == Handle()) {
    if (down) SelectNextItem();
    else SelectPrevItem();
    return true;
  }
  return false;
}

void TvxAppMenu::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_GETDLGCODE:
      // Claims arrows and Tab so that dialog navigation leaves them to KeyDown.
      m.Result = DLGC_WANTARROWS | DLGC_WANTTAB;
      return;
    case WM_ERASEBKGND:
      // The background is not erased; the window is opaque.
      m.Result = 1;
      return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      TvxSkinControl::WndProc(m);
      Invalidate();
      return;
    case WM_MOUSEWHEEL:
      if (HandleWheel(m)) {
        m.Result = 1;
        return;
      }
      break;
    case WM_NCHITTEST: {
      TvxSkinControl::WndProc(m);
      if (!ShowSizeGrip() || Designing()) return;
      const TPoint p = ScreenToClient({GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)});
      // A 10 x 10 corner square reports the bottom-right border, so the system resizes from it.
      // Example at 250 x 200: x 240–249 and y 190–199.
      if (p.X >= width_ - kGripSize && p.Y >= height_ - kGripSize && p.X < width_ && p.Y < height_)
        m.Result = HTBOTTOMRIGHT;
      return;
    }
    case CM_MOUSELEAVE:
      TvxSkinControl::WndProc(m);
      // Only leaving the menu itself (LParam 0 or this control) clears the hot item; leaving a
      // child does not.
      if (!HasState(csDestroying) && (m.LParam == 0 || m.LParam == ToLParam<TControl>(this))) TestHot(-1, -1);
      return;
    case WM_SIZE: {
      TvxSkinControl::WndProc(m);
      if (HasState(csDestroying)) return;
      PlaceActivePage();
      if (height_ != lastHeight_) {
        // Keeps the content's bottom in place. Example: a height of 300 grows to 350 and the
        // offset goes from 80 to 30. Shrinking to 250 makes it 130, and UpdateScrollRange then
        // clamps it.
        if (lastHeight_ >= 0 && scrollOffset_ > 0) scrollOffset_ = std::max(0, scrollOffset_ + lastHeight_ - height_);
        UpdateScrollRange();
      }
      PlaceScrollBar();
      Invalidate();
      // The height is remembered so the next resize can shift the offset by the difference.
      lastHeight_ = height_;
      return;
    }
    default: break;
  }
  TvxSkinControl::WndProc(m);
}

}  // namespace vx

/*
 * A ribbon control: a row of tabs along the top, each linked to a page control shown beneath it,
 * with the application button at the left, optional image buttons at the right end and MDI buttons
 * for a maximized child. tabIndex_ names the active tab; SetTabIndex is the single path that
 * switches it, runs OnChangingPage and OnChangePage, shows the new page and hides the old one.
 * TabsChanged, ButtonsChanged, TabPageChanged, TabAdded and TabVisibilityChanged keep tabIndex_
 * and the hot and pressed indexes valid after the collections are edited. Mouse input flows
 * through TestActive, which sets the hot indexes and MouseIn flags; MouseDown marks a button Down,
 * and MouseUp runs its OnClick. ResolveSkinDef sets tabDef_ and tabPicture_; when they are null
 * the plain geometry and look are used. After each event handler, a TComponentCall checks whether
 * the ribbon still exists.
 */
#include "ribbon/ribbon.h"

#include <algorithm>
#include <cmath>

#include "menus/popup_menu.h"
#include "menus/skin_hint.h"
#include "platform/framework/application.h"
#include "platform/framework/forms.h"
#include "raster/skin_draw.h"
#include "raster/skin_image.h"
#include "ribbon/app_menu.h"
#include "ribbon/describe_ribbon.h"
#include "ribbon/ribbon_page.h"
#include "skin/vxSkinControls.h"

namespace vx {

// ---- construction -----------------------------------------------------------------------------

TvxRibbon::TvxRibbon(TComponent* owner) : TvxSkinControl(owner) {
  // The registration runs once however many ribbons are built.
  RegisterRibbonDescribers();
  skinDataName_ = "officetab";
  width_ = 400;
  height_ = kDefaultHeight;
  // The ribbon must accept child controls because pages are parented to it (see ShowPage).
  controlStyle_ |= csAcceptsControls | csOpaque;
  SetAlign(alTop);
  // This also sets tabsOffset_, which LayoutTabs needs.
  CreateAppButton();
}

TvxRibbon::~TvxRibbon() {
  // A value of 0 means no message filter was installed.
  if (appFilter_ != 0 && Application) Application->RemoveMessageFilter(appFilter_);
  // The pages belong to the form; they only lose their link.
  for (int i = 0; i < tabs_.Count(); ++i)
    if (TvxRibbonPage* p = tabs_[i].Page(); p && p->Ribbon() == this) p->SetRibbon(nullptr);
}

void TvxRibbon::CreateAppButton() {
  // Deleting the old button first lets a second call replace it.
  delete appButton_;
  appButton_ = new TvxAppButton(this);
  appButton_->SetRibbon(this);
  appButton_->SetParent(this);
  appButton_->SetBounds(3, 1, appButtonWidth_, 24);
  // Menus other than the application menu report their close through OnMenuClose.
  appButton_->OnHideTrackMenu = [this](TObject*) {
    // The application menu tells of its close itself (HideAppMenu).
    if (AppMenu()) return;
    if (TNotifyEvent e = OnMenuClose) e(this);
  };
  appButton_->SetImageList(appButtonImages_.get());
  appButton_->SetImageIndex(appButtonImageIndex_);
  appButton_->SetSkinPopupMenu(appButtonMenu_);
  // Tabs start 6 px right of the button: a 50 px button puts the first tab at x = 56.
  UpdateTabsOffset();
}

void TvxRibbon::UpdateTabsOffset() { tabsOffset_ = appButtonWidth_ + 6; }

void TvxRibbon::Loaded() {
  TvxSkinControl::Loaded();
  // After streaming, every page is relinked to this ribbon; only the page of tabIndex_ stays
  // visible.
  for (int i = 0; i < tabs_.Count(); ++i) {
    TvxRibbonPage* p = tabs_[i].Page();
    if (p == nullptr) continue;
    p->SetRibbon(this);
    if (i != tabIndex_) p->SetVisible(false);
  }
  if (TvxAppMenu* m = AppMenu()) m->SetRibbon(this);
}

void TvxRibbon::Notification(TComponent* component, TOperation operation) {
  TvxSkinControl::Notification(component, operation);
  // Only removals matter below.
  if (operation != opRemove || component == nullptr) return;
  // The reference's Notification returns true when the removed component was its image list; the
  // button then loses it as well.
  if (appButtonImages_.Notification(component, operation) && appButton_) appButton_->SetImageList(nullptr);
  buttonsImages_.Notification(component, operation);
  if (component == appButtonMenu_) {
    appButtonMenu_ = nullptr;
    if (appButton_) appButton_->SetSkinPopupMenu(nullptr);
  }
  if (component == skinHint_) skinHint_ = nullptr;
  if (component == appButton_) appButton_ = nullptr;
  // The loop runs downwards because DeleteDesignTab removes entries, and going down keeps the
  // remaining lower indexes valid.
  for (int i = tabs_.Count() - 1; i >= 0; --i) {
    if (tabs_[i].page_ != component) continue;
    tabs_[i].page_ = nullptr;
    // While the ribbon itself is being destroyed, only the link is cleared.
    if (HasState(csDestroying)) continue;
    // In the designer a deleted page takes its tab with it and the nearest
    // visible tab (after it, else before it) becomes the active one.
    if (Designing()) DeleteDesignTab(i);
    else Invalidate();
  }
}

// ---- the collections --------------------------------------------------------------------------

void TvxRibbon::SetTabs(const TvxRibbonTabs& tabs) {
  tabs_.Assign(tabs);
  // Each page is watched, so that its removal reaches Notification and clears page_.
  for (int i = 0; i < tabs_.Count(); ++i)
    if (TvxRibbonPage* p = tabs_[i].Page()) FreeNotification(p);
}

void TvxRibbon::SetButtons(const TvxRibbonButtonItems& buttons) { buttons_.Assign(buttons); }

void TvxRibbon::ResetHot() {
  // -1 means none.
  hotTab_ = hotButton_ = hotMDIButton_ = -1;
  pressedButton_ = pressedMDIButton_ = menuButton_ = -1;
  for (int i = 0; i < tabs_.Count(); ++i) tabs_[i].MouseIn = false;
  for (TvxRibbonButtonItems* items : {&buttons_, &mdiButtons_})
    for (int i = 0; i < items->Count(); ++i) {
      (*items)[i].MouseIn = false;
      (*items)[i].Down = false;
    }
}

// Indexes into the collections are stale after any change: nothing is hot or
// pressed, and TabIndex stays inside the collection (its page shown).
void TvxRibbon::TabsChanged() {
  if (HasState(csDestroying)) return;
  ResetHot();
  // Example: with 5 tabs, active index 4 and two tabs deleted, the count is 3; tabIndex_ goes to
  // -1 first so that SetTabIndex(2) treats it as a change, showing the page and firing the events.
  if (tabIndex_ >= tabs_.Count()) {
    const int last = tabs_.Count() - 1;
    tabIndex_ = -1;
    if (last >= 0) SetTabIndex(last);
  }
  if (!HasVisibleTabs()) tabIndex_ = -1;
  Invalidate();
}

void TvxRibbon::ButtonsChanged() {
  if (HasState(csDestroying)) return;
  ResetHot();
  Invalidate();
}

void TvxRibbon::TabPageChanged(TvxRibbonTab& tab, TvxRibbonPage* old) {
  (void)old;
  TvxRibbonPage* page = tab.page_;
  if (page == nullptr) {
    Invalidate();
    return;
  }
  FreeNotification(page);
  // A page already linked to a ribbon becomes the active tab; a new page is hidden unless its tab
  // is the active one, in which case ShowPage places it.
  const bool knewRibbon = page->Ribbon() != nullptr;
  page->SetRibbon(this);
  const int index = tabs_.IndexOf(&tab);
  if (knewRibbon) {
    SetTabIndex(index);
  } else if (index != tabIndex_) {
    page->SetVisible(false);
    if (page->Parent() != this) page->SetParent(this);
  } else {
    ShowPage(page);
  }
  Invalidate();
}

void TvxRibbon::DeleteDesignTab(int index) {
  const bool wasActive = index == tabIndex_;
  tabs_.Delete(index);
  if (!wasActive) return;
  int next = -1;
  // After Delete, index names the following tab. Example: with tabs A, B, C and B (1) active,
  // deleting B finds C, now at index 1.
  for (int i = index; i < tabs_.Count() && next == -1; ++i)
    if (tabs_[i].Visible()) next = i;
  for (int i = index - 1; i >= 0 && next == -1; --i)
    if (tabs_[i].Visible()) next = i;
  // -1 makes SetTabIndex treat next as a change.
  tabIndex_ = -1;
  if (next != -1) SetTabIndex(next);
}

void TvxRibbon::TabAdded(TvxRibbonTab& tab) {
  // Only a tab added in the designer without a page gets a page created.
  if (!Designing() || tab.page_ != nullptr) return;
  TComponent* form = Owner() ? Owner() : this;
  std::string name;
  // The first free name is taken: if vxRibbonPage1 and vxRibbonPage2 exist, vxRibbonPage3 is used.
  for (int n = 1; name.empty(); ++n)
    if (form->FindComponent("vxRibbonPage" + std::to_string(n)) == nullptr) name = "vxRibbonPage" + std::to_string(n);
  auto* page = new TvxRibbonPage(form);
  page->SetName(name);
  page->SetCaption(name);
  page->SetRibbon(this);
  page->SetParent(this);
  const TRect b = GetPageBounds();
  page->SetBounds(b.Left, b.Top, b.Width(), b.Height());
  // creatingPage_ lets SetTabIndex pass its check for visible tabs while the page is being
  // created.
  creatingPage_ = true;
  tab.page_ = page;
  FreeNotification(page);
  SetTabIndex(tabs_.IndexOf(&tab));
  creatingPage_ = false;
}

void TvxRibbon::TabVisibilityChanged(TvxRibbonTab& tab) {
  const int index = tabs_.IndexOf(&tab);
  if (!tab.visible_) {
    if (tab.page_ && tab.page_->Visible()) tab.page_->SetVisible(false);
    // Hiding the active tab moves the selection to the nearest visible tab after it, else before
    // it; when none is found, only a repaint follows.
    if (index == tabIndex_) {
      int next = -1;
      for (int i = index + 1; i < tabs_.Count() && next == -1; ++i)
        if (tabs_[i].visible_) next = i;
      for (int i = index - 1; i >= 0 && next == -1; --i)
        if (tabs_[i].visible_) next = i;
      if (next != -1) {
        SetTabIndex(next);
        return;
      }
    }
  }
  Invalidate();
}

// ---- tabs and pages ---------------------------------------------------------------------------

bool TvxRibbon::HasVisibleTabs() const {
  for (int i = 0; i < tabs_.Count(); ++i)
    if (tabs_[i].Visible()) return true;
  return false;
}

int TvxRibbon::IndexOfPage(const TvxRibbonPage* page) const {
  if (page == nullptr) return -1;
  for (int i = 0; i < tabs_.Count(); ++i)
    if (tabs_[i].Page() == page) return i;
  return -1;
}

TvxRibbonPage* TvxRibbon::ActivePage() const {
  // An index outside the collection gives null.
  return tabIndex_ >= 0 && tabIndex_ < tabs_.Count() ? tabs_[tabIndex_].Page() : nullptr;
}

void TvxRibbon::SetActivePage(TvxRibbonPage* page) {
  // A page not in any tab is ignored.
  if (page == nullptr || !HasVisibleTabs()) return;
  const int i = IndexOfPage(page);
  if (i < 0) return;
  if (!tabs_[i].visible_) tabs_[i].visible_ = true;
  SetTabIndex(i);
}

void TvxRibbon::ShowPage(TvxRibbonPage* page) {
  if (page->Parent() != this) page->SetParent(this);
  const TRect b = GetPageBounds();
  page->SetBounds(b.Left, b.Top, b.Width(), b.Height());
  page->SetVisible(true);
  page->BringToFront();
  // The scroll state is refreshed only for a page that can scroll.
  if (page->CanScroll()) page->UpdateScroll();
}

void TvxRibbon::SetTabIndex(int value) {
  // With no visible tabs the ribbon has no active tab, except during TabAdded.
  if ((tabs_.Empty() || !HasVisibleTabs()) && !creatingPage_) {
    tabIndex_ = -1;
    Invalidate();
    return;
  }
  // Indexes outside the collection are ignored.
  if (value < 0 || value >= tabs_.Count()) return;
  const TComponentCall call(this);
  TvxRibbonTab& tab = tabs_[value];
  // Selecting a hidden tab makes it visible.
  if (!tab.visible_) tab.visible_ = true;
  if (value != tabIndex_) {
    if (TNotifyEvent e = OnChangingPage) e(this);
    // The handler may free the ribbon or shrink the collection, so both are checked again before
    // value is used.
    if (!call.Alive() || value >= tabs_.Count()) return;
    const int old = tabIndex_;
    tabIndex_ = value;
    if (TvxRibbonPage* page = tabs_[value].Page()) ShowPage(page);
    if (old >= 0 && old < tabs_.Count())
      if (TvxRibbonPage* page = tabs_[old].Page(); page && page != tabs_[value].Page()) page->SetVisible(false);
    if (TNotifyEvent e = OnChangePage) e(this);
    if (!call.Alive()) return;
  } else if (TvxRibbonPage* page = tab.Page(); page && !page->Visible()) {
    ShowPage(page);
  }
  Invalidate();
}

void TvxRibbon::SelectFirstTab() {
  for (int i = 0; i < tabs_.Count(); ++i)
    if (tabs_[i].Visible()) return SetTabIndex(i);
}

void TvxRibbon::SelectLastTab() {
  for (int i = tabs_.Count() - 1; i >= 0; --i)
    if (tabs_[i].Visible()) return SetTabIndex(i);
}

void TvxRibbon::SelectNextTab() {
  // There is nothing after the last tab, or when nothing is active.
  if (tabIndex_ == -1 || tabIndex_ >= tabs_.Count() - 1) return;
  for (int i = tabIndex_ + 1; i < tabs_.Count(); ++i)
    if (tabs_[i].Visible()) return SetTabIndex(i);
}

void TvxRibbon::SelectPrevTab(bool focusAppButton) {
  // On the first tab, Left or Up moves focus to the application button; the mouse wheel passes
  // false and does not.
  if (tabIndex_ == 0 && focusAppButton && appButton_ && appButton_->CanFocus()) appButton_->SetFocus();
  if (tabIndex_ <= 0) return;
  // The min guards a tabIndex_ beyond the collection.
  for (int i = std::min(tabIndex_, tabs_.Count()) - 1; i >= 0; --i)
    if (tabs_[i].Visible()) return SetTabIndex(i);
}

// ---- geometry ---------------------------------------------------------------------------------

int TvxRibbon::GetTabsHeight() { return tabDef_ ? tabDef_->tabrect.Height() + 1 : 24; }

TRect TvxRibbon::GetPageBounds() {
  ResolveSkinDef();
  const int th = GetTabsHeight();
  // The skinned client margins are applied: the page fills the ribbon minus the difference between
  // skinrect and clientrect, below the tabs.
  if (tabDef_) {
    const TvxDataSkinTabControl& d = *tabDef_;
    const int left = d.clientrect.Left, top = th + d.clientrect.Top;
    const int w = width_ + d.clientrect.Width() - d.skinrect.Width();
    const int h = height_ + d.clientrect.Height() - d.skinrect.Height() - th;
    return {left, top, left + w, top + h};
  }
  // Example: a 400 x 150 ribbon with 24 px tabs gives {1, 26, 399, 147}.
  return {1, th + 2, 1 + width_ - 2, th + 2 + height_ - th - 5};
}

void TvxRibbon::LayoutTabs(TCanvas& canvas) {
  const int th = GetTabsHeight();
  // 1. The right-end buttons, from the last to the first.
  TImageList* images = buttonsImages_.get();
  if (!buttons_.Empty() && images) {
    // Example: 16 px images give 22 px buttons; on a 400 px ribbon two visible buttons occupy
    // 354..398 and buttonsWidth_ = 48.
    const int w = images->Width() + 6, h = th - 2;
    int x = width_ - 2;
    for (int i = buttons_.Count() - 1; i >= 0; --i) {
      TvxRibbonButtonItem& b = buttons_[i];
      if (!b.Visible()) continue;
      b.ItemRect = {x - w, 1, x, h + 1};
      x -= w;
    }
    buttonsWidth_ = width_ - x + 2;
  } else {
    // Without buttons, a 5 px margin is kept at the right end.
    buttonsWidth_ = 5;
  }
  // 2. The MDI buttons: close first, so that it ends rightmost.
  if (!mdiButtons_.Empty()) {
    int w = kPlainMDIButton, h = kPlainMDIButton;
    if (tabDef_ && !IsNullRect(tabDef_->mdicloserect)) {
      w = tabDef_->mdicloserect.Width();
      h = tabDef_->mdicloserect.Height();
    }
    // The MDI buttons line up to the left of the right-end buttons.
    int x = width_ - buttonsWidth_;
    for (int i = 0; i < mdiButtons_.Count(); ++i) {
      mdiButtons_[i].ItemRect = {x - w, 1, x, h + 1};
      x -= w;
    }
    buttonsWidth_ = width_ - x + 2;
  }
  // 3.-5. Natural widths, squeezed when they do not fit.
  const int avail = width_ - tabsOffset_ - buttonsWidth_;
  std::vector<int> widths(size_t(tabs_.Count()), 0);
  int sum = 0;
  for (int i = 0; i < tabs_.Count(); ++i) {
    if (!tabs_[i].Visible()) continue;
    const std::string caption = tabs_[i].Caption();
    // A tab's natural width is its caption width plus 30 px.
    widths[size_t(i)] = (caption.empty() ? 0 : canvas.TextWidth(caption)) + 30;
    sum += widths[size_t(i)];
  }
  tabsSqueezed_ = sum > avail;
  if (tabsSqueezed_) {
    for (int i = 0; i < tabs_.Count(); ++i) {
      if (!tabs_[i].Visible()) continue;
      const double ratio = double(widths[size_t(i)]) / double(sum);
      // Widths shrink in proportion: with avail 200 and natural widths 150 and 100, they become
      // 120 and 80; kMinTabWidth may push the total back over avail.
      widths[size_t(i)] = std::max(kMinTabWidth, int(std::trunc(double(avail) * ratio)));
    }
  }
  // 6. Positions.
  const int h = tabDef_ ? tabDef_->tabrect.Height() : 23;
  int x = tabsOffset_;
  for (int i = 0; i < tabs_.Count(); ++i) {
    if (!tabs_[i].Visible()) continue;
    tabs_[i].TabRect = {x, 1, x + widths[size_t(i)], 1 + h};
    x += widths[size_t(i)];
  }
}

int TvxRibbon::TabFromPoint(int x, int y) const {
  for (int i = 0; i < tabs_.Count(); ++i)
    if (tabs_[i].Visible() && tabs_[i].TabRect.Contains({x, y})) return i;
  return -1;
}

// ---- skin -------------------------------------------------------------------------------------

void TvxRibbon::ResolveSkinDef() {
  TvxSkinControl::ResolveSkinDef();
  // A definition of another class under the name gives the plain look.
  tabDef_ = dynamic_cast<const TvxDataSkinTabControl*>(Definition());
  const TvxSkinData* sd = LoadedSkin();
  tabPicture_ = tabDef_ && sd ? SkinPictureAt(*sd, tabDef_->pictureindex) : nullptr;
  // A definition without its picture also gives the plain look.
  if (tabPicture_ == nullptr) tabDef_ = nullptr;
}

const TvxDataSkinButtonControl* TvxRibbon::ButtonDef(const TvxSkinContent*& skin) const {
  const TvxSkinData* sd = LoadedSkin();
  skin = sd;
  const TvxDataSkinButtonControl* d = FindControlDef<TvxDataSkinButtonControl>(sd, "officeribbonbutton");
  // officeribbonbutton is looked up first, then resizetoolbutton; skin receives the loaded skin
  // either way.
  return d ? d : FindControlDef<TvxDataSkinButtonControl>(sd, "resizetoolbutton");
}

void TvxRibbon::ChangeSkinData() {
  TvxSkinControl::ChangeSkinData();
  ResolveSkinDef();
  // The page bounds depend on the skin, so the visible page is placed again.
  if (TvxRibbonPage* page = ActivePage(); page && page->Visible()) ShowPage(page);
  if (appButton_) appButton_->SetBounds(3, 1, appButton_->Width(), appButton_->Height());
  Invalidate();
}

void TvxRibbon::SetSkinData(TvxSkinData* value) {
  TvxSkinControl::SetSkinData(value);
  if (appButton_) appButton_->SetSkinData(value);
}

void TvxRibbon::SetUseSkinFont(bool value) {
  useSkinFont_ = value;
  Invalidate();
}

void TvxRibbon::SetBounds(int left, int top, int width, int height) {
  TvxSkinControl::SetBounds(left, top, width, height);
  // The active page follows the ribbon's new size.
  if (TvxRibbonPage* page = ActivePage(); page && page->Parent() == this) {
    const TRect b = GetPageBounds();
    page->SetBounds(b.Left, b.Top, b.Width(), b.Height());
  }
}

// ---- application button -----------------------------------------------------------------------

void TvxRibbon::SetAppButtonWidth(int value) {
  // Widths under 35 are ignored.
  if (value < 35) return;
  appButtonWidth_ = value;
  if (appButton_) appButton_->SetBounds(appButton_->Left(), appButton_->Top(), value, appButton_->Height());
  UpdateTabsOffset();
  Invalidate();
}

std::string TvxRibbon::AppButtonCaption() const { return appButton_ ? appButton_->Caption() : std::string(); }
void TvxRibbon::SetAppButtonCaption(const std::string& value) {
  if (appButton_) appButton_->SetCaption(value);
}
int TvxRibbon::AppButtonMargin() const { return appButton_ ? appButton_->Margin() : 0; }
void TvxRibbon::SetAppButtonMargin(int value) {
  if (appButton_) appButton_->SetMargin(value);
}
int TvxRibbon::AppButtonSpacing() const { return appButton_ ? appButton_->Spacing() : 0; }
void TvxRibbon::SetAppButtonSpacing(int value) {
  if (appButton_) appButton_->SetSpacing(value);
}

void TvxRibbon::SetAppButtonImageList(TImageList* value) {
  appButtonImages_.Set(value);
  if (appButton_) appButton_->SetImageList(value);
}

void TvxRibbon::SetAppButtonImageIndex(int value) {
  // Negative indexes become 0.
  appButtonImageIndex_ = std::max(value, 0);
  if (appButton_) appButton_->SetImageIndex(appButtonImageIndex_);
}

void TvxRibbon::SetAppButtonPopupMenu(TvxSkinPopupMenu* value) {
  // The old menu is no longer watched and the new one is, so that Notification clears the pointer
  // if the menu is freed.
  if (appButtonMenu_) RemoveFreeNotification(appButtonMenu_);
  appButtonMenu_ = value;
  if (value) FreeNotification(value);
  if (appButton_) appButton_->SetSkinPopupMenu(value);
}

TPopupMenu* TvxRibbon::AppButtonPopupMenu() { return appButtonMenu_; }

// ---- right-end buttons and hints --------------------------------------------------------------

void TvxRibbon::SetButtonsImageList(TImageList* value) {
  buttonsImages_.Set(value);
  ResetHot();
  Invalidate();
}

void TvxRibbon::SetSkinHint(TvxSkinHint* value) {
  if (skinHint_) RemoveFreeNotification(skinHint_);
  skinHint_ = value;
  if (value) FreeNotification(value);
}

void TvxRibbon::PopupButtonMenu(const TRect& rect, TvxSkinPopupMenu* menu) {
  if (menu == nullptr) return;
  const TPoint p = ClientToScreen(rect.TopLeft());
  // The menu opens from the button's screen rectangle, made one pixel taller.
  menu->PopupFromRect(this, {p.X, p.Y, p.X + rect.Width(), p.Y + rect.Height() + 1}, false);
}

void TvxRibbon::MenuClosed() {
  // The button whose menu was open stays Down until this point; see MouseUp.
  if (menuButton_ >= 0 && menuButton_ < buttons_.Count()) buttons_[menuButton_].Down = false;
  menuButton_ = -1;
  Invalidate();
  // The Update paints at once.
  Update();
}

// ---- MDI buttons ------------------------------------------------------------------------------

void TvxRibbon::ShowMDIButtons() {
  // Calling again while the buttons exist adds nothing.
  if (!mdiButtons_.Empty()) return;
  for (TvxRibbonMDIButton kind :
       {TvxRibbonMDIButton::Close, TvxRibbonMDIButton::Restore, TvxRibbonMDIButton::Minimize}) {
    TvxRibbonButtonItem* item = mdiButtons_.Add();
    item->Kind = int(kind);
    item->OnClick = [this, kind](TObject*) { formLink_.RunMDICommand(kind); };
  }
  Invalidate();
}

void TvxRibbon::CheckMDIButtons() {
  // The buttons go once no child window is maximized.
  if (!mdiButtons_.Empty() && formLink_.MaximizedChild() == nullptr) HideMDIButtons();
}

void TvxRibbon::HideMDIButtons() {
  mdiButtons_.Clear();
  Invalidate();
}

bool TvxRibbon::SelectTabByAccelerator(WORD key) {
  std::vector<std::string> captions;
  // Hidden tabs get empty captions, so positions in the vector stay tab indexes.
  for (int i = 0; i < tabs_.Count(); ++i) captions.push_back(tabs_[i].Visible() ? tabs_[i].Caption() : "");
  const int i = TvxRibbonFormLink::TabByAccelerator(captions, key);
  if (i < 0) return false;
  SetTabIndex(i);
  return true;
}

// ---- mouse and keys ---------------------------------------------------------------------------

void TvxRibbon::TestActive(int x, int y) {
  if (tabs_.Empty()) return;
  bool repaint = false;
  // 1. Tabs.
  const int tab = TabFromPoint(x, y);
  // Each block repaints only when something changed.
  if (tab != hotTab_) {
    if (hotTab_ >= 0 && hotTab_ < tabs_.Count()) tabs_[hotTab_].MouseIn = false;
    hotTab_ = tab;
    if (tab >= 0) tabs_[tab].MouseIn = true;
    repaint = true;
  }
  // 2. MDI buttons.
  if (!mdiButtons_.Empty()) {
    int hot = -1;
    for (int i = 0; i < mdiButtons_.Count() && hot == -1; ++i)
      if (mdiButtons_[i].ItemRect.Contains({x, y})) hot = i;
    // A change counts when either the hot index or any MouseIn flag changed.
    bool changed = hot != hotMDIButton_;
    hotMDIButton_ = hot;
    for (int i = 0; i < mdiButtons_.Count(); ++i) {
      changed |= mdiButtons_[i].MouseIn != (i == hot);
      mdiButtons_[i].MouseIn = i == hot;
    }
    repaint |= changed;
  }
  // 3. Right-end buttons, only while they are laid out (an image list set).
  if (!buttons_.Empty() && buttonsImages_.get()) {
    int hot = -1;
    for (int i = 0; i < buttons_.Count() && hot == -1; ++i) {
      const TvxRibbonButtonItem& b = buttons_[i];
      if (b.Enabled() && b.Visible() && b.ItemRect.Contains({x, y})) hot = i;
    }
    const bool hotChanged = hot != hotButton_;
    bool mouseInChanged = false;
    hotButton_ = hot;
    for (int i = 0; i < buttons_.Count(); ++i) {
      mouseInChanged |= buttons_[i].MouseIn != (i == hot);
      buttons_[i].MouseIn = i == hot;
    }
    repaint |= hotChanged || mouseInChanged;
    if (buttonsShowHint_ && skinHint_) {
      // The hint shows when the pointer moves onto a button with a hint and hides when the pointer
      // leaves all buttons.
      if (hotChanged && hot >= 0 && !buttons_[hot].Hint.empty()) skinHint_->ShowHintText(buttons_[hot].Hint);
      else if (mouseInChanged && hot == -1) skinHint_->HideHintNow();
    }
  }
  if (repaint) Invalidate();
}

void TvxRibbon::MouseDown(TMouseBtn button, TShiftState shift, int x, int y) {
  TvxSkinControl::MouseDown(button, shift, x, y);
  // Any earlier press is forgotten.
  pressedButton_ = pressedMDIButton_ = -1;
  if (button != mbLeft || HasState(csDestroying)) return;
  const TComponentCall call(this);
  TestActive(x, y);
  if (hotTab_ >= 0) {
    // Clicking a tab closes the application menu first.
    if (AppMenuVisible()) HideAppMenu();
    if (!call.Alive()) return;
    // hotTab_ is checked again after the menu has closed.
    if (hotTab_ >= 0 && hotTab_ != tabIndex_) SetTabIndex(hotTab_);
    if (!call.Alive()) return;
    if (!Focused() && CanFocus()) SetFocus();
    if (!call.Alive()) return;
  }
  if (hotMDIButton_ >= 0) {
    for (int i = 0; i < mdiButtons_.Count(); ++i) {
      const bool on = i == hotMDIButton_;
      mdiButtons_[i].Down = on;
      // Only the pressed button keeps its hot look.
      if (!on) mdiButtons_[i].MouseIn = false;
    }
    pressedMDIButton_ = hotMDIButton_;
    Invalidate();
  }
  if (hotButton_ >= 0) {
    const int hot = hotButton_;
    for (int i = 0; i < buttons_.Count(); ++i) {
      const bool on = i == hot;
      buttons_[i].Down = on;
      if (!on) buttons_[i].MouseIn = false;
    }
    pressedButton_ = hot;
    Invalidate();
    if (TvxSkinPopupMenu* menu = buttons_[hot].SkinPopupMenu()) {
      // menuButton_ keeps this button Down through MouseUp until MenuClosed.
      menuButton_ = hot;
      PopupButtonMenu(buttons_[hot].ItemRect, menu);
      if (!call.Alive()) return;
    }
  }
  if (buttonsShowHint_ && skinHint_) skinHint_->HideHintNow();
}

void TvxRibbon::MouseMove(TShiftState shift, int x, int y) {
  TvxSkinControl::MouseMove(shift, x, y);
  if (!HasState(csDestroying)) TestActive(x, y);
}

void TvxRibbon::MouseUp(TMouseBtn button, TShiftState shift, int x, int y) {
  TvxSkinControl::MouseUp(button, shift, x, y);
  if (button != mbLeft || HasState(csDestroying)) return;
  const TComponentCall call(this);
  TestActive(x, y);
  if (hotMDIButton_ >= 0) {
    // A click runs only when released over the button that was pressed: press button 2, drag to 3
    // and release, and button 3 is not Down, so nothing runs.
    const bool wasDown = mdiButtons_[hotMDIButton_].Down;
    for (int i = 0; i < mdiButtons_.Count(); ++i) mdiButtons_[i].Down = false;
    Invalidate();
    if (wasDown)
      if (TNotifyEvent e = mdiButtons_[hotMDIButton_].OnClick) e(this);
    if (!call.Alive()) return;
  } else if (pressedMDIButton_ >= 0 && pressedMDIButton_ < mdiButtons_.Count()) {
    mdiButtons_[pressedMDIButton_].Down = false;
    mdiButtons_[pressedMDIButton_].MouseIn = false;
  }
  if (hotButton_ >= 0 && hotButton_ < buttons_.Count()) {
    const bool wasDown = buttons_[hotButton_].Down;
    for (int i = 0; i < buttons_.Count(); ++i)
      if (i != menuButton_) buttons_[i].Down = false;
    Invalidate();
    if (wasDown)
      if (TNotifyEvent e = buttons_[hotButton_].OnClick) e(this);
    if (!call.Alive()) return;
  } else if (pressedButton_ >= 0 && pressedButton_ < buttons_.Count()) {
    buttons_[pressedButton_].Down = false;
    buttons_[pressedButton_].MouseIn = false;
    Invalidate();
  }
  // After a release, no button counts as pressed.
  pressedButton_ = pressedMDIButton_ = -1;
}

void TvxRibbon::KeyDown(WORD& key, TShiftState shift) {
  TvxSkinControl::KeyDown(key, shift);
  switch (key) {
    // Page Down selects the last visible tab, Page Up the first.
    case VK_NEXT: SelectLastTab(); break;
    case VK_PRIOR: SelectFirstTab(); break;
    case VK_LEFT:
    case VK_UP: SelectPrevTab(true); break;
    case VK_RIGHT:
    case VK_DOWN: SelectNextTab(); break;
    default: break;
  }
}

void TvxRibbon::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_GETDLGCODE:
      // Asking for the arrow keys keeps them from dialog navigation, so they reach KeyDown.
      m.Result = DLGC_WANTARROWS;
      return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      TvxSkinControl::WndProc(m);
      // The repaint on focus change updates the focused look.
      if (!HasState(csDestroying)) Invalidate();
      return;
    case WM_MOUSEWHEEL:
      if (Focused()) {
        // Scrolling down selects the next tab, up the previous; the wheel is handled only while
        // the ribbon has focus.
        if (GET_WHEEL_DELTA_WPARAM(m.WParam) < 0) SelectNextTab();
        else SelectPrevTab(false);
        m.Result = 1;
        return;
      }
      break;
    case CM_MOUSELEAVE:
      TvxSkinControl::WndProc(m);
      // LParam 0 or this ribbon means the pointer left the ribbon itself; the point -1,-1 lies in
      // no rectangle, so every hot state clears.
      if (!HasState(csDestroying) && (m.LParam == 0 || m.LParam == ToLParam<TControl>(this))) TestActive(-1, -1);
      return;
    case VXM_MENUCLOSED:
      MenuClosed();
      return;
    case WM_SIZE:
      TvxSkinControl::WndProc(m);
      if (!HasState(csDestroying)) Invalidate();
      return;
    default: break;
  }
  TvxSkinControl::WndProc(m);
}

}  // namespace vx

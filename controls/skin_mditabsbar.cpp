// TvxSkinMDITabsBar: the tabs, their layout, the menus and the mouse.
// Painting is in skin_mditabsbar_paint.cpp.
#include "controls/skin_mditabsbar.h"

#include <algorithm>

#include "controls/skin_speedbutton.h"
#include "form/velmora.h"
#include "menus/popup_menu.h"
#include "menus/skin_menu.h"
#include "platform/framework/forms.h"
#include "platform/framework/menus.h"
#include "raster/skin_draw.h"
#include "skin/vxSkinControlsBars.h"
#include "skin/vxSkinData.h"

namespace vx {

namespace {
// True when tail is a suffix of s; the size test comes first so that s.size() - tail.size() cannot
// wrap round, and an empty tail always matches.
bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

// Starts with skin name "tab", a 150 x 21 size and a Tahoma 13 font whose changes repaint the bar.
// The two popup menus are owned by this bar and are shown later by the menu buttons.
TvxSkinMDITabsBar::TvxSkinMDITabsBar(TComponent* owner) : TvxSkinControl(owner) {
  skinDataName_ = "tab";
  width_ = 150;
  height_ = 21;
  defaultFont_.SetName("Tahoma");
  defaultFont_.SetHeight(13);
  defaultFont_.SetStyle({});
  defaultFont_.OnChange = [this](TGraphicsObject*) { Invalidate(); };
  allTabsMenu_ = new TvxSkinPopupMenu(this);
  hiddenTabsMenu_ = new TvxSkinPopupMenu(this);
}

// Each tab's child registered a free notification in AddTab; dropping those before the tabs go
// means no freed child calls back into this bar.
TvxSkinMDITabsBar::~TvxSkinMDITabsBar() {
  for (const auto& t : tabs_)
    if (t->Child()) RemoveFreeNotification(t->Child());
  tabs_.clear();
}

// ---- properties ---------------------------------------------------------------------------

void TvxSkinMDITabsBar::SetVelmora(TvxVelmora* v) {
  // Moves the free notification to the new component, so Notification can clear velmora_ if that
  // component is freed while still set.
  if (v == velmora_) return;
  if (velmora_) RemoveFreeNotification(velmora_);
  velmora_ = v;
  if (v) FreeNotification(v);
}

void TvxSkinMDITabsBar::SetTabKind(TvxSkinMDITabKind v) {
  if (v == tabKind_) return;
  tabKind_ = v;
  // The kind decides whether the band below the tabs counts in the height (ApplySkinHeight,
  // TabHeight), so without a skin definition nothing else needs to change.
  ResolveSkinDef();
  if (defIndex_ != -1) {
    ApplySkinHeight();
    Realign();
    Invalidate();
  }
}

void TvxSkinMDITabsBar::SetShowCloseButtons(bool v) {
  // Tab close states and ButtonRect are reset, and an empty ButtonRect makes CloseRectOf return an
  // empty rect, so no close hit is found until ButtonRect is set again.
  showCloseButtons_ = v;
  for (const auto& t : tabs_) {
    t->CloseHot = t->CloseDown = false;
    t->ButtonRect = {};
  }
  Invalidate();
}

void TvxSkinMDITabsBar::SetShowAddButton(bool v) {
  showAddButton_ = v;
  addHot_ = addDown_ = false;
  Invalidate();
}

void TvxSkinMDITabsBar::SetDefaultTabWidth(int v) {
  // At least 1: LayoutTabs uses it as the upper bound of a tab's width.
  defaultTabWidth_ = std::max(1, v);
  Invalidate();
}

void TvxSkinMDITabsBar::SetMinTabWidth(int v) {
  // Zero turns hiding off, because LayoutTabs only hides tabs when minTabWidth_ is not 0.
  minTabWidth_ = std::max(0, v);
  Invalidate();
}

void TvxSkinMDITabsBar::SetDefaultHeight(int v) {
  defaultHeight_ = v;
  ResolveSkinDef();
  // With a skin definition the height is left to ApplySkinHeight; a value of 0 or less never sets
  // the height.
  if (defIndex_ == -1 && v > 0) SetHeight(v);
}

void TvxSkinMDITabsBar::SetUseSkinSize(bool v) {
  useSkinSize_ = v;
  ResolveSkinDef();
  ApplySkinHeight();
  Invalidate();
}

void TvxSkinMDITabsBar::SetUseSkinFont(bool v) {
  useSkinFont_ = v;
  Invalidate();
}

// ---- skin ---------------------------------------------------------------------------------

void TvxSkinMDITabsBar::ResolveSkinDef() {
  // Uses the skin only when the base class found a tab-control definition with a picture;
  // otherwise it drops to the plain look with a 14 px close button. Empty active and hover rects
  // fall back to tabrect, so a skin may give only the normal tab.
  TvxSkinControl::ResolveSkinDef();
  const auto* d = defIndex_ == -1 ? nullptr : dynamic_cast<const TvxDataSkinTabControl*>(Definition());
  const TvxBitmap* pic = d ? SkinPictureAt(*skinData_, d->pictureindex) : nullptr;
  if (pic == nullptr) {
    // Another class under the name, or nothing to draw from: the plain look.
    if (defIndex_ != -1) SetDefIndex(-1);
    closeSize_ = 14;
    return;
  }
  TabSkin& s = skin_;
  s.picture = pic;
  s.tabrect = d->tabrect;
  s.activetabrect = d->activetabrect.IsEmpty() ? d->tabrect : d->activetabrect;
  s.mouseintabrect = d->mouseintabrect.IsEmpty() ? d->tabrect : d->mouseintabrect;
  s.tabsbgrect = d->tabsbgrect;
  s.skinrect = d->skinrect;
  s.clientrect = d->clientrect;
  s.closebuttonrect = d->closebuttonrect;
  s.closebuttonactiverect = d->closebuttonactiverect.IsEmpty() ? d->closebuttonrect : d->closebuttonactiverect;
  // Close-button fallbacks chain: an empty down rect takes the active rect, which itself may
  // already be the normal rect.
  s.closebuttondownrect = d->closebuttondownrect.IsEmpty() ? s.closebuttonactiverect : d->closebuttondownrect;
  s.tableftoffset = d->tableftoffset;
  s.tabrightoffset = d->tabrightoffset;
  s.tabstretcheffect = d->tabstretcheffect;
  s.topstretch = d->topstretch;
  s.lefttoppoint = d->lefttoppoint;
  s.righttoppoint = d->righttoppoint;
  s.fontname = d->fontname;
  s.fontheight = d->fontheight;
  s.fontstyle = d->fontstyle;
  s.fontcolor = d->fontcolor;
  s.focusfontcolor = d->focusfontcolor;
  s.mouseinfontcolor = d->mouseinfontcolor;
  s.buttontransparent = d->buttontransparent;
  s.buttontransparentcolor = d->buttontransparentcolor;
  // The top of the skin's client rect is the height of the band under the tabs, clamped so a
  // negative top gives 0.
  s.bandHeight = std::max(0, d->clientrect.Top);
  // For example an active rect 24 px high over a 21 px tab gives 3; it is negative when the active
  // tab is the shorter one.
  s.activeExtra = s.activetabrect.Height() - s.tabrect.Height();
  // The close-button size follows the skin's close rect width, or 14 when the skin has none.
  closeSize_ = s.closebuttonrect.IsEmpty() ? 14 : s.closebuttonrect.Width();
}

void TvxSkinMDITabsBar::ForgetSkin() {
  // Back to the default skin values and the plain 14 px close button.
  skin_ = TabSkin{};
  closeSize_ = 14;
}

void TvxSkinMDITabsBar::ApplySkinHeight() {
  // For example a 20 px tabrect with a 4 px band gives 24 in tab kind and 20 in button kind.
  // Without a skin size, a positive defaultHeight_ applies, and otherwise the height is left
  // alone.
  if (HasDef() && useSkinSize_) {
    SetHeight(skin_.tabrect.Height() + (tabKind_ == vxtkTab ? skin_.bandHeight : 0));
  } else if (defaultHeight_ > 0) {
    SetHeight(defaultHeight_);
  }
}

void TvxSkinMDITabsBar::ChangeSkinData() {
  // The base call may free this bar; Alive() stops the rest running on a freed object.
  const TComponentCall call(this);
  TvxSkinControl::ChangeSkinData();
  if (!call.Alive()) return;
  ApplySkinHeight();
  // Buttons take this bar's skin data only when the bar does not follow the form's skin, as in
  // MakeMenuButton.
  if (!FollowsFormSkin()) {
    if (allTabsButton_) allTabsButton_->SetSkinData(SkinData());
    if (hiddenTabsButton_) hiddenTabsButton_->SetSkinData(SkinData());
  }
  if (showCloseButtons_) Invalidate();
  Realign();
}

bool TvxSkinMDITabsBar::Transparent() const {
  const TvxSkinData* sd = LoadedSkin();
  // Transparent only with a skin definition and a loaded skin that asks for transparent MDI tabs.
  return defIndex_ != -1 && sd && sd->mditabstransparent;
}

void TvxSkinMDITabsBar::RepaintIfTransparent() {
  if (Transparent()) Invalidate();
}

void TvxSkinMDITabsBar::AdjustClientRect(TRect& r) {
  TvxSkinControl::AdjustClientRect(r);
  // The menu buttons sit beside the tabs, above the page-frame band.
  ResolveSkinDef();
  if (HasDef() && tabKind_ == vxtkTab) r.Bottom = std::max(r.Top, r.Bottom - skin_.bandHeight);
}

int TvxSkinMDITabsBar::TabHeight() const {
  // For example a 24 px bar with a 4 px band gives 20 px tabs in tab kind; button kind and the
  // plain look use the whole height.
  return tabKind_ == vxtkButton || !HasDef() ? Height() : Height() - skin_.bandHeight;
}

// ---- tabs ---------------------------------------------------------------------------------

int TvxSkinMDITabsBar::IndexOfChild(const TCustomForm* child) const {
  // Linear search; the first tab of the child wins, and -1 means none.
  for (int i = 0; i < TabCount(); ++i)
    if (tabs_[size_t(i)]->Child() == child) return i;
  return -1;
}

int TvxSkinMDITabsBar::IndexOfTab(const TvxMDITab* tab) const {
  for (int i = 0; i < TabCount(); ++i)
    if (tabs_[size_t(i)].get() == tab) return i;
  return -1;
}

void TvxSkinMDITabsBar::AddTab(TCustomForm* child) {
  // Null children and calls during destruction are ignored. The same child may be added twice,
  // which RemoveTab allows for.
  if (child == nullptr || HasState(csDestroying)) return;
  tabs_.push_back(std::make_unique<TvxMDITab>(this, child));
  FreeNotification(child);
  // The all-tabs button is made only when the first tab arrives.
  if (allTabsButton_ == nullptr) allTabsButton_ = MakeMenuButton(alLeft, 4, allTabsMenu_);
  Invalidate();
}

void TvxSkinMDITabsBar::RemoveTab(TCustomForm* child) {
  int i = IndexOfChild(child);
  if (i < 0) return;
  const TComponentCall call(this);
  // The leave event for the hot tab runs before removal. Its handler may free the bar or remove
  // tabs itself, so the child's index is looked up again afterwards.
  if (hotIndex_ >= 0 && hotIndex_ < TabCount() && tabs_[size_t(hotIndex_)]->Child() == child) {
    TvxMDITab* hot = tabs_[size_t(hotIndex_)].get();
    hotIndex_ = oldHotIndex_ = -1;
    if (auto ev = OnTabMouseLeave) ev(hot);
    if (!call.Alive()) return;
    i = IndexOfChild(child);
    if (i < 0) return;
  }
  // A drag of the tab ends with it; the indexes after it move down by one.
  if (dragIndex_ == i) {
    dragging_ = mousePressed_ = false;
    dragIndex_ = -1;
    dragStartX_ = dragOffset_ = 0;
  }
  // For example removing index 2 turns a hot index of 4 into 3 and a hot index of 2 into -1.
  auto shift = [i](int& index) {
    if (index == i) index = -1;
    else if (index > i) --index;
  };
  shift(hotIndex_);
  shift(oldHotIndex_);
  shift(dragIndex_);
  tabs_.erase(tabs_.begin() + i);
  // The notification stays while another tab still shows the same child.
  if (IndexOfChild(child) < 0) RemoveFreeNotification(child);
  // The all-tabs button may be the caller (its menu's item hid the child):
  // it goes at the next paint.
  if (tabs_.empty() && allTabsButton_) allTabsButton_->SetVisible(false);
  Invalidate();
}

void TvxSkinMDITabsBar::RepaintTab(TCustomForm* child) {
  // Every tab of the child is repainted, not only the first.
  for (int i = 0; i < TabCount(); ++i)
    if (tabs_[size_t(i)]->Child() == child) InvalidateTab(i);
}

void TvxSkinMDITabsBar::UpdateActive() {
  // Active flags follow the main form's active MDI child; with no active child they keep their old
  // values.
  const TCustomForm* main = Application ? Application->MainForm() : nullptr;
  const TCustomForm* active = main ? main->ActiveMDIChild() : nullptr;
  if (active == nullptr) return;
  for (const auto& t : tabs_) t->Active = t->Child() == active;
  Invalidate();
}

void TvxSkinMDITabsBar::Notification(TComponent* component, TOperation operation) {
  TvxSkinControl::Notification(component, operation);
  if (operation != opRemove) return;
  // Each pointer to a freed component is cleared so nothing later uses it.
  if (component == velmora_) velmora_ = nullptr;
  if (component == allTabsButton_) allTabsButton_ = nullptr;
  if (component == hiddenTabsButton_) hiddenTabsButton_ = nullptr;
  if (component == allTabsMenu_) allTabsMenu_ = nullptr;
  if (component == hiddenTabsMenu_) hiddenTabsMenu_ = nullptr;
  // A child freed while shown is never hidden: its tabs go here.
  for (int i = TabCount() - 1; i >= 0; --i) {
    // Walks downward because RemoveTab erases; the i >= TabCount() test is needed because
    // RemoveTab's events may remove other tabs too.
    if (i >= TabCount() || static_cast<TComponent*>(tabs_[size_t(i)]->Child()) != component) continue;
    RemoveTab(tabs_[size_t(i)]->Child());
  }
}

// ---- layout -------------------------------------------------------------------------------

void TvxSkinMDITabsBar::LayoutTabs() {
  // Sets each tab's rect, the hidden count that UpdateMenuButtons reads and the "+" rect. For
  // example W = 400, m = 20, 6 tabs, default width 150: w = min(380 / 6, 150) = 63, so tabs run
  // from 20 to 398, and the last is stretched to 400.
  const int n = TabCount();
  const int H = Height();
  hiddenCount_ = 0;
  if (n == 0) {
    // With no tabs the "+" rect is a 14 x 14 box at the left, centred vertically.
    addRect_ = {2, H / 2 - 8, 16, H / 2 + 6};
    return;
  }
  // Room for the "+" button is kept out of the tab row.
  const int W = Width() - (showAddButton_ ? kAddButtonRoom : 0);
  const int h = TabHeight();
  const int m = kMenuButtonWidth;
  const int w = std::min((W - m) / n, defaultTabWidth_);
  int rowEnd = W;
  if (minTabWidth_ != 0 && w < minTabWidth_) {
    // Too narrow: tabs keep the minimum width and only k fit, leaving room for a button at each
    // end. For example (400 - 40) / 80 = 4 visible, the rest hidden.
    const int k = (W - 2 * m) / minTabWidth_;
    for (int i = 0; i < n; ++i) {
      TvxMDITab& t = *tabs_[size_t(i)];
      t.Visible = i < k;
      if (t.Visible) {
        t.ObjectRect = {m + i * minTabWidth_, 0, m + (i + 1) * minTabWidth_, h};
      } else {
        t.ObjectRect = {};
        ++hiddenCount_;
      }
    }
    // The hidden-tabs button on the right takes the row's last m pixels, so a dragged tab stops
    // before it.
    rowEnd = W - m;
  } else {
    for (int i = 0; i < n; ++i) {
      TvxMDITab& t = *tabs_[size_t(i)];
      t.Visible = true;
      t.ObjectRect = {m + i * w, 0, m + (i + 1) * w, h};
    }
    // Squeezed tabs fill the row.
    if (w < defaultTabWidth_) tabs_.back()->ObjectRect.Right = W;
  }
  // Without a visible tab the "+" button follows the all-tabs button.
  int last = m;
  for (const auto& t : tabs_)
    if (t->Visible) last = t->ObjectRect.Right;
  addRect_ = {last + 2, H / 2 - 8, last + 16, H / 2 + 6};
  // The dragged tab is drawn at its drag offset, pushed back inside 0..rowEnd; the left clamp
  // comes last, so it wins when the tab is wider than the row.
  if (dragging_ && dragIndex_ >= 0 && dragIndex_ < n && tabs_[size_t(dragIndex_)]->Visible) {
    TRect& r = tabs_[size_t(dragIndex_)]->ObjectRect;
    r = r.Offset(dragOffset_, 0);
    if (r.Right > rowEnd) r = r.Offset(rowEnd - r.Right, 0);
    if (r.Left < 0) r = r.Offset(-r.Left, 0);
  }
}

int TvxSkinMDITabsBar::TabAt(int x, int y) const {
  // Hidden tabs are skipped; the first visible tab containing the point wins.
  for (int i = 0; i < TabCount(); ++i) {
    const TvxMDITab& t = *tabs_[size_t(i)];
    if (t.Visible && PointInRect(t.ObjectRect, {x, y})) return i;
  }
  return -1;
}

TRect TvxSkinMDITabsBar::CloseRectOf(int index) const {
  const TvxMDITab* t = Tabs(index);
  if (t == nullptr || t->ButtonRect.IsEmpty()) return {};
  // ButtonRect is relative to its tab, so it is offset into client coordinates.
  return t->ButtonRect.Offset(t->ObjectRect.Left, t->ObjectRect.Top);
}

// Moving right, the target is the last later visible tab whose centre is left of the dragged right
// edge; moving left, it is the first earlier one whose centre is right of the dragged left edge.
// For example, 60 px tabs from x = 20 and tab 0 dragged by +70 give 90..150: tab 1's centre 110 is
// passed, tab 2's centre 170 is not, so the target is 1.
int TvxSkinMDITabsBar::DropTarget() const {
  const TvxMDITab* dragged = dragging_ ? Tabs(dragIndex_) : nullptr;
  if (dragged == nullptr) return -1;
  const TRect& moved = dragged->ObjectRect;
  auto centre = [](const TvxMDITab& t) { return t.ObjectRect.Left + t.ObjectRect.Width() / 2; };
  int target = -1;
  if (dragOffset_ > 0) {
    for (int j = dragIndex_ + 1; j < TabCount(); ++j) {
      const TvxMDITab& t = *tabs_[size_t(j)];
      if (t.Visible && centre(t) < moved.Right) target = j;
    }
  } else if (dragOffset_ < 0) {
    for (int j = 0; j < dragIndex_; ++j) {
      const TvxMDITab& t = *tabs_[size_t(j)];
      if (t.Visible && centre(t) > moved.Left) return j;
    }
  }
  return target;
}

void TvxSkinMDITabsBar::InvalidateTab(int index) {
  const TvxMDITab* t = Tabs(index);
  // Nothing is invalidated without a window handle or for a zero-width rect, such as that of a
  // hidden tab.
  if (t == nullptr || !HandleAllocated() || t->ObjectRect.Width() <= 0) return;
  // The full height: an active tab may reach into the band.
  const TRect r{t->ObjectRect.Left, 0, t->ObjectRect.Right, Height()};
  InvalidateRect(Handle(), &r, false);
}

// ---- menus and menu buttons -----------------------------------------------------------------

TvxSkinMenuSpeedButton* TvxSkinMDITabsBar::MakeMenuButton(TAlign align, int arrowKind, TvxSkinPopupMenu* menu) {
  // The menu is filled just before it shows, through OnShowTrackMenu. Whether only hidden tabs are
  // listed is fixed when the button is made, by comparing the menu with hiddenTabsMenu_.
  auto* b = new TvxSkinMenuSpeedButton(this);
  b->SetSkinDataName("resizetoolbutton");
  if (!FollowsFormSkin()) b->SetSkinData(SkinData());
  b->SetWidth(kMenuButtonWidth);
  b->SetAlign(align);
  b->SetArrowOnly(true);
  b->SetArrowKind(arrowKind);
  b->SetSkinPopupMenu(menu);
  const bool hiddenOnly = menu == hiddenTabsMenu_;
  b->OnShowTrackMenu = [this, hiddenOnly](TObject*) {
    if (hiddenOnly) FillHiddenTabsMenu();
    else FillAllTabsMenu();
  };
  b->SetParent(this);
  return b;
}

void TvxSkinMDITabsBar::UpdateMenuButtons() {
  // Each pointer is cleared before Free, so a notification raised while freeing finds it already
  // gone.
  if (tabs_.empty() && allTabsButton_) {
    TvxSkinMenuSpeedButton* b = allTabsButton_;
    allTabsButton_ = nullptr;
    b->Free();
  }
  // Depends on hiddenCount_ from the last LayoutTabs.
  if (hiddenCount_ > 0 && hiddenTabsButton_ == nullptr) {
    hiddenTabsButton_ = MakeMenuButton(alRight, 2, hiddenTabsMenu_);
  } else if (hiddenCount_ == 0 && hiddenTabsButton_) {
    TvxSkinMenuSpeedButton* b = hiddenTabsButton_;
    hiddenTabsButton_ = nullptr;
    b->Free();
  }
}

// The menu is rebuilt on each call. An item's name is the child's name plus the suffix, which is
// how ChildMenuItemClick finds the child again; the check mark shows the active tab.
void TvxSkinMDITabsBar::FillMenu(TvxSkinPopupMenu* menu, const char* suffix, bool hiddenOnly) {
  if (menu == nullptr) return;
  menu->Items()->Clear();
  for (const auto& t : tabs_) {
    if (hiddenOnly && t->Visible) continue;
    TCustomForm* child = t->Child();
    // Items are not owned by a component: children without a name would clash.
    auto* item = new TMenuItem(nullptr);
    item->SetName(child->Name() + suffix);
    item->SetCaption(child->Caption());
    item->SetRadioItem(true);
    item->SetGroupIndex(0);
    item->SetChecked(t->Active);
    item->OnClick = [this](TObject* sender) { ChildMenuItemClick(sender); };
    menu->Items()->Add(item);
  }
}

void TvxSkinMDITabsBar::FillAllTabsMenu() { FillMenu(allTabsMenu_, kAllItemSuffix, false); }

void TvxSkinMDITabsBar::FillHiddenTabsMenu() { FillMenu(hiddenTabsMenu_, kHiddenItemSuffix, true); }

std::string TvxSkinMDITabsBar::ChildNameOfItem(const std::string& itemName) {
  // The longer suffix first: the all-tabs one ends the hidden-tabs one's name too.
  for (const std::string suffix : {kHiddenItemSuffix, kAllItemSuffix})
    if (EndsWith(itemName, suffix)) return itemName.substr(0, itemName.size() - suffix.size());
  // A name with neither suffix comes back unchanged.
  return itemName;
}

void TvxSkinMDITabsBar::ChildMenuItemClick(TObject* sender) {
  auto* item = dynamic_cast<TMenuItem*>(sender);
  // Children are found through the velmora's form; without one, a click does nothing.
  TCustomForm* main = velmora_ ? velmora_->Form() : nullptr;
  if (item == nullptr || main == nullptr) return;
  const std::string name = ChildNameOfItem(item->Name());
  for (int i = 0; i < main->MDIChildCount(); ++i) {
    TCustomForm* child = main->MDIChildren(i);
    // Matches by name, so the first MDI child with that name is the one shown.
    if (child->Name() == name) {
      ShowChild(child);
      return;
    }
  }
}

void TvxSkinMDITabsBar::ShowChild(TCustomForm* child) {
  // A null child, or one without an MDI parent form, is ignored.
  if (TCustomForm* main = child ? child->MDIParentForm() : nullptr) main->ActivateMDIChild(child);
}

// ---- mouse --------------------------------------------------------------------------------

void TvxSkinMDITabsBar::OpenChildMenu(TvxMDITab* tab, int x, int y) {
  // Shows the child's system menu at the click point, through the bar's velmora menu engine.
  // Nothing opens without child menu support or either velmora.
  TvxVelmora* childVelmora = FindVelmora(tab->Child());
  if (!supportChildMenus_ || velmora_ == nullptr || childVelmora == nullptr) return;
  TvxSkinMenu* engine = velmora_->SkinMenu();
  if (engine == nullptr) return;
  // BeginMenuLoop and the popup may free the velmora or the engine, so both are checked after each
  // of those calls.
  const TComponentCall call(velmora_), engineCall(engine);
  TMenuItem* items = childVelmora->GetSystemMenuItems();
  velmora_->BeginMenuLoop();
  if (!call.Alive() || !engineCall.Alive() || items == nullptr) return;
  const TPoint p = ClientToScreen({x, y});
  // The velmora's menu skin is preferred, with its general skin as the fallback.
  TvxSkinData* sd = velmora_->MenusSkinData() ? velmora_->MenusSkinData() : velmora_->SkinData();
  engine->PopupMenuItems(Parent(), sd, false, items, {p.X, p.Y, p.X, p.Y}, 0);
  if (!call.Alive() || !engineCall.Alive()) return;
  // Nothing opened: the loop ends again.
  if (!engine->Visible()) velmora_->SkinMenuClosed();
}

void TvxSkinMDITabsBar::MouseDown(TMouseBtn button, TShiftState shift, int x, int y) {
  const TComponentCall call(this);
  TvxSkinControl::MouseDown(button, shift, x, y);
  if (!call.Alive()) return;
  const TPoint pt{x, y};
  // Every call below may free the bar or remove the tab, so each step checks Alive() and finds the
  // tab again by pointer.
  if (const int i = TabAt(x, y); i >= 0) {
    TvxMDITab* tab = tabs_[size_t(i)].get();
    TCustomForm* child = tab->Child();
    if (button == mbLeft) {
      ShowChild(child);
      if (!call.Alive()) return;
      const int at = IndexOfTab(tab);
      if (at < 0) return;
      mousePressed_ = true;
      // The drag is only armed here; MouseMove starts it on the first move along x.
      if (moveTabs_) {
        dragIndex_ = at;
        dragStartX_ = x;
        dragOffset_ = 0;
      }
      // A double click moves a child in the normal window state to the client origin, keeping its
      // size.
      if ((shift & ssDouble) && dblClickChildMove_) {
        if (TvxVelmora* v = FindVelmora(child); v && v->WindowState() == wsNormal)
          child->SetBounds(0, 0, child->Width(), child->Height());
      }
    } else if (button == mbRight) {
      OpenChildMenu(tab, x, y);
      if (!call.Alive()) return;
    }
    if (IndexOfTab(tab) < 0) return;
    if (auto ev = OnTabMouseDown) {
      ev(button, shift, tab);
      if (!call.Alive()) return;
    }
    const int at = IndexOfTab(tab);
    if (button == mbLeft && showCloseButtons_ && at >= 0) {
      if (PointInRect(CloseRectOf(at), pt)) {
        // A press on the close button drags nothing.
        mousePressed_ = false;
        tab->CloseHot = tab->CloseDown = true;
        InvalidateTab(at);
      } else {
        tab->CloseHot = tab->CloseDown = false;
      }
    }
  }
  // The press counts only when HoverTrack has already marked the "+" button as hot.
  if (button == mbLeft && showAddButton_ && addHot_ && PointInRect(addRect_, pt)) {
    addDown_ = true;
    Invalidate();
  }
}

void TvxSkinMDITabsBar::MouseMove(TShiftState shift, int x, int y) {
  const TComponentCall call(this);
  TvxSkinControl::MouseMove(shift, x, y);
  if (!call.Alive()) return;
  // Dragging starts only after a press on a tab that still exists, at the first move to a
  // different x.
  if (mousePressed_ && Tabs(dragIndex_) && x != dragStartX_) dragging_ = true;
  if (dragging_) {
    // While dragging, hover tracking stops; LayoutTabs places the tab from this offset.
    dragOffset_ = x - dragStartX_;
    Invalidate();
  } else {
    HoverTrack(x, y);
  }
}

void TvxSkinMDITabsBar::MouseUp(TMouseBtn button, TShiftState shift, int x, int y) {
  const TComponentCall call(this);
  TvxSkinControl::MouseUp(button, shift, x, y);
  if (!call.Alive()) return;
  const TPoint pt{x, y};
  // The tab whose close button is under the release, as the row shows it
  // now (a dragged tab floats over the others and is not one of them).
  TvxMDITab* closing = nullptr;
  TvxMDITab* under = nullptr;
  // The hit test runs before StopDrag reorders the tabs and before any event, so it sees the row
  // as the user saw it at release.
  if (button == mbLeft && showCloseButtons_) {
    for (int i = 0; i < TabCount() && under == nullptr; ++i) {
      TvxMDITab& t = *tabs_[size_t(i)];
      if (!t.Visible || (dragging_ && i == dragIndex_) || !PointInRect(t.ObjectRect, pt)) continue;
      under = &t;
      if (PointInRect(CloseRectOf(i), pt)) closing = &t;
    }
  }
  mousePressed_ = false;
  if (dragging_) {
    StopDrag(true);
  } else {
    dragIndex_ = -1;
    // Without a drag, the release goes to whichever tab is under it now, even if the press was
    // elsewhere.
    if (TvxMDITab* t = Tabs(TabAt(x, y)); t && OnTabMouseUp) {
      auto ev = OnTabMouseUp;
      ev(button, shift, t);
      if (!call.Alive()) return;
    }
  }
  if (showAddButton_) {
    // A click needs both the press and the release on the "+" rect.
    const bool click = addDown_ && PointInRect(addRect_, pt);
    addDown_ = false;
    if (click) {
      Invalidate();
      if (auto ev = OnAddButtonClick) {
        ev(this);
        if (!call.Alive()) return;
      }
    }
  }
  if (under == nullptr || IndexOfTab(under) < 0) return;
  // A release off the close button clears that tab's close states, and repaints only when there
  // was something to clear.
  if (closing != under) {
    if (under->CloseHot || under->CloseDown) InvalidateTab(IndexOfTab(under));
    under->CloseHot = under->CloseDown = false;
    return;
  }
  under->CloseHot = true;
  under->CloseDown = false;
  InvalidateTab(IndexOfTab(under));
  // Closing hides or frees the child and so removes the tab: nothing of the
  // tab is used after this call.
  TCustomForm* child = under->Child();
  child->Close();
}

// Hot tabs are remembered by pointer so their indexes can be rebuilt after the reorder.
void TvxSkinMDITabsBar::StopDrag(bool move) {
  // The drop follows the last move, which the last paint may not have shown.
  if (move) LayoutTabs();
  const int target = move ? DropTarget() : -1;
  TvxMDITab* hot = Tabs(hotIndex_);
  TvxMDITab* oldHot = Tabs(oldHotIndex_);
  // Erase and then insert at the target, which is an index from before the erase. For example A B
  // C with A dropped on 1 gives B A C; C dropped on 0 gives C A B.
  if (target >= 0 && target != dragIndex_ && Tabs(dragIndex_)) {
    std::unique_ptr<TvxMDITab> t = std::move(tabs_[size_t(dragIndex_)]);
    tabs_.erase(tabs_.begin() + dragIndex_);
    tabs_.insert(tabs_.begin() + target, std::move(t));
  }
  hotIndex_ = hot ? IndexOfTab(hot) : -1;
  oldHotIndex_ = oldHot ? IndexOfTab(oldHot) : -1;
  dragging_ = false;
  dragIndex_ = -1;
  dragStartX_ = dragOffset_ = 0;
  Invalidate();
}

// On a change of hot tab: leave for the old one, enter for the new, and close states cleared on
// every other tab. Then the hot tab's close state and the "+" hover are refreshed. (-1, -1) clears
// all of them.
void TvxSkinMDITabsBar::HoverTrack(int x, int y) {
  const TComponentCall call(this);
  const TPoint pt{x, y};
  const int index = TabAt(x, y);
  if (index != hotIndex_) {
    TvxMDITab* old = Tabs(hotIndex_);
    TvxMDITab* now = Tabs(index);
    oldHotIndex_ = hotIndex_;
    hotIndex_ = index;
    if (old && old->Visible) {
      old->MouseIn = false;
      InvalidateTab(IndexOfTab(old));
      if (auto ev = OnTabMouseLeave) {
        ev(old);
        if (!call.Alive()) return;
      }
    }
    // The leave handler may have removed the new tab, so it must still be found.
    if (now && IndexOfTab(now) >= 0 && now->Visible) {
      now->MouseIn = true;
      InvalidateTab(IndexOfTab(now));
      if (auto ev = OnTabMouseEnter) {
        ev(now);
        if (!call.Alive()) return;
      }
    }
    if (showCloseButtons_) {
      bool changed = false;
      for (int i = 0; i < TabCount(); ++i) {
        TvxMDITab& t = *tabs_[size_t(i)];
        if (i == hotIndex_ || !(t.CloseHot || t.CloseDown)) continue;
        t.CloseHot = t.CloseDown = false;
        changed = true;
      }
      if (changed) Invalidate();
    }
  }
  if (TvxMDITab* hot = Tabs(hotIndex_); hot && showCloseButtons_) {
    const bool in = PointInRect(CloseRectOf(hotIndex_), pt);
    if (in != hot->CloseHot) {
      hot->CloseHot = in;
      if (!in) hot->CloseDown = false;
      InvalidateTab(hotIndex_);
    }
  }
  if (showAddButton_) {
    const bool in = PointInRect(addRect_, pt);
    if (in != addHot_) {
      addHot_ = in;
      Invalidate();
    }
  }
}

void TvxSkinMDITabsBar::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CM_MOUSELEAVE:
      TvxSkinControl::WndProc(m);
      // Only a message naming no control or this bar itself clears hover, so a leave sent for
      // another control, such as a menu button, is ignored.
      if (m.LParam == 0 || m.LParam == ToLParam<TControl>(this)) HoverTrack(-1, -1);
      return;
    case WM_MOVE:
      TvxSkinControl::WndProc(m);
      // A transparent bar with no alignment shows what lies behind it, so it is repainted after a
      // move.
      if (Align() == alNone && Transparent()) Invalidate();
      return;
    default: TvxSkinControl::WndProc(m);
  }
}

}  // namespace vx

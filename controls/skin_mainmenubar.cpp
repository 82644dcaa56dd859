// TvxSkinMainMenuBar: properties, the objects (items, merged MDI menus, the
// child buttons), layout with fit and chevron, the bar's background, mouse
// tracking, the keyboard operations and the timers. The objects themselves
// are in skin_mainmenubar_objects.cpp.
#include "controls/skin_mainmenubar.h"

#include <algorithm>

#include "form/velmora.h"
#include "menus/skin_menu.h"
#include "platform/framework/application.h"
#include "platform/framework/extctrls.h"
#include "platform/framework/forms.h"
#include "platform/gfx/dc.h"
#include "platform/win/window.h"
#include "raster/parent_image.h"
#include "raster/skin_draw.h"
#include "raster/skin_image.h"
#include "raster/vx_bitmap.h"
#include "skin/vxSkinControls.h"
#include "skin/vxSkinControlsBars.h"
#include "skin/vxSkinData.h"
#include "skin/vxSkinObjects.h"

namespace vx {

namespace {

// Returns the skin's object definition with this name only when it has the requested type. A null
// or empty skin, an empty name, an unknown name or a definition of another type all give null, so
// callers can keep their defaults.
template <class T>
const T* FindObjectDef(const TvxSkinData* sd, const std::string& name) {
  if (sd == nullptr || sd->Empty || name.empty()) return nullptr;
  const int i = sd->GetObjectIndex(name);
  return i < 0 ? nullptr : dynamic_cast<const T*>(sd->ObjectList[size_t(i)].get());
}

// Each timer is created disabled with its interval already set, so nothing ticks until a Start…
// method enables it. The lambda takes the tick by move, which drops the sender argument.
TTimer* NewTimer(TComponent* owner, UINT ms, std::function<void()> tick) {
  auto* t = new TTimer(owner);
  t->SetEnabled(false);
  t->SetInterval(ms);
  t->SetOnTimer([tick = std::move(tick)](TObject*) { tick(); });
  return t;
}

}  // namespace

// The three timers belong to the bar and start disabled. Hover polling begins only with
// StartHoverTimer, and morph and animation ticking begin only when an object asks for them.
TvxSkinMainMenuBar::TvxSkinMainMenuBar(TComponent* owner) : TvxSkinControl(owner) {
  skinDataName_ = "mainmenubar";
  height_ = 22;
  SetAlign(alTop);
  defItemFont_.SetName("Tahoma");
  defItemFont_.SetHeight(13);
  defItemFont_.SetStyle({});
  defItemFont_.SetColor(clBtnText);
  barImage_ = std::make_unique<TvxBitmap>();
  hoverTimer_ = NewTimer(this, kHoverInterval, [this] { HoverTick(); });
  morphTimer_ = NewTimer(this, kMorphInterval, [this] { MorphTick(); });
  animTimer_ = NewTimer(this, kAnimInterval, [this] { AnimTick(); });
}

// The objects are cleared before the free-notification links are removed, so no object outlives
// the bar's registrations. Removing the links keeps a component freed later from notifying a bar
// that no longer exists.
TvxSkinMainMenuBar::~TvxSkinMainMenuBar() {
  objects_.clear();
  if (velmora_) velmora_->RemoveFreeNotification(this);
  if (mainMenu_) mainMenu_->RemoveFreeNotification(this);
  if (watchedChildMenu_) watchedChildMenu_->RemoveFreeNotification(this);
}

// ---- properties ----------------------------------------------------------------------

void TvxSkinMainMenuBar::SetMainMenu(TMainMenu* v) {
  // Assigning the same menu does nothing. Otherwise the free notification moves to the new menu,
  // so Notification can clear mainMenu_ when that menu is freed, and the items are rebuilt from
  // it.
  if (mainMenu_ == v) return;
  if (mainMenu_) mainMenu_->RemoveFreeNotification(this);
  mainMenu_ = v;
  if (v) v->FreeNotification(this);
  RebuildItems();
  Invalidate();
}

void TvxSkinMainMenuBar::SetVelmora(TvxVelmora* v) {
  if (velmora_ == v) return;
  if (velmora_) velmora_->RemoveFreeNotification(this);
  velmora_ = v;
  if (v) {
    v->FreeNotification(this);
    // The bar registers itself with the form object only when that object has no main menu bar
    // yet, so an existing registration is never replaced.
    if (v->MainMenuBar() == nullptr) v->SetMainMenuBar(this);
  }
}

// On removal of the main menu or the watched child menu, the pointer is cleared and the items are
// rebuilt. The rebuild is skipped while the bar is itself being destroyed.
void TvxSkinMainMenuBar::Notification(TComponent* component, TOperation operation) {
  TvxSkinControl::Notification(component, operation);
  if (operation != opRemove) return;
  if (component == mainMenu_) {
    mainMenu_ = nullptr;
    if (!HasState(csDestroying)) {
      RebuildItems();
      Invalidate();
    }
  }
  if (component == velmora_) velmora_ = nullptr;
  if (component == watchedChildMenu_) {
    watchedChildMenu_ = nullptr;
    if (!HasState(csDestroying)) {
      RebuildItems();
      Invalidate();
    }
  }
}

void TvxSkinMainMenuBar::SetToolBarMode(bool v) {
  toolBarMode_ = v;
  Invalidate();
}

void TvxSkinMainMenuBar::SetToolBarModeItemTransparent(bool v) {
  toolBarModeItemTransparent_ = v;
  Invalidate();
}

void TvxSkinMainMenuBar::SetUseSkinFont(bool v) {
  useSkinFont_ = v;
  Invalidate();
}

void TvxSkinMainMenuBar::SetUseSkinSize(bool v) {
  useSkinSize_ = v;
  // Re-applying the current bounds lets SetBounds force the skin's height at once.
  if (v && skinUsed_) SetBounds(left_, top_, width_, height_);
  Invalidate();
}

void TvxSkinMainMenuBar::SetScrollMenu(bool v) {
  scrollMenu_ = v;
  Invalidate();
}

void TvxSkinMainMenuBar::SetDefaultWidth(int v) {
  defaultWidth_ = v;
  // A positive default size is applied only while no skin definition is in use; with a skin, the
  // skin rectangle governs the height instead.
  if (v > 0 && !skinUsed_) SetWidth(v);
}

void TvxSkinMainMenuBar::SetDefaultHeight(int v) {
  defaultHeight_ = v;
  if (v > 0 && !skinUsed_) SetHeight(v);
}

// ---- skin -----------------------------------------------------------------------------

const TvxDataSkinMainMenuBar* TvxSkinMainMenuBar::BarDef() const {
  return dynamic_cast<const TvxDataSkinMainMenuBar*>(Definition());
}

bool TvxSkinMainMenuBar::EffectsOn() const {
  const TvxSkinData* sd = LoadedSkin();
  return sd && sd->EnableSkinEffects();
}

// Copies the definition's rectangles, part names and colours into fields, so later painting does
// not look the definition up again. picture_ is cleared first, so a skin without a usable picture
// index leaves it null.
void TvxSkinMainMenuBar::ResolveSkinDef() {
  TvxSkinControl::ResolveSkinDef();
  picture_ = nullptr;
  const TvxDataSkinMainMenuBar* d = BarDef();
  skinUsed_ = d != nullptr;
  if (d == nullptr) return;
  skinRect_ = d->skinrect;
  itemsRect_ = d->itemsrect;
  itemName_ = d->menubaritem;
  closeName_ = d->closebutton;
  minName_ = d->minbutton;
  maxName_ = d->maxbutton;
  sysName_ = d->sysmenubutton;
  trackMarkColor_ = d->trackmarkcolor;
  trackMarkActiveColor_ = d->trackmarkactivecolor;
  if (const TvxSkinData* sd = LoadedSkin()) picture_ = SkinPictureAt(*sd, d->pictureindex);
  stretchEffect_ = d->stretcheffect;
  itemTransparent_ = d->itemtransparent;
}

// The objects are freed before the skin changes because the buttons hold pictures and rectangles
// taken from the old skin.
void TvxSkinMainMenuBar::BeforeChangeSkinData() {
  TvxSkinControl::BeforeChangeSkinData();
  skinUsed_ = false;
  FreeObjects();
  picture_ = nullptr;
}

// The height follows the skin rectangle when a definition is used with UseSkinSize. Otherwise a
// positive DefaultHeight applies, and with neither the height stays unchanged.
void TvxSkinMainMenuBar::ChangeSkinData() {
  TvxSkinControl::ChangeSkinData();
  if (HasState(csDestroying)) return;
  ResolveSkinDef();
  skinUsed_ = BarDef() != nullptr;
  RebuildItems();
  if (skinUsed_ && useSkinSize_ && skinRect_.Height() > 0) {
    SetHeight(skinRect_.Height());
  } else if (defaultHeight_ > 0) {
    SetHeight(defaultHeight_);
  }
  Invalidate();
}

void TvxSkinMainMenuBar::SetBounds(int left, int top, int width, int height) {
  // With a skin in use and UseSkinSize set, every height passed in is replaced. For example, a
  // skin rectangle 24 high turns SetBounds(0, 0, 300, 40) into a bar 24 high.
  if (skinUsed_ && useSkinSize_ && BarDef() && skinRect_.Height() > 0) height = skinRect_.Height();
  TvxSkinControl::SetBounds(left, top, width, height);
}

bool TvxSkinMainMenuBar::Transparent() const {
  const TvxSkinData* sd = LoadedSkin();
  return sd && skinUsed_ && sd->mainmenubartransparent;
}

void TvxSkinMainMenuBar::RepaintIfTransparent() {
  if (Transparent()) Invalidate();
}

// ---- objects --------------------------------------------------------------------------

TvxMenuBarObject* TvxSkinMainMenuBar::Objects(int i) const {
  // An index out of range gives null rather than failing, so hotIndex_, downIndex_ and
  // oldHotIndex_ can be passed in while they hold -1.
  return i >= 0 && i < int(objects_.size()) ? objects_[size_t(i)].get() : nullptr;
}

TvxSkinMainMenuBarItem* TvxSkinMainMenuBar::ItemAt(int i) const {
  return dynamic_cast<TvxSkinMainMenuBarItem*>(Objects(i));
}

// Gives -1 once an object has left the list. Callers use this after an object's callbacks, which
// may have rebuilt the list, to check the object is still there.
int TvxSkinMainMenuBar::IndexOf(const TvxMenuBarObject* o) const {
  for (size_t i = 0; i < objects_.size(); ++i)
    if (objects_[i].get() == o) return int(i);
  return -1;
}

// All indexes are reset because they pointed into the list that was just emptied. droppedItem_ is
// cleared so it no longer refers to a freed item.
void TvxSkinMainMenuBar::FreeObjects() {
  objects_.clear();
  droppedItem_ = nullptr;
  childButtonCount_ = 0;
  hotIndex_ = oldHotIndex_ = downIndex_ = -1;
}

TCustomForm* TvxSkinMainMenuBar::MDIForm() const {
  // The bar's own MDI form, else the application's main form.
  if (velmora_ && velmora_->Form() && velmora_->Form()->FormStyle() == fsMDIForm) return velmora_->Form();
  TCustomForm* main = Application ? Application->MainForm() : nullptr;
  return main && main->FormStyle() == fsMDIForm ? main : nullptr;
}

TCustomForm* TvxSkinMainMenuBar::MaximizedChild() const { return MaximizedMDIChild(MDIForm()); }

// Called on every arrange, this rebuilds only when the loaded skin or its content serial differs
// from the one the objects were built for. If neither changed, it returns at once.
void TvxSkinMainMenuBar::CheckObjectsSkin() {
  const TvxSkinData* sd = LoadedSkin();
  if (sd == builtSkin_ && (sd ? sd->ContentSerial() : 0) == builtSerial_) return;
  ResolveSkinDef();
  RebuildItems();
}

// The rebuild records the skin and serial it used and picks the first live main menu of the active
// MDI child as the child menu.
void TvxSkinMainMenuBar::RebuildItems() {
  FreeObjects();
  builtSkin_ = LoadedSkin();
  builtSerial_ = builtSkin_ ? builtSkin_->ContentSerial() : 0;
  childMenu_ = nullptr;
  if (mainMenu_ == nullptr) return;
  if (velmora_ && velmora_->IsMDIForm()) {
    // A child being freed brings its menu no more (the bar is refreshed as
    // its window goes, before the menu is freed).
    if (TCustomForm* child = velmora_->Form()->ActiveMDIChild(); child && !child->HasState(csDestroying)) {
      for (int i = 0; i < child->ComponentCount(); ++i) {
        if (auto* m = dynamic_cast<TMainMenu*>(child->Components(i)); m && !m->HasState(csDestroying)) {
          childMenu_ = m;
          break;
        }
      }
    }
  }
  // The free notification follows the chosen child menu, so freeing that menu reaches Notification
  // and triggers a rebuild.
  if (watchedChildMenu_ != childMenu_.get()) {
    if (watchedChildMenu_) watchedChildMenu_->RemoveFreeNotification(this);
    watchedChildMenu_ = childMenu_.get();
    if (watchedChildMenu_) watchedChildMenu_->FreeNotification(this);
  }
  const TvxSkinData* sd = LoadedSkin();
  const auto* def = FindObjectDef<TvxDataSkinMainMenuBarItem>(sd, itemName_);
  std::vector<TMenuItem*> items;
  TMenuItem* root = mainMenu_->Items();
  if (TMainMenu* child = childMenu_.get()) {
    TMenuItem* croot = child->Items();
    // A main-menu item is dropped when any child item has the same GroupIndex, because the child
    // item replaces it.
    for (int i = 0; i < root->Count(); ++i) {
      TMenuItem* it = root->Items(i);
      bool replaced = false;
      for (int j = 0; j < croot->Count() && !replaced; ++j)
        replaced = croot->Items(j)->GroupIndex() == it->GroupIndex();
      if (!replaced) items.push_back(it);
    }
    for (int j = 0; j < croot->Count(); ++j) items.push_back(croot->Items(j));
    // The sort is stable, so items of one group keep their order. For example, main groups 0, 1, 9
    // and child groups 1, 5 keep main 0 and 9, append child 1 and 5, and sort to 0, 1, 5, 9.
    std::stable_sort(items.begin(), items.end(),
                     [](TMenuItem* a, TMenuItem* b) { return a->GroupIndex() < b->GroupIndex(); });
  } else {
    for (int i = 0; i < root->Count(); ++i) items.push_back(root->Items(i));
  }
  // Only visible menu items become bar items; def is null when the skin has no item definition of
  // that name.
  for (TMenuItem* it : items)
    if (it->Visible()) objects_.push_back(std::make_unique<TvxSkinMainMenuBarItem>(*this, it, def));
  // FreeObjects removed the child buttons, so they are created again while they are meant to show.
  if (childButtonsShown_) {
    CreateChildButtons();
    ApplyChildBorderIcons();
  }
}

void TvxSkinMainMenuBar::RefreshItems() {
  RebuildItems();
  Invalidate();
  // The hot indexes are reset after the rebuild. The hover timer then re-tracks the pointer
  // against the new objects.
  hotIndex_ = oldHotIndex_ = -1;
  StartHoverTimer();
}

// Without a skin definition, fixed part names are used and every button keeps HasDefinition false,
// so ArrangeObjects sizes it from the bar height.
void TvxSkinMainMenuBar::CreateChildButtons() {
  const TvxSkinData* sd = LoadedSkin();
  const bool def = skinUsed_ && BarDef();
  struct Kind {
    std::string name;
    int command;
  };
  // Each goes to the head: the list begins system menu, close, maximize, minimize.
  const Kind kinds[] = {
      {def ? minName_ : "MinButton", TvxSkinMainMenuBarButton::bcMinimize},
      {def ? maxName_ : "MaxButton", TvxSkinMainMenuBarButton::bcRestore},
      {def ? closeName_ : "CloseButton", TvxSkinMainMenuBarButton::bcClose},
      {def ? sysName_ : "SysMenuButton", TvxSkinMainMenuBarButton::bcSysMenu},
  };
  for (const Kind& s : kinds) {
    auto b = std::make_unique<TvxSkinMainMenuBarButton>(*this, s.name, s.command);
    if (def) {
      if (const auto* d = FindObjectDef<TvxDataSkinStdButton>(sd, s.name)) {
        b->HasDefinition = true;
        // The skin definition's command replaces the command the button was constructed with.
        b->Command = int(d->command);
        b->Picture = SkinPictureAt(*sd, d->activepictureindex);
        // The restore button of a maximized child shows the restore images.
        const bool restore = b->Command == TvxSkinMainMenuBarButton::bcRestore && !d->restorerect.IsEmpty();
        b->skinrect = restore ? d->restorerect : d->skinrect;
        b->activeskinrect = restore ? d->restoreactiverect : d->activeskinrect;
        b->downrect = restore ? d->restoredownrect : d->downrect;
        // Morphing is turned on only when there is an active image to blend towards.
        b->morphing = d->morphing && !b->activeskinrect.IsEmpty();
        b->morphkind = d->morphkind;
      }
    }
    objects_.insert(objects_.begin(), std::move(b));
  }
  // Exactly four buttons head the list. The item loops start at childButtonCount_, and
  // CheckChildButtons erases this many objects from the front.
  childButtonCount_ = 4;
}

// Each button is enabled again, then minimize and system menu are disabled when the maximized
// child's border icons lack them. With no maximized child, or no form object for it, the enabled
// states stay as they are.
void TvxSkinMainMenuBar::ApplyChildBorderIcons() {
  TCustomForm* child = MaximizedChild();
  const TvxVelmora* v = child ? FindVelmora(child) : nullptr;
  if (v == nullptr) return;
  const TvxBorderIcons icons = v->BorderIcons();
  for (int i = 0; i < childButtonCount_; ++i) {
    auto* b = dynamic_cast<TvxSkinMainMenuBarButton*>(Objects(i));
    if (!b) continue;
    b->Enabled = true;
    if (b->Command == TvxSkinMainMenuBarButton::bcMinimize && !(icons & biMinimize)) b->Enabled = false;
    if (b->Command == TvxSkinMainMenuBarButton::bcSysMenu && !(icons & biSystemMenu)) b->Enabled = false;
  }
}

// Calling this again while the buttons show does nothing, so the buttons are never inserted twice.
void TvxSkinMainMenuBar::ShowChildButtons() {
  if (childButtonsShown_) return;
  childButtonsShown_ = true;
  hotIndex_ = oldHotIndex_ = downIndex_ = -1;
  CreateChildButtons();
  ApplyChildBorderIcons();
  Invalidate();
}

// When no child is maximized, the leading button objects are erased and the indexes that could
// point at them are cleared. When a child is maximized, only the buttons' enabled states are
// refreshed.
void TvxSkinMainMenuBar::CheckChildButtons() {
  if (MaximizedChild() == nullptr) {
    if (!childButtonsShown_) return;
    childButtonsShown_ = false;
    objects_.erase(objects_.begin(), objects_.begin() + childButtonCount_);
    childButtonCount_ = 0;
    hotIndex_ = downIndex_ = -1;
    Invalidate();
    return;
  }
  ApplyChildBorderIcons();
  Invalidate();
}

// ---- layout ---------------------------------------------------------------------------

TRect TvxSkinMainMenuBar::ChevronRect() const {
  // The rectangle is taken from itemsArea_ as ArrangeObjects last set it, so it matches the
  // current size only after arranging.
  return {itemsArea_.Right - kChevronWidth, itemsArea_.Top, itemsArea_.Right, itemsArea_.Bottom};
}

void TvxSkinMainMenuBar::ArrangeObjects() {
  CheckObjectsSkin();
  const int w = ClientWidth(), h = ClientHeight();
  const bool def = skinUsed_ && BarDef();
  if (def) {
    // The left, top and bottom edges come from the skin as they stand, while the right edge keeps
    // its distance from the bar's right side. For example, a skin 200 wide with items ending at
    // 180, on a bar 500 wide, gives 500 + 180 - 200 = 480.
    itemsArea_ = {itemsRect_.Left, itemsRect_.Top, w + itemsRect_.Right - skinRect_.Width(), itemsRect_.Bottom};
    // Without UseSkinSize, the bottom edge likewise keeps the skin's distance from the bar's
    // bottom.
    if (!useSkinSize_) itemsArea_.Bottom = h + itemsRect_.Bottom - skinRect_.Height();
  } else {
    itemsArea_ = {2, 2, w - 2, h - 2};
  }
  // Object 0 (system menu) goes to the left edge. Objects 1 to 3 (close, maximize, minimize) go
  // from the right edge inwards. Each button is centred vertically, is square at the area's height
  // unless its skin rectangle gives the size, and shrinks the item area by its width plus 2.
  if (childButtonsShown_ && childButtonCount_ == 4) {
    auto place = [this](TvxMenuBarObject* o, bool left) {
      const auto* b = static_cast<TvxSkinMainMenuBarButton*>(o);
      const int ah = itemsArea_.Height();
      int bw = ah, bh = ah;
      if (b->HasDefinition) {
        bw = b->skinrect.Width();
        bh = b->skinrect.Height();
      }
      const int top = itemsArea_.Top + ah / 2 - bh / 2;
      if (left) {
        o->ObjectRect = {itemsArea_.Left, top, itemsArea_.Left + bw, top + bh};
        itemsArea_.Left += bw + 2;
      } else {
        o->ObjectRect = {itemsArea_.Right - bw, top, itemsArea_.Right, top + bh};
        itemsArea_.Right -= bw + 2;
      }
    };
    place(Objects(0), true);
    for (int i = 1; i < 4; ++i) place(Objects(i), false);
  }
  // The items, one after the other, and which of them fit.
  TvxBitmap scratch(1, 1);
  // A 1×1 bitmap supplies a canvas for text measurement only.
  TCanvas& c = scratch.Canvas();
  // The chevron's width is reserved whenever the chevron may be shown.
  const int limit = itemsArea_.Right - (ChevronOn() ? kChevronWidth : 0);
  itemsHidden_ = false;
  int right = 0;
  for (int i = childButtonCount_; i < ObjectCount(); ++i) {
    auto* it = ItemAt(i);
    if (!it) continue;
    // The items flow left to right from the area's left edge. Because right only grows, once one
    // item passes the limit, every later item passes it too.
    const int left = right == 0 ? itemsArea_.Left : right;
    const int top = itemsArea_.Top;
    const int bottom = it->HasDefinition && useSkinSize_ ? top + it->skinrect.Height() : itemsArea_.Bottom;
    it->ObjectRect = {left, top, left + it->MeasureWidth(c), bottom};
    right = it->ObjectRect.Right;
    // The item's enabled state is saved only on the switch to not fitting, guarded by Fits, so
    // repeated arranges do not overwrite the saved value with false. The state is restored when
    // the item fits again.
    if (it->ObjectRect.Right > limit) {
      itemsHidden_ = true;
      if (it->Fits) {
        it->SavedEnabled = it->Enabled;
        it->Enabled = false;
        it->Fits = false;
      }
    } else if (!it->Fits) {
      it->Fits = true;
      it->Enabled = it->SavedEnabled;
    }
  }
}

bool TvxSkinMainMenuBar::ChevronOn() const {
  // A merged MDI menu has no chevron (its items cannot be popped up as one list).
  return scrollMenu_ && childMenu_.get() == nullptr;
}

// ---- painting -------------------------------------------------------------------------

void TvxSkinMainMenuBar::DrawSkinImage(TvxBitmap& bmp) { PaintBar(bmp); }
// Both the skinned and the plain look go through PaintBar, and PaintBackground decides between
// them.
void TvxSkinMainMenuBar::DrawDefaultImage(TvxBitmap& bmp) { PaintBar(bmp); }

// The button-face fill comes first, so every early return below leaves a plain bar rather than old
// pixels.
void TvxSkinMainMenuBar::PaintBackground(TvxBitmap& bmp) {
  const TvxSkinData* sd = LoadedSkin();
  const int w = bmp.Width(), h = bmp.Height();
  FillSolidRect(bmp.DC(), bmp.BoundsRect(), clBtnFace);
  if (!skinUsed_ || !BarDef() || sd == nullptr) return;
  if (sd->mainmenubartransparent) {
    GetParentImage(this, &bmp.Canvas());
    return;
  }
  if (useSkinSize_) {
    if (!picture_ || skinRect_.IsEmpty()) return;
    TvxBitmap band;
    CreateHSkinImage(itemsRect_.Left, skinRect_.Width() - itemsRect_.Right, band, stretchEffect_, w, skinRect_,
                     *picture_);
    if (!band.Empty()) band.DrawTo(bmp, 0, 0);
    return;
  }
  // In tool bar mode without UseSkinSize, the bar takes the face of the "resizetoolpanel"
  // definition, else that of "panel", else keeps the plain fill.
  if (toolBarMode_) {
    const auto* panel = FindControlDef<TvxDataSkinCustomControl>(sd, "resizetoolpanel");
    if (!panel) panel = FindControlDef<TvxDataSkinCustomControl>(sd, "panel");
    if (panel) DrawDefinitionFace(bmp, *panel, *sd, panel->skinrect);
    return;
  }
  if (!picture_ || skinRect_.IsEmpty()) return;
  const int sh = skinRect_.Height();
  // The stretch keeps a quarter of the skin height fixed at the top and bottom. For example, a
  // skin 24 high stretches only the rows from 6 to 18.
  CreateStretchImage(bmp, *picture_, skinRect_, {itemsRect_.Left, sh / 4, itemsRect_.Right, sh - sh / 4}, true);
  (void)h;
}

void TvxSkinMainMenuBar::PaintChevron(TCanvas& c) {
  const bool def = skinUsed_ && BarDef();
  const TColor color = chevronHot_ ? (def ? trackMarkActiveColor_ : clBtnText) : (def ? trackMarkColor_ : clBtnShadow);
  DrawArrowImage(c, ChevronRect(), color, 2);
}

// The objects are arranged after the background is painted and before they draw, so their
// rectangles match the bitmap's current size. barImage_ keeps a copy of the bare background made
// before any object paints over it.
void TvxSkinMainMenuBar::PaintBar(TvxBitmap& bmp) {
  PaintBackground(bmp);
  ArrangeObjects();
  barImage_->SetSize(bmp.Width(), bmp.Height());
  BitBlt(barImage_->DC(), 0, 0, bmp.Width(), bmp.Height(), bmp.DC(), 0, 0, SRCCOPY);
  for (int i = 0; i < ObjectCount(); ++i) {
    TvxMenuBarObject* o = Objects(i);
    const auto* it = dynamic_cast<const TvxSkinMainMenuBarItem*>(o);
    // Items that do not fit are not painted.
    if (!o->Visible || (it && !it->Fits)) continue;
    o->Paint(bmp);
  }
  if (itemsHidden_ && ChevronOn()) PaintChevron(bmp.Canvas());
}

bool TvxSkinMainMenuBar::ItemsShowBar() const {
  return skinUsed_ && (itemTransparent_ || (toolBarMode_ && toolBarModeItemTransparent_));
}

// Hidden objects and a bar without a window are not repainted.
void TvxSkinMainMenuBar::RepaintObject(TvxMenuBarObject* o) {
  if (o == nullptr || !HandleAllocated()) return;
  if (!o->Visible) return;
  // The whole bar is painted into one image; the object's rectangle is
  // enough unless the item shows the bar through itself.
  if (ItemsShowBar()) {
    Invalidate();
    return;
  }
  const TRect r = o->ObjectRect;
  // Passing false leaves the background unerased, because the whole rectangle is painted from the
  // bar image.
  InvalidateRect(Handle(), &r, false);
}

// ---- mouse ------------------------------------------------------------------------------

void TvxSkinMainMenuBar::TrackItems(int x, int y) {
  if (objects_.empty()) return;
  oldHotIndex_ = hotIndex_;
  int hit = -1;
  for (int i = 0; i < ObjectCount(); ++i) {
    const TvxMenuBarObject* o = Objects(i);
    if (o->Enabled && o->ObjectRect.Contains({x, y})) {
      hit = i;
      break;
    }
  }
  if (hit == -1 && ItemAt(oldHotIndex_) && showAccelerators_) {
    hotIndex_ = oldHotIndex_;  // keyboard and menu mode keep their highlight
  } else {
    hotIndex_ = hit;
  }
  // While a press is held, only the pressed object can be hot, so moving off it clears the
  // highlight.
  if (downIndex_ != -1 && hotIndex_ != downIndex_) hotIndex_ = -1;
  // These checks catch indexes left beyond the end of a list that shrank.
  if (hotIndex_ >= ObjectCount()) hotIndex_ = -1;
  if (oldHotIndex_ >= ObjectCount()) oldHotIndex_ = -1;
  if (hotIndex_ != oldHotIndex_) {
    // Leave and enter handlers may run code that frees the bar, so call.Alive() is checked after
    // each handler, and the method returns if it reports false.
    const TComponentCall call(this);
    if (TvxMenuBarObject* o = Objects(oldHotIndex_); o && o->Enabled) o->MouseLeave();
    if (!call.Alive()) return;
    if (TvxMenuBarObject* o = Objects(hotIndex_); o && o->Enabled) o->MouseEnter();
    if (!call.Alive()) return;
  }
  // Only the chevron's rectangle is repainted when its hot state flips.
  if (itemsHidden_ && ChevronOn()) {
    const bool in = ChevronRect().Contains({x, y});
    if (in != chevronHot_) {
      chevronHot_ = in;
      if (HandleAllocated()) {
        const TRect r = ChevronRect();
        InvalidateRect(Handle(), &r, false);
      }
    }
  }
}

void TvxSkinMainMenuBar::MouseDown(TMouseBtn button, TShiftState shift, int x, int y) {
  const TComponentCall call(this);
  TvxSkinControl::MouseDown(button, shift, x, y);
  if (!call.Alive()) return;
  TrackItems(x, y);
  if (!call.Alive()) return;
  // downIndex_ records the pressed object, so MouseUp goes to it even if the pointer has moved
  // off.
  if (TvxMenuBarObject* o = Objects(hotIndex_)) {
    downIndex_ = hotIndex_;
    o->MouseDown(x, y, button);
    if (!call.Alive()) return;
    // The double click is passed on only if the object is still in the list after its own
    // MouseDown.
    if ((shift & ssDouble) && IndexOf(o) >= 0) o->DblClick();
    return;
  }
  // The chevron opens only when no object took the press.
  if (itemsHidden_ && ChevronOn() && ChevronRect().Contains({x, y})) ShowChevronMenu();
}

void TvxSkinMainMenuBar::MouseMove(TShiftState shift, int x, int y) {
  const TComponentCall call(this);
  TvxSkinControl::MouseMove(shift, x, y);
  if (!call.Alive()) return;
  TrackPointer({x, y});
  if (call.Alive()) StartHoverTimer();
}

void TvxSkinMainMenuBar::TrackPointer(TPoint p) {
  // A pointer resting on the bar leaves the highlight to the keys (and an
  // item the keys opened stays open).
  if (p == lastPointer_) return;
  lastPointer_ = p;
  droppedItem_ = nullptr;  // a press after a move is another one
  TrackItems(p.X, p.Y);
}

// The release always goes to the object that took the press. downIndex_ is then cleared, so the
// next TrackItems no longer limits the highlight to it.
void TvxSkinMainMenuBar::MouseUp(TMouseBtn button, TShiftState shift, int x, int y) {
  const TComponentCall call(this);
  if (TvxMenuBarObject* o = Objects(downIndex_)) {
    o->MouseUp(x, y, button);
    if (!call.Alive()) return;
  }
  downIndex_ = -1;
  TvxSkinControl::MouseUp(button, shift, x, y);
}

// The timer polls the cursor because the bar gets no moves once the pointer leaves. Outside the
// bounds it stops and clears the highlight; lastPointer_ is reset so that the next entry is not
// skipped as unchanged.
void TvxSkinMainMenuBar::HoverTick() {
  TPoint p;
  if (!HandleAllocated() || !GetCursorPos(&p)) return;
  p = ScreenToClient(p);
  if (p.X >= 0 && p.Y >= 0 && p.X < width_ && p.Y < height_) {
    TrackPointer(p);
    return;
  }
  hoverTimer_->SetEnabled(false);
  lastPointer_ = {-1, -1};
  TrackItems(-1, -1);
}

void TvxSkinMainMenuBar::StartHoverTimer() {
  if (!Designing()) hoverTimer_->SetEnabled(true);
}

TRect TvxSkinMainMenuBar::ScreenRect(const TRect& r) const {
  // ClientToScreen is not const, hence the cast; only the position is converted and the size is
  // kept.
  auto* self = const_cast<TvxSkinMainMenuBar*>(this);
  const TPoint tl = self->ClientToScreen({r.Left, r.Top});
  return {tl.X, tl.Y, tl.X + r.Width(), tl.Y + r.Height()};
}

void TvxSkinMainMenuBar::ShowChevronMenu() {
  if (velmora_ == nullptr || mainMenu_ == nullptr || childMenu_.get()) return;
  // From the first item that does not fit, by its place in the menu: hidden
  // menu items before it are no bar items and count there all the same.
  int start = -1;
  for (int i = childButtonCount_; i < ObjectCount(); ++i) {
    auto* it = ItemAt(i);
    if (it && !it->Fits && it->MenuItem()) {
      start = it->MenuItem()->MenuIndex();
      break;
    }
  }
  if (start < 0) return;
  const TRect r = ScreenRect(ChevronRect());
  const TComponentCall call(this);
  // BeginMenuLoop may run code that frees the bar or clears velmora_, so both are checked again
  // before the popup.
  velmora_->BeginMenuLoop();
  if (!call.Alive() || !velmora_) return;
  if (TvxSkinMenu* engine = velmora_->SkinMenu())
    engine->PopupMenuItems(nullptr, SkinData(), false, mainMenu_->Items(), r, start);
}

// ---- keyboard -------------------------------------------------------------------------

std::vector<TvxSkinMainMenuBarItem*> TvxSkinMainMenuBar::Candidates() const {
  std::vector<TvxSkinMainMenuBarItem*> out;
  for (int i = childButtonCount_; i < ObjectCount(); ++i)
    if (auto* it = ItemAt(i); it && it->Enabled && it->Fits) out.push_back(it);
  return out;
}

void TvxSkinMainMenuBar::EnterKeyboardMode() {
  const TComponentCall call(this);
  showAccelerators_ = true;
  Invalidate();
  TvxSkinMainMenuBarItem* target = nullptr;
  for (int i = childButtonCount_; i < ObjectCount() && !target; ++i)
    if (auto* it = ItemAt(i); it && it->Highlighted) target = it;
  // With no highlighted item, the first object after the child buttons is taken, if it is an item.
  if (!target) target = ItemAt(childButtonCount_);
  if (target) {
    hotIndex_ = IndexOf(target);
    target->MouseEnter();
    if (!call.Alive()) return;
  }
  if (TvxVelmora* v = velmora_) {
    const TComponentCall vcall(v);
    v->HookAppMessages();
    v->SetMainMenuMode(true);
    if (auto ev = v->OnMainMenuEnter) ev(this);
  }
}

// Only the first item that is pressed or highlighted is reset, which the break makes sure of.
void TvxSkinMainMenuBar::DropHighlight() {
  showAccelerators_ = false;
  Invalidate();
  for (int i = childButtonCount_; i < ObjectCount(); ++i) {
    auto* it = ItemAt(i);
    if (!it || !(it->Pressed || it->Highlighted)) continue;
    // Closed by a press of the left button (the form closes open menus on
    // its mouse notifications, before the press reaches the bar).
    if (it->Pressed && GetKeyState(VK_LBUTTON) < 0) droppedItem_ = it;
    it->Highlighted = it->MouseInside = it->Pressed = false;
    // An animated item without inactive animation jumps back to frame 0; any other item morphs
    // back or repaints.
    if (it->Animated() && !it->inactiveanimation) {
      it->FrameIndex = 0;
      it->Repaint();
    } else {
      it->StartMorphOrRepaint();
    }
    break;
  }
  hotIndex_ = oldHotIndex_ = -1;
}

// The mark is cleared on every call and by every pointer move. It is true only when this item's
// menu was closed by the very left press now reaching it.
bool TvxSkinMainMenuBar::ClosedByThisPress(const TvxMenuBarObject* item) {
  const bool same = item == droppedItem_;
  droppedItem_ = nullptr;
  return same;
}

bool TvxSkinMainMenuBar::OpenByAccelerator(WORD key) {
  if (velmora_ == nullptr || velmora_->Form() == nullptr || !velmora_->Form()->Visible()) return false;
  for (TvxSkinMainMenuBarItem* it : Candidates()) {
    TMenuItem* mi = it->MenuItem();
    if (!mi || !IsAccel(char32_t(key), mi->Caption())) continue;
    const TComponentCall call(this);
    hotIndex_ = IndexOf(it);
    // The open state is read before MouseEnter. When a skin menu is already open and the item has
    // sub-items, entering alone is enough and no press is sent.
    const bool open = velmora_->SkinMenuOpen() && it->HasSubItems();
    it->MouseEnter();
    if (!call.Alive()) return true;
    // True is returned for a matching item even when the bar was freed meanwhile, because the key
    // was used.
    if (!open && IndexOf(it) >= 0) it->MouseDown(0, 0, mbLeft);
    return true;
  }
  return false;
}

void TvxSkinMainMenuBar::HighlightNext() { HighlightStep(1); }

void TvxSkinMainMenuBar::HighlightPrev() { HighlightStep(-1); }

// The highlight (and with it an open menu) moves from the highlighted or
// pressed candidate to the one step further, wrapping; with none, to the
// first (forward) or last candidate.
void TvxSkinMainMenuBar::HighlightStep(int step) {
  const std::vector<TvxSkinMainMenuBarItem*> c = Candidates();
  if (c.empty()) return;
  const TComponentCall call(this);
  const size_t n = c.size();
  for (size_t i = 0; i < n; ++i) {
    if (!c[i]->Highlighted && !c[i]->Pressed) continue;
    c[i]->MouseLeave();
    if (!call.Alive()) return;
    // The step wraps around. For example, with 4 candidates a forward step from index 3 gives
    // (3+1)%4 = 0, and a back step from 0 gives (0+4-1)%4 = 3.
    TvxSkinMainMenuBarItem* to = c[step > 0 ? (i + 1) % n : (i + n - 1) % n];
    // MouseLeave may have removed the target from the list, in which case nothing is entered.
    if (IndexOf(to) < 0) return;
    hotIndex_ = IndexOf(to);
    to->MouseEnter();
    return;
  }
  TvxSkinMainMenuBarItem* to = step > 0 ? c.front() : c.back();
  hotIndex_ = IndexOf(to);
  to->MouseEnter();
}

bool TvxSkinMainMenuBar::OpenHighlighted() {
  const bool menuOpen = velmora_ && velmora_->SkinMenuOpen();
  for (int i = childButtonCount_; i < ObjectCount(); ++i) {
    auto* it = ItemAt(i);
    if (!it) continue;
    // A pressed item without sub-items, or a highlighted item while no skin menu is open, gets a
    // synthetic left press. Highlighted is cleared first.
    if ((it->Pressed && !it->HasSubItems()) || (it->Highlighted && !menuOpen)) {
      it->Highlighted = false;
      it->MouseDown(0, 0, mbLeft);
      return true;
    }
  }
  return false;
}

// The first pressed item goes back to highlighted, as when its menu closes while the keyboard
// keeps the focus on the bar.
void TvxSkinMainMenuBar::RaiseDownItem() {
  for (int i = childButtonCount_; i < ObjectCount(); ++i) {
    auto* it = ItemAt(i);
    if (!it || !it->Pressed) continue;
    it->Pressed = false;
    it->Highlighted = true;
    it->Repaint();
    return;
  }
}

void TvxSkinMainMenuBar::SysMenuClosed() {
  for (int i = 0; i < childButtonCount_; ++i) {
    auto* b = dynamic_cast<TvxSkinMainMenuBarButton*>(Objects(i));
    if (!b || b->Command != TvxSkinMainMenuBarButton::bcSysMenu || !b->Pressed) continue;
    b->Pressed = false;
    // A button that is still the hot object keeps its hover look.
    if (i != hotIndex_) b->Highlighted = b->MouseInside = false;
    b->StartMorphOrRepaint();
  }
}

// ---- timers ---------------------------------------------------------------------------

void TvxSkinMainMenuBar::StartMorphTimer() { morphTimer_->SetEnabled(true); }

void TvxSkinMainMenuBar::StartAnimTimer(int interval) {
  // Intervals below 1 ms are raised to 1 before the timer starts.
  animTimer_->SetInterval(UINT(std::max(1, interval)));
  animTimer_->SetEnabled(true);
}

// Every morphing object that still needs a step is blended one step towards its highlighted state
// and repainted. The timer stops once no object needed a step.
void TvxSkinMainMenuBar::MorphTick() {
  bool any = false;
  for (int i = 0; i < ObjectCount(); ++i) {
    TvxMenuBarObject* o = Objects(i);
    if (!o->Morphs() || !o->NeedsMorphStep()) continue;
    o->Blend.Tick(o->Highlighted);
    o->Repaint();
    any = true;
  }
  if (!any) morphTimer_->SetEnabled(false);
}

// While highlighted, an animated item steps forward through its frames; otherwise it steps back to
// frame 0. The timer stops on a tick in which no item changed.
void TvxSkinMainMenuBar::AnimTick() {
  bool any = false;
  for (int i = childButtonCount_; i < ObjectCount(); ++i) {
    auto* it = ItemAt(i);
    if (!it || !it->Animated()) continue;
    if (it->Highlighted && it->FrameIndex <= it->framecount) {
      ++it->FrameIndex;
    } else if (!it->Highlighted && it->FrameIndex > 0) {
      --it->FrameIndex;
    } else {
      continue;
    }
    it->Repaint();
    any = true;
  }
  if (!any) animTimer_->SetEnabled(false);
}

// ---- messages -------------------------------------------------------------------------

void TvxSkinMainMenuBar::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CM_MOUSEENTER:
      TvxSkinControl::WndProc(m);
      // An LParam of 0 or of this control means the pointer entered the bar itself; notices about
      // other controls are ignored.
      if (m.LParam == 0 || m.LParam == ToLParam<TControl>(this)) StartHoverTimer();
      return;
    case CM_MOUSELEAVE: {
      const TComponentCall call(this);
      TvxSkinControl::WndProc(m);
      // A leave stops the hover polling and clears the highlight, but not at design time, when the
      // timer never runs.
      if (!call.Alive() || !(m.LParam == 0 || m.LParam == ToLParam<TControl>(this)) || Designing()) return;
      hoverTimer_->SetEnabled(false);
      lastPointer_ = {-1, -1};
      TrackItems(-1, -1);
      return;
    }
    case VXM_MENUCLOSED:
      SysMenuClosed();
      return;
    case WM_MOVE:
      TvxSkinControl::WndProc(m);
      // A transparent bar that is not aligned repaints after a move, because the parent's image
      // behind it has changed.
      if (Transparent() && align_ == alNone) Invalidate();
      return;
    case WM_SIZE:
      TvxSkinControl::WndProc(m);
      // A resize arranges the objects again at once, so hit tests match the new size before the
      // next paint.
      ArrangeObjects();
      return;
    default: break;
  }
  TvxSkinControl::WndProc(m);
}

}  // namespace vx

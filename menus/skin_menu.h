// The skin menu engine: one per form skinning component. It shows every
// skinned menu of a form (system menu, menu bar, popup menus, menu buttons) as
// a chain of popup windows painted from the skin's [POPUPWINDOW] section and
// its menu item definition, opens submenus after a pause, scrolls long lists,
// places the popups in the work area and executes the chosen command.
//
// The popups never take the focus and never capture the mouse: they follow
// the cursor with a timer, and the form component hands them the keys (it
// hooks the application's messages while a menu is open).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/framework/controls.h"
#include "platform/framework/extctrls.h"
#include "platform/gfx/region.h"
#include "raster/morph_steps.h"
#include "skin/vxMessages.h"

namespace vx {

class TvxSkinData;
class TvxSkinMenu;
class TvxSkinPopupWindow;
class TvxSkinHint;
class TvxBitmap;
class TvxDataSkinPopupWindow;
class TvxDataSkinMenuItem;
class TMenuItem;
class TImageList;
class TCustomForm;

// What the menus need from the form skinning component of a form (which
// implements it); found among the form's components, so that this layer does
// not depend on the form component.
class IvxSkinMenuHost {
 public:
  virtual ~IvxSkinMenuHost() = default;
  // The engine that shows this form's menus (an MDI child uses its main
  // form's), or null.
  virtual TvxSkinMenu* SkinMenu() = 0;
  // The skin data menus are painted from: the menu skin data, else the form's.
  virtual TvxSkinData* MenuSkinData() = 0;
  virtual TvxSkinHint* SkinHint() const = 0;
  // The menu loop: a menu opens (the application's keys go to the menu, the
  // open notification fires once) ...
  virtual void BeginMenuLoop() = 0;
  // ... and the menu closed (what VXM_MENUCLOSED sets off).
  virtual void SkinMenuClosed() = 0;
};

// The form skinning component among the components of form, or null.
IvxSkinMenuHost* FindSkinMenuHost(TComponent* form);

// True for the messages of a form that close its open menu: those that close
// every popup (IsPopupClosingMessage) and left presses on the form.
bool IsMenuClosingMessage(UINT msg);

// One line of a popup window.
class TvxSkinMenuItem {
 public:
  TvxSkinMenuItem(TvxSkinPopupWindow& popup, TMenuItem* source);
  TvxSkinMenuItem(const TvxSkinMenuItem&) = delete;
  TvxSkinMenuItem& operator=(const TvxSkinMenuItem&) = delete;

  TvxSkinPopupWindow& Popup() const { return popup_; }
  // The framework item; null once it has been freed.
  TMenuItem* SourceItem() const;
  // Caption exactly "-".
  bool IsSeparator() const;
  // Disabled, not a separator, at least two characters, first and last "-".
  bool IsHeader() const;
  // Enabled and not a separator.
  bool Selectable() const;
  bool HasChildren() const;
  // The caption shown: without the dashes for a header.
  std::string Caption() const;

  TRect ItemRect;  // window coordinates
  bool Hot = false;
  bool SubmenuOpen = false;
  bool InView = true;
  bool KeyboardSelected = false;
  TvxMorphSteps Morph;  // between the normal and the hot look
  int AnimFrame = 0;

  void Enter(bool byKey);
  void Leave();
  void Click();
  // Draws the item at ItemRect into the popup's image.
  void Draw(TCanvas& canvas);

  // One 20 ms (or animateinterval) step of the morph or frame animation;
  // true while the item needs more steps.
  bool AnimationStep();
  bool Animates() const;  // the skin asks for morphing or frames and effects are on

 private:
  friend class TvxSkinPopupWindow;
  // The whole item of w x h in a state into out.
  void Render(TvxBitmap& out, int w, int h, bool hot);
  void DrawPlain(TCanvas& c, int w, int h, bool hot);
  void DrawSkinned(TvxBitmap& out, int w, int h, bool hot);
  // A header; false when it is not one.
  bool DrawHeader(TCanvas& c, int w, int h, bool skinned);
  bool Morphs() const;
  bool HasFrames() const;
  void StartAnimation(bool forward);

  TvxSkinPopupWindow& popup_;
  TWeakRef<TMenuItem> source_;
  bool animForward_ = true;
};

// One popup window of the chain.
class TvxSkinPopupWindow : public TCustomControl {
 public:
  TvxSkinPopupWindow(TvxSkinMenu& menu, const TvxDataSkinPopupWindow* def);
  ~TvxSkinPopupWindow() override;
  std::string ClassName() const override { return "TvxSkinPopupWindow"; }

  TvxSkinMenu& Menu() const { return menu_; }
  const TvxDataSkinPopupWindow* WindowDef() const { return windowDef_; }
  const TvxDataSkinMenuItem* ItemDef() const { return itemDef_; }
  const TvxBitmap* WindowPicture() const { return windowPicture_; }
  const TvxBitmap* WindowMask() const { return windowMask_; }
  const TvxBitmap* ItemPicture() const { return itemPicture_; }
  TvxSkinData* SkinData() const;

  int ItemCount() const { return int(items_.size()); }
  TvxSkinMenuItem* Items(int i) const;  // null out of range
  int IndexOfItem(const TvxSkinMenuItem* item) const;
  int ItemIndex() const { return itemIndex_; }
  int TopIndex() const { return topIndex_; }
  int VisibleCount() const { return visibleCount_; }
  bool ScrollMode() const { return scrollMode_; }
  bool ScrollByMaxItems() const { return scrollByMaxItems_; }
  int ScrollState() const { return scrollState_; }
  int ItemHeight() const { return itemHeight_; }
  TImageList* Images() const { return images_; }
  int ImageColumnWidth() const { return imageColumnWidth_; }
  TPoint NewLTPoint() const { return newLT_; }
  TPoint NewRTPoint() const { return newRT_; }
  TPoint NewLBPoint() const { return newLB_; }
  TPoint NewRBPoint() const { return newRB_; }
  TRect NewItemsRect() const { return newItemsRect_; }
  const std::optional<TRegion>& Region() const { return region_; }
  // The hint of the highlighted item.
  const std::string& HintText() const { return hintText_; }
  TFont& ItemFont() { return itemFont_; }
  // The window background under the items, kept for inactivetransparent items.
  const TvxBitmap* ItemsBackground() const { return itemsBackground_.get(); }

  // Shows the visible children of item from startIndex (merged: those of
  // item1 and then of item2) placed against r (screen coordinates).
  void PopupAt(const TRect& r, TMenuItem* item, int startIndex, bool submenu, bool up);
  void PopupMergedAt(const TRect& r, TMenuItem* item1, TMenuItem* item2, int startIndex, bool submenu, bool up);
  // A key of WM_KEYDOWN (only while the window is shown).
  void ProcessKey(WORD key);
  // The cursor at a point of the window: scroll zones and hot item.
  void HoverAt(int x, int y);
  // Reads the cursor; what the 50 ms tracking timer does.
  void TrackTick();
  void ScrollUp(bool wrap);
  void ScrollDown(bool wrap);
  void SelectNext();
  void SelectPrev();
  // Lays the items out from TopIndex.
  void ArrangeItems();
  // Redraws one item on the window now.
  void RedrawItem(TvxSkinMenuItem* item);
  void StartAnimationTimer();
  void SetItemIndex(int i) { itemIndex_ = i; }

  // Placement of a window of w x h against r in the work area wa (see PopupAt).
  static TPoint Place(const TRect& r, int w, int h, const TRect& wa, bool submenu, bool up, bool tallerThanScreen,
                      int itemsTop);

 protected:
  void CreateParams(TCreateParams& params) override;
  void Paint() override;
  void WndProc(TMessage& msg) override;

 private:
  friend class TvxSkinMenuItem;
  friend class TvxSkinMenu;
  void Build(const std::vector<TMenuItem*>& items, TImageList* images, bool merged);
  void Show(const TRect& r, bool submenu, bool up);
  void PaintTo(TvxBitmap& target);
  void BuildFrame(TvxBitmap& out, bool drawClient);
  void PaintScrollZone(TvxBitmap& target, bool top);
  void RedrawScrollZones();
  void StopScrolling();
  void OnScrollTimer();
  void MouseUpAt(int x, int y);
  void ItemsChanged(int oldIndex, int newIndex, bool byKey);
  // The item under a point of the window (InView items, right and bottom
  // edges excluded), or -1.
  int ItemAtPos(int x, int y) const;
  void AnimationTick();

  TvxSkinMenu& menu_;
  const TvxDataSkinPopupWindow* windowDef_ = nullptr;
  const TvxDataSkinMenuItem* itemDef_ = nullptr;
  const TvxBitmap* windowPicture_ = nullptr;
  const TvxBitmap* windowMask_ = nullptr;
  const TvxBitmap* itemPicture_ = nullptr;
  std::vector<std::unique_ptr<TvxSkinMenuItem>> items_;
  int itemIndex_ = -1;
  int topIndex_ = 0;
  int visibleCount_ = 0;
  bool scrollMode_ = false;
  bool scrollByMaxItems_ = false;
  int scrollState_ = 0;
  bool merged_ = false;
  int itemHeight_ = 20;
  TImageList* images_ = nullptr;
  int imageColumnWidth_ = 19;
  TPoint newLT_, newRT_, newLB_, newRB_;
  TRect newItemsRect_;
  std::optional<TRegion> region_;
  std::unique_ptr<TvxBitmap> itemsBackground_;
  TFont itemFont_;
  TPoint lastPos_{-1, -1};
  std::string hintText_;
  TTimer* trackTimer_ = nullptr;
  TTimer* animTimer_ = nullptr;
  bool scrollTimer_ = false;
};

// The engine. Created by the form skinning component (its owner) for its form.
class TvxSkinMenu : public TComponent {
 public:
  TvxSkinMenu(TComponent* owner, TCustomForm* ownerForm);
  ~TvxSkinMenu() override;
  std::string ClassName() const override { return "TvxSkinMenu"; }

  TCustomForm* OwnerForm() const { return ownerForm_.get(); }

  // ---- settings (the form component publishes them) ----
  bool UseSkinFont() const { return useSkinFont_; }
  void SetUseSkinFont(bool v) { useSkinFont_ = v; }
  bool UseSkinSize() const { return useSkinSize_; }
  void SetUseSkinSize(bool v) { useSkinSize_ = v; }
  int DefaultMenuItemHeight() const { return defaultItemHeight_; }
  // Values of 0 or less are ignored.
  void SetDefaultMenuItemHeight(int v);
  TFont& DefaultMenuItemFont() { return defaultFont_; }
  bool AlphaBlend() const { return alphaBlend_; }
  void SetAlphaBlend(bool v) { alphaBlend_ = v; }
  uint8_t AlphaBlendValue() const { return alphaBlendValue_; }
  void SetAlphaBlendValue(uint8_t v) { alphaBlendValue_ = v; }
  bool AlphaBlendAnimation() const { return alphaBlendAnimation_; }
  void SetAlphaBlendAnimation(bool v) { alphaBlendAnimation_ = v; }
  int MaxMenuItemsInWindow() const { return maxItems_; }
  // Negative values are ignored; 0 means no limit.
  void SetMaxMenuItemsInWindow(int v);

  // ---- state ----
  TvxSkinData* SkinData() const { return skinData_; }
  int PopupCount() const { return int(popups_.size()); }
  // Level 0 is the root; null out of range.
  TvxSkinPopupWindow* Popup(int level) const;
  TvxSkinPopupWindow* DeepestPopup() const { return Popup(PopupCount() - 1); }
  int LevelOf(const TvxSkinPopupWindow* popup) const;
  bool Visible() const { return visible_; }
  bool FirstShow() const { return firstShow_; }
  const TRect& WorkArea() const { return workArea_; }
  TControl* Opener() const { return opener_.get(); }
  TControl* CommandTarget() const { return commandTarget_.get(); }
  TvxSkinMenuItem* PendingItem() const { return pendingItem_; }
  bool SubmenuTimerActive() const;
  // Fired once when the menu closes, then cleared.
  TNotifyEvent OnMenuClose;

  // ---- operations ----
  // Opens a new root popup with the visible children of item from startIndex
  // against r (screen; a point is an empty rectangle). Any open chain closes
  // first (its opener is told). Nothing opens for an item without children.
  void PopupMenuItems(TControl* opener, TvxSkinData* skinData, bool up, TMenuItem* item, const TRect& r,
                      int startIndex);
  // The same for one popup listing the children of item1, then of item2.
  void PopupMergedItems(TControl* opener, TvxSkinData* skinData, bool up, TMenuItem* item1, TMenuItem* item2,
                        const TRect& r, int startIndex);
  // Appends a popup for item's children and shows it.
  void OpenPopup(const TRect& r, TMenuItem* item, int startIndex, bool submenu, bool up);
  // Frees the popups from the deepest one down to level. Level 0 closes the
  // menu: the opener gets VXM_MENUCLOSED and OnMenuClose fires once.
  void CloseFrom(int level);
  // Closes the whole menu and tells the owner form (VXM_MENUCLOSED).
  void CloseMenu();
  // Hover (execute false) or click (true) of an item; see the item events.
  void ActivateItem(TvxSkinPopupWindow* popup, TvxSkinMenuItem* item, bool byKey, bool execute);

  // What the submenu timer does when it fires.
  void SubmenuTimerFired();

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  friend class TvxSkinPopupWindow;
  friend class TvxSkinMenuItem;
  void StartPopup(TControl* opener, TvxSkinData* skinData);
  void StopSubmenuTimer();
  void SetSkinData(TvxSkinData* sd);
  // Sends msg to a control: to its window, or performed on a windowless one.
  static void Notify(TControl* c, UINT msg);
  TvxSkinPopupWindow* NewPopup();

  TWeakRef<TCustomForm> ownerForm_;
  bool useSkinFont_ = true;
  bool useSkinSize_ = true;
  int defaultItemHeight_ = 20;
  TFont defaultFont_;
  bool alphaBlend_ = false;
  uint8_t alphaBlendValue_ = 150;
  bool alphaBlendAnimation_ = false;
  int maxItems_ = 0;

  TvxSkinData* skinData_ = nullptr;
  std::vector<TvxSkinPopupWindow*> popups_;
  bool visible_ = false;
  bool firstShow_ = false;
  TRect workArea_;
  TWeakRef<TControl> opener_;
  TWeakRef<TControl> commandTarget_;
  TTimer* submenuTimer_ = nullptr;
  TvxSkinMenuItem* pendingItem_ = nullptr;
};

}  // namespace vx

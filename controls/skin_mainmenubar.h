// TvxSkinMainMenuBar: the top-level items of a TMainMenu as a skinned bar in
// place of the system's menu bar. An item opens its submenu through the form
// component's skin menu; items that do not fit hide behind a chevron that
// pops them up; an MDI main form's bar merges the active child's main menu by
// group index and, while a child is maximized, shows that child's caption
// buttons (system menu at the left end, minimize, restore and close at the
// right end). The keyboard (Alt, F10, arrows, accelerators) is the form
// component's; it calls the bar through IvxMainMenuBar.
//
// The bar's objects are plain objects, not controls: the child buttons first,
// then the items in display order; all of them are laid out and painted into
// the bar's one bitmap at every paint.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/skin_control.h"
#include "form/main_menu_bar.h"
#include "platform/framework/extctrls.h"
#include "platform/framework/menus.h"
#include "raster/morph_steps.h"
#include "skin/vxSkinDefTypes.h"

namespace vx {

class TvxSkinMainMenuBar;
class TvxVelmora;
class TvxDataSkinMainMenuBar;
class TvxDataSkinMainMenuBarItem;
class TvxDataSkinStdButton;

using TvxItemEnterEvent = std::function<void(TMenuItem* item)>;
using TvxItemLeaveEvent = std::function<void(TMenuItem* item)>;

// What the bar's items and child buttons share.
class TvxMenuBarObject {
 public:
  explicit TvxMenuBarObject(TvxSkinMainMenuBar& parent) : Parent(parent) {}
  virtual ~TvxMenuBarObject() = default;
  TvxMenuBarObject(const TvxMenuBarObject&) = delete;
  TvxMenuBarObject& operator=(const TvxMenuBarObject&) = delete;

  // Morphing objects start the bar's morph timer, others repaint.
  virtual void StartMorphOrRepaint();
  // Draws the object at ObjectRect into the bar's image.
  virtual void Paint(TvxBitmap& /*bar*/) {}
  virtual void MouseDown(int /*x*/, int /*y*/, TMouseBtn /*button*/) {}
  virtual void MouseUp(int /*x*/, int /*y*/, TMouseBtn /*button*/) {}
  virtual void DblClick() {}
  virtual void MouseEnter();
  virtual void MouseLeave();
  // The blend position has to move towards the highlighted state.
  virtual bool NeedsMorphStep() const;

  // The object morphs now: its definition asks for it, a skin with effects
  // is loaded and the tool-bar look does not show the bar through its items.
  bool Morphs() const;
  double BlendPos() const { return Blend.Factor(); }
  void Repaint();

  TvxSkinMainMenuBar& Parent;
  std::string IDName;
  const TvxBitmap* Picture = nullptr;  // the definition's active picture
  TRect skinrect, activeskinrect, downrect;
  TRect ObjectRect;
  bool MouseInside = false, Highlighted = false, Pressed = false;
  TvxMorphSteps Blend;  // 0 normal .. 1 highlighted, in steps of 0.2
  bool Enabled = true, Visible = true;
  bool morphing = false;  // off when activeskinrect is empty
  TvxMorphKind morphkind{};
};

// One of the four caption buttons of a maximized MDI child.
class TvxSkinMainMenuBarButton : public TvxMenuBarObject {
 public:
  enum TCommand { bcClose = 0, bcRestore = 1, bcMinimize = 2, bcSysMenu = 3 };

  TvxSkinMainMenuBarButton(TvxSkinMainMenuBar& parent, const std::string& name, int command);

  void Paint(TvxBitmap& bar) override;
  void MouseDown(int x, int y, TMouseBtn button) override;
  void MouseUp(int x, int y, TMouseBtn button) override;
  void DblClick() override;
  void MouseEnter() override;
  void MouseLeave() override;
  // What the button does for the maximized child.
  void Execute();

  bool HasDefinition = false;
  int Command = bcClose;
};

// One top-level menu item on the bar.
class TvxSkinMainMenuBarItem : public TvxMenuBarObject {
 public:
  TvxSkinMainMenuBarItem(TvxSkinMainMenuBar& parent, TMenuItem* item, const TvxDataSkinMainMenuBarItem* def);

  void StartMorphOrRepaint() override;
  void Paint(TvxBitmap& bar) override;
  void MouseDown(int x, int y, TMouseBtn button) override;
  void MouseEnter() override;
  void MouseLeave() override;

  // Pressed: the item's submenu is shown (true) or released (false).
  void SetPressed(bool v);
  // Frame animation: a skin with effects, frames, no tool-bar look.
  bool Animated() const;
  bool HasSubItems() const;
  TMenuItem* MenuItem() const { return menuItem_.get(); }
  // The width the item takes for its caption and picture.
  int MeasureWidth(TCanvas& c) const;
  // The frame FrameIndex cut from animateskinrect; empty when there is none
  // to cut (no frames, or a rectangle narrower or lower than their number).
  TRect FrameRect() const;

  bool HasDefinition = false;
  bool Fits = true;
  bool SavedEnabled = true;
  std::string fontname;
  int fontheight = 13;
  TFontStyles fontstyle;
  TColor fontcolor = clBtnText, activefontcolor = clBtnText, downfontcolor = clBtnText,
         unenabledfontcolor = clBtnShadow;
  TRect textrect;
  int itemleftoffset = 0, itemrightoffset = 0;
  bool stretcheffect = false;
  TRect animateskinrect;
  int framecount = 0;
  int animateinterval = 25;
  bool inactiveanimation = false;
  int FrameIndex = 0;

 private:
  void ShowItemMenu();
  void ApplyFont(TCanvas& c) const;
  // The picture of the menu item: its image in the menu's images, else its
  // bitmap; width 0 without one.
  int ImageWidth() const;
  int ImageHeight() const;
  void DrawImage(TCanvas& c, int x, int y) const;
  void DrawCaption(TCanvas& c, TRect r) const;
  // The item face from source rectangle s: highlighted or normal style.
  void BuildImage(TvxBitmap& out, const TvxBitmap& barImage, const TRect& s, bool highlighted) const;
  void PaintPlain(TvxBitmap& out) const;
  void PaintSkinned(TvxBitmap& out, const TvxBitmap& barImage) const;
  void PaintToolBar(TvxBitmap& out, const TvxBitmap& barImage) const;
  // The face in one state (no morph), with its text.
  void RenderState(TvxBitmap& out, const TvxBitmap& barImage, const TRect& src, bool highlighted) const;

  TWeakRef<TMenuItem> menuItem_;
};

class TvxSkinMainMenuBar : public TvxSkinControl, public IvxMainMenuBar {
 public:
  static constexpr UINT kHoverInterval = 50, kMorphInterval = 25, kAnimInterval = 25;
  static constexpr int kChevronWidth = 5;

  explicit TvxSkinMainMenuBar(TComponent* owner);
  ~TvxSkinMainMenuBar() override;
  std::string ClassName() const override { return "TvxSkinMainMenuBar"; }

  // ---- properties ----
  TMainMenu* MainMenu() override { return mainMenu_; }
  void SetMainMenu(TMainMenu* v);
  TvxVelmora* Velmora() const { return velmora_; }
  // Also links the component back to the bar when it has no bar yet.
  void SetVelmora(TvxVelmora* v);
  bool ToolBarMode() const { return toolBarMode_; }
  void SetToolBarMode(bool v);
  bool ToolBarModeItemTransparent() const { return toolBarModeItemTransparent_; }
  void SetToolBarModeItemTransparent(bool v);
  bool UseSkinFont() const { return useSkinFont_; }
  void SetUseSkinFont(bool v);
  bool UseSkinSize() const { return useSkinSize_; }
  void SetUseSkinSize(bool v);
  bool ScrollMenu() const { return scrollMenu_; }
  void SetScrollMenu(bool v);
  TFont& DefItemFont() { return defItemFont_; }
  const TFont& DefItemFont() const { return defItemFont_; }
  int DefaultWidth() const { return defaultWidth_; }
  void SetDefaultWidth(int v);
  int DefaultHeight() const { return defaultHeight_; }
  void SetDefaultHeight(int v);
  bool PopupToUp() const { return popupToUp_; }
  void SetPopupToUp(bool v) { popupToUp_ = v; }
  // OnMouseEnter and OnMouseLeave are the control's own.
  TvxItemEnterEvent OnItemMouseEnter;
  TvxItemLeaveEvent OnItemMouseLeave;

  // ---- IvxMainMenuBar ----
  TMainMenu* ChildMainMenu() override { return childMenu_.get(); }
  void RebuildItems() override;
  void RefreshItems() override;
  void ShowChildButtons() override;
  void CheckChildButtons() override;
  void EnterKeyboardMode() override;
  void DropHighlight() override;
  bool OpenByAccelerator(WORD key) override;
  void HighlightNext() override;
  void HighlightPrev() override;
  bool OpenHighlighted() override;
  void RaiseDownItem() override;
  // VXM_MENUCLOSED from the skin menu after a child's system menu.
  void SysMenuClosed();

  // ---- state ----
  int ObjectCount() const { return int(objects_.size()); }
  TvxMenuBarObject* Objects(int i) const;  // null out of range
  int ChildButtonCount() const { return childButtonCount_; }
  bool ChildButtonsShown() const { return childButtonsShown_; }
  int HotIndex() const { return hotIndex_; }
  int DownIndex() const { return downIndex_; }
  bool ShowAccelerators() const { return showAccelerators_; }
  void SetShowAccelerators(bool v) { showAccelerators_ = v; }
  bool ItemsHidden() const { return itemsHidden_; }
  bool ChevronHot() const { return chevronHot_; }
  const TRect& ItemsArea() const { return itemsArea_; }
  TRect ChevronRect() const;
  // The chevron is used: ScrollMenu, and no merged MDI menu.
  bool ChevronOn() const;
  bool SkinUsed() const { return skinUsed_; }
  // The loaded skin's "mainmenubar" definition, or null.
  const TvxDataSkinMainMenuBar* BarDef() const;
  // The skin data while a skin is loaded, else null.
  const TvxSkinData* Skin() const { return LoadedSkin(); }
  bool EffectsOn() const;
  // Lays the buttons and items out as a paint does (fit and chevron state).
  void ArrangeObjects();
  // The mouse at a bar point: the hot object and the chevron.
  void TrackItems(int x, int y);
  // Opens the items that do not fit below the chevron.
  void ShowChevronMenu();
  // The maximized MDI child of the bar's MDI form, or null.
  TCustomForm* MaximizedChild() const;
  void RepaintObject(TvxMenuBarObject* o);
  // The bar's background as the last paint drew it (transparent items copy it).
  const TvxBitmap& BarImage() const { return *barImage_; }
  bool ItemsShowBar() const;
  // The menu of item was closed by the form for the mouse press being
  // handled now (a click on the open item closes it). Asked once.
  bool ClosedByThisPress(const TvxMenuBarObject* item);

  void SetBounds(int left, int top, int width, int height) override;
  void WndProc(TMessage& msg) override;
  void BeforeChangeSkinData() override;
  void ChangeSkinData() override;
  void ResolveSkinDef() override;

 protected:
  void DrawSkinImage(TvxBitmap& bmp) override;
  void DrawDefaultImage(TvxBitmap& bmp) override;
  bool ImageCoversAll() override { return true; }
  void MouseDown(TMouseBtn button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseBtn button, TShiftState shift, int x, int y) override;
  void Notification(TComponent* component, TOperation operation) override;
  void RepaintIfTransparent() override;

 private:
  friend class TvxMenuBarObject;
  friend class TvxSkinMainMenuBarItem;
  friend class TvxSkinMainMenuBarButton;

  void FreeObjects();
  // The objects were built from another skin (or none) than the one in
  // effect now: they are built again (their pictures are the old skin's).
  void CheckObjectsSkin();
  void CreateChildButtons();
  void ApplyChildBorderIcons();
  void PaintBar(TvxBitmap& bmp);
  void PaintBackground(TvxBitmap& bmp);
  void PaintChevron(TCanvas& c);
  bool Transparent() const;
  std::vector<TvxSkinMainMenuBarItem*> Candidates() const;
  void HighlightStep(int step);  // 1: next, -1: previous
  TvxSkinMainMenuBarItem* ItemAt(int i) const;
  int IndexOf(const TvxMenuBarObject* o) const;
  void MorphTick();
  void AnimTick();
  void HoverTick();
  // TrackItems for the pointer when it has moved since it was last tracked.
  void TrackPointer(TPoint p);
  void StartMorphTimer();
  void StartAnimTimer(int interval);
  void StartHoverTimer();
  TRect ScreenRect(const TRect& r) const;
  TCustomForm* MDIForm() const;

  TMainMenu* mainMenu_ = nullptr;
  TvxVelmora* velmora_ = nullptr;
  TWeakRef<TMainMenu> childMenu_;
  // The merged menu the bar is told about when it is freed (its items go).
  TMainMenu* watchedChildMenu_ = nullptr;
  bool toolBarMode_ = false;
  bool toolBarModeItemTransparent_ = false;
  bool useSkinFont_ = true;
  bool useSkinSize_ = true;
  bool scrollMenu_ = true;
  TFont defItemFont_;
  int defaultWidth_ = 0;
  int defaultHeight_ = 22;
  bool popupToUp_ = false;

  std::vector<std::unique_ptr<TvxMenuBarObject>> objects_;
  int childButtonCount_ = 0;
  bool childButtonsShown_ = false;
  int hotIndex_ = -1, oldHotIndex_ = -1, downIndex_ = -1;
  bool showAccelerators_ = false;
  bool itemsHidden_ = false;
  bool chevronHot_ = false;
  TRect itemsArea_;
  bool skinUsed_ = false;
  // Copied from the definition when it is resolved.
  TRect skinRect_, itemsRect_;
  std::string itemName_, closeName_, minName_, maxName_, sysName_;
  TColor trackMarkColor_ = clBtnShadow, trackMarkActiveColor_ = clBtnText;
  const TvxBitmap* picture_ = nullptr;
  bool stretchEffect_ = false;
  bool itemTransparent_ = false;

  std::unique_ptr<TvxBitmap> barImage_;
  TPoint lastPointer_{-1, -1};
  const TvxSkinData* builtSkin_ = nullptr;
  uint64_t builtSerial_ = 0;
  const TvxMenuBarObject* droppedItem_ = nullptr;  // compared only, never used
  TTimer* hoverTimer_ = nullptr;
  TTimer* morphTimer_ = nullptr;
  TTimer* animTimer_ = nullptr;
};

}  // namespace vx

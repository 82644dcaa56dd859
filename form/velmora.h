// TvxVelmora: the form skinning component. Dropped on a top-level form (or an
// MDI child), it takes over the form's window procedure and draws everything
// around the client area from the skin's [FORMINFO] description: border,
// caption, caption objects, window shape, frame hit testing, track sizes and
// the client background. Without a skin it draws a plain default frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "form/main_menu_bar.h"
#include "form/form_controls.h"
#include "form/mdi_tabs_bar.h"
#include "form/quick_buttons.h"
#include "form/ribbon_link.h"
#include "form/status_bar.h"
#include "menus/skin_menu.h"
#include "platform/framework/forms.h"
#include "platform/framework/imglist.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/region.h"
#include "skin/vxMessages.h"

namespace vx {

class TvxSkinData;
class TvxBitmap;
class TvxLayerManager;
class TvxCaptionObjects;
class TvxSkinCaptionObject;
class TvxFormLayerBorder;
class TMenuItem;
class TPopupMenu;
class TMainMenu;
class TvxSkinHint;
class TvxTrayIcon;
class TvxSkinPopupMenu;
class IvxSkinAware;
struct TvxMenuLoop;

// Caption buttons the component shows. biSystemMenu, biMinimize and
// biMaximize are the framework's own flags; these two extend the set.
enum TvxBorderIcon : uint8_t { biRollUp = 16, biMinimizeToTray = 32 };
using TvxBorderIcons = uint8_t;
constexpr TvxBorderIcons kDefaultVxBorderIcons = biSystemMenu | biMinimize | biMaximize | biRollUp;

// Where a form is placed when it is first shown: where it stands, or centred
// on its monitor, or in that monitor's work area.
enum TvxPositionInMonitor { vxpDefault, vxpScreenCenter, vxpDesktopCenter };

// The owner given to TvxVelmora is not a form.
class EInvalidCast : public Exception {
 public:
  using Exception::Exception;
};

// The frame for one window size, all in window coordinates.
struct TvxFrameGeometry {
  TPoint FrameLeftTop, FrameRightTop, FrameLeftBottom, FrameRightBottom;
  TRect FrameClientRect, FrameCaptionRect, FrameButtonsRect;
  bool ButtonsRectOnLeft = false;
  int ButtonsOffset = 0;
  bool ButtonsInLeft = false;
  TPoint HitLeftTop, HitRightTop, HitLeftBottom, HitRightBottom;
  TRect FrameMaskRect;
};

using TvxCaptionPaintEvent = std::function<void(TCanvas& canvas, const TRect& r, bool active)>;
using TvxObjectMouseEvent = std::function<void(const std::string& id, int x, int y, const TRect& r, TMouseBtn b)>;
using TvxObjectMouseMoveEvent = std::function<void(const std::string& id, int x, int y, const TRect& r)>;
using TvxObjectEvent = std::function<void(const std::string& id)>;
using TvxObjectPaintEvent = std::function<void(const std::string& id, TCanvas& canvas, const TRect& r)>;
using TvxActivateCustomObjectEvent = std::function<void(const std::string& id, bool& visible)>;
// An MDI child's component asks whether its child gets a tab (accept starts true).
using TvxOnAcceptToMDITabsBar = std::function<void(TObject* sender, bool& accept)>;

// Liveness: the window procedure it installs, its timers and the operations
// that call out to handlers (events, the form's own procedure, controls) hold
// a TComponentCall of the component. A handler frees it with Free(): it is
// marked destroying at once, does nothing more (later calls are no-ops, the
// form's messages pass to the form's own procedure) and is deleted when the
// outermost call returns. Deleting it with delete while one of its calls runs
// is not supported.
class TvxVelmora : public TComponent, public IvxSkinMenuHost {
 public:
  // The owner must be a form (EInvalidCast otherwise). Outside design time the
  // component takes over the form's window procedure and recreates its window.
  explicit TvxVelmora(TComponent* owner);
  ~TvxVelmora() override;
  std::string ClassName() const override { return "TvxVelmora"; }

  // Null once the form is destroyed.
  TCustomForm* Form() const { return form_.get(); }

  // ---- skin ----
  TvxSkinData* SkinData() const { return skinData_; }
  void SetSkinData(TvxSkinData* value);
  TvxSkinData* MenusSkinData() const { return menusSkinData_; }
  void SetMenusSkinData(TvxSkinData* value);
  bool Skinnable() const { return skinnable_; }
  // WM_CHANGEFORMSKINNABLE: switches between the skinned frame and the
  // platform's own frame.
  void SetSkinnable(bool value);
  bool SkinInUse() const { return skinInUse_; }
  bool SkinChanging() const { return skinChanging_; }
  bool PreviewMode() const { return previewMode_; }
  void SetPreviewMode(bool value) { previewMode_ = value; }
  bool Designing() const { return HasState(csDesigning); }
  // Re-reads everything from the skin: objects, track sizes, frame, region.
  void ApplySkin();

  // ---- frame geometry ----
  const TvxFrameGeometry& Geometry() const { return geom_; }
  int FrameWidth() const { return frameWidth_; }
  int FrameHeight() const { return frameHeight_; }
  // Fills Geometry() for FrameWidth x FrameHeight from the skin.
  void CalcFrameGeometry();
  // Geometry, object layout, region and repaint.
  void UpdateFrame(bool arrangeObjects);
  int CaptionHeight() const;      // default mode: 19, 15 for tool windows
  int CaptionButtonSize() const;  // default mode: 17, 13 for tool windows
  TSize SmallIconSize() const;    // SM_CXSMICON/SM_CYSMICON, else SM_CXSIZE/SM_CYSIZE
  bool IsFormActive() const;
  void ScreenToFrame(TPoint& p) const;
  TRect FrameRectToScreen(const TRect& r) const;  // inverse of ScreenToFrame

  // ---- painting ----
  // Paint the non-client area into dc, or into the window DC when
  // useGivenDC is false. The dc's clip is restored afterwards.
  void PaintSkinFrame(HDC dc, bool useGivenDC);
  void PaintDefaultFrame(HDC dc, bool useGivenDC);
  // Paints the frame now.
  void RepaintFrame();
  // Marks the frame for the window's next paint: the changes of one step (a
  // show, an activation and the caption objects' new state, a new size) paint
  // it once.
  void InvalidateFrame();
  // What the frame cost since the component was made: the paints of the whole
  // frame into the window and the window regions built from the skin.
  struct TvxFrameWorkCounts {
    int FramePaints = 0;
    int RegionBuilds = 0;
  };
  const TvxFrameWorkCounts& FrameWorkCounts() const { return frameWork_; }
  // The client background (tile layouts and logo) into dc; nothing for null.
  void PaintClientBackground(HDC dc);

  // ---- region and hit testing ----
  void BuildWindowRegion(bool stretch);
  // The region last given to the window (window coordinates), if any.
  const std::optional<TRegion>& WindowRegion() const { return windowRegion_; }
  // Mask strips for the current size: 0 top, 1 bottom, 2 left, 3 right.
  const TvxBitmap& MaskStrip(int i) const;
  bool PointInShape(TPoint p) const;
  // Points in frame (window) coordinates.
  bool CaptionHitTest(TPoint p);
  int SkinHitTest(TPoint p);
  int DefaultHitTest(TPoint p);

  // ---- track sizes ----
  // Never beyond GetMaxWidth / GetMaxHeight: a skin's minimum larger than the
  // screen gives the screen's size.
  int GetMinWidth();
  int GetMinHeight();
  int GetMaxWidth();
  int GetMaxHeight();
  // Makes the form one pixel narrower (or wider at its minimum) and back.
  void NudgeSize();

  // ---- window state (velmora_behaviour.cpp) ----
  // While the component draws the frame it keeps the window states itself:
  // the window stays in the window system's normal state and is moved and
  // sized. The form's own WindowState / SetWindowState come here too.
  TWindowState WindowState() const;
  void SetWindowState(TWindowState value);
  // The normal-state bounds remembered while minimized or maximized; empty
  // when there are none.
  TRect RestoreBounds() const { return restoreBounds_.value_or(TRect{}); }
  // Rolled up as the window shows it: a roll-up made in the normal state is
  // kept, not shown, while the form is maximized (its client works as usual)
  // and comes back with the restore.
  bool RolledUp() const;
  // Shrinks the form to its caption and back. Ignored without biRollUp, while
  // minimized and while maximized over a roll-up made before maximizing.
  void SetRollUp(bool value);
  // The caption double click (after the caption objects had theirs).
  void CaptionDblClick();
  void MinimizeToTray();
  void RestoreFromTray();
  bool InMoveSizeLoop() const { return inMoveSizeLoop_; }
  // True while the layered border's windows drag the form's edges.
  bool LayerWindowSizing() const;
  // The skin's layered border is the whole frame (its "fullborder" layer frame, in use).
  bool FullBorderMode() const;
  bool IsMDIChild() const;
  bool IsMaximizedMDIChild() const;
  bool IsMDIForm() const;
  bool HasBorder() const;
  TvxLayerManager& GlowManager(bool forMenuObjects);
  TvxCaptionObjects& Objects() { return *objects_; }
  // The layered border around the form (its windows exist while it is shown).
  TvxFormLayerBorder& LayerBorder() { return *layer_; }
  // The skin's layered border applies to this form now: a skin with a layer
  // picture and ShowLayeredBorders, a skinned top-level form with a border,
  // outside preview, and layers not suspended.
  bool UseLayeredBorder() const;

  // ---- menus, system menu and menu loop (velmora_sysmenu.cpp) ----
  // The engine that shows the form's menus (an MDI child's: its main form's).
  TvxSkinMenu* SkinMenu() override;
  // MenusSkinData, else SkinData (an MDI child: its main form's).
  TvxSkinData* MenuSkinData() override;
  // The hint component that shows the caption objects' hints: the one linked
  // with SetSkinHint, else the application's active one (TvxSkinHint::FindActive).
  TvxSkinHint* SkinHint() const override;
  void SetSkinHint(TvxSkinHint* v);
  // The form's status bar (a control implementing IvxStatusBar; another
  // control throws EInvalidCast). Its size grip is hidden at once when the
  // form is maximized. Cleared when the control goes. A status bar placed
  // on the form while it has none is linked by itself.
  TControl* StatusBar() const { return statusBar_; }
  void SetStatusBar(TControl* bar);
  // A menu opens: the application's keys go to it (unless the main menu bar
  // has them already); OnSkinMenuOpen fires when no menu was open.
  void BeginMenuLoop() override;
  // A skin menu closed: caption buttons are released, the keys given back,
  // OnSkinMenuClose fires, main menu mode ends.
  void SkinMenuClosed() override;
  // The items shown as the system menu, rebuilt for the window's state.
  TMenuItem* GetSystemMenuItems();
  TMenuItem* SystemMenuItem() { return GetSystemMenuItems(); }
  // At a screen point / below a screen rectangle (a caption button).
  void ShowSystemMenu(int x, int y);
  void ShowSystemMenuBelow(const TRect& r);
  // The sub-items of a caption object's menu item below screenRect: the
  // system menu, a skinned popup menu's items, or any other item's.
  void PopupObjectMenu(TMenuItem* item, const TRect& screenRect);
  void EndMainMenuMode();
  void HookAppMessages();
  void UnhookAppMessages();
  bool AppMessageHooked() const;
  bool SkinMenuOpen() const;
  bool MainMenuMode() const;
  // Set by the main menu bar: it opens its items' menus (main menu mode) and
  // closes them when it runs a command itself.
  void SetSkinMenuOpen(bool v);
  void SetMainMenuMode(bool v);
  // ---- links to the bars above form/ (velmora_links.cpp) ----
  // Each takes a control implementing the link's interface (another control
  // throws EInvalidCast) and is cleared when that control goes; the *Link()
  // accessors give the interface, or null (none set, or going).
  // The skinned main menu bar: the menu loop, SC_KEYMENU, the shortcuts and
  // the MDI messages call it.
  TControl* MainMenuBar() const { return mainMenuBar_; }
  void SetMainMenuBar(TControl* bar);
  IvxMainMenuBar* MainMenuBarLink() const;
  // The ribbon (SkinRibbon): setting it gives the ribbon this component as its
  // SkinForm; clearing it leaves the old ribbon's back-link as it was. It gets
  // the shortcuts of its menus and tabs, the system-menu key and the MDI events.
  TWinControl* SkinRibbon() const { return skinRibbon_; }
  void SetSkinRibbon(TWinControl* ribbon);
  IvxRibbonLink* RibbonLink() const;
  // The MDI tabs bar of an MDI application, set on the main form's component;
  // the MDI children's components add, remove and repaint their tabs on it.
  TControl* MDITabsBar() const { return mdiTabsBar_; }
  void SetMDITabsBar(TControl* bar);
  IvxMDITabsBar* MDITabsBarLink() const;
  // The tabs bar an MDI child's tab goes to: the one of the application's
  // main form's component.
  IvxMDITabsBar* MainFormMDITabsBar() const;
  TvxOnAcceptToMDITabsBar OnAcceptToMDITabsBar;

  // ---- MDI (velmora_mdi.cpp) ----
  // MDI main form: one of its children is maximized (by its component).
  bool MDIChildMaximized() const { return mdiChildMaximized_; }
  // MDI main form: skinned scroll bars appear when the children reach out of
  // the MDI area (never while a child is maximized).
  bool ShowMDIScrollBars() const { return showMDIScrollBars_; }
  void SetShowMDIScrollBars(bool v);
  // The two scroll bars (null before the form is shown as an MDI main form,
  // or without a factory that makes them).
  TWinControl* MDIHorzScrollBar() const { return mdiScroll_[0].get(); }
  TWinControl* MDIVertScrollBar() const { return mdiScroll_[1].get(); }
  // The MDI client's background: the skin's MDI picture, else the form's
  // background, else clAppWorkSpace; then the logo, centred.
  void PaintMDIBackground(HDC dc);
  // The screen rectangle of the system-menu caption button the keyboard
  // opens the menu below: the first enabled standard or animated button with
  // that command; found is false when there is none.
  TRect SystemMenuButtonRect(bool& found) const;

  TPopupMenu* SystemMenu() const;
  void SetSystemMenu(TPopupMenu* v);
  bool UseDefaultSysMenu() const;
  void SetUseDefaultSysMenu(bool v);
  bool UseSkinFontInMenu() const;
  void SetUseSkinFontInMenu(bool v);
  bool UseSkinSizeInMenu() const;
  void SetUseSkinSizeInMenu(bool v);
  int DefMenuItemHeight() const;
  void SetDefMenuItemHeight(int v);  // values > 0 only
  TFont& DefMenuItemFont();
  int MaxMenuItemsInWindow() const;
  void SetMaxMenuItemsInWindow(int v);  // values >= 0 only
  bool MenusAlphaBlend() const;
  void SetMenusAlphaBlend(bool v);
  uint8_t MenusAlphaBlendValue() const;
  void SetMenusAlphaBlendValue(uint8_t v);
  bool MenusAlphaBlendAnimation() const;
  void SetMenusAlphaBlendAnimation(bool v);
  // First chance at every shortcut of the form.
  TShortCutEvent OnShortCut;
  TNotifyEvent OnSkinMenuOpen, OnSkinMenuClose, OnMainMenuEnter, OnMainMenuExit;
  // ---- quick buttons (velmora_quick.cpp; the caption draws them, caption_quick.cpp) ----
  // Small image buttons at the left end of the caption, shown while there are
  // items and a QuickImageList. SetQuickButtons copies the items (not their
  // click handlers nor menus).
  TvxQuickButtonItems& QuickButtons() { return *quickButtons_; }
  void SetQuickButtons(const TvxQuickButtonItems& items);
  // The images (cleared when a list that is a component goes).
  TImageList* QuickImageList() const { return quickImages_.get(); }
  void SetQuickImageList(TImageList* list);
  // Hints of the buttons through SkinHint().
  bool QuickButtonsShowHint() const { return quickShowHint_; }
  void SetQuickButtonsShowHint(bool v) { quickShowHint_ = v; }
  // The caption's divider picture between the buttons and the text (frame).
  bool QuickButtonsShowDivider() const { return quickShowDivider_; }
  void SetQuickButtonsShowDivider(bool v);
  // Items joined or left: the caption's indexes into them are dropped.
  void QuickItemsMoved();
  // The first caption object, which shows the buttons, or null.
  TvxSkinCaptionObject* CaptionObject() const;

  // ---- client inactive effect (velmora_quick.cpp) ----
  // While the form is inactive a panel over its client shows a processed
  // snapshot of it; it is made on deactivation and freed on activation.
  bool ClientInActiveEffect() const { return clientInActiveEffect_; }
  void SetClientInActiveEffect(bool v);
  TvxClientInActiveEffect ClientInActiveEffectType() const { return clientInActiveEffectType_; }
  void SetClientInActiveEffectType(TvxClientInActiveEffect v) { clientInActiveEffectType_ = v; }
  // The panel shown now (a control implementing IvxClientInActivePanel), or null.
  TWinControl* InactivePanel() const { return inactivePanel_.get(); }
  bool CreatingInactivePanel() const { return creatingInactivePanel_; }
  void ShowInactivePanel();
  void HideInactivePanel();

  // ---- published ----
  TvxBorderIcons BorderIcons() const { return borderIcons_; }
  void SetBorderIcons(TvxBorderIcons value);
  bool HideCaptionButtons() const { return hideCaptionButtons_; }
  void SetHideCaptionButtons(bool v);
  bool DisableSystemMenu() const { return disableSystemMenu_; }
  void SetDisableSystemMenu(bool v) { disableSystemMenu_ = v; }
  bool UseDefaultObjectHint() const { return useDefaultObjectHint_; }
  void SetUseDefaultObjectHint(bool v) { useDefaultObjectHint_ = v; }
  bool ShowObjectHint() const { return showObjectHint_; }
  void SetShowObjectHint(bool v) { showObjectHint_ = v; }
  bool ShowIcon() const { return showIcon_; }
  void SetShowIcon(bool v);
  bool AlwaysMinimizeToTray() const { return alwaysMinimizeToTray_; }
  void SetAlwaysMinimizeToTray(bool v) { alwaysMinimizeToTray_ = v; }
  bool UseSkinFontInCaption() const { return useSkinFontInCaption_; }
  void SetUseSkinFontInCaption(bool v);
  bool UseFormCursorInNCArea() const { return useFormCursorInNCArea_; }
  void SetUseFormCursorInNCArea(bool v) { useFormCursorInNCArea_ = v; }
  bool AlwaysResize() const { return alwaysResize_; }
  void SetAlwaysResize(bool v) { alwaysResize_ = v; }
  bool MaximizeOnFullScreen() const { return maximizeOnFullScreen_; }
  void SetMaximizeOnFullScreen(bool v) { maximizeOnFullScreen_ = v; }
  bool Magnetic() const { return magnetic_; }
  void SetMagnetic(bool v) { magnetic_ = v; }
  // Snap distance in pixels.
  uint8_t MagneticSize() const { return magneticSize_; }
  void SetMagneticSize(uint8_t v) { magneticSize_ = v; }
  TvxPositionInMonitor PositionInMonitor() const { return positionInMonitor_; }
  void SetPositionInMonitor(TvxPositionInMonitor v) { positionInMonitor_ = v; }
  // Constant transparency of the window (AlphaBlendValue) and the fade-in on show.
  bool AlphaBlend() const { return alphaBlend_; }
  void SetAlphaBlend(bool v);
  uint8_t AlphaBlendValue() const { return alphaBlendValue_; }
  void SetAlphaBlendValue(uint8_t v);
  bool AlphaBlendAnimation() const { return alphaBlendAnimation_; }
  void SetAlphaBlendAnimation(bool v) { alphaBlendAnimation_ = v; }
  bool AlwaysShowInTray() const { return alwaysShowInTray_; }
  void SetAlwaysShowInTray(bool v) { alwaysShowInTray_ = v; }
  // The notification-area icon used for minimize-to-tray (velmora_tray.cpp).
  TvxTrayIcon* TrayIcon() const { return trayIcon_; }
  void SetTrayIcon(TvxTrayIcon* v);
  // The menu given to a tray icon that has none ("&Restore", "&Close").
  TvxSkinPopupMenu* TrayPopupMenu();
  int MinWidth() const { return minWidth_; }
  void SetMinWidth(int v) { minWidth_ = v; }
  int MinHeight() const { return minHeight_; }
  void SetMinHeight(int v) { minHeight_ = v; }
  int MaxWidth() const { return maxWidth_; }
  void SetMaxWidth(int v) { maxWidth_ = v; }
  int MaxHeight() const { return maxHeight_; }
  void SetMaxHeight(int v) { maxHeight_ = v; }
  // Client size the form gets after each skin change (0 = keep).
  int ClientWidth() const { return clientWidth_; }
  void SetClientWidth(int v) { clientWidth_ = v; }
  int ClientHeight() const { return clientHeight_; }
  void SetClientHeight(int v) { clientHeight_ = v; }
  TvxBitmap& LogoBitMap() { return *logo_; }
  bool LogoBitMapTransparent() const { return logoTransparent_; }
  void SetLogoBitMapTransparent(bool v) { logoTransparent_ = v; }
  TFont& DefCaptionFont() { return defCaptionFont_; }
  TFont& DefInActiveCaptionFont() { return defInActiveCaptionFont_; }

  // ---- events ----
  TvxCaptionPaintEvent OnCaptionPaint;
  TvxObjectMouseEvent OnMouseDownEvent, OnMouseUpEvent;
  TvxObjectMouseMoveEvent OnMouseMoveEvent;
  TvxObjectEvent OnMouseEnterEvent, OnMouseLeaveEvent;
  TvxObjectPaintEvent OnPaintEvent;
  TvxActivateCustomObjectEvent OnActivateCustomObject;
  TNotifyEvent OnActivate, OnDeActivate;
  TNotifyEvent OnMinimize, OnRestore, OnMaximize, OnChangeRollUpState, OnMinimizeToTray, OnRestoreFromTray;
  TNotifyEvent OnChangeSkinData, OnBeforeChangeSkinData, OnAfterChangeSkinData;

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  int MinTrackWidth();
  int MinTrackHeight();
  // The size of the monitor holding the window: its work area, or the whole
  // monitor with MaximizeOnFullScreen.
  TSize MonitorAreaSize() const;
  // What the procedure installed in the form's WindowProc holds: the component
  // while it exists, and the procedure it replaced, to which it forwards once
  // the component is gone (someone chained on top of it keeps it).
  struct ProcLink {
    TWeakRef<TvxVelmora> component;
    std::function<void(TMessage&)> old;
  };
  void InstallWindowProc();
  static void RunInstalledProc(std::shared_ptr<ProcLink> link, TMessage& m);
  void FormWindowProc(TMessage& m);
  void CallOld(TMessage& m);
  bool HostAlive() const;
  void Dispatch(TMessage& m);
  void DoNCCalcSize(TMessage& m);
  void DoNCPaint(TMessage& m);
  void DoNCHitTest(TMessage& m);
  void DoNCActivate(TMessage& m);
  void DoActivate(TMessage& m);
  void DoSize(TMessage& m);
  void DoSizing(TMessage& m);
  void DoSkinMessage(TMessage& m);
  void DoPaintFrameToDC(TMessage& m, LRESULT answer);
  void PaintFrameInto(HDC dc);
  void RelaySkinChange(TvxSkinData* sd, bool before);
  // The platform frame's caption buttons while the form is not skinnable.
  TBorderIcons PlatformBorderIcons() const;
  // Calls `call` once on every skin-aware object in root's tree (with the
  // form: also the form's other components) that is `wanted`.
  void RelayToSkinAware(TControl* root, const std::function<bool(IvxSkinAware&)>& wanted,
                        const std::function<void(IvxSkinAware&)>& call);
  // Tells the followers of the form's skin in root's tree that it may be another one.
  void RelayFormSkinData(TControl* root);
  void RefreshFrameSize();
  // The frame's widths without a skin (left, caption plus top, right, bottom)
  // and the client rectangle they leave in the frame.
  TRect DefaultFrameMargins() const;
  TRect DefaultClientRect() const;
  bool Resizable() const;
  bool IsMinimized() const;
  bool IsMaximized() const;
  bool ActiveSkin() const;
  void RegisterReceiver();
  void UnregisterReceiver();
  // What windowRegion_ (and the mask strips) were built for: a build for the
  // same size and kind is skipped. Forgotten when the skin is applied again.
  struct TRegionSource {
    int width = 0, height = 0;
    int kind = 0;  // 0 whole window, 1 the mask cut to the size, 2 the mask as it is
    bool operator==(const TRegionSource&) const = default;
  };
  void SetRegion(std::optional<TRegion> rgn);
  // True when the region for `source` is the one built last; gives it to a
  // window that does not have it yet (one made since).
  bool RegionUpToDate(const TRegionSource& source);

  // Window behaviour (velmora_behaviour.cpp).
  void ApplyWindowState(TWindowState value);
  void Minimize();
  void Maximize();
  void Restore();
  // Where a minimized secondary form is parked: the first free slot from the
  // bottom left of the work area.
  TPoint MinimizedPosition();
  bool SlotTaken(int x, int y) const;
  // The rectangle PositionInMonitor centres a window of `size` in.
  TPoint FirstShowPosition(TSize size) const;
  MONITORINFO WindowMonitor() const;
  bool IsAppMainForm() const;
  void DoShowWindow(TMessage& m);
  bool DoFadeTimer(TMessage& m);
  void StartFade();
  void StopFade();
  void FadeStep();
  void DoMoving(TMessage& m);
  void Snap(int& edge, int cursor, const std::vector<int>& lines, bool& snapped, int& snapLine, int& snapCursor);
  void DoEnterSizeMove(TMessage& m);
  void DoExitSizeMove(TMessage& m);
  void DoSysCommand(TMessage& m);
  void DoTrayRestored(TMessage& m);
  void ClearSnaps();
  // Hook points of the sections not built here.
  void LayeredBorderActivate(bool active);  // layered border: tell it the new active state
  void ClientInactiveEffect(bool active);  // client-inactive panel: create or remove
  // The MDI messages between an MDI main form and its children; false when
  // the message passes on (not an MDI main form, or a re-entrant call).
  bool MDIMessage(TMessage& m);
  void MDIBarsMessage(TMessage& m);        // inside MDIMessage: the menu bar's and the ribbon's MDI buttons
  void MDITabShown(bool shown);            // MDI child: its tab on the main form's tabs bar
  void MDITabRepaint();                    // MDI child: its caption changed
  void MDITabActivated();                  // MDI child: activated
  // An MDI child tells its main form of its new state; what it sends depends
  // on the state before the change (stateBeforeChange_).
  void MDIChildStateChanged(TWindowState now);
  void MDIShowWindow(bool shown);          // MDI child: window-menu entry, maximized on show; MDI main form: client subclassing
  void MDIChildShown(bool shown);          // after the show / hide passed on: the child tells the main form it moved
  void MDIChildDestroyed();                // WM_DESTROY of an MDI child
  void MDIChildGone(HWND child);           // MDI main form: a child's window was destroyed
  void MDIMouseActivate();                 // WM_MOUSEACTIVATE of an MDI child
  void MDIChildRenamed();                  // WM_SETTEXT of an MDI child
  void MDIChildActivated();                // WM_NCACTIVATE (active) of an MDI child: window-menu check mark
  void MDIChildPlaced(TMessage& m);        // WM_WINDOWPOSCHANGED of an MDI child
  TCustomForm* MDIMainForm() const;        // an MDI child's main form, or null
  void SendToMDIMain(UINT msg, WPARAM wp = 0);
  void RefitMDIChildren();                 // MDI main form: VXM_MDICHILDREFIT to every child
  void RestoreMDIChildren(HWND skip);      // MDI main form: every child (but skip) to normal and un-rolled
  void SubclassMDIClient();
  void UnsubclassMDIClient();
  LRESULT MDIClientProc(HWND h, UINT msg, WPARAM wp, LPARAM lp, const TNextProc& next);
  void EnsureMDIScrollBars();
  void UpdateMDIScrollBars(HWND ignore);
  void MDIScrolled(int bar);
  void AddMDIWindowMenuItem();
  void RemoveMDIWindowMenuItem();
  void PaintBackgroundTile(HDC dc, int cw, int ch, int stripW, int stripH, const TvxBitmap* tile, TRect src,
                           bool stretch, int stretchType, TColor plain);
  void StatusBarSizeGrip(bool show);      // the status bar's size grip: hidden while maximized
  void MainMenuToMenuBar() {}              // the main menu bar shows the form's main menu in place of the form
  void LayeredBorderPlacement(TMessage& m);  // move / size / hide the layered border with the window
  bool TrayIconAssigned() const { return trayIcon_ != nullptr; }  // the tray icon component
  void TrayNotification(TComponent* component);
  void TraySkinDataChanged();  // the tray menu takes the new skin data
  // The system menu and the menu loop (velmora_sysmenu.cpp).
  void InitMenus();
  void DoneMenus();
  void MenuNotification(TComponent* component);
  void SystemMenuKey(TMessage& m);  // SC_KEYMENU
  void PreFilter(TMessage& m);      // closes skin menus and hides hints
  bool AppMessage(MSG& msg);        // the application-message hook
  void MenuKey(WORD key);           // keys while a menu is open
  void ShortCutHandler(TWMKey& msg, bool& handled);
  void PopupItems(TMenuItem* item, const TRect& r);
  void LayeredBorderMessage(TMessage& m);  // suspend / resume / show the layered border, blur switch
  // Shows the layered border when it applies and the form shows normal.
  void ShowLayeredBorderIfWanted();
  friend class TvxFormLayerBorder;

  TWeakRef<TCustomForm> form_;
  std::shared_ptr<ProcLink> link_;
  TvxSkinData* skinData_ = nullptr;
  TvxSkinData* menusSkinData_ = nullptr;
  TControl* statusBar_ = nullptr;
  TControl* mainMenuBar_ = nullptr;
  TWinControl* skinRibbon_ = nullptr;
  TControl* mdiTabsBar_ = nullptr;
  bool skinnable_ = true;
  bool skinInUse_ = false;
  bool skinChanging_ = false;
  bool previewMode_ = false;
  int frameWidth_ = 0, frameHeight_ = 0;
  TvxFrameGeometry geom_;
  std::optional<TRegion> windowRegion_;
  std::optional<TRegionSource> regionSource_;
  HWND regionWnd_ = nullptr;  // the window that was given windowRegion_
  // While NudgeSize runs, BuildWindowRegion only notes that it was asked.
  bool regionDeferred_ = false;
  bool regionWanted_ = false;
  TvxFrameWorkCounts frameWork_;
  std::unique_ptr<TvxBitmap> maskStrips_[4];
  std::unique_ptr<TvxBitmap> logo_;
  std::unique_ptr<TvxCaptionObjects> objects_;
  std::unique_ptr<TvxFormLayerBorder> layer_;
  bool layersSuspended_ = false;
  std::optional<TRect> fullBorderOuter_;  // across a skin change in full-border mode
  TvxLayerManager* glow_[2] = {nullptr, nullptr};
  std::unique_ptr<TvxMenuLoop> menuLoop_;
  bool ncActive_ = false;
  bool inMoveSizeLoop_ = false;

  // Window behaviour.
  TWindowState windowState_ = wsNormal;  // published: the state last applied
  TWindowState actualState_ = wsNormal;
  bool rolledUp_ = false;
  bool rolledUpWhenMaximized_ = false;
  bool wasRolledUpBeforeMaximize_ = false;
  std::optional<TRect> restoreBounds_;  // also a window of no size has bounds to go back to
  int rolledUpRestoreHeight_ = 0;
  bool firstShowPending_ = true;
  bool sizing_ = false;
  bool fullDragging_ = true;
  // Edge snapping: the edge is stuck to a line since the cursor was at SnapCursor.
  bool snapLeft_ = false, snapTop_ = false, snapRight_ = false, snapBottom_ = false;
  int snapLineLeft_ = 0, snapLineTop_ = 0, snapLineRight_ = 0, snapLineBottom_ = 0;
  int snapCursorX_ = 0, snapCursorY_ = 0;
  // The form comes back from the tray: the mark the layered border reads.
  // Never the form's Tag, which belongs to the form's user.
  bool trayRestorePending_ = false;
  TvxTrayIcon* trayIcon_ = nullptr;
  TvxSkinPopupMenu* trayMenu_ = nullptr;
  // The fade on show: window timer 1 on the form's window.
  enum class TFade { None, Pending, Stepping };
  TFade fade_ = TFade::None;
  int fadeValue_ = 0, fadeTarget_ = 255, fadeStep_ = 1;
  int receiverCookie_ = 0;
  TBorderIcons savedFormIcons_ = 0;

  std::unique_ptr<TvxQuickButtonItems> quickButtons_;
  TImageListRef quickImages_{this};
  bool quickShowHint_ = false;
  bool quickShowDivider_ = true;
  bool clientInActiveEffect_ = false;
  TvxClientInActiveEffect clientInActiveEffectType_ = vxieSemiTransparent;
  TWeakRef<TWinControl> inactivePanel_;
  bool creatingInactivePanel_ = false;

  // MDI.
  TWindowState stateBeforeChange_ = wsNormal;
  bool mdiChildMaximized_ = false;
  bool inMDIMessage_ = false;
  bool showMDIScrollBars_ = true;
  bool updatingMDIScroll_ = false;
  HWND mdiClientHooked_ = nullptr;
  THookId mdiClientHook_ = 0;
  int mdiClientHeight_ = -1;  // the client's height its children were placed for
  TWeakRef<TWinControl> mdiScroll_[2];
  int mdiScrollPos_[2] = {0, 0};

  TvxBorderIcons borderIcons_ = kDefaultVxBorderIcons;
  bool hideCaptionButtons_ = false;
  bool disableSystemMenu_ = false;
  bool useDefaultObjectHint_ = true;
  bool showObjectHint_ = true;
  bool showIcon_ = false;
  bool alwaysMinimizeToTray_ = false;
  bool useSkinFontInCaption_ = true;
  bool useFormCursorInNCArea_ = false;
  bool alwaysResize_ = false;
  bool maximizeOnFullScreen_ = false;
  bool magnetic_ = false;
  uint8_t magneticSize_ = 5;
  TvxPositionInMonitor positionInMonitor_ = vxpDefault;
  bool alphaBlend_ = false;
  uint8_t alphaBlendValue_ = 200;
  bool alphaBlendAnimation_ = false;
  bool alwaysShowInTray_ = false;
  int minWidth_ = 0, minHeight_ = 0, maxWidth_ = 0, maxHeight_ = 0;
  int clientWidth_ = 0, clientHeight_ = 0;
  bool logoTransparent_ = false;
  TFont defCaptionFont_;
  TFont defInActiveCaptionFont_;
};

// The form skinning component of form: the first TvxVelmora among the
// components it owns that is not being destroyed, or null.
TvxVelmora* FindVelmora(const TComponent* form);
// The maximized MDI child of mdiForm: its active child when that child's form
// component is maximized, else the first child (in its child order) whose
// component is, or null (also for a form that is not an MDI main form).
TCustomForm* MaximizedMDIChild(const TCustomForm* mdiForm);

}  // namespace vx

// TvxSkinSpeedButton: the windowless button of tool bars ("toolbutton"): no
// focus and no keys, a flat mode that shows the frame only while hot or down,
// a caption that can be hidden (with a width for each case), pictures from
// the parent tool bar's image lists, groups, toggling, auto-repeat and the
// fade between the normal and the hot look. TvxSkinMenuSpeedButton adds a part
// that opens a skinned popup menu or an images menu, and an arrow-only face.
#pragma once

#include <cstdint>
#include <string>

#include "controls/button_face.h"
#include "controls/button_press.h"

namespace vx {

class TvxSkinImagesMenu;
class TvxSkinPopupMenu;
class TvxSkinToolBar;

class TvxSkinSpeedButton : public TvxButtonFaceCore<TvxGraphicSkinCustomControl>, private IvxButtonPressHost {
 public:
  static constexpr UINT kMorphInterval = 20;  // ms
  static constexpr UINT kRepeatDelay = TvxButtonPress::kRepeatDelay;  // ms before the first repeat

  explicit TvxSkinSpeedButton(TComponent* owner);
  ~TvxSkinSpeedButton() override;
  std::string ClassName() const override { return "TvxSkinSpeedButton"; }

  // ---- properties ----
  // A toggle button: sets GroupIndex to -1; clearing resets a -1 group to 0.
  bool CheckedMode() const { return press_.checkedMode; }
  void SetCheckedMode(bool v);
  // Widths taken when the caption is shown or hidden (both must be set).
  int WidthWithCaption() const { return widthWithCaption_; }
  void SetWidthWithCaption(int v) { widthWithCaption_ = v; }
  int WidthWithoutCaption() const { return widthWithoutCaption_; }
  void SetWidthWithoutCaption(int v) { widthWithoutCaption_ = v; }
  bool RepeatMode() const { return press_.repeatMode; }
  void SetRepeatMode(bool v) { press_.repeatMode = v; }
  int RepeatInterval() const { return press_.repeatInterval; }
  void SetRepeatInterval(int v);
  // The parent paints under the button (no opaque control style).
  bool Transparent() const { return !(controlStyle_ & csOpaque); }
  void SetTransparent(bool v);
  // Sets the value without repainting.
  virtual void SetTransparentQuiet(bool v);
  // A flat button is transparent and shows its frame only while hot or down.
  bool Flat() const { return flat_; }
  void SetFlat(bool v);
  bool AllowAllUp() const { return press_.allowAllUp; }
  void SetAllowAllUp(bool v) { press_.allowAllUp = v; }
  bool Down() const { return press_.down; }
  // A grouped button pressed releases the others of its group (unless AllowAllUp).
  void SetDown(bool v);
  int GroupIndex() const { return press_.groupIndex; }
  void SetGroupIndex(int v) { press_.groupIndex = v; }
  bool ShowCaption() const { return showCaption_; }
  // Switches the width to WidthWithCaption / WidthWithoutCaption when both are set.
  void SetShowCaption(bool v);

  // ---- state ----
  bool MouseIn() const { return press_.mouseIn; }
  bool MousePressed() const { return press_.mousePressed; }
  bool DroppedDown() const { return press_.droppedDown; }
  bool Repeating() const { return press_.Repeating(); }

  // The click: OnClick when a linked action has another handler, else the
  // action, else OnClick.
  virtual void ButtonAction();
  // Draws the button for one state into bmp (background, picture, caption).
  void DrawButtonFace(TvxBitmap& bmp, const TRect& source, bool active, bool down) override;
  void Click() override { ButtonAction(); }

  void ResolveSkinDef() override;
  void ChangeSkinData() override;
  void WndProc(TMessage& msg) override;
  void Loaded() override;

 protected:
  enum TTimerKind { tkMorph, tkAnim, tkRepeat, tkCount };

  void Paint() override;
  void DrawDefaultImage(TvxBitmap& bmp) override;
  void MouseDown(TMouseBtn button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseBtn button, TShiftState shift, int x, int y) override;
  void ActionChange(TBasicAction* action) override;
  virtual void MouseEnter();
  virtual void MouseLeave();

  // The "down" test of the paint table.
  bool DownLook() const;
  bool MorphActive() const;
  bool AnimActive() const;
  // The fade runs only with morphing active, a definition and an opaque,
  // non-flat button.
  bool FadeAllowed() const;
  void StartFade();
  void StopFade();
  void StartAnim(bool forward);
  void StopAnim();
  void StartTimer(TTimerKind k, UINT ms);
  void StopTimer(TTimerKind k);
  void TimerTick(TTimerKind k);
  // The parent tool bar, or null.
  TvxSkinToolBar* ToolBar() const;
  // The caption while ShowCaption; a button without a glyph takes its
  // pictures from the parent tool bar's lists first.
  std::string FaceCaption() const override { return ShownCaption(); }
  bool FaceCaptionShown() const override { return showCaption_; }
  TImageList* OuterImages(bool active, bool down, bool& enabledLook) const override;
  // The plain face (no definition) into c over r.
  void DrawPlainFace(TCanvas& c, const TRect& r, bool down, bool hot);
  // Picture and caption straight onto the parent's surface (transparent idle).
  virtual void PaintTransparent(TCanvas& c, const TRect& area, bool skinned);
  // The caption shown (empty while ShowCaption is off).
  std::string ShownCaption() const;

  // Pointer, press, Down, groups, toggling and auto-repeat.
  TvxButtonPress press_{*this, *this};
  uintptr_t timers_[tkCount] = {0, 0, 0};

 private:
  void PressSetDown(bool v) override { SetDown(v); }
  void PressClick() override { ButtonAction(); }
  void PressStopAnim() override { StopAnim(); }
  void PressRepeatTimer(UINT ms) override;
  TvxButtonPress* PressOf(TControl* c) override;

  int widthWithCaption_ = 0;
  int widthWithoutCaption_ = 0;
  bool flat_ = false;
  bool showCaption_ = true;
};

// Where the menu part of a menu speed button is.
enum TvxTrackPosition { vxtpRight, vxtpBottom };

class TvxSkinMenuSpeedButton : public TvxSkinSpeedButton, private IvxButtonDropMenuHost {
 public:
  static constexpr int kTrackWidth = 15;

  explicit TvxSkinMenuSpeedButton(TComponent* owner);
  ~TvxSkinMenuSpeedButton() override;
  std::string ClassName() const override { return "TvxSkinMenuSpeedButton"; }

  TvxSkinPopupMenu* SkinPopupMenu() const { return menu_.popup; }
  void SetSkinPopupMenu(TvxSkinPopupMenu* v);
  // false: the whole button opens the menu; true: only the menu part.
  bool TrackButtonMode() const { return menu_.trackButtonMode; }
  void SetTrackButtonMode(bool v);
  TvxTrackPosition TrackPosition() const { return trackPosition_; }
  void SetTrackPosition(TvxTrackPosition v);
  // The "resizetoolbutton" look with the menu part at the right or the bottom.
  bool NewStyle() const { return newStyle_; }
  void SetNewStyle(bool v);
  // The face shows only an arrow (DrawArrowImage kind) in the font colour.
  bool ArrowOnly() const { return arrowOnly_; }
  void SetArrowOnly(bool v);
  int ArrowKind() const { return arrowKind_; }
  void SetArrowKind(int v);
  bool MenuTracking() const { return menu_.tracking; }

  TNotifyEvent OnShowTrackMenu, OnHideTrackMenu;

  // Whether a press at (x, y) opens the menu.
  bool InMenuZone(int x, int y);
  // The menu part in the button's coordinates.
  TRect TrackPart();
  // Opens the popup menu (or the images menu) below the button.
  void ShowDropMenu();

  void ResolveSkinDef() override;
  void DrawButtonFace(TvxBitmap& bmp, const TRect& source, bool active, bool down) override;
  void WndProc(TMessage& msg) override;

 protected:
  void DrawDefaultImage(TvxBitmap& bmp) override;
  void PaintTransparent(TCanvas& c, const TRect& area, bool skinned) override;
  void MouseDown(TMouseBtn button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseBtn button, TShiftState shift, int x, int y) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  TvxSkinImagesMenu* DropImagesMenu() const override { return SkinImagesMenu(); }
  void DropMenuShow() override { ShowDropMenu(); }
  void DropMenuClosed(bool) override { MenuClosed(); }
  // A tool section (TvxButtonDropMenu::IsToolSection).
  bool ToolSection() const;
  void MenuClosed();
  // The zone's marker picture or the small down arrow.
  void DrawMarker(TCanvas& c, const TRect& zone, bool active, bool down, TColor color, bool flatIdle);
  TRect ZoneRect(int w, int h) const;
  TRect MainRect(int w, int h) const;

  // The popup or images menu, the track part, the tracking.
  TvxButtonDropMenu menu_{*this, press_, *this};
  TvxTrackPosition trackPosition_ = vxtpRight;
  bool newStyle_ = false;
  bool arrowOnly_ = false;
  int arrowKind_ = 4;
};

}  // namespace vx

// TvxSkinButton: the skinned push button. A look per state (normal, hot,
// pressed, focused, disabled) from a "button" definition, a fade between the
// normal and the hot look, a frame animation, a glow frame in a layered
// window around it, radio-like groups, toggling (CheckedMode), auto-repeat,
// Default / Cancel / ModalResult in dialogs, and a glyph strip or image-list
// picture beside the caption.
#pragma once

#include <cstdint>
#include <string>

#include "controls/button_face.h"
#include "controls/button_press.h"

namespace vx {

class TvxLayerManager;

class TvxSkinButton : public TvxButtonFaceCore<TvxSkinCustomControl>, private IvxButtonPressHost {
 public:
  // Timer identifiers on the button's window.
  static constexpr uintptr_t kMorphTimer = 1, kAnimTimer = 2, kRepeatTimer = 3;
  static constexpr UINT kMorphInterval = 20;  // ms
  static constexpr UINT kRepeatDelay = TvxButtonPress::kRepeatDelay;  // ms before the first repeat

  explicit TvxSkinButton(TComponent* owner);
  ~TvxSkinButton() override;
  std::string ClassName() const override { return "TvxSkinButton"; }

  // ---- properties ----
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v);
  // A toggle button: sets GroupIndex to -1; clearing resets a -1 group to 0.
  bool CheckedMode() const { return press_.checkedMode; }
  void SetCheckedMode(bool v);
  bool AlwaysShowLayeredFrame() const { return alwaysShowLayeredFrame_; }
  void SetAlwaysShowLayeredFrame(bool v) { alwaysShowLayeredFrame_ = v; }
  bool RepeatMode() const { return press_.repeatMode; }
  void SetRepeatMode(bool v) { press_.repeatMode = v; }
  int RepeatInterval() const { return press_.repeatInterval; }
  // Values below 1 count as 1.
  void SetRepeatInterval(int v);
  bool AllowAllUp() const { return press_.allowAllUp; }
  void SetAllowAllUp(bool v) { press_.allowAllUp = v; }
  // The button takes the focus and keyboard input; mirrors TabStop.
  bool CanFocused() const { return canFocused_; }
  void SetCanFocused(bool v);
  bool Down() const { return press_.down; }
  // Sets the pressed state (the fade at its hot end); a grouped button pressed
  // releases the others of its group unless AllowAllUp.
  void SetDown(bool v);
  // > 0: a radio group among the sibling skin buttons; non-zero clears CanFocused.
  int GroupIndex() const { return press_.groupIndex; }
  void SetGroupIndex(int v);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool v) { cancel_ = v; }
  bool Default() const { return default_; }
  void SetDefault(bool v);
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int v) { modalResult_ = v; }

  // ---- state ----
  bool MouseIn() const { return press_.mouseIn; }
  bool MousePressed() const { return press_.mousePressed; }
  bool DefaultActive() const { return defaultActive_; }
  bool DroppedDown() const { return press_.droppedDown; }
  bool Repeating() const { return press_.Repeating(); }
  // The glow layer (null until first shown).
  TvxLayerManager* GlowLayer() const { return glow_; }

  // The click: the form's modal result, then the action or OnClick.
  virtual void ButtonAction();
  // Draws the whole button for one state into bmp.
  void DrawButtonFace(TvxBitmap& bmp, const TRect& source, bool active, bool down) override;
  void Click() override { ButtonAction(); }
  bool CanFocus() override;

  void ResolveSkinDef() override;
  void ChangeSkinData() override;
  void BeforeChangeSkinData() override;
  void WndProc(TMessage& msg) override;

 protected:
  void Paint() override;
  void DrawDefaultImage(TvxBitmap& bmp) override;
  void RepaintIfTransparent() override;
  void CreateHandle() override;
  void MouseDown(TMouseBtn button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseBtn button, TShiftState shift, int x, int y) override;
  void KeyDown(WORD& key, TShiftState shift) override;
  void KeyUp(WORD& key, TShiftState shift) override;
  void Notification(TComponent* component, TOperation operation) override;
  void ActionChange(TBasicAction* action) override;

  void SetDroppedDown(bool v);
  // Whether the pressed look applies now (the "down" test of the state table).
  bool DownLook();
  bool FocusedAndFocusable();
  bool MorphActive() const;
  bool AnimActive() const;
  void StartFade();
  void StopFade();
  // Frame animation forwards (pointer in, focus gained) or backwards.
  void StartAnim(bool forward);
  void StopAnim();
  void ShowGlow();
  void HideGlow();
  virtual void MouseEnter();
  virtual void MouseLeave();
  // CM_FOCUSCHANGED: the Default button's highlight.
  void FocusChanged(TControl* focused);
  // The skin's focus frame on a focused button of a definition that asks for it.
  bool ShowsFocusFrame() override { return showfocus && FocusedAndFocusable(); }

  // Definition values of this kind (ResolveSkinDef), beside TvxButtonSkinValues.
  TRect focusedskinrect;
  bool showfocus = false;
  int glowlayerpictureindex = -1, glowlayermaskpictureindex = -1;
  int glowlayeroffsetleft = 0, glowlayeroffsetright = 0, glowlayeroffsettop = 0, glowlayeroffsetbottom = 0;
  int glowlayershowoffsetx = 0, glowlayershowoffsety = 0;
  int glowlayeralphablendvalue = 255;

  // Pointer, press, Down, groups, toggling and auto-repeat.
  TvxButtonPress press_{*this, *this};
  bool defaultActive_ = false;
  bool spaceEnterKeys_ = true;
  bool spaceDown_ = false;
  bool morphTimer_ = false;
  bool animTimer_ = false;

 private:
  void PressSetDown(bool v) override { SetDown(v); }
  void PressClick() override { ButtonAction(); }
  void PressStopAnim() override { StopAnim(); }
  void PressRepeatTimer(UINT ms) override;
  TvxButtonPress* PressOf(TControl* c) override;
  void SetTimerOn(uintptr_t id, UINT ms);
  void SetTimerOff(uintptr_t id);
  void TimerTick(uintptr_t id);
  void WatchTopWindow(bool on);

  bool transparent_ = false;
  bool alwaysShowLayeredFrame_ = false;
  bool canFocused_ = true;
  bool cancel_ = false;
  bool default_ = false;
  int modalResult_ = 0;

  TvxLayerManager* glow_ = nullptr;
  bool glowAlwaysOnly_ = false;  // shown only because of AlwaysShowLayeredFrame
  HWND watchedWindow_ = nullptr;
  uint64_t watchHook_ = 0;
};

}  // namespace vx

// TvxSkinButton: the skinned push button. A look per state (normal, hot,
// pressed, focused, disabled) from a "button" definition, a fade between the
// normal and the hot look, a frame animation, a glow frame in a layered
// window around it, radio-like groups, toggling (CheckedMode), auto-repeat,
// Default / Cancel / ModalResult in dialogs, and a glyph strip or image-list
// picture beside the caption.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "controls/button_press.h"
#include "controls/skin_control.h"
#include "platform/gfx/graphics.h"
#include "raster/skin_draw.h"

namespace vx {

class TvxDataSkinButtonControl;
class TvxLayerManager;
class TvxSkinImagesMenu;

// Called before the picture and caption are drawn; DrawDefault set false skips them.
using TvxButtonPaintEvent = std::function<void(TObject* sender, TCanvas& canvas, const TRect& r, bool down,
                                               bool mouseIn, bool& drawDefault)>;

// The values of a button definition that both skin button kinds
// (TvxSkinButton, TvxSkinSpeedButton) draw from, copied at each lookup.
struct TvxButtonSkinValues {
  std::string fontname;
  int fontheight = 13;
  TFontStyles fontstyle;
  TColor fontcolor = 0, activefontcolor = 0, downfontcolor = 0, disabledfontcolor = 0;
  TRect activeskinrect, downskinrect, disabledskinrect;
  bool morphing = false;
  TvxMorphKind morphkind = vxmkDefault;
  TRect animateskinrect;
  int framecount = 0;
  int animateinterval = 25;
  TRect menumarkerrect, menumarkeractiverect, menumarkerdownrect, menumarkerflatrect;
  TColor menumarkertransparentcolor = 0;

  // The values both kinds take alike: an empty hot or pressed rectangle (or
  // marker) is the one of the state before it; a disabled font colour equal
  // to the normal one is grey. menumarkerflatrect is left to the kind.
  void CopyButtonValues(const TvxDataSkinButtonControl& d);
  // Frame k (1-based) of the frame animation strip: frames side by side when
  // the strip is wider than the skin rectangle, else stacked. Empty out of range.
  TRect AnimationFrameRect(int k, int skinWidth) const;
};

class TvxSkinButton : public TvxSkinCustomControl, protected TvxButtonSkinValues, private IvxButtonPressHost {
 public:
  // Timer identifiers on the button's window.
  static constexpr uintptr_t kMorphTimer = 1, kAnimTimer = 2, kRepeatTimer = 3;
  static constexpr UINT kMorphInterval = 20;  // ms
  static constexpr UINT kRepeatDelay = TvxButtonPress::kRepeatDelay;  // ms before the first repeat
  // Steps of the fade from the normal (0) to the hot look (kMorphSteps).
  static constexpr int kMorphSteps = 5;

  explicit TvxSkinButton(TComponent* owner);
  ~TvxSkinButton() override;
  std::string ClassName() const override { return "TvxSkinButton"; }

  // ---- properties ----
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v);
  // A toggle button: sets GroupIndex to -1; clearing resets a -1 group to 0.
  bool CheckedMode() const { return press_.checkedMode; }
  void SetCheckedMode(bool v);
  TImageList* ImageList() const { return imageList_.get(); }
  void SetImageList(TImageList* v);
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int v);
  bool AlwaysShowLayeredFrame() const { return alwaysShowLayeredFrame_; }
  void SetAlwaysShowLayeredFrame(bool v) { alwaysShowLayeredFrame_ = v; }
  bool UseSkinSize() const { return useSkinSize_; }
  void SetUseSkinSize(bool v);
  bool UseSkinFontColor() const { return useSkinFontColor_; }
  void SetUseSkinFontColor(bool v);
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
  TBitmap& Glyph() { return glyph_; }
  void SetGlyph(const TBitmap& b);
  // 1 to 4 equal cells: normal, disabled, pressed, hot.
  int NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int v);
  // -1 centres the picture and caption; smaller values are refused.
  int Margin() const { return margin_; }
  void SetMargin(int v);
  int Spacing() const { return spacing_; }
  void SetSpacing(int v);
  TvxButtonLayout Layout() const { return layout_; }
  void SetLayout(TvxButtonLayout v);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool v) { cancel_ = v; }
  bool Default() const { return default_; }
  void SetDefault(bool v);
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int v) { modalResult_ = v; }
  // An images menu whose selected item the button shows (its picture with
  // UseImagesMenuImage, its caption with UseImagesMenuCaption); the button
  // repaints when the selection changes.
  TvxSkinImagesMenu* SkinImagesMenu() const { return skinImagesMenu_; }
  virtual void SetSkinImagesMenu(TvxSkinImagesMenu* v);
  bool UseImagesMenuImage() const { return useImagesMenuImage_; }
  void SetUseImagesMenuImage(bool v);
  bool UseImagesMenuCaption() const { return useImagesMenuCaption_; }
  void SetUseImagesMenuCaption(bool v);

  TvxButtonPaintEvent OnPaint;

  // ---- state ----
  bool MouseIn() const { return press_.mouseIn; }
  bool MousePressed() const { return press_.mousePressed; }
  bool DefaultActive() const { return defaultActive_; }
  bool DroppedDown() const { return press_.droppedDown; }
  // The fade position in steps (0..kMorphSteps) and as a factor.
  int MorphStep() const { return morphStep_; }
  double MorphFactor() const { return double(morphStep_) / kMorphSteps; }
  int AnimFrame() const { return animFrame_; }
  bool Repeating() const { return press_.Repeating(); }
  // The glow layer (null until first shown).
  TvxLayerManager* GlowLayer() const { return glow_; }
  // The frame of the animation `k` (1-based) of the current definition.
  TRect AnimationFrame(int k) const;

  // The click: the form's modal result, then the action or OnClick.
  virtual void ButtonAction();
  // Draws the whole button for one state into bmp.
  virtual void DrawButtonFace(TvxBitmap& bmp, const TRect& source, bool active, bool down);
  void Click() override { ButtonAction(); }
  bool CanFocus() override;

  void ResolveSkinDef() override;
  void ChangeSkinData() override;
  void BeforeChangeSkinData() override;
  void FitSizeToSkin(int& w, int& h) override;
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
  // Picture and caption in the caption area.
  void DrawContent(TCanvas& canvas, const TRect& area, bool active, bool down, TColor textColor);
  // Font, focus frame, OnPaint, picture and caption of a skinned face whose
  // background is drawn; returns the text colour.
  TColor DrawFaceContent(TvxBitmap& bmp, const TRect& area, bool active, bool down);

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
  int morphStep_ = 0;
  bool morphTimer_ = false;
  int animFrame_ = 0;
  bool animForward_ = true;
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
  TImageListRef imageList_{this};
  int imageIndex_ = -1;
  bool alwaysShowLayeredFrame_ = false;
  bool useSkinSize_ = true;
  bool useSkinFontColor_ = true;
  bool canFocused_ = true;
  TBitmap glyph_;
  int numGlyphs_ = 1;
  int margin_ = -1;
  int spacing_ = 1;
  TvxButtonLayout layout_ = blGlyphLeft;
  bool cancel_ = false;
  bool default_ = false;
  int modalResult_ = 0;

  TvxSkinImagesMenu* skinImagesMenu_ = nullptr;
  bool useImagesMenuImage_ = false;
  bool useImagesMenuCaption_ = false;

  TvxLayerManager* glow_ = nullptr;
  bool glowAlwaysOnly_ = false;  // shown only because of AlwaysShowLayeredFrame
  HWND watchedWindow_ = nullptr;
  uint64_t watchHook_ = 0;
};

}  // namespace vx

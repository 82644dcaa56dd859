// TvxSkinCheckRadioBox: one windowed control that is a check box or, with
// Radio, a radio button. Looks: the flat look (the default: only the check
// image comes from the skin, drawn with the caption over the parent's
// background), the normal skinned look (the whole control from a "checkradio"
// definition) and the plain one. Check boxes may have a grayed third state;
// radio buttons uncheck their siblings of the same group.
#pragma once

#include <string>

#include "controls/skin_control.h"
#include "platform/framework/stdctrls.h"
#include "raster/morph_steps.h"
#include "skin/vxSkinControlsButtons.h"

namespace vx {

// The definition's values are one copy of its TvxCheckRadioValues, taken at each
// lookup (so nothing points into a skin that may be freed).
class TvxSkinCheckRadioBox : public TvxSkinCustomControl, protected TvxCheckRadioValues {
 public:
  static constexpr uintptr_t kMorphTimer = 1;
  static constexpr UINT kMorphInterval = 20;  // ms
  static constexpr int kMorphSteps = TvxMorphSteps::kSteps;

  explicit TvxSkinCheckRadioBox(TComponent* owner);
  std::string ClassName() const override { return "TvxSkinCheckRadioBox"; }

  // ---- properties ----
  bool Radio() const { return radio_; }
  // Also switches a default section name ("checkbox" / "radiobox").
  void SetRadio(bool v);
  bool Checked() const { return checked_; }
  // Checks or unchecks (clearing leaves a grayed state as it is); a checked
  // box of a group unchecks its checked siblings; fires OnClick for a check
  // box always, for a radio button only when it is now checked.
  void SetChecked(bool v);
  TCheckBoxState State() const { return state_; }
  // Sets the state and Checked with it; fires OnClick.
  void SetState(TCheckBoxState v);
  bool AllowGrayed() const { return allowGrayed_; }
  void SetAllowGrayed(bool v);
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int v) { groupIndex_ = v; }
  bool Flat() const { return flat_; }
  void SetFlat(bool v);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool v);
  TImageList* Images() const { return images_.get(); }
  void SetImages(TImageList* v);
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int v);
  bool UseSkinFontColor() const { return useSkinFontColor_; }
  void SetUseSkinFontColor(bool v);
  // Takes the focus and reacts to Space; also sets TabStop.
  bool CanFocused() const { return canFocused_; }
  void SetCanFocused(bool v);

  // Check box: Checked := not Checked; radio button: checked when unchecked.
  virtual void Toggle();

  // ---- state ----
  bool MouseIn() const { return mouseIn_; }
  bool MousePressed() const { return mousePressed_; }
  int MorphStep() const { return morph_.Step(); }
  const TRect& TextRect() const { return textRect_; }
  const TRect& CheckRect() const { return checkRect_; }
  // The check image rectangle of the current state and whether it is shown
  // at half opacity (a grayed state without a grayed image).
  TRect CheckImageSource(bool& halfOpacity) const;

  void ResolveSkinDef() override;
  void ChangeSkinData() override;
  void FitSizeToSkin(int& w, int& h) override;
  void WndProc(TMessage& msg) override;

 protected:
  void Paint() override;
  void DrawDefaultImage(TvxBitmap& bmp) override;
  void RepaintIfTransparent() override;
  void MouseDown(TMouseBtn button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseBtn button, TShiftState shift, int x, int y) override;
  void KeyUp(WORD& key, TShiftState shift) override;
  void Notification(TComponent* component, TOperation operation) override;
  void ActionChange(TBasicAction* action) override;

 private:
  bool FocusedAndFocusable();
  bool MorphActive() const;
  void HotTransition();
  void StopMorph();
  void FireClick();
  void UncheckSiblings();
  // The normal skinned look from rectangle r of the picture.
  void DrawFace(TvxBitmap& bmp, const TRect& r, bool active);
  void DrawCheckImage(TvxBitmap& bmp, int x, int y);
  // The plain box and mark (the plain look and the plain flat look).
  void DrawPlainMark(TCanvas& c, int h);
  void DrawFlat(TvxBitmap& bmp, bool skinned);

  bool radio_ = false;
  bool checked_ = false;
  TCheckBoxState state_ = cbUnchecked;
  bool allowGrayed_ = false;
  int groupIndex_ = 0;
  bool flat_ = true;
  bool wordWrap_ = false;
  TImageListRef images_{this};
  int imageIndex_ = 0;
  bool useSkinFontColor_ = true;
  bool canFocused_ = true;

  bool mouseIn_ = false;
  bool mousePressed_ = false;
  TvxMorphSteps morph_;
  bool morphTimer_ = false;
  TRect textRect_, checkRect_;
};

}  // namespace vx

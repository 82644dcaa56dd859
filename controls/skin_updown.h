// TvxSkinUpDown: a skinned pair of small arrow buttons ("vupdown" or
// "hupdown", an up-down definition) side by side or one above the other.
// A press on a half fires its event at once; the pressed half shows down
// while the pointer stays on it. It never takes the focus.
#pragma once

#include <string>

#include "controls/skin_control.h"
#include "platform/framework/stdctrls.h"

namespace vx {

class TvxSkinUpDown : public TvxSkinCustomControl {
 public:
  static constexpr int kUpButton = 0, kDownButton = 1;

  explicit TvxSkinUpDown(TComponent* owner);
  std::string ClassName() const override { return "TvxSkinUpDown"; }

  // sbVertical: up button on top; sbHorizontal: up button on the right.
  TScrollBarKind Kind() const { return kind_; }
  void SetKind(TScrollBarKind v);
  // On: the thickness snaps to the definition's button; off: the button
  // pictures are stretched over the control.
  bool UseSkinSize() const { return useSkinSize_; }
  void SetUseSkinSize(bool v);

  // The rectangle of a half (client coordinates).
  TRect ButtonRect(int button) const;
  // The half under the pointer (-1 for none) and the half held down.
  int HotButton() const { return hot_; }
  int PressedButton() const { return pressed_; }

  TNotifyEvent OnUpButtonClick, OnDownButtonClick;

  void ResolveSkinDef() override;
  void FitSizeToSkin(int& w, int& h) override;
  void WndProc(TMessage& msg) override;

 protected:
  void MouseDown(TMouseBtn button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseBtn button, TShiftState shift, int x, int y) override;
  void DrawDefaultImage(TvxBitmap& bmp) override;
  void DrawSkinImage(TvxBitmap& bmp) override;

 private:
  int ButtonAt(int x, int y) const;
  void SetHot(int button);

  TScrollBarKind kind_ = sbVertical;
  bool useSkinSize_ = true;
  int hot_ = -1;
  int pressed_ = -1;
  // The definition's button rectangles: normal, hot and down of each half.
  TRect rects_[2][3];
};

}  // namespace vx

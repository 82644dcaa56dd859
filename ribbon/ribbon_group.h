// What stands on a ribbon page: TvxRibbonGroup, a framed box with its caption
// in a strip at the bottom and an optional dialog-launcher button in the
// strip's right corner, and TvxRibbonDivider, a faded or dashed line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controls/skin_control.h"
#include "platform/gfx/font_style.h"

namespace vx {

class TvxRibbonGroup : public TvxSkinCustomControl {
 public:
  // The strip at the bottom that holds the caption.
  static constexpr int kCaptionStrip = 19;

  explicit TvxRibbonGroup(TComponent* owner);
  std::string ClassName() const override { return "TvxRibbonGroup"; }

  const std::string& Caption() const { return Text(); }
  bool ShowDialogButton() const { return showDialogButton_; }
  void SetShowDialogButton(bool v);
  // The launcher was clicked (Sender: the group).
  TNotifyEvent OnDialogButtonClick;

  // Where the launcher is (client coordinates): the plain look's fixed
  // corner, or the skinned button's place; empty while a skinned group has
  // no button picture.
  TRect DialogButtonRect() const;
  bool DialogButtonMouseIn() const { return dialogButtonMouseIn_; }
  bool DialogButtonDown() const { return dialogButtonDown_; }
  // Sets the hot state from a point (client coordinates); repaints the
  // launcher when it changes.
  void TestDialogButton(int x, int y);

  // A "panel" definition's values are copied; any other class gives the plain look.
  void ResolveSkinDef() override;
  void AdjustClientRect(TRect& r) override;
  void WndProc(TMessage& m) override;

 protected:
  void DrawDefaultImage(TvxBitmap& bmp) override;
  void DrawSkinImage(TvxBitmap& bmp) override;
  void MouseDown(TMouseBtn button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseBtn button, TShiftState shift, int x, int y) override;

 private:
  void InvalidateLauncher();
  TRect CaptionRect() const { return {2, height_ - 17, width_ - 2, height_ - 1}; }

  bool showDialogButton_ = false;
  bool dialogButtonMouseIn_ = false;
  bool dialogButtonDown_ = false;
  // From the panel definition.
  std::string fontname_;
  TFontStyles fontstyle_;
  int fontheight_ = 0;
  TColor fontcolor_ = 0;
  TRect buttonrect_, buttonactiverect_, buttondownrect_;
  bool buttontransparent_ = false;
  TColor buttontransparentcolor_ = 0;
};

enum TvxRibbonDividerType { vxdtVerticalLine, vxdtHorizontalLine, vxdtVerticalDashLine, vxdtHorizontalDashLine };

class TvxRibbonDivider : public TvxGraphicSkinControl {
 public:
  explicit TvxRibbonDivider(TComponent* owner);
  std::string ClassName() const override { return "TvxRibbonDivider"; }

  TvxRibbonDividerType DividerType() const { return dividerType_; }
  void SetDividerType(TvxRibbonDividerType v);
  TColor LightColor() const { return lightColor_; }
  TColor DarkColor() const { return darkColor_; }

  // A "bevel" definition gives the colours; without one the skin's (or the
  // system's) button highlight and shadow; another class leaves them.
  void ResolveSkinDef() override;

 protected:
  void Paint() override;

 private:
  void PaintFadedLine(bool vertical);

  TvxRibbonDividerType dividerType_ = vxdtVerticalLine;
  TColor lightColor_ = clBtnHighlight;
  TColor darkColor_ = clBtnShadow;
};

// The alpha of each pixel of a faded line of length n: a = n div 3 pixels
// ramp up from 0 at each end by 255 / a (rounded half to even), capped at
// 255; lines shorter than 3 pixels are not faded.
std::vector<uint8_t> DividerFade(int n);

}  // namespace vx

// Skinned containers drawn from a "panel" definition: TvxSkinPanel (an
// optional caption bar with glyph or image, a check box or a roll-up button
// in it, a transparent mode and a background-picture mode), TvxSkinPaintPanel
// (a panel with an OnPanelPaint event) and TvxSkinGroupBox (caption mode,
// section "groupbox"). The tool bar and the status bar derive from the panel
// (skin_toolbar.h, skin_statusbar.h).
#pragma once

#include <functional>
#include <string>

#include "controls/skin_control.h"
#include "platform/gfx/graphics.h"
#include "skin/vxSkinControlsButtons.h"

namespace vx {

// Where the caption image goes: just before the text, or at the caption's left.
enum TvxImagePosition { vxipDefault, vxipLeft };

// Draws on top of a paint panel; R is its client rectangle as adjusted for children.
using TvxPaintPanelEvent = std::function<void(TCanvas& Cnvs, const TRect& R)>;

// The definition's values are one copy of its TvxPanelValues, taken at each
// lookup (so nothing points into a skin that may be freed).
class TvxSkinPanel : public TvxSkinCustomControl, protected TvxPanelValues {
 public:
  explicit TvxSkinPanel(TComponent* owner);
  std::string ClassName() const override { return "TvxSkinPanel"; }

  // ---- properties ----
  bool CaptionMode() const { return captionMode_; }
  virtual void SetCaptionMode(bool v);
  // Caption height of the plain look and of free-sized skinned panels.
  int DefaultCaptionHeight() const { return defaultCaptionHeight_; }
  virtual void SetDefaultCaptionHeight(int v);
  // Caption alignment of the plain look.
  TAlignment DefaultAlignment() const { return defaultAlignment_; }
  void SetDefaultAlignment(TAlignment v);
  // Border of the plain look (a transparent skinned panel without caption
  // also draws a one-pixel frame unless bvNone).
  TvxSkinBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TvxSkinBorderStyle v);
  // Plain look: the caption bar at the bottom instead of the top.
  bool RibbonStyle() const { return ribbonStyle_; }
  void SetRibbonStyle(bool v);
  // A check box in the caption; in checked mode a release in the caption toggles Checked.
  bool CheckedMode() const { return checkedMode_; }
  void SetCheckedMode(bool v);
  bool Checked() const { return checked_; }
  // Stores, repaints and (with AutoEnabledControls in checked mode) sets every
  // child's Enabled to the value; OnChecked after every change.
  void SetChecked(bool v);
  bool AutoEnabledControls() const { return autoEnabledControls_; }
  void SetAutoEnabledControls(bool v) { autoEnabledControls_ = v; }
  // A roll-up button in the caption; rolled up only the caption shows.
  bool RollUpMode() const { return rollUpMode_; }
  void SetRollUpMode(bool v);
  bool RollUpState() const { return rollUpState_; }
  void SetRollUpState(bool v);
  // The height before rolling up; -1 while not rolled up.
  int RealHeight() const { return realHeight_; }
  TBitmap& Glyph() { return glyph_; }
  void SetGlyph(const TBitmap& b);
  // 1 or 2 cells (the second is the disabled look).
  int NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int v);
  int Spacing() const { return spacing_; }
  void SetSpacing(int v);
  // The caption image when the glyph is empty.
  TImageList* CaptionImageList() const { return captionImageList_.get(); }
  void SetCaptionImageList(TImageList* v);
  int CaptionImageIndex() const { return captionImageIndex_; }
  void SetCaptionImageIndex(int v);
  TvxImagePosition ImagePosition() const { return imagePosition_; }
  void SetImagePosition(TvxImagePosition v);
  // The parent's background shows through a skinned panel.
  bool TransparentMode() const { return transparentMode_; }
  void SetTransparentMode(bool v);
  // Paints nothing and reserves no client margins (except at design time).
  bool EmptyDrawing() const { return emptyDrawing_; }
  void SetEmptyDrawing(bool v);
  // false: the body comes from the "panel" section at any size and the
  // caption bar is DefaultCaptionHeight high.
  bool UseSkinSize() const { return useSkinSize_; }
  void SetUseSkinSize(bool v);

  TNotifyEvent OnChecked;
  TNotifyEvent OnChangeRollUpState;

  // The caption rectangle of the last paint, in control coordinates.
  const TRect& CaptionRect() const { return captionRect_; }

  void ResolveSkinDef() override;
  void ChangeSkinData() override;
  void AdjustClientRect(TRect& r) override;
  void WndProc(TMessage& msg) override;

 protected:
  // Draws over the panel's bitmap in the transparent paths (empty here).
  virtual void PanelPaintHook(TCanvas&) {}
  void Paint() override;
  void DrawDefaultImage(TvxBitmap& bmp) override;
  void DrawSkinImage(TvxBitmap& bmp) override;
  void RepaintIfTransparent() override;
  void MouseUp(TMouseBtn button, TShiftState shift, int x, int y) override;
  bool CanAutoSize(int& w, int& h) override;
  void Notification(TComponent* component, TOperation operation) override;

  // Gives a child the skin when it is a skinned control of the toolkit;
  // false for any other control.
  static bool PassSkinData(TControl* child, TvxSkinData* skin);
  // The height the panel has while rolled up.
  int RolledUpHeight();
  void RollUp(bool up);
  // Whether the panel is drawn without frame: bvNone, resizable both ways,
  // no caption (the client piece covers the whole control).
  bool Borderless() const;
  // The background picture of the definition (bgpictureindex), or null.
  const TvxBitmap* BackgroundPicture() const;
  // The client piece of the definition tiled or stretched over area of bmp.
  void DrawClientPieceOver(TvxBitmap& bmp, const TRect& area);
  // The definition's background picture over the whole bitmap.
  void DrawBackgroundPicture(TvxBitmap& bmp, const TvxBitmap& pic);
  // The skinned caption in CaptionRect (the text, image, check box, roll-up button).
  void DrawSkinCaption(TCanvas& c);
  // The plain look's caption bar.
  void DrawPlainCaption(TCanvas& c);
  // The transparent look's caption and group-box outline.
  void DrawTransparentCaption(TCanvas& c);
  // The body from the "panel" section and a caption bar DefaultCaptionHeight high.
  void DrawFreeSizeCaption(TvxBitmap& bmp);
  // The caption font (definition or DefaultFont) with the given colour.
  void SetCaptionFont(TFont& f, TColor color);
  // The picture of the caption: width, height, and drawing at (x, y).
  int CaptionPictureWidth() const;
  int CaptionPictureHeight() const;
  void DrawCaptionPicture(TCanvas& c, int x, int y);
  // The area that toggles the check box or the roll-up state.
  TRect CaptionHitArea() const;

  TRect captionRect_;
  TRect checkArea_;  // the check image of the last paint

 private:
  bool captionMode_ = false;
  int defaultCaptionHeight_ = 22;
  TAlignment defaultAlignment_ = taLeftJustify;
  TvxSkinBorderStyle borderStyle_ = TvxSkinBorderStyle::bvFrame;
  bool ribbonStyle_ = false;
  bool checkedMode_ = false;
  bool checked_ = false;
  bool autoEnabledControls_ = true;
  bool rollUpMode_ = false;
  bool rollUpState_ = false;
  int realHeight_ = -1;
  bool rolling_ = false;
  TSizeConstraints savedConstraints_;
  TBitmap glyph_;
  int numGlyphs_ = 1;
  int spacing_ = 2;
  TImageListRef captionImageList_{this};
  int captionImageIndex_ = -1;
  TvxImagePosition imagePosition_ = vxipDefault;
  bool transparentMode_ = false;
  bool emptyDrawing_ = false;
  bool useSkinSize_ = true;
};

// A panel whose OnPanelPaint draws on top of it.
class TvxSkinPaintPanel : public TvxSkinPanel {
 public:
  explicit TvxSkinPaintPanel(TComponent* owner);
  std::string ClassName() const override { return "TvxSkinPaintPanel"; }
  TvxPaintPanelEvent OnPanelPaint;
  void WndProc(TMessage& msg) override;

 protected:
  void PanelPaintHook(TCanvas& c) override;
  void DrawDefaultImage(TvxBitmap& bmp) override;
  void DrawSkinImage(TvxBitmap& bmp) override;
};

// A panel in caption mode drawn from "groupbox". Split painting is off when the
// definition's caption lies below its client area.
class TvxSkinGroupBox : public TvxSkinPanel {
 public:
  explicit TvxSkinGroupBox(TComponent* owner);
  std::string ClassName() const override { return "TvxSkinGroupBox"; }
  void ResolveSkinDef() override;
};

}  // namespace vx

// Labels on a skinned plate: TvxSkinLabel ("label" definition; shadow or
// reflection effects, transparency, ellipsis, auto width) and
// TvxSkinStatusPanel ("statuspanel": a label with an image or glyph, for
// status bars).
#pragma once

#include <string>

#include "controls/skin_control.h"
#include "platform/gfx/graphics.h"

namespace vx {

enum TvxEllipsType2 { vxetNoneEllips, vxetEllips };

class TvxSkinLabel : public TvxSkinCustomControl {
 public:
  explicit TvxSkinLabel(TComponent* owner);
  std::string ClassName() const override { return "TvxSkinLabel"; }

  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v);
  bool ShadowEffect() const { return shadowEffect_; }
  void SetShadowEffect(bool v);
  TColor ShadowColor() const { return shadowColor_; }
  void SetShadowColor(TColor v);
  int ShadowOffset() const { return shadowOffset_; }
  void SetShadowOffset(int v);
  int ShadowSize() const { return shadowSize_; }
  void SetShadowSize(int v);
  bool ReflectionEffect() const { return reflectionEffect_; }
  void SetReflectionEffect(bool v);
  int ReflectionOffset() const { return reflectionOffset_; }
  void SetReflectionOffset(int v);
  TvxEllipsType2 EllipsType() const { return ellipsType_; }
  void SetEllipsType(TvxEllipsType2 v);
  bool UseSkinSize() const { return useSkinSize_; }
  void SetUseSkinSize(bool v);
  bool UseSkinFontColor() const { return useSkinFontColor_; }
  void SetUseSkinFontColor(bool v);
  TvxSkinBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TvxSkinBorderStyle v);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment v);
  // Auto width: the label is as wide as its text needs (never when aligned to
  // the top, the bottom or the client area). A fixed-size definition turns it off.
  void SetAutoSize(bool v) override;

  // How many pixels wider the label must be to show its text in one line
  // (negative when it is wider than needed).
  virtual int TextWidthDelta();

  void ResolveSkinDef() override;
  void FitSizeToSkin(int& w, int& h) override;
  void WndProc(TMessage& msg) override;

 protected:
  void DrawDefaultImage(TvxBitmap& bmp) override;
  void DrawSkinImage(TvxBitmap& bmp) override;
  bool CanAutoSize(int&, int&) override { return false; }  // the auto width is the label's own
  // The geometry of the current size only: no auto width.
  void RefreshGeometry() override;
  void RepaintIfTransparent() override;
  // The plate; returns the area the content goes in.
  TRect DrawPlate(TvxBitmap& bmp);
  // The content inside the plate's area (the status panel adds its picture).
  virtual void DrawContent(TvxBitmap& bmp, const TRect& area);
  void DrawLabelText(TCanvas& canvas, const TRect& r);
  // The font and colour the text is drawn with.
  void SetTextFont(TFont& f);
  // The caption's width in the text font.
  int TextWidth();
  void ApplyAutoWidth();

  // Definition values.
  std::string fontname;
  int fontheight = 13;
  TFontStyles fontstyle;
  TColor fontcolor = 0;

 private:
  bool transparent_ = false;
  bool shadowEffect_ = false;
  TColor shadowColor_ = clBlack;
  int shadowOffset_ = 0;
  int shadowSize_ = 3;
  bool reflectionEffect_ = false;
  int reflectionOffset_ = -5;
  TvxEllipsType2 ellipsType_ = vxetNoneEllips;
  bool useSkinSize_ = true;
  bool useSkinFontColor_ = true;
  TvxSkinBorderStyle borderStyle_ = TvxSkinBorderStyle::bvFrame;
  TAlignment alignment_ = taLeftJustify;
  bool refreshing_ = false;
};

class TvxSkinStatusPanel : public TvxSkinLabel {
 public:
  explicit TvxSkinStatusPanel(TComponent* owner);
  std::string ClassName() const override { return "TvxSkinStatusPanel"; }

  TImageList* ImageList() const { return imageList_.get(); }
  void SetImageList(TImageList* v);
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int v);
  TBitmap& Glyph() { return glyph_; }
  void SetGlyph(const TBitmap& b);
  // 1 or 2 cells: enabled and disabled.
  int NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int v);

  int TextWidthDelta() override;
  void WndProc(TMessage& msg) override;

 protected:
  void DrawContent(TvxBitmap& bmp, const TRect& area) override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  bool HasImage() const;
  int PictureWidth();

  TImageListRef imageList_{this};
  int imageIndex_ = -1;
  TBitmap glyph_;
  int numGlyphs_ = 1;
};

}  // namespace vx

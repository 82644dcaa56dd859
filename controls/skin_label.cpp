// TvxSkinLabel and TvxSkinStatusPanel: plates, text effects, auto width.
#include "controls/skin_label.h"

#include <algorithm>
#include <cstdlib>

#include "platform/gfx/dc.h"
#include "platform/gfx/text.h"
#include "raster/glow_layer.h"
#include "raster/parent_image.h"
#include "raster/skin_draw.h"
#include "raster/skin_image.h"
#include "raster/vx_bitmap.h"
#include "skin/vxSkinControlsButtons.h"
#include "skin/vxSkinData.h"

namespace vx {

namespace {
// The horizontal text flag of an alignment.
uint32_t AlignFlag(TAlignment a) { return a == taRightJustify ? DT_RIGHT : a == taCenter ? DT_CENTER : DT_LEFT; }
}  // namespace

TvxSkinLabel::TvxSkinLabel(TComponent* owner) : TvxSkinCustomControl(owner) {
  width_ = 75;
  height_ = 21;
  skinDataName_ = "label";
  // The label is opaque, takes its caption as text and does not capture the mouse.
  controlStyle_ = (controlStyle_ | csOpaque | csSetCaption) & ~csCaptureMouse;
}

// ---- properties -------------------------------------------------------------------------

void TvxSkinLabel::SetTransparent(bool v) {
  transparent_ = v;
  Invalidate();
}
void TvxSkinLabel::SetShadowEffect(bool v) {
  shadowEffect_ = v;
  Invalidate();
}
void TvxSkinLabel::SetShadowColor(TColor v) {
  shadowColor_ = v;
  Invalidate();
}
void TvxSkinLabel::SetShadowOffset(int v) {
  shadowOffset_ = v;
  Invalidate();
}
void TvxSkinLabel::SetShadowSize(int v) {
  shadowSize_ = v;
  Invalidate();
}
void TvxSkinLabel::SetReflectionEffect(bool v) {
  reflectionEffect_ = v;
  Invalidate();
}
void TvxSkinLabel::SetReflectionOffset(int v) {
  reflectionOffset_ = v;
  Invalidate();
}
void TvxSkinLabel::SetEllipsType(TvxEllipsType2 v) {
  ellipsType_ = v;
  Invalidate();
}
void TvxSkinLabel::SetUseSkinSize(bool v) {
  useSkinSize_ = v;
  if (LoadedSkin()) ChangeSkinData();
  Invalidate();
}
void TvxSkinLabel::SetUseSkinFontColor(bool v) {
  useSkinFontColor_ = v;
  Invalidate();
}
void TvxSkinLabel::SetBorderStyle(TvxSkinBorderStyle v) {
  borderStyle_ = v;
  Invalidate();
}
void TvxSkinLabel::SetAlignment(TAlignment v) {
  alignment_ = v;
  Invalidate();
}

void TvxSkinLabel::SetAutoSize(bool v) {
  // Turning auto width off keeps the current width; only turning it on resizes.
  autoSize_ = v;
  if (v) ApplyAutoWidth();
}

// ---- definition and size --------------------------------------------------------------------

void TvxSkinLabel::ResolveSkinDef() {
  TvxSkinCustomControl::ResolveSkinDef();
  if (defIndex_ == -1) return;
  // A definition that is not a label definition leaves the label unskinned.
  const auto* d = dynamic_cast<const TvxDataSkinLabelControl*>(Definition());
  if (!d) {
    SetDefIndex(-1);
    return;
  }
  fontname = d->fontname;
  fontheight = d->fontheight;
  fontstyle = d->fontstyle;
  fontcolor = d->fontcolor;
  // A fixed-size definition (sizing mode 0) switches auto width off.
  if (geo_.SizingMode == 0) autoSize_ = false;
  // The window region only with the skin's size.
  if (!useSkinSize_) geo_.SkinMask = nullptr;
}

void TvxSkinLabel::SetTextFont(TFont& f) {
  // The skin's font is used only when skinned and allowed. Otherwise the default font is used,
  // still with the skin's colour when skinned, and the default colour wins whenever skin font
  // colours are off.
  const bool skinned = defIndex_ != -1;
  if (skinned && useSkinFont_) {
    SetSkinFont(f, fontname, fontheight, fontstyle);
    f.SetColor(fontcolor);
  } else {
    f.Assign(defaultFont_);
    if (skinned) f.SetColor(fontcolor);
  }
  f.SetCharset(SkinCharset(skinData_, defaultFont_));
  if (!useSkinFontColor_) f.SetColor(defaultFont_.Color());
}

int TvxSkinLabel::TextWidth() {
  // A 1×1 bitmap gives a canvas to measure with in the label's own text font.
  TvxBitmap measure(1, 1);
  TCanvas& c = measure.Canvas();
  SetTextFont(c.Font());
  return c.TextWidth(text_);
}

int TvxSkinLabel::TextWidthDelta() {
  // Unskinned, the text needs 4 extra pixels: text 60 wide on a 75-wide label gives 60 + 4 − 75 =
  // −11.
  if (defIndex_ == -1) return TextWidth() + 4 - width_;
  // A fixed-size definition never changes the width.
  if (geo_.SizingMode == 0) return 0;
  // Skinned, the text is compared with the client area of the geometry being fitted.
  return TextWidth() - geo_.NewClRect.Width();
}

void TvxSkinLabel::FitSizeToSkin(int& w, int& h) {
  if (defIndex_ == -1) return;
  if (useSkinSize_ || geo_.SizingMode == 1) {
    TvxSkinCustomControl::FitSizeToSkin(w, h);
  } else {
    // Free size: the definition is stretched over the label.
    const int dw = w - geo_.SkinWidth();
    geo_.NewLTPoint = geo_.lefttoppoint;
    geo_.NewRTPoint = {w + geo_.righttoppoint.X - geo_.SkinWidth(), geo_.righttoppoint.Y};
    geo_.NewClRect = {geo_.clientrect.Left, geo_.clientrect.Top, geo_.clientrect.Right + dw, geo_.clientrect.Bottom};
  }
  // Skipped while RefreshGeometry runs, so that pass keeps the current size. Also skipped when
  // auto width is off or the label is aligned top, bottom or client.
  if (refreshing_ || !autoSize_ || align_ == alTop || align_ == alBottom || align_ == alClient) return;
  // Measured against the client area of the size now being fitted, so that a
  // label grown once is not grown again by the same amount.
  const int delta = TextWidthDelta();
  // Fitting only grows the label; shrinking happens in ApplyAutoWidth, which applies negative
  // deltas too.
  if (delta > 0) {
    w += delta;
    geo_.NewRTPoint.X += delta;
    geo_.NewRBPoint.X += delta;
    geo_.NewClRect.Right += delta;
  }
}

void TvxSkinLabel::RefreshGeometry() {
  // The guard clears refreshing_ on every exit from this method, including an exception from the
  // base call.
  struct Flag {
    bool& f;
    ~Flag() { f = false; }
  } flag{refreshing_};
  refreshing_ = true;
  TvxSkinCustomControl::RefreshGeometry();
}

void TvxSkinLabel::ApplyAutoWidth() {
  if (align_ == alTop || align_ == alBottom || align_ == alClient) return;
  // The definition and geometry are refreshed first, so the delta is measured against the current
  // size.
  ResolveSkinDef();
  RefreshGeometry();
  const int d = TextWidthDelta();
  if (d != 0) SetWidth(width_ + d);
}

// ---- painting ---------------------------------------------------------------------------

TRect TvxSkinLabel::DrawPlate(TvxBitmap& bmp) {
  const int w = bmp.Width(), h = bmp.Height();
  TCanvas& c = bmp.Canvas();
  // Unskinned: a parent image when transparent, otherwise a 3D frame chosen by the border style.
  // The text area is inset 3 pixels on each side.
  if (defIndex_ == -1) {
    FillSolidRect(bmp.DC(), bmp.BoundsRect(), clBtnFace);
    if (transparent_) {
      GetParentImage(this, &c);
      return bmp.BoundsRect();
    }
    switch (borderStyle_) {
      case TvxSkinBorderStyle::bvFrame: DrawFrame3D(c, bmp.BoundsRect(), clBtnShadow, clBtnShadow); break;
      case TvxSkinBorderStyle::bvRaised: DrawFrame3D(c, bmp.BoundsRect(), clBtnHighlight, clBtnShadow); break;
      case TvxSkinBorderStyle::bvLowered: DrawFrame3D(c, bmp.BoundsRect(), clBtnShadow, clBtnHighlight); break;
      case TvxSkinBorderStyle::bvNone: break;
    }
    return {3, 3, w - 3, h - 3};
  }
  // A transparent skinned label shows its parent's image, and its whole bounds hold the text.
  if (transparent_) {
    FillSolidRect(bmp.DC(), bmp.BoundsRect(), clBtnFace);
    GetParentImage(this, &c);
    return bmp.BoundsRect();
  }
  // At the skin's own size, the picture is drawn as is and the fitted client area holds the text.
  if (useSkinSize_ || geo_.SizingMode == 1) {
    DrawSkinPart(bmp, geo_.SkinPicture, geo_.skinrect);
    return geo_.NewClRect;
  }
  // Stretched: the client area's bottom grows by as much as the label is taller than the skin.
  if (geo_.SkinPicture) CreateStretchImage(bmp, *geo_.SkinPicture, geo_.skinrect, geo_.clientrect, true);
  TRect area = geo_.NewClRect;
  area.Bottom += h - geo_.SkinHeight();
  return area;
}

void TvxSkinLabel::DrawContent(TvxBitmap& bmp, const TRect& area) { DrawLabelText(bmp.Canvas(), area); }

void TvxSkinLabel::DrawDefaultImage(TvxBitmap& bmp) { DrawContent(bmp, DrawPlate(bmp)); }
void TvxSkinLabel::DrawSkinImage(TvxBitmap& bmp) { DrawContent(bmp, DrawPlate(bmp)); }

void TvxSkinLabel::DrawLabelText(TCanvas& c, const TRect& r) {
  TFont& f = c.Font();
  SetTextFont(f);
  c.Brush().SetStyle(bsClear);
  c.ApplyFont();
  std::string text = text_;
  if (ellipsType_ == vxetEllips) CorrectTextByWidth(c, text, r.Width());
  const TSize ext = c.TextExtent(text);
  // Vertical centring: an area with top 3 and height 15 and text 13 high gives y = 3 + 7 − 6 = 4.
  int y = r.Top + r.Height() / 2 - ext.cy / 2;
  if (std::abs(f.Height()) % 2 == 1) --y;  // one pixel higher for odd font heights
  int x = r.Left;
  // Only the plain TextRect path uses x; the shadow and reflection paths align through the text
  // flags.
  if (alignment_ == taRightJustify) x = r.Right - ext.cx;
  if (alignment_ == taCenter) x = r.Left + r.Width() / 2 - ext.cx / 2;
  const TRect tr{r.Left, y, r.Right, r.Bottom};
  if (shadowEffect_) {
    const TvxSkinData* sd = LoadedSkin();
    // A skinned label that takes its colours from the skin casts a shadow of
    // the skin's button face darkened by 70 %.
    const TColor shadow =
        defIndex_ != -1 && useSkinFontColor_ && sd ? DarkenColor(sd->SkinColors.cbtnface, 70) : shadowColor_;
    DrawGlowText(c, tr, text, shadowSize_, shadow, shadowOffset_, AlignFlag(alignment_) | DT_NOPREFIX);
  } else if (reflectionEffect_ && r.Width() > 0) {
    DrawReflectionText(c, tr, text, f.Color(), reflectionOffset_, AlignFlag(alignment_) | DT_NOPREFIX);
  } else {
    c.TextRect(r, x, y, text);
  }
  c.Brush().SetStyle(bsSolid);
}

void TvxSkinLabel::RepaintIfTransparent() {
  if (transparent_) Invalidate();
}

void TvxSkinLabel::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CM_TEXTCHANGED:
      if (autoSize_) ApplyAutoWidth();
      Invalidate();
      break;
    case WM_ERASEBKGND:
      // The background is painted straight into the erase DC unless a paint is already running.
      // Result 1 marks it erased, and the message does not reach the base class.
      if (!InPaint()) PaintToDC(reinterpret_cast<HDC>(m.WParam));
      m.Result = 1;
      return;
    default: break;
  }
  TvxSkinCustomControl::WndProc(m);
}

// ---- TvxSkinStatusPanel -----------------------------------------------------------------

TvxSkinStatusPanel::TvxSkinStatusPanel(TComponent* owner) : TvxSkinLabel(owner) {
  width_ = 120;
  skinDataName_ = "statuspanel";
}

void TvxSkinStatusPanel::SetImageList(TImageList* v) {
  imageList_.Set(v);
  Invalidate();
}

void TvxSkinStatusPanel::SetImageIndex(int v) {
  imageIndex_ = v;
  Invalidate();
}

void TvxSkinStatusPanel::SetGlyph(const TBitmap& b) {
  glyph_.Assign(b);
  // The glyph's width counts toward the auto width, so the label is resized.
  if (autoSize_) ApplyAutoWidth();
  Invalidate();
}

void TvxSkinStatusPanel::SetNumGlyphs(int v) {
  // Values outside 1..2 are clamped: 0 becomes 1 and 5 becomes 2.
  numGlyphs_ = std::clamp(v, 1, 2);
  if (autoSize_) ApplyAutoWidth();
  Invalidate();
}

bool TvxSkinStatusPanel::HasImage() const {
  TImageList* il = imageList_.get();
  // A glyph takes precedence; the image list is used only when no glyph is set and the index is
  // inside the list.
  return glyph_.Width() == 0 && il && imageIndex_ >= 0 && imageIndex_ < il->Count();
}

int TvxSkinStatusPanel::PictureWidth() {
  // A picture reserves its width plus a 3-pixel gap. A 32-wide glyph in 2 cells reserves 16 + 3 =
  // 19.
  if (HasImage()) return imageList_->Width() + 3;
  if (glyph_.Width() > 0) return glyph_.Width() / numGlyphs_ + 3;
  return 0;
}

int TvxSkinStatusPanel::TextWidthDelta() {
  const int d = TvxSkinLabel::TextWidthDelta();
  // A fixed-size definition never asks for more room.
  return defIndex_ != -1 && geo_.SizingMode == 0 ? d : d + PictureWidth();
}

void TvxSkinStatusPanel::DrawContent(TvxBitmap& bmp, const TRect& area) {
  TCanvas& c = bmp.Canvas();
  TRect text = area;
  if (HasImage()) {
    TImageList* il = imageList_.get();
    // The image is centred vertically, and the text starts 2 pixels after it.
    il->Draw(c, area.Left, area.Top + area.Height() / 2 - il->Height() / 2, imageIndex_, enabled_);
    text.Left += il->Width() + 2;
  } else if (glyph_.Width() > 0 && glyph_.Height() > 0) {
    const int cell = glyph_.Width() / numGlyphs_;
    // Unskinned, the glyph sits 3 pixels in; skinned, it sits at the left of the plate's area.
    const int x = defIndex_ == -1 ? 3 : area.Left;
    // Cell 1 is drawn when enabled or when there is only one cell; otherwise the disabled cell 2.
    DrawGlyph(c, x, area.Top + area.Height() / 2 - glyph_.Height() / 2, enabled_ || numGlyphs_ < 2 ? 1 : 2, numGlyphs_,
              glyph_);
    text.Left = x + cell + 2;
  }
  DrawLabelText(c, text);
}

void TvxSkinStatusPanel::Notification(TComponent* component, TOperation operation) {
  TvxSkinLabel::Notification(component, operation);
  // Repaints when the image list reference reports the notification as its own.
  if (imageList_.Notification(component, operation)) Invalidate();
}

void TvxSkinStatusPanel::WndProc(TMessage& m) {
  // The enabled state picks the glyph cell and the image list's drawing, so a change repaints.
  if (m.Msg == CM_ENABLEDCHANGED) Invalidate();
  TvxSkinLabel::WndProc(m);
}

}  // namespace vx

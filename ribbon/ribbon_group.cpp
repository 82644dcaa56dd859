// The ribbon group (frame, caption strip, dialog launcher) and the divider.
#include "ribbon/ribbon_group.h"

#include <algorithm>
#include <cmath>

#include "platform/core/sysutils.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/surface.h"
#include "raster/skin_draw.h"
#include "raster/vx_bitmap.h"
#include "ribbon/describe_ribbon.h"
#include "skin/vxSkinControls.h"

namespace vx {

// ---- TvxRibbonGroup ---------------------------------------------------------------------------------

TvxRibbonGroup::TvxRibbonGroup(TComponent* owner) : TvxSkinCustomControl(owner) {
  RegisterRibbonDescribers();
  skinDataName_ = "officegroup";
  width_ = 120;
  height_ = 100;
  // csAcceptsControls lets the group hold the controls placed in it, and csOpaque has it paint its
  // whole area itself.
  controlStyle_ |= csAcceptsControls | csCaptureMouse | csClickEvents | csDoubleClicks | csOpaque | csSetCaption;
  // Groups are painted again and again as a page scrolls.
  SetKeepFaces(true);
}

void TvxRibbonGroup::SetShowDialogButton(bool v) {
  // An unchanged value returns early, so it costs no repaint.
  if (v == showDialogButton_) return;
  showDialogButton_ = v;
  Invalidate();
}

void TvxRibbonGroup::ResolveSkinDef() {
  TvxSkinCustomControl::ResolveSkinDef();
  // An index of -1 means no skin section applies and the plain look draws, so there is nothing to
  // copy.
  if (defIndex_ == -1) return;
  const auto* d = dynamic_cast<const TvxDataSkinPanelControl*>(Definition());
  if (!d) {
    SetDefIndex(-1);  // another kind of section under the name: the plain look
    return;
  }
  fontname_ = d->fontname;
  fontstyle_ = d->fontstyle;
  fontheight_ = d->fontheight;
  fontcolor_ = d->fontcolor;
  buttonrect_ = d->buttonrect;
  buttonactiverect_ = d->buttonactiverect;
  buttondownrect_ = d->buttondownrect;
  buttontransparent_ = d->buttontransparent;
  buttontransparentcolor_ = d->buttontransparentcolor;
}

void TvxRibbonGroup::AdjustClientRect(TRect& r) { r = {2, 2, width_ - 2, height_ - kCaptionStrip}; }

TRect TvxRibbonGroup::DialogButtonRect() const {
  // In the plain look the launcher is a fixed 13 x 13 box set 4 px in from the right and 2 px up
  // from the bottom. At 120 x 100 it is {103, 85, 116, 98}.
  if (defIndex_ == -1) return {width_ - 17, height_ - 15, width_ - 4, height_ - 2};
  if (buttonrect_.IsEmpty()) return {};
  // The button's bottom-right corner is the client rectangle's at the current size.
  const int bw = buttonrect_.Width(), bh = buttonrect_.Height();
  // The amount the control has grown past the skin picture (width_ - SkinWidth) is added to the
  // client rectangle's right edge. With a skin width of 100, clientrect.Right 90, width 120 and a
  // 12-px button, left = 120 + 90 - 100 - 12 = 98.
  const int left = width_ + geo_.clientrect.Right - geo_.SkinWidth() - bw;
  const int top = height_ + geo_.clientrect.Bottom - geo_.SkinHeight() - bh;
  return {left, top, left + bw, top + bh};
}

void TvxRibbonGroup::DrawDefaultImage(TvxBitmap& bmp) {
  TvxSkinCustomControl::DrawDefaultImage(bmp);
  const int w = width_, h = height_;
  // The caption strip: button face darkened by a tenth.
  const TColor face = ColorToRGB(clBtnFace);
  const int r = GetRValue(face), g = GetGValue(face), b = GetBValue(face);
  // MulDiv rounds, so a channel of 240 becomes 240 - 24 = 216.
  const TColor strip = RGB(r - MulDiv(r, 10, 100), g - MulDiv(g, 10, 100), b - MulDiv(b, 10, 100));
  // The strip is 16 px tall, from h - 17 to h - 1, the same rows as CaptionRect, inside the
  // one-pixel frame.
  FillSolidRect(bmp.DC(), {1, h - 17, w - 1, h - 1}, strip);
  // The separator to the next group.
  FillSolidRect(bmp.DC(), {w - 1, 1, w, h}, clBtnShadow);
  TCanvas& c = bmp.Canvas();
  c.Font().Assign(defaultFont_);
  c.Font().SetColor(clBtnText);
  c.Brush().SetStyle(bsClear);
  WriteTextCenter(c, Text(), CaptionRect());
  if (!showDialogButton_) return;
  // The launcher glyph: a diagonal, an arrow head at its end and an open angle.
  const TRect lr = DialogButtonRect();
  // The glyph is highlighted while the pointer is over the launcher or it is pressed.
  const TColor color = dialogButtonMouseIn_ || dialogButtonDown_ ? clBtnHighlight : clBtnShadow;
  const int cx = (lr.Left + lr.Right) / 2, cy = (lr.Top + lr.Bottom) / 2;
  const TColor rgb = ColorToRGB(color);
  // Three pixels run diagonally down and right from the launcher's centre.
  for (int i = 0; i < 3; ++i) c.SetPixel(cx + i, cy + i, rgb);
  c.Pen().SetStyle(psSolid);
  c.Pen().SetColor(color);
  c.Brush().SetStyle(bsSolid);
  c.Brush().SetColor(color);
  // The triangle's right angle sits at (cx + 3, cy + 3) and caps the diagonal.
  const TPoint head[] = {{cx + 3, cy}, {cx + 3, cy + 3}, {cx, cy + 3}};
  c.Polygon(head);
  // A vertical and then a horizontal one-pixel bar from (cx - 3, cy - 3) form the open angle at
  // the top left.
  FillSolidRect(bmp.DC(), {cx - 3, cy - 3, cx - 2, cy + 3}, color);
  FillSolidRect(bmp.DC(), {cx - 3, cy - 3, cx + 4, cy - 2}, color);
}

void TvxRibbonGroup::DrawSkinImage(TvxBitmap& bmp) {
  TvxSkinCustomControl::DrawSkinImage(bmp);
  TCanvas& c = bmp.Canvas();
  if (UseSkinFont()) {
    // The section's face and style at the default font's height.
    SetSkinFont(c.Font(), fontname_, defaultFont_.Height(), fontstyle_);
  } else {
    c.Font().Assign(defaultFont_);
  }
  // The charset follows the skin data even when the default font is used.
  c.Font().SetCharset(SkinCharset(skinData_, defaultFont_));
  c.Font().SetColor(fontcolor_);
  c.Brush().SetStyle(bsClear);
  WriteTextCenter(c, Text(), CaptionRect());
  // Nothing is drawn for the launcher when it is hidden or when the section has no button picture.
  if (!showDialogButton_ || buttonrect_.IsEmpty()) return;
  const TRect lr = DialogButtonRect();
  const TRect* src = &buttonrect_;
  // The pressed picture shows only while the pointer is still over the pressed launcher. Otherwise
  // the hot picture shows, and the normal one is the fallback whenever the chosen piece is empty.
  if (dialogButtonMouseIn_ && dialogButtonDown_ && !buttondownrect_.IsEmpty()) {
    src = &buttondownrect_;
  } else if (dialogButtonMouseIn_ && !buttonactiverect_.IsEmpty()) {
    src = &buttonactiverect_;
  }
  TvxBitmap piece;
  PicturePiece(piece, geo_.SkinPicture, *src);
  // When the piece cut from the skin picture is empty, nothing is drawn.
  if (piece.Empty()) return;
  if (buttontransparent_) piece.SetTransparentColor(buttontransparentcolor_);
  piece.DrawTo(bmp, lr.Left, lr.Top);
}

void TvxRibbonGroup::InvalidateLauncher() {
  // Without a window there is nothing to invalidate, and the next full paint shows the current
  // state.
  if (!HandleAllocated()) return;
  const TRect r = DialogButtonRect();
  // Only the launcher's rectangle is invalidated, with no erase, because the group paints its
  // whole area.
  InvalidateRect(Handle(), &r, FALSE);
}

void TvxRibbonGroup::TestDialogButton(int x, int y) {
  if (!showDialogButton_) return;
  const bool in = DialogButtonRect().Contains({x, y});
  // Only a change of hot state causes a repaint.
  if (in == dialogButtonMouseIn_) return;
  dialogButtonMouseIn_ = in;
  InvalidateLauncher();
}

void TvxRibbonGroup::MouseDown(TMouseBtn button, TShiftState shift, int x, int y) {
  TvxSkinCustomControl::MouseDown(button, shift, x, y);
  if (!showDialogButton_ || button != mbLeft) return;
  TestDialogButton(x, y);
  // A press outside the launcher does not arm it.
  if (!dialogButtonMouseIn_) return;
  dialogButtonDown_ = true;
  InvalidateLauncher();
}

void TvxRibbonGroup::MouseMove(TShiftState shift, int x, int y) {
  TvxSkinCustomControl::MouseMove(shift, x, y);
  TestDialogButton(x, y);
}

void TvxRibbonGroup::MouseUp(TMouseBtn button, TShiftState shift, int x, int y) {
  TvxSkinCustomControl::MouseUp(button, shift, x, y);
  if (!showDialogButton_ || button != mbLeft) return;
  TestDialogButton(x, y);
  // A release over the launcher clicks it, wherever the press began.
  dialogButtonDown_ = false;
  // A release outside the launcher needs no repaint here, because leaving it already repainted it
  // through TestDialogButton.
  if (!dialogButtonMouseIn_) return;
  InvalidateLauncher();
  // The handler runs after the repaint request; when no handler is set, nothing else happens.
  if (OnDialogButtonClick) OnDialogButtonClick(this);
}

void TvxRibbonGroup::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CM_MOUSELEAVE:
      // When the pointer leaves, the hot state is retested with (-1, -1), a point outside the
      // client area.
      TestDialogButton(-1, -1);
      break;
    case CM_TEXTCHANGED:
      Invalidate();
      break;
    default: break;
  }
  // Every message, including the two handled above, still reaches the base class.
  TvxSkinCustomControl::WndProc(m);
}

// ---- TvxRibbonDivider ----------------------------------------------------------------------------

std::vector<uint8_t> DividerFade(int n) {
  // A negative n gives an empty vector, and every pixel starts fully opaque.
  std::vector<uint8_t> alpha(size_t(std::max(n, 0)), 255);
  const int a = n / 3;
  if (a == 0) return alpha;  // too short to fade
  // For n = 30, a = 10 and 255 / 10 = 25.5 rounds to 26. The ramp is then 0, 26, ..., 234, and i =
  // 10 is capped at 255.
  const int step = int(std::nearbyint(255.0 / a));  // the default rounding: halves to even
  // The loop runs to i = a, so each ramp ends at its cap. For n = 3, a = 1 and step = 255, which
  // gives alpha {0, 255, 0}.
  for (int i = 0; i <= a; ++i) {
    const auto v = uint8_t(std::min(i * step, 255));
    alpha[size_t(i)] = v;
    alpha[size_t(n - 1 - i)] = v;
  }
  return alpha;
}

TvxRibbonDivider::TvxRibbonDivider(TComponent* owner) : TvxGraphicSkinControl(owner) {
  skinDataName_ = "officegroupdivider";
  width_ = 100;
  height_ = 50;
  // The divider is not opaque, so the parent shows through around the line.
  controlStyle_ &= ~csOpaque;
}

void TvxRibbonDivider::SetDividerType(TvxRibbonDividerType v) {
  if (v == dividerType_) return;
  dividerType_ = v;
  Invalidate();
}

void TvxRibbonDivider::ResolveSkinDef() {
  TvxGraphicSkinControl::ResolveSkinDef();
  if (const TvxDataSkinControl* d = Definition()) {
    if (const auto* bevel = dynamic_cast<const TvxDataSkinBevel*>(d)) {
      lightColor_ = bevel->lightcolor;
      darkColor_ = bevel->darkcolor;
    }
    return;
  }
  const TvxSkinData* sd = SkinData();
  // With no skin or an empty one, the system's button colours are used.
  if (!sd || sd->Empty) {
    lightColor_ = clBtnHighlight;
    darkColor_ = clBtnShadow;
  } else {
    lightColor_ = sd->SkinColors.cbtnhighlight;
    darkColor_ = sd->SkinColors.cbtnshadow;
  }
}

void TvxRibbonDivider::PaintFadedLine(bool vertical) {
  const int n = vertical ? height_ : width_;
  if (n <= 0) return;
  const std::vector<uint8_t> alpha = DividerFade(n);
  TvxBitmap line(vertical ? 1 : n, vertical ? n : 1);
  // The alpha byte is masked off so each pixel's fade alpha can be ORed into the top byte.
  const uint32_t rgb = ColorToPixel(ColorToRGB(darkColor_)) & 0x00FFFFFFu;
  for (int i = 0; i < n; ++i) {
    const uint32_t px = rgb | uint32_t(alpha[size_t(i)]) << 24;
    if (vertical) {
      line.SetPixel(0, i, px);
    } else {
      line.SetPixel(i, 0, px);
    }
  }
  line.SetHasAlpha(true);  // straight alpha, blended as drawn
  // A vertical line is drawn down the middle column and a horizontal one across the middle row.
  line.Draw(canvas_, vertical ? width_ / 2 : 0, vertical ? 0 : height_ / 2);
}

void TvxRibbonDivider::Paint() {
  // The colours are resolved again on each paint, so a skin change shows without any other step.
  ResolveSkinDef();
  TCanvas& c = canvas_;
  switch (dividerType_) {
    case vxdtVerticalLine: PaintFadedLine(true); break;
    case vxdtHorizontalLine: PaintFadedLine(false); break;
    case vxdtVerticalDashLine: {
      const int x = width_ / 2;
      // There are (height - 6) / 6 dashes: at height 50 that is 7, at y = 3, 9, ..., 39, each 3 px
      // long, with a dark column beside a light one.
      for (int i = 0; i < (height_ - 6) / 6; ++i) {
        const int y = 6 * i + 3;
        FillSolidRect(c.Handle(), {x - 1, y, x, y + 3}, darkColor_);
        FillSolidRect(c.Handle(), {x, y, x + 1, y + 3}, lightColor_);
      }
      break;
    }
    case vxdtHorizontalDashLine: {
      const int y = height_ / 2;
      // Horizontal dashes follow the same spacing along the width, dark row above light.
      for (int i = 0; i < (width_ - 6) / 6; ++i) {
        const int x = 6 * i + 3;
        FillSolidRect(c.Handle(), {x, y - 1, x + 3, y}, darkColor_);
        FillSolidRect(c.Handle(), {x, y, x + 3, y + 1}, lightColor_);
      }
      break;
    }
  }
}

}  // namespace vx

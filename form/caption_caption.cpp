// The caption object: caption picture, text with frame, light, shadow and
// glow, reflection or glass effects, the caption animation and morphs.
#include <algorithm>

#include "form/caption_internal.h"
#include "form/caption_objects.h"
#include "form/frame_coords.h"
#include "form/quick_buttons.h"
#include "form/velmora.h"
#include "platform/framework/forms.h"
#include "platform/gfx/imagelist.h"
#include "platform/gfx/text.h"
#include "raster/effect_bmp.h"
#include "raster/skin_draw.h"
#include "raster/skin_image.h"
#include "skin/vxResStrData.h"
#include "skin/vxSkinData.h"
#include "skin/vxSkinObjects.h"

namespace vx {

using namespace caption_detail;

// With a null definition the copy is skipped and every field keeps the value the class gives it by
// default; otherwise each caption setting is taken from the skin definition as it stands.
TvxSkinCaptionObject::TvxSkinCaptionObject(TvxCaptionObjects& list, const std::string& idName,
                                           const TvxDataSkinCaption* def)
    : TvxActiveSkinObject(list, idName, def) {
  if (def == nullptr) return;
  textrect = def->textrect;
  fontname = def->fontname;
  fontheight = def->fontheight;
  fontstyle = def->fontstyle;
  fontcolor = def->fontcolor;
  activefontcolor = def->activefontcolor;
  alignment = def->alignment;
  light = def->light;
  lightcolor = def->lightcolor;
  activelightcolor = def->activelightcolor;
  shadow = def->shadow;
  shadowcolor = def->shadowcolor;
  activeshadowcolor = def->activeshadowcolor;
  framerect = def->framerect;
  activeframerect = def->activeframerect;
  frametextrect = def->frametextrect;
  frameleftoffset = def->frameleftoffset;
  framerightoffset = def->framerightoffset;
  fullframe = def->fullframe;
  stretcheffect = def->stretcheffect;
  animateskinrect = def->animateskinrect;
  framecount = def->framecount;
  animateinterval = def->animateinterval;
  inactiveanimation = def->inactiveanimation;
  vistagloweffect = def->vistagloweffect;
  vistaglowinactiveeffect = def->vistaglowinactiveeffect;
  gloweffect = def->gloweffect;
  glowinactiveeffect = def->glowinactiveeffect;
  glowsize = def->glowsize;
  glowcolor = def->glowcolor;
  glowactivecolor = def->glowactivecolor;
  glowoffset = def->glowoffset;
  reflectioneffect = def->reflectioneffect;
  reflactioncolor = def->reflactioncolor;
  reflactionactivecolor = def->reflactionactivecolor;
  reflectionoffset = def->reflectionoffset;
  dividerrect = def->dividerrect;
  inactivedividerrect = def->inactivedividerrect;
  dividertransparent = def->dividertransparent;
  dividertransparentcolor = def->dividertransparentcolor;
  quickbuttonalphamaskpictureindex = def->quickbuttonalphamaskpictureindex;
}

// Animated, AnimationStep, Paint and SetActiveState all rely on this test, so a caption with an
// empty animation rectangle or with skin effects turned off is painted statically.
bool TvxSkinCaptionObject::Animated() const {
  const TvxSkinData* sd = Skin();
  // A frame count of zero or less has no frames to show.
  return sd != nullptr && sd->EnableSkinEffects() && !IsEmptyRect(animateskinrect) && framecount > 0;
}

// Called on each animation timer tick. The clock first climbs by 25 up to animateinterval; only
// then does the frame move, and the clock restarts at 25. With animateinterval 100 and a clock of
// 25: 50, 75, 100, then a frame step on the fourth tick. Returning true keeps the timer running.
bool TvxSkinCaptionObject::AnimationStep() {
  if (!Animated()) return false;
  if (FadeClock < animateinterval) {
    // The sum is taken in 64 bits and capped at the interval, so the clock never passes
    // animateinterval and cannot overflow.
    FadeClock = static_cast<int>(std::min<int64_t>(int64_t(FadeClock) + 25, animateinterval));
    return true;
  }
  const bool active = Form().IsFormActive();
  // On an active form FadeFrame counts up; on an inactive form it counts down toward zero. When
  // neither applies, false lets AnimationTick stop the timer if no other object stepped.
  if (active && FadeFrame <= framecount) {
    ++FadeFrame;
  } else if (!active && FadeFrame > 0) {
    --FadeFrame;
  } else {
    return false;
  }
  FadeClock = 25;
  Repaint();
  return true;
}

// The text rectangle in object coordinates, widened by however much the object is wider than its
// skin rectangle. For textrect {10,2,110,20}, a skinrect 200 wide and an ObjectRect 300 wide, grow
// is 100 and the result is {10,2,210,20}. With a frame, the text is also moved by the frame's
// inner text offsets.
TRect TvxSkinCaptionObject::TextArea() const {
  const int64_t grow = int64_t(W(ObjectRect)) - (int64_t(skinrect.Right) - skinrect.Left);
  TRect area = IsEmptyRect(framerect)
                   ? SatMoved(textrect, 0, 0, grow, 0)
                   : SatMoved(textrect, frametextrect.Left, frametextrect.Top,
                              grow + frametextrect.Right - (int64_t(framerect.Right) - framerect.Left), 0);
  if (QuickButtonsShown()) {
    // The text starts after the quick buttons: by a button's step for each
    // item, and never before the end of the row painted (divider included).
    TvxVelmora& f = Form();
    // Example: 3 quick buttons and an image list 16 wide give a step of 3 * (16 + 8) = 72 pixels.
    const int64_t step = int64_t(f.QuickButtons().Count()) * (int64_t(f.QuickImageList()->Width()) + 8);
    const int64_t rowEnd = int64_t(QuickRowRight()) - ObjectRect.Left;
    area.Left = SatCoord(std::max(int64_t(area.Left) + step, rowEnd + 4));
  }
  return area;
}

// Leaves out untouched when the width or the clipped source is empty, so callers test Empty() on
// the result. Where the skin's corner points give left or right margins inside skinrect,
// CreateHSkinImage keeps those edges and fills the middle, stretched or not as stretcheffect says.
void TvxSkinCaptionObject::BuildCaptionImage(TvxBitmap& out, const TRect& source) const {
  TRect src = source;
  // No image is wider than the frame, nor taller than its picture.
  const int w = std::min(W(ObjectRect), Form().FrameWidth());
  const TvxBitmap* pic = ActivePicture();
  if (pic != nullptr) {
    src = AtMostPicture(src, *pic);
  } else {
    src.Right = SatCoord(src.Left + int64_t(std::min(W(src), w)));
    src.Bottom = SatCoord(src.Top + int64_t(std::min(H(src), Form().FrameHeight())));
  }
  if (w <= 0 || IsEmptyRect(src)) return;
  const TvxSkinData* sd = Skin();
  int lm = sd ? sd->lefttoppoint.X - skinrect.Left : 0;
  int rm = sd ? skinrect.Right - sd->righttoppoint.X : 0;
  // The margins are clamped to fit the source. For a source 40 wide with lm 30 and rm 20, lm stays
  // 30 and rm becomes 10.
  lm = std::clamp(lm, 0, W(src));
  rm = std::clamp(rm, 0, W(src) - lm);
  // Opaque black is filled first so that any pixel the copy does not reach stays black. The tiling
  // loop ends because src is non-empty. For w 250 and a source 100 wide, copies go to x = 0, 100
  // and 200.
  if ((lm == 0 && rm == 0) || pic == nullptr) {
    out.SetSize(w, H(src));
    out.FillRect(out.BoundsRect(), 0xFF000000u);
    // Copied directly; where the object is wider than the picture the rest is tiled.
    for (int x = 0; x < w; x += W(src)) CopyPicRect(out.DC(), x, 0, pic, src);
    return;
  }
  CreateHSkinImage(lm, rm, out, stretcheffect, w, src, pic->View());
}

// x0 and y0 are the object's origin on c, and a selects the active colours. When the form has an
// OnCaptionPaint handler, only that handler draws.
void TvxSkinCaptionObject::DrawCaptionText(TCanvas& c, int x0, int y0, bool a) {
  TvxVelmora& form = Form();
  if (form.OnCaptionPaint) {
    const TvxObjectCall call(Objects());
    if (call.Gone(this)) return;
    // A local copy of the handler is called.
    auto ev = form.OnCaptionPaint;
    // The caption's rectangle on this canvas: the frame, or its own image.
    ev(c, TRect{x0, y0, x0 + W(ObjectRect), y0 + H(ObjectRect)}, a);
    return;
  }
  std::string text = CaptionText();
  const TRect area = TextArea();
  if (text.empty() || IsEmptyRect(textrect)) return;

  TFont& font = c.Font();
  SetupCaptionFont(font, a);
  const TColor textColor = a ? activefontcolor : fontcolor;
  c.Brush().SetStyle(bsClear);

  // The text is fitted to the area's width before it is measured, so tw is the width of what is
  // actually drawn.
  CorrectTextByWidth(c, text, W(area));
  const TSize ext = c.TextExtent(text);
  const int tw = ext.cx, th = ext.cy;
  // Vertical centring: for an area with top 2 and height 20 and text 15 high, y = 2 + 10 - 7 = 5.
  int y = area.Top + H(area) / 2 - th / 2;
  int x = area.Left;
  if (alignment == taRightJustify)
    x = area.Right - tw;
  else if (alignment == taCenter)
    x = area.Left + W(area) / 2 - tw / 2;
  // Beside quick buttons the text is centred whatever the skin says.
  if (form.QuickButtons().Count() > 0) x = area.Left + W(area) / 2 - tw / 2;
  x += x0;
  y += y0;
  if (font.Height() % 2 != 0) --y;

  // Caption frame behind the text.
  if (!IsEmptyRect(framerect)) {
    const TRect src = a && !IsEmptyRect(activeframerect) ? activeframerect : framerect;
    const TvxBitmap* pic = ActivePicture();
    const int bo = form.Geometry().ButtonsOffset;
    int64_t fw = 0, fx = 0;
    // A full frame spans the object less ButtonsOffset on each side. Otherwise the frame is as
    // wide as the text plus its own border around frametextrect: for a framerect 60 wide, a
    // frametextrect 40 wide and tw 100, fw = 120. fx then puts the text at frametextrect's place
    // in the frame.
    if (fullframe && int64_t(W(ObjectRect)) - 2 * int64_t(bo) > 0) {
      fw = int64_t(W(ObjectRect)) - 2 * int64_t(bo);
      fx = int64_t(x0) + bo;  // the object's left edge on this canvas
    } else {
      fw = (int64_t(framerect.Right) - framerect.Left) + tw - (int64_t(frametextrect.Right) - frametextrect.Left);
      fx = int64_t(x) - frametextrect.Left;
    }
    // No frame image is wider than the window, nor taller than its picture.
    fw = std::min<int64_t>(fw, form.FrameWidth());
    if (fw > 0 && pic != nullptr) {
      TvxBitmap fb;
      CreateHSkinImage(frameleftoffset, framerightoffset, fb, false, static_cast<int>(fw), AtMostPicture(src, *pic),
                       pic->View());
      if (!fb.Empty())
        BitBlt(c.Handle(), SatCoord(fx), SatCoord(int64_t(y) - frametextrect.Top), fb.Width(), fb.Height(), fb.DC(),
               0, 0, SRCCOPY);
    }
  }
  // The light copy is drawn one pixel up and left, and the shadow one pixel down and right. Both
  // come before the main text, which covers them.
  if (light) {
    font.SetColor(a ? activelightcolor : lightcolor);
    c.TextOut(x - 1, y - 1, text);
  }
  if (shadow) {
    font.SetColor(a ? activeshadowcolor : shadowcolor);
    c.TextOut(x + 1, y + 1, text);
  }
  font.SetColor(textColor);
  const TRect tr{x, y, x + tw, y + th};
  const uint32_t fmt = DT_SINGLELINE | DT_LEFT | DT_NOPREFIX | DT_NOCLIP;
  // Effect sizes and offsets beyond the window's height show nothing more.
  const int most = std::max(1, form.FrameHeight());
  auto fit = [most](int v) { return std::clamp(v, -most, most); };
  // Only one effect is drawn: reflection comes first, then vista glow, then glow. The glows apply
  // to inactive text only when their inactive flag is set.
  if (reflectioneffect) {
    DrawReflectionText(c, tr, text, a ? reflactionactivecolor : reflactioncolor, fit(reflectionoffset), fmt);
  } else if (vistagloweffect && (a || vistaglowinactiveeffect)) {
    DrawVistaGlowText(c, tr, text, a ? glowactivecolor : glowcolor, fmt);
  } else if (gloweffect && (a || glowinactiveeffect)) {
    DrawGlowText(c, tr, text, fit(glowsize), a ? glowactivecolor : glowcolor, fit(glowoffset), fmt);
  } else {
    c.TextOut(x, y, text);
  }
}

// There are four paths: an animation frame, a morph between the normal and active images, text
// straight onto the frame, or the caption's own image. show paints the quick buttons and the text
// into the image, then optionally the inactive effect, then blits it at ObjectRect. The Gone
// checks follow each text draw, since the caption paint handler may retire this object.
void TvxSkinCaptionObject::Paint(TCanvas& c, bool) {
  TvxSkinData* sd = Skin();
  if (sd == nullptr) return;
  const TvxObjectCall call(Objects());
  const bool active = Form().IsFormActive();
  auto show = [&](TvxBitmap& img, bool textActive, bool effect) {
    if (img.Empty()) return;
    PaintQuickButtonsAt(img.Canvas(), {0, 0});
    DrawCaptionText(img.Canvas(), 0, 0, textActive);
    if (call.Gone(this)) return;
    if (effect) ApplyImageEffect(img, sd->inactiveeffect);
    BitBlt(c.Handle(), ObjectRect.Left, ObjectRect.Top, img.Width(), img.Height(), img.DC(), 0, 0, SRCCOPY);
  };
  const bool animated = Animated();
  // The frames are stacked vertically when the animation strip is taller than skinrect, and side
  // by side otherwise. For a strip 200 high with framecount 5, each frame is 40 high, and
  // FadeFrame 2 takes rows 40 to 80 from its top.
  if (animated && FadeFrame > 0 && FadeFrame <= framecount) {
    TRect fr = animateskinrect;
    if (H(animateskinrect) > H(skinrect)) {
      const int ph = H(animateskinrect) / framecount;
      fr = {fr.Left, fr.Top + ph * (FadeFrame - 1), fr.Right, fr.Top + ph * FadeFrame};
    } else {
      const int pw = W(animateskinrect) / framecount;
      fr = {fr.Left + pw * (FadeFrame - 1), fr.Top, fr.Left + pw * FadeFrame, fr.Bottom};
    }
    TvxBitmap img;
    BuildCaptionImage(img, fr);
    show(img, !active, false);
    return;
  }
  const bool morphs = Morphs();
  // During a morph both images get their quick buttons and text before MorphInto blends the active
  // image into the normal one by the morph factor. If there is no active image, the normal one is
  // shown alone.
  if (morphs && InTransition()) {
    TvxBitmap normal, hot;
    BuildCaptionImage(normal, skinrect);
    BuildCaptionImage(hot, activeskinrect);
    if (normal.Empty()) return;
    PaintQuickButtonsAt(normal.Canvas(), {0, 0});
    DrawCaptionText(normal.Canvas(), 0, 0, false);
    if (call.Gone(this)) return;
    if (!hot.Empty()) {
      PaintQuickButtonsAt(hot.Canvas(), {0, 0});
      DrawCaptionText(hot.Canvas(), 0, 0, true);
      if (call.Gone(this)) return;
      MorphInto(normal, hot, morphkind, Morph.Factor());
    }
    if (!active && sd->autorenderinginactiveimage) ApplyImageEffect(normal, sd->inactiveeffect);
    BitBlt(c.Handle(), ObjectRect.Left, ObjectRect.Top, normal.Width(), normal.Height(), normal.DC(), 0, 0,
           SRCCOPY);
    return;
  }
  // The text and quick buttons are drawn straight over what is already on c, with no image of the
  // caption's own. This happens when there is no active rectangle, or when an inactive caption has
  // no morph, stretch or animation.
  if (IsEmptyRect(activeskinrect) || (!active && !morphs && !stretcheffect && !animated)) {
    PaintQuickButtons(c);
    DrawCaptionText(c, ObjectRect.Left, ObjectRect.Top, active);
    return;
  }
  // Here the inactive image gets the skin's inactive effect only when autorenderinginactiveimage
  // is set.
  TvxBitmap img;
  if (active) {
    BuildCaptionImage(img, activeskinrect);
    show(img, true, false);
  } else {
    BuildCaptionImage(img, skinrect);
    show(img, false, sd->autorenderinginactiveimage);
  }
}

}  // namespace vx

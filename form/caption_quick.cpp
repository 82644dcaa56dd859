// The caption object's quick buttons: layout at the left end of the caption,
// painting in the frame and, keeping the surface's alpha, onto a 32-bit
// surface (a layered caption), hover tracking, presses, clicks, hints and the
// buttons' menus; and the caption text on such a surface.
#include <algorithm>

#include "form/caption_internal.h"
#include "form/caption_objects.h"
#include "form/frame_coords.h"
#include "form/quick_buttons.h"
#include "form/velmora.h"
#include "menus/popup_menu.h"
#include "menus/skin_hint.h"
#include "platform/framework/forms.h"
#include "platform/gfx/imagelist.h"
#include "platform/gfx/pixel_core.h"
#include "platform/gfx/text.h"
#include "raster/glow_layer.h"
#include "raster/skin_draw.h"
#include "raster/skin_image.h"
#include "skin/vxResStrData.h"
#include "skin/vxSkinControls.h"
#include "skin/vxSkinData.h"

namespace vx {

using namespace caption_detail;

namespace caption_detail {

// Copies the rectangle r of target into out, which takes r's size; out is zeroed first, so any
// part of r lying outside target comes back as all-zero pixels. If r has no area, out stays empty.
void ReadTargetArea(const TvxBitmap& target, const TRect& r, TvxBitmap& out) {
  out.SetSize(W(r), H(r));
  if (out.Empty()) return;
  out.FillRect(out.BoundsRect(), 0);
  const TRect on = IntersectRect(r, target.BoundsRect());
  if (on.IsEmpty()) return;
  for (int y = on.Top; y < on.Bottom; ++y)
    std::copy_n(target.PixelPtr(on.Left, y), W(on), out.PixelPtr(on.Left - r.Left, y - r.Top));
}

// Copies the pixels of in, alpha included, onto target with in's top-left at (x, y), clipped to
// target. Nothing is blended: each copied pixel replaces what was there.
void WriteTargetArea(TvxBitmap& target, const TvxBitmap& in, int x, int y) {
  const TRect on = IntersectRect(Bounds(x, y, in.Width(), in.Height()), target.BoundsRect());
  if (on.IsEmpty()) return;
  for (int row = on.Top; row < on.Bottom; ++row)
    std::copy_n(in.PixelPtr(on.Left - x, row - y), W(on), target.PixelPtr(on.Left, row));
}

// Blends src over target row by row with pixel::OverPremulRow, clipped like WriteTargetArea.
// Callers pass premultiplied pixels: PreMultiply, AlphaFromMaskPremultiplied, or a list image
// drawn on a clear bitmap.
void OverTargetArea(TvxBitmap& target, const TvxBitmap& src, int x, int y) {
  const TRect on = IntersectRect(Bounds(x, y, src.Width(), src.Height()), target.BoundsRect());
  if (on.IsEmpty()) return;
  for (int row = on.Top; row < on.Bottom; ++row)
    pixel::OverPremulRow(target.PixelPtr(on.Left, row), src.PixelPtr(on.Left - x, row - y), size_t(W(on)), 255);
}

// Draws text through op twice on a copy of the target area and writes it back. The copy keeps the
// target's colours, and its alpha comes from a mask: the old alpha as grey, with the same text
// drawn over it in white. Text pixels end up opaque and the rest keep the surface's alpha. op gets
// mask=true for the mask pass and must then draw only in white.
void DrawTextKeepingAlpha(TvxBitmap& target, const TFont& font, const TRect& textRect, bool effect,
                          const TvxAlphaTextOp& op) {
  // Six pixels on every side leave room for a glow or reflection around textRect. With grow 6, a
  // 100x20 textRect gives a 112x32 work area.
  const int grow = effect ? 6 : 0;
  const TRect work = textRect.Inflate(grow, grow);
  if (IsEmptyRect(work)) return;
  TvxBitmap w;
  ReadTargetArea(target, work, w);
  w.SetHasAlpha(true);
  // M: the background's alpha as grey, the text drawn over it in white.
  TvxBitmap m(w.Width(), w.Height());
  for (int y = 0; y < w.Height(); ++y) {
    const uint32_t* s = w.ScanLine(y);
    uint32_t* d = m.ScanLine(y);
    for (int x = 0; x < w.Width(); ++x) {
      // The top byte is the alpha. A pixel with alpha 64 becomes grey 64 in the mask and, where no
      // text covers it, alpha 64 again after AlphaFromMask.
      const uint32_t a = s[x] >> 24;
      d[x] = 0xFF000000u | (a << 16) | (a << 8) | a;
    }
  }
  // The text rectangle in work-area coordinates. In the 112x32 example it is {6, 6, 106, 26}.
  const TRect inner{grow, grow, w.Width() - grow, w.Height() - grow};
  TCanvas& mc = m.Canvas();
  mc.Font().Assign(font);
  mc.Font().SetColor(clWhite);
  mc.Brush().SetStyle(bsClear);
  op(mc, inner, true);
  // The colour pass draws on opaque pixels; the final alpha is taken only from the mask in the
  // next step.
  w.FillAlpha(255);
  TCanvas& wc = w.Canvas();
  wc.Font().Assign(font);
  wc.Brush().SetStyle(bsClear);
  op(wc, inner, false);
  w.AlphaFromMask(m);
  WriteTargetArea(target, w, work.Left, work.Top);
}

}  // namespace caption_detail

namespace {

// Button backgrounds are keyed on this colour, so those pixels are not drawn and the caption shows
// through.
constexpr TColor kKeyColour = RGB(127, 0, 127);

// The background of the quick buttons: "officequickbutton", else "resizetoolbutton".
const TvxDataSkinButtonControl* QuickButtonDef(const TvxSkinData* sd) {
  // The first definition found wins; null if the skin has neither.
  if (auto* d = FindControlDef<TvxDataSkinButtonControl>(sd, "officequickbutton")) return d;
  return FindControlDef<TvxDataSkinButtonControl>(sd, "resizetoolbutton");
}

// The picture of a control definition, or null.
const TvxBitmap* DefPicture(const TvxSkinData* sd, int index) {
  // Out-of-range indexes, a null skin and empty pictures all give null, so callers test only for
  // null.
  if (sd == nullptr || index < 0 || index >= static_cast<int>(sd->ActivePictures.size())) return nullptr;
  const TvxBitmap* b = sd->ActivePictures[size_t(index)].get();
  return b != nullptr && !b->Empty() ? b : nullptr;
}

}  // namespace

// ---- layout ----

bool TvxSkinCaptionObject::QuickButtonsShown() const {
  // Both are needed: the layout and painting code reads the image list's size without checking it
  // for null.
  TvxVelmora& f = Form();
  return f.QuickButtons().Count() > 0 && f.QuickImageList() != nullptr;
}

// The inactive divider is used only when the form is inactive and the skin defines one.
TRect TvxSkinCaptionObject::QuickDivider() const {
  // The form's state (the caption's Highlighted also follows the hover).
  return Form().IsFormActive() || IsEmptyRect(inactivedividerrect) ? dividerrect : inactivedividerrect;
}

// Unlike QuickRowRight, this stores each item's ItemRect, which painting and hit-testing read
// later.
int TvxSkinCaptionObject::LayoutQuickButtons(const TRect& at, bool layered, TPoint* dividerAt) {
  return QuickRow(at, layered, dividerAt, true);
}

// Lays the buttons out left to right, starting at at.Left and skipping a divider slot first. Each
// visible item gets a box (iw+4) by (ih+4), and the next box starts iw+8 further on, leaving a
// 4-pixel gap. Example: at.Left 10, a shown divider 12 wide and iw 16 give boxes 28..48 and
// 52..72. The result is the right edge of the last visible box, or at.Left when none is visible.
// Sums are made in int64 and passed through SatCoord.
int TvxSkinCaptionObject::QuickRow(const TRect& at, bool layered, TPoint* dividerAt, bool store) const {
  TvxVelmora& f = Form();
  const TImageList* list = f.QuickImageList();
  // With no list, or no divider slot, the caller still gets the row's top-left.
  if (dividerAt != nullptr) *dividerAt = {at.Left, at.Top};
  if (list == nullptr) return at.Left;
  const int iw = list->Width(), ih = list->Height();
  const TRect d = QuickDivider();
  const TPoint dpos{SatCoord(int64_t(at.Left) + 3), SatCoord(int64_t(at.Top) + H(at) / 2 - H(d) / 2)};
  int64_t x = at.Left;
  if (layered) {
    // On a layered caption the slot follows dividerrect even when showing the divider is turned
    // off.
    x += IsEmptyRect(dividerrect) ? 5 : int64_t(W(dividerrect)) + 6;
    if (dividerAt != nullptr) *dividerAt = dpos;
  } else if (!IsEmptyRect(d) && f.QuickButtonsShowDivider()) {
    x += int64_t(W(d)) + 6;
    if (dividerAt != nullptr) *dividerAt = dpos;
  }
  // Centres the box, which is 4 taller than the image. With at.Top 0, height 30 and ih 16, y is 5,
  // so the box spans 5..25 around the centre 15.
  const int64_t y = int64_t(at.Top) + H(at) / 2 - ih / 2 - 2;
  int64_t right = at.Left;
  TvxQuickButtonItems& items = f.QuickButtons();
  for (int i = 0; i < items.Count(); ++i) {
    TvxQuickButtonItem* it = items.Items(i);
    if (!it->Visible()) {
      // Hidden items get an empty rect, so hit-tests and painting never find them.
      if (store) it->ItemRect = {};
      continue;
    }
    const TRect r{SatCoord(x), SatCoord(y), SatCoord(x + iw + 4), SatCoord(y + ih + 4)};
    if (store) it->ItemRect = r;
    right = r.Right;
    x += int64_t(iw) + 8;
  }
  return SatCoord(right);
}

// Gives ObjectRect.Left when no buttons are shown.
int TvxSkinCaptionObject::QuickRowRight() const {
  if (!QuickButtonsShown()) return ObjectRect.Left;
  // Only measured: ItemRect stays that of the surface painted last.
  return QuickRow(ObjectRect, false, nullptr, false);
}

// ---- painting in the frame ----

void TvxSkinCaptionObject::PaintQuickButtons(TCanvas& c) { PaintQuickButtonsAt(c, ObjectRect.TopLeft()); }

// Lays the row out in frame coordinates, then shifts it by origin minus ObjectRect's top-left. The
// divider is painted when it is shown. Each button gets a background only while Hot, using the
// down piece while Down, and its image is centred in the box.
void TvxSkinCaptionObject::PaintQuickButtonsAt(TCanvas& c, TPoint origin) {
  if (!QuickButtonsShown()) return;
  TvxVelmora& f = Form();
  TPoint dpos;
  LayoutQuickButtons(ObjectRect, false, &dpos);
  // The row is laid out in frame coordinates; the canvas has the caption at origin.
  const int dx = origin.X - ObjectRect.Left, dy = origin.Y - ObjectRect.Top;
  const TRect d = QuickDivider();
  const TvxBitmap* pic = ActivePicture();
  if (!IsEmptyRect(d) && f.QuickButtonsShowDivider() && pic != nullptr) {
    TvxBitmap piece;
    PicPiece(piece, pic, d);
    if (dividertransparent) piece.SetTransparentColor(dividertransparentcolor);
    piece.Draw(c, dpos.X + dx, dpos.Y + dy);
  }
  const TvxSkinData* sd = Skin();
  const TvxDataSkinButtonControl* def = QuickButtonDef(sd);
  const TvxBitmap* bgPic = def ? DefPicture(sd, def->pictureindex) : nullptr;
  TImageList* list = f.QuickImageList();
  const int iw = list->Width(), ih = list->Height();
  TvxQuickButtonItems& items = f.QuickButtons();
  for (int i = 0; i < items.Count(); ++i) {
    TvxQuickButtonItem* it = items.Items(i);
    if (!it->Visible() || it->ImageIndex() < 0) continue;
    const TRect r = it->ItemRect.Offset(dx, dy);
    if (bgPic != nullptr && it->Hot) {
      const TRect src = it->Down ? def->downskinrect : def->activeskinrect;
      if (!IsEmptyRect(src)) {
        TvxBitmap bg(W(r), H(r));
        CreateStretchImage(bg, bgPic->View(), AtMostPicture(src, *bgPic), def->clientrect, true);
        // The key colour (rounded corners) shows the caption behind.
        bg.SetTransparentColor(kKeyColour);
        bg.Draw(c, r.Left, r.Top);
      }
    }
    // Out-of-range image indexes are skipped, but the button keeps its place in the row.
    if (it->ImageIndex() < list->Count())
      list->Draw(c, r.Left + W(r) / 2 - iw / 2, r.Top + H(r) / 2 - ih / 2, it->ImageIndex(), it->Enabled());
  }
}

// ---- painting on a 32-bit surface ----

void TvxSkinCaptionObject::PaintQuickButtonsAlpha(TCanvas& c, TvxBitmap& target) {
  (void)c;  // everything is composed into the surface's pixels
  if (!QuickButtonsShown()) return;
  TvxVelmora& f = Form();
  // The layered layout also stores ItemRects, which hit-testing then uses.
  LayoutQuickButtons(ObjectRect, true, nullptr);
  const TvxSkinData* sd = Skin();
  const TvxDataSkinButtonControl* def = QuickButtonDef(sd);
  const TvxBitmap* bgPic = def ? DefPicture(sd, def->pictureindex) : nullptr;
  const TvxBitmap* mask = PictureAt(quickbuttonalphamaskpictureindex);
  TImageList* list = f.QuickImageList();
  const int iw = list->Width(), ih = list->Height();
  TvxQuickButtonItems& items = f.QuickButtons();
  for (int i = 0; i < items.Count(); ++i) {
    TvxQuickButtonItem* it = items.Items(i);
    if (!it->Visible() || it->ImageIndex() < 0) continue;
    const TRect r = it->ItemRect;
    if (bgPic != nullptr && it->Hot) {
      const TRect src = it->Down ? def->downskinrect : def->activeskinrect;
      if (!IsEmptyRect(src)) {
        TvxBitmap bg(W(r), H(r));
        CreateStretchImage(bg, bgPic->View(), AtMostPicture(src, *bgPic), def->clientrect, true);
        bg.FillAlpha(255);
        if (mask == nullptr) {
          // Opaque but for the key colour, which leaves the surface as it is.
          bg.SetTransparentColor(kKeyColour);
          bg.PreMultiply();
          OverTargetArea(target, bg, r.Left, r.Top);
        } else {
          const TRect cl = def->clientrect;
          // The mask's client rect keeps the definition's left, top, right and bottom margins, so
          // its edges stretch like the background's. Example: skinrect 20 wide with
          // clientrect.Right 15 leaves a right margin of 5, so a 30-wide mask gets mcl.Right 25.
          const TRect mcl{cl.Left, cl.Top, mask->Width() - (W(def->skinrect) - cl.Right),
                          mask->Height() - (H(def->skinrect) - cl.Bottom)};
          TvxBitmap m(W(r), H(r));
          CreateStretchImage(m, mask->View(), mask->BoundsRect(), mcl, true);
          // The stretched mask gives the background its alpha, so a shaped button edge fades into
          // the surface rather than cutting it.
          bg.AlphaFromMaskPremultiplied(m);
          OverTargetArea(target, bg, r.Left, r.Top);
        }
      }
    }
    if (it->ImageIndex() >= list->Count()) continue;
    // The image premultiplied on a clear bitmap, then composed over the
    // surface: where the image is clear the surface keeps its own alpha.
    TvxBitmap img(iw, ih);
    list->Draw(img.Canvas(), 0, 0, it->ImageIndex(), it->Enabled());
    // The image is centred in the button box, as in the frame painting.
    OverTargetArea(target, img, r.Left + W(r) / 2 - iw / 2, r.Top + H(r) / 2 - ih / 2);
  }
}

// Sets the font for the active or inactive state. The font is the skin's own, or the form's
// default caption font. The charset comes from the skin's resource strings when there are any.
void TvxSkinCaptionObject::SetupCaptionFont(TFont& font, bool a) const {
  TvxVelmora& form = Form();
  if (form.UseSkinFontInCaption()) {
    font.SetName(fontname.empty() ? "Tahoma" : fontname);
    font.SetStyle(fontstyle);
    // No caption text is taller than the window (a skin's height may be any int).
    const int tallest = std::max(1, form.FrameHeight());
    // Example: fontheight -500 on a frame 30 high becomes -30.
    font.SetHeight(std::clamp(fontheight, -tallest, tallest));
  } else {
    font.Assign(form.DefCaptionFont());
  }
  const TvxSkinData* sd = Skin();
  if (sd != nullptr && sd->ResourceStrData() != nullptr)
    font.SetCharset(sd->ResourceStrData()->CharSet());
  else
    font.SetCharset(form.DefCaptionFont().Charset());
  font.SetColor(a ? activefontcolor : fontcolor);
}

// Returns an empty string when the form object has none. On an MDI form with a maximised active
// child, "Main" and "Doc" become "Main - [Doc]".
std::string TvxSkinCaptionObject::CaptionText() const {
  TvxVelmora& form = Form();
  TCustomForm* f = form.Form();
  if (f == nullptr) return {};
  std::string text = f->Caption();
  if (form.IsMDIForm()) {
    TCustomForm* child = f->ActiveMDIChild();
    if (child != nullptr && child->WindowState() == wsMaximized) text += " - [" + child->Caption() + "]";
  }
  return text;
}

// Paints the caption onto a 32-bit surface in this order: divider, quick buttons, then text with
// its light, shadow and effect. r starts as the caption in its own coordinates, is narrowed past
// the button row and the glow margins, and is shifted into frame coordinates only for drawing. An
// OnCaptionPaint handler replaces the text painting, but the divider and buttons are already drawn
// by then.
void TvxSkinCaptionObject::PaintAlpha(TCanvas& c, TvxBitmap& target) {
  if (Skin() == nullptr) return;
  const TvxObjectCall call(Objects());
  TvxVelmora& form = Form();
  TRect r{0, 0, W(ObjectRect), H(ObjectRect)};
  if (QuickButtonsShown()) {
    // The reserved width counts every item, visible or not, at iw+8 each. Three 16-wide images
    // reserve 72.
    const int64_t row = int64_t(form.QuickButtons().Count()) * (int64_t(form.QuickImageList()->Width()) + 8);
    if (IsEmptyRect(dividerrect)) {
      r.Left = SatCoord(r.Left + row + 5);
    } else {
      const TRect d = QuickDivider();
      const TvxBitmap* pic = ActivePicture();
      const int x = SatCoord(int64_t(ObjectRect.Left) + 3);
      const int y = SatCoord(int64_t(ObjectRect.Top) + H(ObjectRect) / 2 - H(dividerrect) / 2);
      if (!IsEmptyRect(d) && pic != nullptr) {
        // The divider takes the surface's own alpha where it lies (its
        // colours premultiplied by it); its transparent colour leaves the
        // surface as it is.
        TvxBitmap m, piece;
        ReadTargetArea(target, Bounds(x, y, W(d), H(d)), m);
        PicPiece(piece, pic, d);
        if (dividertransparent) piece.SetTransparentColor(dividertransparentcolor);
        for (int yy = 0; yy < piece.Height(); ++yy)
          for (int xx = 0; xx < piece.Width(); ++xx) {
            uint32_t& px = *piece.PixelPtr(xx, yy);
            const uint32_t under = *m.PixelPtr(xx, yy);
            // A transparent-keyed pixel with zero alpha keeps the surface pixel as it is. Any
            // other pixel takes the surface's alpha and is premultiplied by it.
            px = dividertransparent && pixel::IsKey(px) && (px >> 24) == 0
                     ? under
                     : pixel::Premultiply((px & 0x00FFFFFFu) | (under & 0xFF000000u));
          }
        WriteTargetArea(target, piece, x, y);
      }
      r.Left = SatCoord(r.Left + int64_t(W(dividerrect)) + row + 6);
    }
    PaintQuickButtonsAlpha(c, target);
  }
  if (vistagloweffect) {
    r.Left += 6;
    r.Right -= 6;
  } else if (gloweffect) {
    r.Left += 3;
    r.Right -= 3;
  }
  const bool a = form.IsFormActive();
  // Highlighted follows the form's active state on each layered paint.
  Highlighted = a;
  TFont font;
  SetupCaptionFont(font, a);
  if (form.OnCaptionPaint) {
    auto ev = form.OnCaptionPaint;
    ev(c, ObjectRect, a);
    return;
  }
  std::string text = CaptionText();
  if (text.empty() || IsEmptyRect(r)) return;
  TCanvas& tc = target.Canvas();
  tc.Font().Assign(font);
  // Shortens text to fit the width of r before it is measured for placement.
  CorrectTextByWidth(tc, text, W(r));
  const TSize ext = tc.TextExtent(text);
  int y = r.Top + H(r) / 2 - ext.cy / 2;
  int x = r.Left;
  // Right alignment applies only without quick buttons; with any buttons, the text is always
  // centred in the space left of them.
  if (!form.QuickButtons().Count() && alignment == taRightJustify)
    x = r.Right - ext.cx;
  else if (form.QuickButtons().Count() > 0 || alignment == taCenter)
    x = r.Left + W(r) / 2 - ext.cx / 2;
  x += ObjectRect.Left;
  y += ObjectRect.Top;
  // An odd font height moves the text up one pixel.
  if (font.Height() % 2 != 0) --y;
  const TRect tr{x, y, x + ext.cx, y + ext.cy};
  const uint32_t fmt = DT_SINGLELINE | DT_LEFT | DT_NOPREFIX | DT_NOCLIP;
  auto plain = [&](const TRect& at, TColor color) {
    DrawTextKeepingAlpha(target, font, at, false, [&](TCanvas& cv, const TRect& in, bool mask) {
      cv.Font().SetColor(mask ? clWhite : color);
      cv.TextOut(in.Left, in.Top, text);
    });
  };
  // The light copy sits one pixel up and left, and the shadow one pixel down and right; both are
  // drawn before the main text, so it covers them.
  if (light) plain(tr.Offset(-1, -1), a ? activelightcolor : lightcolor);
  if (shadow) plain(tr.Offset(1, 1), a ? activeshadowcolor : shadowcolor);
  const int most = std::max(1, form.FrameHeight());
  // Skin offsets and sizes are clamped to plus or minus the frame height, at least 1, like the
  // font height.
  auto fit = [most](int v) { return std::clamp(v, -most, most); };
  const TColor textColor = a ? activefontcolor : fontcolor;
  if (reflectioneffect) {
    DrawTextKeepingAlpha(target, font, tr, true, [&](TCanvas& cv, const TRect& in, bool mask) {
      cv.Font().SetColor(mask ? clWhite : textColor);
      DrawReflectionText(cv, in, text, mask ? clWhite : (a ? reflactionactivecolor : reflactioncolor),
                         fit(reflectionoffset), fmt);
    });
  } else if (vistagloweffect) {
    DrawTextKeepingAlpha(target, font, tr, true, [&](TCanvas& cv, const TRect& in, bool mask) {
      cv.Font().SetColor(mask ? clWhite : textColor);
      DrawVistaGlowText(cv, in, text, mask ? clWhite : (a ? glowactivecolor : glowcolor), fmt);
    });
  } else if (gloweffect) {
    DrawTextKeepingAlpha(target, font, tr, true, [&](TCanvas& cv, const TRect& in, bool mask) {
      cv.Font().SetColor(mask ? clWhite : textColor);
      DrawGlowText(cv, in, text, fit(glowsize), mask ? clWhite : (a ? glowactivecolor : glowcolor), fit(glowoffset),
                   fmt);
    });
  } else {
    plain(tr, textColor);
  }
}

// ---- tracking and the mouse ----

void TvxSkinCaptionObject::ResetQuickIndexes() {
  // -1 means no button in each of these slots.
  QuickHotIndex = QuickPrevHotIndex = QuickDownIndex = QuickMenuIndex = -1;
}

void TvxSkinCaptionObject::RepaintQuickButtons() {
  // On a layered (full border) form the caption object repaints itself; otherwise the frame is
  // repainted.
  if (Form().FullBorderMode()) {
    StartMorphOrRepaint();
    return;
  }
  Form().RepaintFrame();
}

// Finds the first enabled, visible item under the point and updates each item's Hot flag except
// the one whose menu is open. It repaints when the hot index or any flag changed, then shows the
// new item's hint or hides the hint.
void TvxSkinCaptionObject::TrackQuickButtons(int x, int y) {
  TvxVelmora& f = Form();
  TvxQuickButtonItems& items = f.QuickButtons();
  if (items.Count() == 0) return;
  const TvxObjectCall call(Objects());
  // The previous index lets this call tell a move onto a new button from staying on the same one.
  QuickPrevHotIndex = QuickHotIndex;
  QuickHotIndex = -1;
  // Nothing lights up on an inactive form (a release that comes after the
  // deactivation finds no button).
  if (!f.IsFormActive()) x = y = -1;
  for (int i = 0; i < items.Count(); ++i) {
    const TvxQuickButtonItem* it = items.Items(i);
    if (it->Enabled() && it->Visible() && it->ItemRect.Contains({x, y})) {
      QuickHotIndex = i;
      break;
    }
  }
  // While a button is held no other one lights up.
  if (QuickDownIndex != -1 && QuickHotIndex != QuickDownIndex) QuickHotIndex = -1;
  bool changed = false;
  for (int i = 0; i < items.Count(); ++i) {
    if (i == QuickMenuIndex) continue;
    TvxQuickButtonItem* it = items.Items(i);
    const bool hot = i == QuickHotIndex;
    if (it->Hot != hot) {
      it->Hot = hot;
      changed = true;
    }
  }
  const bool indexChanged = QuickHotIndex != QuickPrevHotIndex;
  if (indexChanged || changed) {
    RepaintQuickButtons();
    // A repaint can destroy this object, so nothing of it is touched after that.
    if (call.Gone(this)) return;
  }
  TvxSkinHint* hint = f.SkinHint();
  if (hint == nullptr || !f.QuickButtonsShowHint()) return;
  // The hint appears only on entering a button with non-empty hint text, and is hidden only when a
  // flag changed and no button is hot.
  if (indexChanged && QuickHotIndex != -1) {
    const std::string& text = items.Items(QuickHotIndex)->Hint();
    if (!text.empty()) hint->ShowHintText(text);
  } else if (changed && QuickHotIndex == -1) {
    hint->HideHintNow();
  }
}

void TvxSkinCaptionObject::HideQuickHint() {
  TvxVelmora& f = Form();
  if (!f.QuickButtonsShowHint()) return;
  if (TvxSkinHint* hint = f.SkinHint()) hint->HideHintNow();
}

// Does nothing without a popup menu. Both glow layers are hidden first, and the menu opens from
// the button's rectangle in screen coordinates.
void TvxSkinCaptionObject::ShowQuickButtonMenu(TvxQuickButtonItem& item) {
  TvxVelmora& f = Form();
  TvxSkinPopupMenu* menu = item.PopupMenu();
  if (menu == nullptr) return;
  for (bool menus : {false, true}) f.GlowManager(menus).HideLayer();
  const TRect r = f.FrameRectToScreen(item.ItemRect);
  // A menu placed nowhere else shows on this form.
  if (menu->FindHost() == nullptr) menu->SetHostSkinComponent(&f);
  menu->PopupFromRect(r, false);
}

void TvxSkinCaptionObject::MouseMove(int x, int y) {
  const TvxObjectCall call(Objects());
  // The base handler runs first and may destroy this object, hence the check.
  TvxActiveSkinObject::MouseMove(x, y);
  if (call.Gone(this)) return;
  if (QuickButtonsShown()) TrackQuickButtons(x, y);
}

void TvxSkinCaptionObject::MouseDown(int x, int y, TMouseBtn button) {
  const TvxObjectCall call(Objects());
  // When FireDown returns false, the quick buttons see nothing.
  if (!FireDown(x, y, button)) return;
  if (!QuickButtonsShown()) return;
  TvxVelmora& f = Form();
  if (button == mbLeft) {
    TrackQuickButtons(x, y);
    if (call.Gone(this)) return;
    // The pressed button becomes Down and every other button loses Down and Hot. A button with a
    // menu that is not already open opens it and records QuickMenuIndex instead of QuickDownIndex.
    // Pressing the button whose menu is open just marks it down.
    if (QuickHotIndex != -1) {
      TvxQuickButtonItems& items = f.QuickButtons();
      for (int i = 0; i < items.Count(); ++i) {
        TvxQuickButtonItem* it = items.At(i);
        if (it == nullptr) break;  // a handler emptied the list
        if (i != QuickHotIndex) {
          it->Down = it->Hot = false;
          continue;
        }
        it->Down = true;
        if (it->PopupMenu() != nullptr && i != QuickMenuIndex) {
          RepaintQuickButtons();
          if (call.Gone(this)) return;
          QuickMenuIndex = i;
          QuickDownIndex = -1;
          ShowQuickButtonMenu(*it);
          if (call.Gone(this)) return;
        } else {
          QuickDownIndex = i;
        }
      }
      RepaintQuickButtons();
      if (call.Gone(this)) return;
    }
  }
  // Any press on a caption with shown buttons hides the hint.
  HideQuickHint();
}

void TvxSkinCaptionObject::MouseUp(int x, int y, TMouseBtn button) {
  const TvxObjectCall call(Objects());
  // The form's mouse-up event runs first and may destroy this object.
  if (auto ev = Form().OnMouseUpEvent) {
    ev(IDName(), x, y, ObjectRect, button);
    if (call.Gone(this)) return;
  }
  TvxVelmora& f = Form();
  TvxQuickButtonItems& items = f.QuickButtons();
  if (QuickButtonsShown()) {
    TrackQuickButtons(x, y);
    if (call.Gone(this)) return;
  } else {
    QuickHotIndex = -1;
  }
  // Released away from any button, the pressed one loses Down and Hot, and no click follows.
  if (QuickHotIndex == -1) {
    if (TvxQuickButtonItem* it = items.At(QuickDownIndex)) it->Down = it->Hot = false;
  }
  QuickDownIndex = -1;
  const int hotIndex = QuickHotIndex;
  TvxQuickButtonItem* hot = items.At(hotIndex);
  // Only a left release on a button goes on to the click.
  if (button != mbLeft || hot == nullptr) {
    // The right button on a layered caption opens the system menu at the
    // cursor, not over a button; in the frame the caption's right press does
    // (the mouse routing).
    if (button == mbRight && f.FullBorderMode() && !f.DisableSystemMenu() && hot == nullptr) {
      TPoint p{};
      GetCursorPos(&p);
      f.ShowSystemMenu(p.X, p.Y);
    }
    return;
  }
  // While a button is held, tracking lets only that button be hot. So an item still marked Down
  // here was pressed and released on the same button, and only that fires OnClick.
  const bool wasDown = hot->Down;
  for (int i = 0; i < items.Count(); ++i)
    if (!(i == hotIndex && i == QuickMenuIndex)) items.Items(i)->Down = false;
  RepaintQuickButtons();
  if (call.Gone(this)) return;
  hot = items.At(hotIndex);  // a paint handler may have changed the list
  if (wasDown && hot != nullptr && hot->OnClick) {
    auto ev = hot->OnClick;
    ev(this);
  }
}

void TvxSkinCaptionObject::MouseLeave() {
  const TvxObjectCall call(Objects());
  TvxActiveSkinObject::MouseLeave();
  if (call.Gone(this) || !QuickButtonsShown()) return;
  // With both indexes -1, tracking at (-1, -1) changes no index. It repaints only if some Hot flag
  // had been set.
  QuickHotIndex = QuickPrevHotIndex = -1;
  TrackQuickButtons(-1, -1);
}

void TvxSkinCaptionObject::QuickMenuClosed() {
  // Clears the menu slot first, so tracking updates that item again even if it is no longer in the
  // list.
  TvxQuickButtonItem* it = Form().QuickButtons().At(QuickMenuIndex);
  QuickMenuIndex = -1;
  if (it == nullptr) return;
  it->Down = it->Hot = false;
  RepaintQuickButtons();
}

// Clears Down and Hot on every item and three of the indexes without repainting; unlike
// ResetQuickIndexes, it leaves QuickMenuIndex as it is.
void TvxSkinCaptionObject::ClearQuickStates() {
  TvxQuickButtonItems& items = Form().QuickButtons();
  for (int i = 0; i < items.Count(); ++i) items.Items(i)->Down = items.Items(i)->Hot = false;
  QuickHotIndex = QuickPrevHotIndex = QuickDownIndex = -1;
}

}  // namespace vx

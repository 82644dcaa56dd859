// TvxSkinMenuItem: one line of a skin popup — its events and how it is drawn
// (plain and skinned looks, headers, separators, glyphs, morph and frames).
#include <algorithm>

#include "menus/skin_menu.h"
#include "platform/framework/menus.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/imagelist.h"
#include "platform/gfx/text.h"
#include "raster/effect_bmp.h"
#include "raster/skin_draw.h"
#include "raster/skin_image.h"
#include "raster/vx_bitmap.h"
#include "skin/vxSkinControls.h"
#include "skin/vxSkinControlsButtons.h"
#include "skin/vxSkinData.h"

namespace vx {

namespace {

// Fill colour of a hot item in the plain (unskinned) look; DrawPlain frames it in navy.
constexpr TColor kPlainHotFill = 0x00D2BDB6;

// Returns null for missing skin data, for an index outside ActivePictures, and for a null or empty
// bitmap. Callers therefore test a single pointer before drawing.
const TvxBitmap* PictureAt(const TvxSkinData* sd, int index) {
  if (sd == nullptr || index < 0 || index >= int(sd->ActivePictures.size())) return nullptr;
  const TvxBitmap* b = sd->ActivePictures[size_t(index)].get();
  return b && !b->Empty() ? b : nullptr;
}

// Swaps the lowest and third bytes, keeps the middle byte and drops the top one. For example,
// 0xAA112233 gives 0x00332211.
TColor ColorOfPixel(uint32_t px) {
  return TColor(((px >> 16) & 0xFF) | (px & 0xFF00) | ((px & 0xFF) << 16));
}

// The small right arrow of submenu items: four columns, seven pixels high.
void SmallRightArrow(TCanvas& c, int x, int y, TColor color) {
  c.Pen().SetColor(color);
  c.Pen().SetWidth(1);
  c.Pen().SetStyle(psSolid);
  // Column i runs from y+i up to y+7-i, and the end pixel is not drawn. Column 0 is 7 pixels tall
  // and column 3 is 1 pixel, which gives a triangle pointing right.
  for (int i = 0; i <= 3; ++i) {
    c.MoveTo(x + i, y + i);
    c.LineTo(x + i, y - i + 7);
  }
}

// The window command glyphs of the system menu items, by item name.
bool DrawSystemGlyph(TCanvas& c, const std::string& name, int x, int y, TColor color) {
  c.Pen().SetColor(color);
  c.Brush().SetStyle(bsSolid);
  c.Brush().SetColor(color);
  // Names are matched exactly; the TRAY_ variants share the glyphs of their window counterparts.
  if (name == "VLM_CLOSE" || name == "TRAY_VLM_CLOSE") DrawCloseGlyph(c, x, y, color);
  else if (name == "VLM_MINITEM") DrawMinimizeGlyph(c, x, y, color);
  else if (name == "VLM_MAXITEM") DrawMaximizeGlyph(c, x, y, color);
  else if (name == "VLM_RESTORE" || name == "TRAY_VLM_RESTORE") DrawRestoreGlyph(c, x, y, color);
  else if (name == "VLM_ROLLUP") DrawRollUpGlyph(c, x, y, color);
  else if (name == "VLM_MINTOTRAY") DrawTrayGlyph(c, x, y, color);
  else return false;
  // Any other name returns false above, so callers fall back to the check or radio mark.
  return true;
}

// A piece of a skin picture drawn transparent (by its bottom-left pixel) at
// (x, y) of the canvas.
void DrawSkinGlyph(TCanvas& c, const TvxBitmap& pic, const TRect& src, int x, int y) {
  // Clipping the source to the picture keeps the copy inside it; when nothing remains, nothing is
  // drawn.
  const TRect s = IntersectRect(src, pic.BoundsRect());
  if (s.IsEmpty()) return;
  TvxBitmap g(s.Width(), s.Height());
  BitBlt(g.DC(), 0, 0, s.Width(), s.Height(), pic.DC(), s.Left, s.Top, SRCCOPY);
  // The bottom-left pixel of the copied piece (not of the whole picture) becomes the transparent
  // colour.
  g.SetTransparentColor(ColorOfPixel(g.Pixel(0, s.Height() - 1)));
  g.Draw(c, x, y);
}

// A rectangle of size w x h centred in box, never left of or above it.
TPoint CentredIn(const TRect& box, int w, int h) {
  // Example: a box from 10 to 30 (width 20) with w=8 gives 10+12/2=16. With w=30 it gives
  // 10-10/2=5, which max raises to 10.
  return {std::max(box.Left, box.Left + (box.Width() - w) / 2), std::max(box.Top, box.Top + (box.Height() - h) / 2)};
}

// Clears the brush so the text has no background, and applies pending font changes to the handle
// before DrawText.
void TextOut(TCanvas& c, const std::string& text, TRect r, UINT flags) {
  c.Brush().SetStyle(bsClear);
  c.ApplyFont();
  DrawText(c.Handle(), text, r, flags);
}

}  // namespace

// source_ can yield null from get(), so every query below tests it first.
TvxSkinMenuItem::TvxSkinMenuItem(TvxSkinPopupWindow& popup, TMenuItem* source) : popup_(popup), source_(source) {}

TMenuItem* TvxSkinMenuItem::SourceItem() const { return source_.get(); }

// A separator is an item whose caption is exactly "-".
bool TvxSkinMenuItem::IsSeparator() const {
  const TMenuItem* s = source_.get();
  return s && s->Caption() == "-";
}

// A header is a disabled, non-separator item with a caption of at least two characters that starts
// and ends with '-'. For example, "-Tools-" is a header, and "--" is a header with an empty
// caption.
bool TvxSkinMenuItem::IsHeader() const {
  const TMenuItem* s = source_.get();
  if (!s || s->Enabled() || IsSeparator()) return false;
  const std::string& c = s->Caption();
  return c.size() >= 2 && c.front() == '-' && c.back() == '-';
}

bool TvxSkinMenuItem::Selectable() const {
  const TMenuItem* s = source_.get();
  return s && s->Enabled() && !IsSeparator();
}

bool TvxSkinMenuItem::HasChildren() const {
  const TMenuItem* s = source_.get();
  return s && s->Count() > 0;
}

std::string TvxSkinMenuItem::Caption() const {
  const TMenuItem* s = source_.get();
  if (!s) return {};
  // Strips the enclosing dashes: "-Tools-" becomes "Tools".
  if (IsHeader()) return s->Caption().substr(1, s->Caption().size() - 2);
  return s->Caption();
}

// ---- events ------------------------------------------------------------------------

void TvxSkinMenuItem::Enter(bool byKey) {
  TvxSkinPopupWindow& p = popup_;
  // Enter can close popups or run item code through CloseFrom and ActivateItem. The guard is
  // checked after those calls, before p is touched again.
  const TComponentCall call(&p);
  if (!call.Alive()) return;
  TvxSkinMenu& m = p.Menu();
  // Only this item may show an open submenu, so siblings lose the mark and are redrawn.
  Hot = true;
  for (const auto& o : p.items_) {
    if (o.get() == this || !o->SubmenuOpen) continue;
    o->SubmenuOpen = false;
    p.RedrawItem(o.get());
  }
  // An item already selected by keyboard and now reached by mouse only restarts its animation. It
  // is not activated again.
  if (KeyboardSelected && !byKey) {
    StartAnimation(true);
  } else if (SubmenuOpen) {
    // Back on the item whose submenu is open: only what is deeper closes.
    const int level = m.LevelOf(&p);
    // A popup not found in the menu (level -1) skips this. Otherwise CloseFrom(level+2) closes
    // everything deeper than this item's own submenu at level+1, which stays open, and that
    // submenu's open-submenu marks are cleared.
    if (level >= 0) {
      m.CloseFrom(level + 2);
      if (!call.Alive()) return;
      if (TvxSkinPopupWindow* sub = m.Popup(level + 1))
        for (const auto& o : sub->items_)
          if (o->SubmenuOpen) {
            o->SubmenuOpen = false;
            sub->RedrawItem(o.get());
          }
    }
  } else {
    StartAnimation(true);
    m.ActivateItem(&p, this, byKey, false);
    // ActivateItem may remove this item from p; in that case nothing more is done with it.
    if (!call.Alive() || p.IndexOfItem(this) < 0) return;
  }
  const TMenuItem* s = source_.get();
  // The popup's hint text follows the entered item and is empty when there is no source.
  p.hintText_ = s ? s->Hint() : std::string();
  p.RedrawItem(this);
}

void TvxSkinMenuItem::Leave() {
  TvxSkinPopupWindow& p = popup_;
  Hot = false;
  KeyboardSelected = false;
  // Runs the animation backwards toward the normal look.
  StartAnimation(false);
  TvxSkinMenu& m = p.Menu();
  // If this item was waiting for its submenu timer, the timer is stopped so the submenu does not
  // open after the mouse leaves.
  if (m.pendingItem_ == this) {
    m.StopSubmenuTimer();
    m.pendingItem_ = nullptr;
  }
  p.RedrawItem(this);
}

void TvxSkinMenuItem::Click() {
  KeyboardSelected = false;
  const TMenuItem* s = source_.get();
  // A click does nothing when the item's submenu is already open or its source is disabled. Unlike
  // Enter, it passes true as the last argument.
  if (!SubmenuOpen && s && s->Enabled()) popup_.Menu().ActivateItem(&popup_, this, false, true);
}

// ---- animation ---------------------------------------------------------------------

bool TvxSkinMenuItem::Morphs() const {
  const TvxDataSkinMenuItem* d = popup_.ItemDef();
  const TvxSkinData* sd = popup_.SkinData();
  // Morphing needs an item definition, skin data with effects enabled and the definition's
  // morphing flag.
  return d && sd && sd->EnableSkinEffects() && d->morphing;
}

bool TvxSkinMenuItem::HasFrames() const {
  const TvxDataSkinMenuItem* d = popup_.ItemDef();
  const TvxSkinData* sd = popup_.SkinData();
  // Frame animation requires morphing off, so an item uses at most one of the two animation kinds.
  // It also needs a positive frame count, a non-empty animation rect and an item picture.
  return d && sd && sd->EnableSkinEffects() && !d->morphing && d->framecount > 0 && !d->animateskinrect.IsEmpty() &&
         popup_.ItemPicture();
}

bool TvxSkinMenuItem::Animates() const { return Morphs() || HasFrames(); }

void TvxSkinMenuItem::StartAnimation(bool forward) {
  animForward_ = forward;
  if (HasFrames()) {
    const TvxDataSkinMenuItem* d = popup_.ItemDef();
    // Forward animation starts from frame 0 and counts up. Backward animation with
    // inactiveanimation starts one past the last frame, which drawing clamps to framecount.
    if (forward) {
      AnimFrame = 0;
    } else if (d->inactiveanimation) {
      AnimFrame = d->framecount + 1;
    } else {
      // Without inactiveanimation, the frame resets to 0 and no timer starts, so the item drops
      // straight back to its normal look.
      AnimFrame = 0;
      return;
    }
  }
  // The popup's timer is started only when the item morphs or has frames.
  if (Animates()) popup_.StartAnimationTimer();
}

bool TvxSkinMenuItem::AnimationStep() {
  if (Morphs()) {
    // A morph moves toward hot while the item is hot or its submenu is open. Tick returning false
    // means it has settled.
    if (!Morph.Tick(Hot || SubmenuOpen)) return false;
    popup_.RedrawItem(this);
    return true;
  }
  if (HasFrames()) {
    const int fc = popup_.ItemDef()->framecount;
    // Returns true while a frame changed and false once the end is reached. For example, with
    // framecount 4, forward goes 0→1→2→3→4, and the next step returns false.
    if (animForward_ && AnimFrame < fc) {
      ++AnimFrame;
    } else if (!animForward_ && AnimFrame > 0) {
      --AnimFrame;
    } else {
      return false;
    }
    popup_.RedrawItem(this);
    return true;
  }
  return false;
}

// ---- drawing -----------------------------------------------------------------------

void TvxSkinMenuItem::Draw(TCanvas& canvas) {
  // Items outside the visible part of the popup are skipped.
  if (!InView) return;
  const int w = ItemRect.Width(), h = ItemRect.Height();
  if (w <= 0 || h <= 0 || !source_.get()) return;
  TvxBitmap b;
  // Mid-morph, both the normal and the hot look are rendered, then blended by the skin's morph
  // kind and the current factor into b.
  if (Morphs() && !IsSeparator() && Morph.Between()) {
    TvxBitmap hot;
    Render(b, w, h, false);
    Render(hot, w, h, true);
    TvxEffectBmp a(b), z(hot);
    a.MorphByKind(popup_.ItemDef()->morphkind, z, Morph.Factor());
    a.CopyTo(b);
  } else {
    bool hot = Hot || SubmenuOpen;
    // While morphing, the settled morph state decides the look instead of the Hot and SubmenuOpen
    // flags.
    if (Morphs()) hot = Morph.AtHot();
    Render(b, w, h, hot);
  }
  // The item is composed off screen and copied to ItemRect in one BitBlt.
  BitBlt(canvas.Handle(), ItemRect.Left, ItemRect.Top, w, h, b.DC(), 0, 0, SRCCOPY);
}

void TvxSkinMenuItem::Render(TvxBitmap& out, int w, int h, bool hot) {
  out.SetSize(w, h);
  // The skinned look is used whenever the popup has an item definition.
  if (popup_.ItemDef()) {
    DrawSkinned(out, w, h, hot);
  } else {
    DrawPlain(out.Canvas(), w, h, hot);
  }
}

bool TvxSkinMenuItem::DrawHeader(TCanvas& c, int w, int h, bool skinned) {
  // Returns false for non-headers so the caller goes on drawing, and true once the header is
  // drawn.
  if (!IsHeader()) return false;
  const TvxSkinData* sd = popup_.SkinData();
  if (skinned && sd) {
    // The "menuheader" label definition is preferred, with "label" as the fallback.
    const auto* ld = FindControlDef<TvxDataSkinLabelControl>(sd, "menuheader");
    if (!ld) ld = FindControlDef<TvxDataSkinLabelControl>(sd, "label");
    const TvxBitmap* pic = ld ? PictureAt(sd, ld->pictureindex) : nullptr;
    if (ld && pic && !ld->skinrect.IsEmpty()) {
      TvxBitmap bar;
      // Builds a bar w pixels wide from the label's skin rect, keeping the ends set by the two
      // offsets.
      CreateHSkinImage(ld->lefttoppoint.X, ld->skinrect.Width() - ld->righttoppoint.X, bar, ld->stretcheffect, w,
                       ld->skinrect, *pic);
      // The bar's height is clipped to the item height.
      BitBlt(c.Handle(), 0, 0, bar.Width(), std::min(bar.Height(), h), bar.DC(), 0, 0, SRCCOPY);
      // Tahoma is used when the skin gives no font name, and the height is clamped to ±200.
      c.Font().SetName(ld->fontname.empty() ? "Tahoma" : ld->fontname);
      c.Font().SetHeight(std::clamp(ld->fontheight, -200, 200));
      c.Font().SetStyle(ld->fontstyle);
      c.Font().SetColor(ld->fontcolor);
      TRect r = ld->clientrect;
      // The client rect widens by the item's extra width; for example, skin width 100 and w=160
      // add 60.
      r.Right += w - ld->skinrect.Width();
      TextOut(c, Caption(), r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      return true;
    }
  }
  // Fallback header when no skin is used or no usable label picture exists: shadow fill with
  // highlight-coloured text.
  c.Brush().SetStyle(bsSolid);
  c.Brush().SetColor(clBtnShadow);
  c.FillRect({0, 0, w, h});
  c.Font().SetColor(clBtnHighlight);
  TextOut(c, Caption(), {2, 2, w - 2, h - 2}, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  return true;
}

void TvxSkinMenuItem::DrawPlain(TCanvas& c, int w, int h, bool hot) {
  TMenuItem* src = source_.get();
  const int col = popup_.ImageColumnWidth();
  const bool sep = IsSeparator();
  c.Font().Assign(popup_.ItemFont());
  TColor text = clWindowText;
  c.Brush().SetStyle(bsSolid);
  // The hot look applies to everything except separators. Disabled text turns shadow-coloured only
  // in the non-hot branch.
  if (hot && !sep) {
    c.Brush().SetColor(kPlainHotFill);
    c.FillRect({0, 0, w, h});
    c.Brush().SetColor(clNavy);
    c.FrameRect({0, 0, w, h});
  } else {
    c.Brush().SetColor(clWindow);
    c.FillRect({0, 0, w, h});
    c.Brush().SetColor(clBtnFace);
    c.FillRect({0, 0, std::min(col, w), h});
    if (!src->Enabled()) text = clBtnShadow;
  }
  // A separator is a line at mid-height from the image column to the right edge.
  if (sep) {
    c.Pen().SetColor(clBtnShadow);
    c.MoveTo(col, h / 2);
    c.LineTo(w, h / 2);
    return;
  }
  // A header is drawn after the background and replaces the rest of the item.
  if (DrawHeader(c, w, h, false)) return;
  const TRect ta{2, 2, w - 2, h - 2};
  c.Font().SetColor(text);
  // An owner-draw handler replaces caption, shortcut, arrow and picture; it gets the inset rect
  // and the hot state.
  if (src->OnDrawItem) {
    src->OnDrawItem(src, c, ta, hot);
    return;
  }
  // The text starts after the image column and leaves 19 pixels on the right for the arrow. The
  // shortcut is right-aligned in the same rect.
  const TRect tr{ta.Left + col, ta.Top, ta.Right - 19, ta.Bottom};
  TextOut(c, src->Caption(), tr, DT_SINGLELINE | DT_VCENTER);
  if (src->ShortCut() != scNone)
    TextOut(c, ShortCutToText(src->ShortCut()), tr, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
  if (HasChildren()) SmallRightArrow(c, ta.Right - 7, h / 2 - 4, text);

  // Picture in the image column, or a glyph.
  TImageList* il = popup_.Images();
  // A list image counts only when its index is inside the list.
  const bool image = il && src->ImageIndex() >= 0 && src->ImageIndex() < il->Count();
  // The item's own bitmap takes precedence over the list image.
  const bool bitmap = src->HasBitmap() && !src->Bitmap().Empty();
  if (bitmap || image) {
    const int pw = bitmap ? src->Bitmap().Width() : il->Width();
    const int ph = bitmap ? src->Bitmap().Height() : il->Height();
    // Centred in the image column, never left of 0. For example, col 24 and pw 16 give x=4.
    const int x = std::max(0, (col - pw) / 2), y = (h - ph) / 2;
    if (bitmap) c.Draw(x, y, src->Bitmap());
    else il->Draw(c, x, y, src->ImageIndex(), src->Enabled());
    // A checked item with a picture shows the check as a frame one pixel around it.
    if (src->Checked()) {
      c.Brush().SetColor(text);
      c.FrameRect({x - 1, y - 1, x + pw + 1, y + ph + 1});
    }
    return;
  }
  // Without a picture, a system glyph is drawn by item name. Otherwise a check or radio mark
  // appears only when the item is checked.
  const int gx = ta.Left + 3, gy = h / 2 - 4;
  if (DrawSystemGlyph(c, src->Name(), gx, gy, text)) return;
  if (!src->Checked()) return;
  if (src->RadioItem()) {
    c.Pen().SetColor(text);
    c.Brush().SetStyle(bsSolid);
    c.Brush().SetColor(text);
    c.Ellipse(gx, gy, gx + 6, gy + 6);
  } else {
    DrawCheckImage(c, gx, gy, text);
  }
}

void TvxSkinMenuItem::DrawSkinned(TvxBitmap& out, int w, int h, bool hot) {
  TMenuItem* src = source_.get();
  // Render calls this only when ItemDef is non-null, so the dereference relies on that.
  const TvxDataSkinMenuItem& d = *popup_.ItemDef();
  const TvxBitmap* pic = popup_.ItemPicture();
  TCanvas& c = out.Canvas();
  c.Brush().SetStyle(bsSolid);
  c.Brush().SetColor(clWindow);
  // Clearing first leaves no stale pixels where the skin parts do not cover the bitmap.
  c.FillRect({0, 0, w, h});

  // Background (a separator is its divider and nothing else).
  if (IsSeparator()) {
    // A separator draws only its divider, stretched to w and clipped to h, and skips text and
    // glyphs.
    if (pic && !d.dividerrect.IsEmpty()) {
      TvxBitmap div;
      CreateHSkinImage(d.dividerleftoffset, d.dividerrightoffset, div, d.dividerstretcheffect, w, d.dividerrect, *pic);
      BitBlt(out.DC(), 0, 0, w, std::min(h, div.Height()), div.DC(), 0, 0, SRCCOPY);
    }
    return;
  }
  TRect srcRect = hot ? d.activeskinrect : d.skinrect;
  bool stretch = hot ? d.stretcheffect : d.inactivestretcheffect;
  // Frame k (1..framecount) is cut from animateskinrect. Frames are stacked vertically when that
  // rect is taller than skinrect, otherwise side by side. For example, height 80 with 4 frames
  // gives 20-pixel frames, and k=2 covers rows 20..40.
  if (HasFrames() && AnimFrame > 0) {
    const int fc = d.framecount;
    const int k = std::min(AnimFrame, fc);
    const TRect& a = d.animateskinrect;
    if (d.skinrect.Height() < a.Height()) {
      const int fh = a.Height() / fc;
      srcRect = {a.Left, a.Top + (k - 1) * fh, a.Right, a.Top + k * fh};
    } else {
      const int fw = a.Width() / fc;
      srcRect = {a.Left + (k - 1) * fw, a.Top, a.Left + k * fw, a.Bottom};
    }
    // Inactive frames stretch when the active look does.
    if (!hot && !d.inactivestretcheffect && d.stretcheffect) stretch = true;
  }
  const TvxBitmap* bg = popup_.ItemsBackground();
  // An inactive transparent item copies the popup's items background at its own position.
  if (!hot && d.inactivetransparent && bg) {
    BitBlt(out.DC(), 0, 0, w, h, bg->DC(), ItemRect.Left, ItemRect.Top, SRCCOPY);
  } else if (pic && !srcRect.IsEmpty()) {
    TvxBitmap part;
    // With skin size, only the width stretches between the item offsets. Otherwise the piece
    // stretches to w×h around a centre rect that keeps a quarter of the height at top and bottom;
    // for example, sh=20 keeps rows 5..15.
    if (popup_.Menu().UseSkinSize()) {
      CreateHSkinImage(d.itemleftoffset, d.itemrightoffset, part, stretch, w, srcRect, *pic);
    } else {
      const int sw = srcRect.Width(), sh = srcRect.Height();
      part.SetSize(w, h);
      CreateStretchImage(part, *pic, srcRect, {d.itemleftoffset, sh / 4, sw - d.itemrightoffset, sh - sh / 4}, true);
    }
    BitBlt(out.DC(), 0, 0, w, std::min(h, part.Height()), part.DC(), 0, 0, SRCCOPY);
  }

  TRect tr = d.textrect;
  // The text rect grows with the width always, and with the height only when skin size is off.
  tr.Right += w - d.skinrect.Width();
  if (!popup_.Menu().UseSkinSize()) tr.Bottom += h - d.skinrect.Height();
  // When the skin has an image rect, pictures go there and the text needs no offset. Otherwise the
  // text moves past the image column, or 16 pixels without an image list.
  const int imgOff = !d.imagerect.IsEmpty() ? 0 : (popup_.Images() ? popup_.ImageColumnWidth() : 16);
  c.Font().Assign(popup_.ItemFont());
  const TColor fontColor = hot ? d.activefontcolor : src->Enabled() ? d.fontcolor : d.unenabledfontcolor;
  c.Font().SetColor(fontColor);
  if (src->OnDrawItem) {
    src->OnDrawItem(src, c, tr, hot);
    return;
  }
  // Unlike the plain look, owner drawing here comes before the header check.
  if (DrawHeader(c, w, h, true)) return;

  // Caption and shortcut.
  TRect cr{tr.Left + imgOff, 0, tr.Right - 16, 0};
  c.ApplyFont();
  // DT_CALCRECT only measures the caption height, which is then centred in tr. Odd font heights
  // move the text up one pixel.
  DrawText(c.Handle(), src->Caption(), cr, DT_CALCRECT | DT_SINGLELINE);
  const int th = cr.Height();
  int top = tr.Top + (tr.Height() - th) / 2;
  if (c.Font().Height() % 2 != 0) --top;
  const TRect line{tr.Left + imgOff, top, tr.Right - 16, top + th};
  TextOut(c, src->Caption(), line, DT_SINGLELINE);
  if (src->ShortCut() != scNone)
    TextOut(c, ShortCutToText(src->ShortCut()), line, DT_SINGLELINE | DT_RIGHT | DT_NOPREFIX);

  // Submenu arrow.
  if (HasChildren()) {
    // A skin arrow is centred in a strip five pixels wider than itself at the right of tr. Without
    // one, the small drawn arrow is used in fontColor.
    const TRect ar = hot ? d.activearrowimagerect : d.arrowimagerect;
    if (pic && !ar.IsEmpty()) {
      const TPoint p = CentredIn({tr.Right - ar.Width() - 5, tr.Top, tr.Right, tr.Bottom}, ar.Width(), ar.Height());
      DrawSkinGlyph(c, *pic, ar, p.X, p.Y);
    } else {
      SmallRightArrow(c, tr.Right - 7, tr.Top + tr.Height() / 2 - 4, fontColor);
    }
  }

  // Picture or glyph.
  const TColor glyphColor = d.useimagecolor ? (hot ? d.activeimagecolor : d.imagecolor) : fontColor;
  TImageList* il = popup_.Images();
  const bool image = il && src->ImageIndex() >= 0 && src->ImageIndex() < il->Count();
  const bool bitmap = src->HasBitmap() && !src->Bitmap().Empty();
  if (bitmap || image) {
    const int pw = bitmap ? src->Bitmap().Width() : il->Width();
    const int ph = bitmap ? src->Bitmap().Height() : il->Height();
    // The picture is centred in the skin's image rect, or placed at the left of the text rect and
    // centred vertically.
    const TPoint p = !d.imagerect.IsEmpty() ? CentredIn(d.imagerect, pw, ph)
                                            : TPoint{tr.Left + 2, tr.Top + (tr.Height() - ph) / 2};
    if (bitmap) c.Draw(p.X, p.Y, src->Bitmap());
    else il->Draw(c, p.X, p.Y, src->ImageIndex(), src->Enabled());
    if (src->Checked()) {
      c.Brush().SetStyle(bsSolid);
      c.Brush().SetColor(glyphColor);
      c.FrameRect({p.X - 1, p.Y - 1, p.X + pw + 1, p.Y + ph + 1});
    }
    return;
  }
  const bool inRect = !d.imagerect.IsEmpty();
  // The glyph origin sits 4 pixels left of and above the centre of the image rect, or at the left
  // of the text rect.
  const int gx = inRect ? d.imagerect.Left + d.imagerect.Width() / 2 - 4 : tr.Left + 2;
  const int gy = inRect ? d.imagerect.Top + d.imagerect.Height() / 2 - 4 : tr.Top + tr.Height() / 2 - 4;
  if (DrawSystemGlyph(c, src->Name(), gx, gy, glyphColor)) return;
  if (!src->Checked()) return;
  const TRect box = inRect ? d.imagerect : TRect{tr.Left + 2, tr.Top, tr.Left + 2 + 16, tr.Bottom};
  // The skin mark depends on radio versus check and on hot.
  const TRect mark = src->RadioItem() ? (hot ? d.activeradioimagerect : d.radioimagerect)
                                      : (hot ? d.activecheckimagerect : d.checkimagerect);
  // A skin mark is centred in box; without one, a drawn dot or check goes at the glyph origin.
  if (pic && !mark.IsEmpty()) {
    const TPoint p = CentredIn(box, mark.Width(), mark.Height());
    DrawSkinGlyph(c, *pic, mark, p.X, p.Y);
  } else if (src->RadioItem()) {
    c.Pen().SetColor(glyphColor);
    c.Brush().SetStyle(bsSolid);
    c.Brush().SetColor(glyphColor);
    c.Ellipse(gx, gy, gx + 6, gy + 6);
  } else {
    DrawCheckImage(c, gx, gy, glyphColor);
  }
}

}  // namespace vx

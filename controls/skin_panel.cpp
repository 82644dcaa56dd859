// TvxSkinPanel, TvxSkinPaintPanel, TvxSkinGroupBox: the client rectangle, the
// painting paths (plain, transparent, free-sized caption, split, borderless,
// background picture), the caption, checking and rolling up.
#include "controls/skin_panel.h"

#include "controls/skin_bevel.h"
#include "controls/skin_splitter.h"
#include "controls/skin_textlabel.h"

#include <algorithm>

#include "platform/gfx/dc.h"
#include "raster/parent_image.h"
#include "raster/skin_draw.h"
#include "raster/skin_image.h"
#include "raster/vx_bitmap.h"
#include "skin/vxMessages.h"
#include "skin/vxSkinControls.h"
#include "skin/vxSkinControlsButtons.h"
#include "skin/vxSkinData.h"

namespace vx {

namespace {
// Width of the roll-up button at the caption's right end.
constexpr int kRollButtonWidth = 10;

// The piece of pic at src drawn at (x, y) with its bottom-left pixel's colour left out.
void DrawKeyed(TCanvas& c, int x, int y, const TvxBitmap* pic, const TRect& src) {
  TvxBitmap piece;
  PicturePiece(piece, pic, src);
  if (piece.Empty()) return;
  const uint32_t px = piece.Pixel(0, piece.Height() - 1);
  // The pixel's low and high bytes trade places to make the TColor, so a pixel 0x00112233 gives
  // 0x00332211; that colour is left undrawn.
  piece.SetTransparentColor(TColor(((px >> 16) & 0xFF) | (px & 0xFF00) | ((px & 0xFF) << 16)));
  piece.Draw(c, x, y);
}

void Frame3D(TCanvas& c, const TRect& r, TColor topLeft, TColor bottomRight) {
  // An empty rectangle gets no frame at all.
  if (r.IsEmpty()) return;
  DrawFrame3D(c, r, topLeft, bottomRight);
}
}  // namespace

// ---- TvxSkinPanel ----------------------------------------------------------------------

TvxSkinPanel::TvxSkinPanel(TComponent* owner) : TvxSkinCustomControl(owner) {
  width_ = 150;
  height_ = 150;
  // Name of the skin section looked up for this control; TvxSkinGroupBox sets its own.
  skinDataName_ = "panel";
  // Panels start out painted by parts; TvxSkinPaintPanel turns this off.
  SetPaintByParts(true);
  controlStyle_ |= csAcceptsControls | csSetCaption;
}

// ---- properties -------------------------------------------------------------------------

void TvxSkinPanel::SetCaptionMode(bool v) {
  // Caption mode changes both the look and the client rectangle (AdjustClientRect takes the
  // caption height off), so both repaint and realign follow.
  captionMode_ = v;
  Invalidate();
  Realign();
}

void TvxSkinPanel::SetDefaultCaptionHeight(int v) {
  // Negative heights are stored as 0, e.g. -5 gives 0.
  defaultCaptionHeight_ = std::max(0, v);
  ResolveSkinDef();
  // The default caption height only shapes the panel in caption mode, and only in the plain look
  // or when the skin size is ignored; otherwise nothing is redrawn.
  if ((defIndex_ == -1 || !useSkinSize_) && captionMode_) {
    Invalidate();
    Realign();
  }
}

void TvxSkinPanel::SetDefaultAlignment(TAlignment v) {
  defaultAlignment_ = v;
  // Only DrawPlainCaption reads defaultAlignment_; skinned captions use the definition's
  // alignment.
  if (defIndex_ == -1 && captionMode_) Invalidate();
}

void TvxSkinPanel::SetBorderStyle(TvxSkinBorderStyle v) {
  borderStyle_ = v;
  // Borderless() reads borderStyle_, so the definition is resolved again before the repaint.
  ResolveSkinDef();
  // The skinned client rectangle depends on it too (a borderless panel).
  Invalidate();
  Realign();
}

void TvxSkinPanel::SetRibbonStyle(bool v) {
  ribbonStyle_ = v;
  Invalidate();
  Realign();
}

void TvxSkinPanel::SetCheckedMode(bool v) {
  checkedMode_ = v;
  Invalidate();
}

void TvxSkinPanel::SetChecked(bool v) {
  checked_ = v;
  // Outside checked mode the state is stored but not shown.
  if (checkedMode_) Invalidate();
  if (autoEnabledControls_ && checkedMode_) {
    // Deliberately every child, whatever it was before.
    std::vector<TControl*> children(controls_.begin(), controls_.end());
    for (TControl* c : children)
      if (!c->IsPopup()) c->SetEnabled(v);
  }
  // The handler is copied first and fires on every call, even when the value is unchanged or
  // checked mode is off.
  if (TNotifyEvent e = OnChecked) e(this);
}

void TvxSkinPanel::SetRollUpMode(bool v) {
  rollUpMode_ = v;
  if (captionMode_) Invalidate();
}

void TvxSkinPanel::SetGlyph(const TBitmap& b) {
  glyph_.Assign(b);
  Invalidate();
}

void TvxSkinPanel::SetNumGlyphs(int v) {
  // CaptionPictureWidth divides by this count, so it stays 1 or 2: 0 becomes 1 and 3 becomes 2.
  numGlyphs_ = std::clamp(v, 1, 2);
  Invalidate();
}

void TvxSkinPanel::SetSpacing(int v) {
  spacing_ = v;
  Invalidate();
}

void TvxSkinPanel::SetCaptionImageList(TImageList* v) {
  captionImageList_.Set(v);
  Invalidate();
}

void TvxSkinPanel::SetCaptionImageIndex(int v) {
  captionImageIndex_ = v;
  Invalidate();
}

void TvxSkinPanel::SetImagePosition(TvxImagePosition v) {
  imagePosition_ = v;
  Invalidate();
}

void TvxSkinPanel::SetTransparentMode(bool v) {
  // An unchanged value returns early, with no repaint and no notice to the children.
  if (v == transparentMode_) return;
  transparentMode_ = v;
  Invalidate();
  // Children hear of the new background only at run time and once loading has finished.
  if (!Designing() && !HasState(csLoading)) NotifyChildrenBackground();
}

void TvxSkinPanel::SetEmptyDrawing(bool v) {
  emptyDrawing_ = v;
  Invalidate();
  Realign();
}

void TvxSkinPanel::SetUseSkinSize(bool v) {
  useSkinSize_ = v;
  Invalidate();
  Realign();
}

// Tries each skinned control kind in turn and hands the first match the skin; returns false when c
// is none of them.
bool TvxSkinPanel::PassSkinData(TControl* c, TvxSkinData* skin) {
  if (auto* w = dynamic_cast<TvxSkinControl*>(c)) {
    w->SetSkinData(skin);
  } else if (auto* g = dynamic_cast<TvxGraphicSkinControl*>(c)) {
    g->SetSkinData(skin);
  } else if (auto* b = dynamic_cast<TvxSkinBevel*>(c)) {
    b->SetSkinData(skin);
  } else if (auto* s = dynamic_cast<TvxSkinSplitter*>(c)) {
    s->SetSkinData(skin);
  } else if (auto* l = dynamic_cast<TvxSkinTextLabel*>(c)) {
    l->SetSkinData(skin);
  } else {
    return false;
  }
  return true;
}

void TvxSkinPanel::Notification(TComponent* component, TOperation operation) {
  TvxSkinCustomControl::Notification(component, operation);
  // When the image-list holder reports that the notice concerned its list, the caption is
  // repainted.
  if (captionImageList_.Notification(component, operation)) Invalidate();
}

// ---- definition --------------------------------------------------------------------------

void TvxSkinPanel::ResolveSkinDef() {
  TvxSkinCustomControl::ResolveSkinDef();
  if (defIndex_ == -1) return;
  // Only a panel definition can fill the panel values below.
  const auto* d = dynamic_cast<const TvxDataSkinPanelControl*>(Definition());
  if (!d) {
    SetDefIndex(-1);  // another kind of definition: the plain look
    return;
  }
  // The definition's values are copied over this panel's TvxPanelValues base, as the other members
  // of this file then read them.
  static_cast<TvxPanelValues&>(*this) = *d;
}

const TvxBitmap* TvxSkinPanel::BackgroundPicture() const {
  const TvxSkinData* sd = LoadedSkin();
  // Null without a loaded skin or in the plain look; otherwise the picture at bgpictureindex.
  return sd && defIndex_ != -1 ? SkinPictureAt(*sd, bgpictureindex) : nullptr;
}

bool TvxSkinPanel::Borderless() const {
  // Borderless needs all three: no border style, sizing mode 1 and no caption.
  return borderStyle_ == TvxSkinBorderStyle::bvNone && geo_.SizingMode == 1 && !captionMode_;
}

void TvxSkinPanel::ChangeSkinData() {
  TvxSkinCustomControl::ChangeSkinData();
  // A control being destroyed is neither re-rolled nor realigned.
  if (HasState(csDestroying)) return;
  if (realHeight_ != -1) {
    // Rolled up: rolled up again for the new skin, the height to come back to kept.
    rolling_ = true;
    // rolling_ keeps CanAutoSize from resizing the panel during this height change.
    SetHeight(RolledUpHeight());
    rolling_ = false;
  } else {
    Realign();
  }
}

// ---- client rectangle ----------------------------------------------------------------------

void TvxSkinPanel::AdjustClientRect(TRect& r) {
  // At run time an empty-drawing panel keeps the whole rectangle as client area.
  if (emptyDrawing_ && !Designing()) return;
  ResolveSkinDef();
  // Plain look or design time: 1 pixel off for a border, then the caption height off the top, or
  // off the bottom in ribbon style. A 150x150 framed panel with caption 20 gives {1,21,149,149}.
  if (defIndex_ == -1 || Designing()) {
    if (borderStyle_ != TvxSkinBorderStyle::bvNone) r = r.Inflate(-1, -1);
    if (captionMode_) {
      if (ribbonStyle_) {
        r.Bottom -= defaultCaptionHeight_;
      } else {
        r.Top += defaultCaptionHeight_;
      }
    }
    return;
  }
  RefreshGeometry();
  const TRect incoming = r;
  // A background picture or a borderless panel keeps the full rectangle; otherwise the skin's
  // client rectangle for the current size is used.
  if (!BackgroundPicture() && !Borderless()) r = geo_.NewClRect;
  // When the skin size is ignored the caption edge is measured from the incoming rectangle, e.g.
  // top 0 and caption 20 give top 20, the other sides staying from the skin.
  if (!useSkinSize_ && captionMode_) {
    if (ribbonStyle_) {
      r.Bottom = incoming.Bottom - defaultCaptionHeight_;
    } else {
      r.Top = incoming.Top + defaultCaptionHeight_;
    }
  }
}

// ---- painting -------------------------------------------------------------------------------

void TvxSkinPanel::Paint() {
  // Paths are tried in order: transparent, free-size caption, plain or whole stretched, borderless
  // by parts, background picture, then the split painting at the end.
  if (emptyDrawing_ && !Designing()) return;
  const int w = width_, h = height_;
  // A panel with no width or height paints nothing.
  if (w < 1 || h < 1) return;
  ResolveSkinDef();
  RefreshGeometry();
  const bool skinned = defIndex_ != -1;
  try {
    // Transparent: the parent's image goes into the bitmap first, then the group-box caption, or
    // only a one-pixel frame in the skin's shadow colour.
    if (skinned && transparentMode_) {
      TvxBitmap bmp(w, h);
      GetParentImage(this, &bmp.Canvas());
      if (captionMode_) {
        DrawTransparentCaption(bmp.Canvas());
      } else if (borderStyle_ != TvxSkinBorderStyle::bvNone) {
        TCanvas& c = bmp.Canvas();
        c.Brush().SetStyle(bsSolid);
        c.Brush().SetColor(skinData_->SkinColors.cbtnshadow);
        c.FrameRect(bmp.BoundsRect());
      }
      // PanelPaintHook lets TvxSkinPaintPanel draw over the finished bitmap before it reaches the
      // screen.
      PanelPaintHook(bmp.Canvas());
      bmp.Draw(Canvas(), 0, 0);
      return;
    }
    // A skinned caption panel not held to the skin size draws body and caption bar at any size.
    if (skinned && !useSkinSize_ && captionMode_) {
      TvxBitmap bmp(w, h);
      DrawFreeSizeCaption(bmp);
      bmp.Draw(Canvas(), 0, 0);
      return;
    }
    // The plain look, and stretched skins not painted by parts, go to the generic whole-control
    // painting.
    if (!skinned || (!PaintByParts() && geo_.stretcheffect)) {
      TvxSkinControlCore<TCustomControl>::Paint();
      return;
    }
    // A borderless panel painted by parts shows only the client piece over its whole area.
    if (Borderless() && PaintByParts()) {
      TvxBitmap bmp(w, h);
      DrawClientPieceOver(bmp, bmp.BoundsRect());
      bmp.Draw(Canvas(), 0, 0);
      return;
    }
    if (const TvxBitmap* bg = BackgroundPicture()) {
      TvxBitmap bmp(w, h);
      DrawBackgroundPicture(bmp, *bg);
      PanelPaintHook(bmp.Canvas());
      bmp.Draw(Canvas(), 0, 0);
      return;
    }
  } catch (const Exception&) {
    // Only the paths inside the try are covered; the split painting below sits outside it.
    return;  // painting never throws
  }
  // The split painting: the frame from strips, the client piece on the canvas.
  TvxSkinCustomControl::Paint();
}

void TvxSkinPanel::DrawClientPieceOver(TvxBitmap& bmp, const TRect& area) {
  const TvxSkinGeometry& g = geo_;
  // The client piece in picture coordinates: clientrect is offset by skinrect's top-left, so
  // skinrect left/top 10,20 and clientrect {5,5,45,35} give {15,25,55,55}.
  const TRect piece{g.skinrect.Left + g.clientrect.Left, g.skinrect.Top + g.clientrect.Top,
                    g.skinrect.Left + g.clientrect.Right, g.skinrect.Top + g.clientrect.Bottom};
  const int cw = piece.Width(), ch = piece.Height();
  // An empty piece or area tiles nothing (no endless loop on a step of 0).
  if (cw <= 0 || ch <= 0 || area.IsEmpty()) return;
  TvxBitmap p;
  PicturePiece(p, g.SkinPicture, piece);
  if (p.Empty()) return;
  // Unstretched: the piece is tiled, e.g. 40 wide over an area 100 wide at x offsets 0, 40 and 80
  // from the area's left.
  if (!g.stretcheffect) {
    for (int y = area.Top; y < area.Bottom; y += ch)
      for (int x = area.Left; x < area.Right; x += cw) p.DrawTo(bmp, x, y);
  } else if (g.stretchtype == vxstHorz) {
    TvxBitmap s(cw, area.Height());
    p.DrawToRect(s, s.BoundsRect(), p.BoundsRect());
    for (int x = area.Left; x < area.Right; x += cw) s.DrawTo(bmp, x, area.Top);
  } else if (g.stretchtype == vxstVert) {
    TvxBitmap s(area.Width(), ch);
    p.DrawToRect(s, s.BoundsRect(), p.BoundsRect());
    for (int y = area.Top; y < area.Bottom; y += ch) s.DrawTo(bmp, area.Left, y);
  } else {
    p.DrawToRect(bmp, area, p.BoundsRect());
  }
}

void TvxSkinPanel::DrawBackgroundPicture(TvxBitmap& bmp, const TvxBitmap& pic) {
  const int pw = pic.Width(), ph = pic.Height();
  const int w = bmp.Width(), h = bmp.Height();
  // An empty picture would give a loop step of 0, so it draws nothing.
  if (pw <= 0 || ph <= 0) return;
  if (!geo_.stretcheffect) {
    for (int y = 0; y < h; y += ph)
      for (int x = 0; x < w; x += pw) pic.DrawTo(bmp, x, y);
  } else if (geo_.stretchtype == vxstHorz) {
    TvxBitmap s(pw, h);
    pic.DrawToRect(s, s.BoundsRect(), pic.BoundsRect());
    for (int x = 0; x < w; x += pw) s.DrawTo(bmp, x, 0);
  } else if (geo_.stretchtype == vxstVert) {
    TvxBitmap s(w, ph);
    pic.DrawToRect(s, s.BoundsRect(), pic.BoundsRect());
    for (int y = 0; y < h; y += ph) s.DrawTo(bmp, 0, y);
  } else if (!geo_.NewClRect.IsEmpty()) {
    pic.DrawToRect(bmp, geo_.NewClRect, pic.BoundsRect());
  }
}

void TvxSkinPanel::DrawSkinImage(TvxBitmap& bmp) {
  if (Borderless()) {
    DrawClientPieceOver(bmp, bmp.BoundsRect());
    return;
  }
  DrawSkinPart(bmp, geo_.SkinPicture, geo_.skinrect);
  // captionRect_ is in control coordinates: the definition's rectangle as is at sizing mode 0,
  // otherwise mapped onto the current size by MapSkinRect.
  captionRect_ = geo_.SizingMode == 0 ? captionrect : MapSkinRect(captionrect);
  // The caption is drawn only in caption mode, with text, and when the definition has a caption
  // rectangle.
  if (captionMode_ && !text_.empty() && !captionrect.IsEmpty()) DrawSkinCaption(bmp.Canvas());
}

void TvxSkinPanel::DrawDefaultImage(TvxBitmap& bmp) {
  TCanvas& c = bmp.Canvas();
  const TRect r = bmp.BoundsRect();
  c.Brush().SetStyle(bsSolid);
  c.Brush().SetColor(clBtnFace);
  c.FillRect(r);
  // bvFrame uses the shadow on all sides; bvRaised puts the highlight top-left; bvLowered puts it
  // bottom-right.
  switch (borderStyle_) {
    case TvxSkinBorderStyle::bvFrame: Frame3D(c, r, clBtnShadow, clBtnShadow); break;
    case TvxSkinBorderStyle::bvRaised: Frame3D(c, r, clBtnHighlight, clBtnShadow); break;
    case TvxSkinBorderStyle::bvLowered: Frame3D(c, r, clBtnShadow, clBtnHighlight); break;
    case TvxSkinBorderStyle::bvNone: break;
  }
  if (captionMode_) DrawPlainCaption(c);
}

// ---- caption pieces ------------------------------------------------------------------------

int TvxSkinPanel::CaptionPictureWidth() const {
  // The glyph is a strip of numGlyphs_ frames, so a 32-pixel glyph with 2 frames is 16 wide; the
  // image list counts only without a glyph and with an index inside it.
  if (glyph_.Width() > 0) return glyph_.Width() / numGlyphs_;
  TImageList* il = captionImageList_.get();
  if (il && captionImageIndex_ >= 0 && captionImageIndex_ < il->Count()) return il->Width();
  return 0;
}

int TvxSkinPanel::CaptionPictureHeight() const {
  if (glyph_.Width() > 0) return glyph_.Height();
  TImageList* il = captionImageList_.get();
  if (il && captionImageIndex_ >= 0 && captionImageIndex_ < il->Count()) return il->Height();
  return 0;
}

void TvxSkinPanel::DrawCaptionPicture(TCanvas& c, int x, int y) {
  if (glyph_.Width() > 0 && glyph_.Height() > 0) {
    // Frame 2 is used only when the panel is disabled and the strip has two frames; otherwise
    // frame 1.
    DrawGlyph(c, x, y, !enabled_ && numGlyphs_ == 2 ? 2 : 1, numGlyphs_, glyph_);
    return;
  }
  TImageList* il = captionImageList_.get();
  if (il && captionImageIndex_ >= 0 && captionImageIndex_ < il->Count()) il->Draw(c, x, y, captionImageIndex_, enabled_);
}

void TvxSkinPanel::SetCaptionFont(TFont& f, TColor color) {
  // The skin font needs a definition and UseSkinFont; the charset and the given colour are applied
  // in every case.
  if (defIndex_ != -1 && UseSkinFont()) {
    SetSkinFont(f, fontname, fontheight, fontstyle);
  } else {
    f.Assign(defaultFont_);
  }
  f.SetCharset(SkinCharset(skinData_, defaultFont_));
  f.SetColor(color);
}

TRect TvxSkinPanel::CaptionHitArea() const {
  if (defIndex_ == -1) {
    // Plain look: the caption strip inside the border, at the bottom in ribbon style; 150x150 with
    // caption 20 gives {1,130,149,149}.
    return ribbonStyle_ ? TRect{1, height_ - defaultCaptionHeight_, width_ - 1, height_ - 1}
                        : TRect{1, 1, width_ - 1, defaultCaptionHeight_};
  }
  // Skinned: the rectangle stored by the last caption painting.
  return captionRect_;
}

void TvxSkinPanel::DrawSkinCaption(TCanvas& c) {
  TRect area = captionRect_;
  // Roll-up mode keeps the caption's right end for the roll-up button.
  if (rollUpMode_) area.Right -= 12;
  const TvxBitmap* pic = geo_.SkinPicture;
  // 1. The check box at the left.
  checkArea_ = {};
  if (checkedMode_) {
    const TRect src = checked_ ? checkimagerect : uncheckimagerect;
    if (!src.IsEmpty() && pic) {
      // The picture is centred on the caption: area top 0 and height 20 with a 13-pixel picture
      // give y = 10 - 6 = 4.
      const int y = area.Top + area.Height() / 2 - src.Height() / 2;
      DrawKeyed(c, area.Left, y, pic, src);
      checkArea_ = {area.Left, y, area.Left + src.Width(), y + src.Height()};
      area.Left += src.Width() + 2;
    } else {
      // A skin without check pictures: a small box in the caption's colour,
      // so that the state still shows.
      const int s = std::min(13, std::max(1, area.Height() - 2));
      const int y = area.Top + area.Height() / 2 - s / 2;
      checkArea_ = {area.Left, y, area.Left + s, y + s};
      c.Brush().SetStyle(bsSolid);
      c.Brush().SetColor(fontcolor);
      c.FrameRect(checkArea_);
      if (checked_) DrawCheckImage(c, area.Left + 2, y + 2, fontcolor);
      area.Left += s + 2;
    }
  }
  // 2. The font.
  SetCaptionFont(c.Font(), fontcolor);
  c.Brush().SetStyle(bsClear);
  c.ApplyFont();
  const TSize ext = c.TextExtent(text_);
  int ty = area.Top + area.Height() / 2 - ext.cy / 2;
  // A font of odd height moves the text up one pixel.
  if (std::abs(c.Font().Height()) % 2 == 1) --ty;
  // 3. The text's place by the definition's alignment.
  const int pw = CaptionPictureWidth();
  const int ph = CaptionPictureHeight();
  // The block is the text plus the picture and spacing when there is one; centred in an area 200
  // wide, an 80-pixel block starts 60 in.
  const int block = ext.cx + (pw > 0 ? pw + spacing_ : 0);
  int x = area.Left;
  if (alignment == taRightJustify) x = area.Right - block;
  if (alignment == taCenter) x = area.Left + (area.Width() - block) / 2;
  // 4. The image.
  int imageX = -1;
  int textX = x;
  if (pw > 0) {
    // With vxipLeft the image is pinned 2 pixels in from the left, and the text follows the
    // alignment but never starts over the image; otherwise the image leads the block.
    if (imagePosition_ == vxipLeft) {
      imageX = area.Left + 2;
      textX = alignment == taLeftJustify ? x : x + pw + spacing_;
      textX = std::max(textX, imageX + pw + spacing_);
    } else {
      imageX = x;
      textX = x + pw + spacing_;
    }
  }
  // 5. The roll-up button.
  if (rollUpMode_) {
    // The button lies just right of the shortened area, over the caption's full height.
    const TRect b{area.Right, captionRect_.Top, area.Right + kRollButtonWidth, captionRect_.Bottom};
    if (!markframerect.IsEmpty() && pic) {
      TvxBitmap piece;
      PicturePiece(piece, pic, markframerect);
      // The mark-frame picture is centred in the button.
      if (!piece.Empty()) piece.Draw(c, b.Left + (b.Width() - piece.Width()) / 2, b.Top + (b.Height() - piece.Height()) / 2);
    }
    // Arrow variant 4 is drawn while rolled up, 3 otherwise.
    DrawArrowImage(c, b, fontcolor, rollUpState_ ? 4 : 3);
  }
  // 6. The frame behind the text.
  if (!framerect.IsEmpty() && pic) {
    // The frame is the text width plus what framerect has beyond its text slot; inset is where the
    // slot starts. framerect 60 wide with an 8-pixel-in slot 40 wide gives a 70-pixel frame for
    // 50-pixel text.
    const int extra = framerect.Width() - frametextrect.Width();
    const int inset = frametextrect.IsEmpty() ? 0 : frametextrect.Left - framerect.Left;
    const int fw = ext.cx + extra;
    if (fw > 0) {
      TvxBitmap frame;
      // The frame image is built fw wide from framerect with the two frame offsets.
      CreateHSkinImage(frameleftoffset, framerightoffset, frame, false, fw, framerect, *pic);
      int fx = textX;
      // Left-aligned text moves right into the slot; otherwise the frame moves left by the inset,
      // taking a default-placed image with it.
      if (alignment == taLeftJustify) {
        textX += inset;
      } else {
        fx -= inset;
        if (imageX >= 0 && imagePosition_ == vxipDefault) imageX -= inset;
      }
      if (!frame.Empty()) frame.Draw(c, fx, captionRect_.Top);
    }
  }
  // 7. The text clipped to the caption, then the image.
  c.Brush().SetStyle(bsClear);
  // TextRect clips to the area, so long text ends before the roll-up button.
  c.TextRect(area, textX, ty, text_);
  if (imageX >= 0) DrawCaptionPicture(c, imageX, area.Top + area.Height() / 2 - ph / 2);
  // The brush is set back to solid for later drawing on this canvas.
  c.Brush().SetStyle(bsSolid);
}

void TvxSkinPanel::DrawPlainCaption(TCanvas& c) {
  const int w = width_, h = height_;
  const bool border = borderStyle_ != TvxSkinBorderStyle::bvNone;
  const int ch = defaultCaptionHeight_;
  // With a border the bar stays 1 pixel inside it: w 150, h 150, caption 20 give {1,1,149,20}, or
  // {1,130,149,149} in ribbon style.
  TRect bar = border ? TRect{1, 1, w - 1, ch} : TRect{0, 0, w, ch};
  if (ribbonStyle_) bar = border ? TRect{1, h - ch, w - 1, h - 1} : TRect{0, h - ch, w, h};
  // A border gives a sunken outer and raised inner frame; without one, a shadow outline and a
  // highlight inner edge.
  if (border) {
    Frame3D(c, bar, clBtnShadow, clBtnHighlight);
    Frame3D(c, bar.Inflate(-1, -1), clBtnHighlight, clBtnShadow);
  } else {
    Frame3D(c, bar, clBtnShadow, clBtnShadow);
    Frame3D(c, bar.Inflate(-1, -1), clBtnHighlight, clBtnFace);
  }
  captionRect_ = bar;
  TRect area = bar.Inflate(-2, -2);
  checkArea_ = {};
  if (checkedMode_) {
    // A 14x14 box 5 pixels in, centred on the bar: a bar from 1 with height 19 gives top 3 and
    // bottom 17; the text then starts 20 in.
    const TRect box{bar.Left + 5, bar.Top + bar.Height() / 2 - 7, bar.Left + 19, bar.Top + bar.Height() / 2 + 7};
    c.Brush().SetStyle(bsSolid);
    c.Brush().SetColor(clWindow);
    c.FillRect(box);
    c.Brush().SetColor(clBtnShadow);
    c.FrameRect(box);
    if (checked_) DrawCheckImage(c, box.Left + 3, box.Top + 2, clBtnText);
    checkArea_ = box;
    area.Left = bar.Left + 20;
  }
  if (rollUpMode_) {
    area.Right -= kRollButtonWidth;
    DrawArrowImage(c, {area.Right, bar.Top, area.Right + kRollButtonWidth, bar.Bottom}, clBtnText, rollUpState_ ? 4 : 3);
  }
  TFont& f = c.Font();
  f.Assign(defaultFont_);
  f.SetCharset(SkinCharset(skinData_, defaultFont_));
  // Disabled caption text takes the shadow colour.
  if (!enabled_) f.SetColor(clBtnShadow);
  c.Brush().SetStyle(bsClear);
  c.ApplyFont();
  const TSize ext = c.TextExtent(text_);
  const int pw = CaptionPictureWidth(), ph = CaptionPictureHeight();
  const int block = ext.cx + (pw > 0 ? pw + spacing_ : 0);
  // Left-aligned content starts 2 pixels in; the picture comes first and the text follows it.
  int x = area.Left + 2;
  if (defaultAlignment_ == taRightJustify) x = area.Right - block;
  if (defaultAlignment_ == taCenter) x = area.Left + (area.Width() - block) / 2;
  if (pw > 0) {
    DrawCaptionPicture(c, x, area.Top + area.Height() / 2 - ph / 2);
    x += pw + spacing_;
  }
  int ty = area.Top + area.Height() / 2 - ext.cy / 2;
  if (std::abs(f.Height()) % 2 == 1) --ty;
  c.TextRect(area, x, ty, text_);
  c.Brush().SetStyle(bsSolid);
}

void TvxSkinPanel::DrawTransparentCaption(TCanvas& c) {
  const TvxSkinData* sd = LoadedSkin();
  if (!sd) return;
  TColor color = sd->SkinColors.cbtntext;
  // The text colour is the stdlabel section's font colour when the skin has one, else the skin's
  // button-text colour.
  if (const auto* d = FindControlDef<TvxDataSkinStdLabelControl>(sd, "stdlabel")) color = d->fontcolor;
  SetCaptionFont(c.Font(), color);
  c.Brush().SetStyle(bsClear);
  c.ApplyFont();
  // An empty caption is measured as a space, so the strip height still follows the font.
  const TSize ext = c.TextExtent(text_.empty() ? std::string(" ") : text_);
  // Strip height is text height plus 5 and the outline runs at its middle: 16-pixel text gives 21
  // and mid 10.
  const int ah = ext.cy + 5;
  const int mid = ah / 2;
  // Content starts 5 pixels in, just after the line stub from 0 to 4.
  int x = 5;
  checkArea_ = {};
  if (checkedMode_) {
    const TRect src = checked_ ? checkimagerect : uncheckimagerect;
    // Only the skin's check pictures are drawn here; without them no box shows and checkArea_
    // stays empty.
    if (!src.IsEmpty() && geo_.SkinPicture) {
      DrawKeyed(c, x, mid - src.Height() / 2, geo_.SkinPicture, src);
      checkArea_ = {x, mid - src.Height() / 2, x + src.Width(), mid - src.Height() / 2 + src.Height()};
      x += src.Width() + 2;
    }
  }
  const int pw = CaptionPictureWidth(), ph = CaptionPictureHeight();
  if (pw > 0) {
    DrawCaptionPicture(c, x, mid - ph / 2);
    x += pw + spacing_;
  }
  c.TextOut(x, mid - ext.cy / 2, text_);
  // The outline resumes 3 pixels after the text, or after the picture when there is no text.
  int end = x + (text_.empty() ? 0 : ext.cx) + 3;
  if (rollUpMode_) {
    DrawArrowImage(c, {end, 0, end + kRollButtonWidth, ah}, color, rollUpState_ ? 4 : 3);
    // After the arrow the line resumes 9 pixels further on.
    end += 12 - 3;
  }
  // The whole top strip becomes the caption hit area for MouseUp.
  captionRect_ = {0, 0, width_, ah};
  // The group-box outline: from the left of the text round the control back to it.
  const int w = width_, h = height_;
  c.Pen().SetColor(sd->SkinColors.cbtnshadow);
  c.Pen().SetStyle(psSolid);
  // Line stub left of the text, then from after the caption round the right, bottom and left edges
  // back to the middle of the strip.
  c.MoveTo(0, mid);
  c.LineTo(4, mid);
  c.MoveTo(end, mid);
  c.LineTo(w - 1, mid);
  c.LineTo(w - 1, h - 1);
  c.LineTo(0, h - 1);
  c.LineTo(0, mid);
  c.Brush().SetStyle(bsSolid);
}

void TvxSkinPanel::DrawFreeSizeCaption(TvxBitmap& bmp) {
  const TvxSkinData* sd = LoadedSkin();
  if (!sd) return;
  // The body: the "panel" section at the full size.
  if (const auto* body = FindControlDef<TvxDataSkinCustomControl>(sd, "panel")) {
    TvxSkinGeometry g;
    g.CopyFrom(*body, *sd);
    int w = bmp.Width(), h = bmp.Height();
    g.Fit(true, w, h);
    g.Draw(bmp, g.SkinPicture, g.skinrect, false);
  } else {
    FillSolidRect(bmp.DC(), bmp.BoundsRect(), clBtnFace);
  }
  // The caption bar: this definition's caption rectangle without its outer
  // pixel, stretched over the top of the client area.
  const TRect& cl = geo_.NewClRect;
  // From the client rectangle's top to one pixel above the caption height: cl {3,3,147,147} with
  // caption 24 gives {3,3,147,23}.
  const TRect bar{cl.Left, cl.Top, cl.Right, defaultCaptionHeight_ - 1};
  // captionrect is relative to skinrect, so it is moved into picture coordinates, then shrunk by
  // one pixel on each side.
  const TRect src = captionrect.Offset(geo_.skinrect.Left, geo_.skinrect.Top).Inflate(-1, -1);
  if (!src.IsEmpty() && !bar.IsEmpty()) StretchPictureRect(bmp, bar, geo_.SkinPicture, src);
  captionRect_ = bar;
  // DrawSkinCaption lays out inside the captionRect_ just set.
  if (!text_.empty() && !bar.IsEmpty()) DrawSkinCaption(bmp.Canvas());
}

// ---- checking and rolling --------------------------------------------------------------

void TvxSkinPanel::MouseUp(TMouseBtn button, TShiftState shift, int x, int y) {
  TvxSkinCustomControl::MouseUp(button, shift, x, y);
  // The base handling runs first; only a left release on a caption-mode panel goes on.
  if (HasState(csDestroying) || button != mbLeft || !captionMode_) return;
  const TPoint p{x, y};
  // The check area counts only when skinned; in the plain look the box lies inside the caption bar
  // anyway.
  const bool inCaption = CaptionHitArea().Contains(p) || (defIndex_ != -1 && checkArea_.Contains(p));
  if (!inCaption) return;
  const TComponentCall call(this);
  if (checkedMode_) SetChecked(!checked_);
  // SetChecked runs the OnChecked handler, so the panel is checked to be alive before its roll-up
  // state is touched.
  if (!call.Alive()) return;
  if (rollUpMode_) SetRollUpState(!rollUpState_);
}

int TvxSkinPanel::RolledUpHeight() {
  ResolveSkinDef();
  // Plain look or ignored skin size: caption height plus one, e.g. 20 gives 21.
  if (defIndex_ == -1 || !useSkinSize_) return defaultCaptionHeight_ + 1;
  // The frame without its client area; the same at any height.
  return std::max(1, geo_.SkinHeight() - geo_.clientrect.Height());
}

void TvxSkinPanel::SetRollUpState(bool v) {
  if (v == rollUpState_) return;
  const TComponentCall call(this);
  // Outside roll-up mode only the constraints come back and the state clears: no height change and
  // no event.
  if (!rollUpMode_) {
    // Restored from the values saved at the last roll.
    SetConstraints(savedConstraints_);
    rollUpState_ = false;
    return;
  }
  // The constraints are saved and cleared, so the height change in RollUp is not bound by them.
  savedConstraints_ = constraints_;
  SetConstraints({});
  rollUpState_ = v;
  RollUp(v);
  if (!call.Alive()) return;
  // The event fires only when the panel survived the roll.
  if (TNotifyEvent e = OnChangeRollUpState) e(this);
}

void TvxSkinPanel::RollUp(bool up) {
  rolling_ = true;
  // realHeight_ of -1 means not rolled; the height is saved only on the first roll up, and
  // alignment stops while the children are hidden.
  if (up && realHeight_ == -1) {
    realHeight_ = height_;
    DisableAlign();
    std::vector<TControl*> children(controls_.begin(), controls_.end());
    for (TControl* c : children)
      if (!c->IsPopup()) c->SetVisible(false);
    SetHeight(RolledUpHeight());
  } else if (!up && realHeight_ != -1) {
    // The height comes back before the children are shown and alignment resumes.
    SetHeight(realHeight_);
    realHeight_ = -1;
    // Every child comes back, also one hidden before the roll.
    std::vector<TControl*> children(controls_.begin(), controls_.end());
    for (TControl* c : children)
      if (!c->IsPopup()) c->SetVisible(true);
    EnableAlign();
  }
  rolling_ = false;
  // Repaints for the arrow of the new state.
  Invalidate();
}

bool TvxSkinPanel::CanAutoSize(int& w, int& h) {
  if (rolling_ || realHeight_ != -1) return false;  // no automatic sizing while rolled
  return TvxSkinCustomControl::CanAutoSize(w, h);
}

// ---- messages -------------------------------------------------------------------------------

void TvxSkinPanel::RepaintIfTransparent() {
  // Only a transparent panel depends on what lies beneath it.
  if (!transparentMode_) return;
  Invalidate();
  NotifyChildrenBackground();
}

void TvxSkinPanel::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_WINDOWPOSCHANGED: {
      // The base handles the move first; returning here keeps it from running twice.
      TvxSkinCustomControl::WndProc(m);
      if (HasState(csDestroying)) return;
      const auto* pos = FromLParam<WINDOWPOS>(m.LParam);
      // Only a real move changes the parent image under a transparent panel, so a size-only change
      // is skipped.
      if (transparentMode_ && pos && !(pos->flags & SWP_NOMOVE)) {
        Invalidate();
        NotifyChildrenBackground();
      }
      return;
    }
    case CM_TEXTCHANGED:
      // Text changes repaint only in caption mode; the message still goes on to the base.
      if (captionMode_) Invalidate();
      break;
    case CM_ENABLEDCHANGED:
      Invalidate();
      break;
    default: break;
  }
  TvxSkinCustomControl::WndProc(m);
}

// ---- TvxSkinPaintPanel --------------------------------------------------------------------

TvxSkinPaintPanel::TvxSkinPaintPanel(TComponent* owner) : TvxSkinPanel(owner) { SetPaintByParts(false); }

void TvxSkinPaintPanel::PanelPaintHook(TCanvas& c) {
  // Without a handler nothing is drawn; with one it gets the client rectangle as AdjustClientRect
  // shapes it.
  if (!OnPanelPaint) return;
  TRect r = ClientRect();
  AdjustClientRect(r);
  TvxPaintPanelEvent e = OnPanelPaint;
  e(c, r);
}

void TvxSkinPaintPanel::DrawDefaultImage(TvxBitmap& bmp) {
  // The plain look is drawn first so the handler paints over it.
  TvxSkinPanel::DrawDefaultImage(bmp);
  PanelPaintHook(bmp.Canvas());
}

void TvxSkinPaintPanel::DrawSkinImage(TvxBitmap& bmp) {
  TvxSkinPanel::DrawSkinImage(bmp);
  PanelPaintHook(bmp.Canvas());
}

void TvxSkinPaintPanel::WndProc(TMessage& m) {
  if (m.Msg == WM_ERASEBKGND) {
    // Outside a paint the panel paints itself into the given context.
    if (!InPaint()) PaintToDC(reinterpret_cast<HDC>(m.WParam));
    // A result of 1 marks the background as erased; inside a paint nothing is drawn here, as Paint
    // covers the whole control.
    m.Result = 1;
    return;
  }
  TvxSkinPanel::WndProc(m);
}

// ---- TvxSkinGroupBox ----------------------------------------------------------------------

TvxSkinGroupBox::TvxSkinGroupBox(TComponent* owner) : TvxSkinPanel(owner) {
  // Group boxes read the "groupbox" section and start in caption mode.
  skinDataName_ = "groupbox";
  SetCaptionMode(true);
}

void TvxSkinGroupBox::ResolveSkinDef() {
  TvxSkinPanel::ResolveSkinDef();
  // A caption below the client area cannot be drawn on the top strip.
  SetPaintByParts(!(defIndex_ != -1 && geo_.clientrect.Bottom <= captionrect.Top && !captionrect.IsEmpty()));
}

}  // namespace vx

// The face both skin button kinds share: definition values, properties, the
// state picture, font and colour, picture and caption, fade and frames, and
// the pieces of the menu kinds' faces.
#include "controls/button_face.h"

#include <algorithm>

#include "controls/button_press.h"
#include "menus/images_menu.h"
#include "raster/effect_bmp.h"
#include "raster/skin_image.h"
#include "raster/vx_bitmap.h"
#include "skin/vxSkinControlsButtons.h"
#include "skin/vxSkinData.h"

namespace vx {

// ---- the values of a button definition ----------------------------------------------------

void TvxButtonSkinValues::CopyButtonValues(const TvxDataSkinButtonControl& d) {
  fontname = d.fontname;
  fontheight = d.fontheight;
  fontstyle = d.fontstyle;
  fontcolor = d.fontcolor;
  activefontcolor = d.activefontcolor;
  downfontcolor = d.downfontcolor;
  // The grey applies only when the definition's disabled colour equals its normal one, so disabled
  // text never looks like enabled text.
  disabledfontcolor = d.disabledfontcolor == d.fontcolor ? TColor(0x808080) : d.disabledfontcolor;
  // The order matters: downskinrect falls back to the already resolved activeskinrect. With only
  // skinrect set, all three states use it.
  activeskinrect = d.activeskinrect.IsEmpty() ? d.skinrect : d.activeskinrect;
  downskinrect = d.downskinrect.IsEmpty() ? activeskinrect : d.downskinrect;
  disabledskinrect = d.disabledskinrect;
  morphing = d.morphing;
  morphkind = d.morphkind;
  animateskinrect = d.animateskinrect;
  framecount = d.framecount;
  animateinterval = d.animateinterval;
  menumarkerrect = d.menumarkerrect;
  // The same chain for markers: the down marker falls back to the hot marker, which falls back to
  // the normal one.
  menumarkeractiverect = d.menumarkeractiverect.IsEmpty() ? d.menumarkerrect : d.menumarkeractiverect;
  menumarkerdownrect = d.menumarkerdownrect.IsEmpty() ? menumarkeractiverect : d.menumarkerdownrect;
  menumarkertransparentcolor = d.menumarkertransparentcolor;
}

// Example: strip 0,0,300,40 with 3 frames and skinWidth 100. Since 100 < 300, the frames sit side
// by side with step 100, so frame 2 is 100,0,200,40. With skinWidth ≥ 300 they are stacked with
// step 40/3 = 13. Remainder pixels from the integer division are never shown.
TRect TvxButtonSkinValues::AnimationFrameRect(int k, int skinWidth) const {
  const TRect& a = animateskinrect;
  // The framecount check also keeps the divisions below from dividing by zero.
  if (framecount <= 0 || k < 1 || k > framecount) return {};
  if (skinWidth < a.Width()) {
    const int step = a.Width() / framecount;
    return {a.Left + step * (k - 1), a.Top, a.Left + step * k, a.Bottom};
  }
  const int step = a.Height() / framecount;
  return {a.Left, a.Top + step * (k - 1), a.Right, a.Top + step * k};
}

// ---- properties ----------------------------------------------------------------------------

template <class Base>
TvxButtonFaceCore<Base>::TvxButtonFaceCore(TComponent* owner) : Base(owner) {}

template <class Base>
TvxButtonFaceCore<Base>::~TvxButtonFaceCore() {
  // Clears the menu's ChangeNotify before this button is destroyed.
  if (skinImagesMenu_) skinImagesMenu_->ChangeNotify = nullptr;
}

template <class Base>
void TvxButtonFaceCore<Base>::SetImageList(TImageList* v) {
  imageList_.Set(v);
  this->Invalidate();
}

template <class Base>
void TvxButtonFaceCore<Base>::SetImageIndex(int v) {
  imageIndex_ = v;
  this->Invalidate();
}

template <class Base>
void TvxButtonFaceCore<Base>::SetUseSkinSize(bool v) {
  useSkinSize_ = v;
  // The size rule and the window region follow it at once.
  if (this->LoadedSkin()) this->ChangeSkinData();
  this->Invalidate();
}

template <class Base>
void TvxButtonFaceCore<Base>::SetUseSkinFontColor(bool v) {
  useSkinFontColor_ = v;
  this->Invalidate();
}

template <class Base>
void TvxButtonFaceCore<Base>::SetGlyph(const TBitmap& b) {
  glyph_.Assign(b);
  this->Invalidate();
}

template <class Base>
void TvxButtonFaceCore<Base>::SetNumGlyphs(int v) {
  // Out-of-range values are clamped: 0 gives 1 and 6 gives 4.
  numGlyphs_ = std::clamp(v, 1, 4);
  this->Invalidate();
}

template <class Base>
void TvxButtonFaceCore<Base>::SetMargin(int v) {
  if (v < -1) return;
  margin_ = v;
  this->Invalidate();
}

template <class Base>
void TvxButtonFaceCore<Base>::SetSpacing(int v) {
  spacing_ = v;
  this->Invalidate();
}

template <class Base>
void TvxButtonFaceCore<Base>::SetLayout(TvxButtonLayout v) {
  layout_ = v;
  this->Invalidate();
}

template <class Base>
void TvxButtonFaceCore<Base>::SetSkinImagesMenu(TvxSkinImagesMenu* v) {
  LinkImagesMenu(*this, skinImagesMenu_, v);
}

template <class Base>
void TvxButtonFaceCore<Base>::SetUseImagesMenuImage(bool v) {
  useImagesMenuImage_ = v;
  this->Invalidate();
}

template <class Base>
void TvxButtonFaceCore<Base>::SetUseImagesMenuCaption(bool v) {
  useImagesMenuCaption_ = v;
  this->Invalidate();
}

template <class Base>
void TvxButtonFaceCore<Base>::Notification(TComponent* component, TOperation operation) {
  Base::Notification(component, operation);
  if (imageList_.Notification(component, operation)) this->Invalidate();
  // Clearing the pointer when the images menu is removed keeps DrawContent from reaching it.
  if (operation == opRemove && component == skinImagesMenu_) {
    skinImagesMenu_ = nullptr;
    this->Invalidate();
  }
}

// ---- definition and size -------------------------------------------------------------------

template <class Base>
const TvxDataSkinButtonControl* TvxButtonFaceCore<Base>::ResolveButtonDef(bool animRunning) {
  // -1 is the plain look. The caller gets null and draws without a definition.
  if (this->defIndex_ == -1) return nullptr;
  const auto* d = dynamic_cast<const TvxDataSkinButtonControl*>(this->Definition());
  if (!d) {
    // Another kind of definition: the plain look.
    this->SetDefIndex(-1);
    return nullptr;
  }
  CopyButtonValues(*d);
  // A free-sized button has no window region.
  if (!useSkinSize_) this->geo_.SkinMask = nullptr;
  // Only frames 1..framecount, the range AnimationFrameRect accepts, are shown. The replaced
  // activeskinrect is copied from the definition again at the next lookup.
  if (animRunning && animFrame_ > 0 && animFrame_ <= framecount) {
    const TRect f = AnimationFrame(animFrame_);
    if (animForward_) {
      activeskinrect = f;
    } else {
      this->geo_.skinrect = f;
    }
  }
  return d;
}

template <class Base>
void TvxButtonFaceCore<Base>::FitSizeToSkin(int& w, int& h) {
  TvxSkinGeometry& g = this->geo_;
  // The base handles the snapping cases: no definition, skin size on, or SizingMode 1.
  if (this->defIndex_ == -1 || useSkinSize_ || g.SizingMode == 1) {
    Base::FitSizeToSkin(w, h);
    return;
  }
  // Free size: the state pictures are stretched over the button.
  const TRect& cl = g.clientrect;
  // The caption area keeps its margins and grows by the size difference. Example: clientrect
  // 4,4,76,20 in an 80 × 24 skin, with a 120 × 30 button, gives 4,4,116,26.
  g.NewClRect = {cl.Left, cl.Top, cl.Right + w - g.SkinWidth(), cl.Bottom + h - g.SkinHeight()};
}

// ---- painting ------------------------------------------------------------------------------

template <class Base>
TRect TvxButtonFaceCore<Base>::DrawFaceBackground(TvxBitmap& bmp, const TRect& source) {
  const TvxSkinGeometry& g = this->geo_;
  const TvxBitmap* pic = g.SkinPicture;
  // SizingMode 0 stretches the whole source over bmp. Other free-size modes nine-slice it around
  // clientrect, and only when there is a picture. The returned area is measured against source's
  // size, not the skin's.
  if (!useSkinSize_ && g.SizingMode != 1) {
    if (g.SizingMode == 0) {
      StretchPictureRect(bmp, bmp.BoundsRect(), pic, source);
    } else if (pic) {
      CreateStretchImage(bmp, *pic, source, g.clientrect, true);
    }
    const TRect& cl = g.clientrect;
    return {cl.Left, cl.Top, cl.Right + bmp.Width() - source.Width(), cl.Bottom + bmp.Height() - source.Height()};
  }
  // The skin-sized path returns geo_.NewClRect as it was last set.
  this->DrawSkinPart(bmp, pic, source);
  return g.NewClRect;
}

template <class Base>
TColor TvxButtonFaceCore<Base>::SetFaceFont(TFont& f, bool active, bool down) {
  if (this->useSkinFont_) {
    SetSkinFont(f, fontname, fontheight, fontstyle);
  } else {
    f.Assign(this->defaultFont_);
  }
  // The charset is applied after either branch, so the skin font and the default font both get it.
  f.SetCharset(SkinCharset(this->skinData_, this->defaultFont_));
  const bool enabled = this->enabled_;
  TColor color = fontcolor;
  // The order decides the colour. Enabled with skin colours off takes the default font colour in
  // every state. Disabled always takes disabledfontcolor. Pressed counts only while hot, so
  // pressed with the mouse outside gets fontcolor.
  if (enabled && !useSkinFontColor_) {
    color = this->defaultFont_.Color();
  } else if (!enabled) {
    color = disabledfontcolor;
  } else if (active && down) {
    color = downfontcolor;
  } else if (active) {
    color = activefontcolor;
  }
  f.SetColor(color);
  return color;
}

template <class Base>
void TvxButtonFaceCore<Base>::DrawContent(TCanvas& c, const TRect& area, bool active, bool down,
                                          TColor textColor) {
  bool drawDefault = true;
  if (OnPaint) {
    TvxButtonPaintEvent e = OnPaint;
    e(this, c, area, down, active, drawDefault);
    // When the handler clears drawDefault, it returns before the font colour or brush is touched.
    if (!drawDefault) return;
  }
  c.Font().SetColor(textColor);
  c.Brush().SetStyle(bsClear);
  const bool enabled = this->enabled_;
  const std::string caption = FaceCaption();
  // The images menu's selection first.
  if (TvxSkinImagesMenu* menu = skinImagesMenu_; menu && menu->SelectedItem()) {
    const TvxImagesMenuItem* item = menu->SelectedItem();
    const std::string shown = useImagesMenuCaption_ && FaceCaptionShown() ? item->Caption() : caption;
    TImageList* images = menu->Images();
    if (useImagesMenuImage_ && images && item->ImageIndex() >= 0 && item->ImageIndex() < images->Count()) {
      DrawImageAndText(c, area, margin_, spacing_, layout_, shown, images, item->ImageIndex(), down, enabled, false, 0);
      return;
    }
    if (useImagesMenuCaption_) {
      DrawImageAndTextGlyph(c, area, margin_, spacing_, layout_, shown, glyph_, numGlyphs_, 1, down, false, 0);
      return;
    }
  }
  // Outer images are used only without a glyph, and OuterImages may change enabledLook.
  if (glyph_.Width() == 0) {
    bool enabledLook = enabled;
    TImageList* list = OuterImages(active, down, enabledLook);
    if (list && imageIndex_ >= 0 && imageIndex_ < list->Count()) {
      DrawImageAndText(c, area, margin_, spacing_, layout_, caption, list, imageIndex_, down, enabledLook, false, 0);
      return;
    }
  }
  // The button's own image list takes precedence over its glyph.
  TImageList* il = imageList_.get();
  if (il && imageIndex_ >= 0 && imageIndex_ < il->Count()) {
    DrawImageAndText(c, area, margin_, spacing_, layout_, caption, il, imageIndex_, down, enabled, false, 0);
    return;
  }
  // With 4 cells: pressed and hot gives 3, hot gives 4, enabled gives 1, disabled gives 2. With 2
  // cells, hot falls through to 1. With 1 cell, disabled also gives 1.
  int cell;
  if (down && active && numGlyphs_ > 2) {
    cell = 3;
  } else if (active && numGlyphs_ > 3) {
    cell = 4;
  } else if (enabled || numGlyphs_ < 2) {
    cell = 1;
  } else {
    cell = 2;
  }
  DrawImageAndTextGlyph(c, area, margin_, spacing_, layout_, caption, glyph_, numGlyphs_, cell, down, false, 0);
}

template <class Base>
TColor TvxButtonFaceCore<Base>::DrawFaceText(TvxBitmap& bmp, const TRect& area, bool active, bool down) {
  TCanvas& c = bmp.Canvas();
  const TColor color = SetFaceFont(c.Font(), active, down);
  if (ShowsFocusFrame()) DrawSkinFocusRect(c, area);
  DrawContent(c, area, active, down, color);
  return color;
}

template <class Base>
void TvxButtonFaceCore<Base>::DrawPlainContent(TCanvas& c, const TRect& area, bool hot, bool down) {
  TFont& f = c.Font();
  f.Assign(this->defaultFont_);
  f.SetCharset(SkinCharset(this->skinData_, this->defaultFont_));
  // Plain disabled text uses clBtnShadow.
  DrawContent(c, area, hot, down, this->enabled_ ? this->defaultFont_.Color() : TColor(clBtnShadow));
}

template <class Base>
void TvxButtonFaceCore<Base>::DrawMorphedFace(TvxBitmap& bmp) {
  // The normal face is drawn into bmp and the hot face into a temporary bitmap of the same size,
  // then the two are blended at the current fade factor.
  TvxBitmap hot(bmp.Width(), bmp.Height());
  DrawButtonFace(bmp, this->geo_.skinrect, false, false);
  DrawButtonFace(hot, activeskinrect, true, false);
  MorphInto(bmp, hot, morphkind, morph_.Factor());
}

template <class Base>
bool TvxButtonFaceCore<Base>::AnimStep() {
  // Forward from 0 with framecount 3: the frame goes 1, 2, 3 (returning true), then 4 (returning
  // false). Frame 4 is outside the range ResolveButtonDef shows, so the hot look returns. Backward
  // from 4 it goes 3, 2, 1 (true), then 0 (false).
  if (animForward_) {
    if (animFrame_ <= framecount) {
      ++animFrame_;
      this->Invalidate();
    }
    return animFrame_ <= framecount;
  }
  if (animFrame_ >= 0) {
    --animFrame_;
    this->Invalidate();
  }
  return animFrame_ > 0;
}

// ---- pieces of the menu kinds' faces -------------------------------------------------------

template <class Base>
void TvxButtonFaceCore<Base>::DrawStatePart(TvxBitmap& bmp, const TRect& dst, const TRect& src) {
  const TvxBitmap* pic = this->geo_.SkinPicture;
  // Nothing is drawn without a picture or with an empty rectangle. Otherwise the part is stretched
  // into a temporary bitmap and copied to dst.
  if (!pic || dst.IsEmpty() || src.IsEmpty()) return;
  TvxBitmap t(dst.Width(), dst.Height());
  CreateStretchImage(t, *pic, src, this->geo_.clientrect, true);
  t.DrawTo(bmp, dst.Left, dst.Top);
}

template <class Base>
TRect TvxButtonFaceCore<Base>::MenuMarkerRect(bool pressed, bool active, bool flatIdle) const {
  // Priority: pressed, then hot, then flat at rest, then normal.
  return pressed ? menumarkerdownrect : active ? menumarkeractiverect : flatIdle ? menumarkerflatrect : menumarkerrect;
}

template <class Base>
void TvxButtonFaceCore<Base>::DrawMenuMarker(TCanvas& c, const TRect& zone, const TRect& src, TColor arrowColor) {
  // A skin marker needs a definition and a normal marker rectangle. If the piece taken from the
  // picture is empty, the arrow is drawn instead.
  if (this->defIndex_ != -1 && !menumarkerrect.IsEmpty()) {
    TvxBitmap marker;
    PicturePiece(marker, this->geo_.SkinPicture, src);
    if (!marker.Empty()) {
      marker.SetTransparentColor(menumarkertransparentcolor);
      // Centred: in a 20-pixel zone an 8-pixel marker starts 6 pixels in.
      marker.Draw(c, zone.Left + (zone.Width() - marker.Width()) / 2, zone.Top + (zone.Height() - marker.Height()) / 2);
      return;
    }
  }
  DrawTrackArrowImage(c, zone, arrowColor);
}

template <class Base>
void TvxButtonFaceCore<Base>::DrawToolFace(TvxBitmap& bmp, const TvxButtonDropMenu& menu, const TRect& main,
                                           const TRect& zone, bool active, bool down) {
  const TvxSkinGeometry& g = this->geo_;
  const int w = bmp.Width(), h = bmp.Height();
  menu.DrawToolParts({0, 0, w, h}, main, zone, active, down, g.skinrect, activeskinrect, downskinrect,
                     [&](const TRect& dst, const TRect& src) { DrawStatePart(bmp, dst, src); });
  const TRect& cl = g.clientrect;
  // Computed like the free-size caption area, then cut at the menu zone's left edge so the caption
  // stays beside the marker.
  TRect area{cl.Left, cl.Top, cl.Right + w - g.SkinWidth(), cl.Bottom + h - g.SkinHeight()};
  area.Right = std::min(area.Right, zone.Left);
  const TColor color = DrawFaceText(bmp, area, active, down);
  // While the menu is tracking, the marker shows its pressed picture and the arrow takes
  // downfontcolor.
  DrawMenuMarker(bmp.Canvas(), zone, MenuMarkerRect(down || menu.tracking, active, false),
                 menu.tracking ? downfontcolor : color);
}

template <class Base>
bool TvxButtonFaceCore<Base>::TrackedLook(const TvxButtonDropMenu& menu) const {
  return menu.trackButtonMode && menu.tracking && !menu.trackRect.IsEmpty() && !downskinrect.IsEmpty();
}

template <class Base>
void TvxButtonFaceCore<Base>::DrawPressedTrackPart(TvxBitmap& bmp, const TvxButtonDropMenu& menu,
                                                   const TRect& place) {
  // trackRect is moved by downskinrect's corner to take the same part from the pressed picture.
  // For example, 60,0,80,24 with downskinrect at 0,48 gives 60,48,80,72, copied unstretched at
  // place.
  CopyPictureRect(bmp, place.Left, place.Top, this->geo_.SkinPicture,
                  menu.trackRect.Offset(downskinrect.Left, downskinrect.Top));
}

// Explicit instantiations for the two bases, matching the extern template declarations in the
// header, so the members above are compiled here.
template class TvxButtonFaceCore<TvxSkinCustomControl>;
template class TvxButtonFaceCore<TvxGraphicSkinCustomControl>;

}  // namespace vx

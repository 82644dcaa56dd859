// TvxSkinMDITabsBar: painting the bar, its tabs, their close buttons, the
// "+" button and the drop marker of a drag, skinned and plain.
#include "controls/skin_mditabsbar.h"

#include <algorithm>

#include "platform/framework/forms.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/text.h"
#include "raster/parent_image.h"
#include "raster/skin_draw.h"
#include "raster/skin_image.h"
#include "raster/vx_bitmap.h"
#include "skin/vxSkinControls.h"
#include "skin/vxSkinControlsButtons.h"
#include "skin/vxSkinData.h"

namespace vx {

namespace {

// The plain look's fills of an active and a hot tab (and the hot "+" button).
constexpr TColor kPlainActiveTab = TColor(11899781);
constexpr TColor kPlainHotTab = TColor(13811126);

// Inverts the colour of a pixel (the drop marker's pen).
void InvertPixel(TvxBitmap& bmp, int x, int y) {
  if (x < 0 || y < 0 || x >= bmp.Width() || y >= bmp.Height()) return;
  // Flipping the low three bytes inverts each colour channel and keeps the top byte, so inverting
  // a pixel twice restores it; pixels outside the bitmap are skipped, which lets the marker run
  // off either edge.
  bmp.SetPixel(x, y, bmp.Pixel(x, y) ^ 0x00FFFFFFu);
}

// A small triangle with its tip at (tipX, y) and its base three columns
// away towards dir (+1 right, -1 left), inverted.
void InvertTriangle(TvxBitmap& bmp, int tipX, int y, int dir) {
  // Column k from the tip spans 2k+1 pixels, so the shape grows from one pixel at the tip to seven
  // at the base; e.g. tipX 10 with dir -1 fills columns 10, 9, 8 and 7.
  for (int k = 0; k <= 3; ++k)
    for (int dy = -k; dy <= k; ++dy) InvertPixel(bmp, tipX + dir * k, y + dy);
}

}  // namespace

void TvxSkinMDITabsBar::Paint() {
  // The guard is checked after the base paint so the menu buttons are not touched if the control
  // went away during it.
  const TComponentCall call(this);
  TvxSkinControl::Paint();
  // The hidden-tabs button follows what the paint laid out.
  if (call.Alive()) UpdateMenuButtons();
}

void TvxSkinMDITabsBar::DrawDefaultImage(TvxBitmap& bmp) { DrawBar(bmp); }

void TvxSkinMDITabsBar::DrawSkinImage(TvxBitmap& bmp) { DrawBar(bmp); }

void TvxSkinMDITabsBar::DrawBar(TvxBitmap& bmp) {
  DrawBackground(bmp);
  // Layout runs inside each draw, after the background and before anything reads the tabs' Visible
  // flags, ObjectRect or addRect_.
  LayoutTabs();
  DrawAddButton(bmp);
  // The dragged tab is left out of this pass and drawn after the others so it lies on top of its
  // neighbours, with the drop marker over it.
  for (int i = 0; i < TabCount(); ++i)
    if (tabs_[size_t(i)]->Visible && !(dragging_ && i == dragIndex_)) DrawTab(bmp, i);
  if (dragging_ && Tabs(dragIndex_) && Tabs(dragIndex_)->Visible) {
    DrawTab(bmp, dragIndex_);
    DrawDropMarker(bmp);
  }
}

void TvxSkinMDITabsBar::DrawBackground(TvxBitmap& bmp) {
  const TvxSkinData* sd = LoadedSkin();
  // With a definition the skin's button-face colour fills the bar, otherwise the system one; this
  // fill stays under the parts the skin does not cover.
  const TColor plain = HasDef() && sd ? sd->SkinColors.cbtnface : TColor(clBtnFace);
  FillSolidRect(bmp.DC(), bmp.BoundsRect(), plain);
  if (!HasDef()) return;
  // A transparent bar takes the parent's image instead of the row picture, but still gets the band
  // below.
  if (Transparent()) {
    GetParentImage(this, &bmp.Canvas());
  } else {
    // The row's picture stretched to the tab height and repeated across; a
    // skin without one gets the plain colour.
    PaintSkinPiece(bmp.DC(), {0, 0, bmp.Width(), TabHeight()}, skin_.picture, skin_.tabsbgrect, true, vxstHorz,
                   plain);
  }
  // The top of the page frame under the tabs.
  const TabSkin& s = skin_;
  // The band is drawn only for tab-style tabs whose definition has a skinrect and a positive band
  // height.
  if (tabKind_ != vxtkTab || s.skinrect.IsEmpty() || s.bandHeight <= 0) return;
  const int rightPart = s.skinrect.Width() - s.righttoppoint.X;
  // The source starts lefttoppoint.X in from the skinrect's left and ends rightPart before its
  // right; e.g. skinrect 10..110 with points at 8 and 90 gives rightPart 10 and columns 18..100,
  // bandHeight rows high.
  const TRect src{s.skinrect.Left + s.lefttoppoint.X, s.skinrect.Top, s.skinrect.Right - rightPart,
                  s.skinrect.Top + s.bandHeight};
  // A source that is empty or lies outside the picture draws no band.
  if (src.IsEmpty() || !s.picture->BoundsRect().Contains(src)) return;
  TvxBitmap band;
  CreateHSkinImage(s.lefttoppoint.X, rightPart, band, s.topstretch, bmp.Width(), src, *s.picture);
  // The band fills the bar's bottom bandHeight rows, under the tabs.
  if (!band.Empty()) band.DrawTo(bmp, 0, bmp.Height() - s.bandHeight);
}

bool TvxSkinMDITabsBar::DrawButtonDef(const char* section, TvxBitmap& bmp, bool down, bool hot, TColor& color,
                                      TRect* client) {
  const TvxSkinData* sd = LoadedSkin();
  const auto* d = HasDef() ? FindControlDef<TvxDataSkinButtonControl>(sd, section) : nullptr;
  if (d == nullptr || bmp.Empty()) return false;
  TRect src = d->skinrect;
  color = d->fontcolor;
  // Pressed counts only while the pointer is still on the button; the face then falls back from
  // the down rectangle to the active one to the normal one.
  if (down && hot) {
    src = !d->downskinrect.IsEmpty() ? d->downskinrect : !d->activeskinrect.IsEmpty() ? d->activeskinrect : src;
    color = d->downfontcolor;
  } else if (hot) {
    if (!d->activeskinrect.IsEmpty()) src = d->activeskinrect;
    color = d->activefontcolor;
  }
  DrawDefinitionFace(bmp, *d, *sd, src);
  if (client) {
    TvxSkinGeometry g;
    g.CopyFrom(*d, *sd);
    int w = bmp.Width(), h = bmp.Height();
    // The geometry is fitted to the bitmap's size; only sizing mode 1 with a non-empty fitted
    // client rectangle yields that rectangle, any other case gives the whole bitmap.
    g.Fit(true, w, h);
    *client = g.SizingMode == 1 && !g.NewClRect.IsEmpty() ? g.NewClRect : bmp.BoundsRect();
  }
  return true;
}

void TvxSkinMDITabsBar::DrawAddButton(TvxBitmap& bmp) {
  // Nothing is drawn while the button is switched off or the layout left it no room.
  if (!showAddButton_ || addRect_.IsEmpty()) return;
  const TRect& r = addRect_;
  if (!HasDef()) {
    FillSolidRect(bmp.DC(), r, addHot_ ? kPlainHotTab : TColor(clBtnFace));
    DrawArrowImage(bmp.Canvas(), r, clBtnText, 5);
    return;
  }
  TvxBitmap face(r.Width(), r.Height());
  TColor color = clBtnText;
  // Without a "resizetoolbutton" definition the "+" button is left undrawn.
  if (!DrawButtonDef("resizetoolbutton", face, addDown_ && addHot_, addHot_, color)) return;
  face.DrawTo(bmp, r.Left, r.Top);
  // The glyph keeps the pressed colour while the pointer is on the button.
  const auto* d = FindControlDef<TvxDataSkinButtonControl>(LoadedSkin(), "resizetoolbutton");
  // d cannot be null here, since DrawButtonDef just found the same definition in the same skin.
  DrawArrowImage(bmp.Canvas(), r, addHot_ ? d->downfontcolor : d->fontcolor, 5);
}

void TvxSkinMDITabsBar::SetTabFont(TFont& f) {
  // The skin's font is used only with a definition and useSkinFont_; its charset still comes from
  // the loaded skin and defaultFont_.
  if (HasDef() && useSkinFont_) {
    SetSkinFont(f, skin_.fontname, skin_.fontheight, skin_.fontstyle);
    f.SetCharset(SkinCharset(LoadedSkin(), defaultFont_));
  } else {
    f.Assign(defaultFont_);
  }
}

void TvxSkinMDITabsBar::WriteCaption(TvxMDITab& tab, TCanvas& c, TRect r, bool drawParams) {
  if (drawParams && OnTabGetDrawParamsEvent) {
    // The handler is called through a copy so it can reassign OnTabGetDrawParamsEvent without
    // destroying the function that is running.
    auto ev = OnTabGetDrawParamsEvent;
    ev(&tab, c);
  }
  std::string text = tab.Child() ? tab.Child()->Caption() : std::string();
  // An empty caption or a strip with no width draws nothing, though the draw-params handler has
  // already run.
  if (text.empty() || r.Width() <= 0) return;
  CorrectTextByWidth(c, text, r.Width());
  c.Brush().SetStyle(bsClear);
  // Applied after the handler so any font change it made takes effect.
  c.ApplyFont();
  DrawText(c.Handle(), text, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void TvxSkinMDITabsBar::DrawCloseButton(TvxMDITab& tab, TvxBitmap& img, const TRect& s) {
  const int cy = s.Top + s.Height() / 2;
  if (!HasDef()) {
    // The plain close button is a 14-pixel square at the strip's left, centred vertically; e.g. a
    // strip 0..21 high gives cy 10 and rows 3..17.
    tab.ButtonRect = {s.Left, cy - 7, s.Left + 14, cy + 7};
    DrawCloseGlyph(img.Canvas(), tab.ButtonRect.Left + 2, tab.ButtonRect.Top + 2,
                   tab.CloseHot ? clWhite : clBlack);
    return;
  }
  const TabSkin& k = skin_;
  if (k.closebuttonrect.IsEmpty()) {
    // A definition without close-button pictures draws a closeSize_ square of "resizetoolbutton"
    // with the glyph centred; e.g. size 14 puts the glyph at 2, 2.
    const int size = closeSize_;
    const int top = s.Top + (s.Height() - size) / 2;
    tab.ButtonRect = {s.Left, top, s.Left + size, top + size};
    TvxBitmap face(size, size);
    TColor color = clBtnText;
    // ButtonRect is already set when the face fails, so the button keeps its place but is not
    // drawn.
    if (!DrawButtonDef("resizetoolbutton", face, tab.CloseDown && tab.CloseHot, tab.CloseHot, color)) return;
    DrawCloseGlyph(face.Canvas(), size / 2 - 5, size / 2 - 5, color);
    face.DrawTo(img, s.Left, top);
    return;
  }
  // The pressed picture is used only while the pointer is still on the button.
  const TRect& src = tab.CloseDown && tab.CloseHot ? k.closebuttondownrect
                     : tab.CloseHot               ? k.closebuttonactiverect
                                                  : k.closebuttonrect;
  const int top = s.Top + (s.Height() - src.Height()) / 2;
  // ButtonRect is recorded before the piece is cut, so it holds even if the piece comes out empty.
  tab.ButtonRect = {s.Left, top, s.Left + src.Width(), top + src.Height()};
  TvxBitmap piece;
  PicturePiece(piece, k.picture, src);
  if (piece.Empty()) return;
  if (k.buttontransparent) piece.SetTransparentColor(k.buttontransparentcolor);
  piece.DrawTo(img, s.Left, top);
}

void TvxSkinMDITabsBar::DrawTab(TvxBitmap& bar, int index) {
  TvxMDITab& tab = *tabs_[size_t(index)];
  const int w = tab.ObjectRect.Width(), th = tab.ObjectRect.Height();
  if (w <= 0 || th <= 0) return;
  const int cs = closeSize_;
  TvxBitmap img;
  // Three looks: skinned button tabs, the plain look without a definition, and skinned tab
  // pictures.
  if (tabKind_ == vxtkButton && HasDef()) {
    // A button of "resizebutton" in the tab's state.
    img.SetSize(w, th);
    TColor color = clBtnText;
    TRect text;
    // The active tab is passed as pressed, and as hot together with a hovered tab, so it shows the
    // down face.
    if (!DrawButtonDef("resizebutton", img, tab.Active, tab.Active || tab.MouseIn, color, &text)) return;
    TCanvas& c = img.Canvas();
    SetTabFont(c.Font());
    c.Font().SetColor(color);
    if (showCloseButtons_) {
      // The close button takes cs + 3 pixels from the right of the button's client rectangle; e.g.
      // cs 14 leaves a 17-pixel strip.
      text.Right -= cs + 3;
      DrawCloseButton(tab, img, {text.Right, 0, text.Right + cs + 3, th});
    }
    const int textHeight = c.TextHeight("Wg");
    // A client rectangle shorter than one line of text is replaced by a line-high band centred in
    // the tab.
    if (text.Height() < textHeight) {
      text.Top = (th - textHeight) / 2;
      text.Bottom = text.Top + textHeight;
    }
    WriteCaption(tab, c, text, true);
  } else if (!HasDef()) {
    img.SetSize(w, th);
    TCanvas& c = img.Canvas();
    FillSolidRect(img.DC(), img.BoundsRect(),
                  tab.Active ? kPlainActiveTab : tab.MouseIn ? kPlainHotTab : TColor(clBtnFace));
    c.Font().Assign(defaultFont_);
    TRect text{2, 0, w - 2, th};
    if (showCloseButtons_) {
      // The plain close strip runs from w - cs - 5 to the right edge; e.g. w 100 and cs 14 give
      // 81..100.
      text.Right = w - cs - 5;
      DrawCloseButton(tab, img, {text.Right, 0, w, th});
    }
    WriteCaption(tab, c, text, true);
  } else {
    const TabSkin& k = skin_;
    const TRect& src = tab.Active ? k.activetabrect : tab.MouseIn ? k.mouseintabrect : k.tabrect;
    const TColor color = tab.Active ? k.focusfontcolor : tab.MouseIn ? k.mouseinfontcolor : k.fontcolor;
    int h = th;
    if (useSkinSize_) {
      // The tab pictures at their own height, widened.
      CreateHSkinImage(k.tableftoffset, k.tabrightoffset, img, k.tabstretcheffect, w, src, *k.picture);
      // With the skin's size the image keeps the picture's own height, which may differ from the
      // tab rectangle's.
      h = img.Height();
    } else {
      // Stretched to the bar's tab height (the active tab reaching further down).
      h = th + (tab.Active ? k.activeExtra : 0);
      if (h <= 0) return;
      img.SetSize(w, h);
      // The stretch keeps the side offsets and a quarter of the normal tab picture's height at top
      // and bottom, even for the active and hot pictures; e.g. a 20-row tab keeps 5 rows at each.
      const int q = k.tabrect.Height() / 4;
      CreateStretchImage(img, *k.picture, src, {k.tableftoffset, q, src.Width() - k.tabrightoffset, src.Height() - q},
                         true);
    }
    if (img.Empty()) return;
    TCanvas& c = img.Canvas();
    SetTabFont(c.Font());
    c.Font().SetColor(color);
    TRect text = useSkinSize_ ? TRect{k.tableftoffset, 1, w - k.tabrightoffset, h} : TRect{2, 1, w - 2, th};
    if (showCloseButtons_) {
      text = {2, 1, w - cs - 5, useSkinSize_ ? h : th};
      DrawCloseButton(tab, img, {text.Right, text.Top, w, text.Bottom});
    }
    // The draw-params handler is called only in the stretched mode.
    WriteCaption(tab, c, text, !useSkinSize_);
  }
  // The image is drawn from the tab's top-left corner and may be taller than ObjectRect, so an
  // active tab with activeExtra reaches into the band.
  img.DrawTo(bar, tab.ObjectRect.Left, tab.ObjectRect.Top);
}

void TvxSkinMDITabsBar::DrawDropMarker(TvxBitmap& bmp) {
  const TvxMDITab* target = Tabs(DropTarget());
  if (target == nullptr) return;
  // An offset below 1 puts the marker on the target's left edge, any other on its right edge.
  const int x = dragOffset_ < 1 ? target->ObjectRect.Left : target->ObjectRect.Right;
  // A three-pixel-wide line is inverted over the bitmap's full height.
  for (int dx = -1; dx <= 1; ++dx)
    for (int y = 0; y < bmp.Height(); ++y) InvertPixel(bmp, x + dx, y);
  const int mid = Height() / 2;
  // The two triangles sit two pixels either side of the line with their tips towards it, at the
  // control's mid-height.
  InvertTriangle(bmp, x + 2, mid, +1);
  InvertTriangle(bmp, x - 2, mid, -1);
}

}  // namespace vx

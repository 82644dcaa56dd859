// Painting the ribbon: the frame around the page area, the tab row with its
// tabs, right-end and MDI buttons, in the skinned and the plain look.
#include "ribbon/ribbon.h"

#include <algorithm>

#include "raster/skin_draw.h"
#include "raster/skin_image.h"
#include "ribbon/ribbon_internal.h"
#include "ribbon/ribbon_page.h"
#include "skin/vxSkinControls.h"

namespace vx {

namespace {

// A piece of the picture copied 1:1 to (x, y), with `key` see-through when
// transparent.
void DrawPiece(TCanvas& c, int x, int y, const TvxBitmap* pic, const TRect& src, bool transparent, TColor key) {
  // Nothing is drawn without a picture or with a null source rectangle. The source area is copied
  // into its own bitmap first, so the transparent colour is set on that copy and never on the
  // shared skin picture.
  if (pic == nullptr || IsNullRect(src)) return;
  TvxBitmap piece;
  PicturePiece(piece, pic, src);
  if (piece.Empty()) return;
  if (transparent) piece.SetTransparentColor(key);
  piece.Draw(c, x, y);
}

// The caption of a tab in r (canvas colour set): left-aligned when it does
// not fit, else centred; single line, vertically centred, inset by 3.
void WriteTabCaption(TCanvas& c, const std::string& text, const TRect& r) {
  if (text.empty()) return;
  const TRect inner{r.Left + 3, r.Top, r.Right - 3, r.Bottom};
  c.Brush().SetStyle(bsClear);
  // The 6 matches the 3-pixel inset on each side. For example, with r 80 wide the room is 74: a
  // 90-pixel caption is written left-aligned, and a 50-pixel one is centred.
  if (c.TextWidth(text) > r.Width() - 6) WriteTextLeft(c, text, inner);
  else WriteTextCenter(c, text, inner);
}

}  // namespace

// ---- painting ---------------------------------------------------------------------------------

void TvxRibbon::Paint() {
  // A zero-sized control paints nothing. Otherwise the whole ribbon is built in an off-screen
  // bitmap of the control's size and copied to the control's canvas in a single draw.
  if (width_ < 1 || height_ < 1) return;
  TvxBitmap bmp(width_, height_);
  DrawRibbon(bmp.Canvas());
  bmp.Draw(Canvas(), 0, 0);
}

void TvxRibbon::SetRowFont(TCanvas& c) {
  // The skin font is used only when there is a tab definition and useSkinFont_ is set; in every
  // other case the row uses the control's own font.
  if (tabDef_ && useSkinFont_) SetSkinFont(c.Font(), tabDef_->fontname, tabDef_->fontheight, tabDef_->fontstyle);
  else c.Font().Assign(Font());
}

void TvxRibbon::DrawRibbon(TCanvas& canvas) {
  ResolveSkinDef();
  // A null tab definition after ResolveSkinDef selects the plain look.
  if (tabDef_ == nullptr) {
    DrawPlainRibbon(canvas);
    return;
  }
  const TvxDataSkinTabControl& d = *tabDef_;
  const TvxPixelView view = *tabPicture_;
  const int th = GetTabsHeight();
  // 1.-2. The frame around the page area: the skin rectangle's border strips
  // at the size below the tab row.
  const TRect frame{0, th, width_, height_};
  TvxFrameStrips strips;
  strips.Build(d, view, frame.Width(), frame.Height());
  const TvxBitmap& top = strips.top;
  // 3. The row: the tab row's background above the top strip.
  TvxBitmap row(width_, top.Height() + th);
  TCanvas& rc = row.Canvas();
  const TRect rowBg{0, 0, width_, th};
  if (!IsNullRect(d.tabsbgrect)) {
    StretchPictureRect(row, rowBg, tabPicture_, d.tabsbgrect);
  } else {
    // Without a tabs background rectangle, the row is filled with the loaded skin's button shadow
    // colour, or with the system one when no skin is loaded.
    rc.Brush().SetColor(LoadedSkin() ? LoadedSkin()->SkinColors.cbtnshadow : TColor(clBtnShadow));
    rc.FillRect(rowBg);
  }
  if (!top.Empty()) top.Draw(rc, 0, th);
  // 4. Tabs and buttons.
  SetRowFont(rc);
  LayoutTabs(rc);
  for (int i = 0; i < tabs_.Count(); ++i)
    if (tabs_[i].Visible()) DrawSkinTab(rc, i);
  if (buttonsImages_.get())
    for (int i = 0; i < buttons_.Count(); ++i)
      if (buttons_[i].Visible()) DrawButton(rc, buttons_[i]);
  // MDI buttons have no visibility check here: every entry of mdiButtons_ is drawn.
  for (int i = 0; i < mdiButtons_.Count(); ++i) DrawMDIButton(rc, mdiButtons_[i]);
  // 5. Onto the target.
  strips.DrawSides(canvas, frame);
  row.Draw(canvas, 0, 0);
  // 6. Without a page on show the page area would show nothing.
  const TvxRibbonPage* page = ActivePage();
  // The skin's page background is painted only when no visible page parented to this ribbon covers
  // the page area.
  if (page == nullptr || !page->Visible() || page->Parent() != this) DrawPageArea(canvas, GetPageBounds());
}

void TvxRibbon::DrawPlainRibbon(TCanvas& canvas) {
  const int th = GetTabsHeight();
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(clBtnShadow);
  // The shadow fill starts at th + 2 because the row bitmap drawn last covers the top th + 2
  // pixels.
  canvas.FillRect({0, th + 2, width_, height_});
  const TvxRibbonPage* page = ActivePage();
  if (page == nullptr || !page->Visible() || page->Parent() != this) {
    canvas.Brush().SetColor(clBtnFace);
    canvas.FillRect(GetPageBounds());
  }
  // The extra 2 pixels hold the active plain tab, whose bitmap is r.Height() + 2 tall.
  TvxBitmap row(width_, th + 2);
  TCanvas& rc = row.Canvas();
  rc.Brush().SetColor(clBtnShadow);
  rc.FillRect(row.BoundsRect());
  rc.Font().Assign(Font());
  LayoutTabs(rc);
  for (int i = 0; i < tabs_.Count(); ++i)
    if (tabs_[i].Visible()) DrawDefaultTab(rc, i);
  if (buttonsImages_.get())
    for (int i = 0; i < buttons_.Count(); ++i)
      if (buttons_[i].Visible()) DrawButton(rc, buttons_[i]);
  for (int i = 0; i < mdiButtons_.Count(); ++i) DrawMDIButton(rc, mdiButtons_[i]);
  row.Draw(canvas, 0, 0);
}

void TvxRibbon::DrawSkinTab(TCanvas& c, int index) {
  const TvxDataSkinTabControl& d = *tabDef_;
  const TvxRibbonTab& tab = tabs_[index];
  const TRect& r = tab.TabRect;
  const std::string caption = tab.Caption();
  // While the application menu is visible, no tab is drawn as active.
  const bool active = index == tabIndex_ && !AppMenuVisible();
  struct State {
    bool on;
    const TRect& rect;
    TColor color;
    int bottomInset;
  } const states[] = {
      {active && Focused() && !IsNullRect(d.focustabrect), d.focustabrect, d.focusfontcolor, 1},
      {active && !IsNullRect(d.activetabrect), d.activetabrect, d.activefontcolor, 1},
      {tab.MouseIn && !IsNullRect(d.mouseintabrect), d.mouseintabrect, d.mouseinfontcolor, 0},
  };
  for (const State& s : states) {
    if (!s.on) continue;
    TvxBitmap bmp(r.Width(), s.rect.Height());
    // With a zero tab width or state height, the method returns without drawing the tab or its
    // caption.
    if (bmp.Empty()) return;
    CreateHSkinImage(d.tableftoffset, d.tabrightoffset, bmp, d.tabstretcheffect, r.Width(), s.rect, *tabPicture_);
    TCanvas& bc = bmp.Canvas();
    bc.Font().Assign(c.Font());
    bc.Font().SetColor(s.color);
    WriteTabCaption(bc, caption, {0, 0, r.Width(), s.rect.Height() - s.bottomInset});
    bmp.Draw(c, r.Left, r.Top);
    return;
  }
  // 4. On the row; squeezed plain tabs are closed by a divider.
  c.Font().SetColor(tab.MouseIn ? d.mouseinfontcolor : d.fontcolor);
  WriteTabCaption(c, caption, r);
  if (!tabsSqueezed_) return;
  if (IsNullRect(d.dividerrect)) {
    c.Pen().SetColor(LoadedSkin() ? LoadedSkin()->SkinColors.cbtnshadow : TColor(clBtnShadow));
    c.MoveTo(r.Right, r.Top);
    c.LineTo(r.Right, r.Bottom);
  } else {
    // The divider picture's bottom-right corner sits at the tab's bottom-right corner. For
    // example, r.Right 200, r.Bottom 24 and a 2×20 divider put it at (198, 4).
    DrawPiece(c, r.Right - d.dividerrect.Width(), r.Bottom - d.dividerrect.Height(), tabPicture_, d.dividerrect,
              d.dividertransparent, d.dividertransparentcolor);
  }
}

void TvxRibbon::DrawDefaultTab(TCanvas& c, int index) {
  const TvxRibbonTab& tab = tabs_[index];
  const TRect& r = tab.TabRect;
  // Only the active plain tab gets a button-face bitmap, two pixels taller than its rectangle; its
  // caption area is one pixel taller.
  if (index == tabIndex_) {
    TvxBitmap bmp(r.Width(), r.Height() + 2);
    if (bmp.Empty()) return;
    TCanvas& bc = bmp.Canvas();
    bc.Brush().SetColor(clBtnFace);
    bc.FillRect(bmp.BoundsRect());
    bc.Font().Assign(c.Font());
    bc.Font().SetColor(clBtnText);
    WriteTabCaption(bc, tab.Caption(), {0, 0, r.Width(), r.Height() + 1});
    bmp.Draw(c, r.Left, r.Top);
    return;
  }
  c.Font().SetColor(clBtnHighlight);
  WriteTabCaption(c, tab.Caption(), r);
  if (tabsSqueezed_) {
    c.Pen().SetColor(cl3DDkShadow);
    c.MoveTo(r.Right, r.Top);
    c.LineTo(r.Right, r.Bottom + 1);
  }
}

void TvxRibbon::DrawButton(TCanvas& c, const TvxRibbonButtonItem& item) {
  const TRect& r = item.ItemRect;
  const int side = r.Width();
  const int index = buttons_.IndexOf(&item);
  // The index >= 0 check keeps an item that is not in buttons_ from matching a menuButton_ of -1.
  const bool pressed = (item.MouseIn && item.Down) || (index >= 0 && index == menuButton_);
  // The highlight is a square whose side is the item's width, drawn from its top-left corner; a
  // zero width gives no highlight.
  if (side > 0 && (pressed || item.MouseIn)) {
    if (tabDef_) {
      const TvxSkinContent* skin = nullptr;
      if (const TvxDataSkinButtonControl* bd = ButtonDef(skin)) {
        const TRect& src = pressed ? bd->downskinrect : bd->activeskinrect;
        const TvxBitmap* pic = skin ? SkinPictureAt(*skin, bd->pictureindex) : nullptr;
        if (pic && !IsNullRect(src)) {
          TvxBitmap bmp(side, side);
          CreateStretchImage(bmp, *pic, src, bd->clientrect, true);
          bmp.Draw(c, r.Left, r.Top);
        }
      }
    } else {
      c.Brush().SetStyle(bsSolid);
      c.Brush().SetColor(pressed ? TColor(cl3DDkShadow) : TColor(clBtnFace));
      c.FillRect({r.Left, r.Top, r.Left + side, r.Top + side});
    }
  }
  TImageList* images = buttonsImages_.get();
  if (images && item.ImageIndex() >= 0 && item.ImageIndex() < images->Count()) {
    // The image is centred and moved one pixel down. For example, r {100,2,124,26} with 16×16
    // images draws at (104, 7).
    const int x = r.Left + r.Width() / 2 - images->Width() / 2;
    const int y = r.Top + r.Height() / 2 - images->Height() / 2 + 1;
    images->Draw(c, x, y, item.ImageIndex(), item.Enabled());
  }
}

void TvxRibbon::DrawMDIButton(TCanvas& c, const TvxRibbonButtonItem& item) {
  const TRect& r = item.ItemRect;
  if (tabDef_ && !IsNullRect(tabDef_->mdicloserect)) {
    const TvxDataSkinTabControl& d = *tabDef_;
    const TRect* rects[3][3] = {{&d.mdicloserect, &d.mdicloseactiverect, &d.mdiclosedownrect},
                                {&d.mdirestorerect, &d.mdirestoreactiverect, &d.mdirestoredownrect},
                                {&d.mdiminrect, &d.mdiminactiverect, &d.mdimindownrect}};
    // Kind 1 is close, 2 restore and 3 minimize. Other values are clamped, so 0 uses the close
    // pictures and 5 the minimize pictures. This skinned path is taken whenever mdicloserect is
    // set, whatever the kind.
    const int k = std::clamp(item.Kind, 1, 3) - 1;
    const TRect normal = *rects[k][0];
    // A missing hot picture falls back to the normal one, and a missing down picture to the hot
    // one, so with both missing the normal picture serves every state.
    const TRect hot = IsNullRect(*rects[k][1]) ? normal : *rects[k][1];
    const TRect down = IsNullRect(*rects[k][2]) ? hot : *rects[k][2];
    const TRect& src = item.MouseIn && item.Down ? down : item.MouseIn ? hot : normal;
    DrawPiece(c, r.Left, r.Top, tabPicture_, src, d.mdibuttonstransparent, d.mdibuttonstransparentcolor);
    return;
  }
  const TColor color = item.MouseIn || item.Down ? TColor(clBtnHighlight) : TColor(clBtnText);
  const int x = r.Left + r.Width() / 2 - 5, y = r.Top + r.Height() / 2 - 4;
  // In the plain look, kinds outside 1 to 3 draw no glyph.
  switch (item.Kind) {
    case 1: DrawCloseGlyph(c, x, y, color); break;
    case 2: DrawRestoreGlyph(c, x, y, color); break;
    case 3: DrawMinimizeGlyph(c, x, y, color); break;
    default: break;
  }
}

void TvxRibbon::DrawPageArea(TCanvas& canvas, const TRect& rect) {
  // A plain ribbon returns here; its page area is filled in DrawPlainRibbon instead.
  if (tabDef_ == nullptr || width_ <= 0 || height_ <= 0 || rect.IsEmpty()) return;
  const TvxDataSkinTabControl& d = *tabDef_;
  const TvxSkinData* sd = LoadedSkin();
  const TvxBitmap* bg = sd && d.bgpictureindex >= 0 ? SkinPictureAt(*sd, d.bgpictureindex) : nullptr;
  if (bg) {
    // The whole background picture is fitted to rect with the definition's stretch settings.
    PaintSkinPiece(canvas.Handle(), rect, bg, bg->BoundsRect(), d.stretcheffect, d.stretchtype);
    return;
  }
  // clientrect is relative to skinrect. For example, skinrect at (10, 20) and clientrect
  // {3,5,97,60} give the piece {13,25,107,80}.
  const TRect piece{d.skinrect.Left + d.clientrect.Left, d.skinrect.Top + d.clientrect.Top,
                    d.skinrect.Left + d.clientrect.Right, d.skinrect.Top + d.clientrect.Bottom};
  PaintSkinPiece(canvas.Handle(), rect, tabPicture_, piece, d.stretcheffect, d.stretchtype);
}

}  // namespace vx

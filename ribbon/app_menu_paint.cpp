// Painting the application menu: the background, the frame around the active
// page, the item column, the top line and the size grip, in the skinned and
// the plain look. Everything goes into one bitmap of the menu's size.
#include <algorithm>

#include "platform/gfx/dc.h"
#include "raster/skin_draw.h"
#include "raster/skin_image.h"
#include "ribbon/app_menu.h"
#include "ribbon/ribbon_internal.h"
#include "skin/vxSkinControls.h"

namespace vx {

namespace {

bool ValidImage(TImageList* images, int index) { return images && index >= 0 && index < images->Count(); }

// The caption, with its glyph when the image index is valid, left-aligned in r.
void DrawCaption(TCanvas& c, const TRect& r, const TvxAppMenuItem& item, TImageList* images) {
  c.Brush().SetStyle(bsClear);
  if (ValidImage(images, item.ImageIndex()))
    DrawImageAndText(c, r, 0, 5, blGlyphLeft, item.Caption(), images, item.ImageIndex(), false, item.Enabled(),
                     false, 0);
  else
    WriteTextLeft(c, item.Caption(), r);
}

}  // namespace

void TvxAppMenu::Paint() {
  if (width_ < 1 || height_ < 1) return;
  // Every pixel that shows is painted: the page window covers its own
  // rectangle, which is left out.
  TvxBitmap bmp;
  bmp.SetSizeForOverwrite(width_, height_);
  if (const TvxAppMenuPage* p = ActivePage(); p && p->Parent() == this && p->Visible())
    ExcludeClipRect(bmp.Canvas().Handle(), p->Left(), p->Top(), p->Left() + p->Width(), p->Top() + p->Height());
  ResolveSkinDef();
  if (def_) DrawMenu(bmp);
  else DrawPlainMenu(bmp);
  bmp.Draw(Canvas(), 0, 0);
}

void TvxAppMenu::DrawPlainMenu(TvxBitmap& bmp) {
  TCanvas& c = bmp.Canvas();
  c.Font().Assign(Font());
  c.Brush().SetStyle(bsSolid);
  c.Brush().SetColor(clBtnShadow);
  c.FillRect(bmp.BoundsRect());
  LayoutItems();
  PaintItems(c);
}

void TvxAppMenu::DrawMenu(TvxBitmap& bmp) {
  const TvxDataSkinAppMenu& d = *def_;
  const TvxSkinData* sd = LoadedSkin();
  TCanvas& c = bmp.Canvas();
  const TRect all = bmp.BoundsRect();
  // 1. The background picture; without one the skin's window colour.
  const TColor plain = sd ? sd->SkinColors.cwindow : TColor(clWindow);
  if (bgPicture_) PaintSkinPiece(c.Handle(), all, bgPicture_, bgPicture_->BoundsRect(), d.bgstretcheffect, vxstFull, plain);
  else FillSolidRect(c.Handle(), all, plain);
  const TvxPixelView view = *picture_;
  // 2. The frame around the active page: its bounds grown by the skin's margins.
  if (const TvxAppMenuPage* page = ActivePage(); page && page->Parent() == this) {
    const TRect b = page->BoundsRect();
    const TRect f{b.Left - d.clientrect.Left, b.Top - d.clientrect.Top,
                  b.Right + d.skinrect.Width() - d.clientrect.Right, b.Bottom + d.skinrect.Height() - d.clientrect.Bottom};
    TvxFrameStrips strips;
    strips.Build(d, view, f.Width(), f.Height());
    if (!strips.top.Empty()) strips.top.Draw(c, f.Left, f.Top);
    strips.DrawSides(c, f);
  }
  // 3. The items.
  LayoutItems();
  PaintItems(c);
  // 4. The top line across the menu.
  if (!IsNullRect(d.toplinerect) && d.toplinerect.Height() > 0) {
    TvxBitmap line;
    CreateHSkinImage(d.toplineoffset1, d.toplineoffset2, line, d.stretcheffect, width_, d.toplinerect, view);
    if (!line.Empty()) line.Draw(c, 0, 0);
  }
  // 5. The size grip in the bottom-right corner.
  if (ShowSizeGrip() && !IsNullRect(d.gripperrect)) {
    TvxBitmap grip;
    PicturePiece(grip, picture_, d.gripperrect);
    if (!grip.Empty()) {
      grip.SetTransparentColor(d.grippertransparentcolor);
      grip.Draw(c, width_ - grip.Width(), height_ - grip.Height());
    }
  }
}

void TvxAppMenu::PaintItems(TCanvas& c) {
  const TvxAppMenuPage* active = ActivePage();
  for (int i = 0; i < items_.Count(); ++i) {
    TvxAppMenuItem& item = items_[i];
    if (!item.Visible()) continue;
    const bool pageActive = active && item.Page() == active;
    // The selection counts only for an enabled item (and not in the designer's plain look).
    const bool selected = i == selectedIndex_ && item.Enabled() && (def_ || !Designing());
    const bool highlighted = item.MouseIn || pageActive || selected;
    if (def_) DrawSkinItem(c, item, highlighted);
    else DrawPlainItem(c, item, highlighted);
  }
}

void TvxAppMenu::DrawSkinItem(TCanvas& c, TvxAppMenuItem& item, bool highlighted) {
  const TvxDataSkinAppMenu& d = *def_;
  const TRect& r = item.ItemRect;
  const TvxAppMenuPage* active = ActivePage();
  const bool page = item.Page() != nullptr;
  // Page rows scrolled under the top or below the page are left out.
  if (page && (r.Top <= 29 || (active && r.Bottom > active->BoundsRect().Bottom - 5))) return;
  TImageList* images = page ? ItemPageImageList() : ItemImageList();
  auto setFont = [&](TCanvas& cv, TColor color, int height) {
    if (useSkinFont_) SetSkinFont(cv.Font(), d.fontname, height, d.fontstyle);
    else {
      cv.Font().Assign(Font());
      cv.Font().SetHeight(height);
    }
    cv.Font().SetColor(color);
  };
  const TvxPixelView view = *picture_;
  if (highlighted) {
    TvxBitmap bmp;
    TRect text;
    if (page) {
      const bool pageActive = item.Page() == active;
      const TRect& src = pageActive ? d.pageitemactiverect : d.pageitemrect;
      CreateHSkinImage(d.pageitemoffset1, d.pageitemoffset2, bmp, d.stretcheffect, r.Width(), src, view);
      if (bmp.Empty()) bmp.SetSize(r.Width(), r.Height());
      setFont(bmp.Canvas(), d.activefontpagecolor, d.fontpageheight);
      text = {20, 0, bmp.Width(), d.pageitemrect.Height()};
    } else {
      CreateHSkinImage(d.itemoffset1, d.itemoffset2, bmp, d.stretcheffect, r.Width(), d.itemrect, view);
      if (bmp.Empty()) bmp.SetSize(r.Width(), r.Height());
      setFont(bmp.Canvas(), d.activefontcolor, d.fontheight);
      text = {10, 0, bmp.Width(), bmp.Height()};
    }
    DrawCaption(bmp.Canvas(), text, item, images);
    bmp.Draw(c, r.Left, r.Top);
    return;
  }
  TColor color = page ? d.fontpagecolor : d.fontcolor;
  if (!item.Enabled()) color = d.disabledfontcolor;
  setFont(c, color, page ? d.fontpageheight : d.fontheight);
  DrawCaption(c, {r.Left + (page ? 20 : 10), r.Top, r.Right, r.Bottom}, item, images);
}

void TvxAppMenu::DrawPlainItem(TCanvas& c, TvxAppMenuItem& item, bool highlighted) {
  const TRect& r = item.ItemRect;
  const bool page = item.Page() != nullptr;
  TImageList* images = page ? ItemPageImageList() : ItemImageList();
  const int indent = page ? 20 : 10;
  if (!highlighted) {
    c.Font().Assign(Font());
    c.Font().SetColor(item.Enabled() ? TColor(clBtnHighlight) : TColor(cl3DDkShadow));
    DrawCaption(c, {r.Left + indent, r.Top, r.Right, r.Bottom}, item, images);
    return;
  }
  TvxBitmap bmp(r.Width(), r.Height() + 2);
  TCanvas& bc = bmp.Canvas();
  bc.Brush().SetStyle(bsSolid);
  bc.Brush().SetColor(clBtnFace);
  bc.FillRect(bmp.BoundsRect());
  if (!page) {
    bc.Brush().SetColor(cl3DDkShadow);
    bc.FrameRect(bmp.BoundsRect());
  }
  bc.Font().Assign(Font());
  bc.Font().SetColor(clBtnText);
  DrawCaption(bc, {indent, 0, bmp.Width(), bmp.Height()}, item, images);
  if (page && item.Page() == ActivePage())
    DrawBigArrowImage(bc, {bmp.Width() - 5, 0, bmp.Width(), bmp.Height()}, clWindow, 1);
  bmp.Draw(c, r.Left, r.Top);
}

}  // namespace vx

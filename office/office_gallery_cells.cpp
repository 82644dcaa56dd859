// The painting and pointer rules the office gallery and its drop-down view
// share.
#include <algorithm>
#include <memory>
#include <vector>

#include "controls/skin_scrollbar.h"
#include "office/office_gallery_internal.h"
#include "platform/gfx/dc.h"
#include "raster/skin_image.h"
#include "raster/vx_bitmap.h"
#include "skin/vxSkinControls.h"
#include "skin/vxSkinData.h"

namespace vx::gallery_cells {

// The sections a view of cells can be framed by; any other class: the plain look.
bool FramesCells(const TvxDataSkinControl* d) {
  return dynamic_cast<const TvxDataSkinListBox*>(d) || dynamic_cast<const TvxDataSkinEditControl*>(d) ||
         dynamic_cast<const TvxDataSkinPanelControl*>(d);
}


int ItemUnderPointer(TWinControl& view, const std::function<int(TPoint)>& itemAt) {
  TPoint p;
  if (!view.HandleAllocated() || !view.MouseInControl() || !GetCursorPos(&p)) return -1;
  return itemAt(view.ScreenToClient(p));
}

void SetCellFont(TvxSkinCustomControl& view, TFont& f, const TvxGalleryCellLook& look) {
  if (look.def && view.UseSkinFont()) SetSkinFont(f, look.def->fontname, look.def->fontheight, look.def->fontstyle);
  else f.Assign(view.DefaultFont());
  if (look.def) f.SetCharset(SkinCharset(view.SkinData(), view.DefaultFont()));
}

// The look of one paint of view; the font goes onto the canvas. False when
// the skinned look has no "listbox" section: then no cell is drawn.
bool PrepareCellLook(TvxSkinCustomControl& view, TCanvas& c, bool focused, TvxGalleryCellLook& look) {
  look = {};
  look.focused = focused;
  const TvxSkinData* skin = view.DefIndex() == -1 ? nullptr : view.LoadedSkin();
  if (!skin) {
    c.Font().Assign(view.DefaultFont());
    return true;
  }
  // The cells always come from the "listbox" section, whatever frames the view.
  look.def = FindControlDef<TvxDataSkinListBox>(skin, "listbox");
  if (!look.def) return false;
  look.skinned = true;
  const std::string& name = view.SkinDataName();
  const bool ownColour = name == "listbox" || name == "memo" || name == "menupagepanel";
  look.normal = ownColour ? look.def->fontcolor : skin->SkinColors.cbtntext;
  look.selected = focused ? look.def->focusfontcolor : look.def->activefontcolor;
  look.source = focused ? look.def->focusitemrect : look.def->activeitemrect;
  look.skinSerial = skin->ContentSerial();
  SetCellFont(view, c.Font(), look);
  return true;
}

bool HasContent(const TvxSkinOfficeGallery& g, int index) {
  if (g.OnDrawItem) return true;
  const TvxSkinOfficeGalleryItem& item = g.Items()[index];
  const TImageList* images = g.Images();
  return !item.Caption().empty() || (images && item.ImageIndex() >= 0 && item.ImageIndex() < images->Count());
}

// OnDrawItem, or the picture and caption, in r.
void DrawCellContent(TvxSkinCustomControl& view, TvxSkinOfficeGallery& g, TCanvas& c, int index, TRect r,
                     const TvxGalleryCellLook& look) {
  if (TvxDrawSkinOfficeItemEvent e = g.OnDrawItem) {
    const TColor colour = c.Font().Color();
    e(c, index, r);
    // The next cell starts from the look's font again.
    SetCellFont(view, c.Font(), look);
    c.Font().SetColor(colour);
    return;
  }
  const TvxSkinOfficeGalleryItem& item = g.Items()[index];
  c.Brush().SetStyle(bsClear);
  DrawImageAndText(c, r, g.ItemMargin(), g.ItemSpacing(), g.ItemLayout(), item.Caption(), g.Images(),
                   item.ImageIndex(), false, view.Enabled(), false, 0);
  c.Brush().SetStyle(bsSolid);
}

// The content clipped to the cell ir, in the colour.
void DrawClippedContent(TvxSkinCustomControl& view, TvxSkinOfficeGallery& g, TCanvas& c, int index, const TRect& ir,
                        TColor colour, const TvxGalleryCellLook& look) {
  if (!HasContent(g, index)) return;
  HDC dc = c.Handle();
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, ir.Left, ir.Top, ir.Right, ir.Bottom);
  c.Font().SetColor(colour);
  DrawCellContent(view, g, c, index, ir.Inflate(-2, -2), look);
  RestoreDC(dc, saved);
}

namespace {

// The selection pictures of cells, kept across paints (and shared by the
// gallery and its view): pic's source stretched to a cell's size, plain or
// (hot) with the hot cell's alpha. A face belongs to the skin content it was
// built from, so a skin load (a new content serial) builds new ones.
const TvxBitmap& CellFace(uint64_t skinSerial, const TvxBitmap& pic, const TRect& source, const TRect& textRect,
                          int w, int h, bool hot) {
  struct Face {
    uint64_t skinSerial;
    const TvxBitmap* pic;
    TRect source, textRect;
    int w, h;
    bool hot;
    TvxBitmap pixels;
  };
  // The newest first; never freed, so that no face outlives the pixel layer at exit.
  static auto& faces = *new std::vector<std::unique_ptr<Face>>;
  const auto same = [&](const std::unique_ptr<Face>& f) {
    return f->skinSerial == skinSerial && f->pic == &pic && f->source == source && f->textRect == textRect &&
           f->w == w && f->h == h && f->hot == hot;
  };
  auto it = std::find_if(faces.begin(), faces.end(), same);
  if (it == faces.end()) {
    auto f = std::make_unique<Face>(Face{skinSerial, &pic, source, textRect, w, h, hot, TvxBitmap()});
    f->pixels.SetSizeForOverwrite(w, h);
    CreateStretchImage(f->pixels, pic, source, textRect, true);
    if (hot && !f->pixels.Empty()) {
      f->pixels.FillAlpha(TvxSkinOfficeGallery::kHotAlpha);
      f->pixels.SetHasAlpha(true);
    }
    faces.insert(faces.begin(), std::move(f));
    // Two looks (focused or not) of two cell sizes, each plain and hot.
    if (faces.size() > 8) faces.pop_back();
  } else if (it != faces.begin()) {
    std::rotate(faces.begin(), it, it + 1);
  }
  return faces.front()->pixels;
}

}  // namespace

// One cell of view on c. With bmp (c's bitmap, no clip on c) a cell wholly
// inside the item area composes its pictures straight onto the bitmap.
void DrawGalleryCell(TvxSkinCustomControl& view, TvxSkinOfficeGallery& g, TvxBitmap* bmp, TCanvas& c, int index,
                     const TvxGalleryCell& cell, const TvxGalleryCellLook& look) {
  const TRect ir = cell.ItemRect;
  if (ir.IsEmpty()) return;
  if (!look.skinned) {
    // Other cells stand on the view's own window colour already.
    if (cell.Selected) {
      c.Brush().SetStyle(bsSolid);
      c.Brush().SetColor(clHighlight);
      c.FillRect(ir);
    }
    DrawClippedContent(view, g, c, index, ir, cell.Selected ? clHighlightText : clWindowText, look);
    if (cell.Selected && look.focused) {
      c.Font().SetColor(clHighlightText);
      c.DrawFocusRect(ir);
    }
    return;
  }
  // The selection picture at the cell's size, for a selected or hot cell.
  const TvxBitmap* pic = view.SkinPicture();
  const TvxBitmap* face = nullptr;
  if ((cell.Selected || cell.MouseIn) && pic && !look.source.IsEmpty())
    face = &CellFace(look.skinSerial, *pic, look.source, look.def->itemtextrect, ir.Width(), ir.Height(),
                     !cell.Selected);
  auto put = [&](const TvxBitmap& sel) {
    if (bmp) sel.DrawTo(*bmp, ir.Left, ir.Top);
    else sel.Draw(c, ir.Left, ir.Top);
  };
  if (cell.Selected && face && !face->Empty()) {
    if (!HasContent(g, index)) {
      put(*face);
      return;
    }
    TvxBitmap sel;
    sel.Assign(*face);
    TCanvas& bc = sel.Canvas();
    SetCellFont(view, bc.Font(), look);
    bc.Font().SetColor(look.selected);
    DrawCellContent(view, g, bc, index, TRect{2, 2, ir.Width() - 2, ir.Height() - 2}, look);
    put(sel);
    return;
  }
  if (cell.MouseIn && face && !face->Empty()) put(*face);
  DrawClippedContent(view, g, c, index, ir, cell.Selected ? look.selected : look.normal, look);
}

}  // namespace vx::gallery_cells

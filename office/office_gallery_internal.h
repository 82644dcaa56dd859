// What the office gallery and its drop-down view share: which sections frame
// cells, the hot cell, the pointer over a view, and the painting of a cell.
// Not installed: only the gallery's sources include it.
#pragma once

#include <functional>

#include "office/office_gallery.h"

namespace vx {

class TvxDataSkinControl;

namespace gallery_cells {

// The sections a view of cells can be framed by; any other class: the plain look.
bool FramesCells(const TvxDataSkinControl* d);

// The cell itemAt finds at the pointer (in view's client coordinates), or -1
// when the pointer is not over the view.
int ItemUnderPointer(TWinControl& view, const std::function<int(TPoint)>& itemAt);

void SetCellFont(TvxSkinCustomControl& view, TFont& f, const TvxGalleryCellLook& look);

// The look of one paint of view; the font goes onto the canvas. False when
// the skinned look has no "listbox" section: then no cell is drawn.
bool PrepareCellLook(TvxSkinCustomControl& view, TCanvas& c, bool focused, TvxGalleryCellLook& look);

bool HasContent(const TvxSkinOfficeGallery& g, int index);

// OnDrawItem, or the picture and caption, in r.
void DrawCellContent(TvxSkinCustomControl& view, TvxSkinOfficeGallery& g, TCanvas& c, int index, TRect r,
                     const TvxGalleryCellLook& look);

// The content clipped to the cell ir, in the colour.
void DrawClippedContent(TvxSkinCustomControl& view, TvxSkinOfficeGallery& g, TCanvas& c, int index, const TRect& ir,
                        TColor colour, const TvxGalleryCellLook& look);

// One cell of view on c. With bmp (c's bitmap, no clip on c) a cell wholly
// inside the item area composes its pictures straight onto the bitmap.
void DrawGalleryCell(TvxSkinCustomControl& view, TvxSkinOfficeGallery& g, TvxBitmap* bmp, TCanvas& c, int index,
                     const TvxGalleryCell& cell, const TvxGalleryCellLook& look);

// Marks cell index hot (-1: none) on a view of count cells; true on a change.
template <class CellOf>
bool MoveHot(int& hot, int index, int count, CellOf cellOf) {
  if (index < 0 || index >= count) index = -1;
  if (index == hot) return false;
  if (hot >= 0 && hot < count) cellOf(hot).MouseIn = false;
  if (index != -1) cellOf(index).MouseIn = true;
  hot = index;
  return true;
}

}  // namespace gallery_cells
}  // namespace vx

// Drawing shared by the office controls (gallery, grid view, office list box
// and combo box): their owner-draw event and the gallery drop button's mark.
#pragma once

#include <functional>

#include "platform/gfx/canvas.h"

namespace vx {

// Replaces the drawing of an item's content: the canvas, the item's index and
// its text rectangle, which the handler may change. No sender.
using TvxDrawSkinOfficeItemEvent = std::function<void(TCanvas& Cnvs, int Index, TRect& TextRct)>;

// The mark of the gallery's drop button, centred on rect (halves truncated)
// in colour: a 7-pixel line three rows above the centre and a downward
// triangle from the centre row (7, 5, 3 and 1 pixels wide).
void DrawGalleryDropMark(TCanvas& canvas, const TRect& rect, TColor colour);

}  // namespace vx

/*
 * Paints the gallery drop mark pixel by pixel, each row a run of 2·half+1 pixels centred on the
 * rectangle's middle column.
 */
#include "office/office_draw.h"

namespace vx {

void DrawGalleryDropMark(TCanvas& canvas, const TRect& rect, TColor colour) {
  const int cx = rect.Left + rect.Width() / 2;
  const int cy = rect.Top + rect.Height() / 2;
  auto row = [&](int y, int half) {
    for (int x = cx - half; x <= cx + half; ++x) canvas.SetPixel(x, y, colour);
  };
  row(cy - 3, 3);
  for (int i = 0; i < 4; ++i) row(cy + i, 3 - i);
}

}  // namespace vx

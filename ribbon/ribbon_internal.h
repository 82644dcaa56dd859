// What the ribbon's painters share: the four border strips of a skin
// rectangle sized to a frame (the ribbon's page area, the application menu's
// page), from any definition with the nine-slice members.
#pragma once

#include "raster/skin_image.h"
#include "raster/vx_bitmap.h"

namespace vx {

struct TvxFrameStrips {
  TvxBitmap top, left, right, bottom;

  // The strips of d's skin rectangle (picture view) at w x h; all empty for
  // an empty size.
  template <class Def>
  void Build(const Def& d, const TvxPixelView& view, int w, int h) {
    if (w <= 0 || h <= 0) return;
    const int dw = w - d.skinrect.Width(), dh = h - d.skinrect.Height();
    const TRect newCl{d.clientrect.Left, d.clientrect.Top, d.clientrect.Right + dw, d.clientrect.Bottom + dh};
    CreateSkinBorderImages(d.lefttoppoint, d.righttoppoint, d.leftbottompoint, d.bottomstretch, d.rightstretch,
                           d.topstretch, d.leftstretch, h, w, d.skinrect, view, bottom, right, top, left, newCl,
                           {d.rightbottompoint.X + dw, d.rightbottompoint.Y + dh},
                           {d.leftbottompoint.X, d.leftbottompoint.Y + dh}, {d.righttoppoint.X + dw, d.righttoppoint.Y},
                           d.lefttoppoint, d.clientrect, d.rightbottompoint);
  }

  // The left, right and bottom strips around frame (the top one is the
  // caller's: it may go into another bitmap first).
  void DrawSides(TCanvas& c, const TRect& frame) const {
    const int stripTop = frame.Top + top.Height();
    if (!left.Empty()) left.Draw(c, frame.Left, stripTop);
    if (!right.Empty()) right.Draw(c, frame.Right - right.Width(), stripTop);
    if (!bottom.Empty()) bottom.Draw(c, frame.Left, frame.Bottom - bottom.Height());
  }
};

}  // namespace vx

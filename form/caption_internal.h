// Pixel helpers shared by the caption object sources (not a public header).
#pragma once

#include <functional>

#include "platform/core/geometry.h"
#include "platform/gfx/canvas.h"
#include "raster/raster_types.h"
#include "raster/vx_bitmap.h"

namespace vx::caption_detail {

inline int W(const TRect& r) { return r.Right - r.Left; }
inline int H(const TRect& r) { return r.Bottom - r.Top; }
inline bool IsEmptyRect(const TRect& r) { return W(r) <= 0 || H(r) <= 0; }
// Src no larger than Pic (a piece of a picture holds at most the picture);
// the same rectangle for every source within the picture.
inline TRect AtMostPicture(TRect src, const TvxBitmap& pic) {
  if (W(src) > pic.Width()) src.Right = src.Left + pic.Width();
  if (H(src) > pic.Height()) src.Bottom = src.Top + pic.Height();
  return src;
}

// Copies Src of Pic 1:1 to (X, Y) of Dst; pixels outside the picture leave the
// destination alone. Nothing without a picture or for an empty rectangle.
void CopyPicRect(HDC dst, int x, int y, const TvxBitmap* pic, const TRect& src);
// A bitmap of Src's size holding that piece of Pic (black where the picture
// does not reach).
void PicPiece(TvxBitmap& out, const TvxBitmap* pic, const TRect& src);
// Applies an image effect to the whole bitmap.
void ApplyImageEffect(TvxBitmap& bmp, TvxImageEffect effect);

// The pixels of target under r (colour and alpha) in a bitmap of r's size;
// where r reaches past the target, transparent black.
void ReadTargetArea(const TvxBitmap& target, const TRect& r, TvxBitmap& out);
// In written at (x, y) of target, the part that lies on it.
void WriteTargetArea(TvxBitmap& target, const TvxBitmap& in, int x, int y);
// The premultiplied src composed over target at (x, y), the part on it.
void OverTargetArea(TvxBitmap& target, const TvxBitmap& src, int x, int y);
// Draws text onto a premultiplied surface so that only the text's own pixels
// become opaque: op draws it into `in` of a canvas holding the surface's
// pixels, once in white on the surface's alpha (mask true) and once in its
// colours. Effect texts get 6 pixels around the text for their glow.
using TvxAlphaTextOp = std::function<void(TCanvas& c, const TRect& in, bool mask)>;
void DrawTextKeepingAlpha(TvxBitmap& target, const TFont& font, const TRect& textRect, bool effect,
                          const TvxAlphaTextOp& op);

}  // namespace vx::caption_detail

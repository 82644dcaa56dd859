// Displacement procedures (Interlace, Corner), frame procedures (Slide, Push,
// Blur) and the blur they use.
#include <algorithm>
#include <cstring>
#include <vector>


#include "effects/zt_bitmap.h"
#include "effects/zt_effect_mask.h"
#include "effects/zt_effect_procs.h"
#include "platform/gfx/pixel_core.h"

namespace vx::zt_procs {

// Rows slide in from alternate sides.
void InterlaceRows(TztMoveRow* Rows, int W, int H, int p) {
  for (int y = 0; y < H; ++y) Rows[y] = TztMoveRow{};
  if (p == 0 || W <= 0 || H <= 0) return;
  const int64_t shift = MulDiv(100 - p, W, 100);
  for (int y = 0; y < H; ++y) Rows[y] = TztMoveRow{0, int64_t(W) - 1, (y % 2 == 0) ? shift : -shift, y};
}

// The after image enters from the top-left corner: cell (x, y) shows cell
// (x + dx, y + dy), where the cell and its source lie inside the table.
void CornerRows(TztMoveRow* Rows, int W, int H, int p) {
  for (int y = 0; y < H; ++y) Rows[y] = TztMoveRow{};
  if (p == 0 || W <= 0 || H <= 0) return;
  const int64_t a = MulDiv(W - 1, p, 100), b = MulDiv(H - 1, p, 100);
  const int64_t dx = int64_t(W) - 1 - a, dy = int64_t(H) - 1 - b;
  const int64_t x0 = std::max<int64_t>(0, -dx), x1 = std::min<int64_t>({a, W - 1, W - 1 - dx});
  const int64_t y0 = std::max<int64_t>(0, -dy), y1 = std::min<int64_t>({b, H - 1, H - 1 - dy});
  for (int64_t y = y0; y <= y1; ++y) Rows[y] = TztMoveRow{x0, x1, dx, y + dy};
}

// A cell whose source column or row cannot be held in a table cell lies far
// outside the table and shows nothing either way, so it is left at opacity 0.
void WriteMoveRows(TztMoveCell* Table, const TztMoveRow* Rows, int W, int H) {
  for (int y = 0; y < H; ++y) {
    const TztMoveRow& r = Rows[y];
    if (r.SrcY < -32768 || r.SrcY > 32767) continue;
    const int64_t from = std::max<int64_t>({r.First, 0, -32768 - r.ShiftX});
    const int64_t to = std::min<int64_t>({r.Last, int64_t(W) - 1, 32767 - r.ShiftX});
    TztMoveCell* row = Table + size_t(y) * size_t(W);
    for (int64_t x = from; x <= to; ++x) row[x] = TztMoveCell{255, int16_t(x + r.ShiftX), int16_t(r.SrcY)};
  }
}

namespace {

void TableFromRows(TztMoveCell* Table, int W, int H, int p, TztMoveRowsProc rows) {
  if (W <= 0 || H <= 0) return;
  std::vector<TztMoveRow> r(static_cast<size_t>(H));
  rows(r.data(), W, H, p);
  WriteMoveRows(Table, r.data(), W, H);
}

}  // namespace

void Interlace(TztMoveCell* Table, int W, int H, int p) { TableFromRows(Table, W, H, p, InterlaceRows); }

void Corner(TztMoveCell* Table, int W, int H, int p) { TableFromRows(Table, W, H, p, CornerRows); }

namespace {

void DrawBlended(TztBitmap& A, TztBitmap& Frame, int x, int y) {
  A.SetAlphaBlend(true);
  A.DrawTo(Frame, x, y);
}

// Frame drawn onto itself at (x, y) by its alpha, reading the frame as it was.
void ShiftFrame(TztBitmap& Frame, int x, int y) {
  const bool keep = Frame.AlphaBlend();
  Frame.SetAlphaBlend(true);
  Frame.DrawTo(Frame, x, y);
  Frame.SetAlphaBlend(keep);
}

}  // namespace

void Slide(TztBitmap& Frame, TztBitmap& After, const TztEffectSettings& Animation, int p) {
  const int W = Frame.Width(), H = Frame.Height();
  const int a = MulDiv(W, p, 100), b = MulDiv(H, p, 100);
  switch (Animation.Rotation) {
    case krNone: DrawBlended(After, Frame, a - W, 0); break;
    case krRotate90: DrawBlended(After, Frame, 0, H - b); break;
    case krRotate180: DrawBlended(After, Frame, W - a, 0); break;
    case krRotate270: DrawBlended(After, Frame, 0, b - H); break;
  }
}

void Push(TztBitmap& Frame, TztBitmap& After, const TztEffectSettings& Animation, int p) {
  const int W = Frame.Width(), H = Frame.Height();
  const int a = MulDiv(W, p, 100), b = MulDiv(H, p, 100);
  switch (Animation.Rotation) {
    case krNone: ShiftFrame(Frame, a, 0); DrawBlended(After, Frame, a - W, 0); break;
    case krRotate90: ShiftFrame(Frame, 0, -b); DrawBlended(After, Frame, 0, H - b); break;
    case krRotate180: ShiftFrame(Frame, -a, 0); DrawBlended(After, Frame, W - a, 0); break;
    case krRotate270: ShiftFrame(Frame, 0, b); DrawBlended(After, Frame, 0, b - H); break;
  }
}

// Frame := After blurred; the blur reads the after image and writes the frame,
// without a copy in between.
void Blur(TztBitmap& Frame, TztBitmap& After, const TztEffectSettings&, int p) {
  if (p == 0) return;
  const bool alphaBlend = Frame.AlphaBlend(), transparent = Frame.Transparent();
  const int r = (100 - p) / 10;
  if (r > 0 && !After.IsEmpty() && &Frame != &After) {
    Frame.SetSize(After.Width(), After.Height());
    StackBlur(After, Frame, r);
  } else {
    Frame.Assign(After);
  }
  Frame.SetAlphaBlend(alphaBlend);
  Frame.SetTransparent(transparent);
}

// The blur of the pixel core (pixel::StackBlur: the same filter, its vector
// loops), on a copy of the source when the bitmap is another one.
void StackBlur(TztBitmap& Bitmap, int r) { StackBlur(Bitmap, Bitmap, r); }

void StackBlur(const TztBitmap& Source, TztBitmap& Bitmap, int r) {
  const int W = Source.Width(), H = Source.Height();
  if (r <= 0 || W <= 0 || H <= 0 || Bitmap.Width() != W || Bitmap.Height() != H) return;
  if (&Source != &Bitmap) std::memcpy(Bitmap.Pixels(), Source.Pixels(), Source.PixelCount() * 4);
  pixel::StackBlur(Bitmap.Pixels(), W, H, std::min(r, 14));
}

}  // namespace vx::zt_procs

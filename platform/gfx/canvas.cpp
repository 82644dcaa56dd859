/*
 * Implements pen, brush and font attribute objects and a canvas that draws through a device
 * context. Each setter stores the new value and calls Changed() only when it differs. Font setters
 * that alter glyph shape also drop the cached handle, which Handle() rebuilds on demand. TCanvas
 * obtains its context lazily through Handle() and rasterises lines, polygons, rectangles and
 * ellipses itself, plotting through PlotPen or FillPixels, while text and bitmap calls go to the
 * context functions. patternPos_ carries the dash phase across connected segments, and MoveTo
 * resets it.
 */
#include "platform/gfx/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/core/sysutils.h"
#include "platform/gfx/font.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/text.h"

namespace vx {

void TPen::SetColor(TColor c) {
  if (c == color_) return;
  color_ = c;
  Changed();
}
void TPen::SetWidth(int w) {
  // Widths below 1, including zero and negatives, are raised to 1 before the comparison, so
  // SetWidth(0) on a width-1 pen does nothing.
  w = std::max(1, w);
  if (w == width_) return;
  width_ = w;
  Changed();
}
void TPen::SetStyle(TPenStyle s) {
  if (s == style_) return;
  style_ = s;
  Changed();
}
void TPen::Assign(const TPen& o) {
  color_ = o.color_;
  width_ = o.width_;
  style_ = o.style_;
  Changed();
}

void TBrush::SetColor(TColor c) {
  // The early return needs both a matching colour and a solid style, so giving a clear brush its
  // current colour still makes it solid.
  if (c == color_ && style_ == bsSolid) return;
  color_ = c;
  style_ = bsSolid;  // giving a colour makes the brush solid, as the framework does
  Changed();
}
void TBrush::SetStyle(TBrushStyle s) {
  if (s == style_) return;
  style_ = s;
  Changed();
}
void TBrush::Assign(const TBrush& o) {
  color_ = o.color_;
  style_ = o.style_;
  Changed();
}

void TFont::SetName(std::string_view n) {
  if (n == name_) return;
  name_ = std::string(n);
  handle_.reset();
  Changed();
}
void TFont::SetHeight(int h) {
  if (h == height_) return;
  height_ = h;
  handle_.reset();
  Changed();
}
// A negative height converts to a positive point size: with 96 pixels per inch, height -16 gives
// -MulDiv(-16, 72, 96) = 12, and SetSize(12) sets height -16 again.
int TFont::Size() const { return -MulDiv(height_, 72, PixelsPerInch); }
void TFont::SetSize(int points) { SetHeight(-MulDiv(points, PixelsPerInch, 72)); }
void TFont::SetStyle(TFontStyles s) {
  if (s == style_) return;
  style_ = s;
  handle_.reset();
  Changed();
}
void TFont::SetColor(TColor c) {
  if (c == color_) return;
  color_ = c;
  Changed();
}
void TFont::SetCharset(int c) {
  if (c == charset_) return;
  charset_ = c;
  Changed();
}
void TFont::Assign(const TFont& o) {
  name_ = o.name_;
  height_ = o.height_;
  style_ = o.style_;
  color_ = o.color_;
  charset_ = o.charset_;
  // The other font's cached handle is taken too, so the copy needs no rebuild; the handle depends
  // only on name, height and style, all copied here.
  handle_ = o.handle_;
  Changed();
}
// The handle is built from name, height and style only. Colour and charset are not part of the
// descriptor, which is why their setters keep the cached handle.
HFONT TFont::Handle() const {
  if (!handle_) {
    TFontDesc d;
    d.Name = name_;
    d.Height = height_;
    d.Bold = style_.Contains(fsBold);
    d.Italic = style_.Contains(fsItalic);
    d.Underline = style_.Contains(fsUnderline);
    d.StrikeOut = style_.Contains(fsStrikeOut);
    handle_ = CreateFont(d);
  }
  return handle_;
}

// ---------------------------------------------------------------------------

HDC TCanvas::Handle() {
  // Other methods test the returned context and treat null as nothing to draw on.
  if (!dc_) CreateHandle();
  return dc_;
}

void TCanvas::MoveTo(int x, int y) {
  penPos_ = {x, y};
  // A new path starts at the beginning of the dash pattern.
  patternPos_ = 0;
}

// Plots one pen footprint. Thin pens follow the dash pattern, and wide pens ignore the style and
// fill a w by w square.
void TCanvas::PlotPen(int x, int y) {
  HDC dc = dc_;
  const uint32_t px = ColorToPixel(pen_.Color());
  const int w = pen_.Width();
  if (w <= 1) {
    // Entries alternate on and off lengths, starting with on; solid and any other style leave the
    // pixel on.
    static const std::vector<int> kDot{1, 1}, kDash{6, 2}, kDashDot{6, 2, 1, 2}, kDashDotDot{6, 2, 1, 2, 1, 2};
    const std::vector<int>* pat = nullptr;
    switch (pen_.Style()) {
      case psDot: pat = &kDot; break;
      case psDash: pat = &kDash; break;
      case psDashDot: pat = &kDashDot; break;
      case psDashDotDot: pat = &kDashDotDot; break;
      default: break;
    }
    bool on = true;
    if (pat) {
      int period = 0;
      for (int v : *pat) period += v;
      // Example with the dash {6, 2}: the period is 8, so phase 13 gives k 5, which is below 6 and
      // so on; phase 14 gives k 6, which becomes 0 in the off entry, so the pixel is skipped.
      int k = patternPos_ % period;
      for (size_t i = 0; i < pat->size(); ++i) {
        if (k < (*pat)[i]) { on = (i % 2) == 0; break; }
        k -= (*pat)[i];
      }
    }
    ++patternPos_;
    if (on) SetPixel32(dc, x, y, px);
    return;
  }
  // The square is offset by (w - 1) / 2. For w 4 the offset is 1, so the square covers x - 1 up to
  // but not including x + 3.
  const int o = (w - 1) / 2;
  FillPixels(dc, TRect{x - o, y - o, x - o + w, y - o + w}, px);
}

void TCanvas::PenLine(TPoint a, TPoint b) {
  // dc_ is tested directly rather than through Handle(), so callers must create the context first,
  // as LineTo does.
  if (pen_.Style() == psClear || !dc_) return;
  // Step i along the major axis sets the pixel whose minor coordinate is the
  // start's plus i * minor / major rounded to nearest, halves away from the
  // start (the Bresenham line). Only steps near the clip box are walked.
  const int64_t dx = int64_t(b.X) - a.X, dy = int64_t(b.Y) - a.Y;
  const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  const bool xMajor = adx >= ady;
  const int64_t n = xMajor ? adx : ady, m = xMajor ? ady : adx;
  // A zero-length line plots nothing and leaves the dash phase unchanged.
  if (n == 0) return;
  // A thin solid line along an axis is one span: filled at once (the same
  // pixels, end point excluded, as the walk below).
  if (m == 0 && pen_.Style() == psSolid && pen_.Width() <= 1) {
    const int64_t from = xMajor ? a.X : a.Y;
    const bool forward = (xMajor ? sx : sy) > 0;
    constexpr int64_t kFar = int64_t(1) << 30;  // beyond any surface
    // Forward from 10 with n 5 fills 10..14. Backward from 10 with n 5 fills 6..10. Either way the
    // end point is left out.
    const int lo = int(std::max(-kFar, forward ? from : from - n + 1));
    const int hi = int(std::min(kFar, forward ? from + n : from + 1));
    const TRect span = xMajor ? TRect{lo, a.Y, hi, a.Y + 1} : TRect{a.X, lo, a.X + 1, hi};
    FillPixels(dc_, span, ColorToPixel(pen_.Color()));
    // Advances the phase as the walk below would, so a following dashed segment keeps its place.
    patternPos_ += n;
    return;
  }
  TRect clip{};
  GetClipBox(dc_, &clip);
  const int64_t w = pen_.Width();
  // The clip box is widened by the pen width, so wide squares centred just outside the clip still
  // reach into it.
  const int64_t lo = (xMajor ? clip.Left : clip.Top) - w, hi = (xMajor ? clip.Right : clip.Bottom) + w;
  const int64_t start = xMajor ? a.X : a.Y;
  const int s = xMajor ? sx : sy;
  // Steps i in [0, n) whose major coordinate start + s * i lies in [lo, hi).
  int64_t i0, i1;
  if (s > 0) {
    i0 = std::max<int64_t>(0, lo - start);
    i1 = std::min<int64_t>(n, hi - start);
  } else {
    // For a backward walk the coordinate start - i lies in [lo, hi) exactly when start - hi < i <=
    // start - lo.
    i0 = std::max<int64_t>(0, start - hi + 1);
    i1 = std::min<int64_t>(n, start - lo + 1);
  }
  const int64_t base = patternPos_;
  for (int64_t i = i0; i < i1; ++i) {
    // The terms are non-negative, so the division is floor(i * m / n + 1/2). With n 4 and m 1,
    // step 1 gives 0, step 2 gives 1 and step 3 gives 1.
    const int64_t minor = (2 * i * m + n) / (2 * n);
    const int64_t x = xMajor ? a.X + sx * i : a.X + sx * minor;
    const int64_t y = xMajor ? a.Y + sy * minor : a.Y + sy * i;
    // Setting the phase from the step index keeps dashes aligned even when the steps before i0
    // were skipped.
    patternPos_ = base + i;
    PlotPen(int(x), int(y));
  }
  // The phase ends as if all n steps had been walked, whatever the clip cut off.
  patternPos_ = base + n;
}

void TCanvas::LineTo(int x, int y) {
  // Creates the context that PenLine needs. The pen position moves even when nothing is drawn.
  Handle();
  PenLine(penPos_, {x, y});
  penPos_ = {x, y};
}

void TCanvas::Polyline(std::span<const TPoint> pts) {
  if (pts.empty()) return;
  // Segments are chained so the dash phase runs on across joints. Each segment omits its end
  // pixel, which the next segment draws as its start. Only the last point of the whole polyline
  // stays unplotted.
  MoveTo(pts[0].X, pts[0].Y);
  for (size_t i = 1; i < pts.size(); ++i) LineTo(pts[i].X, pts[i].Y);
}

void TCanvas::Polygon(std::span<const TPoint> pts) {
  // A single point draws nothing. Two points give only an outline, a line out and back.
  if (pts.size() < 2 || !Handle()) return;
  if (brush_.Style() != bsClear && pts.size() >= 3) {
    int top = pts[0].Y, bottom = pts[0].Y;
    for (const TPoint& p : pts) { top = std::min(top, p.Y); bottom = std::max(bottom, p.Y); }
    const uint32_t px = ColorToPixel(brush_.Color());
    std::vector<double> xs;
    TRect clip{};
    GetClipBox(dc_, &clip);
    // Only scanlines inside the clip box are visited.
    top = std::max(top, clip.Top);
    bottom = std::min(bottom, clip.Bottom);
    for (int y = top; y < bottom; ++y) {
      // Rows are sampled at pixel centres. An edge counts when the centre lies in its half-open
      // span of y, so horizontal edges never count and never divide by zero.
      const double yc = y + 0.5;
      xs.clear();
      for (size_t i = 0; i < pts.size(); ++i) {
        const TPoint p = pts[i], q = pts[(i + 1) % pts.size()];
        if ((p.Y <= yc && yc < q.Y) || (q.Y <= yc && yc < p.Y))
          xs.push_back(p.X + (yc - p.Y) * double(q.X - p.X) / double(q.Y - p.Y));
      }
      std::sort(xs.begin(), xs.end());
      // Crossings are paired in sorted order, which gives the even-odd fill rule.
      for (size_t i = 0; i + 1 < xs.size(); i += 2) {
        // ceil(x - 0.5) picks the first pixel whose centre is at or right of the crossing.
        // Crossings 2.3 and 7.5 give 2 and 7, so pixels 2..6 are filled. The clamp keeps the int
        // conversion in range.
        const double c0 = std::clamp(std::ceil(xs[i] - 0.5), -1e9, 1e9), c1 = std::clamp(std::ceil(xs[i + 1] - 0.5), -1e9, 1e9);
        const int x0 = int(c0), x1 = int(c1);
        FillPixels(dc_, TRect{x0, y, x1, y + 1}, px);
      }
    }
  }
  // The outline is drawn after the fill and closes back to the first point, which is also where
  // the pen ends.
  MoveTo(pts[0].X, pts[0].Y);
  for (size_t i = 1; i < pts.size(); ++i) LineTo(pts[i].X, pts[i].Y);
  LineTo(pts[0].X, pts[0].Y);
}

void TCanvas::Rectangle(int l, int t, int r, int b) {
  // Empty or inverted rectangles draw nothing. The fill covers [l, r) by [t, b), and the outline
  // runs on the inner border pixels r - 1 and b - 1.
  if (!Handle() || r <= l || b <= t) return;
  if (brush_.Style() != bsClear) FillPixels(dc_, TRect{l, t, r, b}, ColorToPixel(brush_.Color()));
  if (pen_.Style() == psClear) return;
  const TPoint saved = penPos_;
  const TPoint path[] = {{l, t}, {r - 1, t}, {r - 1, b - 1}, {l, b - 1}, {l, t}};
  // The widths are computed in 64 bits so r - l cannot overflow.
  const bool oneWide = int64_t(r) - l == 1, oneHigh = int64_t(b) - t == 1;
  if (oneWide && oneHigh) {
    patternPos_ = 0;
    PlotPen(l, t);
  } else if (oneWide || oneHigh) {
    // A one-pixel wide or high rectangle: its outline is the rectangle itself.
    patternPos_ = 0;
    // The exclusive end at b or r makes the line cover every pixel of the strip.
    PenLine({l, t}, oneWide ? TPoint{l, b} : TPoint{r, t});
  } else {
    Polyline(path);
  }
  // The pen position is restored, so drawing a rectangle does not move it.
  penPos_ = saved;
}

void TCanvas::Ellipse(int l, int t, int r, int b) {
  if (!Handle() || r <= l || b <= t) return;
  // Pixel (x, y) is inside when its centre satisfies (X/W)^2 + (Y/H)^2 <= 1, with X and Y twice
  // the offset of the centre from the ellipse centre. For l 0, r 4 and x 0, X is -3 and X/W is
  // 0.75.
  const int64_t W = int64_t(r) - l, H = int64_t(b) - t;
  // Below 2^30 the products reach about 2^122, which fits __int128 exactly. Larger boxes fall back
  // to long double.
  const bool exact = W < (int64_t(1) << 30) && H < (int64_t(1) << 30);
  auto inside = [&](int x, int y) {
    if (x < l || x >= r || y < t || y >= b) return false;
    const int64_t X = 2 * int64_t(x) + 1 - (int64_t(l) + r), Y = 2 * int64_t(y) + 1 - (int64_t(t) + b);
    if (exact) {
      using I = __int128;
      return I(X) * X * H * H + I(Y) * Y * W * W <= I(W) * W * H * H;
    }
    const long double fx = (long double)X / W, fy = (long double)Y / H;
    return fx * fx + fy * fy <= 1;
  };
  // An inside pixel is an edge when any pixel within Manhattan distance w lies outside. With a
  // clear pen w is 0, only the pixel itself is tested and nothing is edge. The dash style is not
  // used here.
  const int w = pen_.Style() == psClear ? 0 : pen_.Width();
  const uint32_t bp = ColorToPixel(brush_.Color()), pp = ColorToPixel(pen_.Color());
  TRect clip{};
  GetClipBox(dc_, &clip);
  const TRect box = IntersectRect(TRect{l, t, r, b}, clip);
  for (int y = box.Top; y < box.Bottom; ++y)
    for (int x = box.Left; x < box.Right; ++x) {
      if (!inside(x, y)) continue;
      bool edge = false;
      for (int dy = -w; dy <= w && !edge; ++dy)
        for (int dx = -(w - std::abs(dy)); dx <= w - std::abs(dy); ++dx)
          if (!inside(x + dx, y + dy)) { edge = true; break; }
      // Edge pixels get the pen colour whatever the brush style. Interior pixels are left alone
      // when the brush is clear.
      if (edge) SetPixel32(dc_, x, y, pp);
      else if (brush_.Style() != bsClear) SetPixel32(dc_, x, y, bp);
    }
}

void TCanvas::FillRect(const TRect& r) {
  // A clear brush paints nothing. The rectangle is not normalised, so an empty one fills nothing.
  if (!Handle() || brush_.Style() == bsClear) return;
  FillPixels(dc_, r, ColorToPixel(brush_.Color()));
}

void TCanvas::FrameRect(const TRect& r) {
  if (!Handle() || r.IsEmpty()) return;
  // Draws a one-pixel frame in the brush colour, whatever the brush style. The four strips overlap
  // at the corners.
  const uint32_t px = ColorToPixel(brush_.Color());
  FillPixels(dc_, TRect{r.Left, r.Top, r.Right, r.Top + 1}, px);
  FillPixels(dc_, TRect{r.Left, r.Bottom - 1, r.Right, r.Bottom}, px);
  FillPixels(dc_, TRect{r.Left, r.Top, r.Left + 1, r.Bottom}, px);
  FillPixels(dc_, TRect{r.Right - 1, r.Top, r.Right, r.Bottom}, px);
}

void TCanvas::DrawFocusRect(const TRect& r) {
  // Needs a surface, because the pixels are read and written on it directly.
  if (!Handle() || !dc_->Surface() || r.IsEmpty()) return;
  // Every other pixel of the outline (by surface position) has its colour
  // bytes flipped, inside the clip: the rows, then the columns between them.
  TSurface& s = *dc_->Surface();
  const TRegion& clip = dc_->EffectiveClip();
  auto flip = [&](const TRect& logical) {
    const TRect edge = dc_->LogicalToSurface(logical);
    for (const TRect& c : clip.Rects()) {
      // Stops at the first clip rectangle starting below the strip, relying on the region's
      // rectangles being ordered by top.
      if (c.Top >= edge.Bottom) break;
      // The start column is chosen so that x + y is even, which makes the dot pattern line up
      // across strips and clip pieces; a second call flips the same pixels back.
      const TRect part = IntersectRect(c, edge);
      for (int y = part.Top; y < part.Bottom; ++y)
        for (int x = part.Left + ((part.Left + y) & 1); x < part.Right; x += 2)
          s.SetPixel(x, y, s.GetPixel(x, y) ^ 0x00FFFFFFu);
    }
  };
  flip({r.Left, r.Top, r.Right, r.Top + 1});
  // The bottom row and the right column are drawn only when they are distinct from the top row and
  // the left column, so no pixel is flipped twice. The side columns skip the corner rows.
  if (r.Bottom - 1 > r.Top) flip({r.Left, r.Bottom - 1, r.Right, r.Bottom});
  flip({r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1});
  if (r.Right - 1 > r.Left) flip({r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1});
}

std::optional<TColor> TCanvas::GetPixel(int x, int y) {
  uint32_t px;
  // Gives nullopt when there is no context or the point lies outside the clip.
  if (!GetPixel32(Handle(), x, y, px)) return std::nullopt;
  return PixelToColor(px);
}

void TCanvas::SetPixel(int x, int y, TColor c) { vx::SetPixel(Handle(), x, y, c); }

void TCanvas::Draw(int x, int y, TGraphic& g) {
  if (g.Empty()) return;
  // The graphic is drawn at its natural size with its top-left corner at (x, y).
  g.Draw(*this, Bounds(x, y, g.Width(), g.Height()));
}

void TCanvas::StretchDraw(const TRect& r, TGraphic& g) {
  if (g.Empty()) return;
  g.Draw(*this, r);
}

void TCanvas::BrushCopy(const TRect& dest, TBitmap& bitmap, const TRect& srcRect, TColor transparent) {
  if (bitmap.Empty()) return;
  // clNone and clDefault take the key from the bitmap's pixel in column 0 of the last row.
  const TColor key = transparent == clNone || transparent == clDefault
                         ? PixelToColor(bitmap.Surface()->GetPixel(0, bitmap.Height() - 1))
                         : transparent;
  TransparentBlt(Handle(), dest.Left, dest.Top, dest.Width(), dest.Height(), bitmap.DC(), srcRect.Left, srcRect.Top,
                 srcRect.Width(), srcRect.Height(), key);
}

void TCanvas::CopyRect(const TRect& dest, TCanvas& src, const TRect& srcRect) {
  // copyMode_ is the raster operation. Modes other than SRCCOPY and SRCINVERT fill the destination
  // without reading src.
  StretchBlt(Handle(), dest.Left, dest.Top, dest.Width(), dest.Height(), src.Handle(), srcRect.Left, srcRect.Top,
             srcRect.Width(), srcRect.Height(), copyMode_);
}

// Pushes the font, text colour and background into the context before each text call. The
// background takes the brush colour and is opaque unless the brush is clear.
void TCanvas::ApplyFont() {
  HDC dc = Handle();
  if (!dc) return;
  SelectFont(dc, font_.Handle());
  SetTextColor(dc, font_.Color());
  SetBkColor(dc, brush_.Color());
  SetBkMode(dc, brush_.Style() == bsClear ? TRANSPARENT : OPAQUE);
}

void TCanvas::TextOut(int x, int y, std::string_view text) {
  ApplyFont();
  HDC dc = Handle();
  if (!dc) return;
  vx::TextOut(dc, x, y, text);
  TSize sz{};
  GetTextExtentPoint32(dc, text, &sz);
  // Leaves the pen at the end of the text on the same baseline, which also resets the dash phase.
  MoveTo(x + sz.cx, y);
}

void TCanvas::TextRect(const TRect& r, int x, int y, std::string_view text) {
  ApplyFont();
  HDC dc = Handle();
  if (!dc) return;
  // Text is clipped to r, and r is filled with the background first unless the brush is clear.
  ExtTextOut(dc, x, y, ETO_CLIPPED | (brush_.Style() != bsClear ? uint32_t(ETO_OPAQUE) : 0u), &r, text);
}

TSize TCanvas::TextExtent(std::string_view text) {
  TSize sz{};
  HDC dc = Handle();
  if (dc) {
    SelectFont(dc, font_.Handle());
    GetTextExtentPoint32(dc, text, &sz);
  } else {
    // No context: measure with the font alone.
    auto f = font_.Handle();
    int w = 0;
    for (char32_t c : DecodeUtf8(text)) w += c == U'\t' ? 0 : f->Advance(c);
    sz = {w, f->Metrics().tmHeight};
  }
  return sz;
}

TRect TCanvas::ClipRect() {
  TRect r{};
  // GetClipBox returns the box in logical coordinates, and an empty clip gives an empty rectangle.
  GetClipBox(Handle(), &r);
  return r;
}

}  // namespace vx

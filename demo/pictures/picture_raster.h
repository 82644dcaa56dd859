// A small vector rasterizer for the demo's pictures: shapes are inside tests
// in picture coordinates, filled with 8 x 8 samples a pixel (smooth edges that
// stay sharp on whole-pixel coordinates) and blended over the picture with a
// solid colour or a linear gradient.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

namespace demo::pictures {

struct TRgba {
  float r = 0, g = 0, b = 0, a = 1;
};
// 0xRRGGBB with an opacity.
TRgba Hex(uint32_t rgb, float alpha = 1.0f);
TRgba Mix(const TRgba& a, const TRgba& b, float t);

using TShape = std::function<bool(double x, double y)>;
using TPaint = std::function<TRgba(double x, double y)>;

struct TPt {
  double x, y;
};

// ---- shapes ----
TShape RoundRect(double x0, double y0, double x1, double y1, double radius);
TShape Ellipse(double cx, double cy, double rx, double ry);
TShape Disc(double cx, double cy, double r);
// A segment of width w with round ends.
TShape Line(double x0, double y0, double x1, double y1, double w);
TShape Polygon(std::vector<TPt> points);
// A ring between radii r0 and r1 over the angles a0..a1 (degrees, counter-
// clockwise from the right, y up as on paper).
TShape Arc(double cx, double cy, double r0, double r1, double a0, double a1);
TShape Minus(TShape a, TShape b);
TShape Union(std::initializer_list<TShape> shapes);
TShape Moved(TShape s, double dx, double dy);

// ---- paints ----
TPaint Solid(const TRgba& c);
// From c0 at (x0, y0) to c1 at (x1, y1), constant across.
TPaint Gradient(double x0, double y0, const TRgba& c0, double x1, double y1, const TRgba& c1);
TPaint Vertical(double y0, const TRgba& c0, double y1, const TRgba& c1);

class TPicture {
 public:
  TPicture(int width, int height);
  int Width() const { return w_; }
  int Height() const { return h_; }

  void Fill(const TShape& shape, const TPaint& paint);
  void Fill(const TShape& shape, const TRgba& colour) { Fill(shape, Solid(colour)); }
  // The shape filled with `border`, then its inset by `width` with `inner`:
  // a framed body in two calls' worth.
  void Framed(double x0, double y0, double x1, double y1, double radius, double width, const TRgba& border,
              const TPaint& inner);
  // A soft shadow of the shape below it: three offsets, fading.
  void Shadow(const TShape& shape, double dy, float alpha);

  // 8-bit RGBA, straight alpha, top-down.
  std::vector<uint8_t> Rgba() const;

 private:
  int w_, h_;
  std::vector<float> px_;  // premultiplied r, g, b, a
};

}  // namespace demo::pictures

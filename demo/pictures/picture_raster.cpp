/*
 * Builds shapes as inside tests and paints as colour functions of a point, both closures over
 * their parameters, then rasterizes them into a float buffer of premultiplied RGBA. Fill samples
 * each pixel on a grid, takes the paint at the pixel centre and blends it over what is already
 * there, so the order of calls is the drawing order, back to front. Framed and Shadow are made
 * from Fill, and Rgba converts the buffer to 8-bit straight alpha once drawing is done.
 */
#include "demo/pictures/picture_raster.h"

#include <algorithm>
#include <numbers>

namespace demo::pictures {

namespace {
// Squared, this gives 64 coverage levels for each pixel.
constexpr int kSamples = 8;  // per axis
}

TRgba Hex(uint32_t rgb, float alpha) {
  return {float((rgb >> 16) & 255) / 255.0f, float((rgb >> 8) & 255) / 255.0f, float(rgb & 255) / 255.0f, alpha};
}

TRgba Mix(const TRgba& a, const TRgba& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A point in the box counts when it lies within radius of the nearest point of the box shrunk by
// radius, so the corners round and the edges stay straight.
TShape RoundRect(double x0, double y0, double x1, double y1, double radius) {
  return [=](double x, double y) {
    if (x < x0 || x > x1 || y < y0 || y > y1) return false;
    const double cx = std::clamp(x, x0 + radius, x1 - radius);
    const double cy = std::clamp(y, y0 + radius, y1 - radius);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
  };
}

TShape Ellipse(double cx, double cy, double rx, double ry) {
  return [=](double x, double y) {
    const double u = (x - cx) / rx, v = (y - cy) / ry;
    return u * u + v * v <= 1.0;
  };
}

TShape Disc(double cx, double cy, double r) { return Ellipse(cx, cy, r, r); }

// The point is projected onto the segment with t held to 0..1 and tested against half the width,
// so a zero-length segment is a disc of diameter w.
TShape Line(double x0, double y0, double x1, double y1, double w) {
  return [=](double x, double y) {
    const double dx = x1 - x0, dy = y1 - y0;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((x - x0) * dx + (y - y0) * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double px = x0 + t * dx - x, py = y0 + t * dy - y;
    return px * px + py * py <= w * w / 4;
  };
}

// Even-odd rule: each edge that a ray going right from the point crosses toggles the result.
TShape Polygon(std::vector<TPt> points) {
  return [p = std::move(points)](double x, double y) {
    bool in = false;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
      if ((p[i].y > y) != (p[j].y > y) && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
        in = !in;
    }
    return in;
  };
}

// The angle from atan2 lies in -180..180 and is raised by 360 until it reaches a0. For example,
// with a0 = 270 and a1 = 450 (the right half), -45 becomes 315 and counts, while 180 becomes 540
// and does not.
TShape Arc(double cx, double cy, double r0, double r1, double a0, double a1) {
  return [=](double x, double y) {
    const double dx = x - cx, dy = cy - y;
    const double d2 = dx * dx + dy * dy;
    if (d2 < r0 * r0 || d2 > r1 * r1) return false;
    double a = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
    while (a < a0) a += 360.0;
    return a <= a1;
  };
}

TShape Minus(TShape a, TShape b) {
  return [=](double x, double y) { return a(x, y) && !b(x, y); };
}

TShape Union(std::initializer_list<TShape> shapes) {
  return [s = std::vector<TShape>(shapes)](double x, double y) {
    for (const TShape& one : s)
      if (one(x, y)) return true;
    return false;
  };
}

TShape Moved(TShape s, double dx, double dy) {
  return [=](double x, double y) { return s(x - dx, y - dy); };
}

TPaint Solid(const TRgba& c) {
  return [c](double, double) { return c; };
}

TPaint Gradient(double x0, double y0, const TRgba& c0, double x1, double y1, const TRgba& c1) {
  return [=](double x, double y) {
    const double dx = x1 - x0, dy = y1 - y0;
    const double len2 = dx * dx + dy * dy;
    // t projects the point onto the axis, and Mix clamps it, so the paint holds c0 before the
    // start and c1 past the end.
    const double t = len2 > 0 ? ((x - x0) * dx + (y - y0) * dy) / len2 : 0.0;
    return Mix(c0, c1, float(t));
  };
}

TPaint Vertical(double y0, const TRgba& c0, double y1, const TRgba& c1) { return Gradient(0, y0, c0, 0, y1, c1); }

TPicture::TPicture(int width, int height) : w_(width), h_(height), px_(size_t(width) * size_t(height) * 4, 0.0f) {}

// Pixel (x, y) spans x..x+1, sampled at the centres of an 8 x 8 grid. Coverage scales the paint's
// alpha: 16 hits of 64 with alpha 1 give a = 0.25, so new = 0.25 * colour + 0.75 * old.
void TPicture::Fill(const TShape& shape, const TPaint& paint) {
  for (int y = 0; y < h_; ++y) {
    for (int x = 0; x < w_; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx)
          if (shape(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples)) ++hits;
      if (hits == 0) continue;
      const TRgba c = paint(x + 0.5, y + 0.5);
      const float a = c.a * float(hits) / float(kSamples * kSamples);
      float* p = &px_[(size_t(y) * size_t(w_) + size_t(x)) * 4];
      p[0] = c.r * a + p[0] * (1 - a);
      p[1] = c.g * a + p[1] * (1 - a);
      p[2] = c.b * a + p[2] * (1 - a);
      p[3] = a + p[3] * (1 - a);
    }
  }
}

void TPicture::Framed(double x0, double y0, double x1, double y1, double radius, double width,
                      const TRgba& border, const TPaint& inner) {
  Fill(RoundRect(x0, y0, x1, y1, radius), border);
  // The inner radius shrinks by the border width to keep the corners concentric, and it goes no
  // lower than 0.
  Fill(RoundRect(x0 + width, y0 + width, x1 - width, y1 - width, std::max(0.0, radius - width)), inner);
}

void TPicture::Shadow(const TShape& shape, double dy, float alpha) {
  // Copies at dy/3, 2dy/3 and dy get alpha/4, alpha/3 and alpha/2. The farthest copy is the
  // faintest, and they add up where they overlap.
  for (int i = 3; i >= 1; --i) Fill(Moved(shape, 0, dy * i / 3.0), Hex(0x000000, alpha / float(i + 1)));
}

std::vector<uint8_t> TPicture::Rgba() const {
  std::vector<uint8_t> out(px_.size());
  for (size_t i = 0; i < px_.size(); i += 4) {
    const float a = px_[i + 3];
    for (int k = 0; k < 3; ++k) {
      // Dividing by alpha undoes the premultiplication. A fully transparent pixel comes out as 0,
      // 0, 0, 0.
      const float v = a > 0 ? px_[i + size_t(k)] / a : 0.0f;
      out[i + size_t(k)] = uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    }
    out[i + 3] = uint8_t(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
  }
  return out;
}

}  // namespace demo::pictures

// Mask procedures that grow outlines from a centre: plus-shaped crosses,
// rectangles, circles and diamonds. Each "In" procedure is its "Out" twin run
// with 100 - p and turned around.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "effects/zt_effect_cells_internal.h"
#include "effects/zt_effect_mask.h"
#include "effects/zt_effect_procs.h"

namespace vx::zt_procs {

using zt::Nearest;
using zt::TztMaskView;
using zt::TztSmoothRamp;

namespace {

bool Empty(int W, int H) { return W <= 0 || H <= 0; }
int NearestDiag(int W, int H, double f) { return Nearest(f * std::sqrt(double(W) * W + double(H) * H)); }

void CrossOut(const TztMaskView& m, int p, uint8_t v) {
  const int cx = m.W / 2, cy = m.H / 2;
  const int a = MulDiv(p, 2 * m.W, 100), b = MulDiv(p, 2 * m.H, 100);
  for (int k = -(a / 4); k <= a / 4; ++k) m.Line(cx + k, cy - b, cx + k, cy + b, v);
  for (int k = -(b / 4); k <= b / 4; ++k) m.Line(cx - a, cy + k, cx + a, cy + k, v);
}

// Scale pair of the shapes that keep the mask's aspect: the longer side steps 1.
void Scale(int W, int H, double& gx, double& gy) {
  if (H < W) { gx = 1.0; gy = double(H) / W; }
  else { gx = double(W) / H; gy = 1.0; }
}

// The cells of the lines of an open polyline of count points, each line as
// MaskLine draws it: handed to put and run (see zt::LineCells).
template <class Put, class Run>
void PolylineCells(const TztMaskView& m, const int* px, const int* py, int count, Put& put, Run& run) {
  for (int i = 0; i + 1 < count; ++i) zt::LineCells(m.W, m.H, px[i], py[i], px[i + 1], py[i + 1], put, run);
}

// Rectangle outline with corners (cx - rx, cy - ry) and (cx + rx, cy + ry):
// left side bottom to top, top side, right side, bottom side.
template <class Put, class Run>
void RectCells(const TztMaskView& m, int cx, int cy, int rx, int ry, Put& put, Run& run) {
  const int px[5] = {cx - rx, cx - rx, cx + rx, cx + rx, cx - rx};
  const int py[5] = {cy + ry, cy - ry, cy - ry, cy + ry, cy + ry};
  PolylineCells(m, px, py, 5, put, run);
}

// Diamond outline through (cx, cy + dy), (cx - dx, cy), (cx, cy - dy), (cx + dx, cy).
template <class Put, class Run>
void DiamondCells(const TztMaskView& m, int cx, int cy, int dx, int dy, Put& put, Run& run) {
  const int px[5] = {cx, cx - dx, cx, cx + dx, cx};
  const int py[5] = {cy + dy, cy, cy - dy, cy, cy + dy};
  PolylineCells(m, px, py, 5, put, run);
}

// The same outlines written into the mask with the value v.
template <class Cells>
void Draw(const TztMaskView& m, uint8_t v, Cells cells) {
  uint8_t* const data = m.Data;
  auto put = [data, v](size_t i) { data[i] = v; };
  auto run = [data, v](size_t i, size_t n) { std::memset(data + i, v, n); };
  cells(put, run);
}

void RectOutline(const TztMaskView& m, int cx, int cy, int rx, int ry, uint8_t v) {
  Draw(m, v, [&](auto& put, auto& run) { RectCells(m, cx, cy, rx, ry, put, run); });
}

void DiamondOutline(const TztMaskView& m, int cx, int cy, int dx, int dy, uint8_t v) {
  Draw(m, v, [&](auto& put, auto& run) { DiamondCells(m, cx, cy, dx, dy, put, run); });
}

// The shapes of steps 0..n drawn with the ramp's values from the kept first
// and last step of every cell (zt::TztStepReach::Paint); false when it cannot.
template <class Shape>
bool PaintSteps(const TztMaskView& m, const void* family, int n, const TztSmoothRamp& grad, Shape shape) {
  if (n < 0 || n > zt::TztStepReach::kMaxSteps) return false;
  std::vector<uint8_t> value(size_t(n) + 1);
  for (int k = 0; k <= n; ++k) value[size_t(k)] = grad(k);
  return zt::KeptReach().Paint(m.Data, {family, m.W, m.H}, n, value.data(), shape);
}

void RectOut(const TztMaskView& m, int p, uint8_t v) {
  double gx, gy;
  Scale(m.W, m.H, gx, gy);
  const int e = MulDiv(p, m.H < m.W ? m.W : m.H, 100);
  static const char family = 0;
  if (zt::KeptReach().Cover(m.Data, {&family, m.W, m.H}, e / 2, v, [&](int k, auto put, auto run) {
        RectCells(m, m.W / 2, m.H / 2, Nearest(gx * k), Nearest(gy * k), put, run);
      }))
    return;
  for (int k = 0; k <= e / 2; ++k) RectOutline(m, m.W / 2, m.H / 2, Nearest(gx * k), Nearest(gy * k), v);
}

void DiamondOut(const TztMaskView& m, int p, uint8_t v) {
  double sx, sy;
  Scale(m.W, m.H, sx, sy);
  const int n = MulDiv(p, std::max(m.W, m.H), 100);
  static const char family = 0;
  if (zt::KeptReach().Cover(m.Data, {&family, m.W, m.H}, n, v, [&](int k, auto put, auto run) {
        DiamondCells(m, m.W / 2, m.H / 2, Nearest(k * sx), Nearest(k * sy), put, run);
      }))
    return;
  for (int k = 0; k <= n; ++k) DiamondOutline(m, m.W / 2, m.H / 2, Nearest(k * sx), Nearest(k * sy), v);
}

// The circles of one value: the cells the frames of a transition reach are
// kept (zt::TztStepReach), so a frame draws only the circles new to it.
void CircleOut(const TztMaskView& m, int p, uint8_t v) {
  const int D = MulDiv(NearestDiag(m.W, m.H, 1.0), p, 100);
  static const char family = 0;
  if (zt::KeptReach().Cover(m.Data, {&family, m.W, m.H}, D / 2, v, [&](int r, auto put, auto) {
        zt::CircleCells(m.W, m.H, r, m.W / 2, m.H / 2, put);
      }))
    return;
  for (int r = 0; r <= D / 2; ++r) m.Circle(r, m.W / 2, m.H / 2, v);
}

// Radii M - D/2 .. M, drawn from the smallest; all of one value, so the cells
// are those of the circles shrinking from M.
void CircleIn(const TztMaskView& m, int p, uint8_t v) {
  const int L = NearestDiag(m.W, m.H, 1.0);
  const int D = MulDiv(L, p, 100), M = L / 2;
  static const char family = 0;
  if (zt::KeptReach().Cover(m.Data, {&family, m.W, m.H, M}, D / 2, v, [&](int j, auto put, auto) {
        zt::CircleCells(m.W, m.H, M - j, m.W / 2, m.H / 2, put);
      }))
    return;
  for (int j = D / 2; j >= 0; --j) m.Circle(M - j, m.W / 2, m.H / 2, v);
}

void CircleCorner(const TztMaskView& m, int p, uint8_t v) {
  const int D = MulDiv(NearestDiag(m.W, m.H, 1.0), p, 100);
  static const char family = 0;
  if (zt::KeptReach().Cover(m.Data, {&family, m.W, m.H}, D, v, [&](int r, auto put, auto) {
        zt::CircleCells(m.W, m.H, r, 0, m.H - 1, put);
      }))
    return;
  for (int r = 0; r <= D; ++r) m.Circle(r, 0, m.H - 1, v);
}

using Shape = void (*)(const TztMaskView&, int, uint8_t);

void SlideShape(Shape f, uint8_t* Mask, int W, int H, int p, bool drawAtZero) {
  if ((p == 0 && !drawAtZero) || Empty(W, H)) return;
  f(TztMaskView{Mask, W, H}, p, 255);
}

void FadeShape(Shape f, uint8_t* Mask, int W, int H, int p) {
  if (p == 0 || Empty(W, H)) return;
  f(TztMaskView{Mask, W, H}, p, uint8_t(zt::FadeValue(p)));
}

// Runs the Out shape with 100 - p, then non-zero cells become 0 and zero cells
// 255 (slide) or the fade value of p (fade).
void InvertedShape(Shape f, uint8_t* Mask, int W, int H, int p, bool fade) {
  if (p == 0 || Empty(W, H)) return;
  const TztMaskView m{Mask, W, H};
  if (100 - p != 0) f(m, 100 - p, fade ? uint8_t(zt::FadeValue(100 - p)) : 255);
  zt::InvertTo(Mask, m.Size(), fade ? uint8_t(zt::FadeValue(p)) : 255);
}

// A smooth Out shape draws its outlines with the ramp values grad(k).
using SmoothShape = void (*)(const TztMaskView&, int);

void SmoothComplement(SmoothShape f, uint8_t* Mask, int W, int H, int p) {
  if (p == 0 || Empty(W, H)) return;
  const TztMaskView m{Mask, W, H};
  if (100 - p != 0) f(m, 100 - p);
  zt::Complement(Mask, m.Size());
}

void SmoothCross(const TztMaskView& m, int p) {
  const int W = m.W, H = m.H, cx = W / 2, cy = H / 2;
  double gx, gy;
  Scale(W, H, gx, gy);
  const int n = MulDiv(p, Nearest(2.5 * (H < W ? W : H)), 100) / 2;
  const TztSmoothRamp grad(p, n);
  for (int k = 0; k <= n; ++k) {
    const int t = Nearest(gx * k), A = Nearest(gy * k), u = t / 2, G = A / 2;
    const int px[12] = {cx - u, cx - u, cx - t, cx - t, cx - u, cx - u, cx + u, cx + u, cx + t, cx + t, cx + u, cx + u};
    const int py[12] = {cy + A, cy + G, cy + G, cy - G, cy - G, cy - A, cy - A, cy - G, cy - G, cy + G, cy + G, cy + A};
    const uint8_t v = grad(k);
    for (int i = 0; i < 12; ++i) m.Line(px[i], py[i], px[(i + 1) % 12], py[(i + 1) % 12], v);
  }
}

void SmoothRect(const TztMaskView& m, int p) {
  double gx, gy;
  Scale(m.W, m.H, gx, gy);
  const int e = MulDiv(p, Nearest(1.6 * (m.H < m.W ? m.W : m.H)), 100), n = e / 2;
  const TztSmoothRamp grad(p, n);
  // Outlines that hardly overlap: drawn each frame, which costs less than
  // reading the kept record of every cell.
  for (int k = 0; k <= n; ++k) RectOutline(m, m.W / 2, m.H / 2, Nearest(gx * k), Nearest(gy * k), grad(k));
}

void SmoothDiamond(const TztMaskView& m, int p) {
  double sx, sy;
  Scale(m.W, m.H, sx, sy);
  const int n = MulDiv(p, Nearest(2.5 * (m.H >= m.W ? m.H : m.W)), 100) / 2;
  const TztSmoothRamp grad(p, n);
  static const char family = 0;
  if (PaintSteps(m, &family, n, grad, [&](int k, auto put, auto run) {
        DiamondCells(m, m.W / 2, m.H / 2, Nearest(k * sx), Nearest(k * sy), put, run);
      }))
    return;
  for (int k = 0; k <= n; ++k) DiamondOutline(m, m.W / 2, m.H / 2, Nearest(k * sx), Nearest(k * sy), grad(k));
}

// Circles of radii 0..n with the ramp's values.
void SmoothCircles(const TztMaskView& m, int p, int n, int cx, int cy, const void* family) {
  const TztSmoothRamp grad(p, n);
  if (PaintSteps(m, family, n, grad, [&](int r, auto put, auto) { zt::CircleCells(m.W, m.H, r, cx, cy, put); })) return;
  for (int r = 0; r <= n; ++r) m.Circle(r, cx, cy, grad(r));
}

void SmoothCircleCentre(const TztMaskView& m, int p) {
  static const char family = 0;
  SmoothCircles(m, p, MulDiv(NearestDiag(m.W, m.H, 0.9), p, 100), m.W / 2, m.H / 2, &family);
}

void SmoothCircleCorner(const TztMaskView& m, int p) {
  static const char family = 0;
  SmoothCircles(m, p, MulDiv(NearestDiag(m.W, m.H, 1.5), p, 100), 0, m.H - 1, &family);
}

void Smooth(SmoothShape f, uint8_t* Mask, int W, int H, int p) {
  if (p == 0 || Empty(W, H)) return;
  f(TztMaskView{Mask, W, H}, p);
}

}  // namespace

void SlideCrossOut(uint8_t* Mask, int W, int H, int p) { SlideShape(CrossOut, Mask, W, H, p, false); }
void FadeCrossOut(uint8_t* Mask, int W, int H, int p) { FadeShape(CrossOut, Mask, W, H, p); }
void SlideCrossIn(uint8_t* Mask, int W, int H, int p) { InvertedShape(CrossOut, Mask, W, H, p, false); }
void FadeCrossIn(uint8_t* Mask, int W, int H, int p) { InvertedShape(CrossOut, Mask, W, H, p, true); }
void SmoothCrossOut(uint8_t* Mask, int W, int H, int p) { Smooth(SmoothCross, Mask, W, H, p); }
void SmoothCrossIn(uint8_t* Mask, int W, int H, int p) { SmoothComplement(SmoothCross, Mask, W, H, p); }

void SlideRectOut(uint8_t* Mask, int W, int H, int p) { SlideShape(RectOut, Mask, W, H, p, false); }
void FadeRectOut(uint8_t* Mask, int W, int H, int p) { FadeShape(RectOut, Mask, W, H, p); }
void SlideRectIn(uint8_t* Mask, int W, int H, int p) { InvertedShape(RectOut, Mask, W, H, p, false); }
void FadeRectIn(uint8_t* Mask, int W, int H, int p) { InvertedShape(RectOut, Mask, W, H, p, true); }
void SmoothRectOut(uint8_t* Mask, int W, int H, int p) { Smooth(SmoothRect, Mask, W, H, p); }
void SmoothRectIn(uint8_t* Mask, int W, int H, int p) { SmoothComplement(SmoothRect, Mask, W, H, p); }

void DiamondSlideOut(uint8_t* Mask, int W, int H, int p) { SlideShape(DiamondOut, Mask, W, H, p, false); }
void DiamondFadeOut(uint8_t* Mask, int W, int H, int p) { FadeShape(DiamondOut, Mask, W, H, p); }
void DiamondSlideIn(uint8_t* Mask, int W, int H, int p) { InvertedShape(DiamondOut, Mask, W, H, p, false); }
void DiamondFadeIn(uint8_t* Mask, int W, int H, int p) { InvertedShape(DiamondOut, Mask, W, H, p, true); }
void DiamondSmoothOut(uint8_t* Mask, int W, int H, int p) { Smooth(SmoothDiamond, Mask, W, H, p); }
void DiamondSmoothIn(uint8_t* Mask, int W, int H, int p) { SmoothComplement(SmoothDiamond, Mask, W, H, p); }

void CircleSlideOut(uint8_t* Mask, int W, int H, int p) { SlideShape(CircleOut, Mask, W, H, p, true); }
void CircleFadeOut(uint8_t* Mask, int W, int H, int p) { FadeShape(CircleOut, Mask, W, H, p); }
void CircleSmoothOut(uint8_t* Mask, int W, int H, int p) { Smooth(SmoothCircleCentre, Mask, W, H, p); }
void CircleSlideIn(uint8_t* Mask, int W, int H, int p) { SlideShape(CircleIn, Mask, W, H, p, true); }
void CircleFadeIn(uint8_t* Mask, int W, int H, int p) { FadeShape(CircleIn, Mask, W, H, p); }
void CircleSmoothIn(uint8_t* Mask, int W, int H, int p) { SmoothComplement(SmoothCircleCentre, Mask, W, H, p); }
void CircleSlide(uint8_t* Mask, int W, int H, int p) { SlideShape(CircleCorner, Mask, W, H, p, true); }
void CircleFade(uint8_t* Mask, int W, int H, int p) { FadeShape(CircleCorner, Mask, W, H, p); }
void CircleSmooth(uint8_t* Mask, int W, int H, int p) { Smooth(SmoothCircleCorner, Mask, W, H, p); }

}  // namespace vx::zt_procs

// Mask procedures that sweep whole rows or families of straight lines across
// the mask: the plain fade, the downward, inward and outward row sweeps, the
// diagonal sweeps and the rotating fans.
#include <algorithm>
#include <cmath>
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
double Diag(int W, int H) { return std::sqrt(double(W) * W + double(H) * H); }

void Down(const TztMaskView& m, int p, uint8_t v) {
  const int n = MulDiv(p, m.H - 1, 100);
  for (int y = 0; y <= n && y < m.H; ++y) m.Row(y, v);
}

void In(const TztMaskView& m, int p, uint8_t v) {
  const int i = MulDiv(p, m.H / 2, 100);
  for (int y = m.H - 1 - i; y <= m.H - 1; ++y) m.Row(y, v);
  for (int y = 0; y <= i; ++y) m.Row(y, v);
}

void Out(const TztMaskView& m, int p, uint8_t v) {
  const int n = MulDiv(p, m.H / 2, 100), cy = m.H / 2;
  for (int k = 0; k <= n; ++k) {
    m.Row(cy - k, v);
    m.Row(cy + k, v);
  }
}

void Diagonal(const TztMaskView& m, int p, uint8_t v) {
  const int a = MulDiv(m.W - 1, p, 100), b = MulDiv(m.H - 1, p, 100);
  if (b < a) {
    for (int k = 0; k <= 2 * a; ++k) m.Line(0, std::min(k, 2 * b), k, 0, v);
  } else {
    for (int k = 0; k <= 2 * b; ++k) m.Line(0, k, std::min(k, 2 * a), 0, v);
  }
}

void DiagonalIn(const TztMaskView& m, int p, uint8_t v) {
  const int W = m.W, H = m.H;
  const int a = Nearest(p / 100.0 * (W - 1)), b = Nearest(p / 100.0 * (H - 1));
  if (b < a) {
    for (int k = 0; k <= a; ++k) m.Line(0, H - 1 - std::min(k, b), k, H - 1, v);
    for (int k = 0; k <= a; ++k) m.Line(W - 1 - k, 0, W - 1, std::min(k, b), v);
  } else {
    for (int k = 0; k <= b; ++k) m.Line(0, H - 1 - k, std::min(k, a), H - 1, v);
    for (int k = 0; k <= b; ++k) m.Line(std::max(W - 1 - k, W - 1 - a), 0, W - 1, k, v);
  }
}

void DiagonalOut(const TztMaskView& m, int p, uint8_t v) {
  const int W = m.W, H = m.H;
  const int a = Nearest(p / 100.0 * (W - 1)), b = Nearest(p / 100.0 * (H - 1));
  if (b < a) {
    for (int k = 0; k <= a; ++k) m.Line(0, std::min(k, b), W - 1 - k, H - 1, v);
    for (int k = 0; k <= a; ++k) m.Line(k, 0, W, H - std::min(k, b), v);
  } else {
    for (int k = 0; k <= b; ++k) m.Line(std::min(k, a), 0, W - 1, H - 1 - k, v);
    for (int k = 0; k <= b; ++k) m.Line(0, k, W - 1 - std::min(k, a), H - 1, v);
  }
}

// The two smooth diagonal sweeps share their band values and step vectors; In
// draws from the bottom-left and top-right corners, Out across the mask.
template <bool kOut>
void SmoothDiagonalInOut(const TztMaskView& m, int p) {
  const int W = m.W, H = m.H;
  const int c = MulDiv(Nearest(Diag(W, H)), p, 100);
  const double e = c == 0 ? 2.0 * p : 2.0 * p / c;
  const double ux = W < H ? double(W) / H : 1.0, uy = W < H ? 1.0 : double(H) / W;
  const int limit = std::max(W, H);
  const int last = std::min(2 * c, limit - 1);
  if (last < 0) return;
  // Step k draws two lines of one value, at (X, Y) = the k-fold sums of (ux, uy).
  std::vector<int> xs(size_t(last) + 1), ys(size_t(last) + 1);
  std::vector<uint8_t> value(size_t(last) + 1);
  double fx = 0, fy = 0;
  for (int k = 0; k <= last; ++k, fx += ux, fy += uy) {
    int val = std::max(0, MulDiv(Nearest(2.0 * p - k * e / 2), 255, 100));
    if (p == 100 || val >= 256) val = 255;
    value[size_t(k)] = uint8_t(val);
    xs[size_t(k)] = Nearest(fx);
    ys[size_t(k)] = Nearest(fy);
  }
  auto lines = [&](int k, auto&& line) {
    const int X = xs[size_t(k)], Y = ys[size_t(k)];
    if (kOut) {
      line(0, H - 1 - Y, W - X, 0);
      line(X, H - 1, W - 1, Y);
    } else {
      line(0, H - 1 - Y, X, H - 1);
      line(W - X, 0, W - 1, Y);
    }
  };
  // The steps' lines depend on the mask alone as long as (X, Y) are the sums
  // up to the same k; the record keeps them for masks up to the largest limit.
  static const char family = 0;
  if (zt::KeptReach().Paint(m.Data, {&family, W, H}, last, value.data(), [&](int k, auto put, auto run) {
        if (size_t(k) >= xs.size()) return;
        lines(k, [&](int x1, int y1, int x2, int y2) { zt::LineCells(W, H, x1, y1, x2, y2, put, run); });
      }))
    return;
  for (int k = 0; k <= last; ++k)
    lines(k, [&](int x1, int y1, int x2, int y2) { m.Line(x1, y1, x2, y2, value[size_t(k)]); });
}

// The cells of the steps of a sweep, for the kept record of the cells a family
// reaches (zt::TztStepReach); false when the mask cannot be kept.
template <class Line>
bool CoverSteps(const TztMaskView& m, const void* family, int steps, uint8_t v, Line line) {
  return zt::KeptReach().Cover(m.Data, {family, m.W, m.H}, steps, v, [&](int k, auto put, auto run) {
    int x1, y1, x2, y2;
    line(k, x1, y1, x2, y2);
    zt::LineCells(m.W, m.H, x1, y1, x2, y2, put, run);
  });
}

template <class Line>
bool PaintSteps(const TztMaskView& m, const void* family, int n, const uint8_t* value, Line line) {
  return zt::KeptReach().Paint(m.Data, {family, m.W, m.H}, n, value, [&](int k, auto put, auto run) {
    int x1, y1, x2, y2;
    line(k, x1, y1, x2, y2);
    zt::LineCells(m.W, m.H, x1, y1, x2, y2, put, run);
  });
}

// The fan from the bottom-left corner: lines to (W - 1, H - k) for k < H and
// to (W + k - N, 0) for H <= k <= N, all of one value. Their cells are those
// of the steps 0..N of the fan whose step s < H is the line to (W - 1, H - s)
// and whose step s >= H is the line to (W + H - s, 0): the second kind of line
// reaches from x = W + H - N to W either way.
void Rotate(const TztMaskView& m, int p, uint8_t v) {
  const int W = m.W, H = m.H;
  const int N = MulDiv(W + H, p, 100);
  static const char family = 0;
  if (N >= 0 && CoverSteps(m, &family, N, v, [&](int s, int& x1, int& y1, int& x2, int& y2) {
        x1 = 0, y1 = H - 1;
        if (s < H) x2 = W - 1, y2 = H - s;
        else x2 = W + H - s, y2 = 0;
      }))
    return;
  for (int k = 0; k <= N; ++k) {
    if (k < H) m.Line(0, H - 1, W - 1, H - k, v);
    else m.Line(0, H - 1, W + k - N, 0, v);
  }
}

}  // namespace

#define VX_ZT_PAIR(Slide, Fade, Impl)                                              \
  void Slide(uint8_t* Mask, int W, int H, int p) {                                 \
    if (p == 0 || Empty(W, H)) return;                                             \
    Impl(TztMaskView{Mask, W, H}, p, 255);                                         \
  }                                                                                \
  void Fade(uint8_t* Mask, int W, int H, int p) {                                  \
    if (p == 0 || Empty(W, H)) return;                                             \
    Impl(TztMaskView{Mask, W, H}, p, uint8_t(zt::FadeValue(p)));                   \
  }

VX_ZT_PAIR(SlideDown, FadeDown, Down)
VX_ZT_PAIR(SlideIn, FadeIn, In)
VX_ZT_PAIR(SlideOut, FadeOut, Out)
VX_ZT_PAIR(SlideDiagonal, FadeDiagonal, Diagonal)
VX_ZT_PAIR(SlideDiagonalIn, FadeDiagonalIn, DiagonalIn)
VX_ZT_PAIR(SlideDiagonalOut, FadeDiagonalOut, DiagonalOut)
VX_ZT_PAIR(RotateSlide, RotateFade, Rotate)
#undef VX_ZT_PAIR

void Fade(uint8_t* Mask, int W, int H, int p) {
  if (p == 0 || Empty(W, H)) return;
  TztMaskView{Mask, W, H}.Fill(uint8_t(Nearest(p / 100.0 * 255)));
}

void SmoothDown(uint8_t* Mask, int W, int H, int p) {
  if (p == 0 || Empty(W, H)) return;
  const TztMaskView m{Mask, W, H};
  const int n = MulDiv(Nearest(1.5 * H), p, 100);
  const TztSmoothRamp grad(p, n);
  for (int k = 0; k <= n && k < H; ++k) m.Row(k, grad(k));
}

void SmoothIn(uint8_t* Mask, int W, int H, int p) {
  if (p == 0 || Empty(W, H)) return;
  const TztMaskView m{Mask, W, H};
  const int n = MulDiv(Nearest(0.8 * H), p, 100);
  const TztSmoothRamp grad(p, n);
  for (int k = 0; k <= n && k <= H / 2; ++k) {
    m.Row(H - 1 - k, grad(k));
    m.Row(k, grad(k));
  }
}

void SmoothOut(uint8_t* Mask, int W, int H, int p) {
  if (p == 0 || Empty(W, H)) return;
  const TztMaskView m{Mask, W, H};
  const int n = MulDiv(Nearest(0.8 * H), p, 100), cy = H / 2;
  const TztSmoothRamp grad(p, n);
  for (int k = 0; k <= n && k <= cy; ++k) {
    m.Row(cy - k, grad(k));
    m.Row(cy + k, grad(k));
  }
}

void SmoothDiagonal(uint8_t* Mask, int W, int H, int p) {
  if (p == 0 || Empty(W, H)) return;
  const TztMaskView m{Mask, W, H};
  const int n = MulDiv(p, Nearest(2.5 * Diag(W, H)), 100);
  const double sx = H < W ? 1.0 : double(W) / H, sy = H < W ? double(H) / W : 1.0;
  const TztSmoothRamp grad(p, n);
  std::vector<uint8_t> value(size_t(n) + 1);
  for (int k = 0; k <= n; ++k) value[size_t(k)] = grad(k);
  static const char family = 0;
  if (PaintSteps(m, &family, n, value.data(), [&](int k, int& x1, int& y1, int& x2, int& y2) {
        x1 = 0, y1 = Nearest(k * sy), x2 = Nearest(k * sx), y2 = 0;
      }))
    return;
  for (int k = 0; k <= n; ++k) m.Line(0, Nearest(k * sy), Nearest(k * sx), 0, value[size_t(k)]);
}

void SmoothDiagonalIn(uint8_t* Mask, int W, int H, int p) {
  if (p == 0 || Empty(W, H)) return;
  SmoothDiagonalInOut<false>(TztMaskView{Mask, W, H}, p);
}

void SmoothDiagonalOut(uint8_t* Mask, int W, int H, int p) {
  if (p == 0 || Empty(W, H)) return;
  SmoothDiagonalInOut<true>(TztMaskView{Mask, W, H}, p);
}

void RotateSmooth(uint8_t* Mask, int W, int H, int p) {
  if (p == 0 || Empty(W, H)) return;
  const TztMaskView m{Mask, W, H};
  const int N = MulDiv(2 * (W + H), p, 100);
  const TztSmoothRamp grad(p, N);
  std::vector<uint8_t> value(size_t(N) + 1);
  for (int k = 0; k <= N; ++k) value[size_t(k)] = grad(k);
  static const char family = 0;
  if (PaintSteps(m, &family, N, value.data(), [&](int k, int& x1, int& y1, int& x2, int& y2) {
        x1 = 0, y1 = H - 1;
        if (k < H) x2 = W - 1, y2 = H - k;
        else x2 = W + H - k, y2 = 0;
      }))
    return;
  for (int k = 0; k <= N; ++k) {
    if (k < H) m.Line(0, H - 1, W - 1, H - k, grad(k));
    else m.Line(0, H - 1, W + H - k, 0, grad(k));
  }
}

}  // namespace vx::zt_procs

// The cells the mask primitives write, handed to a callback instead of being
// written (the lines and circles of zt_effect_mask.h are these with a byte
// write), and the kept record of the cells that a family of shapes reaches,
// which lets the frames of a transition draw each shape once in all. Internal
// to the effect procedures.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace vx::zt {

// Calls put(i) for the index i = x + y W of every cell of the line, or
// run(i, n) for n cells from i on. The cell written at step t (0..m) of a line lies t cells along the longer axis
// and floor(((t + 1) d - 1) / m) cells along the shorter one (d its length; 0
// when d = 0). That closed form lets the line be clipped to the mask before it is
// walked, so long lines far outside cost nothing.
template <class Put, class Run>
void LineCells(int W, int H, int X1, int Y1, int X2, int Y2, Put put, Run run) {
  if (W <= 0 || H <= 0) return;
  const int64_t dx = std::llabs(int64_t(X2) - X1), dy = std::llabs(int64_t(Y2) - Y1);
  const int64_t sx = (int64_t(X2) - X1 < 1) ? -1 : 1, sy = (int64_t(Y2) - Y1 < 1) ? -1 : 1;
  const int64_t m = std::max(dx, dy);
  if (m == 0) {
    if (X1 >= 0 && X1 < W && Y1 >= 0 && Y1 < H) put(size_t(X1) + size_t(Y1) * size_t(W));
    return;
  }
  const bool xMajor = dx >= dy;
  const int64_t M0 = xMajor ? X1 : Y1, N0 = xMajor ? Y1 : X1;
  const int64_t sM = xMajor ? sx : sy, sN = xMajor ? sy : sx;
  const int64_t limM = xMajor ? W : H, limN = xMajor ? H : W;
  const int64_t d = xMajor ? dy : dx;

  int64_t t0 = 0, t1 = m;
  if (sM > 0) { t0 = std::max(t0, -M0); t1 = std::min(t1, limM - 1 - M0); }
  else { t0 = std::max(t0, M0 - (limM - 1)); t1 = std::min(t1, M0); }
  // Steps along the shorter axis that keep it inside: n in [nlo, nhi].
  int64_t nlo, nhi;
  if (sN > 0) { nlo = -N0; nhi = limN - 1 - N0; } else { nlo = N0 - (limN - 1); nhi = N0; }
  nlo = std::max<int64_t>(nlo, 0);
  if (nhi < nlo) return;
  if (d == 0) {
    if (nlo > 0) return;
  } else {
    t0 = std::max<int64_t>(t0, int64_t((__int128(nlo) * m) / d));
    t1 = std::min<int64_t>(t1, int64_t((__int128(nhi + 1) * m) / d) - 1);
  }
  if (t1 < t0) return;

  const int64_t stepM = xMajor ? sM : sM * W;
  const int64_t stepN = xMajor ? sN * W : sN;
  if (d == 0) {
    if (xMajor) {
      const int64_t a = M0 + sM * t0, b = M0 + sM * t1;
      run(size_t(std::min(a, b) + N0 * W), size_t(std::llabs(b - a) + 1));
      return;
    }
    int64_t p = xMajor ? (M0 + sM * t0) + N0 * W : N0 + (M0 + sM * t0) * W;
    for (int64_t t = t0; t <= t1; ++t, p += stepM) put(size_t(p));
    return;
  }
  const __int128 q = __int128(t0 + 1) * d - 1;
  int64_t n = int64_t(q / m), r = int64_t(q % m);
  const int64_t mc = M0 + sM * t0, nc = N0 + sN * n;
  int64_t p = xMajor ? mc + nc * W : nc + mc * W;
  for (int64_t t = t0; t <= t1; ++t) {
    put(size_t(p));
    p += stepM;
    r += d;
    if (r >= m) { r -= m; p += stepN; }
  }
}


inline int64_t Sq(int64_t a) { return a * a; }

// The octant points of the midpoint rule for radius r: point i is (i, b[i]),
// b never growing. Kept per thread so that the hundreds of circles of a frame
// reuse one buffer.
inline thread_local std::vector<int32_t> octantPoints;

// Radii up to this are drawn from their listed octant points; larger ones (far
// outside any mask the effects make) point by point.
constexpr int64_t kListedRadius = 1 << 16;  // about 46000 points, 185 KB kept

// The octant points come from the midpoint rule (x = 0, y = r, d = 3 - 2r). Every
// point satisfies x^2 + y^2 > (r - 1)^2, so a circle whose r - 1 reaches past the
// farthest mask cell writes nothing and is skipped.
//
// Point (a, b) writes the columns cx + a, cx + a + 1, cx - a, cx - a - 1 of the
// rows cy + b and cy - b, and the columns cx + b, cx + b + 1, cx - b, cx - b - 1
// of the rows cy + a and cy - a. Every write of a circle has the same value, so
// they are made family by family (one row sign, one column expression): along
// the points a grows by one and b never grows, so the points of a family that
// land inside the mask form one run, found by bounds and binary search, and
// the run is written without per-cell checks.
// Calls put(i) for the index i = x + y W of every cell the circle writes
// (some more than once), in the families described above.
template <class Put>
void CircleCells(int W, int H, int R, int CX, int CY, Put put) {
  if (R < 0 || W <= 0 || H <= 0) return;
  const int64_t r = R, cx = CX, cy = CY;
  if (cx + r + 1 < 0 || cx - r - 1 >= W || cy + r + 1 < 0 || cy - r - 1 >= H) return;
  if (r >= 1) {
    const int64_t fx = std::max(std::llabs(cx), std::llabs(int64_t(W) - 1 - cx));
    const int64_t fy = std::max(std::llabs(cy), std::llabs(int64_t(H) - 1 - cy));
    if (Sq(r - 1) >= Sq(fx) + Sq(fy)) return;
  }
  const int64_t w = W, h = H;
  if (r > kListedRadius) {
    // Writes columns cx + k, cx + k + 1, cx - k, cx - k - 1 of row y, clipped.
    auto put4 = [&](int64_t y, int64_t k) {
      if (y < 0 || y >= h) return;
      const int64_t row = y * w;
      for (const int64_t c : {cx + k, cx + k + 1, cx - k, cx - k - 1})
        if (c >= 0 && c < w) put(size_t(row + c));
    };
    int64_t x = 0, y = r, d = 3 - 2 * r;
    auto plot = [&](int64_t a, int64_t b) {
      put4(cy + b, a);
      put4(cy - b, a);
      put4(cy + a, b);
      put4(cy - a, b);
    };
    while (x < y) {
      plot(x, y);
      if (d < 0) d += 4 * x + 6;
      else { d += 4 * (x - y) + 10; --y; }
      ++x;
    }
    if (x == y) plot(x, y);
    return;
  }

  std::vector<int32_t>& pts = octantPoints;
  pts.clear();
  {
    int64_t x = 0, y = r, d = 3 - 2 * r;
    while (x < y) {
      pts.push_back(int32_t(y));
      if (d < 0) d += 4 * x + 6;
      else { d += 4 * (x - y) + 10; --y; }
      ++x;
    }
    if (x == y) pts.push_back(int32_t(y));
  }
  const int32_t* b = pts.data();
  const int64_t m = int64_t(pts.size());
  // Points i in [lo, hi] whose b lies in [bmin, bmax] (b never grows along i).
  auto byB = [&](int64_t bmin, int64_t bmax, int64_t& lo, int64_t& hi) {
    lo = std::max(lo, int64_t(std::partition_point(b, b + m, [&](int32_t u) { return u > bmax; }) - b));
    hi = std::min(hi, int64_t(std::partition_point(b, b + m, [&](int32_t u) { return u >= bmin; }) - b) - 1);
  };
  for (const int64_t s : {int64_t(1), int64_t(-1)}) {
    // Rows cy + s b: the same row bounds for every column expression.
    const int64_t rowMin = s > 0 ? -cy : cy - (h - 1), rowMax = s > 0 ? h - 1 - cy : cy;
    for (const int64_t t : {int64_t(1), int64_t(-1)})
      for (const int64_t e : {int64_t(0), t}) {
        // Rows cy + s b, columns cx + t a + e.
        int64_t lo = t > 0 ? -cx - e : cx + e - (w - 1), hi = t > 0 ? w - 1 - cx - e : cx + e;
        lo = std::max<int64_t>(lo, 0);
        hi = std::min<int64_t>(hi, m - 1);
        byB(rowMin, rowMax, lo, hi);
        const int64_t base = cy * w + cx + e;
        for (int64_t i = lo; i <= hi; ++i) put(size_t(base + s * b[i] * w + t * i));
        // Rows cy + s a, columns cx + t b + e.
        lo = std::max<int64_t>(rowMin, 0);
        hi = std::min<int64_t>(rowMax, m - 1);
        byB(t > 0 ? -cx - e : cx + e - (w - 1), t > 0 ? w - 1 - cx - e : cx + e, lo, hi);
        for (int64_t i = lo; i <= hi; ++i) put(size_t(base + s * i * w + t * b[i]));
      }
  }
}

// A family of shapes, one per step s = 0, 1, 2, ... independent of the
// progress, drawn in that order (radius s around a centre, or the s-th line of
// a sweep); a frame draws the steps 0..S(p). Kept per cell, for the last
// family, mask size and parameters seen on the thread: the first step whose
// shape reaches the cell and, for frames that give every step its own value,
// the last one. Later frames of a transition draw only the steps new to them.
class TztStepReach {
 public:
  struct Key {
    const void* family = nullptr;
    int W = 0, H = 0, a = 0, b = 0;  // a, b: the family's own parameters
    bool operator==(const Key&) const = default;
  };
  static constexpr uint64_t kMaxCells = uint64_t(1) << 22;  // 2 or 4 bytes a cell kept
  static constexpr int kMaxSteps = 0xFFFE;

  // Writes v into the cells of Mask that the shapes of steps 0..Steps reach
  // and 0 into the others. shape(s, put, run) hands over the cells of step s.
  // False (nothing written) for masks of more than kMaxCells cells or more
  // steps than the table counts.
  template <class Shape>
  bool Cover(uint8_t* Mask, const Key& key, int Steps, uint8_t v, Shape shape) {
    if (Steps > kMaxSteps || !Prepare(key, false)) return false;
    const size_t n = size_t(key.W) * size_t(key.H);
    if (Steps < 0) {
      std::memset(Mask, 0, n);
      return true;
    }
    uint16_t* const t = first_.data();
    for (; drawn_ <= Steps; ++drawn_) {
      const uint16_t k = uint16_t(drawn_);
      shape(drawn_, [t, k](size_t i) { t[i] = std::min(t[i], k); },
            [t, k](size_t i, size_t len) {
              for (size_t j = i; j < i + len; ++j) t[j] = std::min(t[j], k);
            });
    }
    const uint16_t last = uint16_t(Steps);
    for (size_t i = 0; i < n; ++i) Mask[i] = t[i] <= last ? v : 0;
    return true;
  }

  // The shapes of steps 0..Last drawn with the values Value[s]: a cell takes
  // the value of the last step that reaches it. Kept per cell: the first and
  // the last step reaching it, while every cell is reached by an unbroken
  // range of steps (the last one up to Last then being the smaller of its
  // last and Last). False (nothing written) where Cover is, or once some cell
  // has a gap in its steps.
  template <class Shape>
  bool Paint(uint8_t* Mask, const Key& key, int Last, const uint8_t* Value, Shape shape) {
    if (Last > kMaxSteps || !Prepare(key, true)) return false;
    const size_t n = size_t(key.W) * size_t(key.H);
    if (Last < 0) {
      std::memset(Mask, 0, n);
      return true;
    }
    uint16_t* const first = first_.data();
    uint16_t* const last = last_.data();
    bool broken = false;
    for (; drawn_ <= Last; ++drawn_) {
      const uint16_t r = uint16_t(drawn_);
      auto put = [&](size_t i) {
        const uint16_t l = last[i];
        if (l == r) return;  // the same step again
        broken |= l != 0xFFFF && l + 1 != r;
        if (l == 0xFFFF) first[i] = r;
        last[i] = r;
      };
      shape(drawn_, put, [&](size_t i, size_t len) {
        for (size_t j = i; j < i + len; ++j) put(j);
      });
    }
    if (broken) {
      broken_ = true;
      return false;
    }
    const uint16_t top = uint16_t(Last);
    for (size_t i = 0; i < n; ++i) Mask[i] = first[i] <= top ? Value[std::min(last[i], top)] : 0;
    return true;
  }

  void Release() { *this = TztStepReach(); }
  // Off, Cover and Paint refuse every mask, so every frame draws all its shapes.
  void SetEnabled(bool on) {
    Release();
    enabled_ = on;
  }

 private:
  // Prepares the tables for a family, mask and kind of frame; false when they cannot serve.
  bool Prepare(const Key& key, bool spans) {
    const uint64_t n = uint64_t(std::max(key.W, 0)) * uint64_t(std::max(key.H, 0));
    if (!enabled_ || n == 0 || n > kMaxCells) return false;
    if (!(key == key_) || spans != spans_) {
      first_.assign(size_t(n), 0xFFFF);
      if (spans) last_.assign(size_t(n), 0xFFFF);
      else last_ = {};
      key_ = key;
      spans_ = spans;
      drawn_ = 0;
      broken_ = false;
    }
    return !broken_;
  }

  Key key_;
  bool enabled_ = true;
  bool spans_ = false;   // first_ and last_ kept (Paint), or first_ alone (Cover)
  bool broken_ = false;  // some cell's steps have a gap
  int drawn_ = 0;        // steps drawn into the tables
  std::vector<uint16_t> first_, last_;
};

// The one record of the thread, shared by the effect procedures (one
// transition plays at a time).
TztStepReach& KeptReach();

}  // namespace vx::zt

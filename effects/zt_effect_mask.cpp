/*
 * Implements the byte-mask primitives: Line and Circle pass a plain byte write to the cell walkers
 * LineCells and CircleCells, Fill and Row use memset, and the rest are the rounding helper, the
 * smooth ramp, two inversions and the thread's kept reach record.
 */
#include "effects/zt_effect_mask.h"

#include "effects/zt_effect_cells_internal.h"
#include "effects/zt_effect_procs.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

namespace vx::zt {

// A NaN fails both comparisons' positive forms and saturates to INT_MIN.
int Nearest(double x) {
  const double r = std::nearbyint(x);
  if (!(r > double(INT_MIN))) return INT_MIN;
  if (!(r < double(INT_MAX))) return INT_MAX;
  return int(r);
}

void TztMaskView::Fill(uint8_t v) const {
  if (W > 0 && H > 0) std::memset(Data, v, Size());
}

void TztMaskView::Row(int y, uint8_t v) const {
  if (W > 0 && y >= 0 && y < H) std::memset(Data + size_t(y) * size_t(W), v, size_t(W));
}

void TztMaskView::Line(int X1, int Y1, int X2, int Y2, uint8_t v) const {
  uint8_t* const data = Data;
  // A horizontal run becomes one memset instead of per-cell writes.
  LineCells(W, H, X1, Y1, X2, Y2, [data, v](size_t i) { data[i] = v; },
            [data, v](size_t i, size_t n) { std::memset(data + i, v, n); });
}

void TztMaskView::Circle(int R, int CX, int CY, uint8_t v) const {
  uint8_t* const data = Data;
  CircleCells(W, H, R, CX, CY, [data, v](size_t i) { data[i] = v; });
}

// The table of first steps, extended by drawing the circles of the steps not
// drawn yet, each writing its step into the cells it reaches first.
TztStepReach& KeptReach() {
  // The record is thread_local, so each thread has its own, built on first call.
  static thread_local TztStepReach reach;
  return reach;
}

}  // namespace vx::zt

namespace vx::zt_procs {
void KeepReachedCells(bool keep) { zt::KeptReach().SetEnabled(keep); }
}  // namespace vx::zt_procs

namespace vx::zt {

TztSmoothRamp::TztSmoothRamp(int p, int n) : p_(p), s_(n == 0 ? 2.0 * p : 2.0 * p / n) {}

uint8_t TztSmoothRamp::operator()(int k) const {
  if (p_ == 100) return 255;
  // With p = 50 and n = 4, s is 25, so band 0 gives MulDiv(100, 255, 100) = 255 and band 4 gives
  // 0.
  const int g = MulDiv(Nearest(2.0 * p_ - k * s_), 255, 100);
  // Values above 100 before scaling, such as p = 60 at k = 0 giving 306, clamp to 255.
  if (g >= 256) return 255;
  return uint8_t(std::max(g, 0));
}

void InvertTo(uint8_t* mask, size_t n, uint8_t v) {
  for (size_t i = 0; i < n; ++i) mask[i] = mask[i] ? 0 : v;
}

void Complement(uint8_t* mask, size_t n) {
  for (size_t i = 0; i < n; ++i) mask[i] = uint8_t(255 - mask[i]);
}

}  // namespace vx::zt

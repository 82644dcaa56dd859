/*
 * Measures what a screenshot surface shows, for tests. It finds the rows that hold contrast edges,
 * counts the distinct colours in a rectangle, and counts how many opaque icon pixels appear in
 * place. The first two clip the rectangle to the surface before scanning it.
 */
#include "tests/support/picture.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

namespace vx::test {

namespace {
// True when any of the low three bytes differs by more than contrast, and the top byte is never
// compared. For example, channels 0x10 and 0x50 differ by 64, which counts at contrast 60.
bool Differ(uint32_t a, uint32_t b, int contrast) {
  for (int shift : {0, 8, 16})
    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > contrast) return true;
  return false;
}
TRect Clip(const TSurface& s, const TRect& r) {
  return {std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, s.Width()), std::min(r.Bottom, s.Height())};
}
}  // namespace

std::vector<TInkBand> InkBands(const TSurface& s, const TRect& area, int contrast) {
  const TRect r = Clip(s, area);
  std::vector<TInkBand> bands;
  for (int y = r.Top; y < r.Bottom; ++y) {
    bool ink = false;
    // x starts one past Left, so a clipped row narrower than two pixels never holds ink.
    for (int x = r.Left + 1; x < r.Right && !ink; ++x) ink = Differ(s.GetPixel(x - 1, y), s.GetPixel(x, y), contrast);
    if (!ink) continue;
    // A row right after the last band extends it, and one blank row between them starts a new
    // band.
    if (!bands.empty() && bands.back().Bottom == y)
      bands.back().Bottom = y + 1;
    else
      bands.push_back({y, y + 1});
  }
  return bands;
}

int DistinctColors(const TSurface& s, const TRect& area) {
  const TRect r = Clip(s, area);
  std::unordered_set<uint32_t> seen;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) seen.insert(s.GetPixel(x, y) & 0xFFFFFFu);
  return int(seen.size());
}

TIconShown IconShown(const TSurface& s, int x, int y, const TIcon& icon) {
  TIconShown out;
  for (int j = 0; j < icon.Height(); ++j)
    for (int i = 0; i < icon.Width(); ++i) {
      const uint32_t px = icon.Pixels()[size_t(j) * size_t(icon.Width()) + size_t(i)];
      if ((px >> 24) != 255) continue;
      ++out.Opaque;
      const int sx = x + i, sy = y + j;
      if (sx >= 0 && sy >= 0 && sx < s.Width() && sy < s.Height() &&
          (s.GetPixel(sx, sy) & 0xFFFFFFu) == (px & 0xFFFFFFu))
        ++out.Shown;
    }
  return out;
}

}  // namespace vx::test

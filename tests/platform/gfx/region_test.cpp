/*
 * Checks TRegion against brute-force pixel sets, and checks that each result keeps the banded
 * canonical form. Random rectangles come from fixed seeds, so every run sees the same cases. Each
 * rectangle list is expanded into a set of integer points and compared with what FromRects,
 * CombineRgn, the member operations, Contains, Bounds and Offset produce. Exact region equality is
 * checked only after the canonical form is verified, since equal pixel sets give equal regions
 * only when the representation is unique. Further tests cover in-place union, empty operands, the
 * serialized data layout, malformed headers and large row masks.
 */
#include "platform/gfx/region.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace vx {
namespace {

using PixelSet = std::set<std::pair<int, int>>;

// Expands rectangles into their half-open pixel grid, so {0,0,2,1} gives (0,0) and (1,0), and
// zero-width or inverted rectangles add nothing.
PixelSet Pixels(const std::vector<TRect>& rects) {
  PixelSet s;
  for (const TRect& r : rects)
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) s.insert({x, y});
  return s;
}

// The banded form: sorted by top then left, bands share top and bottom, spans of
// a band neither touch nor overlap, and adjacent equal bands are merged.
void ExpectCanonical(const TRegion& rgn) {
  const auto& v = rgn.Rects();
  for (size_t i = 0; i < v.size(); ++i) {
    ASSERT_FALSE(v[i].IsEmpty());
    if (i == 0) continue;
    const TRect& p = v[i - 1];
    const TRect& c = v[i];
    if (p.Top == c.Top) {
      ASSERT_EQ(p.Bottom, c.Bottom);
      // Strict less-than: spans [0,3) and [3,5) touch and should already have been joined into one
      // span.
      ASSERT_LT(p.Right, c.Left) << "touching or overlapping spans in a band";
    } else {
      ASSERT_GE(c.Top, p.Bottom) << "bands overlap";
    }
  }
  // Adjacent bands with equal spans must have been merged.
  size_t i = 0;
  // Each band is a half-open index range [first, end) of rectangles sharing a Top, built from the
  // sorted order checked above.
  std::vector<std::pair<size_t, size_t>> bands;
  while (i < v.size()) {
    size_t j = i;
    while (j < v.size() && v[j].Top == v[i].Top) ++j;
    bands.push_back({i, j});
    i = j;
  }
  for (size_t b = 1; b < bands.size(); ++b) {
    const auto [a0, a1] = bands[b - 1];
    const auto [b0, b1] = bands[b];
    // Only bands that meet vertically and hold the same number of spans can be unmerged
    // duplicates.
    if (v[a0].Bottom != v[b0].Top || a1 - a0 != b1 - b0) continue;
    bool same = true;
    for (size_t k = 0; k < a1 - a0; ++k)
      same = same && v[a0 + k].Left == v[b0 + k].Left && v[a0 + k].Right == v[b0 + k].Right;
    EXPECT_FALSE(same) << "unmerged equal bands at y=" << v[b0].Top;
  }
}

std::vector<TRect> RandomRects(std::mt19937& rng, int n) {
  // Corners fall in -3..14 and sizes in 0..7, so empty rectangles occur and every pixel lies
  // within -3..20.
  std::uniform_int_distribution<int> c(-3, 14), s(0, 7);
  std::vector<TRect> v;
  for (int i = 0; i < n; ++i) {
    const int x = c(rng), y = c(rng);
    v.push_back(TRect{x, y, x + s(rng), y + s(rng)});
  }
  return v;
}

TEST(Region, OperationsMatchBruteForcePixelSets) {
  std::mt19937 rng(12345);
  for (int iter = 0; iter < 300; ++iter) {
    const auto ra = RandomRects(rng, 1 + iter % 7);
    const auto rb = RandomRects(rng, 1 + iter % 5);
    const TRegion a = TRegion::FromRects(ra), b = TRegion::FromRects(rb);
    const PixelSet pa = Pixels(ra), pb = Pixels(rb);
    ASSERT_EQ(Pixels(a.Rects()), pa);
    ExpectCanonical(a);

    PixelSet u = pa, in, diff, x;
    u.insert(pb.begin(), pb.end());
    // Splits pa's pixels into those also in pb (intersection) and those not in pb (difference).
    for (auto p : pa) (pb.count(p) ? in : diff).insert(p);
    // Xor keeps the points that lie in exactly one operand.
    for (auto p : u)
      if (pa.count(p) != pb.count(p)) x.insert(p);

    const struct {
      const char* name;
      int mode;
      const PixelSet& want;
    } cases[] = {{"union", RGN_OR, u}, {"intersection", RGN_AND, in}, {"difference", RGN_DIFF, diff}, {"xor", RGN_XOR, x}};
    for (const auto& c : cases) {
      TRegion r;
      const int type = CombineRgn(r, a, b, c.mode);
      ASSERT_EQ(Pixels(r.Rects()), c.want) << c.name << " iteration " << iter;
      ExpectCanonical(r);
      // For example, an empty wanted set must give NULLREGION, and a single canonical rectangle
      // must give SIMPLEREGION.
      EXPECT_EQ(type, c.want.empty() ? NULLREGION : r.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION);
      // Same pixel set, same representation: equality is exact.
      EXPECT_EQ(r, TRegion::FromRects(std::vector<TRect>(r.Rects().rbegin(), r.Rects().rend())));
    }

    // The scan from -4 to 22 covers every generated pixel plus a margin where Contains must be
    // false.
    for (int y = -4; y < 23; ++y)
      for (int xx = -4; xx < 23; ++xx) ASSERT_EQ(a.Contains(xx, y), pa.count({xx, y}) == 1) << xx << "," << y;

    TRect bounds{};
    // Bounds are built from unit squares around the pixels; an empty pa leaves TRect{}, as checked
    // for the empty region below.
    for (auto [px, py] : pa) bounds = UnionRect(bounds, TRect{px, py, px + 1, py + 1});
    EXPECT_EQ(a.Bounds(), bounds);

    const TRegion moved = a.Offset(5, -2);
    PixelSet pm;
    for (auto [px, py] : pa) pm.insert({px + 5, py - 2});
    EXPECT_EQ(Pixels(moved.Rects()), pm);
  }
}

// A rectangle operand takes shortcuts (band by band, or one operand holding
// the other); the results are those of the general combination.
TEST(Region, RectangleOperandsMatchBruteForcePixelSets) {
  std::mt19937 rng(777);
  for (int iter = 0; iter < 400; ++iter) {
    const auto ra = RandomRects(rng, 1 + iter % 6);
    // A single random rectangle serves as the rectangle operand.
    const TRect rect = RandomRects(rng, 1)[0].Inflate(iter % 3, iter % 2);
    const TRegion a = TRegion::FromRects(ra), b(rect);
    const PixelSet pa = Pixels(ra), pb = Pixels({rect});
    PixelSet u = pa, in, aLessB, bLessA;
    u.insert(pb.begin(), pb.end());
    for (auto q : pa) (pb.count(q) ? in : aLessB).insert(q);
    for (auto q : pb)
      if (!pa.count(q)) bLessA.insert(q);
    const struct {
      const char* name;
      TRegion got;
      const PixelSet& want;
    } cases[] = {{"a | rect", a.Union(b), u},          {"rect | a", b.Union(a), u},
                 {"a & rect", a.Intersect(b), in},     {"rect & a", b.Intersect(a), in},
                 {"a & TRect", a.Intersect(rect), in}, {"a - rect", a.Subtract(b), aLessB},
                 {"rect - a", b.Subtract(a), bLessA}};
    for (const auto& c : cases) {
      ASSERT_EQ(Pixels(c.got.Rects()), c.want) << c.name << " iteration " << iter;
      ExpectCanonical(c.got);
      EXPECT_EQ(c.got, TRegion::FromRects(c.got.Rects())) << c.name;
    }
    // std::includes works here because std::set keeps both ranges sorted; an empty rectangle never
    // counts as held.
    const bool holds = !pb.empty() && std::includes(pa.begin(), pa.end(), pb.begin(), pb.end());
    EXPECT_EQ(a.Contains(rect), holds) << "iteration " << iter;
  }
  // Containment across bands: every row needs one span over all of the columns.
  const TRegion steps = TRegion::FromRects(std::vector<TRect>{{0, 0, 10, 4}, {0, 4, 6, 8}, {8, 4, 10, 8}, {0, 8, 10, 12}});
  const struct {
    TRect r;
    bool in;
  } contains[] = {{{0, 0, 10, 4}, true},  {{1, 2, 5, 10}, true},   {{1, 2, 7, 10}, false}, {{0, 0, 10, 12}, false},
                  {{8, 0, 10, 12}, true}, {{6, 5, 8, 6}, false},   {{2, 2, 2, 6}, false},  {{-1, 0, 3, 3}, false},
                  {{0, 10, 10, 13}, false}, {{9, 11, 10, 12}, true}};
  for (const auto& c : contains)
    EXPECT_EQ(steps.Contains(c.r), c.in) << c.r.Left << "," << c.r.Top << "," << c.r.Right << "," << c.r.Bottom;
}

TEST(Region, InPlaceUnionMatchesTheGeneralOne) {
  std::mt19937 rng(99);
  for (int iter = 0; iter < 200; ++iter) {
    TRegion acc, ref;
    for (int k = 0; k < 6; ++k) {
      // Mostly pieces at or below the last band, sometimes anywhere.
      auto rects = RandomRects(rng, 1 + k % 3);
      // Most steps shift pieces to start at or just below the last band's Top; every fourth step
      // leaves placement random.
      if (k % 4 != 3)
        for (TRect& r : rects) r = r.Offset(0, acc.IsEmpty() ? 0 : acc.Rects().back().Top + int(rng() % 3));
      const TRegion piece = TRegion::FromRects(rects);
      ref = ref.Union(piece);
      acc.UnionWith(piece);
      ASSERT_EQ(acc, ref) << "iteration " << iter << " step " << k;
      ASSERT_EQ(acc.Bounds(), ref.Bounds());
      ExpectCanonical(acc);
    }
    TRegion self = ref;
    // The destination aliases both sources; the union of a region with itself must be unchanged.
    CombineRgn(self, self, self, RGN_OR);
    EXPECT_EQ(self, ref);
  }
}

TEST(Region, EmptyRectanglesAndEmptyOperands) {
  EXPECT_TRUE(TRegion(TRect{5, 5, 5, 10}).IsEmpty());
  // A width of zero or below yields an empty region.
  EXPECT_TRUE(TRegion(TRect{5, 5, 3, 10}).IsEmpty());
  const TRegion a(TRect{0, 0, 4, 4});
  EXPECT_EQ(a.Union(TRegion()), a);
  EXPECT_EQ(TRegion().Union(a), a);
  EXPECT_TRUE(a.Intersect(TRegion()).IsEmpty());
  EXPECT_EQ(a.Subtract(TRegion()), a);
  EXPECT_TRUE(a.Subtract(a).IsEmpty());
  EXPECT_EQ(TRegion().Bounds(), TRect{});
  // The unknown mode 99 gives RGN_ERROR; const_cast only satisfies the non-const destination
  // parameter.
  EXPECT_EQ(CombineRgn(const_cast<TRegion&>(a), a, a, 99), RGN_ERROR);
}

TEST(Region, DataRoundTripAndMalformedHeaders) {
  const TRegion r = TRegion::FromRects(std::vector<TRect>{{0, 0, 3, 1}, {5, 0, 8, 1}, {0, 1, 3, 2}, {1, 4, 2, 6}});
  const auto data = r.Data();
  // A 32-byte header, followed by 16 bytes per rectangle.
  ASSERT_EQ(data.size(), 32 + 16 * r.Rects().size());
  const auto back = TRegion::FromData(data.data(), data.size());
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, r);

  auto corrupt = [&](auto edit) {
    auto d = data;
    edit(d);
    return TRegion::FromData(d.data(), d.size()).has_value();
  };
  // Each edit corrupts one header field: the size at byte 0, the type at 4 and the count at 8.
  EXPECT_FALSE(corrupt([](auto& d) { d[0] = 31; })) << "header size";
  EXPECT_FALSE(corrupt([](auto& d) { d[4] = 2; })) << "type";
  EXPECT_FALSE(corrupt([](auto& d) { d[8] = 200; })) << "count beyond data";
  // Setting the count's top byte makes the count far larger than the data holds.
  EXPECT_FALSE(corrupt([](auto& d) { d[11] = 0x80; })) << "huge count";
  EXPECT_FALSE(corrupt([](auto& d) { d.resize(d.size() - 1); })) << "short data";
  // 31 bytes cannot hold the 32-byte header.
  EXPECT_FALSE(TRegion::FromData(data.data(), 31).has_value());
  EXPECT_FALSE(TRegion::FromData(nullptr, 64).has_value());
  // Wrong bounds in the header are not trusted.
  EXPECT_TRUE(corrupt([](auto& d) { d[16] = 0x7F; }));
}

TEST(Region, ManyOneRowRectanglesFormBandsFast) {
  // A jagged 1920 x 1080 mask: two runs per row with moving edges.
  std::vector<TRect> rows;
  for (int y = 0; y < 1080; ++y) {
    // e runs from 0 to 22. For y=5, e=35%23=12, giving the runs [12,888) and [956,1908).
    const int e = (y * 7) % 23;
    rows.push_back({e, y, 900 - e, y + 1});
    rows.push_back({950 + e / 2, y, 1920 - e, y + 1});
  }
  const TRegion r = TRegion::FromRects(rows);
  ExpectCanonical(r);
  // Row 0 has e=0, so its runs reach both 0 and 1920.
  EXPECT_EQ(r.Bounds(), (TRect{0, 0, 1920, 1080}));
  for (int y = 0; y < 1080; y += 97) {
    const int e = (y * 7) % 23;
    EXPECT_TRUE(r.Contains(e, y));
    EXPECT_FALSE(r.Contains(e - 1, y));
    // Column 920 is always in the gap, since the first run ends by 900 and the second starts at
    // 950 or later.
    EXPECT_FALSE(r.Contains(920, y));
    EXPECT_TRUE(r.Contains(1920 - e - 1, y));
  }
  // The same rows added one by one into the growing region, in place.
  TRegion grown;
  // Appending one row per call in place must build the same bands as the batch FromRects.
  for (const TRect& row : rows) CombineRgn(grown, grown, TRegion(row), RGN_OR);
  EXPECT_EQ(grown, r);
  // Rows that repeat merge into one band.
  std::vector<TRect> same;
  for (int y = 0; y < 1000; ++y) same.push_back({2, y, 9, y + 1});
  // The 1000 identical one-row bands collapse into a single rectangle.
  EXPECT_EQ(TRegion::FromRects(same), TRegion(TRect{2, 0, 9, 1000}));
}

}  // namespace
}  // namespace vx

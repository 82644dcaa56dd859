// The gallery drop button's mark, pixel by pixel, for an even and an odd
// rectangle (the centre's halves are truncated).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "office/office_draw.h"
#include "raster/vx_bitmap.h"

namespace vx {
namespace {

TEST(OfficeDraw, GalleryDropMark) {
  struct Case {
    TRect rect;
    int cx, cy;
  };
  const Case cases[] = {{{0, 0, 15, 15}, 7, 7}, {{2, 1, 16, 13}, 9, 7}};
  // The mark around its centre: line three rows up, triangle from the centre row.
  const std::vector<std::string> mark = {
      "#######",  // cy - 3
      ".......",  // cy - 2
      ".......",  // cy - 1
      "#######",  // cy
      ".#####.",  // cy + 1
      "..###..",  // cy + 2
      "...#...",  // cy + 3
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cx);
    TvxBitmap bmp;
    bmp.SetSize(20, 20);
    bmp.FillRect(TRect{0, 0, 20, 20}, 0xFFFFFFFFu);
    DrawGalleryDropMark(bmp.Canvas(), c.rect, TColor(0x000000FF));
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 20; ++x) {
        const int row = y - (c.cy - 3), col = x - (c.cx - 3);
        const bool want = row >= 0 && row < 7 && col >= 0 && col < 7 && mark[size_t(row)][size_t(col)] == '#';
        EXPECT_EQ((bmp.Pixel(x, y) & 0xFFFFFF) == 0xFF0000u, want) << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace vx

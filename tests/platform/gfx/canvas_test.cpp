/*
 * Tests the canvas drawing layer by drawing into a small black 32-bit memory surface and comparing
 * a text picture of its pixels with expected strings. Each table case builds a fresh Sheet, so
 * pen, brush, origin and clip settings never carry over from one case to the next. The cases cover
 * lines that leave out their end point, dot patterns that continue across polyline corners, wide
 * pens, rectangles, ellipses, polygons, and focus rectangles that a second identical call erases.
 * Further tests cover huge coordinates, reads outside the surface, a canvas with no context, and
 * font size and text metrics.
 */
#include "platform/gfx/canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gfx/font.h"
#include "platform/gfx/graphics.h"

namespace vx {
namespace {

// A tiny black 32-bit surface with a canvas; pictures: '#' white, '.' black,
// 'r' red, '?' anything else.
struct Sheet {
  TSurfacePtr s;
  TDCPtr dc;
  TCanvas c;
  // Every pixel starts opaque black, the pen starts white and the brush starts clear, so shapes
  // draw only their outline. A case that sets a brush colour gets a fill, as "rectangle filled"
  // shows.
  Sheet(int w, int h) : s(TSurface::Create(w, h, TPixelFormat::pf32bit)), dc(CreateMemoryDC(s)), c(dc.get()) {
    FillPixels(dc.get(), TRect{0, 0, w, h}, 0xFF000000u);
    c.Pen().SetColor(clWhite);
    c.Brush().SetStyle(bsClear);
  }
  std::string Picture() const {
    std::string out;
    for (int y = 0; y < s->Height(); ++y) {
      for (int x = 0; x < s->Width(); ++x) {
        const uint32_t p = s->GetPixel(x, y);
        // The alpha byte takes part in the match, so only these three opaque values get a letter.
        // Any partly drawn or off-colour pixel prints '?' and stands out in the failure message.
        out += p == 0xFFFFFFFFu ? '#' : p == 0xFF000000u ? '.' : p == 0xFFFF0000u ? 'r' : '?';
      }
      out += '\n';
    }
    return out;
  }
};

TEST(Canvas, ShapesPinnedPixels) {
  const struct {
    const char* name;
    void (*draw)(TCanvas&);
    const char* want;
  } cases[] = {
      {"line leaves out its end point", [](TCanvas& c) { c.MoveTo(0, 0); c.LineTo(4, 0); },
       "####..\n......\n......\n......\n"},
      {"diagonal", [](TCanvas& c) { c.MoveTo(0, 0); c.LineTo(3, 3); },
       "#.....\n.#....\n..#...\n......\n"},
      {"shallow", [](TCanvas& c) { c.MoveTo(0, 0); c.LineTo(6, 2); },
       "##....\n..###.\n.....#\n......\n"},
      {"backwards", [](TCanvas& c) { c.MoveTo(5, 1); c.LineTo(1, 1); },
       "......\n..####\n......\n......\n"},
      {"upwards", [](TCanvas& c) { c.MoveTo(2, 3); c.LineTo(2, 0); },
       "......\n..#...\n..#...\n..#...\n"},
      {"polyline leaves out the last point", [](TCanvas& c) {
         // The segments run from (0,0) to (3,0) and from (3,0) to (3,3). The final point (3,3) is
         // not drawn, so row 3 stays black.
         const TPoint p[] = {{0, 0}, {3, 0}, {3, 3}};
         c.Polyline(p);
       },
       "####..\n...#..\n...#..\n......\n"},
      {"dotted", [](TCanvas& c) { c.Pen().SetStyle(psDot); c.MoveTo(0, 1); c.LineTo(6, 1); },
       "......\n#.#.#.\n......\n......\n"},
      {"dots run on around a corner", [](TCanvas& c) {
         // The dot counter carries on across the corner. Steps 0 to 2 light x=0 and x=2, and the
         // corner (3,0) is step 3, which is off. Going down, (3,1) is step 4 and on, (3,2) is off,
         // (3,3) is step 6 and on, and the end point (3,4) is left out.
         c.Pen().SetStyle(psDot);
         const TPoint p[] = {{0, 0}, {3, 0}, {3, 4}};
         c.Polyline(p);
       },
       "#.#...\n...#..\n......\n...#..\n"},
      {"wide pen", [](TCanvas& c) { c.Pen().SetWidth(3); c.MoveTo(1, 1); c.LineTo(3, 1); },
       "####..\n####..\n####..\n......\n"},
      {"rectangle with clear brush", [](TCanvas& c) { c.Rectangle(1, 0, 5, 4); },
       ".####.\n.#..#.\n.#..#.\n.####.\n"},
      {"rectangle filled", [](TCanvas& c) {
         // The white pen draws the border. The red brush fills only the inside of the 4x3 box:
         // columns 1 and 2 of row 1.
         c.Brush().SetColor(clRed);
         c.Rectangle(0, 0, 4, 3);
       },
       "####..\n#rr#..\n####..\n......\n"},
      {"rectangle one pixel high", [](TCanvas& c) { c.Rectangle(1, 1, 4, 2); },
       "......\n.###..\n......\n......\n"},
      {"rectangle one pixel", [](TCanvas& c) { c.Rectangle(2, 2, 3, 3); },
       "......\n......\n..#...\n......\n"},
      {"clear pen", [](TCanvas& c) {
         // With a clear pen there is no outline, so the brush fills the whole half-open box,
         // columns 0 and 1 of rows 0 and 1.
         c.Pen().SetStyle(psClear);
         c.Brush().SetColor(clRed);
         c.Rectangle(0, 0, 2, 2);
       },
       "rr....\nrr....\n......\n......\n"},
      {"fill and frame use the brush", [](TCanvas& c) {
         c.Brush().SetColor(clRed);
         // FillRect and FrameRect both take their colour from the brush, not the pen. The white
         // frame comes from the brush colour set just before it.
         c.FillRect(TRect{0, 0, 2, 4});
         c.Brush().SetColor(clWhite);
         c.FrameRect(TRect{2, 0, 6, 4});
       },
       "rr####\nrr#..#\nrr#..#\nrr####\n"},
      {"ellipse", [](TCanvas& c) { c.Ellipse(0, 0, 6, 4); },
       ".####.\n#....#\n#....#\n.####.\n"},
      {"filled ellipse", [](TCanvas& c) {
         c.Brush().SetColor(clRed);
         c.Ellipse(0, 0, 6, 4);
       },
       ".####.\n#rrrr#\n#rrrr#\n.####.\n"},
      {"polygon filled and outlined", [](TCanvas& c) {
         c.Brush().SetColor(clRed);
         c.Pen().SetStyle(psClear);
         // The row centre sits at y+0.5, and a pixel is inside when its centre has x+y<4. Row 0
         // gives x<3.5, so 3 pixels; row 1 gives 2 pixels; row 2 gives 1. In row 3 the test
         // 0.5+3.5<4 fails, so the row is empty.
         const TPoint p[] = {{0, 0}, {4, 0}, {0, 4}};
         c.Polygon(p);
       },
       "rrr...\nrr....\nr.....\n......\n"},  // pixel centres inside
      {"polygon outline closes", [](TCanvas& c) {
         // Unlike Polyline, Polygon closes back to the first point, so the left edge from (0,3) to
         // (0,0) is drawn too.
         const TPoint p[] = {{0, 0}, {3, 0}, {3, 3}, {0, 3}};
         c.Polygon(p);
       },
       "####..\n#..#..\n#..#..\n####..\n"},
      {"focus rectangle", [](TCanvas& c) { c.DrawFocusRect(TRect{0, 0, 6, 4}); },
       "#.#.#.\n.....#\n#.....\n.#.#.#\n"},
      {"focus rectangle twice restores", [](TCanvas& c) {
         // The second call inverts the same pixels again, leaving the surface as it was before the
         // first.
         c.DrawFocusRect(TRect{1, 0, 5, 3});
         c.DrawFocusRect(TRect{1, 0, 5, 3});
       },
       "......\n......\n......\n......\n"},
      // Every other pixel by surface position, so an odd origin moves the pattern.
      {"focus rectangle moved and clipped", [](TCanvas& c) {
         // Logical x 0..4 lands on surface columns 1..5. The excluded logical column 1 is surface
         // column 2. In row 0 the pattern lights even surface columns, so 2 and 4 would be lit,
         // and clipping leaves only 4.
         SetViewportOrgEx(c.Handle(), 1, 0);
         ExcludeClipRect(c.Handle(), 1, 0, 2, 4);
         c.DrawFocusRect(TRect{0, 0, 5, 4});
       },
       "....#.\n.#...#\n......\n.#.#.#\n"},
      {"focus rectangle one pixel high", [](TCanvas& c) { c.DrawFocusRect(TRect{0, 1, 6, 2}); },
       "......\n.#.#.#\n......\n......\n"},
      {"origin and clip apply", [](TCanvas& c) {
         // The origin (2,1) puts logical y=0 on surface row 1. The clip 0..3 covers surface
         // columns 2..4, so the eight-pixel line shows only three pixels.
         SetViewportOrgEx(c.Handle(), 2, 1);
         IntersectClipRect(c.Handle(), 0, 0, 3, 9);
         c.MoveTo(-2, 0);
         c.LineTo(6, 0);
       },
       "......\n..###.\n......\n......\n"},
  };
  // A new Sheet per case keeps pen style, brush and clip changes local to that case.
  for (const auto& k : cases) {
    Sheet sh(6, 4);
    k.draw(sh.c);
    EXPECT_EQ(sh.Picture(), k.want) << k.name;
  }
}

TEST(Canvas, HugeCoordinatesDrawOnlyWhatShows) {
  // These must finish at once and draw exactly the visible part.
  Sheet sh(6, 4);
  sh.c.Brush().SetColor(clRed);
  sh.c.Pen().SetStyle(psClear);
  // The red ellipse is far larger than the surface and covers every pixel. The pen is clear, so no
  // outline is drawn.
  sh.c.Ellipse(-1000000000, -1000000000, 1000000000, 1000000000);
  sh.c.Pen().SetStyle(psSolid);
  sh.c.MoveTo(-2000000000, 1);
  sh.c.LineTo(2000000000, 1);
  sh.c.Pen().SetStyle(psDot);
  sh.c.MoveTo(2000000000, 3);
  sh.c.LineTo(-2000000000, 3);  // 2e9 steps from the start: even steps are on
  sh.c.Pen().SetStyle(psClear);
  // Row 1 holds the solid white line. Row 3 holds the dotted line, whose phase is counted from its
  // far-off start point.
  EXPECT_EQ(sh.Picture(), "rrrrrr\n######\nrrrrrr\n#r#r#r\n");
  const TPoint big[] = {{-1000000000, 0}, {1000000000, 0}, {0, 1000000000}};
  sh.c.Brush().SetColor(clWhite);
  // With a clear pen, the white triangle's filled interior covers the whole 6x4 surface.
  sh.c.Polygon(big);
  sh.c.Pen().SetStyle(psSolid);
  // Every edge of this focus rectangle lies a billion pixels away, so nothing visible changes and
  // the picture stays all white.
  sh.c.DrawFocusRect(TRect{-1000000000, -1000000000, 1000000000, 1000000000});
  EXPECT_EQ(sh.Picture(), "######\n######\n######\n######\n");
  auto src = TSurface::Create(2, 2, TPixelFormat::pf32bit);
  auto sdc = CreateMemoryDC(src);
  FillPixels(sdc.get(), TRect{0, 0, 2, 2}, 0xFF000000u);
  // The 2x2 black source stretched over a 200-million-wide destination still covers the visible 6
  // columns, and the call succeeds.
  EXPECT_TRUE(StretchBlt(sh.dc.get(), -100000000, 0, 200000000, 4, sdc.get(), 0, 0, 2, 2, SRCCOPY));
  EXPECT_EQ(sh.Picture(), "......\n......\n......\n......\n");
  // Here x plus width exceeds the int range, and the call reports failure.
  EXPECT_FALSE(StretchBlt(sh.dc.get(), 2000000000, 0, 2000000000, 4, sdc.get(), 0, 0, 2, 2, SRCCOPY));
}

// Inside the surface, GetPixel returns the colour. Outside the surface it returns an empty
// optional, while Pixels returns CLR_INVALID instead.
TEST(Canvas, PixelsReadOutsideSayNoValue) {
  Sheet sh(3, 3);
  sh.c.SetPixel(1, 1, clRed);
  EXPECT_EQ(sh.c.GetPixel(1, 1), std::optional<TColor>(clRed));
  EXPECT_EQ(sh.c.GetPixel(0, 0), std::optional<TColor>(clBlack));
  EXPECT_FALSE(sh.c.GetPixel(3, 0).has_value());
  EXPECT_FALSE(sh.c.GetPixel(-1, 2).has_value());
  EXPECT_EQ(sh.c.Pixels(5, 5), CLR_INVALID);
  // A canvas built with no context reads no value and silently ignores drawing.
  TCanvas none;
  EXPECT_FALSE(none.GetPixel(0, 0).has_value());
  none.Rectangle(0, 0, 5, 5);  // no context: nothing happens
}

TEST(Canvas, FontSizeAndText) {
  TFont f;
  f.SetSize(8);
  // A point size reads back as a negative pixel height, and a height converts back to a size; both
  // conversions are pinned here.
  EXPECT_EQ(f.Height(), -11);
  f.SetHeight(-13);
  EXPECT_EQ(f.Size(), 10);
  int changes = 0;
  f.OnChange = [&](TGraphicsObject*) { ++changes; };
  // Setting the same style twice fires OnChange only once, because the second call changes
  // nothing.
  f.SetStyle({fsBold});
  f.SetStyle({fsBold});
  EXPECT_EQ(changes, 1);

  Sheet sh(30, 12);
  sh.c.Font().SetName(kTestFontName);
  sh.c.Font().SetHeight(-10);
  sh.c.Font().SetColor(clWhite);
  EXPECT_EQ(sh.c.TextWidth("abc"), 15);
  EXPECT_EQ(sh.c.TextHeight("abc"), 10);
  sh.c.TextOut(1, 0, "ab");
  // TextOut moves the pen position to the end of the text. With 5-pixel characters
  // (TextWidth("abc") is 15), 1 + 2 * 5 = 11.
  EXPECT_EQ(sh.c.PenPos(), (TPoint{11, 0}));
  EXPECT_EQ(sh.s->GetPixel(1, 1), 0xFFFFFFFFu);
  EXPECT_EQ(sh.s->GetPixel(5, 1), 0xFF000000u);
  // A solid brush fills the text background; TextRect clips to its rectangle.
  sh.c.Brush().SetColor(clRed);
  // The text starts at 12 and runs past the box. Column 20 lies outside the half-open rectangle
  // 12..20, so it stays black.
  sh.c.TextRect(TRect{12, 0, 20, 10}, 12, 0, "abcdef");
  EXPECT_EQ(sh.s->GetPixel(16, 1), 0xFFFF0000u);
  EXPECT_EQ(sh.s->GetPixel(12, 1), 0xFFFFFFFFu);
  EXPECT_EQ(sh.s->GetPixel(20, 1), 0xFF000000u);
}

}  // namespace
}  // namespace vx

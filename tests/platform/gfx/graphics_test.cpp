/*
 * These tests draw bitmaps, icons and image lists into a small 32-bit memory surface and check the
 * exact pixel values left behind. Each check builds a fresh Target filled with opaque black, draws
 * into it through a canvas or the free drawing functions, and reads the pixels back from the
 * surface. Quad supplies a 2 x 2 bitmap with four distinct colours, so each result shows which
 * source pixel landed where. The expected numbers come from the blend, premultiply and mask rules,
 * so a change to any of those rules shows up here as a changed pixel.
 */
#include "platform/gfx/graphics.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/exceptions.h"
#include "platform/core/streams.h"
#include "platform/gfx/imagelist.h"
#include "platform/gfx/pixel_core.h"

namespace vx {
namespace {

// Opaque black is the default fill of every Target and the value expected wherever nothing was
// drawn.
constexpr uint32_t kBlack = 0xFF000000u;

// The members initialise in declaration order: the surface first, then a DC made on it, then a
// canvas over that DC. Moving the DC above the surface would build it from an empty pointer. The
// constructor body then fills the whole 4 x 2 area.
struct Target {
  TSurfacePtr s = TSurface::Create(4, 2, TPixelFormat::pf32bit);
  TDCPtr dc = CreateMemoryDC(s);
  TCanvas c{dc.get()};
  explicit Target(uint32_t fill = kBlack) { FillPixels(dc.get(), TRect{0, 0, 4, 2}, fill); }
  // At reads the surface directly rather than going through the DC, so it sees exactly what
  // drawing wrote into memory.
  uint32_t At(int x, int y) const { return s->GetPixel(x, y); }
};

// 2 x 2 bitmap: top row red, green; bottom row blue, key.
std::unique_ptr<TBitmap> Quad(TPixelFormat f = TPixelFormat::pf32bit) {
  auto b = std::make_unique<TBitmap>(2, 2, f);
  b->Surface()->SetPixel(0, 0, 0xFFFF0000u);
  b->Surface()->SetPixel(1, 0, 0xFF00FF00u);
  b->Surface()->SetPixel(0, 1, 0xFF0000FFu);
  b->Surface()->SetPixel(1, 1, 0xFF7F007Fu);
  return b;
}

TEST(Bitmap, DrawModes) {
  {
    Target t;
    auto b = Quad();
    t.c.Draw(1, 0, *b);
    EXPECT_EQ(t.At(1, 0), 0xFFFF0000u);
    // Drawn at x = 1, the source pixel (1, 1) lands at (1 + 1, 0 + 1) = (2, 1).
    EXPECT_EQ(t.At(2, 1), 0xFF7F007Fu);
  }
  {
    // Transparent with the automatic colour: the bottom-left pixel (blue).
    Target t;
    auto b = Quad();
    b->SetTransparent(true);
    EXPECT_EQ(b->TransparentColor(), RGB(0, 0, 255));
    t.c.Draw(0, 0, *b);
    // The blue pixel is skipped, so the black fill shows through.
    EXPECT_EQ(t.At(0, 1), kBlack);
    EXPECT_EQ(t.At(1, 1), 0xFF7F007Fu);
    // A fixed colour instead.
    Target t2;
    // Setting a colour switches the mode to tmFixed. Now the key pixel (127, 0, 127) is skipped
    // and the blue pixel is drawn.
    b->SetTransparentColor(RGB(127, 0, 127));
    EXPECT_EQ(b->TransparentMode(), tmFixed);
    t2.c.Draw(0, 0, *b);
    EXPECT_EQ(t2.At(0, 1), 0xFF0000FFu);
    EXPECT_EQ(t2.At(1, 1), kBlack);
  }
  {
    // Straight alpha: premultiplied then blended.
    Target t(0xFF000000u);
    TBitmap b(1, 1);
    b.Surface()->SetPixel(0, 0, 0x80FFFFFFu);
    b.SetAlphaFormat(afDefined);
    t.c.Draw(0, 0, b);
    // White at alpha 0x80 premultiplies to (255 * 128 + 127) / 255 = 128 per colour byte. Over
    // black that gives 0x80, and the alpha byte becomes 128 + 127 = 255.
    EXPECT_EQ(t.At(0, 0), 0xFF808080u);
    b.Surface()->SetPixel(0, 0, 0x80808080u);
    b.SetAlphaFormat(afPremultiplied);
    // These bytes are already premultiplied, so no second premultiply is applied and the result
    // matches the straight case.
    t.c.Draw(1, 0, b);
    EXPECT_EQ(t.At(1, 0), 0xFF808080u);
  }
  {
    // BrushCopy without a colour leaves out the bottom-left pixel's colour (blue).
    Target t;
    auto b = Quad();
    t.c.BrushCopy(TRect{0, 0, 2, 2}, *b, TRect{0, 0, 2, 2});
    EXPECT_EQ(t.At(0, 0), 0xFFFF0000u);
    EXPECT_EQ(t.At(0, 1), kBlack);
    // With red named as the colour to leave out, the red pixel leaves black at (2, 0), while the
    // blue pixel is now drawn.
    t.c.BrushCopy(TRect{2, 0, 4, 2}, *b, TRect{0, 0, 2, 2}, RGB(255, 0, 0));
    EXPECT_EQ(t.At(2, 0), kBlack);
    EXPECT_EQ(t.At(2, 1), 0xFF0000FFu);
  }
  {
    Target t;
    auto b = Quad();
    // A width of 2 stretched to 4 gives each source column two destination columns: columns 0 and
    // 1 are red, columns 2 and 3 are green.
    t.c.StretchDraw(TRect{0, 0, 4, 2}, *b);
    EXPECT_EQ(t.At(1, 0), 0xFFFF0000u);
    EXPECT_EQ(t.At(2, 0), 0xFF00FF00u);
  }
}

TEST(Bitmap, SizeFormatAndScanLines) {
  auto b = Quad();
  b->SetSize(3, 1);
  EXPECT_EQ(b->Width(), 3);
  EXPECT_EQ(b->Surface()->GetPixel(1, 0), 0xFF00FF00u) << "overlap kept";
  EXPECT_EQ(b->Surface()->GetPixel(2, 0), 0u) << "new pixels are zero";
  // The DC is taken before the resize, so the check proves that resizing rebinds the existing
  // context to the new surface.
  HDC dc = b->DC();
  b->SetSize(5, 5);
  EXPECT_EQ(b->DC(), dc) << "the context survives a resize";
  EXPECT_EQ(GetDCSurface(dc), b->Surface().get());
  b->SetPixelFormat(TPixelFormat::pf24bit);
  // 5 pixels * 3 bytes = 15 bytes per row, padded to the next multiple of four, which is 16.
  EXPECT_EQ(b->Surface()->Stride(), 16u);
  EXPECT_EQ(b->Surface()->GetPixel(0, 0), 0xFFFF0000u);
  // The height is 5, so valid scan lines are 0 to 4.
  EXPECT_NO_THROW(b->ScanLine(4));
  EXPECT_THROW(b->ScanLine(5), EInvalidGraphic);
  EXPECT_THROW(b->ScanLine(-1), EInvalidGraphic);
  b->SetSize(-3, 2);
  EXPECT_TRUE(b->Empty());
  EXPECT_EQ(b->TransparentColor(), clNone);
}

TEST(Bitmap, BmpRoundTripAndFailedLoad) {
  for (TPixelFormat f : {TPixelFormat::pf24bit, TPixelFormat::pf32bit}) {
    auto b = Quad(f);
    // A partial alpha on one pixel checks that the 32-bit round trip keeps the alpha byte.
    if (f == TPixelFormat::pf32bit) b->Surface()->SetPixel(1, 0, 0x4000FF00u);
    TMemoryStream m;
    b->SaveToStream(m);
    // The stream must be rewound, or the load would start reading at the end of the saved data.
    m.Seek(0, TSeekOrigin::soBeginning);
    TBitmap back;
    back.LoadFromStream(m);
    EXPECT_EQ(back.PixelFormat(), f);
    ASSERT_EQ(back.Width(), 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x) EXPECT_EQ(back.Surface()->GetPixel(x, y), b->Surface()->GetPixel(x, y)) << x << y;

    TBitmap copy;
    copy.Assign(*b);
    EXPECT_EQ(copy.Surface()->GetPixel(1, 1), b->Surface()->GetPixel(1, 1));
    EXPECT_NE(copy.Surface(), b->Surface());
  }
  auto b = Quad();
  // The data starts with the 'BM' signature but is cut off long before a full header.
  TMemoryStream bad(std::vector<uint8_t>{'B', 'M', 1, 2, 3});
  EXPECT_THROW(b->LoadFromStream(bad), EInvalidGraphic);
  EXPECT_EQ(b->Width(), 2) << "a failed load leaves the bitmap as it was";
  EXPECT_EQ(b->Surface()->GetPixel(0, 0), 0xFFFF0000u);
  TBitmap empty;
  TMemoryStream m;
  EXPECT_THROW(empty.SaveToStream(m), EInvalidGraphic);
}

TEST(Icon, AlphaAndMaskDrawing) {
  const uint32_t argb[2] = {0xFFFF0000u, 0x80FFFFFFu};
  auto a = TIcon::FromAlpha(2, 1, argb);
  Target t;
  ASSERT_TRUE(DrawIconEx(t.dc.get(), 0, 0, *a, 0, 0, DI_NORMAL));
  EXPECT_EQ(t.At(0, 0), 0xFFFF0000u);
  // Half-alpha white over black gives 0x80 per colour byte, as in the bitmap case.
  EXPECT_EQ(t.At(1, 0), 0xFF808080u);

  // Mask 1 keeps the screen (a colour there inverts it), mask 0 shows the colour.
  const uint32_t col[3] = {0x00112233u, 0x00000000u, 0x00FFFFFFu};
  const uint8_t mask[3] = {0, 1, 1};
  auto m = TIcon::FromMask(3, 1, col, mask);
  Target t2(0xFF102030u);
  ASSERT_TRUE(DrawIconEx(t2.dc.get(), 0, 0, *m, 0, 0, DI_NORMAL));
  EXPECT_EQ(t2.At(0, 0), 0xFF112233u);
  EXPECT_EQ(t2.At(1, 0), 0xFF102030u);
  // The white colour under mask 1 inverts the screen: 0xFF - 0x10 = 0xEF, 0xFF - 0x20 = 0xDF, 0xFF
  // - 0x30 = 0xCF.
  EXPECT_EQ(t2.At(2, 0), 0xFFEFDFCFu);
  // Stretched to 4 x 2.
  Target t3;
  // The 2 x 1 icon stretched to 4 x 2 fills columns 0 and 1 from the red pixel and columns 2 and 3
  // from the half-white pixel, on both rows.
  ASSERT_TRUE(DrawIconEx(t3.dc.get(), 0, 0, *a, 4, 2, DI_NORMAL));
  EXPECT_EQ(t3.At(1, 1), 0xFFFF0000u);
  EXPECT_EQ(t3.At(2, 1), 0xFF808080u);

  TBitmap color(2, 1, TPixelFormat::pf24bit), maskBmp(2, 1, TPixelFormat::pf24bit);
  maskBmp.Surface()->SetPixel(1, 0, 0xFFFFFFFFu);
  auto fb = TIcon::FromBitmaps(color, &maskBmp);
  EXPECT_FALSE(fb->HasAlpha());
  // The white mask pixel reads as 1 and the black one as 0.
  EXPECT_EQ(fb->Mask(), (std::vector<uint8_t>{0, 1}));
  TBitmap small(1, 1);
  // The 1 x 1 mask does not match the 2 x 1 colour bitmap.
  EXPECT_THROW(TIcon::FromBitmaps(color, &small), EInvalidGraphic);
}

TEST(ImageList, AddDeleteAndDraw) {
  TImageList il(2, 2);
  // A 5-wide strip makes two 2-wide cells; the fifth column is dropped.
  TBitmap strip(5, 2, TPixelFormat::pf24bit);
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 2; ++y) strip.Surface()->SetPixel(x, y, x < 2 ? 0xFFFF0000u : 0xFF00FF00u);
  strip.Surface()->SetPixel(0, 1, 0xFF7F007Fu);
  // AddMasked returns the index of the first cell it added.
  EXPECT_EQ(il.AddMasked(strip, RGB(127, 0, 127)), 0);
  EXPECT_EQ(il.Count(), 2);
  // Index 2 is the key pixel set at (0, 1), which fits cell pixels being stored row by row, two to
  // a row.
  EXPECT_EQ(il.Image(0)[2], 0u) << "masked pixel is transparent";
  EXPECT_EQ(il.Image(0)[0], 0xFFFF0000u);
  EXPECT_EQ(il.Image(1)[0], 0xFF00FF00u);

  Target t;
  il.Draw(t.c, 0, 0, 0);
  EXPECT_EQ(t.At(0, 0), 0xFFFF0000u);
  EXPECT_EQ(t.At(0, 1), kBlack);
  il.Draw(t.c, 2, 0, 1, false);
  // Disabled: (255 + (150 * 255 >> 8)) / 2 = (255 + 149) / 2 = 202.
  EXPECT_EQ(t.At(2, 0), 0xFFCACACAu);
  il.Draw(t.c, 0, 0, 7);  // out of range: nothing

  Target t2;
  il.SetBkColor(clWhite);
  il.Draw(t2.c, 0, 0, 0);
  EXPECT_EQ(t2.At(0, 1), 0xFFFFFFFFu) << "background behind transparent pixels";
  Target t3;
  ASSERT_TRUE(ImageList_DrawEx(il, 1, t3.dc.get(), 0, 0, 1, 0, CLR_NONE, clBlack, ILD_BLEND50));
  EXPECT_EQ(t3.At(0, 0), 0xFF008000u);  // 255 + (0 - 255) * 50 / 100 = 128
  EXPECT_EQ(t3.At(1, 0), kBlack) << "dx limits the width drawn";

  il.Delete(0);
  EXPECT_EQ(il.Count(), 1);
  EXPECT_EQ(il.Image(0)[0], 0xFF00FF00u);
  // After the delete only index 0 exists, so both 1 and -1 are out of range.
  EXPECT_THROW(il.Delete(1), EListError);
  EXPECT_THROW(il.Delete(-1), EListError);
  // A new cell size empties the list.
  il.SetSize(3, 3);
  EXPECT_EQ(il.Count(), 0);

  // 32-bit images keep their alpha; icons go in by their alpha or mask.
  TBitmap a(3, 3);
  a.Surface()->SetPixel(0, 0, 0x80FFFFFFu);
  il.Add(a);
  EXPECT_EQ(il.Image(0)[0], 0x80FFFFFFu);
  // The other pixels of a new bitmap are zero, and they stay zero because no mask is applied.
  EXPECT_EQ(il.Image(0)[1], 0u);
  const uint32_t col[1] = {0x00ABCDEFu};
  const uint8_t mask[1] = {0};
  // Mask 0 turns the icon's colour into an opaque pixel at the next index, 1.
  EXPECT_EQ(il.AddIcon(*TIcon::FromMask(1, 1, col, mask)), 1);
  EXPECT_EQ(il.Image(1)[0], 0xFFABCDEFu);
}

// Plain draws blend from a premultiplied copy kept per image: each draw must
// show the image now at that index, after the list changed in every way.
TEST(ImageList, DrawsFollowTheListsChanges) {
  auto solid = [](uint32_t px) {
    auto b = std::make_unique<TBitmap>(2, 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x) b->Surface()->SetPixel(x, y, px);
    return b;
  };
  // Half-transparent red over black: premultiplied 0x80800000 blended onto it.
  const uint32_t red = 0x80FF0000u, green = 0xFF00FF00u, blue = 0x400000FFu;
  // over computes the expected result independently of the list: it premultiplies one pixel and
  // blends it over black at full constant alpha.
  auto over = [](uint32_t px) {
    uint32_t d = kBlack;
    const uint32_t s = pixel::Premultiply(px);
    pixel::OverPremulRow(&d, &s, 1, 255);
    return d;
  };
  TImageList il(2, 2);
  il.Add(*solid(red));
  il.Add(*solid(green));
  // Each change runs on the same list in table order, so every case starts from the state the
  // previous one left.
  const struct {
    const char* step;
    void (*change)(TImageList&, const TBitmap&);
    uint32_t want0;  // image 0 drawn over black after the change
  } cases[] = {
      {"first draws", [](TImageList&, const TBitmap&) {}, red},
      {"drawn again", [](TImageList&, const TBitmap&) {}, red},
      {"first image deleted", [](TImageList& l, const TBitmap&) { l.Delete(0); }, green},
      {"cleared, a new image added", [](TImageList& l, const TBitmap& b) { l.Clear(); l.Add(b); }, blue},
      {"resized, a new image added",
       [](TImageList& l, const TBitmap& b) {
         // With a width of 1, the first draw fills only column 0, so column 1 stays black.
         l.SetSize(1, 2);
         l.Add(b);
       },
       blue},
  };
  const auto b = solid(blue);
  for (const auto& c : cases) {
    c.change(il, *b);
    Target t;
    il.Draw(t.c, 0, 0, 0);
    // This draw places the last image at x = 2, which checks an index other than 0 after each
    // change.
    il.Draw(t.c, 2, 0, il.Count() - 1);
    EXPECT_EQ(t.At(0, 0), over(c.want0)) << c.step;
    EXPECT_EQ(t.At(1, 1), il.Width() > 1 ? over(c.want0) : kBlack) << c.step;
    EXPECT_EQ(t.At(2, 1), over(il.Image(il.Count() - 1)[0])) << c.step;
  }
  // Red and green must give different results, or a stale copy left over after a change would go
  // unnoticed.
  EXPECT_NE(over(red), over(green));
}

}  // namespace
}  // namespace vx

// The skin control bases: definition lookup, size snapping, the New*
// geometry, the window region, split painting and the background notice.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "controls/skin_control.h"
#include "platform/gfx/dc.h"
#include "raster/vx_bitmap.h"
#include "skin/vxMessages.h"
#include "tests/controls/controls_fixture.h"

namespace vx::test {
namespace {

// Flat colours of the in-memory skin's pieces.
constexpr TColor kCorner = RGB(200, 20, 20), kEdge = RGB(20, 200, 20), kClient = RGB(20, 20, 200);
// Used as the border colour of the second, 30 x 30 picture in the test that switches section
// names.
constexpr TColor kOther = RGB(150, 150, 20);

// A windowed custom control that counts the background notices it gets.
class Probe : public TvxSkinCustomControl {
 public:
  using TvxSkinCustomControl::TvxSkinCustomControl;
  // Counts how many times the base class asked this control to repaint because its parent's
  // background changed.
  int notices = 0;

 protected:
  // Replaces the base behaviour with counting, so the test can see the notice without any
  // painting.
  void RepaintIfTransparent() override { ++notices; }
};

// Builds the form first and only then the skin data on it, so every test starts from an empty
// TvxSkinData that has no sections.
class BaseTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    MakeForm();
    skin = new TvxSkinData(form);
  }
  // Picture 0: a 20 x 20 nine-slice with 4-pixel corners: corners red, edges
  // green, client blue; the client piece's columns and rows carry their index
  // in red and green so a pixel tells where it came from.
  int NinePicture(MemSkin& m) {
    // The red channel is 10 * column + 1 and the green channel is 10 * row + 1, both counted from
    // the client's first pixel. For example, pixel (7, 9) is client column 3, row 5, which gives
    // RGB(31, 51, 200). Blue 200 appears nowhere except the client.
    return m.AddPicture(20, 20, [](int x, int y) {
      const bool cx = x >= 4 && x < 16, cy = y >= 4 && y < 16;
      if (cx && cy) return RGB(uint8_t(10 * (x - 4) + 1), uint8_t(10 * (y - 4) + 1), 200);
      if (cx || cy) return kEdge;
      return kCorner;
    });
  }
  TvxSkinData* skin = nullptr;
};

// ---- size snapping --------------------------------------------------------------------

struct SnapCase {
  const char* name;
  TPoint lt, rt, lb, rb;
  TRect skinrect;
  // The SizingMode() both controls should report; -1 is the value expected when the skin rectangle
  // has no width.
  int mode;
  int w, h;  // snapped from a request of 100 x 50
};

// The windowed base and the graphic base must snap a request of 100 x 50 in the same way.
TEST_F(BaseTest, SizeSnapsByTheFourPointsOnBothBases) {
  const SnapCase cases[] = {
      {"fixed", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0, 40, 20}, 0, 40, 20},
      {"both ways", {4, 4}, {36, 4}, {4, 16}, {36, 16}, {0, 0, 40, 20}, 1, 100, 50},
      {"horizontal", {4, 0}, {36, 0}, {0, 0}, {0, 0}, {0, 0, 40, 20}, 2, 100, 20},
      {"vertical", {0, 4}, {0, 0}, {0, 16}, {0, 0}, {0, 0, 40, 20}, 3, 40, 50},
      // A right-bottom point with one zero coordinate is not "both ways".
      {"horizontal by the right-top point", {4, 0}, {36, 4}, {4, 16}, {36, 0}, {0, 0, 40, 20}, 2, 100, 20},
      {"no skin rectangle", {4, 4}, {36, 4}, {4, 16}, {36, 16}, {0, 0, 0, 20}, -1, 100, 50},
  };
  MemSkin m(*skin);
  const int pic = NinePicture(m);
  // Each case gets a definition of its own, named after the case, and every one shares the
  // nine-slice picture.
  for (const SnapCase& c : cases) {
    auto& d = m.Add<TvxDataSkinCustomControl>(c.name);
    d.pictureindex = pic;
    d.skinrect = c.skinrect;
    d.lefttoppoint = c.lt;
    d.righttoppoint = c.rt;
    d.leftbottompoint = c.lb;
    d.rightbottompoint = c.rb;
    d.clientrect = {4, 4, 36, 16};
  }
  // The definitions are committed before any control links to them.
  m.Commit();
  for (const SnapCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh controls for each case, so no earlier size or link carries over.
    auto* win = new TvxSkinCustomControl(form);
    auto* graphic = new TvxGraphicSkinCustomControl(form);
    win->SetParent(form);
    graphic->SetParent(form);
    // The section name is set before the skin data, so linking resolves the right definition at
    // once.
    win->SetSkinDataName(c.name);
    graphic->SetSkinDataName(c.name);
    win->SetSkinData(skin);
    graphic->SetSkinData(skin);
    // The graphic control sits lower (y 70) so the two do not overlap on the form.
    win->SetBounds(10, 10, 100, 50);
    graphic->SetBounds(10, 70, 100, 50);
    EXPECT_EQ(win->SizingMode(), c.mode);
    EXPECT_EQ(graphic->SizingMode(), c.mode);
    EXPECT_EQ(win->Width(), c.w);
    EXPECT_EQ(win->Height(), c.h);
    EXPECT_EQ(graphic->Width(), c.w);
    EXPECT_EQ(graphic->Height(), c.h);
    delete win;
    delete graphic;
  }
}

// With 4-pixel corners and a size of 70 x 45, the right points move to 70 - 4 = 66 and the bottom
// points to 45 - 4 = 41.
TEST_F(BaseTest, NewGeometryFollowsTheSizeOfAResizableDefinition) {
  MemSkin m(*skin);
  SetNine(m.Add<TvxDataSkinCustomControl>("panel"), NinePicture(m), {0, 0, 20, 20}, 4, 4, 4, 4);
  m.Commit();
  auto* c = new TvxSkinCustomControl(form);
  c->SetParent(form);
  c->SetSkinDataName("panel");
  c->SetSkinData(skin);
  c->SetBounds(0, 0, 70, 45);
  const TvxSkinGeometry& g = c->Geometry();
  EXPECT_EQ(g.NewLTPoint, (TPoint{4, 4}));
  EXPECT_EQ(g.NewRTPoint, (TPoint{66, 4}));
  EXPECT_EQ(g.NewLBPoint, (TPoint{4, 41}));
  EXPECT_EQ(g.NewRBPoint, (TPoint{66, 41}));
  EXPECT_EQ(c->NewClRect(), (TRect{4, 4, 66, 41}));
}

// Without a definition, the default size is the only thing that sets the size, both before any
// skin is attached and after attaching one that lacks the section.
TEST_F(BaseTest, WithoutADefinitionTheDefaultSizeApplies) {
  auto* c = new TvxSkinCustomControl(form);
  c->SetParent(form);
  c->SetBounds(0, 0, 30, 30);
  c->SetDefaultWidth(55);  // no skin: applied at once
  EXPECT_EQ(c->Width(), 55);
  MemSkin m(*skin);
  // The commit has no definitions, so the lookup of the control's section fails.
  m.Commit();  // a loaded skin without the section
  c->SetDefaultHeight(21);
  c->SetSkinData(skin);
  // -1 means no definition was found, so the default width and height set earlier stay in place.
  EXPECT_EQ(c->DefIndex(), -1);
  EXPECT_EQ(c->Width(), 55);
  EXPECT_EQ(c->Height(), 21);
}

// ---- mapping -----------------------------------------------------------------------------

TEST_F(BaseTest, MapSkinRectMovesRectanglesWithTheirCorner) {
  struct Case {
    const char* name;
    TRect in, out;
  } cases[] = {
      {"inside top-left", {1, 1, 3, 3}, {1, 1, 3, 3}},
      {"inside top-right", {17, 1, 19, 3}, {57, 1, 59, 3}},
      {"inside bottom-left", {1, 17, 3, 19}, {1, 47, 3, 49}},
      {"inside bottom-right", {17, 17, 19, 19}, {57, 47, 59, 49}},
      {"top-left to bottom-right", {2, 2, 18, 18}, {2, 2, 58, 48}},
      {"top-left to top-right", {2, 1, 18, 3}, {2, 1, 58, 3}},
      {"bottom-left to bottom-right", {2, 17, 18, 19}, {2, 47, 58, 49}},
      {"top-left to bottom-left", {1, 2, 3, 18}, {1, 2, 3, 48}},
      {"top-right to bottom-right", {17, 2, 19, 18}, {57, 2, 59, 48}},
      {"in the middle only", {8, 8, 12, 12}, {8, 8, 12, 12}},
  };
  // A 20 x 20 definition stretched to 60 x 50 shifts the right-corner pieces by 40 and the bottom
  // ones by 30. For example, "inside top-right" goes from 17..19 to 57..59. A rectangle that spans
  // two corners grows with the size, and one in the middle stays where it is.
  MemSkin m(*skin);
  SetNine(m.Add<TvxDataSkinCustomControl>("panel"), NinePicture(m), {0, 0, 20, 20}, 4, 4, 4, 4);
  m.Commit();
  auto* c = new TvxSkinCustomControl(form);
  c->SetParent(form);
  c->SetSkinDataName("panel");
  c->SetSkinData(skin);
  c->SetBounds(0, 0, 60, 50);
  for (const Case& k : cases) EXPECT_EQ(c->MapSkinRect(k.in), k.out) << k.name;
}

// ---- painting ------------------------------------------------------------------------------

TEST_F(BaseTest, SplitPaintingTilesTheClientPieceIntoTheLastColumnAndRow) {
  // With stretcheffect off, the 12 x 12 client piece (picture columns and rows 4 to 16) is
  // repeated instead of scaled.
  MemSkin m(*skin);
  auto& d = m.Add<TvxDataSkinCustomControl>("panel");
  SetNine(d, NinePicture(m), {0, 0, 20, 20}, 4, 4, 4, 4);
  d.stretcheffect = false;
  m.Commit();
  // Painting by parts and painting to one bitmap must give identical pixels.
  for (bool byParts : {true, false}) {
    SCOPED_TRACE(byParts ? "split painting" : "one bitmap");
    auto* c = new TvxSkinCustomControl(form);
    c->SetParent(form);
    c->SetPaintByParts(byParts);
    c->SetSkinDataName("panel");
    c->SetSkinData(skin);
    // Client 42 x 31: tiles of 12 at 4, 16, 28, 40 (2 columns shown) and
    // 4, 16, 28 (7 rows shown).
    c->SetBounds(10, 10, 50, 39);
    ShowForm();
    // Gives the colour NinePicture puts at client column col and row row.
    auto piece = [](int col, int row) { return RGB(uint8_t(10 * col + 1), uint8_t(10 * row + 1), 200); };
    // x 44 is 44 - 40 = 4 into the fourth tile, which gives column 4. y 10 is 6 into the first
    // tile, which gives row 6.
    EXPECT_EQ(At(c, 4, 4), piece(0, 0));
    EXPECT_EQ(At(c, 17, 5), piece(1, 1));
    EXPECT_EQ(At(c, 44, 10), piece(4, 6));  // x 44 is column 4 of the fourth, partial tile
    EXPECT_EQ(At(c, 45, 34), piece(5, 6));  // the last, partial row
    // The right band starts at 50 - 4 = 46.
    EXPECT_EQ(At(c, 46, 20), kEdge);        // right band
    EXPECT_EQ(At(c, 47, 36), kCorner);
    delete c;
  }
}

// A 6 x 5 control is smaller than the 8 x 8 its two corners need. No stretch mode or paint path
// may then show any client pixel.
TEST_F(BaseTest, AControlSmallerThanItsCornersDrawsNoClientInAnyStretchMode) {
  struct Case {
    bool stretch;
    TvxStretchType type;
    bool byParts;
  } cases[] = {
      {false, vxstFull, false}, {true, vxstFull, false}, {true, vxstHorz, false}, {true, vxstVert, false},
      {false, vxstFull, true},  {true, vxstFull, true},  {true, vxstHorz, true},  {true, vxstVert, true},
  };
  MemSkin m(*skin);
  const int pic = NinePicture(m);
  // Two definitions are added per case, so definition i belongs to case i / 2.
  int n = 0;
  for (const Case& k : cases) {
    auto& d = m.Add<TvxDataSkinCustomControl>("p" + std::to_string(n++));
    SetNine(d, pic, {0, 0, 20, 20}, 4, 4, 4, 4);
    d.stretcheffect = k.stretch;
    d.stretchtype = k.type;
    // The same with an empty client piece.
    auto& e = m.Add<TvxDataSkinCustomControl>("p" + std::to_string(n++));
    SetNine(e, pic, {0, 0, 20, 20}, 4, 4, 4, 4);
    // A client piece of zero width, from 4 to 4.
    e.clientrect = {4, 4, 4, 16};
    e.stretcheffect = k.stretch;
    e.stretchtype = k.type;
  }
  m.Commit();
  ShowForm();
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    auto* c = new TvxSkinCustomControl(form);
    c->SetParent(form);
    c->SetPaintByParts(cases[i / 2].byParts);
    c->SetSkinDataName("p" + std::to_string(i));
    c->SetSkinData(skin);
    c->SetBounds(10, 10, 6, 5);  // NewClRect (4, 4, 2, 1): inverted
    EXPECT_TRUE(c->NewClRect().IsEmpty());
    c->Repaint();
    screen.Pump();
    // No client colour anywhere.
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 6; ++x) EXPECT_NE(GetBValue(At(c, x, y)), 200) << x << "," << y;
    // A control with zero size must also get through painting.
    c->SetBounds(10, 10, 0, 0);  // and a control of no size paints nothing at all
    c->Repaint();
    screen.Pump();
    delete c;
  }
}

// Kept faces give the pixels drawing gives, whatever the bitmap held: a face
// that leaves pixels as they were (no client piece) is drawn every time.
TEST_F(BaseTest, KeptFacesAreWhatDrawingGivesOverAnyBitmap) {
  // Draws the same faces directly with TvxSkinGeometry::Draw and through TvxSkinFaceCache, then
  // compares the two results pixel by pixel.
  MemSkin m(*skin);
  const int pic = NinePicture(m);
  auto& full = m.Add<TvxDataSkinCustomControl>("full");
  SetNine(full, pic, {0, 0, 20, 20}, 4, 4, 4, 4);
  auto& open = m.Add<TvxDataSkinCustomControl>("open");
  SetNine(open, pic, {0, 0, 20, 20}, 4, 4, 4, 4);
  // A zero-width client piece leaves part of the face unpainted, so the result depends on what the
  // bitmap already held.
  open.clientrect = {4, 4, 4, 16};
  auto& fixed = m.Add<TvxDataSkinCustomControl>("fixed");
  fixed.pictureindex = pic;
  // No points are set, so this definition has a fixed size.
  fixed.skinrect = {0, 0, 20, 20};
  m.Commit();
  const TRect sources[] = {{0, 0, 20, 20}, {0, 0, 16, 16}, {4, 0, 20, 20}};
  // One cache is shared by every definition, pass and source, so the second pass can be served
  // from faces the first pass kept.
  TvxSkinFaceCache cache;
  int round = 0;
  for (const TvxDataSkinCustomControl* d : {&full, &open, &fixed})
    for (int pass = 0; pass < 2; ++pass)
      for (const TRect& source : sources) {
        SCOPED_TRACE(d->SectionName + " " + std::to_string(source.Left) + "," + std::to_string(source.Right));
        TvxSkinGeometry g;
        g.CopyFrom(*d, *skin);
        int w = 30, h = 25;
        // w and h go through Fit, and the bitmaps are created with the values it leaves.
        g.Fit(true, w, h);
        // Each round fills the bitmaps with a new opaque colour; round 1, for example, gives
        // 0xFF010203. A cached face copied over a bitmap with different contents must still match
        // direct drawing.
        const uint32_t held = 0xFF000000u | uint32_t(++round) * 0x010203u;
        TvxBitmap want(w, h), got(w, h);
        for (TvxBitmap* b : {&want, &got})
          for (int i = 0; i < w * h; ++i) b->Bits()[i] = held;
        g.Draw(want, g.SkinPicture, source, false);
        // The skin's ContentSerial is passed along with each draw, so faces are kept per content
        // serial.
        cache.Draw(g, skin->ContentSerial(), got, g.SkinPicture, source);
        EXPECT_TRUE(std::equal(want.Bits(), want.Bits() + w * h, got.Bits()));
      }
}

// The piece painter on its own: tiling and the three stretch modes start at
// the area's corner and stay inside it; without a piece to repeat (a missing
// clientrect gives 0 x 0) it fills plain instead of stepping by zero.
TEST_F(BaseTest, PiecePainterRepeatsAPieceAndFillsPlainWithoutOne) {
  // A 3 x 2 picture in which every pixel has its own colour, so a probe shows which source pixel
  // it came from.
  TvxBitmap pic(3, 2);
  auto colour = [](int x, int y) { return RGB(uint8_t(40 * x + 10), uint8_t(40 * y + 10), 90); };
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) pic.SetPixel(x, y, ColorPixel(colour(x, y)));
  constexpr TColor kOutside = RGB(1, 2, 3), kPlain = RGB(250, 0, 250);
  // The area is 7 x 5, set at (2, 1) inside a 12 x 8 bitmap.
  const TRect area{2, 1, 9, 6};  // 7 x 5
  struct Probe {
    int x, y;  // in the area
    TColor c;
  };
  struct Case {
    const char* name;
    const TvxBitmap* pic;
    TRect piece;
    bool stretch;
    TvxStretchType type;
    std::vector<Probe> probes;  // none: the whole area plain
  } cases[] = {
      {"tiled", &pic, {0, 0, 3, 2}, false, vxstFull,
       {{0, 0, colour(0, 0)}, {4, 3, colour(1, 1)}, {6, 4, colour(0, 0)}}},
      {"stretched across", &pic, {0, 0, 3, 2}, true, vxstHorz, {{4, 0, colour(1, 0)}, {4, 4, colour(1, 1)}}},
      {"stretched down", &pic, {0, 0, 3, 2}, true, vxstVert, {{0, 2, colour(0, 0)}, {6, 3, colour(2, 1)}}},
      {"stretched over all", &pic, {0, 0, 3, 2}, true, vxstFull, {{0, 0, colour(0, 0)}, {6, 4, colour(2, 1)}}},
      {"a 0 x 0 piece, tiled", &pic, {1, 1, 1, 1}, false, vxstFull, {}},
      {"a 0 x 0 piece, across", &pic, {1, 1, 1, 1}, true, vxstHorz, {}},
      {"a 0 x 0 piece, down", &pic, {1, 1, 1, 1}, true, vxstVert, {}},
      {"a 0 x 0 piece, over all", &pic, {1, 1, 1, 1}, true, vxstFull, {}},
      {"a piece of no width", &pic, {1, 0, 1, 2}, false, vxstFull, {}},
      {"a reversed piece", &pic, {2, 2, 0, 0}, false, vxstFull, {}},
      {"a piece off the picture", &pic, {10, 10, 13, 12}, false, vxstFull, {}},
      {"no picture", nullptr, {0, 0, 3, 2}, true, vxstHorz, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TvxBitmap dst(12, 8);
    FillSolidRect(dst.DC(), dst.BoundsRect(), kOutside);
    // kPlain is the colour expected wherever there is no usable piece or picture.
    PaintSkinPiece(dst.DC(), area, k.pic, k.piece, k.stretch, k.type, kPlain);
    for (int y = 0; y < dst.Height(); ++y)
      for (int x = 0; x < dst.Width(); ++x) {
        const TColor c = PixelColor(dst.Pixel(x, y));
        // Nothing outside the area may be touched, whatever the mode.
        if (!area.Contains({x, y})) {
          EXPECT_EQ(c, kOutside) << x << "," << y;
        } else if (k.probes.empty()) {
          EXPECT_EQ(c, kPlain) << x << "," << y;
        }
      }
    for (const Probe& p : k.probes)
      EXPECT_EQ(PixelColor(dst.Pixel(area.Left + p.x, area.Top + p.y)), p.c) << p.x << "," << p.y;
  }
  // An empty area is left alone.
  TvxBitmap dst(4, 4);
  FillSolidRect(dst.DC(), dst.BoundsRect(), kOutside);
  // An area of zero width, from 2 to 2.
  PaintSkinPiece(dst.DC(), {2, 2, 2, 4}, &pic, {1, 1, 1, 1}, false, vxstFull, kPlain);
  EXPECT_EQ(PixelColor(dst.Pixel(2, 2)), kOutside);
}

// The "thick" definition has 8-pixel borders. At a width of 80 its right band starts at 72, so x
// 74 must be border and x 71 client, and the client rectangle becomes 8, 8, 80 - 8, 40 - 8.
TEST_F(BaseTest, ChangedSectionNamePaintsWithTheNewDefinitionsGeometry) {
  MemSkin m(*skin);
  const int pic = NinePicture(m);
  const int other = m.AddPicture(30, 30, [](int x, int y) {
    const bool cx = x >= 8 && x < 22, cy = y >= 8 && y < 22;
    return cx && cy ? kClient : kOther;
  });
  SetNine(m.Add<TvxDataSkinCustomControl>("thin"), pic, {0, 0, 20, 20}, 4, 4, 4, 4);
  SetNine(m.Add<TvxDataSkinCustomControl>("thick"), other, {0, 0, 30, 30}, 8, 8, 8, 8);
  m.Commit();
  auto* c = new TvxSkinCustomControl(form);
  c->SetParent(form);
  c->SetSkinDataName("thin");
  c->SetSkinData(skin);
  c->SetBounds(10, 10, 80, 40);
  ShowForm();
  // Blue 200 shows that x 74 is still client under the 4-pixel "thin" definition.
  EXPECT_EQ(GetBValue(At(c, 74, 20)), 200);  // the client of "thin"
  c->SetSkinDataName("thick");
  c->Invalidate();
  // The 8-pixel border of the new definition, at the current size.
  EXPECT_EQ(At(c, 74, 20), kOther);
  EXPECT_EQ(At(c, 71, 20), kClient);
  EXPECT_EQ(c->NewClRect(), (TRect{8, 8, 72, 32}));
}

// The picture and mask pointers must be cleared each time the definition goes: when a load starts,
// when the section name no longer resolves, and when the skin data is deleted.
TEST_F(BaseTest, PicturesAreForgottenWheneverTheDefinitionIsGone) {
  MemSkin m(*skin);
  const int pic = NinePicture(m);
  auto& d = m.Add<TvxDataSkinCustomControl>("panel");
  SetNine(d, pic, {0, 0, 20, 20}, 4, 4, 4, 4);
  d.maskpictureindex = pic;
  m.Commit();
  auto* c = new TvxSkinCustomControl(form);
  c->SetParent(form);
  c->SetSkinDataName("panel");
  c->SetSkinData(skin);
  auto linked = [&] { return c->SkinPicture() != nullptr && c->SkinMask() != nullptr; };
  ASSERT_TRUE(linked());
  // BeforeChangeSkinData drops the definition and the pictures. ChangeSkinData links them again.
  c->BeforeChangeSkinData();  // a load starts
  EXPECT_EQ(c->DefIndex(), -1);
  EXPECT_FALSE(c->SkinPicture() || c->SkinMask());
  c->ChangeSkinData();
  ASSERT_TRUE(linked());
  c->SetSkinDataName("missing");
  // An unknown section name clears both pointers.
  c->ResolveSkinDef();
  EXPECT_FALSE(c->SkinPicture() || c->SkinMask());
  c->SetSkinDataName("panel");
  c->ResolveSkinDef();
  ASSERT_TRUE(linked());
  // The skin data goes: the reference is cleared and nothing points into it.
  delete skin;
  skin = nullptr;
  EXPECT_EQ(c->SkinData(), nullptr);
  EXPECT_EQ(c->DefIndex(), -1);
  EXPECT_FALSE(c->SkinPicture() || c->SkinMask());
  ShowForm();
  // With no skin left, the control paints plain clBtnFace.
  EXPECT_EQ(At(c, 5, 5), ColorToRGB(clBtnFace));  // plain
}

// White marks the outside of the mask. The four corner pixels of the 20 x 20 mask are white, and
// everything else is black.
TEST_F(BaseTest, WindowRegionFollowsTheSkinMask) {
  MemSkin m(*skin);
  const int pic = NinePicture(m);
  // The mask: black (inside) except the outer corner pixels.
  const int mask = m.AddPicture(20, 20, [](int x, int y) {
    const bool corner = (x == 0 || x == 19) && (y == 0 || y == 19);
    return corner ? RGB(255, 255, 255) : RGB(0, 0, 0);
  });
  auto& nine = m.Add<TvxDataSkinCustomControl>("nine");
  SetNine(nine, pic, {0, 0, 20, 20}, 4, 4, 4, 4);
  nine.maskpictureindex = mask;
  auto& fixed = m.Add<TvxDataSkinCustomControl>("fixed");
  fixed.pictureindex = pic;
  fixed.maskpictureindex = mask;
  fixed.skinrect = {0, 0, 20, 20};
  m.Commit();
  auto* c = new TvxSkinCustomControl(form);
  c->SetParent(form);
  c->SetSkinDataName("nine");
  c->SetSkinData(skin);
  c->SetBounds(0, 0, 60, 40);
  ASSERT_TRUE(c->SkinRegion().has_value());
  EXPECT_FALSE(c->SkinRegion()->Contains(0, 0));
  EXPECT_FALSE(c->SkinRegion()->Contains(59, 39));  // the corner moved with the size
  EXPECT_TRUE(c->SkinRegion()->Contains(1, 0));
  EXPECT_TRUE(c->SkinRegion()->Contains(30, 20));
  c->SetSkinDataName("fixed");
  // "fixed" has no points, so the control snaps to 20 pixels wide and the mask is used unscaled.
  c->ChangeSkinData();
  EXPECT_EQ(c->Width(), 20);
  ASSERT_TRUE(c->SkinRegion().has_value());
  EXPECT_FALSE(c->SkinRegion()->Contains(19, 19));
  // No definition: the region goes.
  c->SetSkinDataName("missing");
  c->ChangeSkinData();
  EXPECT_FALSE(c->SkinRegion().has_value());
}

// Resizing a box whose background is stretched must notify each child once, windowed and
// windowless alike; a tiled background must notify none.
TEST_F(BaseTest, AStretchedBackgroundTellsTheChildrenWhenResized) {
  MemSkin m(*skin);
  const int pic = NinePicture(m);
  SetNine(m.Add<TvxDataSkinCustomControl>("stretched"), pic, {0, 0, 20, 20}, 4, 4, 4, 4);
  auto& tiled = m.Add<TvxDataSkinCustomControl>("tiled");
  SetNine(tiled, pic, {0, 0, 20, 20}, 4, 4, 4, 4);
  tiled.stretcheffect = false;
  m.Commit();
  for (bool stretched : {true, false}) {
    SCOPED_TRACE(stretched);
    auto* box = new TvxSkinCustomControl(form);
    box->SetParent(form);
    // Children can be placed on the box only with csAcceptsControls set.
    box->SetControlStyle(box->ControlStyle() | csAcceptsControls);
    box->SetSkinDataName(stretched ? "stretched" : "tiled");
    box->SetSkinData(skin);
    box->SetBounds(0, 0, 100, 100);
    auto* windowed = new Probe(box);
    windowed->SetParent(box);
    int windowless = 0;
    auto* graphic = new TvxGraphicSkinCustomControl(box);
    graphic->SetParent(box);
    // A windowless control has no override to count with, so its WindowProc is replaced. The
    // replacement counts VXM_PARENTBACKGROUNDCHANGED and then passes every message on to WndProc.
    graphic->WindowProc = [&, graphic](TMessage& msg) {
      if (msg.Msg == VXM_PARENTBACKGROUNDCHANGED) ++windowless;
      graphic->WndProc(msg);
    };
    ShowForm();
    // Both dimensions change, from 100 x 100 to 120 x 90.
    box->SetBounds(0, 0, 120, 90);
    EXPECT_EQ(windowed->notices, stretched ? 1 : 0);
    EXPECT_EQ(windowless, stretched ? 1 : 0);
    delete box;
  }
}

// A container that centres its controls vertically in (0, 10, w, 50).
class Adjuster : public TCustomControl, public IvxControlAdjuster {
 public:
  using TCustomControl::TCustomControl;
  // When this is false, the container leaves its controls where they were set.
  bool adjust = true;
  bool AdjustControls() const override { return adjust; }
  // The area's height is 40, so its vertical centre is at 10 + 20.
  TRect AdjustArea() override { return {0, 10, Width(), 50}; }
};

TEST_F(BaseTest, InsideAnAdjustingContainerControlsAreCentredVertically) {
  auto* bar = new Adjuster(form);
  bar->SetParent(form);
  bar->SetBounds(0, 0, 300, 60);
  auto* c = new TvxSkinCustomControl(bar);
  c->SetParent(bar);
  c->SetBounds(5, 0, 40, 15);  // 10 + 40 div 2 - 15 div 2 = 23
  EXPECT_EQ(c->Top(), 23);
  // A control 20 high gets the top 10 + 40 div 2 - 20 div 2 = 20; the requested 44 is ignored.
  c->SetBounds(5, 44, 40, 20);
  EXPECT_EQ(c->Top(), 20);
  bar->adjust = false;
  // With adjusting off, the requested top of 44 is kept.
  c->SetBounds(5, 44, 40, 20);
  EXPECT_EQ(c->Top(), 44);
}

}  // namespace
}  // namespace vx::test

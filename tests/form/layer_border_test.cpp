// The layered border: where its four windows lie for a form, how they look
// (styles, alpha), how they follow the form (move, size, activation,
// maximize and restore, the layered-borders switch, skin changes) and how they
// move and size the form through their interactive band.
#include <filesystem>

#include "form/layer_border.h"
#include "platform/gfx/surface_png.h"
#include "platform/win/compositor.h"
#include "platform/win/window.h"
#include "raster/vx_bitmap.h"
#include "skin/vxSkinData.h"
#include "tests/form/form_fixture.h"

namespace vx::test {

namespace {

// A layer frame of a 40 x 40 picture with a 10-pixel band all round:
// client (10, 10, 30, 30), corners at 12, no offsets.
TvxDataSkinLayerFrame Frame40() {
  TvxDataSkinLayerFrame f;
  f.pictureindex = 0;
  f.lefttoppoint = {12, 12};
  f.righttoppoint = {28, 12};
  f.leftbottompoint = {12, 28};
  f.rightbottompoint = {28, 28};
  f.clientrect = {10, 10, 30, 30};
  return f;
}

}  // namespace

TEST(LayerPlacesTest, StripsAroundTheForm) {
  struct Case {
    const char* name;
    TRect form;
    int leftoffset, topoffset, widthoffset, heightoffset;
    std::optional<int> rolledUp;
    TRect outer, top, bottom, left, right;
  };
  const Case cases[] = {
      // (L, T, W, H) = (100, 50, 200, 120): outer 10 all round, top and
      // bottom 12 high, the sides 10 wide between them.
      {"plain", {100, 50, 300, 170}, 0, 0, 0, 0, std::nullopt,
       {90, 40, 310, 180}, {90, 40, 310, 52}, {90, 168, 310, 180}, {90, 52, 100, 168}, {300, 52, 310, 168}},
      {"offsets", {100, 50, 300, 170}, 2, 3, -4, 6, std::nullopt,
       {92, 43, 308, 189}, {92, 43, 308, 55}, {92, 177, 308, 189}, {92, 55, 102, 177}, {298, 55, 308, 177}},
      {"negative place", {-50, -20, 50, 80}, 0, 0, 0, 0, std::nullopt,
       {-60, -30, 60, 90}, {-60, -30, 60, -18}, {-60, 78, 60, 90}, {-60, -18, -50, 78}, {50, -18, 60, 78}},
      // Rolled up: the frame's roll-up height stands for the form's.
      {"rolled up", {100, 50, 300, 170}, 0, 0, 0, 0, 30,
       {90, 40, 310, 90}, {90, 40, 310, 52}, {90, 78, 310, 90}, {90, 52, 100, 78}, {300, 52, 310, 78}},
      // Shorter than both bands (outer 20 + 0 high): the top band takes 12,
      // the bottom band the 8 left (its top cut off), the sides nothing.
      {"short", {100, 50, 300, 50}, 0, 0, 0, 0, std::nullopt,
       {90, 40, 310, 60}, {90, 40, 310, 52}, {90, 52, 310, 60}, {90, 52, 100, 52}, {300, 52, 310, 52}},
      // Shorter than the top band alone: the bottom strip and the sides are empty.
      {"shorter than the top", {100, 50, 300, 40}, 0, 0, 0, 0, std::nullopt,
       {90, 40, 310, 50}, {90, 40, 310, 50}, {90, 50, 310, 50}, {90, 50, 100, 50}, {300, 50, 310, 50}},
      // Narrower than the picture's corners: the top strip keeps the outer width.
      {"narrow", {100, 50, 105, 170}, 0, 0, 0, 0, std::nullopt,
       {90, 40, 115, 180}, {90, 40, 115, 52}, {90, 168, 115, 180}, {90, 52, 100, 168}, {105, 52, 115, 168}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TvxDataSkinLayerFrame f = Frame40();
    f.leftoffset = c.leftoffset;
    f.topoffset = c.topoffset;
    f.widthoffset = c.widthoffset;
    f.heightoffset = c.heightoffset;
    const TvxLayerPlaces p = LayerPlaces(f, {40, 40}, c.form, c.rolledUp);
    EXPECT_EQ(p.Outer, c.outer);
    EXPECT_EQ(p.Strips[lkTop], c.top);
    EXPECT_EQ(p.Strips[lkBottom], c.bottom);
    EXPECT_EQ(p.Strips[lkLeft], c.left);
    EXPECT_EQ(p.Strips[lkRight], c.right);
    for (const TRect& s : p.Strips) {
      EXPECT_GE(s.Width(), 0);
      EXPECT_GE(s.Height(), 0);
    }
  }
}

TEST(LayerPlacesTest, MiddleOfTheTopStripNeverNegative) {
  // A picture whose corners are wider than the outer width: no negative size.
  TvxDataSkinLayerFrame f = Frame40();
  f.clientrect = {10, 10, 30, 30};
  f.widthoffset = -200;
  const TvxLayerPlaces p = LayerPlaces(f, {40, 40}, {0, 0, 100, 100});
  EXPECT_EQ(p.Outer.Width(), 0);
  for (const TRect& s : p.Strips) EXPECT_GE(s.Width(), 0);
}

TEST(LayerPlacesTest, CursorsOfTheHitCodes) {
  const struct {
    int code;
    HCURSOR cursor;
  } cases[] = {{lhNone, IDC_ARROW},       {lhLeft, IDC_SIZEWE},        {lhTop, IDC_SIZENS},
               {lhRight, IDC_SIZEWE},     {lhBottom, IDC_SIZENS},      {lhTopLeft, IDC_SIZENWSE},
               {lhTopRight, IDC_SIZENESW}, {lhBottomLeft, IDC_SIZENESW}, {lhBottomRight, IDC_SIZENWSE},
               {lhCaption, IDC_ARROW},    {lhObject, IDC_ARROW}};
  for (const auto& c : cases) EXPECT_EQ(LayerHitCursor(c.code), c.cursor) << c.code;
}

class LayerBorderTest : public FormFixture {
 protected:
  void Make(bool layer = true, bool show = true) {
    MakeForm(300, 200);
    sd = AttachSkinData();
    skins::TvxFixtureOptions o;
    o.LayerFrame = layer;
    LoadFixtureSkin(*sd, o);
    if (show) ShowForm();
  }
  TvxFormLayerBorder& Border() { return velmora->LayerBorder(); }
  TRect WinRect(int kind) {
    TRect r;
    GetWindowRect(Border().Window(kind), &r);
    return r;
  }
  void Shot(const std::string& name) {
    screen.Pump();
    const std::string dir = std::string(VX_TEST_OUT_DIR) + "/form";
    std::filesystem::create_directories(dir);
    WriteSurfacePng(*screen.Screenshot(), dir + "/" + name + ".png");
  }
  TvxSkinData* sd = nullptr;
};

TEST_F(LayerBorderTest, ShownAroundTheForm) {
  Make();
  Shot("layer_border_shown");
  ASSERT_TRUE(Border().Shown());
  const TvxLayerPlaces p = LayerPlaces(sd->LayerFrame, {48, 48}, form->BoundsRect());
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    ASSERT_NE(Border().Window(k), nullptr);
    EXPECT_TRUE(IsWindowVisible(Border().Window(k)));
    EXPECT_EQ(WinRect(k), p.Strips[size_t(k)]);
  }
}

}  // namespace vx::test

// The framework splitter resizing its neighbour, the skinned splitter and the
// skinned bevel.
#include "controls/skin_bevel.h"
#include "controls/skin_splitter.h"
#include "platform/framework/extctrls.h"
#include "skin/vxSkinControlsButtons.h"
#include "tests/controls/controls_fixture.h"

namespace vx::test {
namespace {

class SplitterTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    MakeForm(400, 300);
    form->SetColor(RGB(200, 210, 220));
  }
};

TEST_F(SplitterTest, DraggingResizesTheNeighbourWithinMinSize) {
  struct Case {
    const char* name;
    TAlign align;
    int drag;      // along the splitter's direction, towards the right or bottom
    int expected;  // the neighbour's size after the drag (it starts at 100); -1: the most it may have
  } cases[] = {
      {"left, wider", alLeft, 50, 150},
      {"left, to MinSize", alLeft, -300, 30},
      {"left, leaves MinSize for the rest", alLeft, 500, -1},
      {"right, wider", alRight, -40, 140},
      {"top, lower", alTop, 30, 130},
      {"bottom, to MinSize", alBottom, 200, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* side = new TPanel(form);
    side->SetParent(form);
    side->SetAlign(c.align);
    (c.align == alLeft || c.align == alRight) ? side->SetWidth(100) : side->SetHeight(100);
    auto* splitter = new TSplitter(form);
    splitter->SetParent(form);
    splitter->SetAlign(c.align);
    // The alignment keeps the thickness and orders by position: next to the side.
    const bool farSide = c.align == alRight || c.align == alBottom;
    splitter->SetBounds(farSide ? 0 : 200, farSide ? 0 : 200, 3, 3);
    auto* rest = new TPanel(form);
    rest->SetParent(form);
    rest->SetAlign(alClient);
    int moved = 0;
    splitter->OnMoved = [&](TObject*) { ++moved; };
    ShowForm();
    ASSERT_EQ(splitter->FindControl(), side);
    const bool vertical = c.align == alLeft || c.align == alRight;
    const TPoint from = ScreenOf(splitter, splitter->Width() / 2, splitter->Height() / 2);
    const TPoint to = vertical ? TPoint{from.X + c.drag, from.Y} : TPoint{from.X, from.Y + c.drag};
    screen.Drag(from, to, 6);
    screen.Pump();
    // The most: all of the client width but the splitter (3) and MinSize (30).
    const int expected = c.expected >= 0 ? c.expected : form->ClientWidth() - 33;
    EXPECT_EQ(vertical ? side->Width() : side->Height(), expected);
    EXPECT_EQ(moved, 1);
    // The splitter stays next to its neighbour.
    EXPECT_EQ(splitter->FindControl(), side);
    delete rest;
    delete splitter;
    delete side;
  }
}

TEST_F(SplitterTest, SkinnedSplitterDrawsItsBarAndCentresTheGripper) {
  auto* skin = new TvxSkinData(form);
  MemSkin m(*skin);
  const TColor bar = RGB(90, 100, 110), grip = RGB(250, 120, 0), key = RGB(127, 0, 127);
  const int pic = m.AddPicture(20, 40, [&](int x, int y) {
    if (x >= 10) return x < 15 && y < 30 && !(y % 3 == 2) ? grip : key;  // the gripper: lines on the key colour
    return bar;
  });
  auto& d = m.Add<TvxDataSkinSplitterControl>("vsplitter");
  d.pictureindex = pic;
  d.skinrect = {0, 0, 6, 40};
  d.lefttoppoint = {0, 5};
  d.leftbottompoint = {0, 35};
  d.stretcheffect = true;
  d.gripperrect = {10, 0, 15, 30};
  d.grippertransparent = true;
  d.grippertransparentcolor = key;
  m.Commit();
  auto* side = new TPanel(form);
  side->SetParent(form);
  side->SetAlign(alLeft);
  auto* s = new TvxSkinSplitter(form);
  s->SetParent(form);
  s->SetAlign(alLeft);
  s->SetSkinData(skin);
  EXPECT_EQ(s->Width(), 6);
  ShowForm();
  form->SetClientHeight(200);
  ASSERT_EQ(s->Height(), 200);
  // Gripper at 200 div 2 - 30 div 2 = 85, x 6 div 2 - 5 div 2 = 1.
  EXPECT_EQ(At(s, 2, 84), bar);
  EXPECT_EQ(At(s, 2, 85), grip);
  EXPECT_EQ(At(s, 2, 87), bar);  // transparent gripper pixel
  EXPECT_EQ(At(s, 5, 85), grip);
  EXPECT_EQ(At(s, 0, 85), bar);
  // Aligned to the client, or without skin data: the framework's bar at DefaultSize.
  s->SetSkinData(nullptr);
  EXPECT_EQ(s->Width(), 10);
  EXPECT_EQ(At(s, 2, 85), ColorToRGB(clBtnFace));
  // A horizontal bar picks the horizontal section.
  s->SetAlign(alTop);
  s->SetSkinData(skin);
  EXPECT_EQ(s->SkinDataName(), "hsplitter");
  EXPECT_EQ(s->DefIndex(), -1);
  EXPECT_EQ(s->Height(), 10);
}

TEST_F(SplitterTest, BevelTakesTheSkinColoursAndDrawsDividers) {
  auto* skin = new TvxSkinData(form);
  MemSkin m(*skin);
  auto& d = m.Add<TvxDataSkinBevel>("bevel");
  d.lightcolor = RGB(255, 255, 0);
  d.darkcolor = RGB(0, 0, 160);
  m.Add<TvxDataSkinSplitterControl>("notabevel");
  m.Commit();
  auto* b = new TvxSkinBevel(form);
  b->SetParent(form);
  b->SetBounds(20, 20, 40, 30);
  b->SetShape(bsBox);
  b->SetStyle(bsLowered);
  b->SetDividerMode(true);
  b->SetSkinData(skin);
  EXPECT_EQ(b->DarkColor(), RGB(0, 0, 160));
  ShowForm();
  // Rectangle (19, 2, 20, 28): dark on the left column, light on the right.
  for (int y : {2, 15, 27}) {
    EXPECT_EQ(At(b, 19, y), RGB(0, 0, 160)) << y;
    EXPECT_EQ(At(b, 20, y), RGB(255, 255, 0)) << y;
  }
  for (auto [x, y] : {std::pair{19, 1}, {20, 29}, {18, 15}, {21, 15}, {0, 0}, {39, 29}})
    EXPECT_EQ(At(b, x, y), RGB(200, 210, 220)) << x << "," << y;
  // Another kind of definition leaves the colours; no definition gives the system ones.
  b->SetSkinDataName("notabevel");
  b->ChangeSkinData();
  EXPECT_EQ(b->LightColor(), RGB(255, 255, 0));
  b->SetSkinDataName("missing");
  b->ChangeSkinData();
  EXPECT_EQ(b->LightColor(), TColor(clBtnHighlight));
  // A top line: two rows.
  b->SetDividerMode(false);
  b->SetShape(bsTopLine);
  EXPECT_EQ(At(b, 10, 0), ColorToRGB(clBtnShadow));
  EXPECT_EQ(At(b, 10, 1), ColorToRGB(clBtnHighlight));
}

}  // namespace
}  // namespace vx::test

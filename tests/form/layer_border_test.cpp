// The layered border: where its four windows lie for a form, how they look
// (styles, alpha), how they follow the form (move, size, activation,
// maximize and restore, the layered-borders switch, skin changes) and how they
// move and size the form through their interactive band.
#include <filesystem>

#include "form/caption_objects.h"
#include "form/layer_border.h"
#include "platform/gfx/surface_png.h"
#include "platform/win/compositor.h"
#include "platform/win/window.h"
#include "raster/vx_bitmap.h"
#include "skin/skin_messages.h"
#include "platform/win/display.h"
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

TEST_F(LayerBorderTest, StylesTakeTheMouseOnlyWithAnInteractiveBand) {
  const struct {
    const char* name;
    TRect borderrect;
    bool hittestenable;
    bool clickThrough;
  } cases[] = {
      {"band and hit testing", {2, 2, 46, 46}, true, false},
      {"no band", {8, 8, 8, 8}, true, true},
      {"hit testing off", {2, 2, 46, 46}, false, true},
  };
  Make(true, false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sd->LayerFrame.borderrect = c.borderrect;
    sd->LayerFrame.hittestenable = c.hittestenable;
    velmora->ApplySkin();
    ShowForm();
    ASSERT_TRUE(Border().Shown());
    for (int k = 0; k < 4; ++k) {
      const HWND h = Border().Window(k);
      const intptr_t ex = GetWindowLong(h, GWL_EXSTYLE);
      EXPECT_NE(ex & WS_EX_LAYERED, 0);
      EXPECT_NE(ex & WS_EX_TOOLWINDOW, 0);
      EXPECT_EQ(ex & WS_EX_TOPMOST, 0);
      EXPECT_EQ((ex & WS_EX_TRANSPARENT) != 0, c.clickThrough);
      EXPECT_EQ(GetWindow(h, GW_OWNER), Wnd());
      EXPECT_EQ(GetClassName(h), std::string(kFormLayerWindowClassName));
    }
    // What lies under the left strip: the layer window, or through it the desktop.
    const TPoint p{form->Left() - 4, form->Top() + 100};
    EXPECT_EQ(WindowFromPoint(p) == Border().Window(lkLeft), !c.clickThrough);
    form->Hide();
    screen.Pump();
    EXPECT_FALSE(Border().Shown());
  }
}

TEST_F(LayerBorderTest, AlphaForActiveAndInactive) {
  const struct {
    int value;
    bool active;
    int alpha;
  } cases[] = {
      {255, true, 255}, {255, false, 160}, {128, true, 128}, {128, false, 80}, {0, true, 0}, {0, false, 0},
      {200, false, 125},  // 160 x 200 / 255 = 125.5 -> 125 (nearest, half away: 125.49...)
  };
  Make();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + (c.active ? " active" : " inactive"));
    Border().SetAlpha(c.value, false);
    Border().SetActive(c.active, true);
    screen.Pump();
    EXPECT_EQ(Border().CurrentAlpha(), c.alpha);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(DescribeTopLevelWindow(Border().Window(k))->Layer.Alpha, c.alpha) << k;
  }
}

TEST_F(LayerBorderTest, FollowsActivationOfTheForm) {
  Make();
  ASSERT_TRUE(form->Active());
  EXPECT_TRUE(Border().BorderActive());
  auto* other = new TForm(Application);
  other->SetBounds(500, 300, 100, 100);
  other->Show();
  screen.Pump();
  EXPECT_FALSE(Border().BorderActive());
  EXPECT_EQ(DescribeTopLevelWindow(Border().Window(lkTop))->Layer.Alpha, 160);
  // A click on the border activates the form, the border window never.
  screen.Click({form->Left() - 4, form->Top() + 100});
  screen.Pump();
  EXPECT_TRUE(form->Active());
  EXPECT_EQ(GetActiveWindow(), Wnd());
  EXPECT_EQ(DescribeTopLevelWindow(Border().Window(lkTop))->Layer.Alpha, 255);
}

TEST_F(LayerBorderTest, FollowsTheFormAndStaysJustAboveIt) {
  Make();
  auto places = [&] { return LayerPlaces(sd->LayerFrame, {48, 48}, form->BoundsRect()); };
  const struct {
    const char* name;
    TRect bounds;
  } steps[] = {{"moved", {40, 60, 340, 260}}, {"sized", {40, 60, 500, 300}}, {"both", {200, 150, 420, 330}}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    form->SetBounds(s.bounds.Left, s.bounds.Top, s.bounds.Width(), s.bounds.Height());
    screen.Pump();
    const TvxLayerPlaces p = places();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(WinRect(k), p.Strips[size_t(k)]) << k;
    EXPECT_EQ(Border().Strip(lkTop)->Width(), p.Strips[lkTop].Width());
  }
  // Another window raised over the form is above the border too; raising the
  // form brings the border with it.
  auto* other = new TForm(Application);
  other->SetBounds(0, 0, 600, 500);
  other->Show();
  screen.Pump();
  auto above = [](HWND a, HWND b) {  // a above b in the z-order
    for (HWND h = GetWindow(b, GW_HWNDPREV); h; h = GetWindow(h, GW_HWNDPREV))
      if (h == a) return true;
    return false;
  };
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(above(other->Handle(), Border().Window(k))) << k;
  form->BringToFront();
  screen.Pump();
  for (int k = 0; k < 4; ++k) {
    EXPECT_TRUE(above(Border().Window(k), Wnd())) << k;
    EXPECT_TRUE(above(Border().Window(k), other->Handle())) << k;
  }
}

TEST_F(LayerBorderTest, MaximizeHidesRestoreShowsAtTheRestoredBounds) {
  Make();
  const TRect before = form->BoundsRect();
  velmora->SetWindowState(wsMaximized);
  screen.Pump();
  EXPECT_FALSE(Border().Shown());
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Border().Window(k), nullptr);
  velmora->SetWindowState(wsNormal);
  screen.Pump();
  ASSERT_EQ(form->BoundsRect(), before);
  ASSERT_TRUE(Border().Shown());
  const TvxLayerPlaces p = LayerPlaces(sd->LayerFrame, {48, 48}, before);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(WinRect(k), p.Strips[size_t(k)]) << k;
  // Minimized with the application: gone; back: shown again.
  velmora->SetWindowState(wsMinimized);
  screen.Pump();
  velmora->SetWindowState(wsNormal);
  screen.Pump();
  EXPECT_TRUE(Border().Shown());
}

TEST_F(LayerBorderTest, SwitchesAndSkinChanges) {
  Make();
  ASSERT_TRUE(Border().Shown());
  ASSERT_TRUE(Border().BlurAvailable());
  EXPECT_TRUE(Border().BlurRegion(lkLeft).has_value());
  sd->SetAeroBlurEnabled(false);
  screen.Pump();
  ASSERT_TRUE(Border().Shown());
  for (int k = 0; k < 4; ++k) {
    EXPECT_FALSE(Border().BlurRegion(k).has_value()) << k;
    EXPECT_FALSE(DescribeTopLevelWindow(Border().Window(k))->BlurBehind.has_value()) << k;
  }
  sd->SetAeroBlurEnabled(true);
  screen.Pump();
  EXPECT_TRUE(DescribeTopLevelWindow(Border().Window(lkLeft))->BlurBehind.has_value());
  sd->SetShowLayeredBorders(false);
  screen.Pump();
  EXPECT_FALSE(Border().Shown());
  sd->SetShowLayeredBorders(true);
  screen.Pump();
  EXPECT_TRUE(Border().Shown());
  // Suspended while a window image is captured, back after.
  SendMessage(Wnd(), VXM_SUSPENDLAYERS, 0, 0);
  EXPECT_FALSE(Border().Shown());
  SendMessage(Wnd(), VXM_RESUMELAYERS, 0, 0);
  screen.RunFor(200);
  EXPECT_TRUE(Border().Shown());
  EXPECT_EQ(DescribeTopLevelWindow(Border().Window(lkTop))->Layer.Alpha, 255);  // faded in
  // A skin without a layer frame: none; with one again: shown.
  LoadFixtureSkin(*sd);
  screen.Pump();
  EXPECT_FALSE(Border().Shown());
  EXPECT_FALSE(Border().HasFrame());
  skins::TvxFixtureOptions o;
  o.LayerFrame = true;
  LoadFixtureSkin(*sd, o);
  screen.Pump();
  EXPECT_TRUE(Border().Shown());
  // The skin data goes: so does the border.
  delete sd;
  sd = nullptr;
  screen.Pump();
  EXPECT_FALSE(Border().Shown());
}

TEST_F(LayerBorderTest, FadeInRisesOnTheClock) {
  Make();
  Border().FadeIn();
  EXPECT_EQ(DescribeTopLevelWindow(Border().Window(lkTop))->Layer.Alpha, 0);
  screen.RunFor(20);
  const int mid = DescribeTopLevelWindow(Border().Window(lkTop))->Layer.Alpha;
  EXPECT_GT(mid, 0);
  EXPECT_LT(mid, 255);
  screen.RunFor(200);
  EXPECT_EQ(DescribeTopLevelWindow(Border().Window(lkTop))->Layer.Alpha, 255);
}

TEST_F(LayerBorderTest, FadesWithTheFormOnShow) {
  Make(true, false);
  velmora->SetAlphaBlendAnimation(true);
  form->Show();
  screen.Pump();
  ASSERT_TRUE(Border().Shown());
  EXPECT_EQ(DescribeTopLevelWindow(Border().Window(lkTop))->Layer.Alpha, 0);
  int mid = -1;
  for (int i = 0; i < 40 && (mid <= 0 || mid >= 255); ++i) {
    screen.RunFor(25);
    mid = DescribeTopLevelWindow(Border().Window(lkTop))->Layer.Alpha;
  }
  EXPECT_GT(mid, 0);
  EXPECT_LT(mid, 255);
  screen.RunFor(2000);
  EXPECT_EQ(DescribeTopLevelWindow(Border().Window(lkTop))->Layer.Alpha, 255);
}

// The fixture's layer frame: a 48-pixel picture, clientrect 8 all round, an
// interactive band of 6 (borderrect 2), corners of 8, hittestsize 6. The form
// stands at (100, 100) with 300 x 200, so the border reaches (92, 92)-(408, 308).
TEST_F(LayerBorderTest, DragsMoveAndSizeTheForm) {
  const struct {
    const char* name;
    TPoint from;
    int code;
    TPoint delta;
    TRect bounds;  // the form's after the drag
    int hittestsize = 6;
  } cases[] = {
      {"left", {95, 200}, lhLeft, {-20, 5}, {80, 100, 400, 300}},
      {"right", {405, 200}, lhRight, {20, 5}, {100, 100, 420, 300}},
      {"top", {200, 96}, lhTop, {5, -20}, {100, 80, 400, 300}},
      {"bottom", {200, 303}, lhBottom, {5, 20}, {100, 100, 400, 320}},
      {"top-left", {96, 96}, lhTopLeft, {-10, -12}, {90, 88, 400, 300}},
      {"top-right", {404, 96}, lhTopRight, {10, -12}, {100, 88, 410, 300}},
      {"bottom-left", {96, 303}, lhBottomLeft, {-10, 12}, {90, 100, 400, 312}},
      {"bottom-right", {404, 303}, lhBottomRight, {10, 12}, {100, 100, 410, 312}},
      // Below a band of 2 the top strip moves the form (where it is not
      // clear: over the form it lets the mouse through).
      {"caption", {200, 97}, lhCaption, {-30, 40}, {70, 140, 370, 340}, 2},
      {"shrink left", {95, 200}, lhLeft, {40, 0}, {140, 100, 400, 300}},
      {"shrink bottom", {200, 303}, lhBottom, {0, -40}, {100, 100, 400, 260}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Make();
    sd->LayerFrame.hittestsize = c.hittestsize;
    velmora->ApplySkin();
    screen.Pump();
    ASSERT_EQ(form->BoundsRect(), TRect(100, 100, 400, 300));
    int kind = -1;
    for (int k = 0; k < 4; ++k)
      if (WinRect(k).Contains(c.from)) kind = k;
    ASSERT_GE(kind, 0);
    EXPECT_EQ(Border().HitCode(kind, c.from), c.code);
    EXPECT_EQ(WindowFromPoint(c.from), Border().Window(kind));
    screen.MoveTo(c.from);
    screen.Pump();
    EXPECT_EQ(GetCursor(), LayerHitCursor(c.code));
    screen.Drag(c.from, {c.from.X + c.delta.X, c.from.Y + c.delta.Y});
    screen.Pump();
    EXPECT_EQ(form->BoundsRect(), c.bounds);
    const TvxLayerPlaces p = LayerPlaces(sd->LayerFrame, {48, 48}, form->BoundsRect());
    for (int k = 0; k < 4; ++k) EXPECT_EQ(WinRect(k), p.Strips[size_t(k)]) << k;
    EXPECT_FALSE(velmora->LayerWindowSizing());
    delete form;
    form = nullptr;
    screen.Pump();
  }
}

TEST_F(LayerBorderTest, NoSizingWhileMaximizedOrFixed) {
  Make(true, false);
  form->SetBorderStyle(bsSingle);
  ShowForm();
  ASSERT_TRUE(Border().Shown());
  EXPECT_EQ(Border().HitCode(lkLeft, {95, 200}), lhNone);
  EXPECT_EQ(Border().HitCode(lkTop, {96, 96}), lhCaption);
  screen.Drag({95, 200}, {75, 200});
  screen.Pump();
  EXPECT_EQ(form->BoundsRect(), TRect(100, 100, 400, 300));
}

// A drag by the caption lets pending messages run; a handler among them may
// change the skin (the border's windows go) or free the form with the border.
TEST_F(LayerBorderTest, CaptionDragSurvivesWhatPendingMessagesDo) {
  constexpr UINT kAct = WM_USER + 77;
  const struct {
    const char* name;
    bool freeForm;
  } cases[] = {{"skin change", false}, {"form freed", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Make();
    sd->LayerFrame.hittestsize = 2;
    velmora->ApplySkin();
    screen.Pump();
    ASSERT_EQ(Border().HitCode(lkTop, {200, 97}), lhCaption);
    TWeakRef<TForm> weak(form);
    bool posted = false;
    auto inner = form->WindowProc;
    form->WindowProc = [&, inner](TMessage& m) {
      if (m.Msg == WM_MOVE && !posted) {
        posted = true;
        PostMessage(form->Handle(), kAct, 0, 0);
      }
      if (m.Msg == kAct) {
        if (c.freeForm) {
          form->Release();
        } else {
          LoadFixtureSkin(*sd);
        }
        return;
      }
      inner(m);
    };
    screen.Drag({200, 97}, {260, 157}, 6);
    screen.Pump();
    ASSERT_TRUE(posted);
    if (c.freeForm) {
      EXPECT_FALSE(weak);
      form = nullptr;
    } else {
      ASSERT_TRUE(weak);
      EXPECT_FALSE(Border().Shown());
      EXPECT_EQ(GetCapture(), nullptr);
      delete form;
      form = nullptr;
    }
    screen.Pump();
  }
}

TEST(LayerBlurRegionTest, RegionsFromTheMaskAndRectangles) {
  // A 40-pixel picture (band 10 all round) whose blur mask is black in the
  // outer 10 pixels.
  TvxBitmap mask(40, 40);
  mask.FillRect(mask.BoundsRect(), 0xFF000000u);
  mask.FillRect({10, 10, 30, 30}, 0xFFFFFFFFu);
  const struct {
    const char* name;
    TRect intersect, exclude;
    int kind;
    TSize strip;
    std::optional<TRect> bounds;
    int area;
  } cases[] = {
      {"top", {0, 0, 40, 40}, {10, 10, 30, 30}, lkTop, {100, 12}, TRect{0, 0, 100, 12}, 100 * 10 + 2 * 10 * 2},
      {"left", {0, 0, 40, 40}, {10, 10, 30, 30}, lkLeft, {10, 50}, TRect{0, 0, 10, 50}, 500},
      {"right", {0, 0, 40, 40}, {10, 10, 30, 30}, lkRight, {10, 50}, TRect{0, 0, 10, 50}, 500},
      {"bottom", {0, 0, 40, 40}, {10, 10, 30, 30}, lkBottom, {100, 12}, TRect{0, 0, 100, 12}, 100 * 10 + 2 * 10 * 2},
      {"intersection narrows the left", {4, 0, 40, 40}, {10, 10, 30, 30}, lkLeft, {10, 50}, TRect{4, 0, 10, 50}, 300},
      // No exclusion: the side regions reach the strip's inner side.
      {"left without exclusion", {0, 0, 40, 40}, {}, lkLeft, {10, 50}, TRect{0, 0, 10, 50}, 500},
      {"right without exclusion", {0, 0, 40, 40}, {}, lkRight, {10, 50}, TRect{0, 0, 10, 50}, 500},
      // Inverted: exclusion left of the intersection.
      {"inverted left", {8, 0, 40, 40}, {2, 10, 30, 30}, lkLeft, {10, 50}, std::nullopt, 0},
      {"empty intersection", {}, {10, 10, 30, 30}, lkTop, {100, 12}, std::nullopt, 0},
      {"empty strip", {0, 0, 40, 40}, {10, 10, 30, 30}, lkLeft, {10, 0}, std::nullopt, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TvxDataSkinLayerFrame f = Frame40();
    f.intersectblurmaskrect = c.intersect;
    f.excludeblurmaskrect = c.exclude;
    f.fullstretch = true;
    const std::optional<TRegion> r = LayerBlurRegion(f, &mask, {40, 40}, c.kind, c.strip);
    ASSERT_EQ(r.has_value(), c.bounds.has_value());
    if (!r) continue;
    EXPECT_EQ(r->Bounds(), *c.bounds);
    int area = 0;
    for (const TRect& rc : r->Rects()) area += rc.Width() * rc.Height();
    EXPECT_EQ(area, c.area);
  }
  EXPECT_FALSE(LayerBlurRegion(Frame40(), nullptr, {40, 40}, lkTop, {100, 12}));
}

// The full-border example skin (examples/skins/fullborder): the layered border
// is the whole frame. Its 160 x 100 layer picture holds the form in
// (10, 36)-(150, 90); the interactive band starts 2 pixels in, sizes within
// 5 rows of the top and 14 pixels of each corner. The form stands at
// (100, 100) with 300 x 200: the top window covers (90, 64)-(410, 100).
class FullBorderTest : public LayerBorderTest {
 protected:
  void MakeFull() {
    MakeForm(300, 200);
    sd = AttachSkinData();
    sd->LoadFromFile(std::string(VX_SOURCE_DIR) + "/examples/skins/fullborder/skin.ini");
    ShowForm();
  }
  TvxActiveSkinObject* Button(TvxSkinCommand cmd) {
    for (int i = 0; i < velmora->Objects().Count(); ++i)
      if (auto* b = dynamic_cast<TvxSkinStdButtonObject*>(velmora->Objects().Object(i)); b && b->command == cmd)
        return b;
    return nullptr;
  }
  // The screen centre of an object on the top window.
  TPoint At(TvxActiveSkinObject* o) {
    const TRect top = WinRect(lkTop);
    return {top.Left + (o->ObjectRect.Left + o->ObjectRect.Right) / 2,
            top.Top + (o->ObjectRect.Top + o->ObjectRect.Bottom) / 2};
  }
};

TEST_F(FullBorderTest, TheBorderIsTheWholeFrame) {
  MakeFull();
  Shot("layer_full_border");
  ASSERT_TRUE(velmora->FullBorderMode());
  ASSERT_TRUE(Border().Shown());
  // No non-client area: the client is the window.
  EXPECT_EQ(form->ClientWidth(), form->Width());
  EXPECT_EQ(form->ClientHeight(), form->Height());
  EXPECT_EQ(WinRect(lkTop), TRect(90, 64, 410, 100));
  EXPECT_EQ(WinRect(lkLeft), TRect(90, 100, 100, 300));
  EXPECT_EQ(WinRect(lkBottom), TRect(90, 300, 410, 310));
  EXPECT_EQ(Border().LayerLeft(), 8);
  EXPECT_EQ(Border().LayerTop(), 34);
  // The buttons right to left from the moved buttons rectangle's right end
  // (146 + 160 of growth), at 11; the caption from the caption area's left
  // to the last button.
  ASSERT_NE(Button(cmClose), nullptr);
  EXPECT_EQ(Button(cmClose)->ObjectRect, TRect(284, 11, 306, 29));
  EXPECT_EQ(Button(cmMaximize)->ObjectRect, TRect(262, 11, 284, 29));
  EXPECT_EQ(Button(cmMinimize)->ObjectRect, TRect(240, 11, 262, 29));
  // The buttons are painted onto the top strip: its pixel at the close
  // button's centre is the button's image there, opaque.
  const TvxBitmap* top = Border().Strip(lkTop);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->Pixel(295, 20) >> 24, 255u);
  // The title is drawn in the caption's font colour over the caption band:
  // some pixels of the caption area differ from the band, most do not.
  {
    TvxActiveSkinObject* caption = nullptr;
    for (int i = 0; i < velmora->Objects().Count(); ++i)
      if (velmora->Objects().Object(i)->IsCaption()) caption = velmora->Objects().Object(i);
    ASSERT_NE(caption, nullptr);
    const TRect r = caption->ObjectRect;
    int ink = 0, all = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x, ++all)
        if (top->Pixel(x, y) != top->Pixel(r.Right - 1, y)) ++ink;  // the band without text
    EXPECT_GT(ink, 20);
    EXPECT_LT(ink, all / 3);
  }
  // Hit codes and cursors over the frame.
  const struct {
    TPoint p;
    int kind, code;
  } hits[] = {
      {{95, 200}, lkLeft, lhLeft},           {{405, 200}, lkRight, lhRight},
      {{250, 68}, lkTop, lhTop},             {{250, 304}, lkBottom, lhBottom},
      {{95, 69}, lkTop, lhTopLeft},          {{405, 69}, lkTop, lhTopRight},
      {{95, 305}, lkBottom, lhBottomLeft},   {{405, 305}, lkBottom, lhBottomRight},
      {{150, 85}, lkTop, lhCaption},         {{At(Button(cmClose))}, lkTop, lhObject},
      {{91, 200}, lkLeft, lhNone},  // the outer shadow, outside the band
  };
  for (const auto& h : hits) {
    SCOPED_TRACE(std::to_string(h.p.X) + "," + std::to_string(h.p.Y));
    EXPECT_EQ(Border().HitCode(h.kind, h.p), h.code);
  }
}

TEST_F(FullBorderTest, DraggedAndSizedByTheBorder) {
  const struct {
    const char* name;
    TPoint from, delta;
    TRect bounds;
  } cases[] = {
      {"caption", {150, 85}, {40, 30}, {140, 130, 440, 330}},
      {"left", {95, 200}, {-20, 0}, {80, 100, 400, 300}},
      {"right", {405, 200}, {20, 0}, {100, 100, 420, 300}},
      {"top", {250, 68}, {0, -20}, {100, 80, 400, 300}},
      {"bottom", {250, 304}, {0, 20}, {100, 100, 400, 320}},
      {"top-left", {95, 69}, {-10, -10}, {90, 90, 400, 300}},
      {"top-right", {405, 69}, {10, -10}, {100, 90, 410, 300}},
      {"bottom-left", {95, 305}, {-10, 10}, {90, 100, 400, 310}},
      {"bottom-right", {405, 305}, {10, 10}, {100, 100, 410, 310}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MakeFull();
    ASSERT_EQ(form->BoundsRect(), TRect(100, 100, 400, 300));
    screen.Drag(c.from, {c.from.X + c.delta.X, c.from.Y + c.delta.Y});
    screen.Pump();
    EXPECT_EQ(form->BoundsRect(), c.bounds);
    const TvxLayerPlaces p = LayerPlaces(sd->LayerFrame, {160, 100}, form->BoundsRect());
    for (int k = 0; k < 4; ++k) EXPECT_EQ(WinRect(k), p.Strips[size_t(k)]) << k;
    delete form;
    form = nullptr;
    screen.Pump();
  }
}

TEST_F(FullBorderTest, CaptionButtonsOnTheTopStrip) {
  MakeFull();
  TvxActiveSkinObject* close = Button(cmClose);
  // Hovered: the button shows its hover image; the timer ends the hover once
  // the pointer has left the top window.
  const uint32_t normal = Border().Strip(lkTop)->Pixel(286, 12);
  screen.MoveTo(At(close));
  screen.Pump();
  EXPECT_EQ(Border().HoverIndex(), velmora->Objects().IndexOf(close));
  EXPECT_NE(Border().Strip(lkTop)->Pixel(286, 12), normal);
  screen.MoveTo({250, 200});
  screen.RunFor(600);
  EXPECT_EQ(Border().HoverIndex(), -1);
  EXPECT_EQ(Border().Strip(lkTop)->Pixel(286, 12), normal);
  // Maximize: the border stays (it is the frame), restore gives the bounds back.
  screen.Click(At(Button(cmMaximize)));
  screen.Pump();
  EXPECT_EQ(velmora->WindowState(), wsMaximized);
  EXPECT_TRUE(Border().Shown());
  screen.Click(At(Button(cmMaximize)));
  screen.Pump();
  EXPECT_EQ(velmora->WindowState(), wsNormal);
  EXPECT_EQ(form->BoundsRect(), TRect(100, 100, 400, 300));
  // A double click on the caption maximizes too.
  screen.DoubleClick({150, 85});
  screen.Pump();
  EXPECT_EQ(velmora->WindowState(), wsMaximized);
  velmora->SetWindowState(wsNormal);
  screen.Pump();
  // Close closes the form.
  bool closed = false;
  form->OnClose = [&](TObject*, TCloseAction&) { closed = true; };
  screen.Click(At(Button(cmClose)));
  screen.Pump();
  EXPECT_TRUE(closed);
  EXPECT_FALSE(form->Visible());
  EXPECT_FALSE(Border().Shown());
}

TEST_F(FullBorderTest, OuterFootprintKeptWhenTheBorderIsSwitched) {
  MakeFull();
  const TRect outer = Border().Shown() ? TRect{100 - Border().LayerLeft(), 100 - Border().LayerTop(),
                                               400 + Border().LayerRight(), 300 + Border().LayerBottom()}
                                       : TRect{};
  sd->SetShowLayeredBorders(false);
  screen.Pump();
  EXPECT_FALSE(Border().Shown());
  EXPECT_FALSE(velmora->FullBorderMode());
  EXPECT_EQ(form->BoundsRect(), outer);
  EXPECT_LT(form->ClientHeight(), form->Height());  // the form's own frame again
  sd->SetShowLayeredBorders(true);
  screen.Pump();
  EXPECT_TRUE(Border().Shown());
  EXPECT_EQ(form->BoundsRect(), TRect(100, 100, 400, 300));
}

}  // namespace vx::test

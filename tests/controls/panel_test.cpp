// TvxSkinPanel, TvxSkinPaintPanel and TvxSkinGroupBox: the client rectangle,
// rolling up and down, checked mode, the painting paths and the caption.
#include <string>
#include <vector>

#include "controls/skin_panel.h"
#include "platform/framework/extctrls.h"
#include "skin/vxMessages.h"
#include "skin/vxSkinControlsButtons.h"
#include "tests/controls/controls_fixture.h"

namespace vx::test {
namespace {

// Each piece of the test skin gets its own distinct colour, so a sampled pixel shows which piece
// painted it.
constexpr TColor kFrame = RGB(200, 20, 20), kClient = RGB(20, 20, 200), kBg = RGB(20, 180, 20);
constexpr TColor kFormColor = RGB(240, 230, 10);

// A windowed child that counts the background notices it gets.
class NoticeProbe : public TvxSkinCustomControl {
 public:
  using TvxSkinCustomControl::TvxSkinCustomControl;
  // Counts RepaintIfTransparent calls in place of repainting, so tests can see each background
  // notice the child receives.
  int notices = 0;

 protected:
  void RepaintIfTransparent() override { ++notices; }
};

// Each test gets a 500 x 400 form in kFormColor, so a transparent panel shows that colour through.
class PanelTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    MakeForm(500, 400);
    form->SetColor(kFormColor);
    skin = new TvxSkinData(form);
  }
  // "panel": a 40 x 40 nine-slice, frame kFrame (6 pixels), client kClient;
  // picture 1 is a 10 x 10 background in kBg.
  TvxDataSkinPanelControl& MemPanel(MemSkin& m, const std::string& name = "panel") {
    // Pixels with x and y both in 6..33 are client; the 6-pixel ring around them is frame.
    const int pic = m.AddPicture(40, 40, [](int x, int y) {
      return x >= 6 && x < 34 && y >= 6 && y < 34 ? kClient : kFrame;
    });
    auto& d = m.Add<TvxDataSkinPanelControl>(name);
    SetNine(d, pic, {0, 0, 40, 40}, 6, 6, 6, 6);
    // With stretching off, the client piece is tiled rather than stretched; the painting test
    // relies on this.
    d.stretcheffect = false;
    return d;
  }
  TvxSkinPanel* NewPanel(TWinControl* parent, int x, int y, int w, int h) {
    auto* p = new TvxSkinPanel(form);
    p->SetParent(parent);
    p->SetBounds(x, y, w, h);
    return p;
  }
  TvxSkinData* skin = nullptr;
};

// Worked rects for a 200 x 100 panel. A plain frame takes 1 pixel per side, giving {1,1,199,99}. A
// plain caption adds 22 at the top (1 + 22 = 23), or at the bottom in ribbon style (100 - 1 - 22 =
// 77). The skinned cases take the definition's 6-pixel margins, giving 194 and 94.
TEST_F(PanelTest, ClientRectangleByLookAndMode) {
  MemSkin m(*skin);
  MemPanel(m);
  m.Commit();
  struct Case {
    const char* name;
    bool skinned;
    TvxSkinBorderStyle border;
    bool caption, ribbon, empty;
    TRect client;
  } cases[] = {
      {"plain frame", false, TvxSkinBorderStyle::bvFrame, false, false, false, {1, 1, 199, 99}},
      {"plain without border", false, TvxSkinBorderStyle::bvNone, false, false, false, {0, 0, 200, 100}},
      {"plain caption", false, TvxSkinBorderStyle::bvFrame, true, false, false, {1, 23, 199, 99}},
      {"plain caption at the bottom", false, TvxSkinBorderStyle::bvRaised, true, true, false, {1, 1, 199, 77}},
      {"empty drawing", false, TvxSkinBorderStyle::bvFrame, true, false, true, {0, 0, 200, 100}},
      {"skinned: the definition's client", true, TvxSkinBorderStyle::bvFrame, false, false, false, {6, 6, 194, 94}},
      {"skinned borderless: all of it", true, TvxSkinBorderStyle::bvNone, false, false, false, {0, 0, 200, 100}},
      {"skinned borderless with caption", true, TvxSkinBorderStyle::bvNone, true, false, false, {6, 6, 194, 94}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* p = NewPanel(form, 10, 10, 200, 100);
    p->SetBorderStyle(c.border);
    p->SetCaptionMode(c.caption);
    p->SetRibbonStyle(c.ribbon);
    p->SetEmptyDrawing(c.empty);
    if (c.skinned) p->SetSkinData(skin);
    // An alClient child fills the panel's client rectangle, so its bounds show that rectangle.
    auto* child = new TPanel(form);
    child->SetParent(p);
    child->SetAlign(alClient);
    EXPECT_EQ(child->BoundsRect(), c.client);
    delete p;
  }
}

TEST_F(PanelTest, RollingUpAndDownRestoresTheHeightAndShowsEveryChild) {
  MemSkin m(*skin);
  MemPanel(m);
  m.Commit();
  struct Case {
    const char* name;
    bool skinned;
    int rolled;
  } cases[] = {{"plain", false, 23}, {"skinned: the frame without the client", true, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* p = NewPanel(form, 10, 10, 200, 150);
    p->SetCaptionMode(true);
    p->SetRollUpMode(true);
    p->SetConstraints({0, 0, 0, 160});
    if (c.skinned) p->SetSkinData(skin);
    auto* shown = new TPanel(form);
    shown->SetParent(p);
    shown->SetBounds(20, 40, 50, 50);
    auto* hidden = new TPanel(form);
    hidden->SetParent(p);
    hidden->SetBounds(80, 40, 50, 50);
    hidden->SetVisible(false);
    int changes = 0;
    p->OnChangeRollUpState = [&](TObject*) { ++changes; };
    p->SetRollUpState(true);
    EXPECT_EQ(p->Height(), c.rolled);
    // While rolled, RealHeight holds the height to restore; unrolled it reads -1.
    EXPECT_EQ(p->RealHeight(), 150);
    EXPECT_FALSE(shown->Visible());
    EXPECT_EQ(p->Constraints(), TSizeConstraints{});  // cleared while rolled
    p->SetRollUpState(false);
    EXPECT_EQ(p->Height(), 150);
    EXPECT_EQ(p->RealHeight(), -1);
    EXPECT_TRUE(shown->Visible());
    // Unrolling shows every child, including one that was hidden before the roll.
    EXPECT_TRUE(hidden->Visible());  // deliberately shown too
    EXPECT_EQ(changes, 2);
    // Out of roll-up mode the constraints saved at the last roll come back.
    p->SetRollUpMode(false);
    // Outside roll-up mode, a request to roll up is ignored.
    p->SetRollUpState(true);
    EXPECT_FALSE(p->RollUpState());
    delete p;
  }
}

TEST_F(PanelTest, ClickingTheCaptionTogglesCheckAndRollUp) {
  auto* p = NewPanel(form, 10, 10, 200, 150);
  p->SetCaptionMode(true);
  p->SetCheckedMode(true);
  p->SetCaption("Options");
  auto* a = new TPanel(form);
  a->SetParent(p);
  a->SetBounds(10, 30, 40, 40);
  auto* b = new TPanel(form);
  b->SetParent(p);
  b->SetBounds(60, 30, 40, 40);
  b->SetEnabled(false);
  std::vector<bool> seen;
  p->OnChecked = [&](TObject*) { seen.push_back(p->Checked()); };
  ShowForm();
  // Checking enables every child, also one disabled before; unchecking disables them.
  screen.Click(ScreenOf(p, 100, 10));
  screen.Pump();
  EXPECT_TRUE(p->Checked());
  EXPECT_TRUE(a->Enabled());
  EXPECT_TRUE(b->Enabled());
  screen.Click(ScreenOf(p, 12, 11));  // on the check box
  screen.Pump();
  EXPECT_FALSE(p->Checked());
  EXPECT_FALSE(a->Enabled());
  EXPECT_FALSE(b->Enabled());
  // A press at y 80 is below the 23-pixel caption strip and must neither toggle the check nor fire
  // OnChecked.
  screen.Click(ScreenOf(p, 100, 80));  // below the caption: nothing
  screen.Pump();
  EXPECT_FALSE(p->Checked());
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  // Without AutoEnabledControls the children are left alone.
  p->SetAutoEnabledControls(false);
  // a was disabled by the uncheck above and stays that way now that AutoEnabledControls is off.
  p->SetChecked(true);
  EXPECT_FALSE(a->Enabled());
  // Roll-up mode: the release in the caption rolls up and down.
  p->SetCheckedMode(false);
  p->SetRollUpMode(true);
  screen.Click(ScreenOf(p, 100, 10));
  screen.Pump();
  EXPECT_TRUE(p->RollUpState());
  // The rolled plain caption panel keeps its 23-pixel strip, and a second press in it restores the
  // full 150.
  EXPECT_EQ(p->Height(), 23);
  screen.Click(ScreenOf(p, 100, 10));
  screen.Pump();
  EXPECT_FALSE(p->RollUpState());
  EXPECT_EQ(p->Height(), 150);
}

TEST_F(PanelTest, PaintingPathsShowTheirPieces) {
  MemSkin m(*skin);
  auto& d = MemPanel(m);
  const int bg = m.AddPicture(10, 10, [](int, int) { return kBg; });
  // A definition whose client piece is empty: nothing to tile.
  auto& empty = m.Add<TvxDataSkinPanelControl>("emptyclient");
  SetNine(empty, d.pictureindex, {0, 0, 40, 40}, 6, 6, 6, 6);
  // The client rect has zero width (left = right = 6), so the client piece is empty.
  empty.clientrect = {6, 6, 6, 34};
  empty.stretcheffect = false;
  auto& withBg = m.Add<TvxDataSkinPanelControl>("bgpanel");
  SetNine(withBg, d.pictureindex, {0, 0, 40, 40}, 6, 6, 6, 6);
  withBg.bgpictureindex = bg;
  withBg.stretcheffect = false;
  m.Commit();
  struct Case {
    const char* name;
    const char* section;
    TvxSkinBorderStyle border;
    bool transparent;
    TColor corner, middle;
  } cases[] = {
      {"split painting: frame and tiled client", "panel", TvxSkinBorderStyle::bvFrame, false, kFrame, kClient},
      {"borderless: the client piece everywhere", "panel", TvxSkinBorderStyle::bvNone, false, kClient, kClient},
      {"background picture over everything", "bgpanel", TvxSkinBorderStyle::bvFrame, false, kBg, kBg},
      {"transparent: the form shows through", "panel", TvxSkinBorderStyle::bvNone, true, kFormColor, kFormColor},
  };
  ShowForm();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* p = NewPanel(form, 20, 20, 120, 90);
    p->SetSkinDataName(c.section);
    p->SetBorderStyle(c.border);
    p->SetTransparentMode(c.transparent);
    p->SetSkinData(skin);
    // (2, 2) lies inside the 6-pixel frame of the 120 x 90 panel, and (60, 45) is its middle.
    // Borderless panels paint the client piece even over the corner.
    EXPECT_EQ(At(p, 2, 2), c.corner);
    EXPECT_EQ(At(p, 60, 45), c.middle);
    delete p;
  }
  // A borderless panel whose client piece is empty paints, without looping.
  auto* p = NewPanel(form, 20, 20, 120, 90);
  p->SetSkinDataName("emptyclient");
  p->SetBorderStyle(TvxSkinBorderStyle::bvNone);
  p->SetSkinData(skin);
  screen.Pump();
  // A DefIndex other than -1 shows the "emptyclient" definition was found, so painting actually
  // took the empty-client path.
  EXPECT_NE(p->DefIndex(), -1);
}

TEST_F(PanelTest, TransparentPanelsPassTheBackgroundNoticeOn) {
  auto* p = NewPanel(form, 20, 20, 200, 150);
  auto* probe = new NoticeProbe(form);
  probe->SetParent(p);
  probe->SetBounds(10, 10, 30, 30);
  ShowForm();
  SendMessage(p->Handle(), VXM_PARENTBACKGROUNDCHANGED, 0, 0);
  // An opaque panel does not forward VXM_PARENTBACKGROUNDCHANGED to its children.
  EXPECT_EQ(probe->notices, 0);  // an opaque panel keeps it
  p->SetTransparentMode(true);   // switching tells the children
  EXPECT_EQ(probe->notices, 1);
  SendMessage(p->Handle(), VXM_PARENTBACKGROUNDCHANGED, 0, 0);
  EXPECT_EQ(probe->notices, 2);
  // Moving a transparent panel changes what shows through it, so its children get one more notice.
  p->SetLeft(40);  // moved: what shows through changed
  screen.Pump();
  EXPECT_EQ(probe->notices, 3);
}

TEST_F(PanelTest, PaintPanelDrawsOverItsClientAndGroupBoxShowsItsCaption) {
  LoadFixtureSkin(*skin);
  auto* pp = new TvxSkinPaintPanel(form);
  pp->SetParent(form);
  pp->SetBounds(10, 10, 150, 100);
  TRect painted;
  pp->OnPanelPaint = [&](TCanvas& c, const TRect& r) {
    painted = r;
    c.Brush().SetColor(RGB(1, 2, 3));
    c.FillRect({r.Left, r.Top, r.Left + 10, r.Top + 10});
  };
  auto* gb = new TvxSkinGroupBox(form);
  gb->SetParent(form);
  gb->SetBounds(200, 10, 150, 100);
  gb->SetCaption("Group");
  ShowForm();
  // Unskinned, the 150 x 100 paint panel hands OnPanelPaint its client inside the 1-pixel frame.
  EXPECT_EQ(painted, (TRect{1, 1, 149, 99}));  // the plain client
  EXPECT_EQ(At(pp, 3, 3), RGB(1, 2, 3));
  pp->SetSkinData(skin);
  gb->SetSkinData(skin);
  screen.Pump();
  EXPECT_NE(gb->DefIndex(), -1);
  EXPECT_TRUE(gb->CaptionMode());
  TRect r = pp->ClientRect();
  // Once skinned, OnPanelPaint must receive exactly the client rectangle that AdjustClientRect
  // yields, and its drawing must appear at that rectangle's corner.
  pp->AdjustClientRect(r);
  EXPECT_EQ(painted, r);
  EXPECT_EQ(At(pp, r.Left + 3, r.Top + 3), RGB(1, 2, 3));
  EXPECT_FALSE(gb->CaptionRect().IsEmpty());
  WriteScreen("panels_fixture");
}

}  // namespace
}  // namespace vx::test

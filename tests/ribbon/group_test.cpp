// Ribbon groups (plain and skinned look, the dialog launcher's hit and
// click) and dividers (colours, the faded line's alpha ramp, the dashes).
#include <cstdlib>
#include <vector>

#include "platform/core/sysutils.h"
#include "platform/framework/extctrls.h"
#include "ribbon/ribbon_group.h"
#include "skin/vxSkinControls.h"
#include "tests/form/form_fixture.h"
#include "tests/support/mem_skin.h"

namespace vx::test {
namespace {

// Four distinct colours, one for each region of the test picture, so a pixel read tells which part
// of the skin was drawn.
constexpr TColor kFrame = RGB(200, 0, 0), kButton = RGB(0, 200, 0), kActive = RGB(0, 0, 200),
                 kDown = RGB(200, 200, 0);

class RibbonGroupTest : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    MakeForm(400, 300);
  }
  // Each call replaces the group member with a new 120 x 100 group at (10, 10) with the launcher
  // shown. Its handler checks the sender and counts clicks, so tests reset clicks before acting.
  TvxRibbonGroup* NewGroup() {
    group = new TvxRibbonGroup(form);
    group->SetParent(form);
    group->SetBounds(10, 10, 120, 100);
    group->SetCaption("Clipboard");
    group->SetShowDialogButton(true);
    group->OnDialogButtonClick = [this](TObject* sender) {
      EXPECT_EQ(sender, group);
      ++clicks;
    };
    return group;
  }
  // A panel section "officegroup": a 30 x 30 frame and three 10 x 10 launcher pictures.
  TvxSkinData* PanelSkin() {
    auto* skin = new TvxSkinData(form);
    MemSkin m(*skin);
    // Columns 0-29 are the frame, 30-39 the normal launcher, 40-49 the hot one and 50-59 the
    // pressed one.
    const int pic = m.AddPicture(60, 30, [](int x, int) {
      return x < 30 ? kFrame : x < 40 ? kButton : x < 50 ? kActive : kDown;
    });
    auto& d = m.Add<TvxDataSkinPanelControl>("officegroup");
    SetNine(d, pic, {0, 0, 30, 30}, 3, 3, 3, 3);
    d.buttonrect = {30, 0, 40, 10};
    d.buttonactiverect = {40, 0, 50, 10};
    d.buttondownrect = {50, 0, 60, 10};
    m.Commit();
    return skin;
  }
  // Reads a pixel at a client point of any control: the screen point is made relative to the
  // form's window rectangle, which is how WindowColor is indexed here.
  TColor At(TControl* c, int x, int y) {
    const TPoint s = c->ClientToScreen({x, y});
    TRect fr;
    GetWindowRect(form->Handle(), &fr);
    return WindowColor(s.X - fr.Left, s.Y - fr.Top);
  }
  void MoveTo(int x, int y) {
    screen.MoveTo(group->ClientToScreen({x, y}));
    screen.Pump();
  }
  TvxRibbonGroup* group = nullptr;
  int clicks = 0;
};

// The expected caption-strip colour: each channel loses ten percent, rounded by MulDiv, so 240
// becomes 240 - 24 = 216.
TColor Darkened(TColor c) {
  c = ColorToRGB(c);
  const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
  return RGB(r - MulDiv(r, 10, 100), g - MulDiv(g, 10, 100), b - MulDiv(b, 10, 100));
}

TEST_F(RibbonGroupTest, PlainLookLeavesTheCaptionStripAndDrawsTheLauncher) {
  NewGroup();
  auto* child = new TPanel(form);
  child->SetParent(group);
  child->SetAlign(alClient);
  ShowForm();
  screen.Pump();
  // A client-aligned child gets a 2-pixel inset and stops at 81, leaving 19 of the 100 pixels
  // below it for the caption strip, where the 13 x 13 launcher sits.
  EXPECT_EQ(child->BoundsRect(), (TRect{2, 2, 118, 81}));
  EXPECT_EQ(group->DialogButtonRect(), (TRect{103, 85, 116, 98}));
  // The panel is hidden so the pixel reads below see the group's own painting.
  child->SetVisible(false);
  screen.Pump();
  struct Case {
    const char* name;
    int x, y;
    TColor color;
  } cases[] = {
      {"face", 10, 10, ColorToRGB(clBtnFace)},
      {"caption strip", 5, 90, Darkened(clBtnFace)},
      {"separator", 119, 50, ColorToRGB(clBtnShadow)},
      {"launcher diagonal", 110, 92, ColorToRGB(clBtnShadow)},
      {"launcher angle", 106, 88, ColorToRGB(clBtnShadow)},
      {"launcher head", 112, 94, ColorToRGB(clBtnShadow)},
      {"inside the angle", 107, 93, Darkened(clBtnFace)},
  };
  for (const Case& c : cases) EXPECT_EQ(At(group, c.x, c.y), c.color) << c.name;
  // A new caption is painted (the strip's middle takes the text colour).
  group->SetCaption("");
  screen.Pump();
  EXPECT_EQ(At(group, 60, 91), Darkened(clBtnFace));
  group->SetCaption("WWWWWWWWWWWWWWWWWWWW");
  screen.Pump();
  bool text = false;
  for (int x = 40; x < 80 && !text; ++x)
    for (int y = 85; y < 97 && !text; ++y) text = At(group, x, y) == ColorToRGB(clBtnText);
  EXPECT_TRUE(text);
  // Hovering sets the hot state at once; after the repaint, the launcher's diagonal takes the
  // highlight colour instead of the shadow.
  MoveTo(109, 91);
  EXPECT_TRUE(group->DialogButtonMouseIn());
  screen.Pump();
  EXPECT_EQ(At(group, 110, 92), ColorToRGB(clBtnHighlight));
  // Leaving the group clears the hot state.
  screen.MoveTo({390, 290});
  screen.Pump();
  EXPECT_FALSE(group->DialogButtonMouseIn());
}

// The click fires on a release over the launcher wherever the press was, and never on a release
// elsewhere. In every case the pressed state is clear afterwards.
TEST_F(RibbonGroupTest, LauncherClicksOnAReleaseOverIt) {
  struct Case {
    const char* name;
    TPoint press, release;
    int clicks;
  } cases[] = {
      {"press and release on it", {109, 91}, {109, 91}, 1},
      {"press elsewhere, release on it", {20, 20}, {110, 92}, 1},
      {"press on it, release elsewhere", {109, 91}, {20, 20}, 0},
      {"neither", {20, 20}, {30, 30}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewGroup();
    ShowForm();
    clicks = 0;
    MoveTo(c.press.X, c.press.Y);
    screen.Down();
    screen.Pump();
    MoveTo(c.release.X, c.release.Y);
    screen.Up();
    screen.Pump();
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_FALSE(group->DialogButtonDown());
    // Deleted after each case so the next NewGroup starts without a hot or pressed launcher.
    delete group;
  }
  // Without the launcher nothing fires.
  NewGroup();
  // Turned off after creation: a press and release at the old launcher spot must not reach the
  // handler.
  group->SetShowDialogButton(false);
  ShowForm();
  clicks = 0;
  MoveTo(109, 91);
  screen.Down();
  screen.Up();
  screen.Pump();
  EXPECT_EQ(clicks, 0);
}

TEST_F(RibbonGroupTest, SkinnedLauncherSitsInTheClientCornerAndCanBeHit) {
  NewGroup();
  group->SetSkinData(PanelSkin());
  ShowForm();
  screen.Pump();
  // Bottom-right corner at the client rectangle's: 120 + 27 - 30 and 100 + 27 - 30.
  EXPECT_EQ(group->DialogButtonRect(), (TRect{107, 87, 117, 97}));
  EXPECT_EQ(At(group, 5, 50), kFrame);
  EXPECT_EQ(At(group, 110, 90), kButton);
  // Hover, press and release step the launcher through the active, down and again the active
  // pictures, and one click is counted on release.
  MoveTo(110, 90);
  EXPECT_TRUE(group->DialogButtonMouseIn());
  screen.Pump();
  EXPECT_EQ(At(group, 110, 90), kActive);
  screen.Down();
  screen.Pump();
  EXPECT_TRUE(group->DialogButtonDown());
  EXPECT_EQ(At(group, 110, 90), kDown);
  screen.Up();
  screen.Pump();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(At(group, 110, 90), kActive);
}

// The frame is kept between paints; a new size or a new skin in the same
// skin data draws it anew.
TEST_F(RibbonGroupTest, TheKeptFrameFollowsTheSizeAndTheSkin) {
  NewGroup();
  TvxSkinData* skin = PanelSkin();
  group->SetSkinData(skin);
  ShowForm();
  screen.Pump();
  EXPECT_EQ(At(group, 5, 50), kFrame);
  // Resized to 160 x 90: by the corner rule the launcher becomes {147, 77, 157, 87}, so (150, 80)
  // shows it and x 158 shows the redrawn frame.
  group->SetBounds(10, 10, 160, 90);
  screen.Pump();
  EXPECT_EQ(At(group, 158, 50), kFrame);
  EXPECT_EQ(At(group, 150, 80), kButton);  // the launcher moved with the corner
  // Another skin, of the same shape, built in place of the first.
  constexpr TColor kOther = RGB(0, 120, 240);
  // The same skin data is cleared and refilled with a frame of another colour. After Invalidate,
  // both the old and the new frame points must show that colour, so the kept frame is not reused.
  skin->ClearSkin();
  MemSkin m(*skin);
  const int pic = m.AddPicture(60, 30, [](int x, int) { return x < 30 ? kOther : kButton; });
  auto& d = m.Add<TvxDataSkinPanelControl>("officegroup");
  SetNine(d, pic, {0, 0, 30, 30}, 3, 3, 3, 3);
  d.buttonrect = {30, 0, 40, 10};
  m.Commit();
  group->Invalidate();
  screen.Pump();
  EXPECT_EQ(At(group, 5, 50), kOther);
  EXPECT_EQ(At(group, 158, 50), kOther);
}

// A section named officegroup but of button class is not taken: DefIndex stays -1 and the group
// keeps the plain launcher rectangle and colours.
TEST_F(RibbonGroupTest, SectionOfAnotherClassGivesThePlainLook) {
  auto* skin = new TvxSkinData(form);
  MemSkin m(*skin);
  const int pic = m.AddPicture(30, 30, [](int, int) { return kFrame; });
  SetNine(m.Add<TvxDataSkinButtonControl>("officegroup"), pic, {0, 0, 30, 30}, 3, 3, 3, 3);
  m.Commit();
  NewGroup();
  group->SetSkinData(skin);
  ShowForm();
  screen.Pump();
  EXPECT_EQ(group->DefIndex(), -1);
  EXPECT_EQ(group->DialogButtonRect(), (TRect{103, 85, 116, 98}));
  EXPECT_EQ(At(group, 10, 10), ColorToRGB(clBtnFace));
  EXPECT_EQ(At(group, 5, 90), Darkened(clBtnFace));
}

// ---- dividers ----

TEST(RibbonDividerFade, RampsUpOverAThirdAtEachEnd) {
  // The expected ramps climb over n div 3 pixels at each end, in steps of 255 divided by that
  // length, rounded half to even and capped at 255. So n = 12 gives steps of 64 and n = 18 gives
  // steps of 42.
  struct Case {
    int n;
    std::vector<uint8_t> alpha;
  } cases[] = {
      {9, {0, 85, 170, 255, 255, 255, 170, 85, 0}},
      {3, {0, 255, 0}},
      {2, {255, 255}},  // too short: no fade
      {1, {255}},
      {0, {}},
      {12, {0, 64, 128, 192, 255, 255, 255, 255, 192, 128, 64, 0}},  // 4 x 64 is capped
      {18, {0, 42, 84, 126, 168, 210, 252, 255, 255, 255, 255, 252, 210, 168, 126, 84, 42, 0}},  // 42.5: to even
  };
  for (const Case& c : cases) EXPECT_EQ(DividerFade(c.n), c.alpha) << c.n;
}

class RibbonDividerTest : public RibbonGroupTest {
 protected:
  TvxRibbonDivider* NewDivider(TvxRibbonDividerType type, int w, int h) {
    auto* d = new TvxRibbonDivider(form);
    d->SetParent(form);
    d->SetBounds(200, 20, w, h);
    d->SetDividerType(type);
    return d;
  }
  // Blending rounds, so a drawn pixel may differ by one per channel from Mix.
  static bool Near(TColor a, TColor b) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= 1 && std::abs(GetGValue(a) - GetGValue(b)) <= 1 &&
           std::abs(GetBValue(a) - GetBValue(b)) <= 1;
  }
  // A rounded alpha blend per channel. For example, over 128, under 240 and alpha 85 give (10880 +
  // 40800 + 127) / 255 = 203.
  static TColor Mix(TColor over, TColor under, int alpha) {
    auto ch = [&](int o, int u) { return (o * alpha + u * (255 - alpha) + 127) / 255; };
    return RGB(ch(GetRValue(over), GetRValue(under)), ch(GetGValue(over), GetGValue(under)),
               ch(GetBValue(over), GetBValue(under)));
  }
};

TEST_F(RibbonDividerTest, ColoursFollowTheSection) {
  auto* d = NewDivider(vxdtVerticalLine, 10, 9);
  // ResolveSkinDef is called directly, so the colours are checked without showing or painting the
  // form.
  d->ResolveSkinDef();
  EXPECT_EQ(d->LightColor(), TColor(clBtnHighlight));
  EXPECT_EQ(d->DarkColor(), TColor(clBtnShadow));
  // A loaded skin without the section: its colours.
  auto* skin = new TvxSkinData(form);
  MemSkin m(*skin);
  skin->SkinColors.cbtnhighlight = RGB(1, 2, 3);
  skin->SkinColors.cbtnshadow = RGB(4, 5, 6);
  m.Commit();
  d->SetSkinData(skin);
  d->ResolveSkinDef();
  EXPECT_EQ(d->LightColor(), RGB(1, 2, 3));
  EXPECT_EQ(d->DarkColor(), RGB(4, 5, 6));
  // A section of another class under the name leaves them.
  auto& wrong = m.Add<TvxDataSkinPanelControl>("officegroupdivider");
  (void)wrong;
  // The panel-class section under the divider's name is not used, so the skin colours stay.
  d->ResolveSkinDef();
  EXPECT_EQ(d->DarkColor(), RGB(4, 5, 6));
  // A bevel section gives its own.
  auto* skin2 = new TvxSkinData(form);
  MemSkin m2(*skin2);
  auto& bevel = m2.Add<TvxDataSkinBevel>("officegroupdivider");
  bevel.lightcolor = RGB(10, 20, 30);
  bevel.darkcolor = RGB(40, 50, 60);
  m2.Commit();
  d->SetSkinData(skin2);
  d->ResolveSkinDef();
  EXPECT_EQ(d->LightColor(), RGB(10, 20, 30));
  EXPECT_EQ(d->DarkColor(), RGB(40, 50, 60));
}

TEST_F(RibbonDividerTest, FadedLinesBlendTheirRampOverTheBackground) {
  // A 10 x 9 vertical line and a 9 x 10 horizontal line both run nine pixels, so both follow
  // DividerFade(9). tiny is two pixels long, too short to fade, so both of its pixels are fully
  // dark.
  auto* v = NewDivider(vxdtVerticalLine, 10, 9);
  auto* h = NewDivider(vxdtHorizontalLine, 9, 10);
  // Moved apart so the dividers do not overlap on the form.
  h->SetLeft(250);
  auto* tiny = NewDivider(vxdtVerticalLine, 4, 2);
  tiny->SetLeft(300);
  ShowForm();
  screen.Pump();
  const TColor bg = ColorToRGB(clBtnFace), dark = ColorToRGB(clBtnShadow);
  const int ramp[] = {0, 85, 170, 255, 255, 255, 170, 85, 0};
  for (int i = 0; i < 9; ++i) {
    EXPECT_TRUE(Near(At(v, 5, i), Mix(dark, bg, ramp[i]))) << "vertical " << i;
    EXPECT_TRUE(Near(At(h, i, 5), Mix(dark, bg, ramp[i]))) << "horizontal " << i;
  }
  // The vertical line is a single column at x 5, so x 4 stays the background.
  EXPECT_EQ(At(v, 4, 4), bg);  // one pixel wide
  EXPECT_EQ(At(tiny, 2, 0), dark);
  EXPECT_EQ(At(tiny, 2, 1), dark);
}

// Each dash is dark on the first line and light on the next. The cases place three-pixel dashes at
// 3-5 and 9-11, and background at 2, 6, 12 and 15.
TEST_F(RibbonDividerTest, DashesAreTwoToneSegmentsEverySixPixels) {
  auto* v = NewDivider(vxdtVerticalDashLine, 10, 20);  // (20 - 6) div 6 = 2 dashes
  auto* h = NewDivider(vxdtHorizontalDashLine, 20, 10);
  h->SetLeft(250);
  ShowForm();
  screen.Pump();
  const TColor bg = ColorToRGB(clBtnFace), dark = ColorToRGB(clBtnShadow), light = ColorToRGB(clBtnHighlight);
  struct Case {
    int along;
    bool dash;
  } cases[] = {{2, false}, {3, true}, {5, true}, {6, false}, {9, true}, {11, true}, {12, false}, {15, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(At(v, 4, c.along), c.dash ? dark : bg) << "vertical " << c.along;
    EXPECT_EQ(At(v, 5, c.along), c.dash ? light : bg) << "vertical " << c.along;
    EXPECT_EQ(At(h, c.along, 4), c.dash ? dark : bg) << "horizontal " << c.along;
    EXPECT_EQ(At(h, c.along, 5), c.dash ? light : bg) << "horizontal " << c.along;
  }
}

}  // namespace
}  // namespace vx::test

// TvxSkinCheckRadioBox: states and their cycle, radio groups per parent, the
// check image of each state, and the skinned looks.
#include <vector>

#include "controls/skin_checkradio.h"
#include "platform/framework/extctrls.h"
#include "tests/controls/controls_fixture.h"

namespace vx::test {
namespace {

// Each test has a 500x400 form. Boxes made by NewBox append themselves to clicks on each OnClick.
class CheckRadioTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    MakeForm(500, 400);
  }
  // Each box is 150x25 and owned by the form, but may sit on another parent such as a panel. Its
  // caption follows the radio flag.
  TvxSkinCheckRadioBox* NewBox(TWinControl* parent, int x, int y, bool radio, int group = 0) {
    auto* b = new TvxSkinCheckRadioBox(form);
    b->SetParent(parent);
    b->SetBounds(x, y, 150, 25);
    b->SetRadio(radio);
    b->SetGroupIndex(group);
    b->SetCaption(radio ? "Radio" : "Check");
    b->OnClick = [this, b](TObject*) { clicks.push_back(b); };
    return b;
  }
  int ClicksOf(TvxSkinCheckRadioBox* b) { return int(std::count(clicks.begin(), clicks.end(), b)); }
  void ClickOn(TControl* c) {
    // Clicks 8 px in from the box's left edge, at mid height.
    screen.Click(ScreenOf(c, 8, c->Height() / 2));
    screen.Pump();
  }
  std::vector<TvxSkinCheckRadioBox*> clicks;
};

TEST_F(CheckRadioTest, NewBoxIsFlatUncheckedAndNotATabStop) {
  // The box is made with no parent, so only its own defaults are checked.
  auto* b = new TvxSkinCheckRadioBox(form);
  EXPECT_TRUE(b->Flat());
  EXPECT_FALSE(b->Checked());
  EXPECT_EQ(b->State(), cbUnchecked);
  EXPECT_EQ(b->Width(), 150);
  EXPECT_EQ(b->Height(), 25);
  EXPECT_TRUE(b->CanFocused());
  EXPECT_FALSE(b->TabStop());
  EXPECT_EQ(b->SkinDataName(), "checkbox");
  b->SetRadio(true);
  // Switching to radio changes the default skin name from "checkbox" to "radiobox".
  EXPECT_EQ(b->SkinDataName(), "radiobox");
}

TEST_F(CheckRadioTest, ClicksCycleThroughTheThreeStates) {
  auto* b = NewBox(form, 20, 20, false);
  b->SetAllowGrayed(true);
  ShowForm();
  // With AllowGrayed on, clicks starting from unchecked go grayed, checked, unchecked, grayed;
  // Checked is true only in the checked state.
  const TCheckBoxState cycle[] = {cbGrayed, cbChecked, cbUnchecked, cbGrayed};
  int n = 0;
  for (TCheckBoxState expected : cycle) {
    ClickOn(b);
    EXPECT_EQ(b->State(), expected) << n;
    EXPECT_EQ(b->Checked(), expected == cbChecked) << n;
    EXPECT_EQ(ClicksOf(b), ++n);
  }
  // Clearing Checked leaves a grayed state alone; setting the state fires OnClick.
  b->SetChecked(false);
  EXPECT_EQ(b->State(), cbGrayed);
  b->SetState(cbChecked);
  EXPECT_TRUE(b->Checked());
  b->SetState(cbGrayed);
  EXPECT_FALSE(b->Checked());
  // The three calls before this check add three OnClick entries in total.
  EXPECT_EQ(ClicksOf(b), n + 3);
  // Without AllowGrayed a click goes straight to checked.
  b->SetAllowGrayed(false);
  // From unchecked, a click without AllowGrayed skips grayed.
  b->SetState(cbUnchecked);
  ClickOn(b);
  EXPECT_EQ(b->State(), cbChecked);
}

TEST_F(CheckRadioTest, ReleasingOutsideDoesNotToggle) {
  auto* b = NewBox(form, 20, 20, false);
  ShowForm();
  screen.MoveTo(ScreenOf(b, 8, 12));
  screen.Down();
  screen.Pump();
  EXPECT_TRUE(b->MousePressed());
  // (450, 350) is outside the box, so the release there must not toggle it.
  screen.MoveTo({450, 350});
  screen.Up();
  screen.Pump();
  EXPECT_FALSE(b->MousePressed());
  EXPECT_FALSE(b->Checked());
  EXPECT_EQ(ClicksOf(b), 0);
}

TEST_F(CheckRadioTest, RadioGroupsStayOnTheirParent) {
  // The panel is a second parent for the group 1 radio named elsewhere.
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  panel->SetBounds(250, 10, 200, 200);
  auto* a = NewBox(form, 20, 20, true, 1);
  auto* b = NewBox(form, 20, 50, true, 1);
  auto* check = NewBox(form, 20, 80, false, 1);
  auto* otherGroup = NewBox(form, 20, 110, true, 2);
  auto* elsewhere = NewBox(panel, 10, 10, true, 1);
  ShowForm();
  // Everything starts checked, the group 1 check box included, and the clicks those calls caused
  // are then cleared.
  for (auto* x : {a, check, otherGroup, elsewhere}) x->SetChecked(true);
  clicks.clear();
  ClickOn(b);
  EXPECT_TRUE(b->Checked());
  EXPECT_FALSE(a->Checked());
  EXPECT_FALSE(check->Checked());
  EXPECT_TRUE(otherGroup->Checked());
  EXPECT_TRUE(elsewhere->Checked());
  // OnClick: the box checked, and the check box among the unchecked ones.
  EXPECT_EQ(ClicksOf(b), 1);
  EXPECT_EQ(ClicksOf(check), 1);
  EXPECT_EQ(ClicksOf(a), 0);
  // A checked radio button stays checked and fires nothing.
  ClickOn(b);
  EXPECT_TRUE(b->Checked());
  EXPECT_EQ(ClicksOf(b), 1);
}

TEST_F(CheckRadioTest, SpaceAndTheAcceleratorToggle) {
  auto* b = NewBox(form, 20, 20, false);
  b->SetCaption("&Wrap");
  auto* other = NewBox(form, 20, 60, false);
  ShowForm();
  b->SetFocus();
  screen.Press(VK_SPACE, U' ');
  screen.Pump();
  EXPECT_TRUE(b->Checked());
  other->SetFocus();
  // 'W' matches the accelerator of "&Wrap", so it toggles b back off and moves the focus to b,
  // although other had the focus.
  screen.Press('W', U'w');
  screen.Pump();
  EXPECT_FALSE(b->Checked());
  EXPECT_TRUE(b->Focused());
}

// The check image of each state, from a skin whose images all differ; the
// grayed image stands in for itself only when the skin has one.
TEST_F(CheckRadioTest, CheckImageOfEachState) {
  auto* skin = new TvxSkinData(form);
  MemSkin m(*skin);
  // A 200x20 picture whose red is x, so each image slot has its own colours.
  const int pic = m.AddPicture(200, 20, [](int x, int) { return RGB(uint8_t(x), 50, 50); });
  // Image i is the 13x13 square starting at x = 20 * i.
  auto image = [](int i) { return TRect{20 * i, 0, 20 * i + 13, 13}; };
  // "full" adds the grayed images 6 and 7; "nogray" leaves them unset.
  for (bool grayedImages : {true, false}) {
    auto& d = m.Add<TvxDataSkinCheckRadioControl>(grayedImages ? "full" : "nogray");
    SetNine(d, pic, {0, 0, 20, 20}, 2, 2, 2, 2);
    d.checkimagerect = image(0);
    d.uncheckimagerect = image(1);
    d.activecheckimagerect = image(2);
    d.activeuncheckimagerect = image(3);
    d.unenabledcheckimagerect = image(4);
    d.unenableduncheckimagerect = image(5);
    if (grayedImages) {
      d.grayedcheckimagerect = image(6);
      d.activegrayedcheckimagerect = image(7);
    }
  }
  m.Commit();
  struct Case {
    bool enabled, hot;
    TCheckBoxState state;
    // For example, hot and grayed takes image 7 in "full"; "nogray" falls back to the hot check
    // image 2 at half opacity.
    int full, nogray;  // image index per skin
    bool half;         // the "nogray" skin halves the opacity
  } cases[] = {
      {true, true, cbGrayed, 7, 2, true},   {true, true, cbChecked, 2, 2, false},
      {true, true, cbUnchecked, 3, 3, false}, {true, false, cbGrayed, 6, 0, true},
      {true, false, cbChecked, 0, 0, false},  {true, false, cbUnchecked, 1, 1, false},
      {false, false, cbGrayed, 6, 4, true}, {false, false, cbChecked, 4, 4, false},
      {false, false, cbUnchecked, 5, 5, false},
  };
  auto* b = NewBox(form, 20, 20, false);
  b->SetSkinData(skin);
  ShowForm();
  for (const Case& k : cases) {
    for (bool full : {true, false}) {
      SCOPED_TRACE(std::to_string(k.enabled) + std::to_string(k.hot) + std::to_string(k.state) +
                   (full ? " full" : " nogray"));
      b->SetSkinDataName(full ? "full" : "nogray");
      // The definition is resolved again after the name change so it applies at once.
      b->ResolveSkinDef();
      b->SetEnabled(k.enabled);
      // The pointer at (100, 12) is inside the box and makes it hot; (450, 350) is off the box.
      screen.MoveTo(k.hot ? ScreenOf(b, 100, 12) : TPoint{450, 350});
      screen.Pump();
      b->SetState(k.state);
      bool half = false;
      EXPECT_EQ(b->CheckImageSource(half), image(full ? k.full : k.nogray));
      // half is set only by the "nogray" skin for a grayed state.
      EXPECT_EQ(half, !full && k.half);
    }
  }
}

TEST_F(CheckRadioTest, FlatSkinnedLookDrawsTheCheckImageOverTheParent) {
  auto* skin = new TvxSkinData(form);
  LoadBuiltinSkin(*skin, 0);  // real check images: their corner colour is transparent
  form->SetColor(RGB(10, 120, 10));
  auto* b = NewBox(form, 20, 20, false);
  b->SetSkinData(skin);
  b->SetChecked(true);
  ShowForm();
  bool half = false;
  const TRect src = b->CheckImageSource(half);
  // The picture behind the check image source.
  const TvxBitmap* pic = b->SkinPicture();
  ASSERT_NE(pic, nullptr);
  // The test expects the image 3 px from the left and centred in the 25 px height.
  const int top = (25 - src.Height()) / 2;
  EXPECT_EQ(At(b, 3 + src.Width() / 2, top + src.Height() / 2),
            PixelColor(pic->Pixel(src.Left + src.Width() / 2, src.Top + src.Height() / 2)));
  EXPECT_EQ(At(b, 149, 1), RGB(10, 120, 10));  // the parent shows through
  WriteScreen("checkbox_flat_silver");
}

TEST_F(CheckRadioTest, NormalLookMovesACheckImageRightOfTheTextWithTheEdge) {
  auto* skin = new TvxSkinData(form);
  MemSkin m(*skin);
  // The picture is grey left of x = 40 and red from there, where the check image lies.
  const int pic = m.AddPicture(60, 20, [](int x, int) { return x >= 40 ? RGB(240, 10, 10) : RGB(90, 90, 90); });
  auto& d = m.Add<TvxDataSkinCheckRadioControl>("checkbox");
  SetNine(d, pic, {0, 0, 40, 20}, 2, 2, 2, 2);
  d.textarea = {2, 0, 20, 20};
  // The check area is 16x16 at x 22..38 of the 40 px face, right of the text.
  d.checkimagearea = {22, 2, 38, 18};  // right of the text
  d.checkimagerect = d.uncheckimagerect = {40, 0, 52, 12};
  m.Commit();
  auto* b = NewBox(form, 20, 20, false);
  b->SetFlat(false);
  b->SetSkinData(skin);
  b->SetBounds(20, 20, 140, 20);
  // The text area grows with the 100 px extra width: its right edge goes from 20 to 120.
  EXPECT_EQ(b->TextRect(), (TRect{2, 0, 120, 20}));
  // The check area moves 100 px to 122..138; the 12x12 image centred in it is inset 2 px, giving
  // 124..136 and 4..16.
  EXPECT_EQ(b->CheckRect(), (TRect{124, 4, 136, 16}));
}

}  // namespace
}  // namespace vx::test

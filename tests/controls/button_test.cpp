// TvxSkinButton: the look of each state, the fade, groups, toggling, repeat,
// dialog keys, actions and the glow frame.
#include <vector>

#include "controls/skin_button.h"
#include "controls/skin_checkradio.h"
#include "platform/framework/actions.h"
#include "platform/framework/stdctrls.h"
#include "raster/glow_layer.h"
#include "skin/vxSkinControlsButtons.h"
#include "tests/controls/controls_fixture.h"

namespace vx::test {
namespace {

// Each test starts from a fresh form made in SetUp. Every button made by NewButton appends itself
// to clicks on each OnClick, so ClicksOf can count clicks per button.
class ButtonTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    MakeForm();
  }
  // The button is owned by and placed on the form, 75x25 by default. The OnClick lambda captures
  // b, so clicks records which button fired; a test that replaces OnClick stops this recording.
  TvxSkinButton* NewButton(int x, int y, int w = 75, int h = 25) {
    auto* b = new TvxSkinButton(form);
    b->SetParent(form);
    b->SetBounds(x, y, w, h);
    b->OnClick = [this, b](TObject*) { clicks.push_back(b); };
    return b;
  }
  // Converts the control's client middle to screen coordinates; for a 75x25 button that is client
  // point (37, 12).
  TPoint Center(TControl* c) { return ScreenOf(c, c->Width() / 2, c->Height() / 2); }
  int ClicksOf(TvxSkinButton* b) { return int(std::count(clicks.begin(), clicks.end(), b)); }
  // Presses and releases at the centre, then pumps so the click handlers have run before the next
  // check.
  void ClickOn(TControl* c) {
    screen.Click(Center(c));
    screen.Pump();
  }
  // Holds one entry per OnClick in firing order; repeated entries are how ClicksOf counts.
  std::vector<TvxSkinButton*> clicks;
};

// ---- the plain look --------------------------------------------------------------------------

TEST_F(ButtonTest, PlainLookOfEachState) {
  auto* b = NewButton(20, 20);
  // The edit takes the focus and the pointer is parked at (700, 500), off the form, so the button
  // starts neither focused nor hot.
  auto* away = new TEdit(form);
  away->SetParent(form);
  away->SetBounds(20, 100, 80, 22);
  ShowForm();
  away->SetFocus();
  screen.MoveTo({700, 500});
  screen.Pump();
  // Each row gives the action that enters a state, the frame colour expected at both corners and
  // the fill colour just inside the frame. Hot and focused expect the same colours.
  struct State {
    const char* name;
    std::function<void()> enter;
    TColor frame, fill;
  } states[] = {
      {"normal", [] {}, clBtnShadow, clBtnFace},
      {"hot", [&] { screen.MoveTo(Center(b)); }, 0x800000, 0x00D2BDB6},
      {"focused", [&] { b->SetFocus(); }, 0x800000, 0x00D2BDB6},
      {"pressed", [&] {
         screen.MoveTo(Center(b));
         screen.Down();
       }, 0x800000, 0x00B59385},
  };
  // Every pass enters its state from the normal look, because the end of the loop undoes all three
  // inputs.
  for (const State& s : states) {
    SCOPED_TRACE(s.name);
    s.enter();
    screen.Pump();
    EXPECT_EQ(At(b, 0, 0), ColorToRGB(s.frame));
    // (74, 24) is the last pixel of the 75x25 button, so the frame colour is checked at opposite
    // corners.
    EXPECT_EQ(At(b, 74, 24), ColorToRGB(s.frame));
    EXPECT_EQ(At(b, 3, 3), ColorToRGB(s.fill));
    // Releases the button, moves the pointer off and gives the focus back to the edit; Up runs
    // even in states that never pressed.
    screen.Up();
    screen.MoveTo({700, 500});
    away->SetFocus();
    screen.Pump();
  }
}

// ---- the skinned look ------------------------------------------------------------------------

TEST_F(ButtonTest, SkinnedLookTakesEachStateRectangle) {
  auto* skin = new TvxSkinData(form);
  LoadFixtureSkin(*skin);
  auto* b = NewButton(20, 20);
  b->SetSkinData(skin);
  // The second skinned button exists only to take the focus, so b starts unfocused.
  auto* other = NewButton(20, 80);
  other->SetSkinData(skin);
  ShowForm();
  other->SetFocus();
  screen.MoveTo({700, 500});
  screen.Pump();
  // The definition the button resolved from the skin; the test stops here if it is not a button
  // definition.
  const auto* d = dynamic_cast<const TvxDataSkinButtonControl*>(b->Definition());
  ASSERT_NE(d, nullptr);
  // The skin picture that the definition's state rectangles refer to, selected by its
  // pictureindex.
  const TvxBitmap* pic = skin->ActivePictures[size_t(d->pictureindex)].get();
  // The middle of each state rectangle (the client slice, flat in the fixture).
  auto middle = [&](const TRect& r) {
    return PixelColor(pic->Pixel(r.Left + r.Width() / 2, r.Top + r.Height() / 2));
  };
  struct State {
    const char* name;
    std::function<void()> enter;
    TRect source;
  } states[] = {
      {"normal", [] {}, d->skinrect},
      {"hot", [&] { screen.MoveTo(Center(b)); }, d->activeskinrect},
      {"focused", [&] { b->SetFocus(); }, d->focusedskinrect},
      {"pressed", [&] {
         screen.MoveTo(Center(b));
         screen.Down();
       }, d->downskinrect},
      {"disabled", [&] { b->SetEnabled(false); }, d->disabledskinrect},
  };
  // For each state, the middle of the button must equal the middle of that state's source
  // rectangle once the fade has finished.
  for (const State& s : states) {
    SCOPED_TRACE(s.name);
    s.enter();
    screen.RunFor(200);  // the fade has ended
    EXPECT_EQ(At(b, b->Width() / 2, b->Height() / 2), middle(s.source));
    // Undoes press, hover, disable and focus, then waits 200 ms so the fade back to normal ends
    // before the next state.
    screen.Up();
    screen.MoveTo({700, 500});
    b->SetEnabled(true);
    other->SetFocus();
    screen.RunFor(200);
  }
}

TEST_F(ButtonTest, FadeCountsWholeStepsAndStops) {
  auto* skin = new TvxSkinData(form);
  LoadFixtureSkin(*skin);
  auto* b = NewButton(20, 20);
  // Without focus only the pointer drives the look, so hover alone sets the fade.
  b->SetCanFocused(false);
  b->SetSkinData(skin);
  ShowForm();
  screen.MoveTo(Center(b));
  screen.Pump();
  std::vector<int> steps;
  // Seven samples 20 ms apart: the step rises by one per sample up to 5 and holds there for the
  // last two samples.
  for (int i = 0; i < 7; ++i) {
    screen.RunFor(20);
    steps.push_back(b->MorphStep());
  }
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 5, 5, 5}));
  // Half way the face is a blend of the normal and the hot look.
  screen.MoveTo({700, 500});
  // Leaving runs the fade backwards: two 20 ms steps take it from 5 down to 3.
  screen.RunFor(40);
  EXPECT_EQ(b->MorphStep(), 3);
  // (37, 12) is the middle of the 75x25 button; each skin rectangle is sampled 20 px right and 11
  // px down from its corner.
  const TColor mid = At(b, 37, 12);
  const auto* d = dynamic_cast<const TvxDataSkinButtonControl*>(b->Definition());
  const TvxBitmap* pic = skin->ActivePictures[size_t(d->pictureindex)].get();
  const TColor normal = PixelColor(pic->Pixel(d->skinrect.Left + 20, d->skinrect.Top + 11));
  const TColor hot = PixelColor(pic->Pixel(d->activeskinrect.Left + 20, d->activeskinrect.Top + 11));
  EXPECT_NE(mid, normal);
  EXPECT_NE(mid, hot);
  // Enough time for the remaining steps, so the step is back at 0 and the face equals the normal
  // pixel.
  screen.RunFor(200);
  EXPECT_EQ(b->MorphStep(), 0);
  EXPECT_EQ(At(b, 37, 12), normal);
}

TEST_F(ButtonTest, AButtonReleasedBeforeItHasAWindowShowsTheNormalLook) {
  // Pressing another of its group before the form is shown released it with
  // no window to fade on: it kept the hot look for good.
  auto* skin = new TvxSkinData(form);
  LoadFixtureSkin(*skin);
  auto* a = NewButton(20, 20);
  auto* b = NewButton(120, 20);
  for (TvxSkinButton* x : {a, b}) {
    x->SetSkinData(skin);
    x->SetGroupIndex(1);
  }
  // Both buttons are in group 1, so setting b down releases a while the form has no window yet.
  a->SetDown(true);
  b->SetDown(true);
  ASSERT_FALSE(a->Down());
  ShowForm();
  // After the form is shown and 200 ms pass, a must rest at step 0, the normal look.
  screen.RunFor(200);
  EXPECT_EQ(a->MorphStep(), 0);
}

TEST_F(ButtonTest, WithoutSkinSizeAFixedDefinitionIsStretchedOverTheButton) {
  auto* skin = new TvxSkinData(form);
  MemSkin m(*skin);
  // A 20x10 picture whose red is 10x+5 and green is 20y+5, so every pixel is distinct: (0,0) is
  // (5,5,90) and (19,9) is (195,185,90).
  const int pic = m.AddPicture(20, 10, [](int x, int y) { return RGB(uint8_t(10 * x + 5), uint8_t(20 * y + 5), 90); });
  auto& d = m.Add<TvxDataSkinButtonControl>("button");
  d.pictureindex = pic;
  // clientrect leaves 2 px on every side of the 20x10 face.
  d.skinrect = {0, 0, 20, 10};  // no corner points: fixed size
  d.clientrect = {2, 2, 18, 8};
  m.Commit();
  auto* b = NewButton(10, 10, 80, 30);
  b->SetSkinData(skin);
  // With skin size in use, a fixed-size definition resizes the button to the skin's 20x10.
  EXPECT_EQ(b->Width(), 20);  // snapped
  EXPECT_EQ(b->Height(), 10);
  b->SetUseSkinSize(false);
  // Once skin size is off, the requested 80x30 bounds stay.
  b->SetBounds(10, 10, 80, 30);
  EXPECT_EQ(b->Width(), 80);
  // The client rectangle keeps the skin's 2 px insets against the new size: 80 - 2 = 78 and 30 - 2
  // = 28.
  EXPECT_EQ(b->NewClRect(), (TRect{2, 2, 78, 28}));
  ShowForm();
  // The stretched corners show the picture's corners: (79,29) maps to (19,9), so 10*19+5 = 195 and
  // 20*9+5 = 185.
  EXPECT_EQ(At(b, 0, 0), RGB(5, 5, 90));
  EXPECT_EQ(At(b, 79, 29), RGB(195, 185, 90));
}

// ---- clicks ----------------------------------------------------------------------------

TEST_F(ButtonTest, ReleasingOutsideLeavesTheButtonUpWithoutAClick) {
  auto* b = NewButton(20, 20);
  ShowForm();
  screen.MoveTo(Center(b));
  screen.Down();
  screen.Pump();
  EXPECT_TRUE(b->Down());
  // The pointer leaves while the button is held, so the release happens off the button.
  screen.MoveTo({700, 500});
  screen.Up();
  screen.Pump();
  EXPECT_FALSE(b->Down());
  EXPECT_FALSE(b->MousePressed());
  EXPECT_EQ(ClicksOf(b), 0);
  // A normal click afterwards still counts once and leaves the button up, so the earlier release
  // left no stale press behind.
  ClickOn(b);
  EXPECT_EQ(ClicksOf(b), 1);
  EXPECT_FALSE(b->Down());
}

TEST_F(ButtonTest, MouseEnterAndLeaveFireOnceEach) {
  auto* b = NewButton(20, 20);
  auto* check = new TvxSkinCheckRadioBox(form);
  check->SetParent(form);
  check->SetBounds(20, 60, 150, 25);
  int enters = 0, leaves = 0;
  // Both controls share one pair of counters; each pass over a control must add exactly one enter
  // and one leave.
  for (TControl* c : {static_cast<TControl*>(b), static_cast<TControl*>(check)}) {
    c->OnMouseEnter = [&](TObject*) { ++enters; };
    c->OnMouseLeave = [&](TObject*) { ++leaves; };
  }
  ShowForm();
  for (TControl* c : {static_cast<TControl*>(b), static_cast<TControl*>(check)}) {
    screen.MoveTo(Center(c));
    screen.Pump();
    screen.MoveTo({700, 500});
    screen.Pump();
  }
  EXPECT_EQ(enters, 2);
  EXPECT_EQ(leaves, 2);
}

TEST_F(ButtonTest, GroupedButtonsWithAndWithoutAllowAllUp) {
  // The same scenario runs with AllowAllUp off and on; buttons of the first pass are deleted
  // before the second.
  for (bool allowAllUp : {false, true}) {
    SCOPED_TRACE(allowAllUp);
    std::vector<TvxSkinButton*> g;
    for (int i = 0; i < 3; ++i) {
      g.push_back(NewButton(20 + 80 * i, 20));
      g.back()->SetGroupIndex(1);
      g.back()->SetAllowAllUp(allowAllUp);
    }
    auto* elsewhere = NewButton(20, 80);
    // Group 2 is a separate group, so pressing it must not release group 1.
    elsewhere->SetGroupIndex(2);
    ShowForm();
    // Buttons in a group cannot take the focus.
    EXPECT_FALSE(g[0]->CanFocused());
    ClickOn(g[0]);
    ClickOn(elsewhere);
    EXPECT_TRUE(g[0]->Down());
    EXPECT_TRUE(elsewhere->Down());  // another group is not touched
    ClickOn(g[1]);
    EXPECT_TRUE(g[1]->Down());
    EXPECT_EQ(g[0]->Down(), allowAllUp);
    EXPECT_EQ(ClicksOf(g[1]), 1);  // the press clicks a grouped button
    // Pressing the down button again releases it only with AllowAllUp.
    ClickOn(g[1]);
    EXPECT_EQ(g[1]->Down(), !allowAllUp);
    EXPECT_EQ(ClicksOf(g[1]), allowAllUp ? 2 : 1);
    // Deletes this pass's buttons and clears clicks, so the next pass counts from zero on the same
    // form.
    for (auto* b : g) delete b;
    delete elsewhere;
    clicks.clear();
  }
}

TEST_F(ButtonTest, CheckedModeTogglesOnEachClick) {
  auto* b = NewButton(20, 20);
  // Checked mode sets the group index to -1; turning it off sets the index back to 0.
  b->SetCheckedMode(true);
  EXPECT_EQ(b->GroupIndex(), -1);
  ShowForm();
  ClickOn(b);
  EXPECT_TRUE(b->Down());
  ClickOn(b);
  EXPECT_FALSE(b->Down());
  EXPECT_EQ(ClicksOf(b), 2);
  b->SetCheckedMode(false);
  EXPECT_EQ(b->GroupIndex(), 0);
}

TEST_F(ButtonTest, RepeatClicksAfterTheDelayThenAtTheInterval) {
  auto* b = NewButton(20, 20);
  b->SetRepeatMode(true);
  // The repeat interval is 100 ms; the expected times show a 600 ms delay before the first repeat.
  b->SetRepeatInterval(100);
  ShowForm();
  std::vector<int64_t> at;
  const int64_t t0 = screen.Clock().NowMicroseconds();
  // Replaces the recording handler with one that logs whole milliseconds since t0, so clicks is
  // not used here.
  b->OnClick = [&](TObject*) { at.push_back((screen.Clock().NowMicroseconds() - t0) / 1000); };
  screen.MoveTo(Center(b));
  screen.Down();
  screen.RunFor(850);
  // Held for 850 ms, the button clicks at the 600 ms delay and then every 100 ms: 600, 700, 800.
  EXPECT_EQ(at, (std::vector<int64_t>{600, 700, 800}));
  // Off the button the repeat pauses; back on it, the delay comes first again.
  screen.MoveTo({700, 500});
  screen.RunFor(300);
  EXPECT_EQ(at.size(), 3u);
  screen.MoveTo(Center(b));
  // Back on the button, 550 ms is still short of the 600 ms delay; 100 ms more passes it and gives
  // the fourth click.
  screen.RunFor(550);
  EXPECT_EQ(at.size(), 3u);
  screen.RunFor(100);
  EXPECT_EQ(at.size(), 4u);
  // Releasing inside clicks once more.
  screen.Up();
  screen.Pump();
  EXPECT_EQ(at.size(), 5u);
  // Once released, no further repeats arrive.
  screen.RunFor(500);
  EXPECT_EQ(at.size(), 5u);
}

TEST_F(ButtonTest, ClickGoesToOnClickOrTheLinkedAction) {
  auto* b = NewButton(20, 20);
  auto* action = new TAction(form);
  int executed = 0;
  action->OnExecute = [&](TObject*) { ++executed; };
  action->SetCaption("&Run");
  b->SetModalResult(mrOk);
  // Linking the action copies its caption onto the button.
  b->SetAction(action);
  EXPECT_EQ(b->Caption(), "&Run");
  ShowForm();
  ClickOn(b);  // a handler of its own wins
  EXPECT_EQ(ClicksOf(b), 1);
  EXPECT_EQ(executed, 0);
  // The click also sets the button's modal result on its form.
  EXPECT_EQ(form->ModalResult(), mrOk);
  b->OnClick = nullptr;
  // With no OnClick of its own, the click runs the action's OnExecute.
  ClickOn(b);
  EXPECT_EQ(executed, 1);
  // Disabling the action disables the linked button as well.
  action->SetEnabled(false);
  EXPECT_FALSE(b->Enabled());
  delete action;  // the link goes with it
  EXPECT_EQ(b->Action(), nullptr);
  // The button is enabled by hand; the click runs no action now and, with OnClick cleared, records
  // nothing.
  b->SetEnabled(true);
  ClickOn(b);
  EXPECT_EQ(executed, 1);
}

// ---- keys ---------------------------------------------------------------------------

TEST_F(ButtonTest, SpaceClicksOnReleaseEscapePressesTheCancelButton) {
  auto* b = NewButton(20, 20);
  auto* cancel = NewButton(20, 60);
  cancel->SetCancel(true);
  ShowForm();
  b->SetFocus();
  // Space down only presses the button; the click comes with the key release.
  screen.KeyDown(VK_SPACE, U' ');
  screen.Pump();
  EXPECT_TRUE(b->Down());
  EXPECT_EQ(ClicksOf(b), 0);
  screen.KeyUp(VK_SPACE);
  screen.Pump();
  EXPECT_FALSE(b->Down());
  EXPECT_EQ(ClicksOf(b), 1);
  // Escape clicks the cancel button even though the focus is on b.
  screen.Press(VK_ESCAPE);
  screen.Pump();
  EXPECT_EQ(ClicksOf(cancel), 1);
}

TEST_F(ButtonTest, DefaultButtonIsHotWhileFocusIsOnAControlThatIsNoButton) {
  auto* edit = new TEdit(form);
  edit->SetParent(form);
  edit->SetBounds(20, 100, 80, 22);
  auto* def = NewButton(20, 20);
  auto* other = NewButton(120, 20);
  def->SetDefault(true);
  ShowForm();
  screen.MoveTo({700, 500});
  // With the focus on an edit, the default button reports MouseIn and DefaultActive although the
  // pointer is off the form.
  edit->SetFocus();
  screen.Pump();
  EXPECT_TRUE(def->MouseIn());
  EXPECT_TRUE(def->DefaultActive());
  // It is faded fully to hot, which shows as the hot fill colour at (3, 3).
  EXPECT_EQ(def->MorphStep(), TvxSkinButton::kMorphSteps);
  EXPECT_EQ(At(def, 3, 3), ColorToRGB(0x00D2BDB6));
  // Enter while the edit has the focus clicks the default button.
  screen.Press(VK_RETURN, U'\r');
  screen.Pump();
  EXPECT_EQ(ClicksOf(def), 1);
  // Focusing another button drops the default button's hot look.
  other->SetFocus();
  screen.Pump();
  EXPECT_FALSE(def->MouseIn());
  EXPECT_FALSE(def->DefaultActive());
  EXPECT_EQ(At(def, 3, 3), ColorToRGB(clBtnFace));
  screen.Press(VK_RETURN, U'\r');  // Enter now clicks the focused button
  screen.Pump();
  EXPECT_EQ(ClicksOf(def), 1);
  EXPECT_EQ(ClicksOf(other), 1);
}

// ---- frame animation ------------------------------------------------------------------

TEST_F(ButtonTest, FrameAnimationRunsOnlyWithFrames) {
  auto* skin = new TvxSkinData(form);
  MemSkin m(*skin);
  // A 120x60 picture whose red is x and green is y; the face is its 30x20 corner with 3 px
  // margins.
  const int pic = m.AddPicture(120, 60, [](int x, int y) { return RGB(uint8_t(x), uint8_t(y), 7); });
  auto& d = m.Add<TvxDataSkinButtonControl>("button");
  SetNine(d, pic, {0, 0, 30, 20}, 3, 3, 3, 3);
  d.animateskinrect = {0, 20, 90, 40};  // three frames side by side
  d.animateinterval = 30;
  m.Commit();  // framecount 0: no animation
  auto* b = NewButton(20, 20, 30, 20);
  b->SetCanFocused(false);
  b->SetSkinData(skin);
  ShowForm();
  screen.MoveTo(Center(b));
  // 100 ms of hover leaves the frame at 0, because a frame count of 0 turns the animation off.
  screen.RunFor(100);
  EXPECT_EQ(b->AnimFrame(), 0);
  screen.MoveTo({700, 500});
  screen.Pump();

  d.framecount = 3;
  b->ResolveSkinDef();  // definitions change only with a load; the button copies them
  // Frames are numbered from 1, each a button-wide slice of the strip: frame 1 is x 0..30 and
  // frame 3 is x 60..90.
  EXPECT_EQ(b->AnimationFrame(1), (TRect{0, 20, 30, 40}));
  EXPECT_EQ(b->AnimationFrame(3), (TRect{60, 20, 90, 40}));
  screen.MoveTo(Center(b));
  screen.Pump();
  // Samples taken on entering and then every 30 ms show frames 1, 2, 3, then 0, which holds: the
  // animation runs once.
  std::vector<int> frames{b->AnimFrame()};
  for (int i = 0; i < 4; ++i) {
    screen.RunFor(30);
    frames.push_back(b->AnimFrame());
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 0, 0}));
  // Stacked frames when the button is as wide as the strip.
  d.animateskinrect = {0, 20, 30, 50};
  b->ResolveSkinDef();
  // A 30-wide strip holds the three frames one above the other, each 30 / 3 = 10 px tall, so frame
  // 2 spans y 30..40.
  EXPECT_EQ(b->AnimationFrame(2), (TRect{0, 30, 30, 40}));
}

// ---- glow ---------------------------------------------------------------------------

class GlowTest : public ButtonTest {
 protected:
  // Two button definitions share a grey 40x20 face: "button" has a 50x30 glow picture, "smallglow"
  // a 10x10 one. Both show the glow 5 px up and left.
  void SetUp() override {
    ButtonTest::SetUp();
    skin = new TvxSkinData(form);
    MemSkin m(*skin);
    const int face = m.AddPicture(40, 20, [](int, int) { return RGB(90, 90, 90); });
    const int glow = m.AddPicture(50, 30, [](int, int) { return RGB(255, 200, 0); });
    const int small = m.AddPicture(10, 10, [](int, int) { return RGB(255, 200, 0); });
    for (const char* name : {"button", "smallglow"}) {
      auto& d = m.Add<TvxDataSkinButtonControl>(name);
      SetNine(d, face, {0, 0, 40, 20}, 3, 3, 3, 3);
      d.glowlayerpictureindex = std::string(name) == "button" ? glow : small;
      d.glowlayershowoffsetx = d.glowlayershowoffsety = 5;
    }
    m.Commit();
  }
  TvxSkinData* skin = nullptr;
};

TEST_F(GlowTest, GlowFollowsThePointerAndTheButtonsSize) {
  auto* b = NewButton(60, 60, 70, 25);
  b->SetSkinData(skin);
  ShowForm();
  screen.MoveTo(Center(b));
  screen.Pump();
  ASSERT_NE(b->GlowLayer(), nullptr);
  ASSERT_TRUE(b->GlowLayer()->LayerVisible());
  // Widened by the button's growth over the skin: 50 + 70 - 40, 30 + 25 - 20.
  EXPECT_EQ(b->GlowLayer()->Image()->Width(), 80);
  EXPECT_EQ(b->GlowLayer()->Image()->Height(), 35);
  TRect r;
  GetWindowRect(b->GlowLayer()->LayerHandle(), &r);
  // The layer window's top-left lies 5 px up and left of the button's client origin, the show
  // offset.
  EXPECT_EQ(r.TopLeft(), (TPoint{b->ClientToScreen({0, 0}).X - 5, b->ClientToScreen({0, 0}).Y - 5}));
  screen.MoveTo({700, 500});
  screen.Pump();
  EXPECT_FALSE(b->GlowLayer()->LayerVisible());
  // A glow that would have no size (10 + 20 - 40 wide) is not shown.
  b->SetSkinDataName("smallglow");
  // The button is narrowed to 20 px, so the small glow's width comes to zero or less.
  b->SetBounds(60, 60, 20, 25);
  screen.MoveTo(Center(b));
  screen.Pump();
  EXPECT_FALSE(b->GlowLayer()->LayerVisible());
}

TEST_F(GlowTest, AGlowShownOnlyByAlwaysShowLayeredFrameStaysUntilTheFormMoves) {
  // With button glow frames off in the skin, only the button's own switch can bring a glow.
  skin->SetShowButtonGlowFrames(false);
  auto* b = NewButton(60, 60, 70, 25);
  b->SetSkinData(skin);
  ShowForm();
  screen.MoveTo(Center(b));
  screen.Pump();
  EXPECT_EQ(b->GlowLayer(), nullptr);  // neither switch: no glow
  screen.MoveTo({700, 500});
  screen.Pump();
  // AlwaysShowLayeredFrame alone makes the glow appear on hover.
  b->SetAlwaysShowLayeredFrame(true);
  screen.MoveTo(Center(b));
  screen.Pump();
  ASSERT_NE(b->GlowLayer(), nullptr);
  EXPECT_TRUE(b->GlowLayer()->LayerVisible());
  screen.MoveTo({700, 500});
  screen.Pump();
  EXPECT_TRUE(b->GlowLayer()->LayerVisible());  // stays after the pointer left
  // Moving the form hides the glow, even with the pointer away.
  form->SetBounds(80, 60, form->Width(), form->Height());
  screen.Pump();
  EXPECT_FALSE(b->GlowLayer()->LayerVisible());
  // Hiding the button takes it away as well.
  screen.MoveTo(Center(b));
  screen.Pump();
  EXPECT_TRUE(b->GlowLayer()->LayerVisible());
  b->Hide();
  screen.Pump();
  EXPECT_FALSE(b->GlowLayer()->LayerVisible());
}

}  // namespace
}  // namespace vx::test

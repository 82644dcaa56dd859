// TvxSkinSpeedButton and TvxSkinMenuSpeedButton: the flat look, the tool
// bar's image lists, caption widths, groups, repeat, the accelerator and the
// menu part.
#include <string>
#include <vector>

#include "controls/skin_speedbutton.h"
#include "controls/skin_toolbar.h"
#include "menus/popup_menu.h"
#include "menus/skin_menu.h"
#include "platform/framework/imglist.h"
#include "platform/framework/menus.h"
#include "tests/controls/controls_fixture.h"

namespace vx::test {
namespace {

constexpr TColor kFormColor = RGB(240, 230, 10);
constexpr TColor kHotFill = 0x00D2BDB6;
constexpr TColor kNormal = RGB(10, 200, 10), kHot = RGB(200, 10, 10), kDisabled = RGB(10, 10, 200);

class SpeedButtonTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    MakeForm(500, 300);
    form->SetColor(kFormColor);
  }
  // A 16 x 16 image list of one image in a flat colour.
  TCustomImageList* List(TColor color) {
    auto* il = new TCustomImageList(form, 16, 16);
    TBitmap b;
    b.SetSize(16, 16);
    b.Canvas().Brush().SetColor(color);
    b.Canvas().FillRect({0, 0, 16, 16});
    il->Add(b);
    return il;
  }
  template <class T = TvxSkinSpeedButton>
  T* NewButton(TWinControl* parent, int x, int y, int w = 40, int h = 25) {
    auto* b = new T(form);
    b->SetParent(parent);
    b->SetBounds(x, y, w, h);
    b->OnClick = [this](TObject*) { ++clicks; };
    return b;
  }
  int clicks = 0;
};

TEST_F(SpeedButtonTest, AFlatButtonShowsItsFrameOnlyWhileHotOrDown) {
  auto* b = NewButton(form, 20, 20);
  b->SetFlat(true);
  b->SetGroupIndex(1);
  b->SetAllowAllUp(true);
  ShowForm();
  struct Step {
    const char* name;
    std::function<void()> act;
    TColor middle;
  } steps[] = {
      {"idle: the form shows", [] {}, kFormColor},
      {"hot: the hot face", [&] { screen.MoveTo(ScreenOf(b, 20, 12)); }, kHotFill},
      {"left: the form again", [&] { screen.MoveTo({450, 250}); }, kFormColor},
      {"down: the pressed face", [&] { b->SetDown(true); }, TColor(0x00B59385)},
      {"up again while away: transparent", [&] { b->SetDown(false); }, kFormColor},
  };
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(At(b, 20, 12), s.middle) << s.name;
  }
  EXPECT_TRUE(b->Transparent());
}

TEST_F(SpeedButtonTest, PicturesComeFromTheToolBarsLists) {
  auto* bar = new TvxSkinToolBar(form);
  bar->SetParent(form);
  bar->SetBounds(10, 10, 300, 30);
  bar->SetImages(List(kNormal));
  auto* b = NewButton(bar, 10, 0);
  b->SetImageIndex(0);
  b->SetShowCaption(false);
  ShowForm();
  auto picture = [&] { return At(b, 20, 12); };  // the centre of the centred picture
  EXPECT_EQ(picture(), kNormal);
  // Hot with HotImages set: the hot picture.
  bar->SetHotImages(List(kHot));
  screen.MoveTo(ScreenOf(b, 20, 12));
  EXPECT_EQ(picture(), kHot);
  screen.MoveTo({450, 250});
  EXPECT_EQ(picture(), kNormal);
  // Disabled: grey from Images, or DisabledImages' picture as it is.
  b->SetEnabled(false);
  EXPECT_NE(picture(), kNormal);
  bar->SetDisabledImages(List(kDisabled));
  EXPECT_EQ(picture(), kDisabled);
  // A glyph of its own wins over the bar's lists.
  b->SetEnabled(true);
  TBitmap g;
  g.SetSize(16, 16);
  g.Canvas().Brush().SetColor(RGB(90, 90, 90));
  g.Canvas().FillRect({0, 0, 16, 16});
  g.Canvas().SetPixel(0, 15, RGB(1, 1, 1));  // the transparent colour
  b->SetGlyph(g);
  EXPECT_EQ(picture(), RGB(90, 90, 90));
}

TEST_F(SpeedButtonTest, CaptionWidthsGroupsAndToggling) {
  auto* a = NewButton(form, 10, 10, 60);
  a->SetCaption("&Alpha");
  a->SetWidthWithCaption(60);
  a->SetWidthWithoutCaption(25);
  a->SetShowCaption(false);
  EXPECT_EQ(a->Width(), 25);
  a->SetShowCaption(true);
  EXPECT_EQ(a->Width(), 60);
  // Only one width set: the width stays.
  auto* half = NewButton(form, 10, 40, 50);
  half->SetWidthWithCaption(80);
  half->SetShowCaption(false);
  EXPECT_EQ(half->Width(), 50);

  auto* g1 = NewButton(form, 100, 10);
  auto* g2 = NewButton(form, 150, 10);
  g1->SetGroupIndex(3);
  g2->SetGroupIndex(3);
  auto* t = NewButton(form, 200, 10);
  t->SetCheckedMode(true);
  ShowForm();
  struct Step {
    TvxSkinSpeedButton* clicked;
    bool g1, g2, t;
    int clicks;
  } steps[] = {
      {g1, true, false, false, 1},
      {g2, false, true, false, 2},
      {g2, false, true, false, 2},  // a grouped button without AllowAllUp stays down
      {t, false, true, true, 3},
      {t, false, true, false, 4},
  };
  for (const Step& s : steps) {
    screen.Click(ScreenOf(s.clicked, 10, 10));
    screen.Pump();
    EXPECT_EQ(g1->Down(), s.g1);
    EXPECT_EQ(g2->Down(), s.g2);
    EXPECT_EQ(t->Down(), s.t);
    EXPECT_EQ(clicks, s.clicks);
  }
  g2->SetAllowAllUp(true);
  screen.Click(ScreenOf(g2, 10, 10));
  screen.Pump();
  EXPECT_FALSE(g2->Down());
  // Released outside: up again without a click.
  const int before = clicks;
  screen.Drag(ScreenOf(a, 10, 10), {450, 250}, 3);
  screen.Pump();
  EXPECT_FALSE(a->Down());
  EXPECT_EQ(clicks, before);
  // The caption's accelerator clicks it.
  screen.KeyDown(VK_MENU);
  screen.Press('A', U'a');
  screen.KeyUp(VK_MENU);
  screen.Pump();
  EXPECT_EQ(clicks, before + 1);
}

TEST_F(SpeedButtonTest, RepeatModeClicksAfterTheDelayOnTheClock) {
  auto* b = NewButton(form, 20, 20);
  b->SetRepeatMode(true);
  b->SetRepeatInterval(100);
  ShowForm();
  screen.MoveTo(ScreenOf(b, 10, 10));
  screen.Down();
  screen.Pump();
  EXPECT_EQ(clicks, 0);  // the press performs no click
  screen.RunFor(599);
  EXPECT_EQ(clicks, 0);
  screen.RunFor(1);
  EXPECT_EQ(clicks, 1);  // 500 + RepeatInterval
  screen.RunFor(200);
  EXPECT_EQ(clicks, 3);
  screen.Up();
  screen.Pump();
  EXPECT_EQ(clicks, 4);  // and the release inside
  screen.RunFor(500);
  EXPECT_EQ(clicks, 4);
  EXPECT_FALSE(b->Repeating());
}

TEST_F(SpeedButtonTest, AMenuButtonOpensItsMenuFromItsMenuPartOnly) {
  delete form;
  MakeForm(500, 300, true);
  auto* skin = new TvxSkinData(form);
  velmora->SetSkinData(skin);
  auto* menu = new TvxSkinPopupMenu(form);
  for (const char* c : {"One", "Two"}) {
    auto* it = new TMenuItem(form);
    it->SetCaption(c);
    menu->Items()->Add(it);
  }
  auto* b = NewButton<TvxSkinMenuSpeedButton>(form, 20, 20, 60, 50);
  b->SetSkinPopupMenu(menu);
  b->SetTrackButtonMode(true);
  b->SetNewStyle(true);
  b->SetTrackPosition(vxtpBottom);
  EXPECT_EQ(b->SkinDataName(), "resizetoolbutton");
  std::vector<std::string> events;
  b->OnShowTrackMenu = [&](TObject*) { events.push_back("show"); };
  b->OnHideTrackMenu = [&](TObject*) { events.push_back("hide"); };
  ShowForm();
  struct Case {
    int y;
    bool in;
  } cases[] = {{34, false}, {35, true}, {49, true}, {10, false}};
  for (const Case& c : cases) EXPECT_EQ(b->InMenuZone(30, c.y), c.in) << c.y;
  // A press above the menu part is a plain click.
  screen.Click(ScreenOf(b, 30, 10));
  screen.Pump();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(events.empty());
  // A press in it opens the menu; the button stays down until the menu closes.
  screen.Click(ScreenOf(b, 30, 44));
  screen.Pump();
  EXPECT_TRUE(b->MenuTracking());
  EXPECT_TRUE(b->Down());
  TvxSkinMenu* engine = FindSkinMenuHost(form)->SkinMenu();
  ASSERT_TRUE(engine->Visible());
  engine->CloseMenu();
  screen.Pump();
  EXPECT_FALSE(b->MenuTracking());
  EXPECT_FALSE(b->Down());
  EXPECT_EQ(events, (std::vector<std::string>{"show", "hide"}));
  EXPECT_EQ(clicks, 1);
  // Without a menu that can open (no items) it comes up at once.
  menu->Items()->Clear();
  screen.Click(ScreenOf(b, 30, 44));
  screen.Pump();
  EXPECT_FALSE(b->Down());
  EXPECT_FALSE(b->MenuTracking());
}

TEST_F(SpeedButtonTest, TheHotLookFadesInStepsOf20MsUnlessFlat) {
  auto* skin = new TvxSkinData(form);
  LoadFixtureSkin(*skin);
  skin->SetEnableSkinEffects(true);
  auto* b = NewButton(form, 20, 20);
  b->SetSkinData(skin);
  auto* flat = NewButton(form, 80, 20);
  flat->SetFlat(true);
  flat->SetSkinData(skin);
  ShowForm();
  screen.MoveTo(ScreenOf(b, 10, 10));
  screen.Pump();
  struct Step {
    uint32_t ms;
    int step;
  } steps[] = {{19, 0}, {1, 1}, {40, 3}, {100, 5}};
  for (const Step& s : steps) {
    screen.RunFor(s.ms);
    EXPECT_EQ(b->MorphStep(), s.step);
  }
  screen.MoveTo(ScreenOf(flat, 10, 10));
  screen.RunFor(100);
  EXPECT_EQ(b->MorphStep(), 0);    // faded out again
  EXPECT_EQ(flat->MorphStep(), 0);  // a flat button only repaints
  EXPECT_TRUE(flat->MouseIn());
}

TEST_F(SpeedButtonTest, AnArrowOnlyButtonShowsItsArrowInPlaceOfPictureAndCaption) {
  auto* b = NewButton<TvxSkinMenuSpeedButton>(form, 20, 20, 30, 25);
  b->SetCaption("Hidden");
  b->SetArrowOnly(true);
  b->SetArrowKind(2);  // right
  ShowForm();
  // The arrow's pixels in the middle, in the text colour; nothing else dark.
  int dark = 0, darkOutside = 0;
  for (int y = 1; y < 24; ++y)
    for (int x = 1; x < 29; ++x) {
      const bool isDark = At(b, x, y) == TColor(clBlack);
      dark += isDark;
      if (isDark && (x < 10 || x > 20)) ++darkOutside;
    }
  EXPECT_GT(dark, 5);
  EXPECT_EQ(darkOutside, 0);
}

}  // namespace
}  // namespace vx::test

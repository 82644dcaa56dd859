// TvxSkinToolBar: centring, the scroll buttons (hit codes, client width,
// paging, hot scroll on the manual clock, growing back) and what it hands to
// its speed buttons.
#include <string>

#include "controls/skin_speedbutton.h"
#include "controls/skin_toolbar.h"
#include "platform/framework/stdctrls.h"
#include "tests/controls/controls_fixture.h"

namespace vx::test {
namespace {

class ToolBarTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    MakeForm(600, 300);
  }
  // A tool bar at (20, 20) of w x 30 with n speed buttons of 25 pixels side by side.
  TvxSkinToolBar* NewBar(int w, int n) {
    bar = new TvxSkinToolBar(form);
    bar->SetParent(form);
    bar->SetBounds(20, 20, w, 30);
    bar->SetCanScroll(true);
    for (int i = 0; i < n; ++i) {
      auto* b = new TvxSkinSpeedButton(form);
      b->SetParent(bar);
      b->SetBounds(i * 25, 0, 25, 22);
      b->SetCaption(std::to_string(i));
    }
    ShowForm();
    return bar;
  }
  LRESULT HitAt(int windowX) {
    TRect wr;
    GetWindowRect(bar->Handle(), &wr);
    return SendMessage(bar->Handle(), WM_NCHITTEST, 0, PointToLParam({wr.Left + windowX, wr.Top + 10}));
  }
  // Screen point of window x of the bar.
  TPoint WindowPoint(int windowX) {
    TRect wr;
    GetWindowRect(bar->Handle(), &wr);
    return {wr.Left + windowX, wr.Top + 10};
  }
  TvxSkinToolBar* bar = nullptr;
};

TEST_F(ToolBarTest, ChildrenAreCentredVertically) {
  NewBar(300, 2);
  auto* edit = new TEdit(form);
  edit->SetParent(bar);
  edit->SetBounds(60, 0, 50, 16);
  screen.Pump();
  EXPECT_EQ(bar->Controls(0)->Top(), 4);  // (30 - 22) / 2
  EXPECT_EQ(edit->Top(), 7);              // (30 - 16) / 2, placed by the bar
  bar->Controls(0)->SetTop(0);            // a skinned control centres itself
  EXPECT_EQ(bar->Controls(0)->Top(), 4);
  bar->SetHeight(40);
  EXPECT_EQ(bar->Controls(1)->Top(), 9);
  EXPECT_EQ(edit->Top(), 12);
}

TEST_F(ToolBarTest, ScrollButtonsTakeTheirHitCodesWithoutANewWindow) {
  NewBar(300, 6);  // 150 pixels of buttons fit
  auto* edit = new TEdit(form);
  edit->SetParent(bar);
  edit->SetBounds(150, 0, 40, 18);
  screen.Pump();
  EXPECT_FALSE(bar->ScrollButtonsVisible());
  edit->SetFocus();
  const HWND before = bar->Handle(), editBefore = edit->Handle();
  bar->SetWidth(100);
  EXPECT_TRUE(bar->ScrollButtonsVisible());
  EXPECT_EQ(bar->Handle(), before);
  EXPECT_EQ(edit->Handle(), editBefore);
  EXPECT_TRUE(edit->Focused());
  EXPECT_EQ(bar->ClientWidth(), 76);
  struct Case {
    int x;
    LRESULT hit;
  } cases[] = {{0, HTSCROLLLEFT}, {11, HTSCROLLLEFT}, {12, HTCLIENT}, {87, HTCLIENT}, {88, HTSCROLLRIGHT},
               {99, HTSCROLLRIGHT}};
  for (const Case& c : cases) EXPECT_EQ(HitAt(c.x), c.hit) << c.x;
  EXPECT_EQ(bar->ContentRight(), 189);
  EXPECT_EQ(bar->ViewWidth(), 76);
  // Without children there is nothing to scroll.
  auto* empty = new TvxSkinToolBar(form);
  empty->SetParent(form);
  empty->SetCanScroll(true);
  empty->SetBounds(20, 100, 10, 30);
  screen.Pump();
  EXPECT_FALSE(empty->ScrollButtonsVisible());
}

TEST_F(ToolBarTest, PressingAButtonPagesUntilReleasedAndGrowingScrollsBack) {
  NewBar(100, 8);  // 200 pixels of content in a view of 76
  bar->SetScrollTimerInterval(40);
  TControl* first = bar->Controls(0);
  screen.MoveTo(WindowPoint(95));
  screen.Down();
  screen.Pump();
  EXPECT_EQ(bar->PressedButton(), TvxSkinToolBar::sbRight);
  EXPECT_EQ(bar->ScrollPos(), 0);
  screen.RunFor(40);
  EXPECT_EQ(bar->ScrollPos(), 76);  // one client width a tick
  EXPECT_EQ(first->Left(), -76);
  screen.Up();
  screen.Pump();
  EXPECT_EQ(bar->ScrollPos(), 124);  // one more page at the release, up to the content's end
  EXPECT_EQ(bar->ContentRight(), 199);
  EXPECT_EQ(first->Left(), -124);
  // Growing by 20 brings back 20 pixels of the content's start.
  bar->SetWidth(120);
  EXPECT_EQ(bar->ScrollPos(), 104);
  EXPECT_EQ(first->Left(), -104);
  EXPECT_TRUE(bar->ScrollButtonsVisible());
  // Wider than the content: back to the start, the buttons gone.
  bar->SetWidth(260);
  EXPECT_FALSE(bar->ScrollButtonsVisible());
  EXPECT_EQ(bar->ScrollPos(), 0);
  EXPECT_EQ(first->Left(), 0);
  EXPECT_EQ(bar->ClientWidth(), 260);
}

TEST_F(ToolBarTest, HotScrollPagesWhileThePointerRestsOnAButton) {
  NewBar(100, 12);  // 300 pixels of content
  bar->SetHotScroll(true);
  bar->SetScrollOffset(30);
  bar->SetScrollTimerInterval(50);
  screen.MoveTo(WindowPoint(94));
  screen.Pump();
  EXPECT_EQ(bar->HotButton(), TvxSkinToolBar::sbRight);
  struct Step {
    uint32_t ms;
    int pos;
  } steps[] = {{49, 0}, {1, 30}, {50, 60}, {100, 120}};
  for (const Step& s : steps) {
    screen.RunFor(s.ms);
    EXPECT_EQ(bar->ScrollPos(), s.pos);
  }
  // The pointer leaves the bar: within the 100 ms watch the scrolling stops.
  screen.MoveTo({500, 250});
  screen.RunFor(100);
  const int stopped = bar->ScrollPos();
  EXPECT_EQ(bar->HotButton(), TvxSkinToolBar::sbNone);
  screen.RunFor(500);
  EXPECT_EQ(bar->ScrollPos(), stopped);
  // Back on the left button it scrolls back to the start and stays there.
  screen.MoveTo(WindowPoint(3));
  screen.RunFor(1000);
  EXPECT_EQ(bar->ScrollPos(), 0);
  EXPECT_EQ(bar->Controls(0)->Left(), 0);
}

TEST_F(ToolBarTest, FlatCaptionsAndSkinReachTheSpeedButtons) {
  NewBar(300, 3);
  auto* skin = new TvxSkinData(form);
  LoadFixtureSkin(*skin);
  bar->SetFlat(true);
  bar->SetAutoShowHideCaptions(true);
  bar->SetWidthWithCaptions(300);
  bar->SetWidthWithoutCaptions(200);
  bar->SetShowCaptions(false);
  bar->SetSkinData(skin);
  EXPECT_EQ(bar->Width(), 200);
  for (int i = 0; i < 3; ++i) {
    auto* b = static_cast<TvxSkinSpeedButton*>(bar->Controls(i));
    EXPECT_TRUE(b->Flat());
    EXPECT_TRUE(b->Transparent());
    EXPECT_FALSE(b->ShowCaption());
    EXPECT_EQ(b->SkinData(), skin);
  }
  bar->SetShowCaptions(true);
  EXPECT_EQ(bar->Width(), 300);
  EXPECT_TRUE(static_cast<TvxSkinSpeedButton*>(bar->Controls(0))->ShowCaption());
}

}  // namespace
}  // namespace vx::test

// TvxSkinScrollBar: part rectangles, thumb sizes, range clamps, repeat,
// paging, dragging and OnLastChange.
#include <vector>

#include "controls/skin_scrollbar.h"
#include "tests/controls/controls_fixture.h"

namespace vx::test {
namespace {

class ScrollBarTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    MakeForm(500, 400);
  }
  TvxSkinScrollBar* NewBar(TScrollBarKind kind, int w, int h) {
    auto* b = new TvxSkinScrollBar(form);
    b->SetParent(form);
    b->SetKind(kind);
    b->SetBounds(20, 20, w, h);
    b->OnChange = [this](TObject*) { ++changes; };
    return b;
  }
  TPoint Mid(TvxSkinScrollBar* b, const TRect& r) {
    return ScreenOf(b, r.Left + r.Width() / 2, r.Top + r.Height() / 2);
  }
  int changes = 0;
};

TEST_F(ScrollBarTest, PlainPartRectanglesAndThumbSizes) {
  struct Case {
    const char* name;
    TScrollBarKind kind;
    int w, h;
    bool both;
    int max, page, pos;
    TRect down, up, track, thumb;
  } cases[] = {
      {"horizontal, fixed thumb", sbHorizontal, 200, 19, false, 100, 0, 50,
       {1, 1, 17, 18}, {183, 1, 199, 18}, {17, 1, 183, 18}, {92, 1, 108, 18}},
      {"horizontal, page at the end", sbHorizontal, 200, 19, false, 99, 10, 90,
       {1, 1, 17, 18}, {183, 1, 199, 18}, {17, 1, 183, 18}, {167, 1, 183, 18}},
      {"horizontal, large page", sbHorizontal, 200, 19, false, 99, 50, 0,
       {1, 1, 17, 18}, {183, 1, 199, 18}, {17, 1, 183, 18}, {17, 1, 99, 18}},
      {"horizontal with a corner square", sbHorizontal, 200, 19, true, 100, 0, 0,
       {1, 1, 17, 18}, {164, 1, 180, 18}, {17, 1, 164, 18}, {17, 1, 33, 18}},
      {"vertical", sbVertical, 19, 200, false, 100, 0, 100,
       {1, 1, 18, 17}, {1, 183, 18, 199}, {1, 17, 18, 183}, {1, 167, 18, 183}},
      {"a track shorter than the thumb", sbHorizontal, 45, 19, false, 100, 0, 0,
       {1, 1, 17, 18}, {28, 1, 44, 18}, {17, 1, 28, 18}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* b = NewBar(c.kind, c.w, c.h);
    b->SetBoth(c.both);
    b->SetRange(0, c.max, c.page, c.pos);
    b->LayoutParts();
    EXPECT_EQ(b->Part(TvxSkinScrollBar::kDownButton).R, c.down);
    EXPECT_EQ(b->Part(TvxSkinScrollBar::kUpButton).R, c.up);
    EXPECT_EQ(b->TrackRect(), c.track);
    EXPECT_EQ(b->Part(TvxSkinScrollBar::kThumb).R, c.thumb);
    delete b;
  }
}

TEST_F(ScrollBarTest, SkinnedThumbKeepsItsMinimumAndCrossSize) {
  auto* skin = new TvxSkinData(form);
  LoadFixtureSkin(*skin);
  auto* b = NewBar(sbHorizontal, 200, 17);
  b->SetSkinData(skin);
  b->SetRange(0, 999, 10, 0);  // rint(166 * 10 / 1000) = 2, below thumbminsize 12
  b->LayoutParts();
  EXPECT_EQ(b->TrackRect(), (TRect{17, 0, 183, 17}));
  EXPECT_EQ(b->Part(TvxSkinScrollBar::kUpButton).R, (TRect{183, 0, 200, 17}));
  EXPECT_EQ(b->Part(TvxSkinScrollBar::kDownButton).R, (TRect{0, 0, 17, 17}));
  EXPECT_EQ(b->Part(TvxSkinScrollBar::kThumb).R, (TRect{17, 0, 29, 17}));
  b->SetRange(0, 99, 0, 0);  // no page: thumbminpagesize 8
  b->LayoutParts();
  EXPECT_EQ(b->Part(TvxSkinScrollBar::kThumb).R.Width(), 8);
  ShowForm();
  WriteScreen("scrollbar_fixture");
}

TEST_F(ScrollBarTest, RangeClamps) {
  auto* b = NewBar(sbHorizontal, 200, 19);
  b->SetRange(0, 99, 10, 0);
  b->SetPosition(95);
  EXPECT_EQ(b->Position(), 90);  // Max - PageSize + 1
  b->SetPosition(-5);
  EXPECT_EQ(b->Position(), 0);
  // A page that does not fit from the position is refused, a negative one too.
  b->SetPosition(60);
  b->SetPageSize(41);
  EXPECT_EQ(b->PageSize(), 10);
  b->SetPageSize(40);
  EXPECT_EQ(b->PageSize(), 40);
  b->SetPageSize(-1);
  EXPECT_EQ(b->PageSize(), 40);
  // With a Min other than 0 the fit is measured from Min.
  b->SetRange(50, 149, 10, 100);
  b->SetPageSize(50);
  EXPECT_EQ(b->PageSize(), 50);
  // A smaller Max pulls the position back to Max - PageSize + 1, never below Min.
  b->SetMax(139);
  EXPECT_EQ(b->Position(), 90);
  b->SetMax(120);
  EXPECT_EQ(b->Position(), 71);
  b->SetMax(60);
  EXPECT_EQ(b->Position(), 50);
  // Min = Max without a page: the position stays at Min, the thumb at the start.
  b->SetRange(7, 7, 0, 7);
  b->SetPosition(9);
  EXPECT_EQ(b->Position(), 7);
  b->LayoutParts();
  EXPECT_EQ(b->ThumbOffset(), 0);
  const int before = changes;
  b->SetMin(8);
  EXPECT_EQ(b->Position(), 8);
  EXPECT_EQ(changes, before);  // neither SetMin nor SetMax fires OnChange
}

TEST_F(ScrollBarTest, HoldingTheUpButtonRepeatsAfterTheDelay) {
  auto* b = NewBar(sbHorizontal, 200, 19);
  ShowForm();
  b->LayoutParts();
  const TPoint up = Mid(b, b->Part(TvxSkinScrollBar::kUpButton).R);
  screen.MoveTo(up);
  screen.Down();
  screen.Pump();
  EXPECT_EQ(b->Position(), 1);  // one step at once
  screen.RunFor(549);
  EXPECT_EQ(b->Position(), 1);  // the first tick at 500 ms only ends the delay
  screen.RunFor(1);
  EXPECT_EQ(b->Position(), 2);
  screen.RunFor(100);
  EXPECT_EQ(b->Position(), 4);
  // Off the button the repeat pauses; back on it, it goes on at 50 ms.
  screen.MoveTo({450, 300});
  screen.RunFor(200);
  EXPECT_EQ(b->Position(), 4);
  screen.MoveTo(up);
  screen.RunFor(50);
  EXPECT_EQ(b->Position(), 5);
  screen.Up();
  screen.RunFor(200);
  EXPECT_EQ(b->Position(), 5);
  EXPECT_EQ(b->TimerMode(), TvxSkinScrollBar::tmNone);
  EXPECT_EQ(b->PressedPart(), -1);
}

TEST_F(ScrollBarTest, HoldingOnTheTrackPagesUntilTheThumbPassesThePointer) {
  auto* b = NewBar(sbHorizontal, 200, 19);
  b->SetLargeChange(10);
  int pagesDown = 0;
  b->OnPageDown = [&](TObject*) { ++pagesDown; };
  ShowForm();
  screen.MoveTo(ScreenOf(b, 120, 9));  // the thumb's centre reaches 120 near position 63
  screen.Down();
  screen.RunFor(2000);
  screen.Up();
  screen.Pump();
  EXPECT_EQ(b->Position(), 60);  // the thumb (at 107..123) has reached x 120
  EXPECT_EQ(pagesDown, 6);
  EXPECT_EQ(b->TimerMode(), TvxSkinScrollBar::tmNone);
}

TEST_F(ScrollBarTest, DraggingTheThumbEndsWithOneLastChange) {
  auto* b = NewBar(sbHorizontal, 200, 19);
  int last = 0;
  b->OnLastChange = [&](TObject*) { ++last; };
  ShowForm();
  b->LayoutParts();
  const TPoint from = Mid(b, b->Part(TvxSkinScrollBar::kThumb).R);
  screen.Drag(from, {from.X + 75, from.Y}, 5);  // half of the 150-pixel run
  screen.Pump();
  EXPECT_EQ(b->Position(), 50);
  EXPECT_FALSE(b->Dragging());
  EXPECT_EQ(last, 1);
  // Far beyond the end: clamped.
  b->LayoutParts();
  const TPoint again = Mid(b, b->Part(TvxSkinScrollBar::kThumb).R);
  screen.Drag(again, {again.X + 400, again.Y}, 3);
  screen.Pump();
  EXPECT_EQ(b->Position(), 100);
  EXPECT_EQ(last, 2);
  // Button and track clicks never fire it.
  screen.Click(Mid(b, b->Part(TvxSkinScrollBar::kDownButton).R));
  screen.Click(ScreenOf(b, 30, 9));
  screen.Pump();
  EXPECT_EQ(last, 2);
  EXPECT_EQ(b->Position(), 98);
}

TEST_F(ScrollBarTest, ButtonEventsReplaceTheStep) {
  auto* b = NewBar(sbHorizontal, 200, 19);
  int ups = 0;
  b->OnUpButtonClick = [&](TObject*) { ++ups; };
  ShowForm();
  b->LayoutParts();
  screen.Click(Mid(b, b->Part(TvxSkinScrollBar::kUpButton).R));
  screen.Pump();
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(b->Position(), 0);
}

TEST_F(ScrollBarTest, KeysAndWheelOnlyWhenFocusable) {
  auto* b = NewBar(sbVertical, 19, 200);
  ShowForm();
  screen.MoveTo(ScreenOf(b, 9, 100));
  screen.Wheel(-120);
  screen.Pump();
  EXPECT_EQ(b->Position(), 0);
  b->SetCanFocused(true);
  EXPECT_TRUE(b->TabStop());
  b->SetFocus();
  screen.Press(VK_DOWN);
  screen.Press(VK_DOWN);
  screen.Press(VK_UP);
  screen.Pump();
  EXPECT_EQ(b->Position(), 1);
  EXPECT_TRUE(b->Focused());  // the arrows did not move the focus
  screen.Wheel(-120);
  screen.Pump();
  EXPECT_EQ(b->Position(), 2);
  screen.Wheel(120);
  screen.Pump();
  EXPECT_EQ(b->Position(), 1);
}

TEST_F(ScrollBarTest, PlainBarWithACornerLeavesItAsButtonFace) {
  auto* b = NewBar(sbHorizontal, 200, 19);
  b->SetBoth(true);
  b->SetRange(0, 10, 0, 10);
  ShowForm();
  for (int x : {181, 190, 199}) EXPECT_EQ(At(b, x, 9), ColorToRGB(clBtnFace)) << x;
  EXPECT_EQ(At(b, 164, 1), ColorToRGB(clBtnShadow));  // the up button's frame before it
}

}  // namespace
}  // namespace vx::test

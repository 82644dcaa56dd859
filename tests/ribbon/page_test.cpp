// The scrolling page without a ribbon: the range of its children, the steps
// of its buttons on the manual clock, the hit codes of the buttons, their
// plain look and the capture messages.
#include <string>

#include "platform/framework/extctrls.h"
#include "platform/framework/stdctrls.h"
#include "raster/vx_bitmap.h"
#include "ribbon/ribbon_page.h"
#include "skin/vxMessages.h"
#include "tests/form/form_fixture.h"
#include "tests/support/mem_skin.h"

namespace vx::test {
namespace {

class RibbonPageTest : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    MakeForm(700, 300);
  }
  // A page at (10, 10) of w x 80 holding two panels of 250 side by side
  // (the content ends at x = 500).
  TvxRibbonPage* NewPage(int w) {
    page = new TvxRibbonPage(form);
    page->SetParent(form);
    page->SetAnchors(akLeft | akTop);  // the form's frame must not resize it
    page->SetBounds(10, 10, w, 80);
    for (int i = 0; i < 2; ++i) {
      auto* p = new TPanel(form);
      p->SetParent(page);
      p->SetBounds(i * 250, 0, 250, 60);
    }
    edit = new TEdit(form);
    edit->SetParent(static_cast<TWinControl*>(page->Controls(0)));
    edit->SetBounds(10, 10, 50, 20);
    ShowForm();
    screen.Pump();
    page->UpdateScroll();  // as the ribbon does when it shows a page
    return page;
  }
  // Screen point of window x of the page.
  TPoint WindowPoint(int windowX) {
    TRect wr;
    GetWindowRect(page->Handle(), &wr);
    return {wr.Left + windowX, wr.Top + 40};
  }
  LRESULT HitAt(int windowX) {
    return SendMessage(page->Handle(), WM_NCHITTEST, 0, PointToLParam(WindowPoint(windowX)));
  }
  void Click(int windowX) {
    screen.MoveTo(WindowPoint(windowX));
    screen.Down();
    screen.Pump();
    screen.Up();
    screen.Pump();
  }
  TControl* First() { return page->Controls(0); }
  TControl* Last() { return page->Controls(1); }
  TvxRibbonPage* page = nullptr;
  TEdit* edit = nullptr;  // a grandchild that can take the focus
};

TEST_F(RibbonPageTest, ConstructorDefaults) {
  auto* p = new TvxRibbonPage(form);
  EXPECT_EQ(p->Width(), 150);
  EXPECT_EQ(p->Height(), 30);
  EXPECT_TRUE(p->CanScroll());
  EXPECT_FALSE(p->HotScroll());
  EXPECT_EQ(p->ScrollOffset(), 0);
  EXPECT_EQ(p->ScrollTimerInterval(), 50);
  EXPECT_EQ(p->Anchors(), akLeft | akTop | akRight | akBottom);
  EXPECT_EQ(p->Caption(), "");
  EXPECT_EQ(p->Ribbon(), nullptr);
}

TEST_F(RibbonPageTest, ContentWiderThanThePageShowsTheButtonsAndAStepStopsAtItsEnd) {
  NewPage(300);
  ASSERT_TRUE(page->ButtonsShown());
  EXPECT_EQ(page->ClientWidth(), 276);  // 12 pixels off at each side
  EXPECT_EQ(page->ContentExtent(), 499);
  EXPECT_EQ(page->ViewSize(), 276);
  const HWND before = page->Handle();
  // A quick click on the forward button asks for 276 and gets 224: the
  // content's last pixel on the last client pixel.
  Click(295);
  EXPECT_EQ(page->ScrollPos(), 224);
  EXPECT_EQ(First()->Left(), -224);
  EXPECT_EQ(Last()->Left() + Last()->Width(), page->ClientWidth());
  EXPECT_EQ(page->Handle(), before);  // the buttons came without a new window
  // Held again: the first tick has nothing to scroll and stops the timer.
  page->SetScrollTimerInterval(40);
  screen.MoveTo(WindowPoint(295));
  screen.Down();
  screen.Pump();
  EXPECT_EQ(page->ScrollDirection(), 2);
  screen.RunFor(40);
  EXPECT_EQ(page->ScrollPos(), 224);
  EXPECT_EQ(page->ScrollDirection(), 0);
  screen.Up();
  screen.Pump();
  EXPECT_EQ(page->ScrollPos(), 224);
  // Wide enough for everything: back at the origin, the buttons gone.
  page->SetWidth(600);
  EXPECT_FALSE(page->ButtonsShown());
  EXPECT_EQ(page->ScrollPos(), 0);
  EXPECT_EQ(page->ContentExtent(), 0);
  EXPECT_EQ(First()->Left(), 0);
  EXPECT_EQ(page->ClientWidth(), 600);
  // The buttons come back around a focused grandchild: same windows, focus kept.
  edit->SetFocus();
  const HWND editBefore = edit->Handle();
  page->SetWidth(300);
  EXPECT_TRUE(page->ButtonsShown());
  EXPECT_EQ(page->Handle(), before);
  EXPECT_EQ(edit->Handle(), editBefore);
  EXPECT_TRUE(edit->Focused());
}

TEST_F(RibbonPageTest, WideningWhileScrolledFollowsTheWindowOnlyWhenTheContentEndsInside) {
  struct Case {
    const char* name;
    int offset;  // one step of this many pixels (0: a client width)
    int pos, posAfter;
  } cases[] = {
      {"content ends inside after widening", 0, 224, 174},
      {"content still reaches past the edge", 100, 100, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewPage(300);
    page->SetScrollOffset(c.offset);
    page->ScrollStep(true);
    ASSERT_EQ(page->ScrollPos(), c.pos);
    page->SetWidth(350);
    EXPECT_EQ(page->Growth(), 0);  // used up by the range
    EXPECT_EQ(page->ScrollPos(), c.posAfter);
    EXPECT_EQ(First()->Left(), -c.posAfter);
    EXPECT_EQ(page->ContentExtent(), 499);
    EXPECT_TRUE(page->ButtonsShown());
    delete page;
  }
}

TEST_F(RibbonPageTest, ContentShrinkingWhileScrolledClosesTheGap) {
  NewPage(300);
  page->ScrollStep(true);
  ASSERT_EQ(page->ScrollPos(), 224);
  // The last panel narrows by 100: its edge would leave a gap of 100 at the right.
  Last()->SetWidth(150);
  page->UpdateScroll();
  EXPECT_EQ(page->ScrollPos(), 124);
  EXPECT_EQ(Last()->Left() + Last()->Width(), page->ClientWidth());
  EXPECT_EQ(page->ContentExtent(), 399);
  // Every child hidden: the buttons go, the position stays for their return.
  First()->SetVisible(false);
  Last()->SetVisible(false);
  page->UpdateScroll();
  EXPECT_FALSE(page->ButtonsShown());
  EXPECT_EQ(page->ScrollPos(), 124);
  First()->SetVisible(true);
  Last()->SetVisible(true);
  page->UpdateScroll();
  EXPECT_TRUE(page->ButtonsShown());
  EXPECT_EQ(page->ScrollPos(), 124);
  EXPECT_EQ(First()->Left(), -124);
}

TEST_F(RibbonPageTest, NegativeOffsetAndNonPositiveIntervalAreIgnored) {
  auto* p = new TvxRibbonPage(form);
  p->SetScrollOffset(30);
  p->SetScrollTimerInterval(70);
  struct Case {
    int offset, interval;
    int wantOffset, wantInterval;
  } cases[] = {{-5, 0, 30, 70}, {0, -1, 0, 70}, {12, 1, 12, 1}};
  for (const Case& c : cases) {
    p->SetScrollOffset(c.offset);
    p->SetScrollTimerInterval(c.interval);
    EXPECT_EQ(p->ScrollOffset(), c.wantOffset) << c.offset;
    EXPECT_EQ(p->ScrollTimerInterval(), c.wantInterval) << c.interval;
  }
}

TEST_F(RibbonPageTest, ButtonsAnswerTheirHitCodesUpToTheirFirstColumn) {
  NewPage(300);
  struct Case {
    int x;
    LRESULT hit;
  } cases[] = {{0, HTSCROLLLEFT}, {11, HTSCROLLLEFT}, {12, HTCLIENT}, {287, HTCLIENT},
               {288, HTSCROLLRIGHT},  // the forward button's first column
               {299, HTSCROLLRIGHT}};
  for (const Case& c : cases) EXPECT_EQ(HitAt(c.x), c.hit) << c.x;
  // At design time the buttons are only drawn.
  page->SetDesigning(true);
  EXPECT_TRUE(page->ButtonsShown());
  EXPECT_NE(HitAt(5), HTSCROLLLEFT);
  EXPECT_NE(HitAt(295), HTSCROLLRIGHT);
  page->SetDesigning(false);
  // Without the buttons the page is client all over.
  page->SetWidth(600);
  EXPECT_EQ(HitAt(5), HTCLIENT);
  EXPECT_EQ(HitAt(595), HTCLIENT);
  // Scrolling switched off while scrolled: the content back at the origin, no buttons.
  page->SetWidth(300);
  page->ScrollStep(true);
  ASSERT_EQ(page->ScrollPos(), 224);
  page->SetCanScroll(false);
  EXPECT_FALSE(page->ButtonsShown());
  EXPECT_EQ(First()->Left(), 0);
  EXPECT_EQ(HitAt(295), HTCLIENT);
}

TEST_F(RibbonPageTest, HeldButtonStepsOnTheTimerAndOnceMoreAtTheRelease) {
  NewPage(300);
  page->SetScrollOffset(50);
  page->SetScrollTimerInterval(40);
  screen.MoveTo(WindowPoint(295));
  screen.Down();
  screen.Pump();
  struct Step {
    uint32_t ms;
    int pos;
  } steps[] = {{0, 0}, {39, 0}, {1, 50}, {40, 100}, {80, 200}, {40, 224}, {40, 224}};
  for (const Step& s : steps) {
    screen.RunFor(s.ms);
    EXPECT_EQ(page->ScrollPos(), s.pos) << s.ms;
  }
  screen.Up();
  screen.Pump();
  EXPECT_EQ(page->ScrollPos(), 224);
  // Back: the release adds one step after the ticks.
  screen.MoveTo(WindowPoint(4));
  screen.Down();
  screen.Pump();
  screen.RunFor(40);
  EXPECT_EQ(page->ScrollPos(), 174);
  screen.Up();
  screen.Pump();
  EXPECT_EQ(page->ScrollPos(), 124);
  EXPECT_EQ(page->ScrollDirection(), 0);
  // With HotScroll resting on a button is enough; leaving stops it.
  page->SetHotScroll(true);
  screen.MoveTo(WindowPoint(150));  // over a panel: the leave watch clears the hot button
  screen.RunFor(100);
  screen.MoveTo(WindowPoint(4));
  screen.Pump();
  screen.RunFor(40);
  EXPECT_EQ(page->ScrollPos(), 74);
  screen.MoveTo({650, 250});
  screen.RunFor(100);
  const int stopped = page->ScrollPos();
  screen.RunFor(400);
  EXPECT_EQ(page->ScrollPos(), stopped);
}

TEST_F(RibbonPageTest, CaptureMessagesPaintTheButtonsOnlyWhenShownAndAskedFor) {
  NewPage(300);
  const HWND h = page->Handle();
  struct Case {
    const char* name;
    UINT msg;
    bool dc;
    LPARAM lp;
    bool shown;
    LRESULT result;
    bool painted;
  } cases[] = {
      {"frame to dc", VXM_PAINTFRAMETODC, true, 0, true, kPaintFrameToDCAnswer, true},
      {"frame without dc", VXM_PAINTFRAMETODC, false, 0, true, 0, false},
      {"frame, buttons hidden", VXM_PAINTFRAMETODC, true, 0, false, 0, false},
      {"grab with key", VXM_GRABFRAME, true, kGrabFrameKey, true, kGrabFrameKey, true},
      {"grab with key, buttons hidden", VXM_GRABFRAME, true, kGrabFrameKey, false, kGrabFrameKey, false},
      {"grab without key", VXM_GRABFRAME, true, 0x1234, true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    page->SetWidth(c.shown ? 300 : 600);
    ASSERT_EQ(page->ButtonsShown(), c.shown);
    TvxBitmap target(600, 80);
    target.FillRect(target.BoundsRect(), 0xFFFFFFFFu);
    const WPARAM wp = c.dc ? reinterpret_cast<WPARAM>(target.DC()) : 0;
    EXPECT_EQ(SendMessage(h, c.msg, wp, c.lp), c.result);
    // The plain back button: a shadow frame around button face.
    const TColor inside = PixelColor(target.Pixel(2, 2));
    EXPECT_EQ(inside == ColorToRGB(clBtnFace), c.painted);
    EXPECT_EQ(PixelColor(target.Pixel(0, 2)) == ColorToRGB(clBtnShadow), c.painted);
    EXPECT_EQ(PixelColor(target.Pixel(20, 2)), ColorToRGB(clWhite));  // nothing but the buttons
  }
}

TEST_F(RibbonPageTest, ButtonsLookHotAndPressedInThePlainColours) {
  NewPage(300);
  // The forward button's fill (window x 290, above the arrow).
  auto fill = [&] {
    TvxBitmap b(300, 80);
    page->DrawScrollButton(b.Canvas(), 1);
    return PixelColor(b.Pixel(290, 3));
  };
  EXPECT_EQ(fill(), ColorToRGB(clBtnFace));
  screen.MoveTo(WindowPoint(295));
  screen.Pump();
  EXPECT_EQ(fill(), RGB(182, 189, 210));
  screen.Down();
  screen.Pump();
  EXPECT_EQ(fill(), RGB(133, 147, 181));
  screen.Up();
  screen.MoveTo({650, 250});
  screen.Pump();
  screen.RunFor(100);
  EXPECT_EQ(fill(), ColorToRGB(clBtnFace));
}

}  // namespace
}  // namespace vx::test

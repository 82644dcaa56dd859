// Playing: two animations at once, whatever goes away in the middle of a play
// (the target, the lock window, the animation, its form, the application),
// the slot table running full, and the frame timer after a desktop went down
// in the middle of a play.
#include "platform/framework/extctrls.h"
#include "tests/effects/anim_fixture.h"

namespace vx::test {
namespace {

const std::vector<int> kFrames150 = {13, 27, 40, 53, 67, 80, 93, 100};

TEST_F(AnimTest, TwoAnimationsOnTwoControlsPlayAtOnce) {
  ShowForm();
  TColorBox* wide = AddBox(form, Bounds(10, 10, 100, 60), clRed);   // masks 101 cells wide
  TColorBox* narrow = AddBox(form, Bounds(150, 10, 60, 60), clRed);  // 61 cells wide
  screen.Pump();
  TztAnimation* first = MakeAnimation(150);
  TztAnimation* second = MakeAnimation(150);
  first->BeginAnimation(wide, TRect(0, 0, 100, 60));
  second->BeginAnimation(narrow, TRect(0, 0, 60, 60));
  wide->SetFill(clBlue);
  narrow->SetFill(clGreen);
  // The second starts while the first plays (its Execute runs inside the first's).
  auto* starter = new TTimer(form);
  starter->SetInterval(30);
  starter->SetOnTimer([&](TObject*) {
    starter->SetEnabled(false);
    second->Execute();
  });
  first->Execute();
  EXPECT_EQ(RecordedProgress(101), kFrames150);
  EXPECT_EQ(RecordedProgress(61), kFrames150);
  const auto& frames = RecordedFrames();
  const auto secondStart = std::find_if(frames.begin(), frames.end(), [](auto f) { return f.first == 61; });
  const auto firstEnd = std::find(frames.begin(), frames.end(), std::pair<int, int>(101, 100));
  EXPECT_LT(secondStart, firstEnd);
  EXPECT_EQ(ScreenColor(wide, 50, 30), clBlue);
  EXPECT_EQ(ScreenColor(narrow, 30, 30), clGreen);
  second->EndAnimation();
  first->EndAnimation();
}

// Whatever goes away during a play ends it: the slot stops drawing (ASan sees
// no use of freed memory), Execute returns, and no lock remains once the
// animation is ended or gone.
TEST_F(AnimTest, WhatGoesDuringThePlayEndsItCleanly) {
  struct Case {
    const char* what;
    std::function<void(TztAnimation*, TColorBox*)> act;
    bool allFrames;
  } cases[] = {
      {"target control", [](TztAnimation*, TColorBox* box) { box->Free(); }, false},
      {"lock window", [](TztAnimation*, TColorBox* box) { LockWindowOf(box)->Free(); }, false},
      {"animation", [](TztAnimation* a, TColorBox*) { a->Free(); }, false},
      {"form", [this](TztAnimation*, TColorBox*) { form->Free(); }, false},
      {"animation ended", [](TztAnimation* a, TColorBox*) { a->EndAnimation(); }, false},
      {"application", [](TztAnimation*, TColorBox*) { Application->Terminate(); }, false},
  };
  for (const Case& c : cases) {
    if (!form) {
      form = new TForm(Application);
      form->SetBounds(100, 100, 400, 300);
    }
    ShowForm();
    TColorBox* box = AddBox(form, Bounds(20, 20, 100, 60), clRed);
    screen.Pump();
    TztAnimation* a = MakeAnimation(150);
    const TWeakRef<TztAnimation> animation(a);
    const TWeakRef<TForm> owner(form);
    a->BeginAnimation(box, TRect(0, 0, 100, 60));
    ASSERT_TRUE(a->IsPrepared()) << c.what;
    box->SetFill(clBlue);
    RecordedFrames().clear();
    bool done = false;
    onIdle = [&] {
      if (!done && RecordedFrames().size() == 3) {
        done = true;
        c.act(a, box);
      }
    };
    int finished = 0;
    a->OnFinish = [&](TObject*) { ++finished; };
    a->Execute();
    onIdle = nullptr;
    EXPECT_TRUE(done) << c.what;
    EXPECT_EQ(RecordedFrames().size(), 3u) << c.what;
    EXPECT_EQ(ActiveSlotCount(), 0) << c.what;
    if (TztAnimation* alive = animation.get()) {
      EXPECT_FALSE(alive->Playing()) << c.what;
      EXPECT_EQ(finished, 1) << c.what;
      alive->EndAnimation();
      alive->Free();
    }
    if (Application->Terminated()) {
      EXPECT_STREQ(c.what, "application");
      Application->ClearTerminated();
    }
    EXPECT_EQ(LockedControlCount(), 0) << c.what;
    if (!owner) form = nullptr;
  }
}

// An application that ends in the middle of a play still gets the after image
// on the lock window before the caller ends the animation.
TEST_F(AnimTest, AnEndingApplicationStillShowsTheAfterImage) {
  ShowForm();
  TColorBox* box = AddBox(form, Bounds(20, 20, 100, 60), clRed);
  screen.Pump();
  TztAnimation* a = MakeAnimation(150);
  a->BeginAnimation(box, TRect(0, 0, 100, 60));
  box->SetFill(clBlue);
  onIdle = [&] {
    if (RecordedFrames().size() == 2) Application->Terminate();
  };
  a->Execute();
  EXPECT_EQ(RecordedFrames().size(), 2u);
  EXPECT_TRUE(IsControlLocked(box));
  EXPECT_EQ(ScreenColor(box, 50, 30), clBlue);
  a->EndAnimation();
  Application->ClearTerminated();
}

// With all 201 slots taken a play is skipped; freed slots are used again.
TEST_F(AnimTest, AFullSlotTableSkipsThePlay) {
  TztAnimationRec rec(nullptr);
  rec.SetEffect(RecorderEffect());
  auto before = std::make_shared<TztBitmap>(4, 4), after = std::make_shared<TztBitmap>(4, 4);
  TBitmap canvas(4, 4);
  std::vector<TztSlotId> ids;
  for (int i = 0; i < kAnimationSlotCount; ++i) {
    ids.push_back(StartSlot(canvas.Canvas(), 0, 0, rec, after, before));
    ASSERT_TRUE(ids.back());
  }
  EXPECT_FALSE(StartSlot(canvas.Canvas(), 0, 0, rec, after, before));
  EXPECT_FALSE(PlayAnimation(canvas.Canvas(), 0, 0, rec, after, before));
  FinishSlot(ids[7].Index, false);
  const TztSlotId again = StartSlot(canvas.Canvas(), 0, 0, rec, after, before);
  EXPECT_EQ(again.Index, 7);
  EXPECT_FALSE(SlotPlaying(ids[7]));
  EXPECT_TRUE(SlotPlaying(again));
  for (int i = 0; i < kAnimationSlotCount; ++i) FinishSlot(i, false);
  EXPECT_FALSE(FrameTimer().Enabled());
}

// Tests start many desktops. A desktop that goes down while a slot plays takes
// the frame timer's window-system timer with it; the next play on a new
// desktop starts it again, and the old slot goes on there too.
TEST(FrameTimer, RunsAgainOnANewDesktopAfterOneWentDownMidPlay) {
  RecorderEffect();
  RecordedFrames().clear();
  TztAnimationRec rec(nullptr);
  rec.SetEffect(RecorderEffect());
  rec.SetTime(50);
  auto small = std::make_shared<TztBitmap>(10, 10), smallAfter = std::make_shared<TztBitmap>(10, 10);
  auto wide = std::make_shared<TztBitmap>(20, 10), wideAfter = std::make_shared<TztBitmap>(20, 10);
  TBitmap canvasA(10, 10), canvasB(20, 10);
  TztSlotId first;
  {
    THeadlessScreen one(320, 240);
    first = StartSlot(canvasA.Canvas(), 0, 0, rec, smallAfter, small);
    ASSERT_TRUE(first);
    EXPECT_TRUE(FrameTimer().Running());
    one.RunFor(20);
    EXPECT_EQ(RecordedProgress(11), (std::vector<int>{40}));
  }
  THeadlessScreen two(320, 240);
  EXPECT_FALSE(FrameTimer().Running());
  EXPECT_TRUE(SlotPlaying(first));
  SetWaitHook([&two] {
    const int64_t due = NextTimerDue();
    if (due < 0) return false;
    two.Clock().AdvanceTo(due);
    return true;
  });
  EXPECT_TRUE(PlayAnimation(canvasB.Canvas(), 0, 0, rec, wideAfter, wide));
  SetWaitHook([] { return false; });
  EXPECT_EQ(RecordedProgress(21), (std::vector<int>{40, 80, 100}));
  EXPECT_EQ(RecordedProgress(11), (std::vector<int>{40, 80, 100}));
  EXPECT_FALSE(SlotPlaying(first));
  EXPECT_FALSE(FrameTimer().Running());
}

}  // namespace
}  // namespace vx::test

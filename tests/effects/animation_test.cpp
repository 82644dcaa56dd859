// The animation component: its settings and their limits, the frames a play
// shows on the manual clock, plays that show no frames, the random selection,
// the bitmap animation and the events around a play.
#include <set>

#include "tests/effects/anim_fixture.h"

namespace vx::test {
namespace {

TEST(AnimationSettings, DefaultsAndLimits) {
  TztAnimationRec rec(nullptr);
  EXPECT_EQ(rec.Effect(), kRandomEffectName);
  EXPECT_EQ(rec.Time(), 400);
  EXPECT_EQ(rec.Resolution(), 1);
  EXPECT_EQ(rec.TileCount(), 1);
  EXPECT_EQ(rec.Rotation(), krNone);
  EXPECT_FALSE(rec.Enabled());
  EXPECT_TRUE(rec.Bitmap().Surface() == nullptr || rec.Bitmap().Surface()->IsEmpty());

  struct Case {
    void (TztAnimationRec::*set)(int);
    int (TztAnimationRec::*get)() const;
    int given, stored;
  } cases[] = {
      {&TztAnimationRec::SetTime, &TztAnimationRec::Time, 10, 50},
      {&TztAnimationRec::SetTime, &TztAnimationRec::Time, 51, 51},
      {&TztAnimationRec::SetTime, &TztAnimationRec::Time, 9000, 9000},
      {&TztAnimationRec::SetTime, &TztAnimationRec::Time, 9001, 9000},
      {&TztAnimationRec::SetResolution, &TztAnimationRec::Resolution, 0, 1},
      {&TztAnimationRec::SetResolution, &TztAnimationRec::Resolution, -3, 1},
      {&TztAnimationRec::SetResolution, &TztAnimationRec::Resolution, 10, 10},
      {&TztAnimationRec::SetResolution, &TztAnimationRec::Resolution, 11, 10},
      {&TztAnimationRec::SetTileCount, &TztAnimationRec::TileCount, 25, 20},
      {&TztAnimationRec::SetTileCount, &TztAnimationRec::TileCount, 0, 1},
      {&TztAnimationRec::SetTileCount, &TztAnimationRec::TileCount, 7, 7},
  };
  for (const Case& c : cases) {
    TztAnimationRec r(nullptr);
    (r.*c.set)(c.given);
    EXPECT_EQ((r.*c.get)(), c.stored) << c.given;
  }
}

TEST(AnimationSettings, AssignCopiesAllSevenAndTheBitmapIsACopy) {
  TztAnimationRec a(nullptr), b(nullptr);
  TBitmap pic(4, 3);
  pic.Canvas().Brush().SetColor(clBlue);
  pic.Canvas().FillRect(TRect(0, 0, 4, 3));
  a.SetEffect("[ SLIDE ] - Corner");
  a.SetTime(700);
  a.SetResolution(3);
  a.SetTileCount(4);
  a.SetRotation(krRotate270);
  a.SetBitmap(&pic);
  a.SetEnabled(true);
  pic.SetSize(1, 1);  // the animation keeps its own copy
  b.Assign(a);
  EXPECT_EQ(b.Effect(), "[ SLIDE ] - Corner");
  EXPECT_EQ(b.Time(), 700);
  EXPECT_EQ(b.Resolution(), 3);
  EXPECT_EQ(b.TileCount(), 4);
  EXPECT_EQ(b.Rotation(), krRotate270);
  EXPECT_TRUE(b.Enabled());
  ASSERT_EQ(b.Bitmap().Width(), 4);
  EXPECT_EQ(b.Bitmap().Height(), 3);
  // Anything else is refused.
  TComponent other(nullptr);
  EXPECT_THROW(b.Assign(&other), std::exception);
}

// A list keeps its animations: destroying the list destroys them, destroying
// one takes it out of its list, and an animation moves between lists.
TEST(AnimationList, OwnsItsAnimationsAndLetsThemGo) {
  TComponent owner(nullptr);
  auto* list = new TztAnimationList(&owner);
  auto* other = new TztAnimationList(&owner);
  TztAnimation* a = list->Add();
  TztAnimation* b = list->Add();
  TztAnimation* c = list->Add();
  EXPECT_EQ(a->Owner(), &owner);
  EXPECT_EQ(list->Count(), 3);
  EXPECT_EQ(b->ParentComponent(), list);
  b->Free();
  EXPECT_EQ(list->Count(), 2);
  EXPECT_EQ(list->IndexOf(c), 1);
  c->SetParentComponent(other);
  c->SetParentComponent(&owner);  // not a list: stays where it is
  EXPECT_EQ(c->List(), other);
  EXPECT_EQ(list->Count(), 1);
  const TWeakRef<TztAnimation> first(a), moved(c);
  list->Free();
  EXPECT_FALSE(first);
  EXPECT_TRUE(moved);
  EXPECT_EQ(owner.ComponentCount(), 2);  // the other list and its animation
}

// On the manual clock every frame advances 20 ms of nominal time: Time 150
// shows p = 13 ... 100, Time 50 p = 40, 80, 100; each frame reaches the
// screen, and the after image is shown at the end.
TEST_F(AnimTest, FramesFollowTheNominalClockThenTheAfterImage) {
  struct Case {
    int time;
    std::vector<int> progress;
  } cases[] = {{150, {13, 27, 40, 53, 67, 80, 93, 100}}, {50, {40, 80, 100}}};
  ShowForm();
  TColorBox* box = AddBox(form, Bounds(20, 20, 100, 60), clRed);
  screen.Pump();
  for (const Case& c : cases) {
    box->SetFill(clRed);
    screen.Pump();
    RecordedFrames().clear();
    TztAnimation* a = MakeAnimation(c.time);
    a->BeginAnimation(box, TRect(0, 0, 100, 60));
    ASSERT_TRUE(a->IsPrepared());
    box->SetFill(clBlue);
    std::vector<TColor> shown;
    onIdle = [&] { shown.push_back(ScreenColor(box, 50, 30)); };
    a->Execute();
    onIdle = nullptr;
    shown.push_back(ScreenColor(box, 50, 30));
    EXPECT_EQ(RecordedProgress(101), c.progress) << c.time;
    // The before image first, then red fades out and blue in, one step per
    // frame, and the last frame is the after image.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown.front(), clRed);
    EXPECT_EQ(shown.back(), clBlue);
    std::set<TColor> distinct(shown.begin(), shown.end());
    EXPECT_EQ(distinct.size(), c.progress.size() + 1) << c.time;
    for (size_t i = 1; i < shown.size(); ++i) {
      EXPECT_LE(GetRValue(shown[i]), GetRValue(shown[i - 1]));
      EXPECT_GE(GetBValue(shown[i]), GetBValue(shown[i - 1]));
    }
    EXPECT_EQ(ScreenColor(box, 50, 30), clBlue);
    EXPECT_TRUE(a->IsPrepared());
    a->EndAnimation();
    EXPECT_FALSE(a->IsPrepared());
    EXPECT_EQ(a->BeforeImage(), nullptr);
    EXPECT_EQ(a->AfterImage(), nullptr);
    a->Free();
  }
}

// Plays that show no frame draw the after image at once: images of different
// sizes (the composer would read the after image with the before image's
// geometry), an unknown effect, a missing or empty before image.
TEST_F(AnimTest, WithoutFramesTheAfterImageIsDrawnAtOnce) {
  TztBitmap red(20, 10), blue(30, 10), blueSame(20, 10), empty;
  red.Fill(0xFFFF0000u);
  blue.Fill(0xFF0000FFu);
  blueSame.Fill(0xFF0000FFu);
  struct Case {
    const char* what;
    const TztBitmap* before;
    const TztBitmap* after;
    std::string effect;
  } cases[] = {
      {"different sizes", &red, &blue, RecorderEffect()},
      {"unknown effect", &red, &blueSame, "[ FADE ] - NoSuchEffect"},
      {"no before image", nullptr, &blueSame, RecorderEffect()},
      {"empty before image", &empty, &blueSame, RecorderEffect()},
  };
  for (const Case& c : cases) {
    RecordedFrames().clear();
    TztAnimation* a = MakeAnimation(150, c.effect);
    a->SetBeforeImage(c.before);
    a->SetAfterImage(c.after);
    TBitmap canvas(40, 20);
    canvas.Canvas().Brush().SetColor(clWhite);
    canvas.Canvas().FillRect(TRect(0, 0, 40, 20));
    int started = 0, finished = 0;
    a->OnStart = [&](TObject*) { ++started; };
    a->OnFinish = [&](TObject*) { ++finished; };
    a->ExecuteOn(canvas.Canvas(), 2, 3);
    EXPECT_TRUE(RecordedFrames().empty()) << c.what;
    EXPECT_EQ(GetPixel(canvas.DC(), 5, 5), clBlue) << c.what;
    EXPECT_EQ(GetPixel(canvas.DC(), 1, 1), clWhite) << c.what;
    EXPECT_EQ(started, 1) << c.what;
    EXPECT_EQ(finished, 1) << c.what;
    EXPECT_EQ(ActiveSlotCount(), 0) << c.what;
    a->Free();
  }
  // Without an after image nothing happens at all.
  TztAnimation* a = MakeAnimation(150);
  a->SetBeforeImage(&red);
  TBitmap canvas(40, 20);
  canvas.Canvas().Brush().SetColor(clWhite);
  canvas.Canvas().FillRect(TRect(0, 0, 40, 20));
  a->ExecuteOn(canvas.Canvas(), 0, 0);
  EXPECT_EQ(GetPixel(canvas.DC(), 5, 5), clWhite);
}

// The setters keep copies with alpha 255; the caller's images stay its own.
TEST_F(AnimTest, ImageSettersCopyWithOpaqueAlpha) {
  TztAnimation* a = MakeAnimation(150);
  auto picture = std::make_unique<TztBitmap>(3, 2);
  picture->Fill(0x40112233u);
  a->SetBeforeImage(picture.get());
  a->SetAfterImage(picture.get());
  picture.reset();
  ASSERT_NE(a->BeforeImage(), nullptr);
  ASSERT_NE(a->AfterImage(), nullptr);
  EXPECT_NE(a->BeforeImage(), a->AfterImage());
  EXPECT_EQ(a->BeforeImage()->Pixel(2, 1), 0xFF112233u);
  EXPECT_EQ(a->AfterImage()->Pixel(0, 0), 0xFF112233u);
  a->SetBeforeImage(nullptr);
  EXPECT_EQ(a->BeforeImage(), nullptr);
}

// OnStart fires before the play, OnFinish after it; Playing is true only while
// the frames run.
TEST_F(AnimTest, EventsAroundThePlay) {
  TztBitmap red(20, 10), blue(20, 10);
  red.Fill(0xFFFF0000u);
  blue.Fill(0xFF0000FFu);
  TztAnimation* a = MakeAnimation(50);
  a->SetBeforeImage(&red);
  a->SetAfterImage(&blue);
  std::vector<std::string> log;
  a->OnStart = [&](TObject* sender) { log.push_back(sender == a && !a->Playing() ? "start" : "bad start"); };
  a->OnFinish = [&](TObject* sender) { log.push_back(sender == a && !a->Playing() ? "finish" : "bad finish"); };
  onIdle = [&] {
    if (a->Playing() && (log.empty() || log.back() != "playing")) log.push_back("playing");
  };
  TBitmap canvas(20, 10);
  a->ExecuteOn(canvas.Canvas(), 0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "playing", "finish"}));
  EXPECT_EQ(RecordedProgress(21), (std::vector<int>{40, 80, 100}));
}

// The random selection seeds the generator from the clock: the same time
// picks the same procedure, and over many times every registered procedure
// (slide and manual ones too) comes up.
TEST_F(AnimTest, RandomSelectionRepeatsOnTheClockAndReachesEveryProcedure) {
  std::set<std::string> picked;
  std::set<int> groups;
  for (int i = 0; i < 3000; ++i) {
    screen.Clock().Advance(997);
    const TztProcItem* item = PickRandomEffect();
    ASSERT_NE(item, nullptr);
    picked.insert(item->DisplayName);
    groups.insert(item->Group);
    EXPECT_EQ(PickRandomEffect(), item);
  }
  EXPECT_EQ(picked.size(), EffectProcs().size());
  EXPECT_EQ(groups, (std::set<int>{0, 1, 2}));

  // An animation with the random name plays one of them to the after image.
  TztBitmap red(20, 10), blue(20, 10);
  red.Fill(0xFFFF0000u);
  blue.Fill(0xFF0000FFu);
  TztAnimation* a = MakeAnimation(100, kRandomEffectName);
  a->SetBeforeImage(&red);
  a->SetAfterImage(&blue);
  int frames = 0;
  std::string playing;
  onIdle = [&] {
    if (!a->Playing()) return;
    ++frames;
    for (int i = 0; i < kAnimationSlotCount; ++i)
      if (*SlotEffectName(i)) playing = SlotEffectName(i);
  };
  TBitmap canvas(20, 10);
  a->ExecuteOn(canvas.Canvas(), 0, 0);
  EXPECT_GE(frames, 5);
  EXPECT_NE(FindEffectProc(playing), nullptr) << playing;
  EXPECT_EQ(GetPixel(canvas.DC(), 10, 5), clBlue);
}

// The bitmap animation: the threshold picture's blue channel decides where the
// after image comes first (mask = threshold + 510 p / 100 - 255).
TEST_F(AnimTest, BitmapAnimationFollowsTheThresholdPicture) {
  TBitmap threshold(2, 1);
  SetPixel(threshold.DC(), 0, 0, RGB(0, 0, 0));
  SetPixel(threshold.DC(), 1, 0, RGB(0, 0, 255));
  TztBitmap red(40, 10), blue(40, 10);
  red.Fill(0xFFFF0000u);
  blue.Fill(0xFF0000FFu);
  TztAnimation* a = MakeAnimation(100, kBitmapEffectName);
  a->SetBitmap(&threshold);
  a->SetBeforeImage(&red);
  a->SetAfterImage(&blue);
  TBitmap canvas(40, 10);
  std::vector<std::pair<TColor, TColor>> shown;  // left and right half
  onIdle = [&] {
    if (a->Playing()) shown.emplace_back(GetPixel(canvas.DC(), 5, 5), GetPixel(canvas.DC(), 35, 5));
  };
  a->ExecuteOn(canvas.Canvas(), 0, 0);
  ASSERT_GE(shown.size(), 3u);
  // After the second frame (p = 40): the right half is mostly blue, the left still red.
  EXPECT_EQ(shown[2].first, clRed);
  EXPECT_GT(GetBValue(shown[2].second), 3 * GetRValue(shown[2].second));
  EXPECT_EQ(GetPixel(canvas.DC(), 5, 5), clBlue);
  EXPECT_EQ(GetPixel(canvas.DC(), 35, 5), clBlue);
}

}  // namespace
}  // namespace vx::test

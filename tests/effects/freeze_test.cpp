// Locking: where the lock window lies, what the screen shows while a control
// is locked, a second lock on the same control, the lock popup of a form
// (following its moves, hiding with it, its region), and input that arrives
// while a lock is being laid.
#include "platform/framework/stdctrls.h"
#include "tests/effects/anim_fixture.h"

namespace vx::test {
namespace {

// A box with a one-pixel black border of its own (non-client area).
class TBorderedBox : public TColorBox {
 public:
  explicit TBorderedBox(TComponent* owner) : TColorBox(owner) {}

 protected:
  void CreateParams(TCreateParams& p) override {
    TColorBox::CreateParams(p);
    p.Style |= WS_BORDER;
  }
  void WndProc(TMessage& m) override {
    if (m.Msg == WM_NCPAINT && HandleAllocated()) {
      HDC dc = GetWindowDC(Handle());
      FillSolidRect(dc, TRect(0, 0, Width(), Height()), clBlack);
      ReleaseDC(Handle(), dc);
      m.Result = 0;
      return;
    }
    TColorBox::WndProc(m);
  }
};

// A windowless control passed to BeginAnimation animates its area of the
// parent: the area in the parent's window coordinates (past its border), the
// lock a sibling of the parent over exactly that area.
TEST_F(AnimTest, AGraphicControlLocksItsAreaOfTheParent) {
  ShowForm();
  auto* box = new TBorderedBox(form);
  box->SetBounds(20, 20, 200, 100);
  box->SetParent(form);
  auto* mark = new TColorMark(form);
  mark->SetBounds(30, 10, 40, 20);
  mark->SetParent(box);
  screen.Pump();
  TztAnimation* a = MakeAnimation(150);
  a->BeginAnimation(mark, TRect(0, 0, 40, 20));
  ASSERT_TRUE(a->IsPrepared());
  EXPECT_EQ(a->Control(), box);
  EXPECT_EQ(a->Area(), TRect(31, 11, 71, 31));
  TztLockControl* lock = LockWindowOf(box);
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(lock->Parent(), form);
  EXPECT_EQ(lock->BoundsRect(), TRect(51, 31, 91, 51));
  EXPECT_EQ(a->LockCanvas(), &lock->Canvas());
  // The captured image is the mark (lime), not the box around it.
  ASSERT_NE(a->BeforeImage(), nullptr);
  EXPECT_EQ(PixelColor(a->BeforeImage()->Pixel(20, 10)), clLime);
  a->EndAnimation();
  EXPECT_EQ(LockWindowOf(box), nullptr);
}

// While a control is locked the screen over the area keeps the before image
// although the control changed underneath; outside the area the change shows;
// after EndAnimation the control shows and no lock window remains. For a child
// control and for a form (its lock popup).
TEST_F(AnimTest, TheLockedAreaShowsTheBeforeImageUntilTheEnd) {
  ShowForm();
  TColorBox* box = AddBox(form, Bounds(20, 20, 200, 100), clRed);
  screen.Pump();
  struct Case {
    const char* what;
    std::function<void(TztAnimation*)> begin;
    std::function<void(TColor)> change;
    TPoint inside, outside;  // screen points
  } cases[] = {
      {"child control", [&](TztAnimation* a) { a->BeginAnimation(box, TRect(0, 0, 100, 100)); },
       [&](TColor c) { box->SetFill(c); }, box->ClientToScreen({50, 50}), box->ClientToScreen({150, 50})},
      {"form", [&](TztAnimation* a) { a->BeginFormAnimation(form, TRect(0, 0, 150, 300)); },
       [&](TColor c) { box->SetFill(c); }, box->ClientToScreen({50, 50}), box->ClientToScreen({180, 50})},
  };
  for (const Case& c : cases) {
    c.change(clRed);
    screen.Pump();
    TztAnimation* a = MakeAnimation(150);
    c.begin(a);
    ASSERT_TRUE(a->IsPrepared()) << c.what;
    EXPECT_EQ(LockedControlCount(), 1) << c.what;
    c.change(clBlue);
    screen.Pump();
    EXPECT_EQ(ScreenColor(c.inside), clRed) << c.what;
    EXPECT_EQ(ScreenColor(c.outside), clBlue) << c.what;
    a->EndAnimation();
    screen.Pump();
    EXPECT_EQ(ScreenColor(c.inside), clBlue) << c.what;
    EXPECT_EQ(LockedControlCount(), 0) << c.what;
    int lockWindows = 0;
    for (int i = 0; i < Application->ComponentCount(); ++i)
      lockWindows += dynamic_cast<TztLockControl*>(Application->Components(i)) ? 1 : 0;
    EXPECT_EQ(lockWindows, 0) << c.what;
    a->Free();
  }
}

// A second Begin on a locked control (by another animation) leaves the first
// lock alone and keeps nothing; Begin again on the prepared animation keeps
// the first capture.
TEST_F(AnimTest, ASecondBeginLeavesTheFirstLockAlone) {
  ShowForm();
  TColorBox* box = AddBox(form, Bounds(20, 20, 100, 60), clRed);
  screen.Pump();
  TztAnimation* first = MakeAnimation(150);
  TztAnimation* second = MakeAnimation(150);
  first->BeginAnimation(box, TRect(0, 0, 100, 60));
  TztLockControl* lock = LockWindowOf(box);
  ASSERT_NE(lock, nullptr);
  box->SetFill(clBlue);
  screen.Pump();
  second->BeginAnimation(box, TRect(0, 0, 100, 60));
  EXPECT_FALSE(second->IsPrepared());
  EXPECT_EQ(second->Control(), nullptr);
  EXPECT_EQ(second->BeforeImage(), nullptr);
  first->BeginAnimation(box, TRect(0, 0, 50, 60));
  EXPECT_EQ(first->Area(), TRect(0, 0, 100, 60));
  EXPECT_EQ(PixelColor(first->BeforeImage()->Pixel(10, 10)), clRed);
  second->Execute();
  second->EndAnimation();
  EXPECT_EQ(LockWindowOf(box), lock);
  first->EndAnimation();
  EXPECT_EQ(LockWindowOf(box), nullptr);
}

// The lock popup of a form follows the form's moves and hides with it; the
// hook it needs is on the form's window, not in the form's WindowProc.
TEST_F(AnimTest, TheFormsLockPopupFollowsItsMovesAndHidesWithIt) {
  ShowForm();
  AddBox(form, Bounds(20, 20, 100, 60), clRed);
  screen.Pump();
  const auto* windowProcBefore = form->WindowProc.target_type().name();
  TztAnimation* a = MakeAnimation(150);
  a->BeginFormAnimation(form, TRect(10, 10, 110, 70));
  TztLockControl* lock = LockWindowOf(form);
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(lock->Parent(), nullptr);
  EXPECT_NE(GetWindowLong(lock->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  EXPECT_STREQ(form->WindowProc.target_type().name(), windowProcBefore);
  EXPECT_EQ(GetActiveWindow(), form->Handle());
  TRect before, after;
  GetWindowRect(lock->Handle(), &before);
  EXPECT_EQ(before.TopLeft(), form->ClientToScreen({10, 10}));
  EXPECT_EQ(before.Width(), 100);
  form->SetBounds(form->Left() + 25, form->Top() + 10, form->Width(), form->Height());
  screen.Pump();
  GetWindowRect(lock->Handle(), &after);
  EXPECT_EQ(after, before.Offset(25, 10));
  form->Hide();
  screen.Pump();
  EXPECT_FALSE(IsWindowVisible(lock->Handle()));
  a->EndAnimation();
  EXPECT_EQ(LockedControlCount(), 0);
  // The hook went with the lock: moving the form again is harmless.
  form->Show();
  form->SetBounds(form->Left() + 5, form->Top(), form->Width(), form->Height());
  screen.Pump();
}

// Unlocking with Show shows the control and brings it to the top before the
// lock goes; a form that is not fsStayOnTop does not stay topmost.
TEST_F(AnimTest, UnlockingWithShowShowsTheControlFirst) {
  ShowForm();
  form->Hide();
  screen.Pump();
  auto image = std::make_shared<TztBitmap>(50, 40);
  TztLockControl* lock = LockControl(form, TRect(0, 0, 50, 40), image);
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(LockControl(form, TRect(0, 0, 10, 10), image), nullptr);
  EXPECT_TRUE(IsWindowVisible(lock->Handle()));
  UnlockControl(form, true);
  screen.Pump();
  EXPECT_TRUE(form->Visible());
  EXPECT_TRUE(IsWindowVisible(form->Handle()));
  EXPECT_EQ(GetWindowLong(form->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  EXPECT_FALSE(IsControlLocked(form));
  // Nothing to lock: an empty area, no control.
  EXPECT_EQ(LockControl(form, TRect(5, 5, 5, 20), image), nullptr);
  EXPECT_EQ(LockControl(nullptr, TRect(0, 0, 5, 5), image), nullptr);
}

// The form's window region is in window coordinates; the popup's region is
// the part of it inside the locked rectangle, moved to the popup's origin.
TEST_F(AnimTest, TheLockPopupTakesTheFormsRegionInItsOwnCoordinates) {
  ShowForm();
  const TRect window(0, 0, form->Width(), form->Height());
  const TRegion rgn = TRegion(window).Subtract(TRegion(TRect(60, 50, 70, 60)));
  SetWindowRgn(form->Handle(), rgn, true);
  TztAnimation* a = MakeAnimation(150);
  a->BeginAnimation(form, TRect(40, 40, 140, 100));
  TztLockControl* lock = LockWindowOf(form);
  ASSERT_NE(lock, nullptr);
  TRegion popup;
  ASSERT_NE(GetWindowRgn(lock->Handle(), popup), 0);
  EXPECT_EQ(popup.Bounds(), TRect(0, 0, 100, 60));
  EXPECT_FALSE(popup.Contains(20, 10));
  EXPECT_FALSE(popup.Contains(29, 19));
  EXPECT_TRUE(popup.Contains(30, 10));
  EXPECT_TRUE(popup.Contains(99, 59));
  a->EndAnimation();
}

// Input queued before a Begin is handled while the lock is laid: a click whose
// handler runs a page change of its own finds the animation prepared (the
// demo's skip) or the control locked, and no lock is left behind.
TEST_F(AnimTest, AClickQueuedBeforeBeginFindsTheLockRecorded) {
  ShowForm();
  TColorBox* box = AddBox(form, Bounds(20, 20, 100, 60), clRed);
  auto* button = new TButton(form);
  button->SetBounds(20, 100, 80, 25);
  button->SetParent(form);
  screen.Pump();
  TztAnimation* a = MakeAnimation(50);
  TztAnimation* other = MakeAnimation(50);
  struct Case {
    const char* what;
    TztAnimation* used;
  } cases[] = {{"same animation", a}, {"another animation", other}};
  for (const Case& c : cases) {
    int clicks = 0, skipped = 0;
    button->OnClick = [&](TObject*) {
      ++clicks;
      if (c.used->IsPrepared()) {
        ++skipped;
        return;
      }
      c.used->BeginAnimation(box, TRect(0, 0, 100, 60));
      box->SetFill(clGreen);
      c.used->Execute();
      c.used->EndAnimation();
    };
    screen.Click(button->ClientToScreen({10, 10}));
    a->BeginAnimation(box, TRect(0, 0, 100, 60));
    EXPECT_EQ(clicks, 1) << c.what;
    EXPECT_EQ(skipped, c.used == a ? 1 : 0) << c.what;
    EXPECT_TRUE(a->IsPrepared()) << c.what;
    box->SetFill(clBlue);
    a->Execute();
    a->EndAnimation();
    screen.Pump();
    EXPECT_EQ(LockedControlCount(), 0) << c.what;
    EXPECT_EQ(ScreenColor(box, 50, 30), clBlue) << c.what;
  }
}

}  // namespace
}  // namespace vx::test

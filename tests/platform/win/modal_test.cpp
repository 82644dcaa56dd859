// The modal loop: exit codes, nesting, the reasons a loop ends by itself, and
// the guards that unwind on every exit path.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/win/modal.h"
#include "recorder.h"

namespace vx::test {
namespace {

constexpr UINT kRunInner = WM_USER + 1;
constexpr UINT kExitInner = WM_USER + 2;
constexpr UINT kExitOuter = WM_USER + 3;
constexpr UINT kQuit = WM_USER + 4;

class ModalLoopTest : public ::testing::Test {
 protected:
  THeadlessScreen screen{640, 480};
  TRecorder rec;
  HWND w = rec.Create("W", WS_OVERLAPPED | WS_VISIBLE, Bounds(10, 10, 200, 100));
};

// Posted messages drive two nested loops; each returns its own code, and the
// inner one always ends before the outer one.
TEST_F(ModalLoopTest, NestedLoopsEndInnermostFirst) {
  struct Case {
    const char* name;
    std::vector<UINT> script;  // posted in order after the inner loop starts
    int inner, outer;
  };
  const Case cases[] = {
      {"inner_then_outer", {kExitInner, kExitOuter}, 7, 3},
      {"outer_ends_inner", {kExitOuter}, kModalOuterExit, 3},
      {"terminate_ends_both", {kQuit}, kModalTerminated, kModalTerminated},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TModalLoop outer;
    TModalLoop inner;
    int innerCode = 999;
    std::vector<int> depthSeen;
    rec.handler = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (m == kRunInner) {
        for (UINT s : c.script) PostMessage(w, s);
        innerCode = inner.Run();
        depthSeen.push_back(TModalLoop::Depth());
        return 0;
      }
      if (m == kExitInner) inner.Exit(7);
      if (m == kExitOuter) outer.Exit(3);
      if (m == kQuit) PostQuitMessage(5);
      return std::nullopt;
    };
    PostMessage(w, kRunInner);
    const int outerCode = outer.Run();
    EXPECT_EQ(innerCode, c.inner);
    EXPECT_EQ(outerCode, c.outer);
    EXPECT_EQ(depthSeen, std::vector<int>{1});
    EXPECT_EQ(TModalLoop::Depth(), 0);
    EXPECT_EQ(TModalLoop::Innermost(), nullptr);
    if (c.outer == kModalTerminated) {
      int code = 0;
      EXPECT_TRUE(QuitRequested(&code));
      EXPECT_EQ(code, 5);
    }
  }
}

TEST_F(ModalLoopTest, EndsByItselfForEachReason) {
  HWND other = rec.Create("Other", WS_OVERLAPPED | WS_VISIBLE, Bounds(300, 10, 100, 100));
  SetActiveWindow(w);
  struct Case {
    const char* name;
    TModalLoopOptions options;
    std::function<void()> trigger;  // run from a posted message inside the loop
    int expect;
  };
  const Case cases[] = {
      {"nothing_can_arrive", {}, nullptr, kModalNoInput},
      {"cancel_mode", {w, true, false}, [&] { SendMessage(w, WM_CANCELMODE); }, kModalCancelMode},
      {"cancel_mode_not_asked", {w, false, false}, [&] { SendMessage(w, WM_CANCELMODE); }, kModalNoInput},
      {"deactivated", {w, false, true}, [&] { SetActiveWindow(other); }, kModalDeactivated},
      {"window_destroyed", {w, false, false}, [&] { DestroyWindow(w); }, kModalWindowGone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!IsWindow(w)) w = rec.Create("W", WS_OVERLAPPED | WS_VISIBLE, Bounds(10, 10, 200, 100));
    SetActiveWindow(w);
    TModalLoop loop(c.options);
    rec.handler = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (m == kRunInner && c.trigger) c.trigger();
      return std::nullopt;
    };
    PostMessage(w, kRunInner);
    EXPECT_EQ(loop.Run(), c.expect);
    // The loop's hooks are gone with it: a second cancel mode does nothing.
    if (IsWindow(w)) SendMessage(w, WM_CANCELMODE);
    EXPECT_FALSE(loop.ExitRequested());
  }
}

// An exception from the loop's own filter leaves Run; the capture guard gives
// the capture back and the loop stack is clean again.
TEST_F(ModalLoopTest, ExceptionUnwindsGuards) {
  TModalLoop loop({w});
  loop.OnMessage = [](MSG& m) -> bool {
    if (m.message == kRunInner) throw std::runtime_error("boom");
    return false;
  };
  PostMessage(w, kRunInner);
  try {
    TCaptureGuard capture(w);
    EXPECT_EQ(GetCapture(), w);
    loop.Run();
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "boom");
  }
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(TModalLoop::Depth(), 0);
  EXPECT_FALSE(loop.Running());
  // The loop runs again afterwards.
  loop.OnMessage = nullptr;
  EXPECT_EQ(loop.Run(), kModalNoInput);
}

// A capture guard gives back only its own capture.
TEST_F(ModalLoopTest, CaptureGuardLeavesAnotherWindowsCapture) {
  HWND other = rec.Create("Other", WS_OVERLAPPED | WS_VISIBLE, Bounds(300, 10, 100, 100));
  {
    TCaptureGuard g(w);
    SetCapture(other);
  }
  EXPECT_EQ(GetCapture(), other);
}

// RunFor lets time pass on the manual clock: timers fire on the way as often
// as in real time, and the wait ends at the deadline although nothing else
// can arrive.
TEST_F(ModalLoopTest, RunForEndsOnTheManualClock) {
  int ticks = 0;
  SetTimer(w, 1, 25, [&](HWND, UINT, uintptr_t, DWORD) { ++ticks; });
  const int64_t start = screen.Clock().NowMicroseconds();
  TModalLoop loop;
  EXPECT_EQ(loop.RunFor(100), kModalTimeout);
  EXPECT_EQ(screen.Clock().NowMicroseconds() - start, 100000);
  EXPECT_EQ(ticks, 4);
  // Exit from a timer ends the wait early with the caller's code.
  SetTimer(w, 1, 30, [&](HWND, UINT, uintptr_t, DWORD) { loop.Exit(42); });
  EXPECT_EQ(loop.RunFor(1000), 42);
  EXPECT_EQ(screen.Clock().NowMicroseconds() - start, 130000);
}

// A loop started by a handler while the screen is being pumped takes the
// timers that fall due while it runs; the pump's own turn still fires a timer
// at most once.
TEST_F(ModalLoopTest, ALoopInsideAPumpTakesLaterTimers) {
  int ticks = 0, code = 0;
  TModalLoop loop;
  SetTimer(w, 1, 10, [&](HWND, UINT, uintptr_t, DWORD) {
    if (++ticks == 5) loop.Exit(5);
  });
  rec.handler = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == kRunInner) code = loop.RunFor(1000);
    return std::nullopt;
  };
  PostMessage(w, kRunInner);
  screen.Pump();
  EXPECT_EQ(code, 5);
  EXPECT_EQ(ticks, 5);
  screen.Clock().Advance(100000);
  screen.Pump();
  EXPECT_EQ(ticks, 6);
}

// Exit before Run makes the next Run return at once; a running loop cannot be
// run again from inside itself.
TEST_F(ModalLoopTest, ExitBeforeRunAndReentry) {
  TModalLoop loop;
  loop.Exit(9);
  EXPECT_EQ(loop.Run(), 9);
  int nested = 0;
  loop.OnIdle = [&] {
    nested = loop.Run();
    loop.Exit(1);
  };
  EXPECT_EQ(loop.Run(), 1);
  EXPECT_EQ(nested, kModalOuterExit);
}

}  // namespace
}  // namespace vx::test

// The window system's side of the display-backend seam, seen by a backend
// that records what it is told: notifications of top-level windows only,
// per-window damage presented once painting is done, and what the host tells
// the window system (placement, close, exposure, input per host window).
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/dc.h"
#include "platform/win/display.h"
#include "platform/win/window.h"

namespace vx::test {
namespace {

class TRecordingBackend final : public TDisplayBackend {
 public:
  bool PresentsWindows() const override { return true; }
  void WindowDestroyed(HWND h) override { Log("destroyed", h); }
  void WindowShown(HWND h, bool v) override { Log(v ? "shown" : "hidden", h); }
  void WindowPlaced(HWND h, const TRect& r) override {
    Log("placed", h);
    lastPlaced = r;
  }
  void WindowStateChanged(HWND h) override { Log(IsIconic(h) ? "minimized" : "restored", h); }
  void WindowActivated(HWND h) override { Log("activated", h); }
  void WindowRegionChanged(HWND h) override { Log("region", h); }
  void WindowAlphaChanged(HWND h) override { Log("alpha", h); }
  void WindowTextChanged(HWND h) override { Log("text", h); }
  void CaptureChanged(HWND) override { events.push_back("capture"); }
  void WindowsRestacked() override { ++restacks; }
  void PresentWindow(HWND h, const TSurface&, const TRegion& damage) override { presents.push_back({h, damage}); }
  bool Wait(int) override { return false; }

  void Log(const char* what, HWND h) {
    if (h == watched || !h) events.push_back(what);
  }
  HWND watched = nullptr;
  std::vector<std::string> events;
  TRect lastPlaced;
  int restacks = 0;
  struct Present {
    HWND hwnd;
    TRegion damage;
  };
  std::vector<Present> presents;
};

int g_paints = 0;

LRESULT Proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_PAINT) {
    ++g_paints;
    PAINTSTRUCT ps;
    BeginPaint(h, &ps);
    FillSolidRect(ps.hdc, ps.rcPaint, RGB(10, 20, 30));
    EndPaint(h, &ps);
    return 0;
  }
  return DefWindowProc(h, m, wp, lp);
}

class DisplaySeam : public ::testing::Test {
 protected:
  void SetUp() override {
    InitDesktop(800, 600);
    previous_ = SetDisplayBackend(&b);
    WNDCLASS wc;
    wc.lpszClassName = "SeamWindow";
    wc.lpfnWndProc = Proc;
    RegisterClass(wc);
  }
  void TearDown() override {
    ShutdownDesktop();
    SetDisplayBackend(previous_);
  }
  HWND Make(const TRect& r, HWND parent = nullptr, DWORD style = WS_POPUP) {
    return CreateWindowEx(0, "SeamWindow", "", style, r.Left, r.Top, r.Width(), r.Height(), parent);
  }
  TRecordingBackend b;
  TDisplayBackend* previous_ = nullptr;
};

TEST_F(DisplaySeam, TopLevelWindowsAreTold) {
  HWND a = Make({10, 10, 110, 90});
  b.watched = a;
  HWND child = Make({5, 5, 20, 20}, a, WS_CHILD | WS_VISIBLE);
  ShowWindow(a, SW_SHOW);
  SetWindowPos(a, nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_EQ(b.lastPlaced, (TRect{30, 40, 130, 120}));
  SetWindowText(a, "Title");
  SetWindowRgn(a, TRegion(TRect{0, 0, 50, 50}), true);
  // A child's changes are the window system's own business.
  SetWindowPos(child, nullptr, 1, 1, 5, 5, SWP_NOZORDER);
  SetWindowText(child, "child");
  SetCapture(child);
  ReleaseCapture();
  ShowWindow(a, SW_MINIMIZE);
  ShowWindow(a, SW_RESTORE);
  ShowWindow(a, SW_HIDE);
  DestroyWindow(a);
  const std::vector<std::string>& got = b.events;
  EXPECT_EQ(got.front(), "shown");
  EXPECT_EQ(got.back(), "destroyed");
  for (const char* must : {"placed", "text", "region", "minimized", "restored", "hidden"})
    EXPECT_NE(std::find(got.begin(), got.end(), must), got.end()) << must;
  // The child's capture is told (the host grabs the pointer for it); the
  // child's placement and text are not.
  EXPECT_EQ(std::count(got.begin(), got.end(), "capture"), 2);
  EXPECT_EQ(std::count(got.begin(), got.end(), "text"), 1);
  EXPECT_EQ(std::count(got.begin(), got.end(), "placed"), 3);  // the move, to the icon and back
}

TEST_F(DisplaySeam, DamageIsPresentedPerWindowOncePainted) {
  HWND a = Make({10, 10, 110, 90});
  HWND other = Make({300, 300, 400, 400});
  ShowWindow(a, SW_SHOW);
  ShowWindow(other, SW_SHOW);
  // Shown but not painted yet: nothing is presented.
  FlushDisplay();
  EXPECT_TRUE(b.presents.empty());
  ProcessPendingMessages();
  FlushDisplay();
  ASSERT_EQ(b.presents.size(), 2u);
  for (const auto& p : b.presents) {
    TRect r;
    GetWindowRect(p.hwnd, &r);
    EXPECT_EQ(p.damage, TRegion(TRect{0, 0, r.Width(), r.Height()}));
  }
  // A small repaint presents that part only, of that window only.
  b.presents.clear();
  const TRect part{5, 6, 25, 16};
  InvalidateRect(a, &part, false);
  UpdateWindow(a);
  FlushDisplay();
  ASSERT_EQ(b.presents.size(), 1u);
  EXPECT_EQ(b.presents[0].hwnd, a);
  EXPECT_EQ(b.presents[0].damage, TRegion(part));
  // Nothing changed: nothing presented.
  b.presents.clear();
  FlushDisplay();
  EXPECT_TRUE(b.presents.empty());
  // The host lost the pixels: presented again.
  HostExposed(other, TRect{0, 0, 10, 10});
  FlushDisplay();
  ASSERT_EQ(b.presents.size(), 1u);
  EXPECT_EQ(b.presents[0].damage, TRegion(TRect{0, 0, 10, 10}));
  // A hidden window is not presented; shown again, it is presented whole.
  b.presents.clear();
  ShowWindow(other, SW_HIDE);
  HostExposed(other, TRect{0, 0, 10, 10});
  FlushDisplay();
  EXPECT_TRUE(b.presents.empty());
  ShowWindow(other, SW_SHOWNA);
  ProcessPendingMessages();
  FlushDisplay();
  ASSERT_EQ(b.presents.size(), 1u);
  EXPECT_EQ(b.presents[0].damage, TRegion(TRect{0, 0, 100, 100}));
  // Restacking is told once per change of the order.
  const int before = b.restacks;
  ASSERT_EQ(GetTopWindow(nullptr), a);
  SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  FlushDisplay();
  FlushDisplay();
  EXPECT_EQ(b.restacks, before + 1);
}

TEST_F(DisplaySeam, WhatTheHostTellsTheWindowSystem) {
  HWND a = Make({10, 10, 110, 90});
  HWND b2 = Make({50, 50, 150, 130});
  ShowWindow(a, SW_SHOW);
  ShowWindow(b2, SW_SHOW);  // above a, and active
  ProcessPendingMessages();
  // The host moved a: placed there, not activated, and not told back.
  b.watched = a;
  b.events.clear();
  HostWindowPlaced(a, TRect{20, 30, 140, 110});
  TRect r;
  GetWindowRect(a, &r);
  EXPECT_EQ(r, (TRect{20, 30, 140, 110}));
  EXPECT_EQ(GetActiveWindow(), b2);
  // The host activates a; then the program loses the focus to another one.
  HostActivate(a);
  EXPECT_EQ(GetActiveWindow(), a);
  HostActivate(nullptr);
  EXPECT_EQ(GetActiveWindow(), nullptr);
  // Input the host reported in a's host window goes to a, although b2 lies
  // above it in the window system's own order.
  SetWindowPos(b2, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  std::vector<HWND> hits;
  const THookId ha = AddWindowHook(a, [&](HWND h, UINT m, WPARAM wp, LPARAM lp, const TNextProc& next) {
    if (m == WM_MOUSEMOVE) hits.push_back(h);
    return next(m, wp, lp);
  });
  const THookId hb = AddWindowHook(b2, [&](HWND h, UINT m, WPARAM wp, LPARAM lp, const TNextProc& next) {
    if (m == WM_MOUSEMOVE) hits.push_back(h);
    return next(m, wp, lp);
  });
  InjectMouseMoveIn(a, {100, 80});
  InjectMouseMoveIn(nullptr, {101, 80});
  ProcessPendingMessages();
  EXPECT_EQ(hits, (std::vector<HWND>{a, b2}));
  RemoveWindowHook(a, ha);
  RemoveWindowHook(b2, hb);
  // Close and minimize requests arrive as messages.
  std::vector<UINT> msgs;
  AddWindowHook(a, [&](HWND, UINT m, WPARAM wp, LPARAM lp, const TNextProc& next) {
    if (m == WM_CLOSE || (m == WM_SYSCOMMAND && (wp & 0xFFF0) == SC_MINIMIZE)) msgs.push_back(m);
    return m == WM_CLOSE ? 0 : next(m, wp, lp);
  });
  HostMinimize(a);
  HostCloseRequest(a);
  ProcessPendingMessages();
  EXPECT_EQ(msgs, (std::vector<UINT>{WM_SYSCOMMAND, WM_CLOSE}));
  EXPECT_TRUE(IsIconic(a));
  // A stale handle is ignored everywhere.
  DestroyWindow(a);
  HostWindowPlaced(a, TRect{0, 0, 5, 5});
  HostCloseRequest(a);
  HostExposed(a, TRect{0, 0, 5, 5});
  HostActivate(a);
  EXPECT_EQ(ProcessPendingMessages(), 0);
}

TEST_F(DisplaySeam, ScreenFromTheHost) {
  HWND a = Make({10, 10, 110, 90}, nullptr, WS_POPUP | WS_CAPTION | WS_THICKFRAME);
  ShowWindow(a, SW_SHOWMAXIMIZED);
  HostScreenChanged({1600, 900}, {{TRect{0, 0, 1600, 900}, TRect{0, 30, 1600, 900}},
                                  {TRect{1600, 0, 2000, 900}, TRect{1600, 0, 2000, 900}}});
  EXPECT_EQ(GetScreenSize().cx, 1600);
  EXPECT_EQ(EnumDisplayMonitors().size(), 2u);
  TRect work;
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_EQ(work, (TRect{0, 30, 1600, 900}));
  // The maximized window fills the new work area.
  TRect r;
  GetWindowRect(a, &r);
  EXPECT_EQ(r, work);
  // No monitors from the host: the whole screen is one.
  HostScreenChanged({640, 480}, {});
  EXPECT_EQ(EnumDisplayMonitors().size(), 1u);
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_EQ(work, (TRect{0, 0, 640, 480}));
}

// What a backend reads of a top-level window: the public description, with
// the layer mode decided from its layering as the compositor decides it.
TEST_F(DisplaySeam, TopLevelWindowsAreDescribed) {
  struct Case {
    const char* name;
    std::function<void(HWND)> layer;  // applied to a WS_EX_LAYERED window (null: not layered)
    TLayerMode mode;
    uint8_t alpha;
    TColor key;
  };
  auto perPixel = [](HWND h) {
    auto src = TSurface::Create(20, 10, TPixelFormat::pf32bit);
    auto dc = CreateMemoryDC(src);
    const TPoint origin{0, 0};
    const TSize size{20, 10};
    BLENDFUNCTION bf{AC_SRC_OVER, 0, 200, AC_SRC_ALPHA};
    ASSERT_TRUE(UpdateLayeredWindow(h, nullptr, &size, dc.get(), &origin, 0, &bf, ULW_ALPHA));
  };
  const Case cases[] = {
      {"not layered", nullptr, TLayerMode::kOpaque, 255, clNone},
      {"layered, nothing set", [](HWND) {}, TLayerMode::kOpaque, 255, clNone},
      {"constant alpha", [](HWND h) { SetLayeredWindowAttributes(h, clNone, 128, LWA_ALPHA); },
       TLayerMode::kConstAlpha, 128, clNone},
      {"alpha 255 is opaque", [](HWND h) { SetLayeredWindowAttributes(h, clNone, 255, LWA_ALPHA); },
       TLayerMode::kOpaque, 255, clNone},
      {"colour key", [](HWND h) { SetLayeredWindowAttributes(h, clRed, 0, LWA_COLORKEY); }, TLayerMode::kColorKey,
       255, clRed},
      // The key wins over the alpha, which stays known for the window's opacity.
      {"key and alpha",
       [](HWND h) { SetLayeredWindowAttributes(h, clRed, 100, LWA_COLORKEY | LWA_ALPHA); },
       TLayerMode::kColorKey, 100, clRed},
      {"per-pixel", perPixel, TLayerMode::kPerPixel, 200, clNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND h = CreateWindowEx(c.layer ? WS_EX_LAYERED | WS_EX_TOOLWINDOW : 0, "SeamWindow", "Described",
                            WS_POPUP | WS_VISIBLE, 10, 20, 100, 80, nullptr);
    if (c.layer) c.layer(h);
    const std::optional<TTopLevelWindow> d = DescribeTopLevelWindow(h);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Handle, h);
    EXPECT_EQ(d->Text, "Described");
    EXPECT_EQ(d->Rect.TopLeft(), (TPoint{10, 20}));
    EXPECT_TRUE(d->Style & WS_VISIBLE);
    EXPECT_EQ(d->Kind, EffectiveWindowKind(h));
    EXPECT_EQ(d->Layer.Mode, c.mode);
    EXPECT_EQ(d->Layer.Alpha, c.alpha);
    EXPECT_EQ(d->Layer.Key, c.key);
    DestroyWindow(h);
  }
  // Children and stale handles have none.
  HWND top = Make({0, 0, 50, 50});
  HWND child = Make({0, 0, 10, 10}, top, WS_CHILD);
  EXPECT_FALSE(DescribeTopLevelWindow(child));
  DestroyWindow(top);
  EXPECT_FALSE(DescribeTopLevelWindow(top));
}

}  // namespace
}  // namespace vx::test

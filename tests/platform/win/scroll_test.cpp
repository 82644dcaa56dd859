// Scrolling: ScrollWindowEx moves the retained pixels, invalidates what it
// uncovers, carries the update region and moves child windows; scroll-bar values clamp.
#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "platform/win/compositor.h"
#include "recorder.h"

namespace vx::test {
namespace {

// A pixel of its own for every point of a 200 x 150 area.
uint32_t Pattern(int x, int y) { return 0xFF000000u | uint32_t(x & 0xFF) << 16 | uint32_t(y & 0xFF) << 8 | 0x40u; }
// A pixel no other window and no other point shows (ids below 16, coordinates below 1024).
uint32_t Unique(int id, int x, int y) { return 0xFF000000u | uint32_t(id) << 20 | uint32_t(y & 0x3FF) << 10 | uint32_t(x & 0x3FF); }

class ScrollTest : public ::testing::Test {
 protected:
  ScrollTest() {
    rec.handler = [this](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (m != WM_PAINT) return std::nullopt;
      PAINTSTRUCT ps;
      BeginPaint(h, &ps);
      TRect c;
      GetClientRect(h, &c);
      if (auto it = fill.find(h); it != fill.end())
        FillSolidRect(ps.hdc, c, it->second);
      else if (auto id = ids.find(h); id != ids.end())
        for (int y = 0; y < c.Bottom; ++y)
          for (int x = 0; x < c.Right; ++x) {
            // Scrolled content shows at its offset (only inside the scrolled area, when there is one).
            const TPoint o = h == scrolled && (!scrolledArea || scrolledArea->Contains({x, y})) ? offset : TPoint{0, 0};
            SetPixel32(ps.hdc, x, y, Unique(id->second, x - o.X, y - o.Y));
          }
      else
        for (int y = 0; y < c.Bottom; ++y)
          for (int x = 0; x < c.Right; ++x) SetPixel32(ps.hdc, x, y, Pattern(x, y));
      EndPaint(h, &ps);
      return 0;
    };
  }
  uint32_t ScreenPx(TPoint p) { return ComposeScreen()->GetPixel(p.X, p.Y); }
  // The client pixels of w as the screen shows them.
  std::vector<uint32_t> ClientPixels(HWND w) {
    TRect c;
    GetClientRect(w, &c);
    std::vector<uint32_t> out;
    for (int y = 0; y < c.Bottom; ++y)
      for (int x = 0; x < c.Right; ++x) {
        TPoint p{x, y};
        ClientToScreen(w, &p);
        out.push_back(ScreenPx(p));
      }
    return out;
  }
  TRegion UpdateOf(HWND w) {
    TRegion r;
    GetUpdateRgn(w, r);
    return r;
  }

  THeadlessScreen screen{400, 300};
  TRecorder rec;
  std::map<HWND, TColor> fill;  // windows painted in one colour instead of the pattern
  std::map<HWND, int> ids;      // windows painted in Unique of their id instead of the pattern
  // Of those, the one whose content has been scrolled by offset (within scrolledArea).
  HWND scrolled = nullptr;
  TPoint offset;
  std::optional<TRect> scrolledArea;
};

TRegion Rgn(std::initializer_list<TRect> rects) {
  TRegion r;
  for (const TRect& x : rects) r = r.Union(TRegion(x));
  return r;
}

TEST_F(ScrollTest, PixelsMoveAndTheUncoveredStripIsInvalidated) {
  struct Case {
    const char* what;
    int dx, dy;
    std::optional<TRect> scroll, clip;
    TRegion strip;  // what the move uncovers, client coordinates of the 100 x 80 client
  };
  const Case cases[] = {
      {"up", 0, -10, {}, {}, Rgn({Rect(0, 70, 100, 80)})},
      {"right", 15, 0, {}, {}, Rgn({Rect(0, 0, 15, 80)})},
      {"diagonal", -5, 7, {}, {}, Rgn({Rect(0, 0, 100, 7), Rect(95, 7, 100, 80)})},
      // The scrolled rectangle's pixels may land outside it, inside the clip (the client).
      {"scroll rect", 0, -10, Rect(10, 10, 60, 60), {}, Rgn({Rect(10, 50, 60, 60)})},
      {"scroll = clip", 0, -10, Rect(10, 10, 60, 60), Rect(10, 10, 60, 60), Rgn({Rect(10, 50, 60, 60)})},
      // Only the clip changes.
      {"clip", 10, 0, {}, Rect(0, 0, 50, 80), Rgn({Rect(0, 0, 10, 80)})},
      {"beyond the client", 200, 0, {}, {}, Rgn({Rect(0, 0, 100, 80)})},
      {"nothing", 0, 0, {}, {}, TRegion()},
  };
  HWND w = rec.Create("W", WS_POPUP | WS_VISIBLE, Bounds(10, 10, 100, 80));
  for (const Case& c : cases) {
    InvalidateRect(w, nullptr, false);
    screen.Pump();
    const std::vector<uint32_t> before = ClientPixels(w);
    TRegion rgn(Rect(1, 1, 2, 2));
    TRect box;
    const int type = ScrollWindowEx(w, c.dx, c.dy, c.scroll ? &*c.scroll : nullptr, c.clip ? &*c.clip : nullptr,
                                    &rgn, &box, SW_INVALIDATE);
    EXPECT_EQ(type, c.strip.Type()) << c.what;
    EXPECT_EQ(rgn, c.strip) << c.what;
    EXPECT_EQ(box, c.strip.Bounds()) << c.what;
    EXPECT_EQ(UpdateOf(w), c.strip) << c.what;
    // Inside scroll and clip and outside the strip: the pixel from (-dx, -dy);
    // everywhere else the pixel as it was.
    const TRect scroll = c.scroll ? *c.scroll : Rect(0, 0, 100, 80);
    const TRect clip = c.clip ? *c.clip : Rect(0, 0, 100, 80);
    const std::vector<uint32_t> after = ClientPixels(w);
    int wrong = 0;
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 100; ++x) {
        const bool moved = clip.Contains({x, y}) && scroll.Contains({x - c.dx, y - c.dy}) && !c.strip.Contains(x, y);
        const uint32_t expect = moved ? before[size_t((y - c.dy) * 100 + x - c.dx)] : before[size_t(y * 100 + x)];
        if (after[size_t(y * 100 + x)] != expect) ++wrong;
      }
    EXPECT_EQ(wrong, 0) << c.what;
  }
  EXPECT_EQ(ScrollWindowEx(reinterpret_cast<HWND>(uintptr_t(0x77)), 0, 1, nullptr, nullptr, nullptr, nullptr, 0),
            RGN_ERROR);
}

TEST_F(ScrollTest, TheUpdateRegionMovesAlongAndInvalidationIsOptional) {
  HWND w = rec.Create("W", WS_POPUP | WS_VISIBLE, Bounds(10, 10, 100, 80));
  screen.Pump();
  const TRect pending = Rect(20, 20, 30, 30);
  InvalidateRect(w, &pending, false);
  TRegion rgn;
  ScrollWindowEx(w, 0, -10, nullptr, nullptr, &rgn, nullptr, 0);
  EXPECT_EQ(rgn, Rgn({Rect(0, 70, 100, 80)}));
  EXPECT_EQ(UpdateOf(w), Rgn({Rect(20, 10, 30, 20)}));  // moved, and the strip left alone
  // SW_ERASE asks for WM_ERASEBKGND with the paint.
  ScrollWindowEx(w, 0, -10, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE | SW_ERASE);
  rec.Clear();
  screen.Pump();
  EXPECT_EQ(rec.Count(w, WM_ERASEBKGND), 1);
}

TEST_F(ScrollTest, ChildrenMoveWithTheirPixels) {
  struct Case {
    const char* what;
    TRect child;  // in the 200 x 150 client of the parent
    int dx, dy;
    bool scrollChildren;
    TRect childAfter;
    TRegion childUpdate;  // child client coordinates
    TRegion parentUpdate;
  };
  const Case cases[] = {
      {"moves", Bounds(20, 20, 40, 30), 10, 5, true, Bounds(30, 25, 40, 30), TRegion(),
       Rgn({Rect(0, 0, 10, 150), Rect(10, 0, 200, 5)})},
      // A child that stays keeps its pixels; what would have come from under it is uncovered.
      {"stays", Bounds(20, 20, 40, 30), 10, 5, false, Bounds(20, 20, 40, 30), TRegion(),
       Rgn({Rect(0, 0, 10, 150), Rect(10, 0, 200, 5), Rect(60, 25, 70, 55), Rect(30, 50, 60, 55)})},
      // Half outside the client: the part that had no pixels is painted again.
      {"from outside", Bounds(190, 10, 30, 30), -20, 0, true, Bounds(170, 10, 30, 30), Rgn({Rect(10, 0, 30, 30)}),
       Rgn({Rect(180, 0, 200, 10), Rect(180, 40, 200, 150)})},
  };
  for (const Case& c : cases) {
    HWND p = rec.Create("P", WS_POPUP | WS_VISIBLE, Bounds(0, 0, 200, 150));
    HWND ch = rec.Create("C", WS_CHILD | WS_VISIBLE, c.child, p);
    fill[ch] = clRed;
    screen.Pump();
    rec.Clear();
    TRegion rgn;
    ScrollWindowEx(p, c.dx, c.dy, nullptr, nullptr, &rgn, nullptr,
                   SW_INVALIDATE | (c.scrollChildren ? UINT(SW_SCROLLCHILDREN) : 0u));
    TRect r;
    GetWindowRect(ch, &r);
    EXPECT_EQ(r, c.childAfter) << c.what;
    EXPECT_EQ(UpdateOf(ch), c.childUpdate) << c.what;
    EXPECT_EQ(rgn, c.parentUpdate) << c.what;
    EXPECT_EQ(UpdateOf(p), c.parentUpdate) << c.what;
    // The child's pixels are where the child is now, before anything repaints.
    const TRect shown = IntersectRect(c.childAfter, Rect(0, 0, 200, 150));
    EXPECT_EQ(ScreenPx(shown.TopLeft()), ColorToPixel(clRed)) << c.what;
    if (c.scrollChildren) {
      ASSERT_EQ(rec.Of(ch, WM_MOVE).size(), 1u) << c.what;
      EXPECT_EQ(LParamToPoint(rec.Of(ch, WM_MOVE)[0].lp), c.childAfter.TopLeft()) << c.what;
    } else {
      EXPECT_EQ(rec.Count(ch, WM_MOVE), 0) << c.what;
    }
    DestroyWindow(p);
  }
}

// Layouts of children scrolled every way: afterwards exactly the pixels that
// do not show what a full repaint shows are to be painted (every window paints
// pixels no other window or point has), painting them gives the full repaint,
// and each child that moved heard of it once.
TEST_F(ScrollTest, ExactlyThePixelsThatDidNotComeAlongAreInvalidated) {
  struct Child {
    TRect r;           // in its parent's client area
    int parent = -1;   // index of another child; -1: the scrolled window
    bool visible = true;
    std::optional<TRegion> region;
  };
  struct Layout {
    const char* what;
    std::vector<Child> kids;
    std::optional<TRect> scroll;  // scrolled and clipped to: children that meet it move, the others stay
    bool moveChildren = true;     // SW_SCROLLCHILDREN
  };
  const auto kid = [](TRect r, int parent = -1, bool visible = true, std::optional<TRegion> region = std::nullopt) {
    return Child{r, parent, visible, std::move(region)};
  };
  const TRegion notched = Rgn({Rect(0, 0, 40, 10), Rect(10, 10, 30, 30), Rect(0, 30, 40, 40)});
  const Layout layouts[] = {
      {"a row running off the right",
       {kid(Bounds(4, 20, 30, 40)), kid(Bounds(38, 20, 30, 40)), kid(Bounds(72, 20, 30, 40)), kid(Bounds(106, 20, 30, 40)),
        kid(Bounds(140, 20, 30, 40)), kid(Bounds(174, 20, 30, 40)), kid(Bounds(208, 20, 30, 40))},
       std::nullopt},
      {"overlapping",
       {kid(Bounds(20, 20, 80, 60)), kid(Bounds(50, 40, 80, 60)), kid(Bounds(90, 10, 40, 120)), kid(Bounds(-10, 100, 60, 30))},
       std::nullopt},
      {"a region, a hidden child, nested children",
       {kid(Bounds(30, 30, 40, 40), -1, true, notched), kid(Bounds(60, 50, 50, 50), -1, false), kid(Bounds(100, 20, 90, 80)),
        kid(Bounds(5, 5, 30, 30), 2), kid(Bounds(40, 30, 30, 30), 2), kid(Bounds(70, 60, 30, 30), 2)},
       std::nullopt},
      // The children in the scrolled area move, those below it stay.
      {"children that stay",
       {kid(Bounds(10, 10, 50, 40)), kid(Bounds(80, 20, 50, 40)), kid(Bounds(20, 70, 120, 30)), kid(Bounds(150, 100, 40, 40)),
        kid(Bounds(100, 90, 60, 30))},
       Rect(0, 0, 200, 60)},
      // The content moves around them: the pixels move in several pieces.
      {"no child moves",
       {kid(Bounds(30, 30, 40, 40)), kid(Bounds(60, 50, 60, 30)), kid(Bounds(150, 10, 30, 120)), kid(Bounds(10, 110, 40, 20))},
       std::nullopt, false},
  };
  const TPoint moves[] = {{-30, 0}, {25, 0}, {0, -12}, {7, 9}, {-4, -50}};
  for (const Layout& l : layouts)
    for (const TPoint d : moves) {
      const std::string what = std::string(l.what) + " by " + std::to_string(d.X) + "," + std::to_string(d.Y);
      HWND p = rec.Create("P", WS_POPUP | WS_VISIBLE, Bounds(10, 10, 200, 150));
      ids[p] = 1;
      scrolled = p;
      offset = {0, 0};
      scrolledArea = l.scroll;
      std::vector<HWND> all{p};
      for (const Child& c : l.kids) {
        HWND h = rec.Create("C", WS_CHILD | (c.visible ? DWORD(WS_VISIBLE) : DWORD(0)), c.r, c.parent < 0 ? p : all[size_t(c.parent) + 1]);
        if (c.region) SetWindowRgn(h, *c.region, false);
        ids[h] = int(all.size()) + 1;
        all.push_back(h);
      }
      screen.Pump();
      const std::vector<uint32_t> before = ClientPixels(p);
      rec.Clear();
      const TRect* area = l.scroll ? &*l.scroll : nullptr;
      ScrollWindowEx(p, d.X, d.Y, area, area, nullptr, nullptr,
                     SW_INVALIDATE | (l.moveChildren ? UINT(SW_SCROLLCHILDREN) : 0u));
      offset = d;

      // Where the scroll left work, in the parent's client coordinates.
      TRegion pending;
      TPoint origin{0, 0};
      ClientToScreen(p, &origin);
      for (HWND h : all) {
        TPoint o{0, 0};
        ClientToScreen(h, &o);
        pending = pending.Union(UpdateOf(h).Offset(o.X - origin.X, o.Y - origin.Y));
      }
      for (size_t i = 1; i < all.size(); ++i) {
        const bool direct = l.kids[i - 1].parent < 0;
        const bool moves =
            direct && l.moveChildren && (!l.scroll || !IntersectRect(l.kids[i - 1].r, *l.scroll).IsEmpty());
        EXPECT_EQ(rec.Count(all[i], WM_WINDOWPOSCHANGING), moves ? 1 : 0) << what << " child " << i;
        EXPECT_EQ(rec.Count(all[i], WM_WINDOWPOSCHANGED), moves ? 1 : 0) << what << " child " << i;
        EXPECT_EQ(rec.Count(all[i], WM_MOVE), moves ? 1 : 0) << what << " child " << i;
      }
      const std::vector<uint32_t> scrolled = ClientPixels(p);
      screen.Pump();
      const std::vector<uint32_t> painted = ClientPixels(p);
      RedrawWindow(p, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
      screen.Pump();
      const std::vector<uint32_t> truth = ClientPixels(p);
      EXPECT_EQ(painted, truth) << what;
      int wrong = 0;
      for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x) {
          const size_t i = size_t(y * 200 + x);
          if (pending.Contains(x, y) != (scrolled[i] != truth[i])) ++wrong;
        }
      EXPECT_EQ(wrong, 0) << what;
      // Something really moved.
      EXPECT_NE(scrolled, before) << what;
      DestroyWindow(p);
    }
}

// An opaque window alone on its part of the screen has the framebuffer move
// its pixels along; under another window, with a shape, with content not yet
// composed where the pixels come from, or partly off the screen, what is
// composed after the scroll is still what a full composition shows.
TEST_F(ScrollTest, TheScreenShowsWhatAFullCompositionShowsAfterAScroll) {
  struct Case {
    const char* what;
    TRect window;               // screen coordinates (the screen is 400 x 300)
    std::optional<TRect> over;  // another window above it
    bool notched = false;       // a window region
    bool staleSource = false;   // partly repainted, and not composed, before the scroll
  };
  const Case cases[] = {
      {"alone", Bounds(10, 10, 200, 150), std::nullopt, false, false},
      {"under a window", Bounds(10, 10, 200, 150), Bounds(150, 40, 100, 60), false, false},
      {"under a window beside the way", Bounds(10, 10, 200, 150), Bounds(250, 40, 100, 60), false, false},
      {"shaped", Bounds(10, 10, 200, 150), std::nullopt, true, false},
      {"not composed yet", Bounds(10, 10, 200, 150), std::nullopt, false, true},
      {"partly off the screen", Bounds(-60, 200, 200, 150), std::nullopt, false, false},
  };
  const TPoint moves[] = {{-30, 0}, {25, 0}, {0, -12}, {7, 9}};
  for (const Case& c : cases)
    for (const TPoint d : moves) {
      const std::string what = std::string(c.what) + " by " + std::to_string(d.X) + "," + std::to_string(d.Y);
      HWND p = rec.Create("P", WS_POPUP | WS_VISIBLE, c.window);
      HWND child = rec.Create("C", WS_CHILD | WS_VISIBLE, Bounds(30, 20, 60, 50), p);
      if (c.notched) SetWindowRgn(p, Rgn({Rect(0, 0, 200, 20), Rect(20, 20, 180, 130), Rect(0, 130, 200, 150)}), false);
      ids[p] = 1;
      ids[child] = 2;
      scrolled = p;
      offset = {0, 0};
      scrolledArea.reset();
      HWND top = c.over ? rec.Create("O", WS_POPUP | WS_VISIBLE, *c.over) : nullptr;
      if (top) fill[top] = clLime;
      screen.Pump();
      ComposeScreen();
      if (c.staleSource) {
        // A part repainted differently: the screen is stale where pixels come from.
        offset = {3, 5};
        const TRect part = Bounds(110, 60, 20, 20);
        RedrawWindow(p, &part, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
      }
      ScrollWindowEx(p, d.X, d.Y, nullptr, nullptr, nullptr, nullptr, SW_SCROLLCHILDREN);
      const TSurface& fb = *ComposeScreen();
      const std::vector<uint8_t> got(fb.Bits(), fb.Bits() + fb.Stride() * size_t(fb.Height()));
      DamageScreen(nullptr);
      ComposeScreen();
      const std::vector<uint8_t> full(fb.Bits(), fb.Bits() + fb.Stride() * size_t(fb.Height()));
      EXPECT_TRUE(got == full) << what;
      if (top) DestroyWindow(top);
      DestroyWindow(p);
      fill.clear();
      ids.clear();
    }
}

TEST_F(ScrollTest, ScrollWindowInvalidatesAndMovesChildrenWithoutAScrollRect) {
  HWND p = rec.Create("P", WS_POPUP | WS_VISIBLE, Bounds(0, 0, 200, 150));
  HWND a = rec.Create("A", WS_CHILD | WS_VISIBLE, Bounds(20, 20, 40, 30), p);
  HWND b = rec.Create("B", WS_CHILD | WS_VISIBLE, Bounds(20, 100, 40, 30), p);
  screen.Pump();
  EXPECT_TRUE(ScrollWindow(p, 0, -10, nullptr, nullptr));
  TRect r;
  GetWindowRect(a, &r);
  EXPECT_EQ(r.TopLeft(), Point(20, 10));
  EXPECT_EQ(UpdateOf(p), Rgn({Rect(0, 140, 200, 150)}));
  // With a scroll rectangle no child moves; SW_SCROLLCHILDREN then moves those
  // that meet the rectangle.
  const TRect top = Rect(0, 0, 200, 60);
  EXPECT_TRUE(ScrollWindow(p, 0, -10, &top, &top));
  GetWindowRect(a, &r);
  EXPECT_EQ(r.TopLeft(), Point(20, 10));
  ScrollWindowEx(p, 0, -10, &top, &top, nullptr, nullptr, SW_SCROLLCHILDREN);
  GetWindowRect(a, &r);
  EXPECT_EQ(r.TopLeft(), Point(20, 0));
  GetWindowRect(b, &r);
  EXPECT_EQ(r.TopLeft(), Point(20, 90));
  EXPECT_FALSE(ScrollWindow(reinterpret_cast<HWND>(uintptr_t(0x77)), 0, 1, nullptr, nullptr));
}

TEST_F(ScrollTest, ScrollInfoIsKeptPerBarAndClamped) {
  HWND w = rec.Create("W", WS_POPUP, Bounds(0, 0, 100, 100));
  struct Case {
    const char* what;
    SCROLLINFO set;
    int min, max;
    UINT page;
    int pos;
  };
  auto info = [](UINT mask, int mn, int mx, UINT page, int pos) {
    SCROLLINFO si;
    si.fMask = mask;
    si.nMin = mn;
    si.nMax = mx;
    si.nPage = page;
    si.nPos = pos;
    return si;
  };
  const Case cases[] = {
      {"page limits the position", info(SIF_ALL, 0, 100, 10, 95), 0, 100, 10, 91},
      {"no page: up to max", info(SIF_PAGE | SIF_POS, 0, 0, 0, 150), 0, 100, 0, 100},
      {"below min", info(SIF_POS, 0, 0, 0, -5), 0, 100, 0, 0},
      {"page beyond the range", info(SIF_PAGE | SIF_POS, 0, 0, 200, 50), 0, 100, 101, 0},
      {"all fields", info(SIF_ALL, 0, 100, 0, 80), 0, 100, 0, 80},
      {"range shrinks under the position", info(SIF_RANGE, 0, 50, 0, 0), 0, 50, 0, 50},
      {"max below min", info(SIF_RANGE, 10, 5, 0, 0), 10, 10, 0, 10},
      {"extremes", info(SIF_ALL, INT_MIN, INT_MAX, UINT_MAX, INT_MAX), INT_MIN, INT_MAX, UINT_MAX, INT_MIN + 1},
      {"negative range", info(SIF_ALL, -50, -10, 5, 0), -50, -10, 5, -14},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SetScrollInfo(w, SB_VERT, &c.set, true), c.pos) << c.what;
    SCROLLINFO got;
    got.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(w, SB_VERT, &got)) << c.what;
    EXPECT_EQ(got.nMin, c.min) << c.what;
    EXPECT_EQ(got.nMax, c.max) << c.what;
    EXPECT_EQ(got.nPage, c.page) << c.what;
    EXPECT_EQ(got.nPos, c.pos) << c.what;
    EXPECT_EQ(got.nTrackPos, c.pos) << c.what;
    EXPECT_EQ(GetScrollPos(w, SB_VERT), c.pos) << c.what;
  }
  // The bars are separate; position and range calls clamp the same way.
  EXPECT_TRUE(SetScrollRange(w, SB_HORZ, 0, 20, false));
  EXPECT_EQ(SetScrollPos(w, SB_HORZ, 30, false), 0);
  EXPECT_EQ(SetScrollPos(w, SB_HORZ, 5, false), 20);
  int mn = -1, mx = -1;
  EXPECT_TRUE(GetScrollRange(w, SB_HORZ, &mn, &mx));
  EXPECT_EQ(mn, 0);
  EXPECT_EQ(mx, 20);
  EXPECT_TRUE(SetScrollRange(w, SB_HORZ, 0, 3, false));
  EXPECT_EQ(GetScrollPos(w, SB_HORZ), 3);
  EXPECT_EQ(GetScrollPos(w, SB_VERT), -14);
  EXPECT_EQ(GetScrollPos(w, SB_CTL), 0);
  // Only the fields of the mask are written back.
  SCROLLINFO some;
  some.fMask = SIF_POS;
  some.nMax = 1234;
  ASSERT_TRUE(GetScrollInfo(w, SB_HORZ, &some));
  EXPECT_EQ(some.nPos, 3);
  EXPECT_EQ(some.nMax, 1234);
  // Bad bars and stale handles fail.
  const HWND stale = reinterpret_cast<HWND>(uintptr_t(0x77));
  SCROLLINFO si;
  si.fMask = SIF_ALL;
  EXPECT_FALSE(GetScrollInfo(w, SB_BOTH, &si));
  EXPECT_FALSE(GetScrollInfo(stale, SB_VERT, &si));
  EXPECT_EQ(SetScrollInfo(stale, SB_VERT, &si, true), 0);
  EXPECT_FALSE(SetScrollRange(w, SB_BOTH, 0, 1, false));
  EXPECT_FALSE(GetScrollRange(stale, SB_VERT, &mn, &mx));
}

}  // namespace
}  // namespace vx::test

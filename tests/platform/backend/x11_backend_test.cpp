// The X11 backend against a private Xvfb: host windows, their properties and
// shapes, what the server shows compared with the compositor's frame, input
// through XTest, screens and work areas, the window manager, a server that
// goes away. Each test starts its own server and skips when none can start.
#include <gtest/gtest.h>
#include <xcb/shape.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/backend/x11/x11_backend.h"
#include "platform/gfx/dc.h"
#include "platform/win/compositor.h"
#include "platform/win/display.h"
#include "platform/win/window.h"
#include "tests/platform/backend/xvfb.h"

namespace vx::test {
namespace {

struct Msg {
  HWND hwnd;
  UINT msg;
  WPARAM wp;
  LPARAM lp;
};
std::vector<Msg> g_msgs;

// Paints a pattern in which every pixel differs from its neighbours, so that
// a pixel out of place shows.
LRESULT PatternProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  switch (m) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      TRect c;
      GetClientRect(h, &c);
      const uint32_t seed = uint32_t(reinterpret_cast<uintptr_t>(h) >> 3);
      for (int y = 0; y < c.Bottom; ++y)
        for (int x = 0; x < c.Right; ++x)
          SetPixel(dc, x, y, TColor(((x * 7 + seed) & 0xFF) | ((y * 5) & 0xFF) << 8 | ((x ^ y) & 0xFF) << 16));
      EndPaint(h, &ps);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_MOUSEWHEEL:
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_CLOSE:
    case WM_ACTIVATE:
    case WM_SYSCOMMAND: g_msgs.push_back({h, m, wp, lp}); break;
    default: break;
  }
  return DefWindowProc(h, m, wp, lp);
}

class X11Test : public ::testing::Test {
 protected:
  void SetUp() override {
    g_msgs.clear();
    WNDCLASS wc;
    wc.lpszClassName = "X11TestWindow";
    wc.lpfnWndProc = PatternProc;
    RegisterClass(wc);
    wc.lpszClassName = "X11TestHint";
    RegisterClass(wc);
  }
  void TearDown() override {
    backend.reset();
    server.reset();
  }
  // Starts a server (with openbox when wm) and the backend on it; false with
  // the reason when no server can start.
  bool Start(bool wm = false, TX11Options options = {}, bool compositor = false) {
    server = std::make_unique<TXvfb>(wm, 1280, 800, compositor);
    if (!server->Ok()) {
      why = server->Why();
      return false;
    }
    options.Display = server->Display();
    options.ClassName = "x11test";
    backend = std::make_unique<TX11Backend>(options);
    EXPECT_TRUE(backend->Ok()) << backend->Error();
    return backend->Ok();
  }
  // Lets the program and the server run until the condition holds.
  bool RunUntil(const std::function<bool()>& cond, int ms = 3000) {
    return WaitFor(
        [&] {
          backend->PumpEvents(2);
          ProcessPendingMessages();
          FlushDisplay();
          backend->Sync();
          return cond();
        },
        ms);
  }
  // Lets everything settle: both sides idle for a while.
  void Settle(int ms = 150) {
    RunUntil([] { return false; }, ms);
    server->Sync();
  }
  HWND Window(const TRect& r, DWORD style = WS_POPUP, DWORD ex = 0, HWND owner = nullptr,
              const char* cls = "X11TestWindow", const char* title = "") {
    HWND h = CreateWindowEx(ex, cls, title, style, r.Left, r.Top, r.Width(), r.Height(), owner);
    ShowWindow(h, (ex & WS_EX_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    return h;
  }
  xcb_window_t Host(HWND h) const { return backend->HostWindow(h); }
  std::vector<xcb_rectangle_t> Shape(xcb_window_t w, xcb_shape_kind_t kind) {
    auto* r = xcb_shape_get_rectangles_reply(server->Conn(), xcb_shape_get_rectangles(server->Conn(), w, kind), nullptr);
    if (!r) return {};
    const xcb_rectangle_t* p = xcb_shape_get_rectangles_rectangles(r);
    std::vector<xcb_rectangle_t> out(p, p + xcb_shape_get_rectangles_rectangles_length(r));
    std::free(r);
    return out;
  }
  static TRegion RegionOf(const std::vector<xcb_rectangle_t>& rects) {
    std::vector<TRect> v;
    for (const auto& r : rects) v.push_back(Bounds(r.x, r.y, r.width, r.height));
    return TRegion::FromRects(v);
  }

  std::unique_ptr<TXvfb> server;
  std::unique_ptr<TX11Backend> backend;
  std::string why;
};

#define START(...)                       \
  if (!Start(__VA_ARGS__)) {             \
    if (!backend) GTEST_SKIP() << why;   \
    return;                              \
  }

TEST_F(X11Test, ServerShowsWhatTheCompositorComposes) {
  // The same scene presented through shared memory and through PutImage: a
  // window, a popup over it and a window with a region, all opaque.
  for (const bool shm : {true, false}) {
    SCOPED_TRACE(shm ? "MIT-SHM" : "PutImage");
    TX11Options o;
    o.UseShm = shm;
    backend.reset();
    server.reset();
    START(false, o);
    EXPECT_EQ(backend->ShmInUse(), shm);
    HWND a = Window({40, 30, 440, 330});
    HWND popup = Window({300, 200, 500, 320}, WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, a);
    HWND round = Window({600, 100, 900, 400});
    TRegion r = TRegion(TRect{0, 40, 300, 260}).Union(TRegion(TRect{40, 0, 260, 300}));
    SetWindowRgn(round, r, true);
    Settle();
    // Repainting part of a window presents that part only, and right.
    InvalidateRect(a, nullptr, false);
    UpdateWindow(a);
    Settle();
    TSurfacePtr shown = backend->CaptureScreen();
    const TSurfacePtr& composed = ComposeScreen();
    ASSERT_TRUE(shown && composed);
    ASSERT_EQ(shown->Width(), composed->Width());
    int differ = 0, compared = 0;
    TRegion windows = TRegion(TRect{40, 30, 440, 330}).Union(TRegion(TRect{300, 200, 500, 320})).Union(r.Offset(600, 100));
    for (const TRect& rc : windows.Rects())
      for (int y = rc.Top; y < rc.Bottom; ++y)
        for (int x = rc.Left; x < rc.Right; ++x) {
          ++compared;
          if ((shown->GetPixel(x, y) & 0xFFFFFF) != (composed->GetPixel(x, y) & 0xFFFFFF) && differ++ < 3)
            ADD_FAILURE() << "pixel " << x << "," << y << ": server " << std::hex << shown->GetPixel(x, y)
                          << " compositor " << composed->GetPixel(x, y);
        }
    EXPECT_EQ(differ, 0) << "of " << compared;
    if (shm) backend->WriteScreenPng(VX_TEST_OUT_DIR "/x11_compositor_scene.png");
    (void)popup;
  }
}

TEST_F(X11Test, WindowKindsAndTheirProperties) {
  START();
  HWND form = Window({10, 10, 210, 110}, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, nullptr, "X11TestWindow", "Caption");
  HWND owned = Window({20, 20, 120, 80}, WS_POPUP | WS_CAPTION, WS_EX_DLGMODALFRAME, form);
  HWND menu = Window({30, 30, 130, 90}, WS_POPUP | WS_BORDER, WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, form);
  HWND hint = Window({40, 40, 140, 60}, WS_POPUP | WS_BORDER, WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE,
                     nullptr, "X11TestHint");
  HWND layer = Window({50, 50, 150, 150}, WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT | WS_EX_LAYERED);
  HWND drop = Window({60, 60, 160, 160}, WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE);
  SetWindowKind(drop, TWindowKind::kDropDown);
  Settle();
  struct Case {
    HWND h;
    bool overrideRedirect;
    const char* type;
  } cases[] = {
      {form, false, "_NET_WM_WINDOW_TYPE_NORMAL"},
      {owned, false, "_NET_WM_WINDOW_TYPE_DIALOG"},
      {menu, true, "_NET_WM_WINDOW_TYPE_POPUP_MENU"},
      {hint, true, "_NET_WM_WINDOW_TYPE_TOOLTIP"},
      {layer, true, "_NET_WM_WINDOW_TYPE_NOTIFICATION"},
      {drop, true, "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const xcb_window_t w = Host(c.h);
    ASSERT_NE(w, 0u);
    EXPECT_TRUE(server->Viewable(w));
    EXPECT_EQ(server->OverrideRedirect(w), c.overrideRedirect);
    EXPECT_EQ(server->Cardinals(w, "_NET_WM_WINDOW_TYPE"), std::vector<uint32_t>{server->Atom(c.type)});
    EXPECT_EQ(server->StringProperty(w, "WM_CLASS"), std::string("x11test\0x11test\0", 16));
    EXPECT_EQ(server->Cardinals(w, "_NET_WM_PID"), std::vector<uint32_t>{uint32_t(getpid())});
    int x, y, cx, cy;
    ASSERT_TRUE(server->Geometry(w, x, y, cx, cy));
    TRect r;
    GetWindowRect(c.h, &r);
    EXPECT_EQ(Bounds(x, y, cx, cy), r);
  }
  // Managed windows: no decoration, the close protocol, the owner.
  const std::vector<uint32_t> motif = server->Cardinals(Host(form), "_MOTIF_WM_HINTS");
  ASSERT_EQ(motif.size(), 5u);
  EXPECT_EQ(motif[0] & 2, 2u);
  EXPECT_EQ(motif[2], 0u);
  const std::vector<uint32_t> protocols = server->Cardinals(Host(form), "WM_PROTOCOLS");
  EXPECT_NE(std::find(protocols.begin(), protocols.end(), server->Atom("WM_DELETE_WINDOW")), protocols.end());
  EXPECT_EQ(server->Cardinals(Host(owned), "WM_TRANSIENT_FOR"), std::vector<uint32_t>{Host(form)});
  EXPECT_EQ(server->StringProperty(Host(form), "_NET_WM_NAME"), "Caption");
  SetWindowText(form, "Renamed ü");
  Settle(50);
  EXPECT_EQ(server->StringProperty(Host(form), "_NET_WM_NAME"), "Renamed ü");
  // A click-through layer takes no input.
  EXPECT_TRUE(Shape(Host(layer), XCB_SHAPE_SK_INPUT).empty());
  // An icon goes to the window manager as ARGB cardinals.
  auto icon = TSurface::Create(2, 1, TPixelFormat::pf32bit);
  icon->SetPixel(0, 0, 0xFF102030);
  icon->SetPixel(1, 0, 0x80405060);
  SetWindowIcon(form, icon);
  Settle(50);
  EXPECT_EQ(server->Cardinals(Host(form), "_NET_WM_ICON"), (std::vector<uint32_t>{2, 1, 0xFF102030, 0x80405060}));
  // Without a window manager a minimized window is out of view until restored,
  // also one shown minimized.
  HWND iconic = CreateWindowEx(0, "X11TestWindow", "", WS_POPUP | WS_CAPTION, 300, 300, 100, 80, nullptr);
  ShowWindow(iconic, SW_SHOWMINIMIZED);
  Settle(50);
  EXPECT_FALSE(server->Viewable(Host(iconic)));
  ShowWindow(iconic, SW_RESTORE);
  Settle(50);
  EXPECT_TRUE(server->Viewable(Host(iconic)));
  int ix, iy, icx, icy;
  ASSERT_TRUE(server->Geometry(Host(iconic), ix, iy, icx, icy));
  EXPECT_EQ(Bounds(ix, iy, icx, icy), (TRect{300, 300, 400, 380}));
  ShowWindow(iconic, SW_MINIMIZE);
  Settle(50);
  EXPECT_FALSE(server->Viewable(Host(iconic)));
  ShowWindow(iconic, SW_RESTORE);
  Settle(50);
  EXPECT_TRUE(server->Viewable(Host(iconic)));
  // Hidden, the host window is unmapped; destroyed, it goes.
  const xcb_window_t menuHost = Host(menu);
  ShowWindow(menu, SW_HIDE);
  Settle(50);
  EXPECT_FALSE(server->Viewable(menuHost));
  DestroyWindow(menu);
  Settle(50);
  const auto tops = server->TopWindows();
  EXPECT_EQ(std::find(tops.begin(), tops.end(), menuHost), tops.end());
  EXPECT_EQ(Host(menu), 0u);
}

TEST_F(X11Test, RegionAndAlphaGiveTheShape) {
  START();
  ASSERT_FALSE(backend->HasCompositingManager());
  HWND h = Window({100, 100, 300, 250});
  const TRegion rgn = TRegion(TRect{10, 0, 190, 150}).Union(TRegion(TRect{0, 10, 200, 140}));
  SetWindowRgn(h, rgn, true);
  Settle(50);
  EXPECT_EQ(RegionOf(Shape(Host(h), XCB_SHAPE_SK_BOUNDING)), rgn);
  SetWindowRgn(h, std::nullopt, true);
  Settle(50);
  EXPECT_EQ(RegionOf(Shape(Host(h), XCB_SHAPE_SK_BOUNDING)), TRegion(TRect{0, 0, 200, 150}));

  // Per-pixel alpha without a compositing manager: the shape is where alpha
  // is at least 128, and the colour shows unpremultiplied (no black box).
  HWND layered = Window({400, 100, 440, 120}, WS_POPUP, WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE);
  auto src = TSurface::Create(40, 20, TPixelFormat::pf32bit);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) {
      const uint32_t a = x < 10 ? 0 : x < 20 ? 127 : x < 30 ? 128 : 200;
      // Premultiplied pure red at that alpha.
      src->SetPixel(x, y, (a << 24) | (a << 16));
    }
  auto dc = CreateMemoryDC(src);
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  const TPoint zero{0, 0};
  const TSize size{40, 20};
  ASSERT_TRUE(UpdateLayeredWindow(layered, nullptr, &size, dc.get(), &zero, clNone, &blend, ULW_ALPHA));
  Settle(80);
  EXPECT_EQ(RegionOf(Shape(Host(layered), XCB_SHAPE_SK_BOUNDING)), TRegion(TRect{20, 0, 40, 20}));
  // The pointer passes where the content is clear.
  EXPECT_EQ(RegionOf(Shape(Host(layered), XCB_SHAPE_SK_INPUT)), TRegion(TRect{10, 0, 40, 20}));
  TSurfacePtr shown = backend->CaptureScreen();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->GetPixel(425, 110) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(shown->GetPixel(435, 110) & 0xFFFFFF, 0xFF0000u);
  // Under the cut part the window below (none: the root's black) shows.
  EXPECT_EQ(shown->GetPixel(405, 110) & 0xFFFFFF, 0u);
  // Painted again (constant alpha): the whole window is shown and takes the pointer.
  SetLayeredWindowAttributes(layered, clNone, 255, LWA_ALPHA);
  Settle(80);
  EXPECT_EQ(RegionOf(Shape(Host(layered), XCB_SHAPE_SK_BOUNDING)), TRegion(TRect{0, 0, 40, 20}));
  EXPECT_EQ(RegionOf(Shape(Host(layered), XCB_SHAPE_SK_INPUT)), TRegion(TRect{0, 0, 40, 20}));
}

// A layer owned by a window (a form's layered border) sits right above its
// owner, not above everything: a window raised over the owner covers it too,
// and raising the owner brings it back above. Without a compositing manager
// its soft alpha shows as a dither, and it takes the pointer unless it is
// click-through.
TEST_F(X11Test, OwnedLayersFollowTheirOwner) {
  START(true);
  ASSERT_FALSE(backend->HasCompositingManager());
  EXPECT_FALSE(BlurBehindAvailable());
  HWND form = Window({100, 100, 400, 300}, WS_POPUP | WS_CAPTION);
  auto layer = [&](const TRect& r, DWORD ex) {
    HWND h = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_LAYERED | ex, "X11TestWindow", "", WS_POPUP, r.Left, r.Top,
                            r.Width(), r.Height(), form);
    SetWindowKind(h, TWindowKind::kLayer);
    auto src = TSurface::Create(r.Width(), r.Height(), TPixelFormat::pf32bit);
    // A quarter opaque: premultiplied grey at alpha 64.
    for (int y = 0; y < r.Height(); ++y)
      for (int x = 0; x < r.Width(); ++x) src->SetPixel(x, y, 0x40202020u);
    auto dc = CreateMemoryDC(src);
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    const TPoint zero{0, 0};
    const TSize size{r.Width(), r.Height()};
    UpdateLayeredWindow(h, nullptr, &size, dc.get(), &zero, clNone, &blend, ULW_ALPHA);
    ShowWindow(h, SW_SHOWNA);
    return h;
  };
  HWND left = layer({90, 100, 100, 300}, 0);
  HWND top = layer({90, 90, 410, 100}, WS_EX_TRANSPARENT);
  Settle(300);
  auto stack = [&] {  // the root's children, bottom first
    auto* t = xcb_query_tree_reply(server->Conn(), xcb_query_tree(server->Conn(), server->Root()), nullptr);
    std::vector<xcb_window_t> v(xcb_query_tree_children(t), xcb_query_tree_children(t) + xcb_query_tree_children_length(t));
    std::free(t);
    return v;
  };
  auto frameOf = [&](xcb_window_t w) {  // the root's child holding w
    for (;;) {
      auto* t = xcb_query_tree_reply(server->Conn(), xcb_query_tree(server->Conn(), w), nullptr);
      const xcb_window_t parent = t ? t->parent : 0;
      std::free(t);
      if (!parent || parent == server->Root()) return w;
      w = parent;
    }
  };
  auto pos = [&](xcb_window_t w) {
    const auto v = stack();
    return int(std::find(v.begin(), v.end(), w) - v.begin());
  };
  const xcb_window_t formFrame = frameOf(Host(form));
  EXPECT_GT(pos(Host(left)), pos(formFrame));
  EXPECT_GT(pos(Host(top)), pos(formFrame));
  // Another window over the form: above the layers too.
  HWND other = Window({300, 50, 600, 400}, WS_POPUP | WS_CAPTION);
  Settle(300);
  const xcb_window_t otherFrame = frameOf(Host(other));
  EXPECT_GT(pos(otherFrame), pos(Host(left)));
  EXPECT_GT(pos(otherFrame), pos(Host(top)));
  // The form raised: its layers come along above the other window.
  SetActiveWindow(form);
  SetWindowPos(form, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Settle(300);
  EXPECT_TRUE(RunUntil([&] { return pos(Host(left)) > pos(frameOf(Host(other))); }));
  EXPECT_GT(pos(Host(left)), pos(formFrame));
  // Alpha 64 of 255: a quarter of the pixels shown (4 of each 4 x 4 block).
  const TRegion shape = RegionOf(Shape(Host(left), XCB_SHAPE_SK_BOUNDING));
  int shown = 0;
  for (const TRect& r : shape.Rects()) shown += r.Width() * r.Height();
  EXPECT_EQ(shown, 10 * 200 * 4 / 16);
  // The pointer: where shown for the plain layer, nowhere for the click-through one.
  EXPECT_FALSE(RegionOf(Shape(Host(left), XCB_SHAPE_SK_INPUT)).IsEmpty());
  EXPECT_TRUE(RegionOf(Shape(Host(top), XCB_SHAPE_SK_INPUT)).IsEmpty());
}

TEST_F(X11Test, LayeredWindowsWithACompositingManager) {
  START(false, TX11Options{}, true);
  ASSERT_TRUE(backend->HasCompositingManager());
  auto depth = [&](xcb_window_t w) {
    auto* g = xcb_get_geometry_reply(server->Conn(), xcb_get_geometry(server->Conn(), w), nullptr);
    const int d = g ? g->depth : 0;
    std::free(g);
    return d;
  };
  auto shaped = [&](xcb_window_t w) {
    auto* e = xcb_shape_query_extents_reply(server->Conn(), xcb_shape_query_extents(server->Conn(), w), nullptr);
    const bool b = e && e->bounding_shaped;
    std::free(e);
    return b;
  };
  // Per-pixel alpha: a 32-bit window the compositing manager blends, not cut.
  HWND glow = Window({100, 100, 140, 120}, WS_POPUP, WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE);
  auto src = TSurface::Create(40, 20, TPixelFormat::pf32bit);
  for (int x = 0; x < 40; ++x) src->SetPixel(x, 5, 0x40400000u);
  auto dc = CreateMemoryDC(src);
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  const TPoint zero{0, 0};
  const TSize size{40, 20};
  ASSERT_TRUE(UpdateLayeredWindow(glow, nullptr, &size, dc.get(), &zero, clNone, &blend, ULW_ALPHA));
  // Constant alpha goes to the manager as the window's opacity.
  HWND faded = Window({200, 100, 300, 200}, WS_POPUP, WS_EX_LAYERED);
  SetLayeredWindowAttributes(faded, clNone, 128, LWA_ALPHA);
  Settle(80);
  EXPECT_EQ(depth(Host(glow)), 32);
  EXPECT_FALSE(shaped(Host(glow)));
  EXPECT_EQ(server->Cardinals(Host(faded), "_NET_WM_WINDOW_OPACITY"), std::vector<uint32_t>{0x80808080u});
  SetLayeredWindowAttributes(faded, clNone, 255, LWA_ALPHA);
  Settle(50);
  EXPECT_TRUE(server->Property(Host(faded), "_NET_WM_WINDOW_OPACITY").empty());
  // A window that stops being layered gets a host window of the screen's depth.
  const xcb_window_t before = Host(faded);
  SetWindowLong(faded, GWL_EXSTYLE, 0);
  Settle(50);
  EXPECT_NE(Host(faded), before);
  EXPECT_EQ(depth(Host(faded)), 24);
  EXPECT_TRUE(server->Viewable(Host(faded)));
}

TEST_F(X11Test, PointerAndKeysArriveAsMessages) {
  START();
  HWND a = Window({100, 100, 300, 300});
  Settle();
  ASSERT_TRUE(RunUntil([&] { return GetActiveWindow() == a && GetFocus() == a; }));
  auto has = [&](UINT m, std::function<bool(const Msg&)> ok = {}) {
    return std::any_of(g_msgs.begin(), g_msgs.end(), [&](const Msg& x) { return x.msg == m && (!ok || ok(x)); });
  };
  g_msgs.clear();
  server->Click(150, 170);
  ASSERT_TRUE(RunUntil([&] { return has(WM_LBUTTONUP); }));
  EXPECT_TRUE(has(WM_LBUTTONDOWN, [&](const Msg& m) { return m.hwnd == a && LParamToPoint(m.lp) == Point(50, 70); }));

  // With the capture held, a drag that leaves the window keeps coming.
  g_msgs.clear();
  server->MoveTo(150, 150);
  server->Button(1, true);
  ASSERT_TRUE(RunUntil([&] { return has(WM_LBUTTONDOWN); }));
  SetCapture(a);
  Settle(50);
  server->MoveTo(600, 500);
  EXPECT_TRUE(RunUntil([&] {
    return has(WM_MOUSEMOVE, [&](const Msg& m) { return LParamToPoint(m.lp) == Point(500, 400); });
  }));
  server->Button(1, false);
  ReleaseCapture();
  Settle(50);

  // Wheel notches and keys: virtual-key codes and the characters they type.
  g_msgs.clear();
  server->MoveTo(150, 150);
  server->Button(4, true);
  server->Button(4, false);
  server->Button(5, true);
  server->Button(5, false);
  EXPECT_TRUE(RunUntil([&] { return std::count_if(g_msgs.begin(), g_msgs.end(), [](const Msg& m) { return m.msg == WM_MOUSEWHEEL; }) == 2; }));
  std::vector<int> deltas;
  for (const Msg& m : g_msgs)
    if (m.msg == WM_MOUSEWHEEL) deltas.push_back(int16_t(HIWORD(m.wp)));
  EXPECT_EQ(deltas, (std::vector<int>{120, -120}));
  g_msgs.clear();
  const uint8_t shift = server->Keycode(XKB_KEY_Shift_L), keyA = server->Keycode(XKB_KEY_a),
                enter = server->Keycode(XKB_KEY_Return), left = server->Keycode(XKB_KEY_Left);
  ASSERT_TRUE(shift && keyA && enter && left);
  server->Key(keyA, true);
  server->Key(keyA, false);
  server->Key(shift, true);
  server->Key(keyA, true);
  server->Key(keyA, false);
  server->Key(shift, false);
  server->Key(left, true);
  server->Key(left, false);
  server->Key(enter, true);
  server->Key(enter, false);
  ASSERT_TRUE(RunUntil([&] { return has(WM_CHAR, [](const Msg& m) { return m.wp == '\r'; }); }));
  std::vector<WPARAM> downs, chars;
  for (const Msg& m : g_msgs) {
    if (m.msg == WM_KEYDOWN) downs.push_back(m.wp);
    if (m.msg == WM_CHAR) chars.push_back(m.wp);
  }
  EXPECT_EQ(downs, (std::vector<WPARAM>{'A', VK_SHIFT, 'A', VK_LEFT, VK_RETURN}));
  EXPECT_EQ(chars, (std::vector<WPARAM>{'a', 'A', '\r'}));

  // A key of another layout types its character though it has no virtual-key
  // code: a spare keycode becomes ü on the server's keyboard.
  const xcb_setup_t* setup = xcb_get_setup(server->Conn());
  auto* km = xcb_get_keyboard_mapping_reply(
      server->Conn(), xcb_get_keyboard_mapping(server->Conn(), setup->min_keycode,
                                               uint8_t(setup->max_keycode - setup->min_keycode + 1)),
      nullptr);
  ASSERT_TRUE(km);
  const int per = km->keysyms_per_keycode;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(km);
  uint8_t spare = 0;
  for (int k = setup->max_keycode - setup->min_keycode; k >= 0 && !spare; --k) {
    bool empty = true;
    for (int i = 0; i < per; ++i) empty = empty && syms[k * per + i] == 0;
    if (empty) spare = uint8_t(setup->min_keycode + k);
  }
  std::free(km);
  ASSERT_NE(spare, 0);
  std::vector<xcb_keysym_t> map(size_t(per), 0);
  map[0] = XKB_KEY_udiaeresis;
  map[1] = XKB_KEY_Udiaeresis;
  xcb_change_keyboard_mapping(server->Conn(), 1, spare, uint8_t(per), map.data());
  server->Sync();
  Settle(100);
  g_msgs.clear();
  server->Key(spare, true);
  server->Key(spare, false);
  EXPECT_TRUE(RunUntil([&] { return has(WM_CHAR, [](const Msg& m) { return m.wp == 0xFC; }); }));
}

TEST_F(X11Test, CloseRequestFromTheHostIsWmClose) {
  START();
  HWND a = Window({100, 100, 300, 300}, WS_POPUP | WS_CAPTION);
  Settle();
  const xcb_window_t w = Host(a);
  xcb_client_message_event_t e{};
  e.response_type = XCB_CLIENT_MESSAGE;
  e.format = 32;
  e.window = w;
  e.type = server->Atom("WM_PROTOCOLS");
  e.data.data32[0] = server->Atom("WM_DELETE_WINDOW");
  xcb_send_event(server->Conn(), 0, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
  server->Sync();
  // DefWindowProc destroys the window on WM_CLOSE; its host window goes.
  ASSERT_TRUE(RunUntil([&] { return !IsWindow(a); }));
  EXPECT_TRUE(std::any_of(g_msgs.begin(), g_msgs.end(), [](const Msg& m) { return m.msg == WM_CLOSE; }));
  Settle(50);
  const auto tops = server->TopWindows();
  EXPECT_EQ(std::find(tops.begin(), tops.end(), w), tops.end());
}

TEST_F(X11Test, ScreensAndWorkAreaFollowTheServer) {
  START();
  MONITORINFO mi;
  ASSERT_TRUE(GetMonitorInfo(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &mi));
  EXPECT_EQ(mi.rcMonitor, (TRect{0, 0, 1280, 800}));
  EXPECT_EQ(mi.rcWork, (TRect{0, 0, 1280, 800}));
  // A window manager (standing in: a check window) says where panels leave room.
  xcb_connection_t* c = server->Conn();
  const xcb_window_t check = xcb_generate_id(c);
  xcb_create_window(c, 0, check, server->Root(), -10, -10, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, 0, 0, nullptr);
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, check, server->Atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW,
                      32, 1, &check);
  const uint32_t work[4] = {0, 30, 1280, 730};
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, server->Root(), server->Atom("_NET_WORKAREA"), XCB_ATOM_CARDINAL,
                      32, 4, work);
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, server->Root(), server->Atom("_NET_SUPPORTING_WM_CHECK"),
                      XCB_ATOM_WINDOW, 32, 1, &check);
  server->Sync();
  TRect area;
  EXPECT_TRUE(RunUntil([&] { return SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0) && area == TRect{0, 30, 1280, 760}; }))
      << area.Left << "," << area.Top << "," << area.Right << "," << area.Bottom;
  // A maximized window follows a change of the work area.
  HWND h = Window({10, 40, 200, 200}, WS_POPUP | WS_CAPTION | WS_THICKFRAME);
  ShowWindow(h, SW_SHOWMAXIMIZED);
  Settle(50);
  const uint32_t work2[4] = {0, 0, 1280, 770};
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, server->Root(), server->Atom("_NET_WORKAREA"), XCB_ATOM_CARDINAL,
                      32, 4, work2);
  server->Sync();
  TRect r;
  const TRect expected{0, 0, 1280, 770};
  EXPECT_TRUE(RunUntil([&] { return GetWindowRect(h, &r) && r == expected; }))
      << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom;
  int x, y, cx, cy;
  ASSERT_TRUE(RunUntil([&] { return server->Geometry(Host(h), x, y, cx, cy) && Bounds(x, y, cx, cy) == r; }))
      << x << "," << y << " " << cx << "x" << cy;
}

TEST_F(X11Test, LosingTheServerEndsTheLoopCleanly) {
  START();
  HWND a = Window({100, 100, 300, 300}, WS_POPUP | WS_CAPTION);
  Settle();
  bool told = false;
  backend->OnConnectionLost = [&] {
    told = true;
    PostQuitMessage(1);
  };
  server->KillServer();
  MSG m;
  int n = 0;
  while (GetMessage(&m, nullptr, 0, 0) && n++ < 100000) DispatchMessage(&m);
  EXPECT_TRUE(told);
  EXPECT_EQ(m.message, UINT(WM_QUIT));
  EXPECT_FALSE(backend->Connected());
  // Nothing can come any more: waiting gives up instead of hanging, and
  // windows still go without a server.
  EXPECT_FALSE(WaitMessage());
  EXPECT_TRUE(DestroyWindow(a));
}

// ---- with a window manager ---------------------------------------------------------

TEST_F(X11Test, WindowManagerPlacesActivatesAndIconifies) {
  START(true);
  ASSERT_TRUE(backend->HasWindowManager());
  HWND a = Window({100, 120, 400, 320}, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, nullptr, "X11TestWindow", "First");
  HWND b = Window({500, 150, 800, 350}, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, nullptr, "X11TestWindow", "Second");
  // Undecorated and where the window system put it: the frame is the window.
  int x, y, cx, cy;
  ASSERT_TRUE(RunUntil([&] { return server->Viewable(Host(a)) && server->Viewable(Host(b)); }))
      << Host(a) << " " << Host(b) << " " << server->Viewable(Host(a)) << server->Viewable(Host(b)) << " "
      << IsWindowVisible(a) << " " << server->Cardinals(Host(a), "WM_STATE").size();
  Settle(200);
  ASSERT_TRUE(server->Geometry(Host(a), x, y, cx, cy));
  EXPECT_EQ(Bounds(x, y, cx, cy), (TRect{100, 120, 400, 320}));
  const std::vector<uint32_t> extents = server->Cardinals(Host(a), "_NET_FRAME_EXTENTS");
  if (!extents.empty()) {
    EXPECT_EQ(extents, (std::vector<uint32_t>{0, 0, 0, 0}));
  }

  // Activation follows the window manager: a click on the first window.
  server->Click(200, 200);
  EXPECT_TRUE(RunUntil([&] { return GetActiveWindow() == a; }));
  server->Click(600, 200);
  EXPECT_TRUE(RunUntil([&] { return GetActiveWindow() == b; }));
  // And the window system's activation reaches the window manager.
  SetActiveWindow(a);
  EXPECT_TRUE(RunUntil([&] {
    const auto active = server->Cardinals(server->Root(), "_NET_ACTIVE_WINDOW");
    return !active.empty() && active[0] == Host(a);
  }));

  // Minimizing iconifies through the window manager; it brings it back.
  ShowWindow(a, SW_MINIMIZE);
  EXPECT_TRUE(RunUntil([&] {
    const auto st = server->Cardinals(Host(a), "WM_STATE");
    return !st.empty() && st[0] == 3;
  }));
  EXPECT_TRUE(IsIconic(a));
  xcb_client_message_event_t e{};
  e.response_type = XCB_CLIENT_MESSAGE;
  e.format = 32;
  e.window = Host(a);
  e.type = server->Atom("_NET_ACTIVE_WINDOW");
  e.data.data32[0] = 2;  // from a pager
  xcb_send_event(server->Conn(), 0, server->Root(),
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&e));
  server->Sync();
  EXPECT_TRUE(RunUntil([&] { return !IsIconic(a) && server->Viewable(Host(a)); }));
  TRect r;
  GetWindowRect(a, &r);
  EXPECT_EQ(r, (TRect{100, 120, 400, 320}));

  // Made topmost later, the manager is asked to keep it above.
  SetWindowPos(b, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_TRUE(RunUntil([&] {
    const auto st = server->Cardinals(Host(b), "_NET_WM_STATE");
    return std::find(st.begin(), st.end(), server->Atom("_NET_WM_STATE_ABOVE")) != st.end();
  }));

  // Moving the window moves the host window, without the manager moving it back.
  SetWindowPos(a, nullptr, 150, 160, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_TRUE(RunUntil([&] { return server->Geometry(Host(a), x, y, cx, cy) && x == 150 && y == 160; }));
  Settle(200);
  GetWindowRect(a, &r);
  EXPECT_EQ(r, (TRect{150, 160, 450, 360}));
}

}  // namespace
}  // namespace vx::test

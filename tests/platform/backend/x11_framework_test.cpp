// Forms of the widget framework on X11 with a window manager: centring and
// maximizing fit the work area the window manager reports (a panel takes its
// strip), and a control's hint is a tooltip window of its own over the form.
#include <gtest/gtest.h>

#include <memory>

#include "platform/backend/x11/x11_backend.h"
#include "platform/framework/forms.h"
#include "platform/framework/stdctrls.h"
#include "tests/platform/backend/xvfb.h"

namespace vx::test {
namespace {

// Each test gets its own Xvfb with a window manager and a backend connected to its display; a test
// is skipped, not failed, when the server cannot start.
class X11FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server = std::make_unique<TXvfb>(true);
    if (!server->Ok()) GTEST_SKIP() << server->Why();
    TX11Options o;
    o.Display = server->Display();
    backend = std::make_unique<TX11Backend>(o);
    ASSERT_TRUE(backend->Ok()) << backend->Error();
  }
  void TearDown() override {
    // Forms are deleted while the backend still exists, and the backend is reset before the server
    // it talks to.
    if (backend) {
      while (Screen->FormCount() > 0) delete Screen->Forms(0);
      Application->SetMainForm(nullptr);
    }
    backend.reset();
    server.reset();
  }
  // Each poll pumps backend events, runs pending messages, flushes and syncs with the server
  // before checking cond, so cond sees the server's current state; false once ms runs out.
  bool RunUntil(const std::function<bool()>& cond, int ms = 4000) {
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
  std::unique_ptr<TXvfb> server;
  std::unique_ptr<TX11Backend> backend;
};

TEST_F(X11FormTest, CentringAndMaximizingFitTheWorkArea) {
  // A panel along the top: the window manager takes its strip out of the work area.
  xcb_connection_t* c = server->Conn();
  const xcb_window_t panel = xcb_generate_id(c);
  const uint8_t depth = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root_depth;
  const xcb_visualid_t visual = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root_visual;
  xcb_create_window(c, depth, panel, server->Root(), 0, 0, 1280, 40, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, visual, 0,
                    nullptr);
  const xcb_atom_t dock = server->Atom("_NET_WM_WINDOW_TYPE_DOCK");
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, panel, server->Atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1,
                      &dock);
  // Strut layout is left, right, top, bottom, then start and end pairs: a top strut 40 rows high,
  // spanning x 0 to 1279, the whole screen width.
  const uint32_t strut[12] = {0, 0, 40, 0, 0, 0, 0, 0, 0, 1279, 0, 0};
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, panel, server->Atom("_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL, 32,
                      12, strut);
  xcb_map_window(c, panel);
  server->Sync();
  TRect work;
  // The work area changes only after the window manager handles the mapped panel, so this polls
  // until its top reaches 40.
  ASSERT_TRUE(RunUntil([&] { return SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0) && work.Top == 40; }))
      << work.Top;
  EXPECT_EQ(work, (TRect{0, 40, 1280, 800}));

  TForm* f = Application->CreateForm<TForm>();
  f->SetCaption("Centred");
  f->SetBounds(0, 0, 400, 300);
  f->SetPosition(poScreenCenter);
  f->Show();
  uint32_t w = 0;
  ASSERT_TRUE(RunUntil([&] { return (w = backend->HostWindow(f->Handle())) != 0 && server->Viewable(w); }));
  int x, y, cx, cy;
  // Centred in the work area, not the screen: x = (1280 - 400) / 2 = 440, y = 40 + (760 - 300) / 2
  // = 270.
  EXPECT_TRUE(RunUntil([&] { return server->Geometry(w, x, y, cx, cy) && x == 440 && y == 270; }))
      << x << "," << y;
  EXPECT_EQ(cx, 400);
  EXPECT_EQ(cy, 300);
  f->SetWindowState(wsMaximized);
  // Maximized, the window must cover exactly the work area: 0, 40, 1280 x 760.
  EXPECT_TRUE(RunUntil([&] { return server->Geometry(w, x, y, cx, cy) && Bounds(x, y, cx, cy) == work; }))
      << x << "," << y << " " << cx << "x" << cy;
}

TEST_F(X11FormTest, HintIsATooltipWindowOverTheForm) {
  // A 50 ms pause lets the hint appear well within RunUntil's timeout.
  Application->SetHintPause(50);
  TForm* f = Application->CreateForm<TForm>();
  f->SetCaption("Hints");
  f->SetBounds(200, 150, 400, 300);
  auto* b = new TButton(f);
  b->SetParent(f);
  b->SetBounds(40, 40, 120, 30);
  b->SetCaption("Point at me");
  b->SetHint("A hint of its own");
  b->SetShowHint(true);
  f->Show();
  ASSERT_TRUE(RunUntil([&] { return backend->HostWindow(f->Handle()) && server->Viewable(backend->HostWindow(f->Handle())); }));
  const TPoint p = b->ClientToScreen({60, 15});
  // Two moves, the second landing on the button's centre, so the pointer enters the button with
  // motion rather than appearing on it.
  server->MoveTo(p.X - 5, p.Y);
  server->MoveTo(p.X, p.Y);
  xcb_window_t tip = 0;
  ASSERT_TRUE(RunUntil([&] {
    // The last viewable override-redirect window typed as a tooltip wins.
    for (xcb_window_t t : server->TopWindows())
      if (server->OverrideRedirect(t) && server->Viewable(t) &&
          server->Cardinals(t, "_NET_WM_WINDOW_TYPE") ==
              std::vector<uint32_t>{server->Atom("_NET_WM_WINDOW_TYPE_TOOLTIP")})
        tip = t;
    return tip != 0;
  }));
  int x, y, cx, cy;
  ASSERT_TRUE(server->Geometry(tip, x, y, cx, cy));
  // The tip opens below the pointer and roughly level with it horizontally.
  EXPECT_GT(y, p.Y);
  EXPECT_NEAR(x, p.X, 40);
  // The tooltip stays above the form (the last window in the root's stack).
  RunUntil([] { return false; }, 200);
  const auto tops = server->TopWindows();
  ASSERT_FALSE(tops.empty());
  EXPECT_EQ(tops.back(), tip);
  backend->WriteScreenPng(VX_TEST_OUT_DIR "/x11_hint.png");
}

}  // namespace
}  // namespace vx::test

// The demonstration program on a private Xvfb with a window manager, as a
// user meets it: its main form is a window of the desktop, undecorated, with
// its caption as title and the skin's shape; a caption drag moves it, the
// system menu is a popup below the caption, the close button ends it, and a
// server that goes away ends it cleanly. Screenshots of the root window go to
// the test output folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/shape.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/backend/headless/headless.h"
#include "tests/platform/backend/xvfb.h"

namespace vx::test {
namespace {

const char* const kCaption = "Velmora VCL - Office 2010 Ribbon UI - Demo";

class DemoOnX11 : public ::testing::Test {
 protected:
  void TearDown() override {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  // Starts Project1 on the server; its stderr goes to a file.
  bool Launch() {
    errFile_ = std::string(VX_TEST_OUT_DIR) + "/x11_demo_stderr_" + std::to_string(getpid()) + ".txt";
    pid_ = fork();
    if (pid_ == 0) {
      setenv("DISPLAY", x->Display().c_str(), 1);
      if (FILE* f = std::freopen(errFile_.c_str(), "w", stderr)) (void)f;
      execl(VX_PROJECT1, VX_PROJECT1, static_cast<char*>(nullptr));
      _exit(127);
    }
    return pid_ > 0;
  }
  // Waits for the program to end; its exit status, -1 on a timeout or a signal.
  int WaitExit(int ms) {
    int status = 0;
    const bool ended = WaitFor([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, ms);
    if (!ended) return -1;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Stderr() const {
    std::ifstream f(errFile_);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // The program's managed window with the caption as title.
  xcb_window_t MainWindow() {
    for (xcb_window_t top : x->TopWindows())
      for (const xcb_window_t c : {top, x->ClientOf(top)})
        if (c && x->StringProperty(c, "_NET_WM_NAME") == kCaption && x->Viewable(c)) return c;
    return 0;
  }
  // Viewable override-redirect windows of the given type.
  std::vector<xcb_window_t> Popups(const char* type) {
    std::vector<xcb_window_t> out;
    for (xcb_window_t w : x->TopWindows())
      if (x->OverrideRedirect(w) && x->Viewable(w) &&
          x->Cardinals(w, "_NET_WM_WINDOW_TYPE") == std::vector<uint32_t>{x->Atom(type)})
        out.push_back(w);
    return out;
  }
  void Shot(const char* name) {
    // The root window as the server shows it (depth 24, 32-bit pixels).
    const int w = 1280, h = 800;
    auto s = TSurface::Create(w, h, TPixelFormat::pf32bit);
    for (int y0 = 0; y0 < h; y0 += 100) {
      auto* r = xcb_get_image_reply(
          x->Conn(), xcb_get_image(x->Conn(), XCB_IMAGE_FORMAT_Z_PIXMAP, x->Root(), 0, int16_t(y0), w, 100, ~0u),
          nullptr);
      ASSERT_TRUE(r);
      const auto* px = reinterpret_cast<const uint32_t*>(xcb_get_image_data(r));
      for (int y = 0; y < 100; ++y)
        for (int i = 0; i < w; ++i) s->Row32(y0 + y)[i] = px[y * w + i] | 0xFF000000u;
      std::free(r);
    }
    WriteSurfacePng(*s, std::string(VX_TEST_OUT_DIR) + "/" + name);
  }

  std::unique_ptr<TXvfb> x;
  pid_t pid_ = -1;
  std::string errFile_;
};

TEST_F(DemoOnX11, MainFormIsAWindowOfTheDesktop) {
  x = std::make_unique<TXvfb>(true);
  if (!x->Ok()) GTEST_SKIP() << x->Why();
  ASSERT_TRUE(Launch());
  xcb_window_t w = 0;
  ASSERT_TRUE(WaitFor([&] { return (w = MainWindow()) != 0; }, 20000)) << Stderr();
  int left, top, width, height;
  // Where the program placed it, undecorated: the manager's frame adds nothing.
  ASSERT_TRUE(WaitFor([&] {
    const std::vector<uint32_t> hints = x->Cardinals(w, "WM_NORMAL_HINTS");
    return x->Geometry(w, left, top, width, height) && hints.size() >= 5 && int(hints[1]) == left &&
           int(hints[2]) == top && int(hints[3]) == width && int(hints[4]) == height;
  }));
  EXPECT_EQ(x->Cardinals(w, "_NET_FRAME_EXTENTS"), (std::vector<uint32_t>{0, 0, 0, 0}));
  // Centred on its first show in the work area of the 1280 x 800 screen (the
  // window manager keeps no panel), not at its stored position (296, 208).
  EXPECT_EQ(left, 640 - width / 2);
  EXPECT_EQ(top, 400 - height / 2);
  EXPECT_EQ(x->StringProperty(w, "WM_CLASS"), std::string("Project1\0Project1\0", 18));
  const std::vector<uint32_t> motif = x->Cardinals(w, "_MOTIF_WM_HINTS");
  ASSERT_EQ(motif.size(), 5u);
  EXPECT_EQ(motif[2], 0u) << "decorations";
  // The skin's shape: the window region cuts the corners.
  auto* ext = xcb_shape_query_extents_reply(x->Conn(), xcb_shape_query_extents(x->Conn(), w), nullptr);
  ASSERT_TRUE(ext);
  EXPECT_TRUE(ext->bounding_shaped);
  std::free(ext);
  auto* rects = xcb_shape_get_rectangles_reply(
      x->Conn(), xcb_shape_get_rectangles(x->Conn(), w, XCB_SHAPE_SK_BOUNDING), nullptr);
  ASSERT_TRUE(rects);
  EXPECT_GT(xcb_shape_get_rectangles_rectangles_length(rects), 1);
  std::free(rects);
  WaitFor([] { return false; }, 300);
  Shot("x11_demo.png");

  // The system menu (the icon at the caption's left) is a popup menu of its
  // own, below the caption.
  x->Click(left + 15, top + 14);
  std::vector<xcb_window_t> menus;
  ASSERT_TRUE(WaitFor([&] { return !(menus = Popups("_NET_WM_WINDOW_TYPE_POPUP_MENU")).empty(); }, 5000));
  int mx, my, mw, mh;
  ASSERT_TRUE(x->Geometry(menus[0], mx, my, mw, mh));
  EXPECT_GE(my, top + 20);
  EXPECT_LT(my, top + 60);
  EXPECT_NEAR(mx, left, 40);
  WaitFor([] { return false; }, 300);
  Shot("x11_demo_sysmenu.png");
  x->Key(x->Keycode(0xff1b /* Escape */), true);
  x->Key(x->Keycode(0xff1b), false);
  ASSERT_TRUE(WaitFor([&] { return Popups("_NET_WM_WINDOW_TYPE_POPUP_MENU").empty(); }, 5000));

  // A caption drag moves the host window with the toolkit's own move loop.
  x->MoveTo(left + 200, top + 12);
  x->Button(1, true);
  for (int i = 1; i <= 6; ++i) {
    x->MoveTo(left + 200 + 20 * i, top + 12 + 10 * i);
    WaitFor([] { return false; }, 30);
  }
  x->Button(1, false);
  int nl, nt, nw, nh;
  EXPECT_TRUE(WaitFor([&] { return x->Geometry(w, nl, nt, nw, nh) && nl == left + 120 && nt == top + 60; }, 5000))
      << nl << "," << nt << " from " << left << "," << top;
  EXPECT_EQ(nw, width);
  EXPECT_EQ(nh, height);

  // The minimize button iconifies it through the window manager; the manager
  // brings it back (as a task bar does) where it was.
  WaitFor([] { return false; }, 200);
  x->Click(nl + width - 70, nt + 10);
  EXPECT_TRUE(WaitFor([&] {
    const std::vector<uint32_t> st = x->Cardinals(w, "WM_STATE");
    return !st.empty() && st[0] == 3 && !x->Viewable(w);
  }, 5000));
  xcb_client_message_event_t e{};
  e.response_type = XCB_CLIENT_MESSAGE;
  e.format = 32;
  e.window = w;
  e.type = x->Atom("_NET_ACTIVE_WINDOW");
  e.data.data32[0] = 2;  // from a pager
  xcb_send_event(x->Conn(), 0, x->Root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&e));
  x->Sync();
  EXPECT_TRUE(WaitFor([&] { return x->Viewable(w) && x->Geometry(w, nl, nt, nw, nh); }, 5000));
  EXPECT_EQ(Bounds(nl, nt, nw, nh), Bounds(left + 120, top + 60, width, height));

  // The close button ends the program.
  WaitFor([] { return false; }, 300);
  x->Click(nl + width - 18, nt + 10);
  EXPECT_EQ(WaitExit(10000), 0) << Stderr();
}

TEST_F(DemoOnX11, ServerGoingAwayEndsTheProgramWithAMessage) {
  x = std::make_unique<TXvfb>(false);
  if (!x->Ok()) GTEST_SKIP() << x->Why();
  ASSERT_TRUE(Launch());
  ASSERT_TRUE(WaitFor([&] { return MainWindow() != 0; }, 20000)) << Stderr();
  x->KillServer();
  EXPECT_EQ(WaitExit(10000), 1);
  EXPECT_NE(Stderr().find("the connection to the X server was lost"), std::string::npos) << Stderr();
}

}  // namespace
}  // namespace vx::test

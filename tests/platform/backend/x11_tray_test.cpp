// The notification area on an X desktop: icons docked into a system tray
// (trayer, started by the test on a private Xvfb), painted at the size the
// tray gives, clicks coming back as callback messages, and docking again
// when another tray takes over. Skips when Xvfb or the tray cannot start.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstring>
#include <memory>

#include "platform/backend/x11/x11_backend.h"
#include "platform/win/notify_icon.h"
#include "platform/win/window.h"
#include "tests/platform/backend/xvfb.h"

namespace vx::test {
namespace {

constexpr UINT kCallback = WM_USER + 9;
std::vector<std::pair<UINT, LPARAM>> g_seen;

LRESULT RecordProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == kCallback || m == TaskbarCreatedMessage()) g_seen.push_back({m, lp});
  return DefWindowProc(h, m, wp, lp);
}

TSurfacePtr SolidIcon(uint32_t argb, int size = 32) {
  auto s = TSurface::Create(size, size, TPixelFormat::pf32bit);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) s->Row32(y)[x] = argb;
  return s;
}

class X11TrayTest : public ::testing::Test {
 protected:
  void TearDown() override {
    backend.reset();
    if (server) TXvfb::StopProgram(tray);
    server.reset();
  }
  // A server with a tray and the backend on it; false (with why) when one
  // cannot start.
  bool Start() {
    if (!ProgramOnPath("trayer")) {
      why = "trayer is not installed";
      return false;
    }
    server = std::make_unique<TXvfb>(false, 640, 480);
    if (!server->Ok()) {
      why = server->Why();
      return false;
    }
    if (!StartTray()) {
      why = "the tray did not take the selection";
      return false;
    }
    TX11Options options;
    options.Display = server->Display();
    options.ClassName = "x11tray";
    backend = std::make_unique<TX11Backend>(options);
    EXPECT_TRUE(backend->Ok()) << backend->Error();
    return backend->Ok();
  }
  xcb_window_t SelectionOwner() {
    xcb_connection_t* c = server->Conn();
    auto* r = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, server->Atom("_NET_SYSTEM_TRAY_S0")), nullptr);
    const xcb_window_t w = r ? r->owner : 0;
    std::free(r);
    return w;
  }
  bool StartTray() {
    tray = server->StartProgram({"trayer", "--edge", "bottom", "--align", "right", "--widthtype", "request",
                                 "--height", "32", "--SetDockType", "true", "--transparent", "false"});
    return tray > 0 && WaitFor([&] { return SelectionOwner() != 0; }, 5000);
  }
  xcb_window_t ParentOf(xcb_window_t w) {
    xcb_connection_t* c = server->Conn();
    auto* r = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
    const xcb_window_t p = r ? r->parent : 0;
    std::free(r);
    return p;
  }
  bool RunUntil(const std::function<bool()>& cond, int ms = 5000) {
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
  // The icon's only window, docked (inside the tray, shown).
  xcb_window_t Docked() {
    const auto wins = backend->NotifyIconWindows();
    if (wins.size() != 1 || !wins[0]) return 0;
    return ParentOf(wins[0]) != server->Root() && server->Viewable(wins[0]) ? wins[0] : 0;
  }

  // From another client: a MANAGER announcement on the root naming `owner`.
  void SendManager(xcb_window_t owner) {
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = server->Root();
    e.type = server->Atom("MANAGER");
    e.data.data32[1] = server->Atom("_NET_SYSTEM_TRAY_S0");
    e.data.data32[2] = owner;
    xcb_send_event(server->Conn(), 0, server->Root(), XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&e));
    xcb_flush(server->Conn());
  }
  bool SeenTaskbarCreated() {
    for (const auto& [m, lp] : g_seen)
      if (m == TaskbarCreatedMessage()) return true;
    return false;
  }

  std::unique_ptr<TXvfb> server;
  std::unique_ptr<TX11Backend> backend;
  pid_t tray = -1;
  std::string why;
};

TEST_F(X11TrayTest, IconDocksShowsClicksAndDocksAgainInANewTray) {
  if (!Start()) {
    if (!backend) GTEST_SKIP() << why;
    return;
  }
  g_seen.clear();
  WNDCLASS wc;
  wc.lpszClassName = "X11TrayOwner";
  wc.lpfnWndProc = RecordProc;
  RegisterClass(wc);
  HWND owner = CreateWindowEx(0, "X11TrayOwner", "", WS_POPUP, 0, 0, 10, 10, nullptr);  // hidden
  NOTIFYICONDATA n;
  n.hWnd = owner;
  n.uID = 3;
  n.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  n.uCallbackMessage = kCallback;
  n.hIcon = SolidIcon(0xFFFF0000u);
  std::strcpy(n.szTip, "Tray test");
  ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &n));
  ASSERT_TRUE(RunUntil([&] { return Docked() != 0; })) << "not docked";
  EXPECT_EQ(backend->SystemTrayOwner(), SelectionOwner());

  // Painted at the size the tray gave: red in its middle on the screen.
  const xcb_window_t win = Docked();
  int x = 0, y = 0, w = 0, h = 0;
  EXPECT_TRUE(RunUntil([&] { return server->Geometry(win, x, y, w, h) && w > 8 && h > 8; }))
      << w << "x" << h;
  const int cx = x + w / 2, cy = y + h / 2;
  EXPECT_TRUE(RunUntil([&] {
    TSurfacePtr shot = backend->CaptureScreen();
    return shot && (shot->Row32(cy)[cx] & 0xFFFFFFu) == 0xFF0000u;
  })) << "the icon is not red on the screen";
  // A changed icon is painted again.
  n.uFlags = NIF_ICON;
  n.hIcon = SolidIcon(0xFF0000FFu);
  ASSERT_TRUE(Shell_NotifyIcon(NIM_MODIFY, &n));
  EXPECT_TRUE(RunUntil([&] {
    TSurfacePtr shot = backend->CaptureScreen();
    return shot && (shot->Row32(cy)[cx] & 0xFFFFFFu) == 0x0000FFu;
  })) << "the icon did not change";
  // So is the same picture, edited in place and handed over again.
  for (int y = 0; y < n.hIcon->Height(); ++y)
    for (int x2 = 0; x2 < n.hIcon->Width(); ++x2) n.hIcon->Row32(y)[x2] = 0xFF00FF00u;
  ASSERT_TRUE(Shell_NotifyIcon(NIM_MODIFY, &n));
  EXPECT_TRUE(RunUntil([&] {
    TSurfacePtr shot = backend->CaptureScreen();
    return shot && (shot->Row32(cy)[cx] & 0xFFFFFFu) == 0x00FF00u;
  })) << "the icon edited in place was not painted again";

  // Clicks come back as the callback message, the second left press within
  // the double-click time as a double click.
  g_seen.clear();
  server->Click(cx, cy, 1);
  server->Click(cx, cy, 1);
  server->Click(cx, cy, 3);
  const std::vector<LPARAM> want = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP, WM_RBUTTONDOWN,
                                    WM_RBUTTONUP};
  auto buttons = [&] {
    std::vector<LPARAM> out;
    for (const auto& [m, lp] : g_seen)
      if (m == kCallback && lp != WM_MOUSEMOVE) out.push_back(lp);
    return out;
  };
  EXPECT_TRUE(RunUntil([&] { return buttons().size() >= want.size(); }));
  EXPECT_EQ(buttons(), want);
  TPoint cursor;
  GetCursorPos(&cursor);
  EXPECT_EQ(cursor, TPoint(cx, cy));

  // Another tray takes over: the icon is docked there, and the programs'
  // windows hear "TaskbarCreated".
  TXvfb::StopProgram(tray);
  ASSERT_TRUE(RunUntil([&] { return backend->SystemTrayOwner() == 0; })) << "the tray's going was not seen";
  EXPECT_EQ(backend->NotifyIconWindows(), std::vector<uint32_t>{0});
  g_seen.clear();
  ASSERT_TRUE(StartTray());
  ASSERT_TRUE(RunUntil([&] { return Docked() != 0; })) << "not docked again";
  EXPECT_NE(backend->SystemTrayOwner(), 0u);
  EXPECT_TRUE(RunUntil([&] { return SeenTaskbarCreated(); }));
  // Deleting the icon takes its window away.
  ASSERT_TRUE(Shell_NotifyIcon(NIM_DELETE, &n));
  EXPECT_TRUE(backend->NotifyIconWindows().empty());
  DestroyWindow(owner);
}

// Other clients cannot steer the icon: an announcement that names no owner,
// or one that is not the selection's owner, changes nothing; a window
// destroyed by another client is let go and docked again at the tray's next
// announcement. A tray that sizes the icon window far beyond any picture
// (this client, taking the selection) gets it painted without the
// connection closing.
TEST_F(X11TrayTest, OtherClientsCannotBreakTheIcon) {
  if (!Start()) {
    if (!backend) GTEST_SKIP() << why;
    return;
  }
  bool lost = false;
  backend->OnConnectionLost = [&] { lost = true; };
  WNDCLASS wc;
  wc.lpszClassName = "X11TrayOwner2";
  wc.lpfnWndProc = RecordProc;
  RegisterClass(wc);
  HWND owner = CreateWindowEx(0, "X11TrayOwner2", "", WS_POPUP, 0, 0, 10, 10, nullptr);
  NOTIFYICONDATA n;
  n.hWnd = owner;
  n.uID = 4;
  n.uFlags = NIF_MESSAGE | NIF_ICON;
  n.uCallbackMessage = kCallback;
  n.hIcon = SolidIcon(0xFFFF0000u);
  ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &n));
  ASSERT_TRUE(RunUntil([&] { return Docked() != 0; })) << "not docked";
  const xcb_window_t win = Docked();
  const xcb_window_t trayOwner = backend->SystemTrayOwner();

  // Forged announcements: no owner, and a window that does not own the
  // selection.
  xcb_connection_t* c = server->Conn();
  const xcb_window_t other = xcb_generate_id(c);
  xcb_create_window(c, XCB_COPY_FROM_PARENT, other, server->Root(), 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                    XCB_COPY_FROM_PARENT, 0, nullptr);
  g_seen.clear();
  for (xcb_window_t forged : {xcb_window_t(0), other}) {
    SendManager(forged);
    RunUntil([] { return false; }, 300);
    EXPECT_EQ(backend->SystemTrayOwner(), trayOwner) << forged;
    EXPECT_EQ(backend->NotifyIconWindows(), std::vector<uint32_t>{win}) << forged;
    EXPECT_FALSE(SeenTaskbarCreated()) << forged;
  }

  // Destroyed by another client: the icon has no window until the tray
  // announces itself again.
  xcb_destroy_window(c, win);
  xcb_flush(c);
  ASSERT_TRUE(RunUntil([&] { return backend->NotifyIconWindows() == std::vector<uint32_t>{0}; }));
  n.uFlags = NIF_ICON;
  ASSERT_TRUE(Shell_NotifyIcon(NIM_MODIFY, &n));  // nothing is painted into the dead window
  SendManager(trayOwner);
  EXPECT_TRUE(RunUntil([&] { return Docked() != 0 && Docked() != win; })) << "not docked again";
  EXPECT_FALSE(SeenTaskbarCreated());

  // This client becomes the tray: the icon gets a new window, which it
  // sizes beyond what one request carries, up to the largest a window can
  // have, each time with the picture changed.
  xcb_set_selection_owner(c, other, server->Atom("_NET_SYSTEM_TRAY_S0"), XCB_CURRENT_TIME);
  SendManager(other);
  ASSERT_TRUE(RunUntil([&] {
    const auto wins = backend->NotifyIconWindows();
    return backend->SystemTrayOwner() == other && wins.size() == 1 && wins[0];
  }));
  EXPECT_TRUE(RunUntil([&] { return SeenTaskbarCreated(); }));
  const xcb_window_t own = backend->NotifyIconWindows()[0];
  for (uint32_t side : {4096u, 65535u}) {
    const uint32_t size[] = {side, side};
    xcb_configure_window(c, own, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
    xcb_flush(c);
    int x = 0, y = 0, w = 0, h = 0;
    EXPECT_TRUE(server->Geometry(own, x, y, w, h) && w == int(side)) << w;
    RunUntil([] { return false; }, 300);
    n.hIcon = SolidIcon(side == 4096 ? 0xFF0000FFu : 0xFF00FF00u);
    ASSERT_TRUE(Shell_NotifyIcon(NIM_MODIFY, &n));
    RunUntil([] { return false; }, 300);
    EXPECT_FALSE(lost) << side;
    EXPECT_EQ(backend->NotifyIconWindows(), std::vector<uint32_t>{own}) << side;
  }
  ASSERT_TRUE(Shell_NotifyIcon(NIM_DELETE, &n));
  DestroyWindow(owner);
}

}  // namespace
}  // namespace vx::test

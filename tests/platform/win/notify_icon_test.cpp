// The notification area: adding, changing and deleting icons, the mouse on
// them through the virtual screen's task bar, "TaskbarCreated", and the task
// bar's buttons.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/win/notify_icon.h"
#include "recorder.h"

namespace vx::test {
namespace {

constexpr UINT kCallback = WM_USER + 77;

TSurfacePtr SolidIcon(uint32_t argb) {
  auto s = TSurface::Create(16, 16, TPixelFormat::pf32bit);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) s->Row32(y)[x] = argb;
  return s;
}

NOTIFYICONDATA Data(HWND h, UINT id, UINT flags, TSurfacePtr icon = nullptr, const char* tip = "") {
  NOTIFYICONDATA n;
  n.hWnd = h;
  n.uID = id;
  n.uFlags = flags;
  n.uCallbackMessage = kCallback;
  n.hIcon = std::move(icon);
  std::strncpy(n.szTip, tip, sizeof n.szTip - 1);
  return n;
}

class NotifyIconTest : public ::testing::Test {
 protected:
  THeadlessScreen screen{800, 600};
  TRecorder rec;
  HWND owner = rec.Create("Owner", WS_POPUP, Bounds(0, 0, 10, 10));  // hidden, as a message window
  // With one icon on an 800 x 600 screen (40-pixel strip), it lies here.
  static constexpr TPoint kIcon{782, 580};

  std::vector<std::string> Callbacks() {
    std::vector<std::string> out;
    for (const TRecord& r : rec.Of(owner, kCallback))
      out.push_back(std::to_string(r.wp) + ":" + MessageName(UINT(r.lp)));
    return out;
  }
};

// Each step's result and the icons left: adding twice, changing or deleting
// an icon that is not there, a window that is not one.
TEST_F(NotifyIconTest, AddModifyDeleteAndTheirRefusals) {
  HWND other = rec.Create("Other", WS_POPUP, Bounds(0, 0, 10, 10));
  const auto red = SolidIcon(0xFFFF0000u), blue = SolidIcon(0xFF0000FFu);
  struct Step {
    DWORD op;
    HWND h;
    UINT id;
    UINT flags;
    TSurfacePtr icon;
    const char* tip;
    bool ok;
    size_t count;
  };
  const Step steps[] = {
      {NIM_ADD, owner, 1, NIF_MESSAGE | NIF_ICON | NIF_TIP, red, "one", true, 1},
      {NIM_ADD, owner, 1, NIF_ICON, blue, "", false, 1},            // there already
      {NIM_ADD, other, 1, NIF_ICON, blue, "", true, 2},             // same id, other window
      {NIM_MODIFY, owner, 2, NIF_ICON, blue, "", false, 2},         // unknown id
      {NIM_DELETE, owner, 9, 0, nullptr, "", false, 2},             // unknown id
      {NIM_ADD, HWND(uintptr_t(0xdead0)), 3, NIF_ICON, red, "", false, 2},  // no window
      {NIM_MODIFY, owner, 1, NIF_TIP, nullptr, "changed", true, 2},  // the icon stays
      {NIM_DELETE, other, 1, 0, nullptr, "", true, 1},
      {NIM_DELETE, other, 1, 0, nullptr, "", false, 1},
      {7, owner, 1, 0, nullptr, "", false, 1},  // no such operation
  };
  for (const Step& s : steps) {
    const NOTIFYICONDATA n = Data(s.h, s.id, s.flags, s.icon, s.tip);
    EXPECT_EQ(Shell_NotifyIcon(s.op, &n), s.ok) << s.op << " " << s.id;
    EXPECT_EQ(NotifyIcons().size(), s.count) << s.op << " " << s.id;
  }
  EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, nullptr));
  const auto icons = NotifyIcons();
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].Wnd, owner);
  EXPECT_EQ(icons[0].Icon, red);  // a tip-only modify keeps the icon
  EXPECT_EQ(icons[0].Tip, "changed");
  EXPECT_EQ(icons[0].CallbackMessage, kCallback);
}

// A tip is cut at 127 characters, also when the buffer holds no terminator.
TEST_F(NotifyIconTest, TipIsCutAt127Characters) {
  NOTIFYICONDATA n = Data(owner, 1, NIF_TIP);
  std::memset(n.szTip, 'x', sizeof n.szTip);
  ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &n));
  EXPECT_EQ(NotifyIcons()[0].Tip, std::string(127, 'x'));
}

// A window that goes takes its icons along.
TEST_F(NotifyIconTest, DestroyedWindowLosesItsIcons) {
  const NOTIFYICONDATA n = Data(owner, 1, NIF_ICON);
  ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &n));
  DestroyWindow(owner);
  EXPECT_TRUE(NotifyIcons().empty());
}

// The mouse on the icon in the task bar comes back as the callback message;
// a second left press within the double-click time is a double click, a
// later one a new press.
TEST_F(NotifyIconTest, MouseOnTheIconComesBackAsCallbacks) {
  const NOTIFYICONDATA n = Data(owner, 5, NIF_MESSAGE | NIF_ICON, SolidIcon(0xFF00FF00u));
  ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &n));
  screen.Screenshot();
  screen.Click(kIcon);
  screen.Pump();
  EXPECT_EQ(Callbacks(), (std::vector<std::string>{"5:MOUSEMOVE", "5:LBUTTONDOWN", "5:LBUTTONUP"}));
  rec.Clear();
  screen.Clock().AdvanceMs(GetDoubleClickTime() - 10);
  screen.Click(kIcon);
  screen.Click(kIcon, TMouseButton::Right);
  screen.Pump();
  EXPECT_EQ(Callbacks(), (std::vector<std::string>{"5:MOUSEMOVE", "5:LBUTTONDBLCLK", "5:LBUTTONUP",
                                                   "5:MOUSEMOVE", "5:RBUTTONDOWN", "5:RBUTTONUP"}));
  rec.Clear();
  screen.Click(kIcon);
  screen.Pump();
  screen.Clock().AdvanceMs(GetDoubleClickTime() + 1);
  screen.Click(kIcon);
  screen.Pump();
  EXPECT_EQ(rec.Of(owner, kCallback).size(), 6u);
  EXPECT_EQ(rec.Of(owner, kCallback)[4].lp, LPARAM(WM_LBUTTONDOWN));
  // Beside the icon, nothing.
  rec.Clear();
  screen.Click({kIcon.X - 40, kIcon.Y});
  screen.Pump();
  EXPECT_TRUE(Callbacks().empty());
}

// The task bar shows the icon's pixels where the mouse finds it, drawn
// again at every change of the picture.
TEST_F(NotifyIconTest, TaskBarShowsTheIcon) {
  const NOTIFYICONDATA n = Data(owner, 5, NIF_ICON, SolidIcon(0xFF00FF00u));
  ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &n));
  EXPECT_EQ(screen.Screenshot()->Row32(kIcon.Y)[kIcon.X] & 0xFFFFFFu, 0x00FF00u);
  const NOTIFYICONDATA m = Data(owner, 5, NIF_ICON, SolidIcon(0xFFFF0000u));
  ASSERT_TRUE(Shell_NotifyIcon(NIM_MODIFY, &m));
  EXPECT_EQ(screen.Screenshot()->Row32(kIcon.Y)[kIcon.X] & 0xFFFFFFu, 0xFF0000u);
  // The same picture, edited in place and handed over again, is shown anew.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) m.hIcon->Row32(y)[x] = 0xFF0000FFu;
  ASSERT_TRUE(Shell_NotifyIcon(NIM_MODIFY, &m));
  EXPECT_EQ(screen.Screenshot()->Row32(kIcon.Y)[kIcon.X] & 0xFFFFFFu, 0x0000FFu);
  ASSERT_TRUE(Shell_NotifyIcon(NIM_DELETE, &m));
  EXPECT_NE(screen.Screenshot()->Row32(kIcon.Y)[kIcon.X] & 0xFFFFFFu, 0xFF0000u);
}

// "TaskbarCreated" reaches every top-level window, hidden ones too; a host
// that lost its icons drops them here as well.
TEST_F(NotifyIconTest, TaskbarCreatedReachesHiddenWindows) {
  HWND shown = rec.Create("Shown", WS_OVERLAPPEDWINDOW | WS_VISIBLE, Bounds(10, 10, 100, 100));
  const NOTIFYICONDATA n = Data(owner, 1, NIF_ICON);
  ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &n));
  const UINT msg = TaskbarCreatedMessage();
  EXPECT_EQ(msg, RegisterWindowMessage("TaskbarCreated"));
  for (bool lost : {false, true}) {
    rec.Clear();
    HostNotificationAreaCreated(lost);
    screen.Pump();
    EXPECT_EQ(rec.Count(owner, msg), 1) << lost;
    EXPECT_EQ(rec.Count(shown, msg), 1) << lost;
    EXPECT_EQ(NotifyIcons().size(), lost ? 0u : 1u);
  }
}

// A button for each shown, unowned window: a click on a minimized window's
// button restores it, on the active one's minimizes it, on another's
// activates it.
TEST_F(NotifyIconTest, TaskBarButtonsRestoreMinimizeAndActivate) {
  const DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
  HWND a = rec.Create("A", style, Bounds(10, 10, 200, 100));
  HWND b = rec.Create("B", style, Bounds(300, 10, 200, 100));
  // A tool window has no button.
  rec.Create("Tool", WS_POPUP | WS_VISIBLE, Bounds(10, 300, 50, 50), nullptr, WS_EX_TOOLWINDOW);
  SetForegroundWindow(b);
  screen.Pump();
  const TPoint buttonA{60, 580};
  rec.Clear();
  screen.Click(buttonA);
  screen.Pump();
  EXPECT_EQ(GetForegroundWindow(), a);
  screen.Click(buttonA);
  screen.Pump();
  EXPECT_TRUE(IsIconic(a));
  screen.Click(buttonA);
  screen.Pump();
  EXPECT_FALSE(IsIconic(a));
}

}  // namespace
}  // namespace vx::test

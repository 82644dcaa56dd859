// The tray icon component: the record it hands to the notification area,
// clicks told from double clicks by its timer, icon cycling, coming back
// after the notification area restarted, and the main form going to and
// coming back from the tray with the form component, its tray menu included.
#include <cstring>
#include <filesystem>

#include "form/tray_icon.h"
#include "form_fixture.h"
#include "menus/popup_menu.h"
#include "menus/skin_menu.h"
#include "platform/framework/application.h"
#include "platform/framework/imglist.h"
#include "platform/win/notify_icon.h"
#include "form/caption_objects.h"
#include "skin/vxMessages.h"
#include "tests/support/builtin_skin.h"

namespace vx::test {
namespace {

// With one icon on the 800 x 600 screen, the task bar shows it here.
constexpr TPoint kIconAt{782, 580};

std::shared_ptr<const TIcon> Solid(uint32_t argb, int size = 16) {
  std::vector<uint32_t> px(size_t(size * size), argb);
  return TIcon::FromAlpha(size, size, px.data());
}

class TrayIconTest : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    MakeForm();
    Application->SetMainForm(form);
    ShowForm();
    tray = new TvxTrayIcon(form);
    tray->OnClick = [this](TObject*) { ++clicks; };
    tray->OnDblClick = [this](TObject*) { ++dblClicks; };
  }
  // The icon the notification area holds for the component, or none.
  std::optional<TNotifyIcon> Shown() {
    for (const TNotifyIcon& i : NotifyIcons())
      if (i.Wnd == tray->MessageWindow()) return i;
    return std::nullopt;
  }
  // The colour of the icon handed over (its first pixel).
  uint32_t ShownPixel() {
    auto i = Shown();
    return i && i->Icon ? i->Icon->Row32(0)[0] : 0;
  }

  TvxTrayIcon* tray = nullptr;
  int clicks = 0, dblClicks = 0;
};

// Made by code, the icon shows at once with the application's icon, the
// record's id and callback message.
TEST_F(TrayIconTest, IconShowsWithTheApplicationsIcon) {
  auto i = Shown();
  ASSERT_TRUE(i);
  EXPECT_EQ(i->ID, TvxTrayIcon::kIconId);
  EXPECT_EQ(i->CallbackMessage, 0x800u);
  ASSERT_TRUE(i->Icon);
  const TIconSet& app = Application->Icon().Empty() ? DefaultApplicationIcon() : Application->Icon();
  EXPECT_EQ(i->Icon->Width(), app.WindowIcon()->Width());
  tray->SetIconVisible(false);
  EXPECT_FALSE(Shown());
  tray->SetIconVisible(true);
  EXPECT_TRUE(Shown());
  TIconSet red;
  red.Add(Solid(0xFFFF0000u));
  tray->SetIcon(red);
  EXPECT_EQ(ShownPixel(), 0xFFFF0000u);
}

// The tip: the hint cut at 127 characters, none when ShowHint is off.
TEST_F(TrayIconTest, TipFollowsHintAndShowHint) {
  struct Case {
    std::string hint;
    bool showHint;
    std::string tip;
  };
  const Case cases[] = {
      {"Ready", true, "Ready"},
      {std::string(200, 'h'), true, std::string(127, 'h')},
      {std::string(127, 'k'), true, std::string(127, 'k')},
      {"Ready", false, ""},
      {"", true, ""},
  };
  for (const Case& c : cases) {
    tray->SetShowHint(c.showHint);
    tray->SetHint(c.hint);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Shown()->Tip, c.tip) << c.hint.size() << " " << c.showHint;
  }
}

// Left presses and releases on the icon in the task bar, with the time
// between them: one click is reported once (at the release after the
// double-click time, or when the timer expires), a double click never.
TEST_F(TrayIconTest, ClickTimerTellsClicksFromDoubleClicks) {
  const uint32_t dbl = GetDoubleClickTime();
  struct Case {
    const char* name;
    std::vector<std::pair<bool, uint32_t>> steps;  // press (true) or release, then ms to let pass
    int clicks, dblClicks;
  };
  const Case cases[] = {
      {"click", {{true, 10}, {false, dbl + 50}}, 1, 0},
      {"slow release", {{true, dbl + 50}, {false, 10}}, 1, 0},
      {"double click", {{true, 10}, {false, 10}, {true, 10}, {false, dbl + 50}}, 0, 1},
      {"two clicks apart", {{true, 10}, {false, dbl + 50}, {true, 10}, {false, dbl + 50}}, 2, 0},
  };
  for (const Case& c : cases) {
    clicks = dblClicks = 0;
    screen.MoveTo(kIconAt);
    for (const auto& [press, ms] : c.steps) {
      press ? screen.Down() : screen.Up();
      screen.RunFor(ms);
    }
    EXPECT_EQ(clicks, c.clicks) << c.name;
    EXPECT_EQ(dblClicks, c.dblClicks) << c.name;
    screen.RunFor(dbl + 50);
  }
}

// Mouse events carry the button and the cursor's screen position; with
// Enabled off nothing is reported.
TEST_F(TrayIconTest, MouseEventsAndEnabled) {
  std::vector<std::string> seen;
  tray->OnMouseDown = [&](TObject*, TMouseBtn b, TShiftState s, int x, int y) {
    seen.push_back("down" + std::to_string(int(b)) + ":" + std::to_string(s) + "@" + std::to_string(x) + "," +
                   std::to_string(y));
  };
  tray->OnMouseUp = [&](TObject*, TMouseBtn b, TShiftState, int, int) { seen.push_back("up" + std::to_string(int(b))); };
  screen.Click(kIconAt, TMouseButton::Middle);
  screen.Pump();
  EXPECT_EQ(seen, (std::vector<std::string>{"down2:" + std::to_string(ssMiddle) + "@782,580", "up2"}));
  seen.clear();
  tray->SetEnabled(false);
  screen.Click(kIconAt, TMouseButton::Middle);
  screen.RunFor(GetDoubleClickTime() + 10);
  EXPECT_TRUE(seen.empty());
}

// Three images cycled: the icon shows 0, 1, 2, 0 and OnCycle tells the next
// one; an index past the end shows the last image.
TEST_F(TrayIconTest, IconListCycles) {
  auto* list = new TCustomImageList(form);
  const uint32_t colours[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
  for (uint32_t c : colours) list->AddIcon(*Solid(c));
  std::vector<int> next;
  tray->OnCycle = [&](TObject*, int n) { next.push_back(n); };
  tray->SetIconList(list);
  tray->SetIconIndex(7);
  EXPECT_EQ(tray->IconIndex(), 2);
  EXPECT_EQ(ShownPixel(), colours[2]);
  tray->SetAnimateTimerInterval(100);
  tray->SetCycleIcons(true);
  std::vector<uint32_t> shown;
  for (int i = 0; i < 4; ++i) {
    screen.RunFor(100);
    shown.push_back(ShownPixel());
  }
  EXPECT_EQ(shown, (std::vector<uint32_t>{colours[0], colours[1], colours[2], colours[0]}));
  EXPECT_EQ(next, (std::vector<int>{1, 2, 0, 1}));
  tray->SetCycleIcons(false);
  screen.RunFor(300);
  EXPECT_EQ(next.size(), 4u);
  // The list going clears the reference; cycling then does nothing.
  delete list;
  EXPECT_EQ(tray->IconList(), nullptr);
}

// The notification area restarted without its icons: a visible icon is added
// again, a hidden one stays away.
TEST_F(TrayIconTest, TaskbarCreatedAddsTheIconAgain) {
  for (bool visible : {true, false}) {
    tray->SetIconVisible(visible);
    HostNotificationAreaCreated(true);
    screen.Pump();
    EXPECT_EQ(Shown().has_value(), visible) << visible;
  }
}

// Minimizing to the tray hides the main form and shows the icon; restoring
// brings the form back normal, sends VXM_TRAYRESTORED, and hides the icon
// unless AlwaysShowInTray. The icon's owner need not be the form: a plain
// component (as a data module) works the same.
TEST_F(TrayIconTest, MinimizeToTrayAndRestore) {
  int restored = 0;
  const auto saved = form->WindowProc;
  form->WindowProc = [&, saved](TMessage& m) {
    if (m.Msg == VXM_TRAYRESTORED) ++restored;
    saved(m);
  };
  TComponent holder(nullptr);
  for (bool formOwned : {true, false}) {
    TvxTrayIcon* icon = formOwned ? tray : new TvxTrayIcon(&holder);
    const auto shown = [&] {
      for (const TNotifyIcon& i : NotifyIcons())
        if (i.Wnd == icon->MessageWindow()) return true;
      return false;
    };
    if (!formOwned) icon->SetIconVisible(false);
    velmora->SetTrayIcon(icon);
    EXPECT_FALSE(shown()) << formOwned;  // not shown while the form is
    EXPECT_FALSE(icon->MinimizeToTray());
    restored = 0;
    for (bool always : {false, true}) {
      velmora->SetAlwaysShowInTray(always);
      velmora->MinimizeToTray();
      screen.Pump();
      EXPECT_FALSE(IsWindowVisible(Wnd())) << formOwned << always;
      EXPECT_TRUE(shown()) << formOwned << always;
      velmora->RestoreFromTray();
      screen.Pump();
      EXPECT_TRUE(IsWindowVisible(Wnd())) << formOwned << always;
      EXPECT_FALSE(IsIconic(Wnd())) << formOwned << always;
      EXPECT_FALSE(Application->IsMinimized());
      EXPECT_EQ(shown(), always) << formOwned << always;
    }
    EXPECT_EQ(restored, 2) << formOwned;
    velmora->SetAlwaysShowInTray(false);
    icon->SetIconVisible(false);
  }
  velmora->SetTrayIcon(nullptr);
  // A plain minimize leaves the form minimized where it is.
  Application->Minimize();
  screen.Pump();
  EXPECT_TRUE(IsWindowVisible(Wnd()));
  form->WindowProc = saved;
}

// OnClick, raised by the click timer, may free the icon.
TEST_F(TrayIconTest, OnClickMayFreeTheIcon) {
  const HWND window = tray->MessageWindow();
  tray->OnClick = [this](TObject*) {
    ++clicks;
    delete tray;
    tray = nullptr;
  };
  screen.MoveTo(kIconAt);
  screen.Down();
  screen.RunFor(10);
  screen.Up();
  screen.RunFor(GetDoubleClickTime() + 50);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(tray, nullptr);
  for (const TNotifyIcon& i : NotifyIcons()) EXPECT_NE(i.Wnd, window);
}

// While the form is hidden in the tray, a right click on the icon opens the
// skinned tray menu at the cursor; its "Restore", clicked or chosen by its
// key, brings the form back. A double click restores as well.
TEST_F(TrayIconTest, TrayMenuOpensWhileTheFormIsHidden) {
  AttachSkinData();
  tray->OnDblClick = nullptr;  // the form component gives its own
  velmora->SetTrayIcon(tray);
  ASSERT_TRUE(tray->PopupMenu());
  EXPECT_EQ(tray->PopupMenu()->Items()->Items(0)->Name(), "TRAY_VLM_RESTORE");
  EXPECT_EQ(tray->PopupMenu()->Items()->Items(2)->Name(), "TRAY_VLM_CLOSE");
  velmora->MinimizeToTray();
  screen.Pump();
  ASSERT_FALSE(IsWindowVisible(Wnd()));
  screen.Click(kIconAt, TMouseButton::Right);
  screen.Pump();
  ASSERT_TRUE(velmora->SkinMenu()->Visible());
  EXPECT_EQ(tray->PopupMenu()->PopupPoint(), kIconAt);
  EXPECT_EQ(tray->PopupMenu()->PopupComponent(), tray);
  const std::string dir = std::string(VX_TEST_OUT_DIR) + "/form";
  std::filesystem::create_directories(dir);
  screen.WriteScreenPng(dir + "/tray_menu.png");
  // The menu's window is the topmost one; its first item is "Restore".
  HWND menuWnd = nullptr;
  for (HWND h : GetChildWindows(nullptr))
    if (IsWindowVisible(h)) {
      menuWnd = h;
      break;
    }
  ASSERT_NE(menuWnd, Wnd());
  TRect mr;
  GetWindowRect(menuWnd, &mr);
  screen.Click({mr.Left + mr.Width() / 2, mr.Top + 10});
  screen.Pump();
  EXPECT_FALSE(velmora->SkinMenu()->Visible());
  EXPECT_TRUE(IsWindowVisible(Wnd()));
  // The keyboard works in the menu of a hidden form: "&Restore" by its key.
  velmora->MinimizeToTray();
  screen.Pump();
  screen.Click(kIconAt, TMouseButton::Right);
  screen.Pump();
  ASSERT_TRUE(velmora->SkinMenu()->Visible());
  // Keys reach the menu loop through the application's message loop.
  screen.Press('R', U'r');
  Application->ProcessMessages();
  screen.Pump();
  EXPECT_TRUE(IsWindowVisible(Wnd()));
  velmora->MinimizeToTray();
  screen.Pump();
  screen.RunFor(GetDoubleClickTime() + 10);
  screen.DoubleClick(kIconAt);
  screen.Pump();
  EXPECT_TRUE(IsWindowVisible(Wnd()));
  // The tray menu follows the component's skin data.
  EXPECT_EQ(tray->PopupMenu()->SkinData(), velmora->SkinData());
  auto* other = new TvxSkinData(form);
  velmora->SetSkinData(other);
  EXPECT_EQ(tray->PopupMenu()->SkinData(), other);
}

// The built-in skins' caption is made for four buttons: the fifth, the tray
// button, lies over the caption's rectangle and still takes the click.
TEST_F(TrayIconTest, TrayCaptionButtonOverTheCaptionTakesTheClick) {
  for (int skin = 0; skin < BuiltinSkinCount(); ++skin) {
    LoadBuiltinSkin(*AttachSkinData(), skin);
    velmora->SetTrayIcon(tray);
    velmora->SetBorderIcons(velmora->BorderIcons() | biMinimizeToTray);
    screen.Pump();
    TvxActiveSkinObject* button = velmora->Objects().FindObject("traybutton");
    ASSERT_TRUE(button) << skin;
    const TRect r = button->ObjectRect;
    const TPoint at = ScreenAt(r.Left + r.Width() / 2, r.Top + r.Height() / 2);
    screen.MoveTo(at);
    screen.RunFor(100);
    screen.Click(at);
    screen.RunFor(100);
    EXPECT_FALSE(IsWindowVisible(Wnd())) << skin;
    velmora->RestoreFromTray();
    screen.RunFor(GetDoubleClickTime());
  }
}

// While designed, the icon shows only with DesignPreview.
TEST_F(TrayIconTest, DesignPreviewShowsTheIconWhileDesigned) {
  auto* designed = new TForm(Application);
  designed->SetDesigning(true);
  auto* t = new TvxTrayIcon(designed);
  auto shown = [&] {
    for (const TNotifyIcon& i : NotifyIcons())
      if (i.Wnd == t->MessageWindow()) return true;
    return false;
  };
  EXPECT_FALSE(shown());
  t->SetIconVisible(true);
  EXPECT_FALSE(shown());
  t->SetDesignPreview(true);
  EXPECT_TRUE(shown());
  EXPECT_TRUE(t->IconVisible());
  t->SetDesignPreview(false);
  EXPECT_FALSE(shown());
  EXPECT_TRUE(t->IconVisible());  // the preview leaves the property as it was
  delete designed;
}

// Freeing the component takes its icon away and gives the owner its own
// window procedure back (the hook restores a minimized application when the
// owner is shown); a freed menu is forgotten.
TEST_F(TrayIconTest, FreeingRemovesTheIconAndTheOwnersHook) {
  auto* menu = new TvxSkinPopupMenu(form);
  tray->SetPopupMenu(menu);
  delete menu;
  EXPECT_EQ(tray->PopupMenu(), nullptr);
  ASSERT_TRUE(Shown());
  const HWND window = tray->MessageWindow();
  for (bool alive : {true, false}) {
    if (!alive) {
      delete tray;
      tray = nullptr;
      EXPECT_FALSE(IsWindow(window));
      for (const TNotifyIcon& i : NotifyIcons()) EXPECT_NE(i.Wnd, window);
    }
    Application->Minimize();
    form->Hide();
    form->Show();
    screen.Pump();
    EXPECT_EQ(Application->IsMinimized(), !alive) << alive;
    Application->Restore();
    screen.Pump();
  }
}

// Starting minimized to the tray: the main form is not shown by Run and the
// icon is there.
TEST_F(TrayIconTest, MinimizedOnStartKeepsTheMainFormHidden) {
  tray->SetIconVisible(false);
  tray->SetMinimizeToTray(false);
  tray->SetMinimizedOnStart(true);
  tray->Loaded();
  EXPECT_FALSE(Application->ShowMainForm());
  EXPECT_TRUE(tray->MinimizeToTray());
  EXPECT_TRUE(Shown());
  EXPECT_FALSE(IsWindowVisible(Wnd()));
}

}  // namespace
}  // namespace vx::test

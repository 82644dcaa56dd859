// The form component's system menu and menu loop through a real form, scripted
// input and the application's pump on the manual clock: the items for each
// window state, a user SystemMenu, where the menu opens, Alt+Space, Escape,
// the keys and the wheel while a menu is open, the pre-filter, SC_KEYMENU and
// the shortcut chain.
#include <memory>

#include "form/caption_objects.h"
#include "menus/popup_menu.h"
#include "menus/skin_hint.h"
#include "platform/framework/menus.h"
#include "platform/framework/stdctrls.h"
#include "platform/gfx/font.h"
#include "platform/win/modal.h"
#include "skin/vxResStrData.h"
#include "tests/form/form_fixture.h"

namespace vx::test {
namespace {

// The members are made public so the lambdas in the case tables, which get a SysMenuTest&, can
// reach the form, the screen and the component. opened and closed count the component's skin-menu
// open and close events for the form made last.
class SysMenuTest : public FormFixture {
 public:
  // The case tables reach the form through the fixture.
  using FormFixture::form;
  using FormFixture::screen;
  using FormFixture::ScreenAt;
  using FormFixture::velmora;

 protected:
  void MakeShownForm(bool skin = false) {
    // The counters are zeroed before each new form so that every case of a table counts only its
    // own open and close.
    opened = closed = 0;
    MakeForm(400, 300);
    if (skin) LoadFixtureSkin(*AttachSkinData());
    // The hooks are set before ShowForm, so an open or close during showing would also be counted.
    velmora->OnSkinMenuOpen = [this](TObject*) { ++opened; };
    velmora->OnSkinMenuClose = [this](TObject*) { ++closed; };
    ShowForm();
    ASSERT_TRUE(form->Active());
  }
  // The application's pump (its filters, the key path) for ms.
  void AppRun(uint32_t ms = 1) {
    // Keys and wheel turns scripted through screen only reach the menu and the form once this loop
    // runs. That is why the tests call AppRun after pressing rather than relying on screen.Pump
    // alone.
    TModalLoop loop;
    loop.RunFor(ms);
  }
  // The component's skin menu engine. Popup(level) is its open popup window at that depth, with 0
  // as the root.
  TvxSkinMenu* Engine() { return velmora->SkinMenu(); }
  // Source-item captions of the popup at level, with "-" for a separator. The result is empty when
  // no popup is open at that level, which is what the disabled-menu case compares against {}.
  std::vector<std::string> Shown(int level = 0) {
    std::vector<std::string> out;
    TvxSkinPopupWindow* p = Engine()->Popup(level);
    for (int i = 0; p && i < p->ItemCount(); ++i) out.push_back(p->Items(i)->SourceItem()->Caption());
    return out;
  }
  // Callers first make sure a popup is open at level, because the handle is read from it directly.
  TRect PopupRect(int level = 0) {
    TRect r;
    GetWindowRect(Engine()->Popup(level)->Handle(), &r);
    return r;
  }
  // Alt is held down while Space is pressed and then released. One pump run then carries the
  // keystroke along the application's key path.
  void AltSpace() {
    screen.KeyDown(VK_MENU);
    screen.Press(VK_SPACE);
    screen.KeyUp(VK_MENU);
    AppRun();
  }
  int opened = 0, closed = 0;
};

using Captions = std::vector<std::string>;

// Each case makes a fresh form, sets the border icons and the state, and pumps so the caption
// reflects the state. It then opens the menu at 150,150. Maximized swaps Maximize for Restore,
// rolled up swaps RollUp for Restore, and minimized drops Minimize. biMinimizeToTray adds the tray
// item, and biSystemMenu alone leaves only Close with no separator.
TEST_F(SysMenuTest, ItemsFollowTheWindowState) {
  struct Case {
    const char* name;
    TvxBorderIcons icons;
    std::function<void(SysMenuTest&)> state;
    Captions expected;
  };
  auto normal = [](SysMenuTest&) {};
  const Case cases[] = {
      {"normal", kDefaultVxBorderIcons, normal, {"Mi&nimize", "Ma&ximize", "Ro&llUp", "-", "&Close"}},
      {"maximized", kDefaultVxBorderIcons, [](SysMenuTest& t) { t.form->SetWindowState(wsMaximized); },
       {"Mi&nimize", "&Restore", "Ro&llUp", "-", "&Close"}},
      {"rolled up", kDefaultVxBorderIcons, [](SysMenuTest& t) { t.velmora->SetRollUp(true); },
       {"Mi&nimize", "Ma&ximize", "&Restore", "-", "&Close"}},
      {"minimized", kDefaultVxBorderIcons, [](SysMenuTest& t) { t.form->SetWindowState(wsMinimized); },
       {"Ma&ximize", "&Restore", "-", "&Close"}},
      {"to tray", TvxBorderIcons(kDefaultVxBorderIcons | biMinimizeToTray), normal,
       {"Mi&nimize", "Ma&ximize", "Ro&llUp", "Minimize to &Tray", "-", "&Close"}},
      {"system menu only", biSystemMenu, normal, {"&Close"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeShownForm();
    velmora->SetBorderIcons(c.icons);
    c.state(*this);
    // The pump lets the state change reach the window before the menu reads it.
    screen.Pump();
    velmora->ShowSystemMenu(150, 150);
    EXPECT_EQ(Shown(), c.expected);
    // Close is last in every case, so its index is size - 1. For example, the five "normal"
    // captions put it at index 4.
    TMenuItem* close = Engine()->Popup(0)->Items(int(c.expected.size()) - 1)->SourceItem();
    EXPECT_EQ(close->Name(), "VLM_CLOSE");
    EXPECT_EQ(ShortCutToText(close->ShortCut()), "Alt+F4");
    // Freed so the next case's MakeShownForm builds a new form.
    delete form;
  }
}

// The window commands are merged into the user menu: Minimize, Maximize and RollUp go before the
// user items and Close after, with no separator. Opening it twice shows the same list. A count of
// 6 (2 user items + 4 added) shows that the second show added nothing.
TEST_F(SysMenuTest, UserSystemMenuGetsTheWindowCommandsOnce) {
  MakeShownForm();
  auto* user = new TPopupMenu(form);
  for (const char* c : {"User 1", "User 2"}) {
    auto* it = new TMenuItem(user);
    it->SetCaption(c);
    user->Items()->Add(it);
  }
  velmora->SetSystemMenu(user);
  const Captions merged{"Mi&nimize", "Ma&ximize", "Ro&llUp", "User 1", "User 2", "&Close"};
  velmora->ShowSystemMenu(150, 150);
  EXPECT_EQ(Shown(), merged);
  velmora->ShowSystemMenu(150, 150);
  EXPECT_EQ(Shown(), merged);
  EXPECT_EQ(user->Items()->Count(), 6);
  // Switched off, the added items leave the menu and are freed.
  const TWeakRef<TMenuItem> added = user->Items()->Items(0);
  velmora->SetUseDefaultSysMenu(false);
  velmora->ShowSystemMenu(150, 150);
  EXPECT_EQ(Shown(), (Captions{"User 1", "User 2"}));
  EXPECT_TRUE(added.expired());
  // A freed user menu is forgotten: the component's own menu is shown.
  delete user;
  // Deleting the user menu clears the component's reference, so the next show falls back to its
  // own menu.
  EXPECT_EQ(velmora->SystemMenu(), nullptr);
  velmora->ShowSystemMenu(150, 150);
  EXPECT_EQ(Shown().back(), "&Close");
}

// Strings reach the menu through the skin data's resource string table. MI_CLOSECAPTION and
// MI_MINCAPTION replace the Close and Minimize captions when the menu is shown.
TEST_F(SysMenuTest, CaptionsComeFromTheStringTable) {
  MakeShownForm();
  TvxSkinData* sd = AttachSkinData();
  auto* strings = new TvxResourceStrData(form);
  TStringList lines;
  lines.Add("MI_CLOSECAPTION=&Schliessen");
  lines.Add("MI_MINCAPTION=Mi&nimieren");
  strings->SetResStrings(lines);
  sd->SetResourceStrData(strings);
  velmora->ShowSystemMenu(150, 150);
  // A key the table does not hold keeps the built-in caption.
  EXPECT_EQ(Shown(), (Captions{"Mi&nimieren", "Ma&ximize", "Ro&llUp", "-", "&Schliessen"}));
}

// downs counts Down presses from the first item, which is highlighted on open. For example,
// "close" uses 3: Minimize(0) → Maximize → RollUp → Close, so the separator is passed over.
// "restore unrolls" uses 2 because the rolled-up list reads Minimize, Maximize, Restore.
TEST_F(SysMenuTest, ChosenItemsRunTheirWindowCommands) {
  struct Case {
    const char* name;
    std::function<void(SysMenuTest&)> before;
    int downs;  // from the first item
    std::function<bool(SysMenuTest&)> done;
  };
  const Case cases[] = {
      {"maximize", [](SysMenuTest&) {}, 1, [](SysMenuTest& t) { return t.form->WindowState() == wsMaximized; }},
      {"roll up", [](SysMenuTest&) {}, 2, [](SysMenuTest& t) { return t.velmora->RolledUp(); }},
      {"restore unrolls", [](SysMenuTest& t) { t.velmora->SetRollUp(true); }, 2,
       [](SysMenuTest& t) { return !t.velmora->RolledUp(); }},
      {"restore from maximized", [](SysMenuTest& t) { t.form->SetWindowState(wsMaximized); }, 1,
       [](SysMenuTest& t) { return t.form->WindowState() == wsNormal; }},
      {"close", [](SysMenuTest&) {}, 3, [](SysMenuTest& t) { return !t.form->Visible(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeShownForm();
    c.before(*this);
    screen.Pump();
    velmora->ShowSystemMenu(150, 150);
    // The application message hook exists only while the menu is open. After the command it must
    // be gone, and exactly one open and one close must have been reported.
    EXPECT_TRUE(velmora->AppMessageHooked());
    for (int i = 0; i < c.downs; ++i) screen.Press(VK_DOWN);
    screen.Press(VK_RETURN);
    AppRun();
    EXPECT_TRUE(c.done(*this));
    EXPECT_FALSE(Engine()->Visible());
    EXPECT_FALSE(velmora->SkinMenuOpen());
    EXPECT_FALSE(velmora->AppMessageHooked());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
    delete form;
  }
}

// The skin is loaded so the caption has a system-menu button. While the menu is open the
// application holds exactly one extra message filter, and it drops back on close.
TEST_F(SysMenuTest, AltSpaceOpensBelowTheSystemMenuButtonAndEscapeCloses) {
  MakeShownForm(true);
  const int filters = Application->MessageFilterCount();
  bool found = false;
  const TRect button = velmora->SystemMenuButtonRect(found);
  ASSERT_TRUE(found);
  AltSpace();
  ASSERT_TRUE(Engine()->Visible());  // not closed again by SC_KEYMENU ' '
  EXPECT_EQ(PopupRect().TopLeft(), (TPoint{button.Left, button.Bottom}));
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(Application->MessageFilterCount(), filters + 1);
  // 600 ms of pumping with the menu open shows that nothing closes it on a delay after Alt+Space.
  AppRun(600);
  EXPECT_TRUE(Engine()->Visible());
  screen.Press(VK_ESCAPE);
  AppRun();
  EXPECT_FALSE(Engine()->Visible());
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(Application->MessageFilterCount(), filters);
  // Without a system-menu button Alt+Space opens nothing.
  velmora->SetBorderIcons(biMinimize | biMaximize);
  screen.Pump();
  velmora->SystemMenuButtonRect(found);
  EXPECT_FALSE(found);
  AltSpace();
  EXPECT_FALSE(Engine()->Visible());
  EXPECT_EQ(opened, 1);
}

// The merged list is Minimize, Maximize, RollUp, More, Close, so three Down presses from index 0
// reach "More" and Right opens its submenu as a second popup. The first Escape closes only the
// submenu and reports no close. The second closes the root and reports one.
TEST_F(SysMenuTest, EscapeInASubmenuThenInTheRoot) {
  MakeShownForm();
  auto* user = new TPopupMenu(form);
  auto* more = new TMenuItem(user);
  more->SetCaption("More");
  user->Items()->Add(more);
  auto* sub = new TMenuItem(user);
  sub->SetCaption("Deeper");
  more->Add(sub);
  velmora->SetSystemMenu(user);
  velmora->ShowSystemMenu(150, 150);
  ASSERT_EQ(Shown()[3], "More");
  for (int i = 0; i < 3; ++i) screen.Press(VK_DOWN);
  screen.Press(VK_RIGHT);
  AppRun();
  ASSERT_EQ(Engine()->PopupCount(), 2);
  screen.Press(VK_ESCAPE);
  AppRun();
  EXPECT_EQ(Engine()->PopupCount(), 1);
  EXPECT_TRUE(velmora->SkinMenuOpen());
  EXPECT_EQ(closed, 0);
  screen.Press(VK_ESCAPE);
  AppRun();
  EXPECT_EQ(Engine()->PopupCount(), 0);
  EXPECT_FALSE(velmora->SkinMenuOpen());
  EXPECT_EQ(closed, 1);
}

// The Down press and wheel turn before the menu opens prove both reach the edit: one each. With
// the menu open, Down moves the highlight from 0 to 1, while 'A' and the wheel never reach the
// edit, so its counters and text stay unchanged.
TEST_F(SysMenuTest, OpenMenuKeepsKeysAndTheWheelFromTheForm) {
  MakeShownForm();
  auto* edit = new TEdit(form);
  edit->SetParent(form);
  edit->SetBounds(10, 10, 100, 20);
  int keys = 0, wheels = 0;
  edit->OnKeyDown = [&](TObject*, WORD&, TShiftState) { ++keys; };
  edit->OnMouseWheel = [&](TObject*, TShiftState, int, TPoint, bool&) { ++wheels; };
  edit->SetFocus();
  screen.MoveTo(edit->ClientToScreen({5, 5}));
  screen.Press(VK_DOWN);
  screen.Wheel(120);
  AppRun();
  ASSERT_EQ(keys, 1);
  ASSERT_EQ(wheels, 1);
  velmora->ShowSystemMenu(200, 200);
  screen.Press(VK_DOWN);
  screen.Press('A');
  screen.Wheel(120);
  AppRun();
  EXPECT_EQ(keys, 1);
  EXPECT_EQ(wheels, 1);
  EXPECT_EQ(Engine()->Popup(0)->ItemIndex(), 1);
  EXPECT_EQ(edit->Text(), "");
}

// Each action must close the menu, drop the application hook and report exactly one close. The
// menus get skin data so the popup is the skinned one.
TEST_F(SysMenuTest, ClicksOnTheFormAndSkinLoadsCloseTheMenu) {
  struct Case {
    const char* name;
    std::function<void(SysMenuTest&)> act;
  };
  const Case cases[] = {
      {"client click", [](SysMenuTest& t) { t.screen.Click(t.ScreenAt(200, 150)); }},
      {"caption click", [](SysMenuTest& t) { t.screen.Click(t.ScreenAt(150, 10)); }},
      {"form moved", [](SysMenuTest& t) { t.form->SetLeft(120); }},
      {"skin loaded", [](SysMenuTest& t) { LoadFixtureSkin(*t.velmora->SkinData()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeShownForm();
    TvxSkinData* sd = AttachSkinData();
    velmora->SetMenusSkinData(sd);
    screen.Pump();
    velmora->ShowSystemMenu(200, 400);
    ASSERT_TRUE(Engine()->Visible());
    c.act(*this);
    AppRun();
    EXPECT_FALSE(Engine()->Visible());
    EXPECT_FALSE(velmora->SkinMenuOpen());
    EXPECT_FALSE(velmora->AppMessageHooked());
    EXPECT_EQ(closed, 1);
    delete form;
  }
}

TEST_F(SysMenuTest, CaptionRightClickAndTheSystemMenuButton) {
  MakeShownForm(true);
  // Right click on the caption: at the cursor.
  TRect caption;
  // The caption object is found by scanning the skin objects; if several match, the last one wins.
  for (int i = 0; i < velmora->Objects().Count(); ++i)
    if (velmora->Objects().Object(i)->IsCaption()) caption = velmora->Objects().Object(i)->ObjectRect;
  ASSERT_FALSE(caption.IsEmpty());
  const TPoint at = ScreenAt((caption.Left + caption.Right) / 2, (caption.Top + caption.Bottom) / 2);
  // The hit test confirms that the point is on the caption, so the right click arrives as a
  // non-client click.
  ASSERT_EQ(SendMessage(Wnd(), WM_NCHITTEST, 0, PointToLParam(at)), HTCAPTION);
  screen.Click(at, TMouseButton::Right);
  AppRun();
  ASSERT_TRUE(Engine()->Visible());
  // A caption right click opens the menu with its top left at the cursor, unlike the button, which
  // opens it below itself.
  EXPECT_EQ(PopupRect().TopLeft(), at);
  screen.Press(VK_ESCAPE);
  AppRun();
  // With the system menu disabled, the same right click opens nothing.
  velmora->SetDisableSystemMenu(true);
  screen.Click(at, TMouseButton::Right);
  AppRun();
  EXPECT_FALSE(Engine()->Visible());
  velmora->SetDisableSystemMenu(false);
  // The system-menu button opens it on the press and stays down while it is open.
  bool found = false;
  const TRect button = velmora->SystemMenuButtonRect(found);
  ASSERT_TRUE(found);
  const TPoint centre{(button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2};
  screen.MoveTo(centre);
  AppRun(100);
  // The menu opens on the press itself. The release after it leaves the menu open.
  screen.Down();
  AppRun();
  ASSERT_TRUE(Engine()->Visible());
  EXPECT_EQ(PopupRect().TopLeft(), (TPoint{button.Left, button.Bottom}));
  screen.Up();
  AppRun();
  EXPECT_TRUE(Engine()->Visible());
  // Finds the standard button bound to cmSysMenu and reads its Pressed flag; it returns false if
  // there is no such button.
  auto pressed = [&] {
    for (int i = 0; i < velmora->Objects().Count(); ++i)
      if (auto* s = dynamic_cast<TvxSkinStdButtonObject*>(velmora->Objects().Object(i)); s && s->command == cmSysMenu)
        return s->Pressed;
    return false;
  };
  EXPECT_TRUE(pressed());
  screen.Press(VK_ESCAPE);
  AppRun();
  EXPECT_FALSE(pressed());
}

// Alt pressed and released with nothing in between closes an open system menu and reports one
// close.
TEST_F(SysMenuTest, AltTapClosesAnOpenMenu) {
  MakeShownForm();
  velmora->ShowSystemMenu(150, 150);
  screen.KeyDown(VK_MENU);
  screen.KeyUp(VK_MENU);
  AppRun();
  EXPECT_FALSE(Engine()->Visible());
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(velmora->MainMenuMode());  // no menu bar to take the keyboard
}

TEST_F(SysMenuTest, ShortcutChain) {
  MakeShownForm();
  std::vector<std::string> log;
  auto* main = new TMainMenu(form);
  auto* save = new TMenuItem(form);
  save->SetCaption("Save");
  save->SetShortCut(TextToShortCut("Ctrl+S"));
  save->OnClick = [&](TObject*) { log.push_back("save"); };
  main->Items()->Add(save);
  form->SetMenu(main);
  auto* user = new TPopupMenu(form);
  auto* info = new TMenuItem(form);
  info->SetCaption("Info");
  info->SetShortCut(TextToShortCut("Ctrl+I"));
  info->OnClick = [&](TObject*) { log.push_back("info"); };
  user->Items()->Add(info);
  velmora->SetSystemMenu(user);
  velmora->OnShortCut = [&](TWMKey& m, bool& handled) {
    if (m.CharCode == 'K') {
      log.push_back("component K");
      handled = true;
    }
  };
  auto press = [&](WORD key) {
    screen.KeyDown(VK_CONTROL);
    screen.Press(key);
    screen.KeyUp(VK_CONTROL);
    AppRun();
  };
  press('K');
  press('S');
  press('I');
  press('Q');
  EXPECT_EQ(log, (std::vector<std::string>{"component K", "save", "info"}));
  // The component gives the form its own handler back when it goes.
  bool formHandler = false;
  // Freeing the component puts back the form's OnShortCut as it was before, which here was empty.
  delete velmora;
  velmora = nullptr;
  EXPECT_FALSE(bool(form->OnShortCut));
  form->OnShortCut = [&](TWMKey&, bool&) { formHandler = true; };
  // A new component keeps the form's handler and calls it for Z, which nothing else takes.
  velmora = new TvxVelmora(form);
  press('Z');
  EXPECT_TRUE(formHandler);  // kept and called by the new component
  delete velmora;
  velmora = nullptr;
  formHandler = false;
  // With no component, the form's own handler runs directly.
  press('Z');
  EXPECT_TRUE(formHandler);
}

// The second filter is registered after the menu's hook. Closing the menu must remove only the
// hook, by its id, so the later filter keeps running.
TEST_F(SysMenuTest, TheHookLeavesByItsIdentity) {
  MakeShownForm();
  velmora->ShowSystemMenu(150, 150);
  int seen = 0;
  // A filter added while the menu is open stays when the menu's goes.
  const TMessageFilterId other = Application->AddMessageFilter([&](MSG& m) {
    if (m.message == WM_KEYDOWN) ++seen;
    return false;
  });
  screen.Press(VK_ESCAPE);
  AppRun();
  EXPECT_FALSE(velmora->AppMessageHooked());
  screen.Press(VK_DOWN);
  AppRun();
  EXPECT_EQ(seen, 1);  // the menu's hook saw the first key alone
  // True here means the filter was still registered when it was removed.
  EXPECT_TRUE(Application->RemoveMessageFilter(other));
}

// With the default items off, the menu holds only "Free the component", so Return chooses it. The
// component is freed inside its own menu command.
TEST_F(SysMenuTest, ComponentFreedFromAMenuCommand) {
  MakeShownForm();
  auto* user = new TPopupMenu(form);
  auto* kill = new TMenuItem(form);
  kill->SetCaption("Free the component");
  kill->OnClick = [&](TObject*) {
    velmora->Free();
    velmora = nullptr;
  };
  user->Items()->Add(kill);
  velmora->SetSystemMenu(user);
  velmora->SetUseDefaultSysMenu(false);
  const int filters = Application->MessageFilterCount();
  velmora->ShowSystemMenu(150, 150);
  screen.Press(VK_RETURN);
  AppRun();
  EXPECT_EQ(velmora, nullptr);
  // The key pressed afterwards goes through the pump with no component present, and the form stays
  // visible.
  EXPECT_EQ(Application->MessageFilterCount(), filters);  // the hook went with the menu
  screen.Press(VK_DOWN);
  AppRun();
  EXPECT_TRUE(form->Visible());
}

// The form's PopupMenu belongs to its client area: a right click on the
// caption opens the system menu (or nothing when it is disabled), never both.
TEST_F(SysMenuTest, TheFormsPopupMenuOpensFromTheClientAreaOnly) {
  // The form's popup is a skinned popup, so Shown reads its items from the same engine. That is
  // why the client case expects {"Form item"}.
  MakeShownForm(true);
  auto* user = new TvxSkinPopupMenu(form);
  auto* item = new TMenuItem(user);
  item->SetCaption("Form item");
  user->Items()->Add(item);
  int popups = 0;
  user->OnPopup = [&](TObject*) { ++popups; };
  form->SetPopupMenu(user);
  TRect caption;
  for (int i = 0; i < velmora->Objects().Count(); ++i)
    if (velmora->Objects().Object(i)->IsCaption()) caption = velmora->Objects().Object(i)->ObjectRect;
  ASSERT_FALSE(caption.IsEmpty());
  const TPoint onCaption = ScreenAt((caption.Left + caption.Right) / 2, (caption.Top + caption.Bottom) / 2);
  const TPoint inClient = form->ClientToScreen({form->ClientWidth() / 2, form->ClientHeight() / 2});
  struct Case {
    const char* name;
    TPoint at;
    bool disableSystemMenu;
    Captions shown;
    int popups;
  } cases[] = {
      {"caption", onCaption, false, {"Mi&nimize", "Ma&ximize", "Ro&llUp", "-", "&Close"}, 0},
      {"caption, system menu disabled", onCaption, true, {}, 0},
      {"client area", inClient, false, {"Form item"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    popups = 0;
    // The three cases share one form, so the flag is set in each case, and each case ends with
    // Escape to leave no menu open.
    velmora->SetDisableSystemMenu(c.disableSystemMenu);
    screen.Click(c.at, TMouseButton::Right);
    AppRun();
    EXPECT_EQ(popups, c.popups);
    EXPECT_EQ(Shown(), c.shown);
    // At most one popup at a time, so the form's menu and the system menu never stack.
    EXPECT_LE(Engine()->PopupCount(), 1);
    screen.Press(VK_ESCAPE);
    AppRun();
    EXPECT_FALSE(Engine()->Visible());
  }
}

// A user menu with a submenu is opened, and the keys and 600 ms of pumping may leave it nested
// before the form is freed. Only one popup is required.
TEST_F(SysMenuTest, FormFreedWhileItsMenusAreOpen) {
  MakeShownForm(true);
  const int filters = Application->MessageFilterCount();
  auto* user = new TvxSkinPopupMenu(form);
  auto* more = new TMenuItem(user);
  more->SetCaption("More");
  user->Items()->Add(more);
  auto* sub = new TMenuItem(user);
  sub->SetCaption("Deeper");
  more->Add(sub);
  velmora->SetSystemMenu(user);
  velmora->ShowSystemMenu(150, 150);
  screen.Press(VK_END);
  for (int i = 0; i < 3; ++i) screen.Press(VK_DOWN);
  screen.Press(VK_RIGHT);
  AppRun(600);
  ASSERT_GE(Engine()->PopupCount(), 1);
  delete form;
  form = nullptr;
  // Freeing the form removes the menu's filter, bringing the count back to its starting value.
  EXPECT_EQ(Application->MessageFilterCount(), filters);
  // Input after the form is gone has no expectation of its own; the pump must simply run through
  // it.
  screen.Press(VK_DOWN);
  screen.Press(VK_ESCAPE);
  screen.Wheel(120);
  AppRun(600);
}

// The shared test font is switched off for the screenshots and switched back on after the loop.
// Each built-in skin gets a form with a separator and two user items, "Show icon" checked, and the
// menu opens below the system-menu button.
TEST_F(SysMenuTest, ScreenshotsOfTheSystemMenuInEachBuiltInSkin) {
  SetTestFontForAll(false);
  for (int skin = 0; skin < BuiltinSkinCount(); ++skin) {
    SCOPED_TRACE(skin);
    MakeForm(420, 300);
    form->SetCaption("Project1");
    auto* sd = AttachSkinData();
    LoadBuiltinSkin(*sd, skin);
    auto* user = new TPopupMenu(form);
    for (const char* c : {"-", "Show icon", "Layered borders"}) {
      auto* it = new TMenuItem(user);
      it->SetCaption(c);
      user->Items()->Add(it);
    }
    user->Items()->Items(1)->SetChecked(true);
    velmora->SetSystemMenu(user);
    ShowForm();
    bool found = false;
    const TRect button = velmora->SystemMenuButtonRect(found);
    ASSERT_TRUE(found);
    velmora->ShowSystemMenuBelow(button);
    // One Down highlights an item, so the picture shows the hover look. The PNG is named by skin
    // index.
    screen.Press(VK_DOWN);
    AppRun();
    screen.WriteScreenPng(std::string(VX_TEST_OUT_DIR) + "/form/sysmenu-builtin-" + std::to_string(skin) + ".png");
    delete form;
  }
  SetTestFontForAll(true);
}

}  // namespace
}  // namespace vx::test

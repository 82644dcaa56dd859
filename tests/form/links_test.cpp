// The form component's links to the bars above form/ (main menu bar, ribbon,
// MDI tabs bar) through small controls that implement the link interfaces and
// log the calls they get: what reaches them from the keyboard, SC_KEYMENU, the
// shortcut chain and the MDI messages; the links clear when the control goes.
// Also the lookup of a form's component and the factory of the controls the
// component creates.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "form/form_controls.h"
#include "menus/skin_menu.h"
#include "platform/framework/extctrls.h"
#include "platform/framework/menus.h"
#include "platform/win/modal.h"
#include "raster/vx_bitmap.h"
#include "tests/form/form_fixture.h"

namespace vx::test {
namespace {

using Log = std::vector<std::string>;

class TestMenuBar : public TCustomControl, public IvxMainMenuBar {
 public:
  TestMenuBar(TComponent* owner, Log& log) : TCustomControl(owner), log_(log) {}
  TMainMenu* MainMenu() override { return mainMenu; }
  TMainMenu* ChildMainMenu() override { return childMenu; }
  void RebuildItems() override { log_.push_back("RebuildItems"); }
  void RefreshItems() override { log_.push_back("RefreshItems"); }
  void ShowChildButtons() override { log_.push_back("ShowChildButtons"); }
  void CheckChildButtons() override { log_.push_back("CheckChildButtons"); }
  void EnterKeyboardMode() override { log_.push_back("EnterKeyboardMode"); }
  void DropHighlight() override { log_.push_back("DropHighlight"); }
  bool OpenByAccelerator(WORD key) override {
    log_.push_back(std::string("OpenByAccelerator ") + char(key));
    return key == 'F';
  }
  void HighlightNext() override { log_.push_back("HighlightNext"); }
  void HighlightPrev() override { log_.push_back("HighlightPrev"); }
  bool OpenHighlighted() override { return false; }
  void RaiseDownItem() override { log_.push_back("RaiseDownItem"); }
  TMainMenu* mainMenu = nullptr;
  TMainMenu* childMenu = nullptr;

 private:
  Log& log_;
};

class TestRibbon : public TCustomControl, public IvxRibbonLink {
 public:
  TestRibbon(TComponent* owner, Log& log) : TCustomControl(owner), log_(log) {}
  void SetSkinForm(TvxVelmora* form) override { skinForm = form; }
  TPopupMenu* AppButtonPopupMenu() override { return appPopup; }
  bool SelectTabByAccelerator(WORD key) override {
    log_.push_back(std::string("SelectTabByAccelerator ") + char(key));
    return true;
  }
  bool AppMenuVisible() override { return appMenuVisible; }
  void HideAppMenu() override {
    log_.push_back("HideAppMenu");
    appMenuVisible = false;
  }
  void ShowMDIButtons() override { log_.push_back("ShowMDIButtons"); }
  void CheckMDIButtons() override { log_.push_back("CheckMDIButtons"); }
  TvxVelmora* skinForm = nullptr;
  TPopupMenu* appPopup = nullptr;
  bool appMenuVisible = false;

 private:
  Log& log_;
};

class TestTabsBar : public TCustomControl, public IvxMDITabsBar {
 public:
  TestTabsBar(TComponent* owner, Log& log) : TCustomControl(owner), log_(log) {}
  void AddTab(TCustomForm* child) override { log_.push_back("AddTab " + child->Caption()); }
  void RemoveTab(TCustomForm* child) override { log_.push_back("RemoveTab " + child->Caption()); }
  void RepaintTab(TCustomForm* child) override { log_.push_back("RepaintTab " + child->Caption()); }
  void UpdateActive() override { log_.push_back("UpdateActive"); }

 private:
  Log& log_;
};

class LinksTest : public FormFixture {
 protected:
  void MakeShownForm() {
    MakeForm(400, 300);
    ShowForm();
    ASSERT_TRUE(form->Active());
  }
  template <class T>
  T* Place(T* c) {
    c->SetParent(form);
    c->SetBounds(0, 0, 100, 20);
    return c;
  }
  void AppRun(uint32_t ms = 1) {
    TModalLoop loop;
    loop.RunFor(ms);
  }
  TMenuItem* AddItem(TMenu* menu, const std::string& caption, const std::string& shortcut) {
    auto* item = new TMenuItem(form);
    item->SetCaption(caption);
    item->SetShortCut(TextToShortCut(shortcut));
    item->OnClick = [this, caption](TObject*) { log.push_back("click " + caption); };
    menu->Items()->Add(item);
    return item;
  }
  void PressWith(WORD modifier, WORD key) {
    screen.KeyDown(modifier);
    screen.Press(key);
    AppRun();
    screen.KeyUp(modifier);
    AppRun();
  }
  Log log;
};

// Each link takes only a control implementing its interface and is cleared
// when that control goes.
TEST_F(LinksTest, LinksTakeTheirInterfaceOnlyAndClearWhenTheControlGoes) {
  MakeForm();
  struct Case {
    const char* name;
    std::function<TControl*(TForm*, Log&)> make;
    std::function<void(TvxVelmora&, TControl*)> set;
    std::function<bool(TvxVelmora&)> linked;
  };
  const Case cases[] = {
      {"main menu bar", [](TForm* f, Log& l) -> TControl* { return new TestMenuBar(f, l); },
       [](TvxVelmora& v, TControl* c) { v.SetMainMenuBar(c); },
       [](TvxVelmora& v) { return v.MainMenuBar() != nullptr && v.MainMenuBarLink() != nullptr; }},
      {"ribbon", [](TForm* f, Log& l) -> TControl* { return new TestRibbon(f, l); },
       [](TvxVelmora& v, TControl* c) { v.SetSkinRibbon(dynamic_cast<TWinControl*>(c)); },
       [](TvxVelmora& v) { return v.SkinRibbon() != nullptr && v.RibbonLink() != nullptr; }},
      {"MDI tabs bar", [](TForm* f, Log& l) -> TControl* { return new TestTabsBar(f, l); },
       [](TvxVelmora& v, TControl* c) { v.SetMDITabsBar(c); },
       [](TvxVelmora& v) { return v.MDITabsBar() != nullptr && v.MDITabsBarLink() != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* plain = new TPanel(form);
    EXPECT_THROW(c.set(*velmora, plain), EInvalidCast);
    EXPECT_FALSE(c.linked(*velmora));
    TControl* bar = c.make(form, log);
    c.set(*velmora, bar);
    EXPECT_TRUE(c.linked(*velmora));
    delete bar;
    EXPECT_FALSE(c.linked(*velmora));
    delete plain;
  }
}

TEST_F(LinksTest, SkinRibbonGivesTheRibbonItsBackLink) {
  MakeForm();
  auto* ribbon = new TestRibbon(form, log);
  velmora->SetSkinRibbon(ribbon);
  EXPECT_EQ(ribbon->skinForm, velmora);
  // Clearing the link leaves the old ribbon's back-link as it was.
  velmora->SetSkinRibbon(nullptr);
  EXPECT_EQ(ribbon->skinForm, velmora);
}

// SC_KEYMENU: the application menu is hidden, an open skin menu closes, the
// main menu bar takes the keyboard and the ribbon the focus.
TEST_F(LinksTest, SystemMenuKeyReachesTheRibbonAndTheMenuBar) {
  MakeShownForm();
  auto* ribbon = Place(new TestRibbon(form, log));
  auto* bar = Place(new TestMenuBar(form, log));
  ribbon->appMenuVisible = true;
  velmora->SetSkinRibbon(ribbon);
  velmora->SetMainMenuBar(bar);
  velmora->ShowSystemMenu(150, 150);
  ASSERT_TRUE(velmora->SkinMenu()->Visible());
  SendMessage(Wnd(), WM_SYSCOMMAND, SC_KEYMENU, 0);
  EXPECT_EQ(log, (Log{"HideAppMenu", "EnterKeyboardMode"}));
  EXPECT_FALSE(velmora->SkinMenu()->Visible());
  EXPECT_TRUE(velmora->MainMenuMode());
  EXPECT_TRUE(ribbon->Focused());
  // In main menu mode the keys go to the bar; Escape leaves the mode.
  log.clear();
  for (WORD key : {WORD(VK_RIGHT), WORD(VK_LEFT), WORD('F'), WORD(VK_ESCAPE)}) {
    screen.Press(key);
    AppRun();
  }
  EXPECT_EQ(log, (Log{"OpenByAccelerator '", "HighlightNext", "OpenByAccelerator %", "HighlightPrev",
                      "OpenByAccelerator F", "OpenByAccelerator \x1B", "DropHighlight"}));
  EXPECT_FALSE(velmora->MainMenuMode());
  // The key again enters the mode, and once more leaves it.
  log.clear();
  SendMessage(Wnd(), WM_SYSCOMMAND, SC_KEYMENU, 0);
  SendMessage(Wnd(), WM_SYSCOMMAND, SC_KEYMENU, 0);
  EXPECT_EQ(log, (Log{"EnterKeyboardMode", "DropHighlight"}));
  EXPECT_FALSE(velmora->MainMenuMode());
}

// The shortcut chain after the form's menu: the MDI child's menu the bar
// shows, the ribbon's application-button menu, Alt with a tab's accelerator
// (the key goes on), the system menu.
TEST_F(LinksTest, ShortcutsReachTheChildMenuAndTheRibbon) {
  MakeShownForm();
  auto* bar = Place(new TestMenuBar(form, log));
  auto* ribbon = Place(new TestRibbon(form, log));
  bar->mainMenu = new TMainMenu(form);
  bar->childMenu = new TMainMenu(form);
  ribbon->appPopup = new TPopupMenu(form);
  AddItem(bar->mainMenu, "save", "Ctrl+S");
  AddItem(bar->childMenu, "child", "Ctrl+D");
  AddItem(ribbon->appPopup, "new", "Ctrl+N");
  velmora->SetMainMenuBar(bar);
  velmora->SetSkinRibbon(ribbon);
  for (WORD key : {WORD('S'), WORD('D'), WORD('N'), WORD('Q')}) PressWith(VK_CONTROL, key);
  EXPECT_EQ(log, (Log{"click save", "click child", "click new"}));
  // Alt with a letter: the bar's accelerator first, then the ribbon's tabs.
  // (Alt itself comes as a shortcut too, and the letter then as SC_KEYMENU.)
  auto has = [&](const std::string& s) { return std::find(log.begin(), log.end(), s) != log.end(); };
  log.clear();
  PressWith(VK_MENU, 'T');
  EXPECT_TRUE(has("SelectTabByAccelerator T"));
  EXPECT_LT(std::find(log.begin(), log.end(), "OpenByAccelerator T"),
            std::find(log.begin(), log.end(), "SelectTabByAccelerator T"));
  velmora->EndMainMenuMode();
  // An accelerator of the bar is the bar's: the ribbon's tabs never see it.
  log.clear();
  PressWith(VK_MENU, 'F');
  EXPECT_TRUE(has("OpenByAccelerator F"));
  EXPECT_FALSE(has("SelectTabByAccelerator F"));
  velmora->EndMainMenuMode();
  // Without Alt held no tab is chosen.
  log.clear();
  PressWith(VK_SHIFT, 'T');
  EXPECT_FALSE(has("SelectTabByAccelerator T"));
}

// An MDI main form hands its children's maximize and restore messages to the
// menu bar and then to the ribbon; the restores that end a maximized state
// only while a child is maximized; other forms pass them on.
TEST_F(LinksTest, MDIMessagesReachTheMenuBarAndTheRibbon) {
  struct Case {
    const char* name;
    TFormStyle style;
    std::vector<UINT> messages;
    Log expected;
  };
  const Log shown{"ShowChildButtons", "ShowMDIButtons"}, checked{"CheckChildButtons", "CheckMDIButtons"};
  auto join = [](Log a, const Log& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const Case cases[] = {
      {"maximized_restored", fsMDIForm, {VXM_MDICHILDMAXIMIZED, VXM_MDICHILDRESTORED}, join(shown, checked)},
      {"maximized_restore_all", fsMDIForm, {VXM_MDICHILDMAXIMIZED, VXM_MDIRESTOREALL}, join(shown, checked)},
      {"maximized_restore_others", fsMDIForm, {VXM_MDICHILDMAXIMIZED, VXM_MDIRESTOREOTHERS}, join(shown, checked)},
      {"restore_all_without_maximized", fsMDIForm, {VXM_MDIRESTOREALL, VXM_MDIRESTOREOTHERS, VXM_MDICHILDMOVED}, {}},
      {"restored_always", fsMDIForm, {VXM_MDICHILDRESTORED}, checked},
      {"not_an_mdi_form", fsNormal,
       {VXM_MDICHILDMAXIMIZED, VXM_MDICHILDRESTORED, VXM_MDIRESTOREALL, VXM_MDIRESTOREOTHERS, VXM_MDICHILDMOVED},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeForm();
    form->SetFormStyle(c.style);
    auto* bar = Place(new TestMenuBar(form, log));
    auto* ribbon = Place(new TestRibbon(form, log));
    velmora->SetMainMenuBar(bar);
    velmora->SetSkinRibbon(ribbon);
    log.clear();
    for (UINT msg : c.messages) SendMessage(Wnd(), msg, 0, 0);
    EXPECT_EQ(log, c.expected);
    delete form;
    form = nullptr;
    velmora = nullptr;
  }
}

// An MDI child's tab on the main form's tabs bar: added when the child shows
// (unless OnAcceptToMDITabsBar refuses), repainted with its caption, told of
// the activation, removed when it hides.
TEST_F(LinksTest, MDIChildrenKeepTheirTabsOnTheMainFormsBar) {
  MakeForm(600, 450);
  TForm* main = form;
  TvxVelmora* mainVelmora = velmora;
  Application->SetMainForm(main);
  main->SetFormStyle(fsMDIForm);
  ShowForm();
  auto* tabs = Place(new TestTabsBar(main, log));
  mainVelmora->SetMDITabsBar(tabs);
  auto makeChild = [&](const std::string& caption, bool accept) {
    auto* child = new TForm(Application);
    child->SetFormStyle(fsMDIChild);
    child->SetBounds(10, 10, 200, 150);
    child->SetCaption(caption);
    auto* v = new TvxVelmora(child);
    v->OnAcceptToMDITabsBar = [accept](TObject*, bool& a) { a = accept; };
    return child;
  };
  TForm* one = makeChild("one", true);
  TForm* two = makeChild("two", false);
  one->Show();
  two->Show();
  screen.Pump();
  // Each child shown becomes the active one.
  EXPECT_EQ(log, (Log{"AddTab one", "UpdateActive", "UpdateActive"}));
  log.clear();
  one->SetCaption("uno");
  SendMessage(one->Handle(), WM_NCACTIVATE, 1, 0);
  one->Hide();
  two->Hide();
  screen.Pump();
  EXPECT_EQ(log, (Log{"RepaintTab uno", "UpdateActive", "RemoveTab uno", "RemoveTab two"}));
}

TEST_F(LinksTest, FindVelmoraFindsTheFormsComponent) {
  MakeForm();
  EXPECT_EQ(FindVelmora(form), velmora);
  EXPECT_EQ(FindVelmora(nullptr), nullptr);
  auto* other = new TForm(Application);
  EXPECT_EQ(FindVelmora(other), nullptr);
  // A component being freed is no longer the form's.
  TvxVelmora* found = velmora;
  velmora->OnMinimize = [&](TObject*) {
    velmora->Free();
    found = FindVelmora(form);
  };
  velmora->SetWindowState(wsMinimized);
  EXPECT_EQ(found, nullptr);
  velmora = nullptr;
}

// The controls the component creates: the registered factory's, else the
// plain panel (and no MDI scroll bar); a factory's control without the kind's
// interface is freed and the plain one made.
TEST_F(LinksTest, FormControlsComeFromTheFactoryOrArePlain) {
  MakeForm();
  struct SkinnedPanel : TCustomControl, IvxClientInActivePanel {
    using TCustomControl::TCustomControl;
    void SetSnapshot(std::unique_ptr<TvxBitmap> s) override { snapshot = std::move(s); }
    const TvxBitmap* Snapshot() const override { return snapshot.get(); }
    std::unique_ptr<TvxBitmap> snapshot;
  };
  struct SkinnedScrollBar : TCustomControl, IvxMDIScrollBar {
    using TCustomControl::TCustomControl;
    void SetScrollParams(int, int, int, int) override {}
    void SetSteps(int, int) override {}
    int ScrollPosition() const override { return 0; }
    void SetOnScroll(std::function<void()>) override {}
  };
  using K = TvxFormControlKind;
  auto makes = [&](K kind) { return std::unique_ptr<TWinControl>(CreateFormControl(kind, form)); };
  // None registered.
  EXPECT_NE(dynamic_cast<TvxPlainInActivePanel*>(makes(K::ClientInActivePanel).get()), nullptr);
  EXPECT_EQ(makes(K::MDIHorzScrollBar), nullptr);
  // Registered.
  int made = 0;
  TvxFormControlFactory old = SetFormControlFactory([&](K kind, TComponent* owner) -> TWinControl* {
    ++made;
    if (kind == K::ClientInActivePanel) return new SkinnedPanel(owner);
    return new SkinnedScrollBar(owner);
  });
  EXPECT_NE(dynamic_cast<SkinnedPanel*>(makes(K::ClientInActivePanel).get()), nullptr);
  EXPECT_NE(dynamic_cast<SkinnedScrollBar*>(makes(K::MDIVertScrollBar).get()), nullptr);
  EXPECT_EQ(made, 2);
  // A control of the wrong kind is freed; the plain one takes its place.
  TWeakRef<TWinControl> wrong;
  SetFormControlFactory([&](K, TComponent* owner) -> TWinControl* {
    auto* c = new SkinnedScrollBar(owner);
    wrong = c;
    return c;
  });
  EXPECT_NE(dynamic_cast<TvxPlainInActivePanel*>(makes(K::ClientInActivePanel).get()), nullptr);
  EXPECT_EQ(wrong.get(), nullptr);
  SetFormControlFactory(std::move(old));
  // The plain panel paints its snapshot and nothing else.
  auto panel = makes(K::ClientInActivePanel);
  panel->SetParent(form);
  panel->SetBounds(0, 0, 40, 30);
  auto snapshot = std::make_unique<TvxBitmap>();
  snapshot->SetSize(40, 30);
  snapshot->FillRect(TRect{0, 0, 40, 30}, 0xFF996633u);  // 0xAARRGGBB
  dynamic_cast<IvxClientInActivePanel&>(*panel).SetSnapshot(std::move(snapshot));
  panel->SetVisible(true);
  ShowForm();
  TRect client;
  GetClientAreaInWindow(Wnd(), &client);
  EXPECT_EQ(WindowColor(client.Left + 5, client.Top + 5), TColor(0x00336699));
}

}  // namespace
}  // namespace vx::test

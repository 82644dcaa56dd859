// MDI main forms and children: the MDI client, activation and its messages,
// next / previous, maximize handed on, icon slots, tile and cascade, the
// window menu.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/framework/extctrls.h"
#include "platform/framework/menus.h"
#include "platform/framework/stdctrls.h"
#include "tests/platform/framework/fixture.h"

namespace vx::test {
namespace {

class MDITest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    Application->SetMainForm(form);
    form->SetFormStyle(fsMDIForm);
    form->SetBounds(0, 0, 700, 500);
  }
  TForm* AddChild(const std::string& name, TRect bounds = {10, 10, 210, 160}) {
    auto* c = new TForm(Application);
    c->SetName(name);
    c->SetText(name);
    c->SetFormStyle(fsMDIChild);
    c->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    children.push_back(c);
    return c;
  }
  HWND Client() { return form->ClientHandle(); }
  TRect ClientArea() {
    TRect r;
    GetClientRect(Client(), &r);
    return r;
  }
  // Bounds in the MDI client's coordinates.
  static TRect InClient(TForm* c) {
    TRect r;
    GetWindowRect(c->Handle(), &r);
    MapWindowRect(nullptr, GetParent(c->Handle()), &r);
    return r;
  }
  void ShowAll() {
    ShowForm();
    for (TForm* c : children) c->Show();
    screen.Pump();
  }
  std::vector<TForm*> children;
};

TEST_F(MDITest, ClientFillsWhatTheAlignedControlsLeave) {
  auto* top = new TPanel(form);
  top->SetParent(form);
  top->SetHeight(30);
  top->SetAlign(alTop);
  auto* left = new TPanel(form);
  left->SetParent(form);
  left->SetWidth(50);
  left->SetAlign(alLeft);
  ShowForm();
  ASSERT_NE(Client(), nullptr);
  const TRect cr = form->ClientRect();
  EXPECT_EQ(form->MDIClientRect(), (TRect{50, 30, cr.Width(), cr.Height()}));
  // The client follows the form's size and the controls' changes.
  form->SetBounds(0, 0, 600, 400);
  screen.Pump();
  const TRect cr2 = form->ClientRect();
  EXPECT_EQ(form->MDIClientRect(), (TRect{50, 30, cr2.Width(), cr2.Height()}));
  top->Hide();
  screen.Pump();
  EXPECT_EQ(form->MDIClientRect(), (TRect{50, 0, cr2.Width(), cr2.Height()}));
}

TEST_F(MDITest, ChildrenLiveInTheClientAndSurviveANewFormWindow) {
  TForm* a = AddChild("A");
  ShowAll();
  EXPECT_EQ(GetParent(a->Handle()), Client());
  EXPECT_EQ(form->ActiveMDIChild(), a);
  form->RecreateWnd();
  screen.Pump();
  ASSERT_TRUE(a->HandleAllocated());
  EXPECT_EQ(GetParent(a->Handle()), Client());
  EXPECT_TRUE(IsWindowVisible(a->Handle()));
  EXPECT_EQ(form->ActiveMDIChild(), a);
}

// The client's windows, top first.
static std::vector<HWND> ClientChildren(HWND client) {
  std::vector<HWND> list;
  for (HWND h = GetWindow(client, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) list.push_back(h);
  return list;
}

TEST_F(MDITest, ChildShownBeforeTheMainFormHasAWindowGetsOne) {
  // Making the main window for the child makes the client, which brings back
  // the visible children without a window: the child among them.
  TForm* a = AddChild("A");
  ASSERT_FALSE(form->HandleAllocated());
  a->Show();
  ASSERT_TRUE(form->HandleAllocated());
  ShowForm();
  EXPECT_EQ(ClientChildren(Client()), std::vector<HWND>{a->Handle()});
  EXPECT_EQ(form->ActiveMDIChild(), a);
}

TEST_F(MDITest, ChildFreedByItsOnActivate) {
  auto* windowMenu = new TMenuItem(form);
  form->SetWindowMenu(windowMenu);
  TForm* stays = AddChild("Stays");
  ShowAll();
  for (const bool outright : {false, true}) {
    SCOPED_TRACE(outright ? "delete" : "Free");
    TForm* victim = AddChild("Victim");
    victim->Show();
    SendMessage(Client(), WM_MDIACTIVATE, HandleToWParam(stays->Handle()));
    victim->OnActivate = [outright](TObject* s) {
      if (outright) delete static_cast<TForm*>(s);
      else static_cast<TForm*>(s)->Free();
    };
    const TWeakRef<TForm> watch = victim;
    SendMessage(Client(), WM_MDIACTIVATE, HandleToWParam(victim->Handle()));
    screen.Pump();
    std::erase(children, victim);
    EXPECT_EQ(watch.get(), nullptr);
    EXPECT_EQ(form->ActiveMDIChild(), stays);
    std::vector<std::string> captions;
    for (int i = 0; i < windowMenu->Count(); ++i)
      captions.push_back(windowMenu->Items(i)->Caption() + (windowMenu->Items(i)->Checked() ? "*" : ""));
    EXPECT_EQ(captions, (std::vector<std::string>{"-", "&1 Stays*"}));
  }
}

TEST_F(MDITest, ActivationMessagesGoToTheOldAndTheNewChild) {
  TForm* a = AddChild("A");
  TForm* b = AddChild("B");
  ShowAll();
  ASSERT_EQ(form->ActiveMDIChild(), b);
  std::vector<std::string> log;
  std::map<HWND, std::string> names{{a->Handle(), "A"}, {b->Handle(), "B"}};
  std::vector<std::pair<HWND, THookId>> hooks;
  for (TForm* c : {a, b}) {
    hooks.emplace_back(c->Handle(), 0);
    hooks.back().second = AddWindowHook(c->Handle(), [&log, &names](HWND h, UINT msg, WPARAM wp, LPARAM lp, const TNextProc& next) {
      if (msg == WM_NCACTIVATE) log.push_back(names[h] + (wp ? " ncactive" : " ncinactive"));
      if (msg == WM_MDIACTIVATE)
        log.push_back(names[h] + " mdiactivate " + names[reinterpret_cast<HWND>(wp)] + ">" + names[reinterpret_cast<HWND>(lp)]);
      if (msg == WM_CHILDACTIVATE) log.push_back(names[h] + " childactivate");
      return next(msg, wp, lp);
    });
  }
  SendMessage(Client(), WM_MDIACTIVATE, HandleToWParam(a->Handle()));
  EXPECT_EQ(log, (std::vector<std::string>{"B ncinactive", "B mdiactivate B>A", "A ncactive", "A mdiactivate B>A",
                                            "A childactivate"}));
  EXPECT_EQ(form->ActiveMDIChild(), a);
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(Client(), WM_MDIGETACTIVE)), a->Handle());
  EXPECT_EQ(GetChildWindows(Client()).front(), a->Handle());  // raised
  // Activating the active child again sends nothing.
  log.clear();
  SendMessage(Client(), WM_MDIACTIVATE, HandleToWParam(a->Handle()));
  EXPECT_TRUE(log.empty());
  for (auto [h, id] : hooks) RemoveWindowHook(h, id);
}

TEST_F(MDITest, ClickingOrRaisingAnInactiveChildActivatesIt) {
  TForm* a = AddChild("A", {10, 10, 210, 160});
  TForm* b = AddChild("B", {300, 10, 500, 160});
  ShowAll();
  ASSERT_EQ(form->ActiveMDIChild(), b);
  ASSERT_EQ(GetActiveWindow(), form->Handle());
  screen.Click(Center(a));
  screen.Pump();
  EXPECT_EQ(form->ActiveMDIChild(), a);
  EXPECT_TRUE(a->Active());
  EXPECT_FALSE(b->Active());
  screen.Click(Center(b));
  screen.Pump();
  EXPECT_EQ(form->ActiveMDIChild(), b);
  // Brought to the front from code (a tab or a window list): activated too.
  a->BringToFront();
  screen.Pump();
  EXPECT_EQ(form->ActiveMDIChild(), a);
  EXPECT_TRUE(a->Active());
  EXPECT_FALSE(b->Active());
}

TEST_F(MDITest, NextAndPreviousVisitEveryChild) {
  TForm* a = AddChild("A");
  TForm* b = AddChild("B");
  TForm* c = AddChild("C");
  ShowAll();  // z-order C, B, A; C active
  struct Step {
    TForm* from;  // nullptr: the active child (the form's Next and Previous)
    bool previous;
    TForm* expected;
  };
  // Next sends the child left to the bottom; previous brings the bottom one up.
  // From a child that is not the top one, previous is the one above it.
  const Step steps[] = {{nullptr, false, b}, {nullptr, false, a}, {nullptr, false, c}, {nullptr, true, a},
                        {nullptr, true, b},  {a, true, b},        {c, true, a},        {a, true, c}};
  for (const Step& s : steps) {
    if (s.from) SendMessage(Client(), WM_MDINEXT, HandleToWParam(s.from->Handle()), s.previous ? 1 : 0);
    else if (s.previous) form->Previous();
    else form->Next();
    EXPECT_EQ(form->ActiveMDIChild(), s.expected) << (s.previous ? "previous from " : "next from ")
                                                  << (s.from ? s.from->Name() : "the active");
  }
}

TEST_F(MDITest, MaximizedStateGoesToTheChildActivated) {
  TForm* a = AddChild("A");
  TForm* b = AddChild("B");
  ShowAll();
  SendMessage(Client(), WM_MDIMAXIMIZE, HandleToWParam(b->Handle()));
  ASSERT_TRUE(IsZoomed(b->Handle()));
  EXPECT_EQ(InClient(b), ClientArea());
  BOOL maximized = FALSE;
  SendMessage(Client(), WM_MDIGETACTIVE, 0, ToLParam(&maximized));
  EXPECT_TRUE(maximized);
  SendMessage(Client(), WM_MDIACTIVATE, HandleToWParam(a->Handle()));
  EXPECT_TRUE(IsZoomed(a->Handle()));
  EXPECT_FALSE(IsZoomed(b->Handle()));
  EXPECT_EQ(InClient(a), ClientArea());
  EXPECT_EQ(InClient(b), (TRect{10, 10, 210, 160}));
  // The maximized child follows the client's size.
  form->SetBounds(0, 0, 500, 350);
  screen.Pump();
  EXPECT_EQ(InClient(a), ClientArea());
  SendMessage(Client(), WM_MDIRESTORE, HandleToWParam(a->Handle()));
  EXPECT_FALSE(IsZoomed(a->Handle()));
  EXPECT_EQ(InClient(a), (TRect{10, 10, 210, 160}));
}

TEST_F(MDITest, MinimizedChildrenTakeTheSlotsAlongTheBottom) {
  TForm* a = AddChild("A");
  TForm* b = AddChild("B");
  TForm* c = AddChild("C");
  ShowAll();
  const int sw = GetSystemMetrics(SM_CXMINIMIZED), sh = GetSystemMetrics(SM_CYMINIMIZED);
  const int bottom = ClientArea().Height();
  c->SetWindowState(wsMinimized);
  // The next child not minimized takes over.
  EXPECT_EQ(form->ActiveMDIChild(), b);
  a->SetWindowState(wsMinimized);
  b->SetWindowState(wsMinimized);
  screen.Pump();
  // In the order they were minimized.
  for (auto [child, slot] : {std::pair{c, 0}, std::pair{a, 1}, std::pair{b, 2}})
    EXPECT_EQ(InClient(child), (TRect{slot * sw, bottom - sh, (slot + 1) * sw, bottom})) << child->Name();
  EXPECT_TRUE(IsIconic(a->Handle()));
  // Restored, a child goes back where it was; minimized again it takes the
  // first free slot.
  a->SetWindowState(wsNormal);
  EXPECT_EQ(InClient(a), (TRect{10, 10, 210, 160}));
  a->SetWindowState(wsMinimized);
  EXPECT_EQ(InClient(a).Left, sw);
  // The slots follow the client's bottom, packed in their order.
  b->SetWindowState(wsNormal);
  form->SetBounds(0, 0, 700, 400);
  screen.Pump();
  const int bottom2 = ClientArea().Height();
  EXPECT_EQ(InClient(c), (TRect{0, bottom2 - sh, sw, bottom2}));
  EXPECT_EQ(InClient(a), (TRect{sw, bottom2 - sh, 2 * sw, bottom2}));
}

TEST_F(MDITest, TileAndCascadeGeometry) {
  struct Case {
    int count;
    TTileMode mode;
    std::vector<TRect> expected;  // in a 600 x 400 area, top of the z-order first
  };
  const Case cases[] = {
      {2, tbVertical, {{0, 0, 300, 400}, {300, 0, 600, 400}}},
      {3, tbHorizontal, {{0, 0, 600, 133}, {0, 133, 600, 266}, {0, 266, 600, 400}}},
      // Four in a 2 x 2 grid; five in three columns, the last two taking two each.
      {4, tbVertical, {{0, 0, 300, 200}, {0, 200, 300, 400}, {300, 0, 600, 200}, {300, 200, 600, 400}}},
      {5, tbVertical,
       {{0, 0, 200, 400}, {200, 0, 400, 200}, {200, 200, 400, 400}, {400, 0, 600, 200}, {400, 200, 600, 400}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.count);
    for (TForm* c : children) delete c;
    children.clear();
    for (int i = 0; i < k.count; ++i) AddChild("C" + std::to_string(i));
    ShowAll();
    form->SetClientWidth(600);
    form->SetClientHeight(400);
    screen.Pump();
    ASSERT_EQ(ClientArea(), (TRect{0, 0, 600, 400}));
    form->SetTileMode(k.mode);
    form->Tile();
    const std::vector<HWND> z = GetChildWindows(Client());
    ASSERT_EQ(z.size(), k.expected.size());
    for (size_t i = 0; i < z.size(); ++i) {
      auto* f = static_cast<TForm*>(TWinControl::FindControl(z[i]));
      EXPECT_EQ(InClient(f), k.expected[i]) << i;
    }
  }
  // Cascade: three quarters of the area, one caption and frame apart, the top
  // of the z-order in front at the last step.
  form->Cascade();
  const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
  const std::vector<HWND> z = GetChildWindows(Client());
  for (size_t i = 0; i < z.size(); ++i) {
    auto* f = static_cast<TForm*>(TWinControl::FindControl(z[i]));
    const int off = int(z.size() - 1 - i) * step;
    EXPECT_EQ(InClient(f), (TRect{off, off, off + 450, off + 300})) << i;
  }
}

TEST_F(MDITest, TileLeavesTheIconRowFree) {
  TForm* a = AddChild("A");
  TForm* b = AddChild("B");
  ShowAll();
  a->SetWindowState(wsMinimized);
  form->Tile();
  const TRect area = ClientArea();
  EXPECT_EQ(InClient(b), (TRect{0, 0, area.Width(), area.Height() - GetSystemMetrics(SM_CYMINIMIZED)}));
}

TEST_F(MDITest, WindowMenuListsTheChildren) {
  auto* menu = new TMainMenu(form);
  auto* window = new TMenuItem(form);
  window->SetCaption("&Window");
  menu->Items()->Add(window);
  auto* tile = new TMenuItem(form);
  tile->SetCaption("&Tile");
  window->Add(tile);
  form->SetMenu(menu);
  form->SetWindowMenu(window);
  TForm* a = AddChild("A");
  TForm* b = AddChild("B");
  ShowAll();
  auto captions = [&] {
    std::vector<std::string> list;
    for (int i = 0; i < window->Count(); ++i)
      list.push_back(window->Items(i)->Caption() + (window->Items(i)->Checked() ? "*" : ""));
    return list;
  };
  EXPECT_EQ(captions(), (std::vector<std::string>{"&Tile", "-", "&1 A", "&2 B*"}));
  // The entry clicked lives on through the update its click causes.
  const TWeakRef<TMenuItem> clicked = window->Items(2);
  window->Items(2)->Click();
  EXPECT_EQ(form->ActiveMDIChild(), a);
  EXPECT_EQ(captions(), (std::vector<std::string>{"&Tile", "-", "&1 A*", "&2 B"}));
  EXPECT_EQ(clicked.get(), window->Items(2));
  b->SetText("Beta");
  EXPECT_EQ(captions(), (std::vector<std::string>{"&Tile", "-", "&1 A*", "&2 Beta"}));
  // A minimized child clicked in the menu comes back.
  b->SetWindowState(wsMinimized);
  window->Items(3)->Click();
  EXPECT_FALSE(IsIconic(b->Handle()));
  EXPECT_EQ(form->ActiveMDIChild(), b);
  b->Hide();
  EXPECT_EQ(captions(), (std::vector<std::string>{"&Tile", "-", "&1 A*"}));
  delete a;
  children.erase(children.begin());
  EXPECT_EQ(captions(), (std::vector<std::string>{"&Tile"}));
}

TEST_F(MDITest, MDIKeysFromAControlInAChild) {
  TForm* a = AddChild("A");
  TForm* b = AddChild("B");
  TForm* c = AddChild("C");
  auto* edit = new TEdit(c);
  edit->SetParent(c);
  edit->SetBounds(5, 5, 80, 22);
  ShowAll();
  ASSERT_EQ(form->ActiveMDIChild(), c);
  ASSERT_EQ(GetFocus(), edit->Handle());
  auto press = [&](std::vector<UINT> mods, UINT key) {
    for (UINT m : mods) screen.KeyDown(m);
    screen.Press(key);
    for (UINT m : mods) screen.KeyUp(m);
    screen.Pump();
  };
  struct Step {
    std::vector<UINT> mods;
    UINT key;
    TForm* active;
  };
  const Step steps[] = {
      {{VK_CONTROL}, VK_TAB, b},
      {{VK_CONTROL}, VK_F6, a},
      {{VK_CONTROL, VK_SHIFT}, VK_TAB, b},  // back to the child left last
      {{VK_SHIFT}, VK_TAB, b},              // without Ctrl: the child stays
  };
  for (const Step& s : steps) {
    press(s.mods, s.key);
    EXPECT_EQ(form->ActiveMDIChild(), s.active) << s.key;
  }
  // Ctrl+F4 closes the active child (an MDI child minimizes by default).
  press({VK_CONTROL}, VK_F4);
  EXPECT_TRUE(IsIconic(b->Handle()));
  EXPECT_NE(form->ActiveMDIChild(), b);
}

// The active child going by WM_MDIDESTROY or freed with its form (closed
// with caFree): the other one becomes the active child.
TEST_F(MDITest, DestroyedActiveChildHandsOver) {
  for (const bool freeForm : {false, true}) {
    SCOPED_TRACE(freeForm ? "form freed" : "WM_MDIDESTROY");
    TForm* a = AddChild("A");
    TForm* b = AddChild("B");
    ShowAll();
    ASSERT_EQ(form->ActiveMDIChild(), b);
    const HWND hb = b->Handle();
    if (freeForm) delete b;
    else SendMessage(Client(), WM_MDIDESTROY, HandleToWParam(hb));
    EXPECT_FALSE(IsWindow(hb));
    EXPECT_EQ(form->ActiveMDIChild(), a);
    EXPECT_TRUE(a->Active());
    a->Hide();
    EXPECT_EQ(form->ActiveMDIChild(), nullptr);
    delete a;
    if (!freeForm) delete b;
    children.clear();
  }
}

}  // namespace
}  // namespace vx::test

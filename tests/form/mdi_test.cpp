// The form component on an MDI main form and its children: the maximized
// state shared by the children, the restores decided on the state before the
// change, icon slots, the MDI client taken over, the window menu's child
// entries and the scroll bars of the MDI area.
#include <map>
#include <string>
#include <vector>

#include "form/form_controls.h"
#include "platform/framework/menus.h"
#include "raster/vx_bitmap.h"
#include "tests/form/form_fixture.h"

namespace vx::test {
namespace {

// A scroll bar that keeps its parameters (the skinned one lives above form/).
class FakeScrollBar : public TCustomControl, public IvxMDIScrollBar {
 public:
  explicit FakeScrollBar(TComponent* owner) : TCustomControl(owner) { SetBounds(0, 0, 17, 17); }
  void SetScrollParams(int min, int max, int page, int position) override {
    this->min = min;
    this->max = max;
    this->page = page;
    pos = position;
  }
  void SetSteps(int line, int page) override {
    lineStep = line;
    pageStep = page;
  }
  int ScrollPosition() const override { return pos; }
  void SetOnScroll(std::function<void()> f) override { onScroll = std::move(f); }
  void ScrollTo(int p) {
    pos = p;
    if (onScroll) onScroll();
  }
  int min = 0, max = 0, page = 0, pos = 0, lineStep = 0, pageStep = 0;
  std::function<void()> onScroll;
};

class MDIFormTest : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    MakeForm(640, 480);
    Application->SetMainForm(form);
    form->SetFormStyle(fsMDIForm);
  }
  TForm* AddChild(const std::string& name, TRect r = {10, 10, 250, 190}, TvxBorderIcons icons = kDefaultVxBorderIcons) {
    auto* c = new TForm(Application);
    c->SetName(name);
    c->SetCaption(name);
    c->SetFormStyle(fsMDIChild);
    c->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    auto* v = new TvxVelmora(c);
    v->SetBorderIcons(icons);
    kids[name] = c;
    return c;
  }
  TvxVelmora* V(const std::string& name) { return FindVelmora(kids[name]); }
  TForm* K(const std::string& name) { return kids[name]; }
  void ShowAll() {
    ShowForm();
    for (auto& [name, c] : kids) c->Show();
    screen.Pump();
  }
  TRect ClientArea() {
    TRect r;
    GetClientRect(form->ClientHandle(), &r);
    return r;
  }
  TCustomForm* Active() { return form->ActiveMDIChild(); }
  // The window menu's entries: name:caption, * when checked.
  static std::vector<std::string> Entries(TMenuItem* menu) {
    std::vector<std::string> list;
    for (int i = 0; i < menu->Count(); ++i)
      list.push_back(menu->Items(i)->Name() + ":" + menu->Items(i)->Caption() + (menu->Items(i)->Checked() ? "*" : ""));
    return list;
  }
  TMenuItem* AddWindowMenu() {
    auto* menu = new TMainMenu(form);
    auto* window = new TMenuItem(form);
    window->SetCaption("&Window");
    menu->Items()->Add(window);
    form->SetWindowMenu(window);
    return window;
  }
  std::map<std::string, TForm*> kids;
};

TEST_F(MDIFormTest, MaximizingOneChildMaximizesTheOthersOnce) {
  AddChild("a");
  AddChild("b");
  AddChild("fixed", {300, 10, 500, 150}, biSystemMenu | biMinimize);  // cannot be maximized
  ShowAll();
  int shown = 0;
  struct Bar : TCustomControl, IvxMainMenuBar {
    explicit Bar(TComponent* o, int& n) : TCustomControl(o), n(n) {}
    TMainMenu* MainMenu() override { return nullptr; }
    TMainMenu* ChildMainMenu() override { return nullptr; }
    void RebuildItems() override {}
    void RefreshItems() override {}
    void ShowChildButtons() override { ++n; }
    void CheckChildButtons() override {}
    void EnterKeyboardMode() override {}
    void DropHighlight() override {}
    bool OpenByAccelerator(WORD) override { return false; }
    void HighlightNext() override {}
    void HighlightPrev() override {}
    bool OpenHighlighted() override { return false; }
    void RaiseDownItem() override {}
    int& n;
  };
  auto* bar = new Bar(form, shown);
  bar->SetParent(form);
  velmora->SetMainMenuBar(bar);
  ASSERT_EQ(Active(), K("fixed"));
  V("a")->SetWindowState(wsMaximized);
  EXPECT_TRUE(velmora->MDIChildMaximized());
  // The others' maximize messages came while the first was handled: one call.
  EXPECT_EQ(shown, 1);
  // The child maximized is the one shown.
  EXPECT_EQ(Active(), K("a"));
  for (const char* n : {"a", "b"}) {
    EXPECT_EQ(V(n)->WindowState(), wsMaximized) << n;
    EXPECT_EQ(K(n)->BoundsRect(), ClientArea()) << n;
  }
  EXPECT_EQ(V("fixed")->WindowState(), wsNormal);
  // A child shown now asks and comes maximized.
  AddChild("late")->Show();
  EXPECT_EQ(V("late")->WindowState(), wsMaximized);
  // Restoring a maximized one restores them all.
  V("b")->SetWindowState(wsNormal);
  EXPECT_FALSE(velmora->MDIChildMaximized());
  for (const char* n : {"a", "b"}) EXPECT_EQ(V(n)->WindowState(), wsNormal) << n;
  EXPECT_EQ(K("a")->BoundsRect(), (TRect{10, 10, 250, 190}));
}

// What a child's change of state does to its maximized siblings depends on
// its state before the change.
TEST_F(MDIFormTest, RestoresFollowTheStateBeforeTheChange) {
  struct Case {
    const char* name;
    const char* child;  // the child changed, after "a" was maximized (which maximized "b")
    std::vector<TWindowState> steps;
    bool othersStayMaximized;
  };
  const Case cases[] = {
      // A maximized child minimized takes the others out of the maximized state.
      {"maximized_minimized", "a", {wsMinimized}, false},
      // A child that was not maximized, minimized: the others stay maximized.
      {"normal_minimized", "fixed", {wsMinimized}, true},
      // A minimized child restored: the maximized ones stay so.
      {"minimized_restored", "fixed", {wsMinimized, wsNormal}, true},
      // A maximized child restored: every child back to normal.
      {"maximized_restored", "a", {wsNormal}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto& [n, k] : kids) delete k;
    kids.clear();
    AddChild("a");
    AddChild("b");
    AddChild("fixed", {300, 10, 500, 150}, biSystemMenu | biMinimize);
    ShowAll();
    V("a")->SetWindowState(wsMaximized);
    ASSERT_EQ(V("b")->WindowState(), wsMaximized);
    for (TWindowState s : c.steps) V(c.child)->SetWindowState(s);
    EXPECT_EQ(V("b")->WindowState() == wsMaximized, c.othersStayMaximized);
    EXPECT_EQ(velmora->MDIChildMaximized(), c.othersStayMaximized);
  }
}

TEST_F(MDIFormTest, MaximizedChildMinimizedHandsTheActivationOn) {
  AddChild("a");
  AddChild("b");
  ShowAll();
  ASSERT_EQ(Active(), K("b"));
  V("b")->SetWindowState(wsMaximized);
  V("b")->SetWindowState(wsMinimized);
  EXPECT_EQ(Active(), K("a"));
  EXPECT_EQ(V("a")->WindowState(), wsNormal);
}

TEST_F(MDIFormTest, ThreeMinimizedChildrenTakeTheirSlots) {
  AddChild("a");
  AddChild("b");
  AddChild("c");
  ShowAll();
  ASSERT_EQ(Active(), K("c"));
  // The active child minimized hands the activation on.
  V("c")->SetWindowState(wsMinimized);
  EXPECT_EQ(Active(), K("b"));
  for (const char* n : {"a", "b"}) V(n)->SetWindowState(wsMinimized);
  const int w = V("a")->GetMinWidth(), h = V("a")->GetMinHeight();
  const int bottom = ClientArea().Height();
  int x = 0;
  for (const char* n : {"c", "a", "b"}) {
    EXPECT_EQ(K(n)->BoundsRect(), (TRect{x, bottom - h, x + w, bottom})) << n;
    x += w;
  }
  // Restored, a child goes back to where it was.
  V("a")->SetWindowState(wsNormal);
  EXPECT_EQ(K("a")->BoundsRect(), (TRect{10, 10, 250, 190}));
}

// A new client size: a maximized child fills it, the minimized ones stay in
// their slots along the bottom, a normal one stays where it is.
TEST_F(MDIFormTest, ChildrenFollowTheClientSize) {
  AddChild("a");
  AddChild("b", {20, 30, 220, 150}, biSystemMenu | biMinimize);  // does not follow the maximize
  AddChild("c");
  ShowAll();
  V("c")->SetWindowState(wsMinimized);
  V("a")->SetWindowState(wsMaximized);
  ASSERT_EQ(V("b")->WindowState(), wsNormal);
  ASSERT_EQ(V("c")->WindowState(), wsMinimized);
  const int slotW = V("c")->GetMinWidth(), slotH = V("c")->GetMinHeight();
  for (const TSize size : {TSize{500, 400}, TSize{700, 520}}) {
    form->SetBounds(100, 100, size.cx, size.cy);
    screen.Pump();
    const TRect area = ClientArea();
    EXPECT_EQ(K("a")->BoundsRect(), area);
    EXPECT_EQ(K("c")->BoundsRect(), (TRect{0, area.Height() - slotH, slotW, area.Height()}));
    EXPECT_EQ(K("b")->BoundsRect(), (TRect{20, 30, 220, 150}));
  }
}

// Tile and cascade with skinned children: maximized ones are restored
// first, minimized ones keep their slots and the area above them is used;
// arranging the icons packs the minimized ones.
TEST_F(MDIFormTest, TileCascadeAndArrangeKeepTheSkinnedStates) {
  AddChild("a");
  AddChild("b");
  AddChild("c");
  AddChild("d");
  ShowAll();
  V("c")->SetWindowState(wsMinimized);
  V("d")->SetWindowState(wsMinimized);
  const TRect dSlot = K("d")->BoundsRect();
  V("a")->SetWindowState(wsMaximized);
  ASSERT_EQ(V("b")->WindowState(), wsMaximized);
  form->SetTileMode(tbVertical);
  form->Tile();
  EXPECT_FALSE(velmora->MDIChildMaximized());
  for (const char* n : {"a", "b"}) EXPECT_EQ(V(n)->WindowState(), wsNormal) << n;
  const TRect area = ClientArea();
  const int above = area.Height() - V("d")->GetMinHeight();  // above the slots' row
  EXPECT_EQ(UnionRect(K("a")->BoundsRect(), K("b")->BoundsRect()), (TRect{0, 0, area.Width(), above}));
  EXPECT_EQ(K("d")->BoundsRect(), dSlot);
  EXPECT_EQ(V("d")->WindowState(), wsMinimized);
  form->Cascade();
  EXPECT_EQ(K("d")->BoundsRect(), dSlot);
  // c comes back: d packs into the first slot.
  V("c")->SetWindowState(wsNormal);
  form->ArrangeIcons();
  EXPECT_EQ(K("d")->Left(), 0);
  EXPECT_EQ(K("d")->Top() + K("d")->Height(), area.Height());
}

TEST_F(MDIFormTest, ClientIsTakenOver) {
  ShowForm();
  const HWND client = form->ClientHandle();
  ASSERT_NE(client, nullptr);
  // No frame of its own, and it answers as active.
  TRect inWindow;
  GetClientAreaInWindow(client, &inWindow);
  TRect wr;
  GetWindowRect(client, &wr);
  EXPECT_EQ(inWindow, (TRect{0, 0, wr.Width(), wr.Height()}));
  EXPECT_EQ(SendMessage(client, WM_NCACTIVATE, 0, 0), 1);
  // Backgrounds: without a skin the workspace colour; with one its MDI
  // picture, else the form's background.
  TRect area = form->MDIClientRect();
  TRect fw;
  GetClientAreaInWindow(Wnd(), &fw);
  const TPoint probe{fw.Left + area.Left + 3, fw.Top + area.Top + 3};
  EXPECT_EQ(WindowColor(probe.X, probe.Y), ColorToRGB(clAppWorkSpace));
  TvxSkinData* data = AttachSkinData();
  LoadFixtureSkin(*data);
  screen.Pump();
  ASSERT_FALSE(data->ActivePictures.empty());
  data->mdibgpictureindex = -1;
  InvalidateRect(client, nullptr, true);
  GetClientAreaInWindow(Wnd(), &fw);
  area = form->MDIClientRect();
  const TPoint p2{fw.Left + area.Left + 3, fw.Top + area.Top + 3};
  const TRect src = data->clientrect;
  const TColor formBg = GetPixel(data->Picture->DC(), src.Left + 3, src.Top + 3);
  EXPECT_EQ(WindowColor(p2.X, p2.Y), formBg);
  data->mdibgpictureindex = 0;
  InvalidateRect(client, nullptr, true);
  const TColor mdiBg = GetPixel(data->ActivePictures[0]->DC(), 3, 3);
  EXPECT_NE(mdiBg, formBg);
  EXPECT_EQ(WindowColor(p2.X, p2.Y), mdiBg);
}

TEST_F(MDIFormTest, ChildrenListThemselvesInTheWindowMenu) {
  TMenuItem* window = AddWindowMenu();
  AddChild("a");
  AddChild("b");
  ShowAll();
  auto items = [&] { return Entries(window); };
  // Only the component's entries (the form's own list stays out).
  EXPECT_EQ(items(), (std::vector<std::string>{"a_VLMCHILDITEM:a", "b_VLMCHILDITEM:b*"}));
  K("a")->SetCaption("alpha");
  EXPECT_EQ(items(), (std::vector<std::string>{"a_VLMCHILDITEM:alpha", "b_VLMCHILDITEM:b*"}));
  // Clicking an entry restores a minimized child and activates it.
  V("a")->SetWindowState(wsMinimized);
  window->Items(0)->Click();
  EXPECT_EQ(V("a")->WindowState(), wsNormal);
  EXPECT_EQ(Active(), K("a"));
  EXPECT_EQ(items(), (std::vector<std::string>{"a_VLMCHILDITEM:alpha*", "b_VLMCHILDITEM:b"}));
  K("b")->Hide();
  EXPECT_EQ(items(), (std::vector<std::string>{"a_VLMCHILDITEM:alpha*"}));
  K("a")->Hide();
  EXPECT_TRUE(items().empty());
}

TEST_F(MDIFormTest, WindowMenuEntriesBelongToTheirChildNotItsName) {
  TMenuItem* window = AddWindowMenu();
  AddChild("a");
  AddChild("b");
  K("a")->SetName("");
  K("b")->SetName("");
  ShowAll();
  EXPECT_EQ(Entries(window), (std::vector<std::string>{"_VLMCHILDITEM:a", "_VLMCHILDITEM:b*"}));
  // Each entry activates its own child.
  for (const char* name : {"a", "b", "a"}) {
    window->Items(std::string(name) == "a" ? 0 : 1)->Click();
    EXPECT_EQ(Active(), K(name)) << name;
  }
  EXPECT_EQ(Entries(window), (std::vector<std::string>{"_VLMCHILDITEM:a*", "_VLMCHILDITEM:b"}));
  // Renamed while shown, a child's entry still goes with it.
  K("a")->SetName("alpha");
  K("a")->SetCaption("alpha");
  EXPECT_EQ(Entries(window), (std::vector<std::string>{"alpha_VLMCHILDITEM:alpha*", "_VLMCHILDITEM:b"}));
  K("a")->Hide();
  screen.Pump();
  EXPECT_EQ(Entries(window), (std::vector<std::string>{"_VLMCHILDITEM:b*"}));
}

TEST_F(MDIFormTest, WithoutAComponentOnTheMainFormItListsTheChildren) {
  TMenuItem* window = AddWindowMenu();
  delete velmora;
  velmora = nullptr;
  AddChild("a");
  AddChild("b");
  ShowAll();
  EXPECT_EQ(Entries(window), (std::vector<std::string>{":-", ":&1 a", ":&2 b*"}));
}

TEST_F(MDIFormTest, ScrollBarsShowWhenChildrenReachOut) {
  TvxFormControlFactory old = SetFormControlFactory([](TvxFormControlKind kind, TComponent* owner) -> TWinControl* {
    if (kind == TvxFormControlKind::ClientInActivePanel) return nullptr;
    return new FakeScrollBar(owner);
  });
  AddChild("a", {-50, 10, 150, 110});
  ShowAll();
  auto* h = static_cast<FakeScrollBar*>(velmora->MDIHorzScrollBar());
  auto* v = static_cast<FakeScrollBar*>(velmora->MDIVertScrollBar());
  ASSERT_TRUE(h && v);
  EXPECT_TRUE(h->Visible());
  EXPECT_FALSE(v->Visible());
  const int areaW = ClientArea().Width();
  EXPECT_EQ(h->pos, 50);
  EXPECT_EQ(h->max, areaW + 50 - 1);
  EXPECT_EQ(h->page, areaW);
  EXPECT_EQ(h->lineStep, 10);
  // The area lost the bar's height at the bottom.
  EXPECT_EQ(form->MDIClientRect().Bottom, form->ClientRect().Bottom - 17);
  // Scrolling moves the children.
  h->ScrollTo(0);
  EXPECT_EQ(K("a")->Left(), 0);
  EXPECT_FALSE(h->Visible());
  // Down below: the vertical bar; a maximized child: none.
  K("a")->SetTop(ClientArea().Height() - 20);
  screen.Pump();
  EXPECT_TRUE(v->Visible());
  V("a")->SetWindowState(wsMaximized);
  EXPECT_FALSE(v->Visible());
  EXPECT_FALSE(h->Visible());
  V("a")->SetWindowState(wsNormal);
  EXPECT_TRUE(v->Visible());
  velmora->SetShowMDIScrollBars(false);
  EXPECT_FALSE(v->Visible());
  SetFormControlFactory(old);
}

TEST_F(MDIFormTest, DestroyedMaximizedChildEndsTheMaximizedState) {
  AddChild("a", {10, 10, 250, 190}, biSystemMenu | biMaximize);
  AddChild("b", {10, 10, 250, 190}, biSystemMenu);
  ShowAll();
  V("a")->SetWindowState(wsMaximized);
  ASSERT_TRUE(velmora->MDIChildMaximized());
  delete K("a");
  kids.erase("a");
  EXPECT_FALSE(velmora->MDIChildMaximized());
}

}  // namespace
}  // namespace vx::test

// TvxSkinMDITabsBar on an MDI main form with MDI children: the tab widths,
// hidden tabs and their menu, dragging, the close and "+" buttons, tabs going
// while the mouse uses them, the child menus and the skinned look.
#include <string>
#include <vector>

#include "controls/skin_mditabsbar.h"
#include "controls/skin_speedbutton.h"
#include "menus/popup_menu.h"
#include "menus/skin_menu.h"
#include "platform/framework/menus.h"
#include "skin/vxSkinControlsBars.h"
#include "skin/vxSkinControlsButtons.h"
#include "tests/controls/controls_fixture.h"

namespace vx::test {
namespace {

class MDITabsBarTest : public ControlsTest {
 protected:
  MDITabsBarTest() : ControlsTest(1000, 700) {}
  void SetUp() override {
    ControlsTest::SetUp();
    MakeForm(600, 400, true);
    Application->SetMainForm(form);
    form->SetFormStyle(fsMDIForm);
    ShowForm();
    bar = new TvxSkinMDITabsBar(form);
    bar->SetParent(form);
    bar->SetBounds(0, 0, 450, 21);
    velmora->SetMDITabsBar(bar);
    bar->SetVelmora(velmora);
  }
  void TearDown() override {
    Application->SetMainForm(nullptr);
    ControlsTest::TearDown();
  }
  TForm* AddChild(const std::string& name) {
    auto* c = new TForm(Application);
    c->SetFormStyle(fsMDIChild);
    c->SetName(name);
    c->SetCaption(name);
    c->SetBounds(0, 150, 150, 100);
    new TvxVelmora(c);
    c->OnClose = [](TObject*, TCloseAction& a) { a = caHide; };
    c->Show();
    screen.Pump();
    return c;
  }
  void AddChildren(int n) {
    for (int i = 0; i < n; ++i) AddChild("Doc" + std::to_string(i + 1));
  }
  // A point of tab i in screen coordinates: its middle, moved by dx.
  TPoint TabPoint(int i, int dx = 0) {
    const TRect r = bar->Tabs(i)->ObjectRect;
    return ScreenOf(bar, r.Left + r.Width() / 2 + dx, r.Top + r.Height() / 2);
  }
  TPoint ClosePoint(int i) {
    const TRect r = bar->CloseRectOf(i);
    return ScreenOf(bar, r.Left + r.Width() / 2, r.Top + r.Height() / 2);
  }
  std::vector<std::string> Order() {
    std::vector<std::string> names;
    for (int i = 0; i < bar->TabCount(); ++i) names.push_back(bar->Tabs(i)->Child()->Name());
    return names;
  }
  std::vector<int> Lefts() {
    std::vector<int> v;
    for (int i = 0; i < bar->TabCount(); ++i) v.push_back(bar->Tabs(i)->ObjectRect.Left);
    return v;
  }
  // Puts the tabs in the order of the children's names.
  void SetOrder(const std::vector<std::string>& names) {
    for (const std::string& n : names) {
      for (int i = 0; i < bar->TabCount(); ++i) {
        TCustomForm* f = bar->Tabs(i)->Child();
        if (f->Name() != n) continue;
        bar->RemoveTab(f);
        bar->AddTab(f);
        break;
      }
    }
    screen.Pump();
  }
  TvxSkinMDITabsBar* bar = nullptr;
};

using Names = std::vector<std::string>;

// ---- layout -----------------------------------------------------------------------------------

TEST_F(MDITabsBarTest, TabWidthsHiddenTabsAndTheAddButton) {
  struct Case {
    const char* name;
    int width, children, minTab;
    bool add;
    std::vector<int> lefts;  // of the visible tabs
    int lastRight, hidden, addLeft;
  } cases[] = {
      {"three at full width", 450, 3, 0, false, {15, 115, 215}, 315, 0, 317},
      {"five squeezed to the end", 400, 5, 0, false, {15, 92, 169, 246, 323}, 400, 0, 402},
      {"five squeezed before the + button", 400, 5, 0, true, {15, 88, 161, 234, 307}, 381, 0, 383},
      {"five, two fit at the minimum", 200, 5, 80, false, {15, 95}, 175, 3, 177},
      {"none fits: the + button after the menu button", 100, 1, 80, true, {}, -1, 1, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bar->SetBounds(0, 0, c.width, 21);
    bar->SetMinTabWidth(c.minTab);
    bar->SetShowAddButton(c.add);
    AddChildren(c.children);
    screen.Pump();
    std::vector<int> lefts;
    int lastRight = -1;
    for (int i = 0; i < bar->TabCount(); ++i) {
      const TvxMDITab* t = bar->Tabs(i);
      if (!t->Visible) {
        EXPECT_TRUE(t->ObjectRect.IsEmpty());
        continue;
      }
      lefts.push_back(t->ObjectRect.Left);
      lastRight = t->ObjectRect.Right;
      EXPECT_EQ(t->ObjectRect.Height(), 21);
    }
    EXPECT_EQ(lefts, c.lefts);
    EXPECT_EQ(lastRight, c.lastRight);
    EXPECT_EQ(bar->HiddenCount(), c.hidden);
    EXPECT_EQ(bar->AddRect().Left, c.addLeft);
    EXPECT_EQ(bar->AddRect().Width(), 14);
    // The menu buttons: the all-tabs one while there are tabs, the
    // hidden-tabs one while some are hidden.
    ASSERT_NE(bar->AllTabsButton(), nullptr);
    EXPECT_EQ(bar->AllTabsButton()->Left(), 0);
    EXPECT_EQ(bar->HiddenTabsButton() != nullptr, c.hidden > 0);
    if (bar->HiddenTabsButton()) {
      EXPECT_EQ(bar->HiddenTabsButton()->BoundsRect().Right, c.width);
    }
    while (form->MDIChildCount() > 0) form->MDIChildren(0)->Free();
    screen.Pump();
    EXPECT_EQ(bar->TabCount(), 0);
    EXPECT_EQ(bar->AllTabsButton(), nullptr);
    EXPECT_EQ(bar->HiddenTabsButton(), nullptr);
  }
}

// The hidden-tabs menu lists the tabs that did not fit; its items show
// their child (restoring a minimized one), the all-tabs menu checks the
// active child.
TEST_F(MDITabsBarTest, MenusListTheChildrenAndShowThem) {
  bar->SetBounds(0, 0, 200, 21);
  bar->SetMinTabWidth(80);
  AddChildren(4);
  TForm* last = dynamic_cast<TForm*>(bar->Tabs(3)->Child());
  FindVelmora(last)->SetWindowState(wsMinimized);
  screen.Pump();
  bar->FillHiddenTabsMenu();
  TMenuItem* hidden = bar->HiddenTabsMenu()->Items();
  ASSERT_EQ(hidden->Count(), 2);
  EXPECT_EQ(hidden->Items(0)->Name(), "Doc3_VLMCHILDITEMBARHIDE");
  EXPECT_EQ(hidden->Items(1)->Caption(), "Doc4");
  EXPECT_TRUE(hidden->Items(1)->RadioItem());
  hidden->Items(1)->Click();
  screen.Pump();
  EXPECT_EQ(FindVelmora(last)->WindowState(), wsNormal);
  EXPECT_EQ(form->ActiveMDIChild(), last);

  bar->UpdateActive();
  bar->FillAllTabsMenu();
  TMenuItem* all = bar->AllTabsMenu()->Items();
  ASSERT_EQ(all->Count(), 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(all->Items(i)->Name(), bar->Tabs(i)->Child()->Name() + "_VLMCHILDITEMBAR");
    EXPECT_EQ(all->Items(i)->Checked(), bar->Tabs(i)->Child() == form->ActiveMDIChild());
  }
  // Without a main form component the items do nothing.
  FindVelmora(last)->SetWindowState(wsMinimized);
  bar->SetVelmora(nullptr);
  bar->FillHiddenTabsMenu();
  bar->HiddenTabsMenu()->Items()->Items(1)->Click();
  EXPECT_EQ(FindVelmora(last)->WindowState(), wsMinimized);
}

TEST_F(MDITabsBarTest, ItemNamesLoseOnlyTheirMenusSuffix) {
  struct Case {
    const char* item;
    const char* child;
  } cases[] = {
      {"Doc_VLMCHILDITEMBAR", "Doc"},
      {"Doc_VLMCHILDITEMBARHIDE", "Doc"},
      {"A_VLMCHILDITEMBARB_VLMCHILDITEMBAR", "A_VLMCHILDITEMBARB"},
      {"A_VLMCHILDITEMBARB_VLMCHILDITEMBARHIDE", "A_VLMCHILDITEMBARB"},
      {"Plain", "Plain"},
  };
  for (const Case& c : cases) EXPECT_EQ(TvxSkinMDITabsBar::ChildNameOfItem(c.item), c.child) << c.item;
}

// ---- dragging ---------------------------------------------------------------------------------

TEST_F(MDITabsBarTest, DraggingMovesATabPastTheCentresItCrosses) {
  struct Case {
    const char* name;
    int from, dx;
    Names order;
  } cases[] = {
      {"right over half the neighbour", 0, 60, {"Doc2", "Doc1", "Doc3"}},
      {"right, short of its centre", 0, 40, {"Doc1", "Doc2", "Doc3"}},
      {"right past both", 0, 160, {"Doc2", "Doc3", "Doc1"}},
      {"left over half the neighbour", 2, -60, {"Doc1", "Doc3", "Doc2"}},
      {"left to the start", 2, -300, {"Doc3", "Doc1", "Doc2"}},
  };
  AddChildren(3);
  // Released after the bar showed the tab at its last place, and released
  // at once (the drop follows the pointer, not the last paint).
  for (bool shown : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (shown ? "" : ", released at once"));
      screen.MoveTo(TabPoint(c.from));
      screen.Down();
      screen.Pump();
      screen.MoveTo(TabPoint(c.from, c.dx / 2));
      screen.MoveTo(TabPoint(c.from, c.dx));
      if (shown) {
        screen.Pump();
        EXPECT_TRUE(bar->Dragging());
        EXPECT_EQ(bar->DragOffset(), c.dx);
      }
      screen.Up();
      screen.Pump();
      EXPECT_FALSE(bar->Dragging());
      EXPECT_EQ(bar->DragIndex(), -1);
      EXPECT_EQ(Order(), c.order);
      EXPECT_EQ(Lefts(), (std::vector<int>{15, 115, 215}));
      SetOrder({"Doc1", "Doc2", "Doc3"});
    }
  }
}

TEST_F(MDITabsBarTest, ATabIsNotDraggedWithoutMoveTabsOrFromItsCloseButton) {
  AddChildren(3);
  bar->SetShowCloseButtons(true);
  screen.Pump();
  struct Case {
    const char* name;
    bool moveTabs;
    std::function<TPoint()> from;
  } cases[] = {
      {"MoveTabs off", false, [&] { return TabPoint(0, -20); }},
      {"press on the close button", true, [&] { return ClosePoint(0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bar->SetMoveTabs(c.moveTabs);
    screen.MoveTo(c.from());
    screen.Down();
    screen.MoveTo(TabPoint(2, -20));
    screen.Pump();
    EXPECT_FALSE(bar->Dragging());
    screen.MoveTo({900, 650});
    screen.Up();
    screen.Pump();
    EXPECT_EQ(Order(), (Names{"Doc1", "Doc2", "Doc3"}));
  }
}

// ---- close and "+" buttons ------------------------------------------------------------------------

// A release on a close button closes that tab's child, wherever the press
// began; the tab goes with the hidden child.
TEST_F(MDITabsBarTest, ReleaseOnACloseButtonClosesThatChild) {
  struct Case {
    const char* name;
    bool moveTabs;
    int pressOn;  // tab index, -1 the close button itself
    Names left;
  } cases[] = {
      {"its own close button", true, -1, {"Doc1", "Doc3"}},
      {"pressed on another tab, tabs fixed", false, 0, {"Doc1", "Doc3"}},
      // The drag drops the first tab after the second, then the second closes.
      {"pressed on another tab and dragged", true, 0, {"Doc1", "Doc3"}},
      {"pressed on a later tab and dragged", true, 2, {"Doc1", "Doc3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddChildren(3);
    bar->SetShowCloseButtons(true);
    bar->SetMoveTabs(c.moveTabs);
    screen.Pump();
    TCustomForm* second = bar->Tabs(1)->Child();
    screen.MoveTo(c.pressOn < 0 ? ClosePoint(1) : TabPoint(c.pressOn));
    screen.Down();
    screen.MoveTo(ClosePoint(1));
    screen.Up();
    screen.Pump();
    EXPECT_FALSE(second->Visible());
    EXPECT_EQ(Order(), c.left);
    EXPECT_EQ(bar->HotIndex() >= 0 ? bar->Tabs(bar->HotIndex())->MouseIn : true, true);
    screen.MoveTo({900, 650});
    while (form->MDIChildCount() > 0) form->MDIChildren(0)->Free();
    screen.Pump();
  }
}

TEST_F(MDITabsBarTest, AddButtonClicksOnlyWhenReleasedOnIt) {
  int clicks = 0;
  bar->OnAddButtonClick = [&](TObject* sender) {
    EXPECT_EQ(sender, bar);
    ++clicks;
  };
  bar->SetShowAddButton(true);
  AddChildren(2);
  const TRect a = bar->AddRect();
  const TPoint on = ScreenOf(bar, a.Left + 7, a.Top + 7);
  screen.MoveTo(on);
  screen.Pump();
  EXPECT_TRUE(bar->AddHot());
  screen.Click(on);
  screen.Pump();
  EXPECT_EQ(clicks, 1);
  screen.MoveTo(on);
  screen.Down();
  screen.Pump();
  EXPECT_TRUE(bar->AddDown());
  screen.MoveTo(TabPoint(0));
  screen.Up();
  screen.Pump();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(bar->AddDown());
  EXPECT_FALSE(bar->AddHot());
}

// ---- tabs going while the mouse uses them -------------------------------------------------------

TEST_F(MDITabsBarTest, RemovingATabKeepsTheHotAndDraggedTabs) {
  AddChildren(4);
  std::vector<std::string> left;
  bar->OnTabMouseLeave = [&](TvxMDITab* t) { left.push_back(t->Child()->Name()); };
  struct Case {
    const char* name;
    int hot;     // tab under the mouse
    bool drag;   // pressed and dragged from it
    int removed; // tab whose child hides
    int hotAfter, dragAfter;
    Names leaves;
  } cases[] = {
      {"an earlier tab goes", 2, false, 0, 1, -1, {}},
      {"a later tab goes", 1, false, 3, 1, -1, {}},
      {"the hot tab goes", 2, false, 2, -1, -1, {"Doc3"}},
      {"an earlier tab goes while dragging", 2, true, 0, 1, 1, {}},
      {"the dragged tab goes", 2, true, 2, -1, -1, {"Doc3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    left.clear();
    screen.MoveTo(TabPoint(c.hot));
    screen.Pump();
    ASSERT_EQ(bar->HotIndex(), c.hot);
    TvxMDITab* hot = bar->Tabs(c.hot);
    if (c.drag) {
      screen.Down();
      screen.MoveTo(TabPoint(c.hot, 5));
      screen.Pump();
      ASSERT_TRUE(bar->Dragging());
    }
    TCustomForm* gone = bar->Tabs(c.removed)->Child();
    gone->Hide();
    screen.Pump();
    EXPECT_EQ(bar->HotIndex(), c.hotAfter);
    if (c.hotAfter >= 0) {
      EXPECT_EQ(bar->Tabs(c.hotAfter), hot);
    }
    EXPECT_EQ(bar->DragIndex(), c.dragAfter);
    EXPECT_EQ(bar->Dragging(), c.dragAfter >= 0);
    if (c.dragAfter >= 0) {
      EXPECT_EQ(bar->Tabs(c.dragAfter), hot);
    }
    EXPECT_EQ(left, c.leaves);
    // The mouse goes on without touching a tab that is not there.
    screen.MoveTo(TabPoint(0, 3));
    screen.Up();
    screen.MoveTo({900, 650});
    screen.Pump();
    EXPECT_FALSE(bar->Dragging());
    EXPECT_EQ(bar->TabCount(), 3);
    gone->Show();
    screen.Pump();
    // The order as at the start: the child shown again is last now.
    SetOrder({"Doc1", "Doc2", "Doc3", "Doc4"});
    EXPECT_EQ(Order(), (Names{"Doc1", "Doc2", "Doc3", "Doc4"}));
  }
}

// A child freed while shown takes its tab with it.
TEST_F(MDITabsBarTest, AFreedChildLosesItsTab) {
  AddChildren(2);
  TCustomForm* first = bar->Tabs(0)->Child();
  first->Free();
  screen.Pump();
  EXPECT_EQ(Order(), Names{"Doc2"});
}

// ---- child menus, events ------------------------------------------------------------------------

TEST_F(MDITabsBarTest, RightClickOpensTheChildsSystemMenu) {
  AddChildren(2);
  std::vector<std::string> downs;
  bar->OnTabMouseDown = [&](TMouseBtn b, TShiftState, TvxMDITab* t) {
    downs.push_back(std::string(b == mbRight ? "right " : "left ") + t->Child()->Name());
  };
  TvxSkinMenu* engine = velmora->SkinMenu();
  ASSERT_NE(engine, nullptr);
  struct Case {
    const char* name;
    bool support, withVelmora;
    bool opens;
  } cases[] = {
      {"supported", true, true, true},
      {"child menus off", false, true, false},
      {"no main form component", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    downs.clear();
    bar->SetSupportChildMenus(c.support);
    bar->SetVelmora(c.withVelmora ? velmora : nullptr);
    screen.Click(TabPoint(1), TMouseButton::Right);
    screen.Pump();
    EXPECT_EQ(engine->Visible(), c.opens);
    if (c.opens) {
      EXPECT_EQ(engine->Popup(0)->ItemCount(),
                FindVelmora(bar->Tabs(1)->Child())->GetSystemMenuItems()->VisibleCount());
    }
    EXPECT_EQ(downs, Names{"right Doc2"});
    engine->CloseMenu();
    screen.Pump();
  }
}

TEST_F(MDITabsBarTest, DoubleClickMovesANormalChildToTheCorner) {
  AddChildren(1);
  TCustomForm* child = bar->Tabs(0)->Child();
  for (bool on : {false, true}) {
    SCOPED_TRACE(on);
    bar->SetDblClickChildMove(on);
    child->SetBounds(30, 160, 150, 100);
    screen.DoubleClick(TabPoint(0));
    screen.Pump();
    EXPECT_EQ(child->BoundsRect(), on ? TRect(0, 0, 150, 100) : TRect(30, 160, 180, 260));
  }
}

// ---- looks ----------------------------------------------------------------------------------------

TEST_F(MDITabsBarTest, PlainLookOfEachTabState) {
  bar->SetShowCloseButtons(true);
  bar->SetShowAddButton(true);
  AddChildren(3);
  bar->UpdateActive();
  const TCustomForm* active = form->ActiveMDIChild();
  ASSERT_NE(active, nullptr);
  // The pointer on a tab that is not the active one.
  const int hot = (bar->IndexOfChild(active) + 1) % 3;
  screen.MoveTo(TabPoint(hot));
  screen.Pump();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const TvxMDITab* t = bar->Tabs(i);
    const TColor fill = t->Child() == active ? TColor(11899781) : i == hot ? TColor(13811126) : TColor(clBtnFace);
    EXPECT_EQ(At(bar, t->ObjectRect.Left + 1, 1), ColorToRGB(fill));
    // The close button at the right end, 14 pixels square, centred.
    EXPECT_EQ(bar->CloseRectOf(i), TRect(t->ObjectRect.Right - 19, 3, t->ObjectRect.Right - 5, 17));
  }
  WriteScreen("mditabsbar_plain");
}

// A skin of flat colours: the tab pictures, the row background and the
// page-frame band, each its own colour.
class MDITabsBarSkinTest : public MDITabsBarTest {
 protected:
  static constexpr TColor kTab = RGB(200, 0, 0), kActive = RGB(0, 200, 0), kHot = RGB(0, 0, 200);
  static constexpr TColor kRow = RGB(200, 200, 0), kBand = RGB(0, 200, 200), kFace = RGB(77, 77, 77);
  void MakeSkin(bool rowPicture) {
    skin = new TvxSkinData(form);
    MemSkin m(*skin);
    // Tabs 40 x 20 at y 0, the row at y 20, the page frame (band 4) at y 40.
    const int pic = m.AddPicture(160, 80, [](int x, int y) {
      if (y < 20) return x < 40 ? kTab : x < 80 ? kActive : kHot;
      if (y < 40) return kRow;
      return kBand;
    });
    auto& d = m.Add<TvxDataSkinTabControl>("tab");
    d.pictureindex = pic;
    d.tabrect = {0, 0, 40, 20};
    d.activetabrect = {40, 0, 80, 20};
    d.mouseintabrect = {80, 0, 120, 20};
    d.tabsbgrect = rowPicture ? TRect{0, 20, 40, 40} : TRect{};
    d.skinrect = {0, 40, 40, 80};
    d.lefttoppoint = {4, 4};
    d.righttoppoint = {36, 4};
    d.leftbottompoint = {4, 36};
    d.rightbottompoint = {36, 36};
    d.clientrect = {4, 4, 36, 36};
    d.tableftoffset = d.tabrightoffset = 4;
    d.fontname = "Tahoma";
    d.fontheight = 13;
    skin->SkinColors.cbtnface = kFace;
    m.Commit();
    bar->SetSkinData(skin);
  }
  TvxSkinData* skin = nullptr;
};

TEST_F(MDITabsBarSkinTest, TabsRowAndBandFromTheSkin) {
  constexpr TColor kFormColor = RGB(10, 120, 10);
  form->SetColor(kFormColor);
  struct Case {
    const char* name;
    bool rowPicture, transparent;
    TColor row;
  } cases[] = {
      {"row picture", true, false, kRow},
      // An empty tabsbgrect: plain, not a division by zero.
      {"no row picture", false, false, kFace},
      {"transparent", true, true, kFormColor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeSkin(c.rowPicture);
    skin->mditabstransparent = c.transparent;
    AddChildren(3);
    bar->UpdateActive();
    screen.MoveTo(TabPoint(1));
    screen.Pump();
    // The tab height and the band under the tabs.
    EXPECT_EQ(bar->Height(), 24);
    EXPECT_EQ(bar->BandHeight(), 4);
    const TCustomForm* active = form->ActiveMDIChild();
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      const TvxMDITab* t = bar->Tabs(i);
      EXPECT_EQ(t->ObjectRect.Height(), 20);
      const TColor want = t->Child() == active ? kActive : t->MouseIn ? kHot : kTab;
      EXPECT_EQ(At(bar, t->ObjectRect.Left + 2, 10), want);
    }
    // The row right of the tabs.
    EXPECT_EQ(At(bar, 440, 10), c.row);
    EXPECT_EQ(At(bar, 440, 22), kBand);
    // The menu buttons stand beside the tabs, not over the band.
    ASSERT_NE(bar->AllTabsButton(), nullptr);
    EXPECT_EQ(bar->AllTabsButton()->Height(), 20);
    while (form->MDIChildCount() > 0) form->MDIChildren(0)->Free();
    screen.MoveTo({900, 650});
    screen.Pump();
  }
}

// The three built-in skins, both kinds of tab, with close and "+" buttons:
// written out to look at; each tab shows its state's picture.
TEST_F(MDITabsBarTest, BuiltInSkins) {
  bar->SetAlign(alTop);
  bar->SetShowCloseButtons(true);
  bar->SetShowAddButton(true);
  bar->SetMinTabWidth(100);
  auto* below = new TvxSkinMDITabsBar(form);
  below->SetParent(form);
  below->SetBounds(0, 100, 450, 21);
  below->SetTabKind(vxtkButton);
  below->SetShowCloseButtons(true);
  // Tabs stretched to a height of the bar's own.
  auto* stretched = new TvxSkinMDITabsBar(form);
  stretched->SetParent(form);
  stretched->SetBounds(0, 60, 450, 21);
  stretched->SetUseSkinSize(false);
  stretched->SetDefaultHeight(30);
  AddChildren(6);
  for (int i = 0; i < 6; ++i) {
    below->AddTab(bar->Tabs(i)->Child());
    stretched->AddTab(bar->Tabs(i)->Child());
  }
  for (TvxSkinMDITabsBar* b : {bar, below, stretched}) b->UpdateActive();
  auto* skin = new TvxSkinData(form);
  for (int s = 0; s < BuiltinSkinCount(); ++s) {
    SCOPED_TRACE(s);
    LoadBuiltinSkin(*skin, s);
    for (TvxSkinMDITabsBar* b : {bar, below, stretched}) b->SetSkinData(skin);
    screen.MoveTo(TabPoint(1));
    screen.Pump();
    const auto* d = dynamic_cast<const TvxDataSkinTabControl*>(bar->Definition());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(bar->Height(), d->tabrect.Height() + d->clientrect.Top);
    EXPECT_EQ(stretched->Height(), 30);
    EXPECT_EQ(stretched->Tabs(0)->ObjectRect.Height(), 30 - d->clientrect.Top);
    EXPECT_GT(bar->HiddenCount(), 0);
    EXPECT_NE(bar->HiddenTabsButton(), nullptr);
    // Normal and hot tabs differ (the hot one is under the mouse).
    const TvxMDITab* normal = bar->Tabs(2)->Child() == form->ActiveMDIChild() ? bar->Tabs(3) : bar->Tabs(2);
    EXPECT_NE(At(bar, bar->Tabs(1)->ObjectRect.Left + 6, 3), At(bar, normal->ObjectRect.Left + 6, 3));
    WriteScreen("mditabsbar_skin" + std::to_string(s));
  }
}

}  // namespace
}  // namespace vx::test

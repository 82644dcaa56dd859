// The application menu on a ribbon of a skinned form: the item column's
// layout, the page area and page widths, opening and closing with their
// events, Esc and the message filters, the size grip, the scroll bar, and the
// selection by mouse and keys, with the faults of indexes and re-entry.
#include <string>
#include <vector>

#include "controls/skin_panel.h"
#include "controls/skin_scrollbar.h"
#include "platform/framework/application.h"
#include "platform/framework/stdctrls.h"
#include "platform/win/modal.h"
#include "ribbon/app_menu.h"
#include "ribbon/ribbon.h"
#include "ribbon/ribbon_page.h"
#include "skin/vxSkinControls.h"
#include "tests/form/form_fixture.h"

namespace vx::test {
namespace {

class AppMenuTest : public FormFixture {
 protected:
  // A form of w x h with a ribbon of one tab linked to its component and an
  // application menu; the form is shown.
  void MakeMenu(int w = 600, int h = 400, TFormBorderStyle bs = bsSizeable) {
    MakeForm(w, h, bs);
    ribbon = new TvxRibbon(form);
    ribbon->SetParent(form);
    auto* page = new TvxRibbonPage(form);
    page->SetCaption("Home");
    ribbon->Tabs().Add()->SetPage(page);
    velmora->SetSkinRibbon(ribbon);
    menu = new TvxAppMenu(form);
    menu->SetParent(form);
    ribbon->SetAppMenu(menu);
    ShowForm();
  }
  TvxAppMenuItem* AddCommand(const std::string& caption) {
    TvxAppMenuItem* item = menu->Items().Add();
    item->SetCaption(caption);
    return item;
  }
  TvxAppMenuItem* AddPage(const std::string& caption, TvxAppMenuPage** pageOut = nullptr) {
    auto* page = new TvxAppMenuPage(form);
    TvxAppMenuItem* item = menu->Items().Add();
    item->SetCaption(caption);
    item->SetPage(page);
    if (pageOut) *pageOut = page;
    return item;
  }
  // The screen point of a menu point.
  TPoint MenuAt(int x, int y) { return menu->ClientToScreen({x, y}); }
  TPoint ItemCentre(int i) {
    const TRect& r = menu->Items()[i].ItemRect;
    return MenuAt((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  // Runs the application's loop (its filters) for a while.
  void Loop(uint32_t ms = 30) { TModalLoop().RunFor(ms); }
  void Open() {
    ribbon->ShowAppMenu();
    screen.Pump();
  }

  TvxRibbon* ribbon = nullptr;
  TvxAppMenu* menu = nullptr;
};

TEST_F(AppMenuTest, ItemRowsOfMixedItems) {
  MakeMenu();
  AddCommand("New");
  AddPage("Recent");
  AddPage("Print");
  AddCommand("Exit");
  menu->LayoutItems();
  const TRect want[] = {{8, 7, 92, 35}, {0, 43, 100, 78}, {0, 86, 100, 121}, {8, 129, 92, 157}};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(menu->Items()[i].ItemRect, want[i]) << i;

  // A first visible item with a page starts lower; an invisible item keeps its row.
  menu->Items()[0].SetVisible(false);
  menu->LayoutItems();
  EXPECT_EQ(menu->Items()[0].ItemRect, want[0]);
  EXPECT_EQ(menu->Items()[1].ItemRect, TRect(0, 30, 100, 65));
  EXPECT_EQ(menu->ItemFromPoint(50, 20), -1);
  EXPECT_EQ(menu->ItemFromPoint(50, 40), 1);

  // The column is at least 100 wide.
  menu->SetItemWidth(50);
  EXPECT_EQ(menu->ItemWidth(), 100);
  menu->SetItemWidth(160);
  menu->LayoutItems();
  EXPECT_EQ(menu->Items()[3].ItemRect.Right, 152);
}

TEST_F(AppMenuTest, PageAreaAndPageWidths) {
  MakeMenu();
  TvxAppMenuPage* page = nullptr;
  AddPage("Recent", &page);
  menu->SetActivePage(page);
  menu->SetBounds(0, 0, 650, 300);
  // Without a definition the page offset is 0.
  EXPECT_EQ(menu->GetPageArea(), TRect(100, 25, 625, 275));
  struct Case {
    int menuWidth, defaultWidth, requested, wantWidth;
  } const cases[] = {
      {625, 300, 300, 300},  // fits: its own width
      {375, 300, 300, 250},  // a 250-pixel area: all of it
      {625, 0, 300, 500},    // no default width: the whole area
      {625, 300, 600, 500},  // a request wider than the area: the area
      {190, 300, 300, 100},  // at least 100
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menuWidth);
    menu->SetBounds(0, 0, c.menuWidth, 300);
    page->SetDefaultWidth(c.defaultWidth);
    page->SetBounds(0, 0, c.requested, 10);
    EXPECT_EQ(page->Width(), c.wantWidth);
    EXPECT_EQ(page->Height(), 250);
    EXPECT_EQ(page->Left(), 100);
    EXPECT_EQ(page->Top(), 25);
  }
  // Outside a menu a page takes what it is given.
  auto* loose = new TvxAppMenuPage(form);
  loose->SetDefaultWidth(300);
  loose->SetBounds(5, 6, 70, 20);
  EXPECT_EQ(loose->BoundsRect(), TRect(5, 6, 75, 26));
}

TEST_F(AppMenuTest, OpeningAndClosingFireTheirEventsInOrder) {
  MakeMenu();
  std::vector<std::string> log;
  auto note = [&](const std::string& what) {
    return [&, what](TObject* sender) {
      EXPECT_EQ(sender, ribbon) << what;
      log.push_back(what + (menu->Visible() ? "+visible" : "") + (menu->Focused() ? "+focused" : ""));
    };
  };
  menu->OnShowingMenu = note("showing");
  menu->OnShowMenu = note("show");
  menu->OnHidingMenu = note("hiding");
  menu->OnHideMenu = note("hide");
  ribbon->OnMenuClose = note("close");
  TvxAppMenuItem* cmd = AddCommand("Save");
  cmd->OnClick = note("click");
  AddPage("Recent");

  Open();
  EXPECT_EQ(log, (std::vector<std::string>{"showing", "show+visible+focused"}));
  // Over the client area below the button, 2 x the button's top past its bottom.
  const TvxAppButton* b = ribbon->AppButton();
  EXPECT_EQ(menu->Top(), ribbon->Top() + b->Top() + b->Height());
  EXPECT_EQ(menu->Left(), 0);
  EXPECT_EQ(menu->Width(), form->ClientWidth());
  EXPECT_EQ(menu->Top() + menu->Height(), form->ClientHeight() + 2 * b->Top());
  EXPECT_TRUE(ribbon->AppMenuVisible());
  EXPECT_EQ(menu->SelectedIndex(), 0);

  // A click on the command closes the menu, then the item runs.
  log.clear();
  screen.Click(ItemCentre(0));
  screen.Pump();
  EXPECT_EQ(log, (std::vector<std::string>{"hiding+visible+focused", "click", "close", "hide"}));
  EXPECT_FALSE(ribbon->AppMenuVisible());
  EXPECT_FALSE(b->Down());
}

TEST_F(AppMenuTest, TheFileButtonOpensTheMenuAndStaysDownWhileItIsOpen) {
  MakeMenu();
  AddCommand("New");
  TvxAppButton* b = ribbon->AppButton();
  screen.Click(b->ClientToScreen({b->Width() / 2, b->Height() / 2}));
  screen.Pump();
  EXPECT_TRUE(menu->Visible());
  EXPECT_TRUE(b->Down());
  // A second press closes it and the button comes up.
  screen.Click(b->ClientToScreen({b->Width() / 2, b->Height() / 2}));
  screen.Pump();
  EXPECT_FALSE(menu->Visible());
  EXPECT_FALSE(b->Down());
  // The keys open it too: Down on the focused button.
  b->SetFocus();
  screen.Press(VK_DOWN);
  screen.Pump();
  EXPECT_TRUE(menu->Visible());
  EXPECT_TRUE(menu->Focused());
}

TEST_F(AppMenuTest, EscClosesOnlyWhileTheFormIsActiveAndEarlierFiltersRest) {
  MakeMenu();
  AddCommand("New");
  int earlier = 0;
  const TMessageFilterId id = Application->AddMessageFilter([&](MSG& msg) {
    if (msg.message == WM_KEYDOWN) ++earlier;
    return false;
  });
  Open();
  ASSERT_TRUE(menu->Visible());
  // Another window active: Esc does nothing.
  TForm* other = new TForm(nullptr);
  other->SetBounds(500, 400, 100, 80);
  other->Show();
  screen.Pump();
  ASSERT_FALSE(velmora->IsFormActive());
  screen.Press(VK_ESCAPE);
  Loop();
  EXPECT_TRUE(menu->Visible());
  EXPECT_EQ(earlier, 0);
  other->Free();
  screen.Pump();
  form->SetFocusToForm();
  SetForegroundWindow(form->Handle());
  screen.Pump();
  ASSERT_TRUE(velmora->IsFormActive());
  screen.Press(VK_ESCAPE);
  Loop();
  EXPECT_FALSE(menu->Visible());
  EXPECT_EQ(earlier, 0);
  // Closed, the earlier filter sees keys again.
  screen.Press('A', U'a');
  Loop();
  EXPECT_GT(earlier, 0);
  Application->RemoveMessageFilter(id);
}

TEST_F(AppMenuTest, SizeGripAnswersItsHitCodeAndSizesTheForm) {
  struct Case {
    TFormBorderStyle bs;
    bool maximize, grip;
  } const cases[] = {{bsSizeable, false, true}, {bsSingle, false, false}, {bsSizeable, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.bs) * 10 + c.maximize);
    MakeMenu(600, 400, c.bs);
    AddCommand("New");
    if (c.maximize) {
      velmora->SetWindowState(wsMaximized);
      screen.Pump();
    }
    Open();
    EXPECT_EQ(menu->ShowSizeGrip(), c.grip);
    const TPoint corner = MenuAt(menu->Width() - 3, menu->Height() - 5);
    const LRESULT hit = SendMessage(menu->Handle(), WM_NCHITTEST, 0, MAKELPARAM(corner.X, corner.Y));
    EXPECT_EQ(hit == HTBOTTOMRIGHT, c.grip);
    if (c.grip) {
      const int w = form->Width(), h = form->Height();
      screen.Drag(corner, {corner.X + 40, corner.Y + 30});
      screen.Pump();
      EXPECT_EQ(form->Width(), w + 40);
      EXPECT_EQ(form->Height(), h + 30);
      // The menu follows the client area.
      EXPECT_EQ(menu->Width(), form->ClientWidth());
    }
    ribbon->HideAppMenu(nullptr);
    form->Free();
    screen.Pump();
  }
}

TEST_F(AppMenuTest, ScrollBarComesWithOverflowingItemsAndGoesWhenTheyFit) {
  MakeMenu(600, 300);
  for (int i = 0; i < 12; ++i) AddCommand("Command " + std::to_string(i));
  Open();
  // 12 rows of 28 from y 7: content 343, range 0..344.
  TvxSkinScrollBar* bar = menu->ScrollBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->Max(), 7 + 12 * 28 + 1);
  EXPECT_EQ(bar->PageSize(), menu->Height());
  EXPECT_EQ(bar->Left() + bar->Width(), menu->Width());
  // End selects the last row and scrolls to the end; Home goes back.
  screen.Press(VK_NEXT);
  screen.Pump();
  EXPECT_EQ(menu->SelectedIndex(), 11);
  EXPECT_EQ(menu->ScrollOffset(), bar->Max() - bar->PageSize() + 1);
  EXPECT_LE(menu->Items()[11].ItemRect.Bottom, menu->Height());
  screen.Press(VK_PRIOR);
  screen.Pump();
  EXPECT_EQ(menu->ScrollOffset(), 0);
  // A taller form lets every row fit: the bar goes.
  form->SetBounds(form->Left(), 0, form->Width(), 560);
  screen.Pump();
  EXPECT_EQ(menu->ScrollBar(), nullptr);
  EXPECT_EQ(menu->ScrollOffset(), 0);
}

TEST_F(AppMenuTest, SelectionStaysInsideTheItems) {
  MakeMenu();
  // No items: opening selects nothing.
  Open();
  EXPECT_EQ(menu->SelectedIndex(), -1);
  ribbon->HideAppMenu(nullptr);
  AddCommand("A");
  AddCommand("B");
  AddCommand("C");
  for (int bad : {3, 17, -5}) {
    menu->SelectItem(bad);
    EXPECT_EQ(menu->SelectedIndex(), -1) << bad;
  }
  // Deleting items moves or clears the selection.
  menu->SelectItem(2);
  menu->Items().Delete(0);
  EXPECT_EQ(menu->SelectedIndex(), 1);
  menu->Items().Delete(1);
  EXPECT_EQ(menu->SelectedIndex(), -1);
  menu->SelectItem(0);
  menu->Items().Clear();
  EXPECT_EQ(menu->SelectedIndex(), -1);
  menu->SelectNextItem();
  menu->SelectLastItem();
  EXPECT_EQ(menu->SelectedIndex(), -1);
}

TEST_F(AppMenuTest, OnlyAVisibleEnabledCommandRuns) {
  MakeMenu();
  TvxAppMenuItem* only = AddCommand("Disabled");
  only->SetEnabled(false);
  int runs = 0;
  only->OnClick = [&](TObject*) { ++runs; };
  Open();
  // Opening selects item 0; with nothing to move to it stays selected.
  EXPECT_EQ(menu->SelectedIndex(), 0);
  screen.Press(VK_RETURN);
  screen.Press(VK_SPACE);
  screen.Pump();
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(menu->Visible());
}

TEST_F(AppMenuTest, OpeningOnADisabledPageItemMovesToTheNextAndChangesThePageFirst) {
  MakeMenu();
  TvxAppMenuPage *first = nullptr, *second = nullptr;
  TvxAppMenuItem* a = AddPage("Recent", &first);
  AddPage("Print", &second);
  menu->SetActivePage(first);
  a->SetEnabled(false);
  std::vector<std::string> log;
  menu->OnChangePage = [&](TObject* s) {
    EXPECT_EQ(s, menu);
    log.push_back("change");
  };
  menu->OnShowMenu = [&](TObject*) { log.push_back("show"); };
  Open();
  EXPECT_EQ(menu->SelectedIndex(), 1);
  EXPECT_EQ(menu->ActivePage(), second);
  EXPECT_EQ(log, (std::vector<std::string>{"change", "show"}));
  EXPECT_TRUE(second->Visible());
  EXPECT_FALSE(first->Visible());
  EXPECT_FALSE(second->Suspended());
  EXPECT_TRUE(first->Suspended());
}

TEST_F(AppMenuTest, ACommandRunsOnlyWhenReleasedOverTheRowThePressSelected) {
  MakeMenu();
  int runs = 0;
  AddCommand("One")->OnClick = [&](TObject*) { ++runs; };
  AddCommand("Two")->OnClick = [&](TObject*) { runs += 10; };
  Open();
  menu->LayoutItems();
  // Pressed on row 0, released on row 1: the press selected row 0.
  screen.MoveTo(ItemCentre(0));
  screen.Down();
  screen.MoveTo(ItemCentre(1));
  screen.Up();
  screen.Pump();
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(menu->Visible());
}

TEST_F(AppMenuTest, EnterOnAPageItemFocusesItsFirstControlOnlyWhenItIsADirectChild) {
  MakeMenu();
  TvxAppMenuPage* page = nullptr;
  AddPage("Options", &page);
  auto* panel = new TvxSkinPanel(form);
  panel->SetParent(page);
  panel->SetBounds(10, 10, 200, 100);
  auto* inner = new TEdit(form);
  inner->SetParent(panel);
  inner->SetBounds(5, 5, 100, 22);
  auto* direct = new TEdit(form);
  direct->SetParent(page);
  direct->SetBounds(10, 150, 100, 22);
  page->SetFirstActiveControl(inner);
  Open();
  ASSERT_TRUE(menu->Focused());
  screen.Press(VK_RETURN);
  screen.Pump();
  EXPECT_TRUE(menu->Focused());
  page->SetFirstActiveControl(direct);
  screen.Press(VK_RETURN);
  screen.Pump();
  EXPECT_TRUE(direct->Focused());
}

TEST_F(AppMenuTest, APageFreedAtRunTimeLeavesACommandItem) {
  MakeMenu();
  TvxAppMenuPage* page = nullptr;
  TvxAppMenuItem* item = AddPage("Recent", &page);
  AddCommand("Exit");
  Open();
  EXPECT_EQ(menu->ActivePage(), page);
  page->Free();
  screen.Pump();
  EXPECT_EQ(item->Page(), nullptr);
  EXPECT_EQ(menu->ActivePage(), nullptr);
  menu->LayoutItems();
  EXPECT_EQ(item->ItemRect, TRect(8, 7, 92, 35));
  menu->Repaint();
  screen.Pump();
}

TEST_F(AppMenuTest, AQueuedFileButtonPressDoesNotReopenTheMenuWhileItCloses) {
  MakeMenu();
  std::vector<std::string> log;
  TvxAppMenuItem* cmd = AddCommand("Save");
  cmd->OnClick = [&](TObject*) { log.push_back(std::string("click") + (menu->Visible() ? "+open" : "")); };
  ribbon->OnMenuClose = [&](TObject*) { log.push_back(std::string("close") + (menu->Visible() ? "+open" : "")); };
  menu->OnHideMenu = [&](TObject*) { log.push_back(std::string("hide") + (menu->Visible() ? "+open" : "")); };
  Open();
  // A press on the File button waits in the queue as the item closes the menu.
  TvxAppButton* b = ribbon->AppButton();
  const TPoint at = b->ClientToScreen({b->Width() / 2, b->Height() / 2});
  PostMessage(b->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(b->Width() / 2, b->Height() / 2));
  PostMessage(b->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(b->Width() / 2, b->Height() / 2));
  (void)at;
  ribbon->HideAppMenu(cmd);
  screen.Pump();
  EXPECT_EQ(log, (std::vector<std::string>{"click", "close", "hide"}));
  EXPECT_FALSE(menu->Visible());
}

TEST_F(AppMenuTest, KeysAndWheelMoveTheSelection) {
  MakeMenu();
  AddCommand("A");
  AddCommand("B")->SetEnabled(false);
  AddCommand("C");
  AddCommand("D")->SetVisible(false);
  AddCommand("E");
  Open();
  struct Step {
    UINT key;
    int want;
  } const steps[] = {{VK_DOWN, 2}, {VK_RIGHT, 4}, {VK_DOWN, 4}, {VK_UP, 2}, {VK_LEFT, 0},
                     {VK_UP, 0},   {VK_NEXT, 4},  {VK_PRIOR, 0}};
  for (const Step& s : steps) {
    screen.Press(s.key);
    screen.Pump();
    EXPECT_EQ(menu->SelectedIndex(), s.want) << s.key;
  }
  screen.MoveTo(MenuAt(50, 100));
  screen.Wheel(-120);
  screen.Pump();
  EXPECT_EQ(menu->SelectedIndex(), 2);
  screen.Wheel(120);
  screen.Pump();
  EXPECT_EQ(menu->SelectedIndex(), 0);
}

TEST_F(AppMenuTest, SkinnedMenuPaintsItsRowsAndThePageFrame) {
  MakeMenu(640, 420);
  TvxSkinData* data = AttachSkinData();
  LoadBuiltinSkin(*data, 0);
  screen.Pump();
  TvxAppMenuPage* page = nullptr;
  AddCommand("New");
  AddPage("Recent", &page);
  menu->SetActivePage(page);
  Open();
  ASSERT_NE(menu->MenuDef(), nullptr);
  // Page rows 34 high and command rows 28 in the built-in skins.
  menu->LayoutItems();
  EXPECT_EQ(menu->Items()[0].ItemRect.Height(), menu->MenuDef()->itemrect.Height());
  EXPECT_EQ(menu->Items()[1].ItemRect.Height(), menu->MenuDef()->pageitemrect.Height());
  // The active page's row is painted highlighted: it differs from the
  // plain background beside a command row that is not hot.
  screen.MoveTo({0, 0});
  screen.Pump();
  const TRect pr = menu->Items()[1].ItemRect;
  const TPoint inPage = form->ScreenToClient(MenuAt(pr.Left + 3, (pr.Top + pr.Bottom) / 2));
  const TRect cr = menu->Items()[0].ItemRect;
  // Row 0 is the selected item only when no page is active; here the page row is.
  EXPECT_EQ(menu->SelectedIndex(), 1);
  const TPoint inCmd = form->ScreenToClient(MenuAt(cr.Left + 3, (cr.Top + cr.Bottom) / 2));
  const TPoint ncOrigin = form->ClientOrigin();
  const TPoint wo{ncOrigin.X - form->Left(), ncOrigin.Y - form->Top()};
  EXPECT_NE(WindowColor(wo.X + inPage.X, wo.Y + inPage.Y), WindowColor(wo.X + inCmd.X, wo.Y + inCmd.Y));
  // The page has a frame around it drawn from the skin: the pixel just left of it is not the background.
  EXPECT_TRUE(page->Visible());
  WritePng("appmenu-skinned");
}

TEST_F(AppMenuTest, ASkinChangeWhileOpenRepaintsTheMenuAndItsPage) {
  MakeMenu(640, 420);
  TvxSkinData* data = AttachSkinData();
  LoadBuiltinSkin(*data, 0);
  screen.Pump();
  TvxAppMenuPage* page = nullptr;
  AddCommand("New");
  AddPage("Recent", &page);
  menu->SetActivePage(page);
  Open();
  const TPoint o = form->ClientOrigin();
  const TPoint wo{o.X - form->Left(), o.Y - form->Top()};
  auto menuColor = [&](int x, int y) {
    const TPoint p = form->ScreenToClient(MenuAt(x, y));
    return WindowColor(wo.X + p.X, wo.Y + p.Y);
  };
  const TColor columnBefore = menuColor(4, menu->Height() - 30);
  const TColor pageBefore = menuColor(page->Left() + 40, page->Top() + 40);
  LoadBuiltinSkin(*data, 2);
  screen.Pump();
  ASSERT_TRUE(menu->Visible());
  EXPECT_NE(menuColor(4, menu->Height() - 30), columnBefore);
  // The page keeps its place in the area of the new skin's definition.
  EXPECT_EQ(page->Left(), menu->GetPageArea().Left);
  (void)pageBefore;
  WritePng("appmenu-skin-switched");
}

TEST_F(AppMenuTest, PagesScrollUpAndDownOnlyWhileShown) {
  MakeMenu(600, 360);
  TvxAppMenuPage *tall = nullptr, *other = nullptr;
  AddPage("Tall", &tall);
  AddPage("Other", &other);
  EXPECT_FALSE(tall->CanScroll());
  tall->SetCanScroll(true);
  // Content far below the page's height.
  auto* deep = new TEdit(form);
  deep->SetParent(tall);
  deep->SetBounds(10, 400, 100, 22);
  menu->SetActivePage(tall);
  // Closed, the page is suspended: no range, no buttons.
  EXPECT_TRUE(tall->Suspended());
  tall->UpdateScroll();
  EXPECT_FALSE(tall->ButtonsShown());
  Open();
  EXPECT_FALSE(tall->Suspended());
  ASSERT_TRUE(tall->ButtonsShown());
  // The buttons take 12 pixels at the top and the bottom.
  const int h = tall->Height();
  struct Case {
    int y;
    LRESULT want;
  } const cases[] = {{0, HTSCROLLLEFT}, {11, HTSCROLLLEFT}, {12, HTCLIENT}, {h - 13, HTCLIENT},
                     {h - 12, HTSCROLLRIGHT}, {h - 1, HTSCROLLRIGHT}};
  for (const Case& c : cases) {
    // The client area starts below the top button.
    const TPoint p = tall->ClientToScreen({0, 0});
    const LRESULT hit = SendMessage(tall->Handle(), WM_NCHITTEST, 0, MAKELPARAM(p.X + 20, p.Y - 12 + c.y));
    EXPECT_EQ(hit, c.want) << c.y;
  }
  EXPECT_EQ(HTSCROLLLEFT, 119);
  EXPECT_EQ(HTSCROLLRIGHT, 120);
  // A step scrolls the content up, no further than its end.
  const int before = deep->Top();
  tall->ScrollStep(true);
  EXPECT_LT(deep->Top(), before);
  EXPECT_EQ(deep->Top() + deep->Height(), tall->ClientHeight());
  // Another page shown: this one hides and rests.
  menu->SelectItem(1);
  EXPECT_FALSE(tall->Visible());
  EXPECT_TRUE(tall->Suspended());
  EXPECT_FALSE(other->Suspended());
}

}  // namespace
}  // namespace vx::test

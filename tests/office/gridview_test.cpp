// TvxSkinOfficeGridView: cell and header layout, the row keys inside and
// across groups, page keys across headers, both click models, hot tracking,
// the faults of sizes, indexes and section names, the dump lines and the
// pixels of the plain and a built-in skin's look.
#include <string>
#include <vector>

#include "controls/skin_scrollbar.h"
#include "office/office_gridview.h"
#include "platform/framework/describe.h"
#include "platform/framework/stdctrls.h"
#include "raster/skin_image.h"
#include "skin/vxSkinControlsLists.h"
#include "tests/controls/controls_fixture.h"

namespace vx::test {
namespace {

using Events = std::vector<std::string>;

class GridViewTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    MakeForm(500, 400);
  }
  // A plain grid at (20, 20) with one item per character: 'h' a header, 'c'
  // a cell, 'd' a disabled cell. Item area (2, 2, w - 2, h - 2); 30 x 30
  // cells, 20-pixel headers, four columns at the default width.
  TvxSkinOfficeGridView* NewGrid(const std::string& kinds, int w = 150, int h = 300) {
    grid = new TvxSkinOfficeGridView(form);
    grid->SetParent(form);
    grid->SetBounds(20, 20, w, h);
    for (char k : kinds) Add(k);
    grid->OnItemClick = [this](TObject* sender) {
      events.push_back("grid " + std::to_string(grid->ItemIndex()) + (sender == grid ? "" : " wrong sender"));
    };
    return grid;
  }
  void Add(char kind) {
    TvxSkinOfficeGridViewItem* it = grid->Items().Add();
    const int i = it->Index();
    it->SetHeader(kind == 'h');
    it->SetEnabled(kind != 'd');
    it->SetCaption((kind == 'h' ? "Group " : "") + std::to_string(i));
    it->OnClick = [this, i](TObject* sender) {
      events.push_back("item " + std::to_string(i) + (sender == grid ? "" : " wrong sender"));
    };
  }
  TRect Rect(int i) { return grid->Items()[i].ItemRect(); }
  TPoint Mid(int i) {
    const TRect r = Rect(i);
    return ScreenOf(grid, r.Left + r.Width() / 2, r.Top + r.Height() / 2);
  }
  std::vector<int> Selected() {
    std::vector<int> s;
    for (int i = 0; i < grid->Items().Count(); ++i)
      if (grid->Items()[i].Selected()) s.push_back(i);
    return s;
  }
  void Key(UINT key) {
    screen.Press(key);
    screen.Pump();
  }
  TvxSkinOfficeGridView* grid = nullptr;
  Events events;
};

// ---- layout ---------------------------------------------------------------------------------

TEST_F(GridViewTest, CellsFillRowsAndEachGroupStartsANewRowUnderItsHeader) {
  struct Case {
    const char* kinds;
    std::vector<std::pair<int, TRect>> rects;
    int contentBottom;
  } cases[] = {
      {"hcccccchcc",
       {{0, {2, 2, 148, 22}},
        {1, {2, 22, 32, 52}},
        {4, {92, 22, 122, 52}},
        {5, {2, 52, 32, 82}},
        {6, {32, 52, 62, 82}},
        {7, {2, 82, 148, 102}},
        {8, {2, 102, 32, 132}},
        {9, {32, 102, 62, 132}}},
       132},
      // A full row then a header: the header starts the next row.
      {"cccch", {{3, {92, 2, 122, 32}}, {4, {2, 32, 148, 52}}}, 82},
      // Two headers in a row leave an empty band of a cell's height between.
      {"hhc", {{0, {2, 2, 148, 22}}, {1, {2, 52, 148, 72}}, {2, {2, 72, 32, 102}}}, 102},
      // A trailing header adds an empty row below itself.
      {"cch", {{1, {32, 2, 62, 32}}, {2, {2, 32, 148, 52}}}, 82},
      {"", {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kinds);
    NewGrid(c.kinds);
    grid->LayoutItems();
    EXPECT_EQ(grid->VisibleCols(), 4);
    EXPECT_EQ(grid->VisibleRows(), 296 / 30);
    for (const auto& [i, r] : c.rects) EXPECT_EQ(Rect(i), r) << i;
    EXPECT_EQ(grid->ContentBottom(), c.contentBottom);
    grid->Free();
  }
}

TEST_F(GridViewTest, TheScrollRangeCountsTheTrailingHeadersEmptyRow) {
  // 60 pixels high: item area 56; "hhc" is 100 pixels of content, "cch" 80.
  struct Case {
    const char* kinds;
    int maxPos;
  } cases[] = {{"hhc", 100 - 56}, {"cch", 80 - 56}, {"cc", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kinds);
    NewGrid(c.kinds, 150, 60);
    ShowForm();
    EXPECT_EQ(grid->MaxScrollPos(), c.maxPos);
    EXPECT_EQ(grid->ScrollBar() != nullptr, c.maxPos > 0);
    if (TvxSkinScrollBar* bar = grid->ScrollBar()) {
      // The bar takes its width off the cells' area: still four columns of 30.
      EXPECT_EQ(grid->ItemsRect(), (TRect{2, 2, 148 - TvxSkinItemList::kScrollBarWidth, 58}));
      EXPECT_EQ(grid->VisibleCols(), 4);
      bar->SetPosition(c.maxPos);
      EXPECT_EQ(grid->ScrollPos(), c.maxPos);
      // The last row's bottom meets the area's bottom.
      EXPECT_EQ(grid->ContentBottom() - grid->ScrollPos(), 58);
    }
    grid->Free();
  }
}

TEST_F(GridViewTest, SelectingACellOutOfViewScrollsItIn) {
  NewGrid("hccccccccccccccccccchcccc", 150, 100);
  ShowForm();
  for (int i : {24, 13, 1, 22}) {
    SCOPED_TRACE(i);
    grid->SelectItem(i);
    const TRect r = Rect(i);
    EXPECT_GE(r.Top, grid->ItemsRect().Top);
    EXPECT_LE(r.Bottom, grid->ItemsRect().Bottom);
  }
  // Item 1 after a leading header brings the header along.
  grid->SelectItem(1);
  EXPECT_EQ(grid->ScrollPos(), 0);
  EXPECT_TRUE(events.empty());
}

TEST_F(GridViewTest, AGridGrownAtTheEndOfItsContentPullsTheCellsDown) {
  NewGrid("hcccccccccchcccccccccchccc", 150, 100);
  ShowForm();
  grid->SelectItem(25);
  ASSERT_EQ(grid->ScrollPos(), grid->MaxScrollPos());
  const int before = grid->ScrollPos();
  grid->SetBounds(20, 20, 150, 160);
  screen.Pump();
  EXPECT_EQ(grid->ScrollPos(), before - 60);
  // No empty band below the last row.
  EXPECT_EQ(grid->ContentBottom() - grid->ScrollPos(), grid->ItemsRect().Bottom);
}

// ---- faults of sizes, indexes and sections ------------------------------------------------

TEST_F(GridViewTest, CellAndHeaderSizesOfZeroOrLessAreIgnored) {
  NewGrid("hcccccchcc", 150, 100);
  for (int v : {0, -30}) {
    grid->SetItemWidth(v);
    grid->SetItemHeight(v);
    grid->SetHeaderHeight(v);
  }
  EXPECT_EQ(grid->ItemWidth(), 30);
  EXPECT_EQ(grid->ItemHeight(), 30);
  EXPECT_EQ(grid->HeaderHeight(), 20);
  ShowForm();
  grid->SetFocus();
  Key(VK_NEXT);
  Key(VK_DOWN);
  EXPECT_NE(grid->ItemIndex(), -1);
  EXPECT_EQ(grid->VisibleCols(), 4);
}

TEST_F(GridViewTest, IndexesPastTheItemsAreKeptAndMarkNothingMinusOneClears) {
  NewGrid("");
  // Set before the items exist: kept, no events, taken by the item that
  // comes to stand at it.
  grid->SetItemIndex(2);
  EXPECT_EQ(grid->ItemIndex(), 2);
  Add('c');
  Add('c');
  EXPECT_TRUE(Selected().empty());
  Add('c');
  Add('c');
  EXPECT_EQ(Selected(), (std::vector<int>{2}));
  EXPECT_EQ(grid->ItemIndex(), 2);
  EXPECT_TRUE(events.empty());
  // Past the items: kept, the old highlight gone, no events.
  grid->SetItemIndex(9);
  EXPECT_EQ(grid->ItemIndex(), 9);
  EXPECT_TRUE(Selected().empty());
  EXPECT_TRUE(events.empty());
  grid->SetItemIndex(1);
  EXPECT_EQ(events, (Events{"item 1", "grid 1"}));
  // -1 takes the highlight away.
  grid->SetItemIndex(-1);
  EXPECT_EQ(grid->ItemIndex(), -1);
  EXPECT_TRUE(Selected().empty());
  // Deleting items: an earlier one moves the index, the selected one clears it.
  grid->SelectItem(2);
  grid->Items().Delete(0);
  EXPECT_EQ(grid->ItemIndex(), 1);
  EXPECT_EQ(Selected(), (std::vector<int>{1}));
  grid->Items().Delete(1);
  EXPECT_EQ(grid->ItemIndex(), -1);
  EXPECT_TRUE(Selected().empty());
  // A waiting index given up for a real selection (here the engine's own,
  // as its mouse handling selects) does not come back.
  grid->SelectItem(7);
  static_cast<TvxSkinItemList*>(grid)->SelectItem(0);
  EXPECT_EQ(grid->ItemIndex(), 0);
  grid->Items().Delete(0);
  EXPECT_EQ(grid->ItemIndex(), -1);
  Add('c');
  Add('c');
  Add('c');
  Add('c');
  Add('c');
  Add('c');
  EXPECT_TRUE(Selected().empty());
}

TEST_F(GridViewTest, TheMouseItemFollowsDeletions) {
  NewGrid("cccc");
  grid->SetMouseMoveChangeIndex(true);
  ShowForm();
  screen.MoveTo(Mid(2));
  screen.Pump();
  ASSERT_EQ(grid->LastHotIndex(), 2);
  grid->Items().Delete(0);
  EXPECT_EQ(grid->LastHotIndex(), 1);
  grid->Items().Delete(1);
  EXPECT_EQ(grid->LastHotIndex(), -1);
  EXPECT_EQ(grid->ItemIndex(), -1);
  screen.Pump();
}

TEST_F(GridViewTest, NoClickEventsWhileLoadingOrDesigning) {
  NewGrid("ccccccccccccccccccccccccc", 150, 100);
  grid->BeginLoad();
  grid->SetItemIndex(20);
  grid->EndLoad();
  EXPECT_EQ(Selected(), (std::vector<int>{20}));
  grid->SetDesigning(true);
  grid->SetItemIndex(3);
  grid->SetDesigning(false);
  EXPECT_TRUE(events.empty());
  grid->SetItemIndex(4);
  EXPECT_EQ(events, (Events{"item 4", "grid 4"}));
}

TEST_F(GridViewTest, WithoutItemsKeysDoNothing) {
  NewGrid("");
  ShowForm();
  grid->SetFocus();
  for (bool app : {false, true}) {
    grid->SetUseInRibbonAppMenu(app);
    for (UINT key : {VK_DOWN, VK_UP, VK_LEFT, VK_RIGHT, VK_NEXT, VK_PRIOR, VK_RETURN, VK_SPACE}) {
      Key(key);
      EXPECT_EQ(grid->ItemIndex(), -1) << key;
    }
  }
  EXPECT_TRUE(events.empty());
}

// A listbox section for the frame and the cells, a label header section, and
// an edit section (another class) to name instead.
void BuildGridSkin(TvxSkinData& data) {
  MemSkin s(data);
  const int pic = s.AddPicture(80, 40, [](int x, int y) -> TColor {
    if (x < 40) return x < 2 || y < 2 || x >= 38 || y >= 38 ? TColor(0x0000FF) : TColor(0x00FF00);
    return x < 60 ? TColor(0xFF0000) : TColor(0x00FFFF);
  });
  auto& box = s.Add<TvxDataSkinListBox>("listbox");
  SetNine(box, pic, {0, 0, 40, 40}, 2, 2, 2, 2);
  box.activeitemrect = {40, 0, 60, 20};
  box.focusitemrect = {60, 0, 80, 20};
  box.itemtextrect = {2, 2, 18, 18};
  auto& header = s.Add<TvxDataSkinLabelControl>("menuheader");
  SetNine(header, pic, {40, 20, 60, 40}, 2, 2, 2, 2);
  auto& edit = s.Add<TvxDataSkinEditControl>("edit");
  SetNine(edit, pic, {0, 0, 40, 40}, 2, 2, 2, 2);
  s.Commit();
}

TEST_F(GridViewTest, ASectionNameOfAnotherClassGivesThoseItemsThePlainLook) {
  auto* skin = new TvxSkinData(form);
  BuildGridSkin(*skin);
  auto* edit = new TEdit(form);
  edit->SetParent(form);
  edit->SetBounds(300, 20, 100, 21);
  NewGrid("hcc");
  grid->SetSkinData(skin);
  grid->SetItemIndex(1);
  ShowForm();
  edit->SetFocus();
  ASSERT_NE(grid->DefIndex(), -1);
  struct Case {
    const char* item;
    const char* header;
    TColor selected, header_colour, other;
  } cases[] = {
      {"listbox", "menuheader", 0xFF0000, 0xFF0000, 0x00FF00},
      {"edit", "edit", ColorToRGB(clHighlight), ColorToRGB(clBtnShadow), ColorToRGB(clWindow)},
      // No such section: cells undrawn (the frame's client shows), headers from "label" (none here).
      {"nothing", "nothing", 0x00FF00, 0x00FF00, 0x00FF00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    grid->SetItemSkinDataName(c.item);
    grid->SetHeaderSkinDataName(c.header);
    screen.Pump();
    EXPECT_EQ(At(grid, Rect(1).Left + 1, Rect(1).Top + 1), c.selected);
    EXPECT_EQ(At(grid, Rect(0).Right - 2, Rect(0).Top + 1), c.header_colour);
    EXPECT_EQ(At(grid, Rect(2).Left + 1, Rect(2).Top + 1), c.other);
  }
}

// ---- keys ---------------------------------------------------------------------------------

TEST_F(GridViewTest, UpDownKeepTheColumnInsideAGroupAndCrossGroups) {
  // Four columns: header 0, cells 1-4 and 5-6, header 7, cells 8-9.
  struct Step {
    UINT key;
    int index;
  };
  struct Case {
    const char* kinds;
    std::vector<Step> steps;
  } cases[] = {
      {"hcccccchcc",
       {{VK_DOWN, 1},  // no selection: the first selectable item
        {VK_DOWN, 5},  // same column, next row
        {VK_DOWN, 8},  // the group's last row: the next group's first cell
        {VK_UP, 6},    // the group's first row: the previous group's last cell
        {VK_UP, 2},
        {VK_DOWN, 6},
        {VK_UP, 2},
        {VK_UP, 2},  // the first group's first row: nowhere to go
        {VK_RIGHT, 3},
        {VK_RIGHT, 4},
        {VK_RIGHT, 5},
        {VK_RIGHT, 6},
        {VK_RIGHT, 8},  // over the header
        {VK_RIGHT, 9},
        {VK_RIGHT, 9},
        {VK_DOWN, 9},  // the last item
        {VK_LEFT, 8},
        {VK_LEFT, 6},
        {VK_HOME, 6},
        // From a column the group's short last row lacks, a row down meets
        // the next header: the next group's first cell.
        {VK_UP, 2},
        {VK_RIGHT, 3},
        {VK_DOWN, 8}}},
      // Disabled cells are passed over.
      {"hccccddhcc", {{VK_DOWN, 1}, {VK_DOWN, 8}, {VK_UP, 4}, {VK_LEFT, 3}, {VK_DOWN, 8}}},
      {"hccccdchcc", {{VK_DOWN, 1}, {VK_DOWN, 6}, {VK_UP, 2}, {VK_DOWN, 6}, {VK_UP, 2}}},
      // Two headers in a row: Down and Up cross both.
      {"hcchhcc", {{VK_RIGHT, 1}, {VK_DOWN, 5}, {VK_UP, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kinds);
    NewGrid(c.kinds);
    ShowForm();
    grid->SetFocus();
    screen.Pump();
    for (const Step& s : c.steps) {
      SCOPED_TRACE(std::to_string(s.key) + " to " + std::to_string(s.index));
      Key(s.key);
      EXPECT_EQ(grid->ItemIndex(), s.index);
      EXPECT_EQ(Selected(), (std::vector<int>{s.index}));
    }
    grid->Free();
  }
}

TEST_F(GridViewTest, PageKeysCrossAtMostOneHeader) {
  // 100 pixels high: three rows of four, twelve cells a page. Headers at 0, 11, 22.
  NewGrid("hcccccccccchcccccccccchccc", 150, 100);
  ShowForm();
  grid->SetFocus();
  screen.Pump();
  struct Step {
    UINT key;
    int index;
  } steps[] = {
      {VK_NEXT, 1},   // crossed header 0 at once
      {VK_NEXT, 12},  // 2..10 passed, header 11 crossed: the first cell behind it
      {VK_NEXT, 23},
      {VK_NEXT, 25},  // no header: the farthest cell
      {VK_NEXT, 25},
      {VK_PRIOR, 21},  // header 22 crossed: the first cell before it
      {VK_PRIOR, 10},
      {VK_PRIOR, 1},  // header 0 crossed, nothing behind it: the farthest cell
      {VK_PRIOR, 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.key) + " to " + std::to_string(s.index));
    Key(s.key);
    EXPECT_EQ(grid->ItemIndex(), s.index);
    const TRect r = Rect(s.index);
    EXPECT_GE(r.Top, grid->ItemsRect().Top);
    EXPECT_LE(r.Bottom, grid->ItemsRect().Bottom);
  }
}

TEST_F(GridViewTest, TheTwoClickModelsForKeys) {
  struct Step {
    UINT key;
    int index;
    Events ordinary, app;
  } steps[] = {
      {VK_DOWN, 1, {"item 1", "grid 1"}, {}},
      {VK_RIGHT, 2, {"item 2", "grid 2"}, {}},
      // A page holds all: over header 7 to the next group's first cell.
      {VK_NEXT, 8, {"item 8", "grid 8"}, {}},
      {VK_RETURN, 8, {}, {"item 8", "grid 8"}},
      {VK_SPACE, 8, {}, {"item 8", "grid 8"}},
      {VK_UP, 6, {"item 6", "grid 6"}, {}},
  };
  for (bool app : {false, true}) {
    SCOPED_TRACE(app ? "application menu" : "ordinary");
    NewGrid("hcccccchcc");
    grid->SetUseInRibbonAppMenu(app);
    ShowForm();
    grid->SetFocus();
    screen.Pump();
    EXPECT_EQ(SendMessage(grid->Handle(), WM_GETDLGCODE, 0, 0), LRESULT(DLGC_WANTARROWS) | (app ? LRESULT(DLGC_WANTTAB) : 0));
    for (const Step& s : steps) {
      SCOPED_TRACE(s.key);
      events.clear();
      Key(s.key);
      EXPECT_EQ(grid->ItemIndex(), s.index);
      EXPECT_EQ(events, app ? s.app : s.ordinary);
    }
    grid->Free();
  }
}

// ---- the mouse ----------------------------------------------------------------------------

TEST_F(GridViewTest, AClickFocusesSelectsAndRunsTheEventsOnceInEitherModel) {
  for (bool app : {false, true}) {
    SCOPED_TRACE(app ? "application menu" : "ordinary");
    auto* edit = new TEdit(form);
    edit->SetParent(form);
    edit->SetBounds(300, 20, 100, 21);
    NewGrid("hcccccchcc");
    grid->SetUseInRibbonAppMenu(app);
    Events order;
    grid->OnMouseDown = [&](TObject*, TMouseBtn, TShiftState, int, int) { order.push_back("down"); };
    grid->OnMouseUp = [&](TObject*, TMouseBtn, TShiftState, int, int) { order.push_back("up"); };
    grid->Items()[3].OnClick = [&](TObject*) { order.push_back("item 3"); };
    grid->OnItemClick = [&](TObject*) { order.push_back("grid " + std::to_string(grid->ItemIndex())); };
    ShowForm();
    edit->SetFocus();
    screen.Pump();
    screen.MoveTo(Mid(3));
    screen.Down();
    screen.Pump();
    EXPECT_TRUE(grid->Focused());
    EXPECT_EQ(grid->ItemIndex(), 3);
    EXPECT_EQ(order, (Events{"down"}));
    screen.Up();
    screen.Pump();
    EXPECT_EQ(order, (Events{"down", "up", "item 3", "grid 3"}));
    // A header or a disabled cell takes no click.
    order.clear();
    grid->Items()[5].SetEnabled(false);
    screen.Click(Mid(0));
    screen.Click(Mid(5));
    screen.Pump();
    EXPECT_EQ(grid->ItemIndex(), 3);
    EXPECT_EQ(order, (Events{"down", "up", "down", "up"}));
    grid->Free();
    edit->Free();
  }
}

TEST_F(GridViewTest, ADragSelectsWithoutEventsUntilTheRelease) {
  NewGrid("hcccccchcc");
  ShowForm();
  screen.MoveTo(Mid(1));
  screen.Down();
  for (int i : {2, 6, 7, 9}) {
    screen.MoveTo(Mid(i));
    screen.Pump();
    // The header (7) changes nothing.
    EXPECT_EQ(grid->ItemIndex(), i == 7 ? 6 : i);
  }
  EXPECT_TRUE(events.empty());
  screen.Up();
  screen.Pump();
  EXPECT_EQ(events, (Events{"item 9", "grid 9"}));
  // Released: moving no longer selects.
  events.clear();
  screen.MoveTo(Mid(2));
  screen.Pump();
  EXPECT_EQ(grid->ItemIndex(), 9);
  EXPECT_FALSE(grid->MouseHeld());
}

TEST_F(GridViewTest, MouseMoveChangeIndexSelectsTheEnabledCellUnderTheMouse) {
  NewGrid("hccdcchcc");
  grid->SetItemIndex(1);
  events.clear();
  ShowForm();
  // Off: hovering changes nothing.
  screen.MoveTo(Mid(2));
  screen.Pump();
  EXPECT_EQ(grid->ItemIndex(), 1);
  grid->SetMouseMoveChangeIndex(true);
  struct Step {
    int over, index;
  } steps[] = {{2, 2}, {3, 2}, {0, 2}, {6, 2}, {8, 8}, {4, 4}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.over);
    screen.MoveTo(Mid(s.over));
    screen.Pump();
    EXPECT_EQ(grid->ItemIndex(), s.index);
    EXPECT_EQ(grid->LastHotIndex(), s.index);
  }
  EXPECT_TRUE(events.empty());
  // The release still clicks.
  screen.Click(Mid(5));
  screen.Pump();
  EXPECT_EQ(events, (Events{"item 5", "grid 5"}));
}

TEST_F(GridViewTest, TheWheelScrollsByARow) {
  NewGrid("hcccccccccchcccccccccchccc", 150, 100);
  ShowForm();
  screen.MoveTo(Mid(1));
  screen.Wheel(-120);
  screen.Pump();
  EXPECT_EQ(grid->ScrollPos(), 30);
  screen.Wheel(120);
  screen.Pump();
  EXPECT_EQ(grid->ScrollPos(), 0);
}

// ---- the dump -----------------------------------------------------------------------------

TEST_F(GridViewTest, DumpListsTheCellsAndHeadersInView) {
  NewGrid("hcdccccchcccccccccccccc", 150, 100);
  grid->SetMouseMoveChangeIndex(true);
  ShowForm();
  screen.MoveTo(Mid(3));
  screen.Pump();
  grid->SetItemIndex(4);
  const TPoint o = ScreenOf(grid, 0, 0);
  auto line = [&](int i, const TRect& r) {
    return "cell " + std::to_string(i) + " " + std::to_string(o.X + r.Left) + "," + std::to_string(o.Y + r.Top) +
           "," + std::to_string(o.X + r.Right) + "," + std::to_string(o.Y + r.Bottom);
  };
  const TControlDescription d = DescribeControl(grid);
  ASSERT_EQ(d.Lines.size(), 9u);
  EXPECT_EQ(d.Lines[0], line(0, {2, 2, 129, 22}) + " header=1");
  EXPECT_EQ(d.Lines[1], line(1, {2, 22, 32, 52}));
  EXPECT_EQ(d.Lines[2], line(2, {32, 22, 62, 52}) + " enabled=0");
  EXPECT_EQ(d.Lines[3], line(3, {62, 22, 92, 52}) + " hot=1");
  EXPECT_EQ(d.Lines[4], line(4, {92, 22, 122, 52}) + " selected=1");
  EXPECT_EQ(d.Lines[8], line(8, {2, 82, 129, 98}) + " header=1");  // cut by the item area
  std::string index;
  for (const auto& [k, v] : d.Keys)
    if (k == "index") index = v;
  EXPECT_EQ(index, "4");
  grid->SetItemIndex(40);
  for (const auto& [k, v] : DescribeControl(grid).Keys)
    if (k == "index") index = v;
  EXPECT_EQ(index, "40");
}

// ---- pixels -------------------------------------------------------------------------------

TEST_F(GridViewTest, PlainLookOfHeadersCellsAndTheOwnerDraw) {
  auto* edit = new TEdit(form);
  edit->SetParent(form);
  edit->SetBounds(300, 20, 100, 21);
  NewGrid("hcccdc", 150, 150);
  grid->SetItemIndex(2);
  ShowForm();
  edit->SetFocus();
  screen.Pump();
  EXPECT_EQ(At(grid, 0, 0), ColorToRGB(clBtnShadow));
  EXPECT_EQ(At(grid, 1, 1), ColorToRGB(clWindow));
  // The header band, full width, clBtnShadow; a cell clWindow; the selected clHighlight.
  EXPECT_EQ(At(grid, 3, 3), ColorToRGB(clBtnShadow));
  EXPECT_EQ(At(grid, 146, 20), ColorToRGB(clBtnShadow));
  EXPECT_EQ(At(grid, 3, 24), ColorToRGB(clWindow));
  EXPECT_EQ(At(grid, 33, 23), ColorToRGB(clHighlight));
  EXPECT_EQ(At(grid, 61, 51), ColorToRGB(clHighlight));
  EXPECT_EQ(At(grid, 62, 51), ColorToRGB(clWindow));
  // Focused: the focus frame on the selected cell's edge.
  grid->SetFocus();
  screen.Pump();
  EXPECT_EQ(At(grid, 32, 22), ColorToRGB(clHighlight) ^ 0xFFFFFF);
  EXPECT_EQ(At(grid, 33, 22), ColorToRGB(clHighlight));
  // Header text: clBtnHighlight ink inside the band, centred unless left-aligned.
  auto inkColumns = [&](int& first, int& last) {
    first = last = -1;
    for (int x = 2; x < 148; ++x)
      for (int y = 3; y < 21; ++y)
        if (At(grid, x, y) == ColorToRGB(clBtnHighlight)) {
          if (first == -1) first = x;
          last = x;
        }
  };
  int first = -1, last = -1;
  inkColumns(first, last);
  ASSERT_NE(first, -1);
  EXPECT_NEAR((first + last) / 2, 75, 3);
  grid->SetHeaderLeftAlignment(true);
  screen.Pump();
  inkColumns(first, last);
  ASSERT_NE(first, -1);
  EXPECT_LT(first, 12);
  // The owner draw gets each cell with its rectangle; headers keep their look.
  std::vector<std::pair<int, TRect>> drawn;
  grid->OnDrawItem = [&](TCanvas& c, int index, TRect& r) {
    drawn.push_back({index, r});
    c.Brush().SetColor(clLime);
    c.FillRect({r.Left + 5, r.Top + 5, r.Left + 10, r.Top + 10});
  };
  grid->Invalidate();
  screen.Pump();
  ASSERT_EQ(drawn.size(), 5u);
  EXPECT_EQ(drawn[0], (std::pair<int, TRect>{1, Rect(1)}));
  EXPECT_EQ(drawn[4].first, 5);
  EXPECT_EQ(At(grid, Rect(3).Left + 6, Rect(3).Top + 6), ColorToRGB(clLime));
  WriteScreen("office_gridview_plain");
}

TEST_F(GridViewTest, PicturesSitAboveTheCaptionAndGoWithTheirImageList) {
  auto* images = new TCustomImageList(form, 16, 16);
  TBitmap red(16, 16);
  red.Canvas().Brush().SetColor(RGB(200, 30, 30));
  red.Canvas().FillRect({0, 0, 16, 16});
  images->Add(red);
  NewGrid("hcc", 150, 150);
  grid->SetItemWidth(60);
  grid->SetItemHeight(60);
  grid->SetImages(images);
  grid->Items()[1].SetImageIndex(0);
  grid->Items()[2].SetImageIndex(0);
  grid->Items()[2].SetCaption("");
  ShowForm();
  // Cell 1 (2, 22, 62, 82): the picture centred across, above the caption;
  // cell 2 without a caption: the picture in the middle.
  const TRect c1 = Rect(1), c2 = Rect(2);
  auto redRows = [&](const TRect& c) {
    std::vector<int> rows;
    for (int y = c.Top; y < c.Bottom; ++y)
      if (At(grid, c.Left + c.Width() / 2, y) == TColor(RGB(200, 30, 30))) rows.push_back(y - c.Top);
    return rows;
  };
  const std::vector<int> withCaption = redRows(c1), alone = redRows(c2);
  ASSERT_EQ(withCaption.size(), 16u);
  ASSERT_EQ(alone.size(), 16u);
  EXPECT_EQ(alone.front(), (60 - 16) / 2);
  EXPECT_LT(withCaption.front(), alone.front());
  images->Free();
  EXPECT_EQ(grid->Images(), nullptr);
  grid->Invalidate();
  screen.Pump();
  EXPECT_TRUE(redRows(c2).empty());
}

TEST_F(GridViewTest, BuiltinSkinHeadersAndSelectedCells) {
  auto* skin = new TvxSkinData(form);
  LoadBuiltinSkin(*skin, 0);
  auto* edit = new TEdit(form);
  edit->SetParent(form);
  edit->SetBounds(300, 20, 100, 21);
  NewGrid("hcccccchcc", 150, 200);
  grid->SetSkinData(skin);
  grid->SetItemIndex(2);
  ShowForm();
  ASSERT_NE(grid->DefIndex(), -1);
  const auto* item = FindControlDef<TvxDataSkinListBox>(skin, "listbox");
  const auto* header = FindControlDef<TvxDataSkinLabelControl>(skin, "menuheader");
  const auto* edit_def = FindControlDef<TvxDataSkinEditControl>(skin, "edit");
  ASSERT_TRUE(item && header && edit_def);
  EXPECT_EQ(grid->DisabledFontColor(), edit_def->disabledfontcolor);
  auto face = [&](int picture, const TRect& src, const TRect& client, const TRect& at) {
    TvxBitmap b(at.Width(), at.Height());
    CreateStretchImage(b, *skin->ActivePictures[size_t(picture)], src, client, true);
    return b;
  };
  struct Case {
    const char* name;
    bool focused;
    int index;
    TRect src, client;
    int picture;
  } cases[] = {
      {"selected", false, 2, item->activeitemrect, item->itemtextrect, item->pictureindex},
      {"selected and focused", true, 2, item->focusitemrect, item->itemtextrect, item->pictureindex},
      {"header", false, 7, header->skinrect, header->clientrect, header->pictureindex},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.focused) grid->SetFocus();
    else edit->SetFocus();
    screen.Pump();
    const TRect r = Rect(c.index);
    const TvxBitmap b = face(c.picture, c.src, c.client, r);
    // The face's edge columns, free of text.
    for (int x : {1, r.Width() - 2})
      for (int y : {1, r.Height() / 2, r.Height() - 2})
        EXPECT_EQ(At(grid, r.Left + x, r.Top + y), PixelColor(b.Pixel(x, y))) << x << "," << y;
  }
  // An unselected cell shows the frame's client through it.
  EXPECT_NE(At(grid, Rect(3).Left + 1, Rect(3).Top + 1), At(grid, Rect(2).Left + 1, Rect(2).Top + 1));
  WriteScreen("office_gridview_skinned");
}

}  // namespace
}  // namespace vx::test

// TvxSkinOfficeGallery and its drop-down view: page geometry, paging, the
// selection with and without events (keys, clicks, a drag), the faults of
// sizes and indexes, the drop-down's size, place, keys and closing, the dump
// lines and the pixels of the plain and the skinned looks.
#include <functional>
#include <string>
#include <vector>

#include "controls/skin_scrollbar.h"
#include "controls/skin_updown.h"
#include "office/office_gallery.h"
#include "platform/framework/describe.h"
#include "platform/framework/stdctrls.h"
#include "skin/vxSkinControlsLists.h"
#include "tests/controls/controls_fixture.h"

namespace vx::test {
namespace {

class GalleryTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    MakeForm(500, 400);
  }
  TvxSkinOfficeGallery* NewGallery(int n, int w = 250, int h = 100, int cell = 45) {
    auto* g = new TvxSkinOfficeGallery(form);
    g->SetParent(form);
    g->SetBounds(20, 20, w, h);
    g->SetItemWidth(cell);
    g->SetItemHeight(cell);
    for (int i = 0; i < n; ++i) AddItem(g);
    g->OnItemClick = [this, g](TObject* sender) {
      events.push_back("gallery " + std::to_string(g->ItemIndex()) + (sender == g ? "" : " wrong sender"));
    };
    return g;
  }
  void AddItem(TvxSkinOfficeGallery* g) {
    TvxSkinOfficeGalleryItem* it = g->Items().Add();
    const int i = it->Index();
    it->OnClick = [this, g, i](TObject* sender) {
      events.push_back("item " + std::to_string(i) + (sender == g ? "" : " wrong sender"));
    };
  }
  // The screen point in the middle of item i's cell on the gallery or its view.
  template <class View>
  TPoint CellPoint(View* v, int i) {
    const TRect r = v->CellOf(i).ItemRect;
    return v->ClientToScreen({r.Left + r.Width() / 2, r.Top + r.Height() / 2});
  }
  void AltDown() {
    screen.KeyDown(VK_MENU);
    screen.Press(VK_DOWN);
    screen.KeyUp(VK_MENU);
    screen.Pump();
  }
  std::vector<int> Selected(TvxSkinOfficeGallery* g, bool popup = false) {
    std::vector<int> s;
    for (int i = 0; i < g->Items().Count(); ++i)
      if ((popup ? g->Items()[i].PopupCell : g->Items()[i].Cell).Selected) s.push_back(i);
    return s;
  }
  using Events = std::vector<std::string>;
  Events events;
};

// ---- geometry and paging ----------------------------------------------------------------------

TEST_F(GalleryTest, PageGeometryAndButtonsFollowTheSizeAndCount) {
  struct Case {
    int w, h, cell, count;
    int rows, cols, perPage;
    bool buttons;
    TRect cell1;  // item 1's rectangle on the first page (item 0's for one a page)
  } cases[] = {
      // Item area (2, 2, w - 17, h - 2): 231 x 96 for the default size.
      {250, 100, 45, 8, 2, 5, 10, false, {47, 2, 92, 47}},
      {250, 100, 45, 10, 2, 5, 10, false, {47, 2, 92, 47}},
      {250, 100, 45, 11, 2, 5, 10, true, {47, 2, 92, 47}},
      {250, 100, 70, 8, 1, 3, 3, true, {72, 2, 142, 72}},
      // Cells larger than the area still give one row and one column.
      {60, 30, 45, 3, 1, 1, 1, true, {2, 2, 47, 47}},
      {250, 100, 45, 0, 1, 1, 0, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " cell " + std::to_string(c.cell) + " n " +
                 std::to_string(c.count));
    auto* g = NewGallery(c.count, c.w, c.h, c.cell);
    g->LayoutItems();
    EXPECT_EQ(g->VisibleRows(), c.rows);
    EXPECT_EQ(g->VisibleCols(), c.cols);
    EXPECT_EQ(g->ItemsPerPage(), c.perPage);
    EXPECT_EQ(g->UpDown()->Enabled(), c.buttons);
    EXPECT_EQ(g->PopupButton()->Enabled(), c.buttons);
    if (c.count > 1) {
      EXPECT_EQ(g->CellOf(c.perPage > 1 ? 1 : 0).ItemRect, c.cell1);
    }
    // The column: up-down from the top, the drop button's 20 pixels below it.
    EXPECT_EQ(g->UpDown()->BoundsRect(), (TRect{c.w - 17, 2, c.w - 2, c.h - 22}));
    EXPECT_EQ(g->PopupButton()->BoundsRect(), (TRect{c.w - 17, c.h - 22, c.w - 2, c.h - 2}));
    g->Free();
  }
}

TEST_F(GalleryTest, PagingAndScrollingToAnItem) {
  struct Case {
    int count;
    std::vector<int> downs;  // TopIndex after each page down
  } cases[] = {
      {10, {0, 0}},
      {20, {10, 10}},
      {23, {10, 20, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    auto* g = NewGallery(c.count);
    std::vector<int> tops;
    for (size_t i = 0; i < c.downs.size(); ++i) {
      g->ScrollPageDown();
      tops.push_back(g->TopIndex());
    }
    EXPECT_EQ(tops, c.downs);
    g->ScrollPageUp();
    EXPECT_EQ(g->TopIndex(), std::max(0, c.downs.back() - 10));
    g->Free();
  }
  auto* g = NewGallery(23);
  g->SelectItem(21);
  EXPECT_EQ(g->TopIndex(), 20);
  EXPECT_TRUE(g->CellOf(21).InView);
  EXPECT_FALSE(g->CellOf(0).InView);
  g->SelectItem(3);
  EXPECT_EQ(g->TopIndex(), 0);
  EXPECT_TRUE(events.empty());
}

TEST_F(GalleryTest, AGrownPageStaysFilled) {
  auto* g = NewGallery(20);
  g->ScrollPageDown();
  ASSERT_EQ(g->TopIndex(), 10);
  // Three rows now: 15 a page, pulled back so that the last page is full.
  g->SetBounds(20, 20, 250, 145);
  EXPECT_EQ(g->ItemsPerPage(), 15);
  EXPECT_EQ(g->TopIndex(), 5);
  EXPECT_EQ(g->PopupButton()->Top(), 145 - 22);
}

// ---- faults of sizes and indexes -----------------------------------------------------------

TEST_F(GalleryTest, CellSizesOfZeroOrLessAreIgnored) {
  auto* g = NewGallery(30);
  for (int v : {0, -45}) {
    g->SetItemWidth(v);
    g->SetItemHeight(v);
    EXPECT_EQ(g->ItemWidth(), 45);
    EXPECT_EQ(g->ItemHeight(), 45);
  }
  g->LayoutItems();
  EXPECT_EQ(g->ItemsPerPage(), 10);
  ShowForm();
  g->SetFocus();
  screen.Press(VK_NEXT);
  screen.Pump();
  EXPECT_EQ(g->TopIndex(), 10);
}

TEST_F(GalleryTest, IndexesPastTheItemsMarkNothingAndMinusOneClears) {
  auto* g = NewGallery(0);
  // Set before the items exist: kept, marks nothing, no events.
  g->SetItemIndex(2);
  EXPECT_EQ(g->ItemIndex(), 2);
  for (int i = 0; i < 4; ++i) AddItem(g);
  EXPECT_EQ(Selected(g), (std::vector<int>{2}));
  // Past the items: kept, nothing marked, no events.
  g->SetItemIndex(9);
  EXPECT_EQ(g->ItemIndex(), 9);
  EXPECT_TRUE(Selected(g).empty());
  EXPECT_TRUE(events.empty());
  g->SetItemIndex(1);
  EXPECT_EQ(events, (Events{"item 1", "gallery 1"}));
  // -1 takes the highlight away.
  g->SetItemIndex(-1);
  EXPECT_EQ(g->ItemIndex(), -1);
  EXPECT_TRUE(Selected(g).empty());
  // Deleting items: the selected one clears the index, an earlier one moves it.
  g->SetItemIndex(2);
  g->Items().Delete(0);
  EXPECT_EQ(g->ItemIndex(), 1);
  EXPECT_EQ(Selected(g), (std::vector<int>{1}));
  g->Items().Delete(1);
  EXPECT_EQ(g->ItemIndex(), -1);
  EXPECT_TRUE(Selected(g).empty());
}

TEST_F(GalleryTest, NoClickEventsWhileLoadingOrDesigning) {
  auto* g = NewGallery(23);
  g->BeginLoad();
  g->SetItemIndex(17);
  EXPECT_TRUE(events.empty());
  g->EndLoad();
  EXPECT_EQ(g->TopIndex(), 10);
  EXPECT_EQ(Selected(g), (std::vector<int>{17}));
  g->SetDesigning(true);
  g->SetItemIndex(3);
  EXPECT_EQ(g->TopIndex(), 0);
  EXPECT_TRUE(events.empty());
  g->SetDesigning(false);
  g->SetItemIndex(4);
  EXPECT_EQ(events, (Events{"item 4", "gallery 4"}));
}

TEST_F(GalleryTest, AnEmptyGalleryIgnoresKeysAndDropDown) {
  auto* g = NewGallery(0);
  ShowForm();
  g->SetFocus();
  for (UINT key : {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_NEXT, VK_PRIOR}) {
    screen.Press(key);
    screen.Pump();
    EXPECT_EQ(g->ItemIndex(), -1) << key;
  }
  AltDown();
  g->DropDown();
  EXPECT_FALSE(g->DroppedDown());
  EXPECT_FALSE(g->Popup()->Visible());
  EXPECT_TRUE(events.empty());
}

TEST_F(GalleryTest, ASectionOfAnotherClassGivesThePlainLook) {
  auto* skin = new TvxSkinData(form);
  LoadFixtureSkin(*skin);
  auto* g = NewGallery(3);
  g->SetSkinData(skin);
  g->SetSkinDataName("listbox");
  ShowForm();
  ASSERT_NE(g->DefIndex(), -1);
  g->SetSkinDataName("button");
  g->Invalidate();
  screen.Pump();
  EXPECT_EQ(g->DefIndex(), -1);
  EXPECT_EQ(At(g, 0, 0), ColorToRGB(clBtnShadow));
  EXPECT_EQ(At(g, 5, 60), ColorToRGB(clWindow));
}

// ---- keys and the mouse --------------------------------------------------------------------

TEST_F(GalleryTest, KeysSelectWithTheClickEventsInOrder) {
  auto* g = NewGallery(23);
  ShowForm();
  g->SetFocus();
  struct Step {
    UINT key;
    int index, top;
    Events events;
  } steps[] = {
      {VK_RIGHT, 0, 0, {"item 0", "gallery 0"}},
      {VK_LEFT, 0, 0, {}},  // -1 is no item
      {VK_DOWN, 5, 0, {"item 5", "gallery 5"}},
      {VK_DOWN, 10, 10, {"item 10", "gallery 10"}},
      {VK_RIGHT, 11, 10, {"item 11", "gallery 11"}},
      {VK_UP, 6, 0, {"item 6", "gallery 6"}},
      {VK_UP, 1, 0, {"item 1", "gallery 1"}},
      {VK_UP, 0, 0, {"item 0", "gallery 0"}},
      {VK_UP, 0, 0, {}},
      // Paging leaves the selection; the next move starts from the page.
      {VK_NEXT, 0, 10, {}},
      {VK_RIGHT, 10, 10, {"item 10", "gallery 10"}},
      {VK_NEXT, 10, 20, {}},
      {VK_LEFT, 22, 20, {"item 22", "gallery 22"}},
      {VK_DOWN, 22, 20, {}},
      {VK_HOME, 22, 20, {}},
      {VK_END, 22, 20, {}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.key);
    events.clear();
    screen.Press(s.key);
    screen.Pump();
    EXPECT_EQ(g->ItemIndex(), s.index);
    EXPECT_EQ(g->TopIndex(), s.top);
    EXPECT_EQ(events, s.events);
  }
}

TEST_F(GalleryTest, AClickFocusesAndSelectsADragFiresOnce) {
  auto* edit = new TEdit(form);
  edit->SetParent(form);
  edit->SetBounds(20, 200, 100, 21);
  auto* g = NewGallery(8);
  ShowForm();
  edit->SetFocus();
  screen.Pump();
  screen.Click(CellPoint(g, 3));
  screen.Pump();
  EXPECT_TRUE(g->Focused());
  EXPECT_EQ(g->ItemIndex(), 3);
  EXPECT_EQ(events, (Events{"item 3", "gallery 3"}));
  events.clear();
  // Held across cells 0, 1 and 2: the selection follows without events.
  screen.MoveTo(CellPoint(g, 0));
  screen.Down();
  screen.Pump();
  EXPECT_EQ(g->ItemIndex(), 0);
  screen.MoveTo(CellPoint(g, 1));
  screen.Pump();
  EXPECT_EQ(g->ItemIndex(), 1);
  EXPECT_EQ(g->HotIndex(), 1);
  screen.MoveTo(CellPoint(g, 2));
  screen.Pump();
  EXPECT_EQ(g->ItemIndex(), 2);
  EXPECT_EQ(Selected(g), (std::vector<int>{2}));
  EXPECT_TRUE(events.empty());
  screen.Up();
  screen.Pump();
  EXPECT_EQ(events, (Events{"item 2", "gallery 2"}));
  // Leaving the gallery takes the hot cell away.
  screen.MoveTo({480, 380});
  screen.Pump();
  EXPECT_EQ(g->HotIndex(), -1);
}

TEST_F(GalleryTest, TheColumnPagesAndTheWheelPages) {
  auto* g = NewGallery(23);
  ShowForm();
  screen.Pump();
  const TRect up = g->UpDown()->ButtonRect(TvxSkinUpDown::kUpButton);
  const TRect down = g->UpDown()->ButtonRect(TvxSkinUpDown::kDownButton);
  screen.Click(g->UpDown()->ClientToScreen({down.Left + 5, down.Top + 5}));
  screen.Pump();
  EXPECT_EQ(g->TopIndex(), 10);
  EXPECT_TRUE(g->Focused());
  screen.Click(g->UpDown()->ClientToScreen({up.Left + 5, up.Top + 5}));
  screen.Pump();
  EXPECT_EQ(g->TopIndex(), 0);
  screen.MoveTo(CellPoint(g, 0));
  screen.Pump();
  EXPECT_EQ(g->HotIndex(), 0);
  screen.Wheel(-120);
  screen.Pump();
  EXPECT_EQ(g->TopIndex(), 10);
  // The hot cell is the one that came under the pointer.
  EXPECT_EQ(g->HotIndex(), 10);
  EXPECT_FALSE(g->CellOf(0).MouseIn);
  EXPECT_TRUE(g->CellOf(10).MouseIn);
  screen.Wheel(120);
  screen.Pump();
  EXPECT_EQ(g->TopIndex(), 0);
  EXPECT_TRUE(events.empty());
}

// ---- the drop-down view ------------------------------------------------------------------------

TEST_F(GalleryTest, TheViewOpensOverTheGalleryAndShowsTheSelection) {
  // Eight 70 x 70 cells in three columns, at most three rows: 8 div 3 = 2 rows.
  auto* g = NewGallery(8, 250, 100, 70);
  g->SetPopupMaxRowCount(3);
  g->SetItemIndex(7);
  events.clear();
  ShowForm();
  g->SetFocus();
  screen.Pump();
  screen.Click(g->PopupButton()->ClientToScreen({7, 10}));
  screen.Pump();
  ASSERT_TRUE(g->DroppedDown());
  TvxSkinPopupOfficeGallery* p = g->Popup();
  // The view's scroll bar takes the place of the column.
  EXPECT_EQ(p->Width(), 250 + TvxSkinItemList::kScrollBarWidth - 15);
  EXPECT_EQ(p->Height(), 2 * 70 + 100 - 96);
  TRect wr;
  GetWindowRect(p->Handle(), &wr);
  const TPoint origin = g->ClientToScreen({0, 0});
  EXPECT_EQ(wr, (TRect{origin.X, origin.Y, origin.X + p->Width(), origin.Y + 144}));
  // Three columns beside the scroll bar, the third row scrolled into view.
  EXPECT_EQ(p->VisibleCols(), 3);
  ASSERT_NE(p->ScrollBar(), nullptr);
  EXPECT_TRUE(p->ScrollBar()->Visible());
  EXPECT_EQ(p->ScrollPos(), 70);
  EXPECT_EQ(p->ScrollBar()->Position(), 70);
  EXPECT_EQ(p->ItemIndex(), 7);
  EXPECT_EQ(p->CellOf(7).ItemRect, (TRect{72, 72, 142, 142}));
  EXPECT_TRUE(events.empty());
  // The focus stays on the gallery.
  EXPECT_TRUE(g->Focused());
  EXPECT_FALSE(p->Focused());
  // The wheel over the gallery scrolls the view.
  screen.Wheel(120);
  screen.Pump();
  EXPECT_EQ(p->ScrollPos(), 0);
}

TEST_F(GalleryTest, KeysInTheViewChangeOnlyTheViewUntilEnter) {
  auto* g = NewGallery(23);
  g->SetItemIndex(1);
  events.clear();
  ShowForm();
  g->SetFocus();
  struct Step {
    UINT key;
    bool alt;
    int viewIndex;
    bool open;
    int galleryIndex;
    Events events;
  } steps[] = {
      {VK_DOWN, true, 1, true, 1, {}},
      {VK_RIGHT, false, 2, true, 1, {}},
      {VK_DOWN, false, 7, true, 1, {}},
      {VK_LEFT, false, 6, true, 1, {}},
      {VK_UP, false, 1, true, 1, {}},
      {VK_UP, false, 0, true, 1, {}},
      {VK_LEFT, false, 0, true, 1, {}},
      {VK_DOWN, false, 5, true, 1, {}},
      {VK_ESCAPE, false, 5, false, 1, {}},
      {VK_DOWN, true, 1, true, 1, {}},
      {VK_DOWN, false, 6, true, 1, {}},
      {VK_DOWN, false, 11, true, 1, {}},
      {VK_RETURN, false, 11, false, 11, {"item 11", "gallery 11"}},
      {VK_RIGHT, true, 11, true, 11, {}},
      {VK_SPACE, false, 11, false, 11, {}},  // unchanged: no events
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.key) + (s.alt ? " alt" : ""));
    events.clear();
    if (s.alt) {
      screen.KeyDown(VK_MENU);
      screen.Press(s.key);
      screen.KeyUp(VK_MENU);
    } else {
      screen.Press(s.key);
    }
    screen.Pump();
    EXPECT_EQ(g->Popup()->ItemIndex(), s.viewIndex);
    EXPECT_EQ(g->DroppedDown(), s.open);
    EXPECT_EQ(g->ItemIndex(), s.galleryIndex);
    EXPECT_EQ(events, s.events);
    EXPECT_TRUE(g->Focused());
  }
  // The committed item's page is shown.
  EXPECT_EQ(g->TopIndex(), 10);
}

TEST_F(GalleryTest, AClickInTheViewCommitsAndCloses) {
  auto* g = NewGallery(23);
  ShowForm();
  g->SetFocus();
  g->DropDown();
  screen.Pump();
  TvxSkinPopupOfficeGallery* p = g->Popup();
  ASSERT_TRUE(g->DroppedDown());
  // A drag inside the view selects there only.
  screen.MoveTo(CellPoint(p, 0));
  screen.Down();
  screen.MoveTo(CellPoint(p, 1));
  screen.Pump();
  EXPECT_EQ(p->ItemIndex(), 1);
  EXPECT_EQ(p->HotIndex(), 1);
  EXPECT_EQ(g->ItemIndex(), -1);
  screen.MoveTo(CellPoint(p, 6));
  screen.Up();
  screen.Pump();
  EXPECT_FALSE(g->DroppedDown());
  EXPECT_EQ(g->ItemIndex(), 6);
  EXPECT_EQ(events, (Events{"item 6", "gallery 6"}));
  EXPECT_TRUE(g->Focused());
}

TEST_F(GalleryTest, TheViewClosesOnFocusLossCancelModeAndAClickElsewhere) {
  auto* edit = new TEdit(form);
  edit->SetParent(form);
  edit->SetBounds(20, 300, 100, 21);
  auto* g = NewGallery(23);
  ShowForm();
  struct Case {
    const char* name;
    std::function<void()> act;
    bool closes;
  } cases[] = {
      {"another control clicked", [&] { screen.Click(edit->ClientToScreen({10, 10})); }, true},
      {"the focus moved", [&] { edit->SetFocus(); }, true},
      {"WM_CANCELMODE", [&] { SendMessage(g->Handle(), WM_CANCELMODE, 0, 0); }, true},
      {"a form-wide cancel mode", [&] { g->Perform(CM_CANCELMODE, 0, 0); }, true},
      {"cancel mode from the view", [&] { g->Perform(CM_CANCELMODE, 0, ToLParam<TControl>(g->Popup())); }, false},
      {"cancel mode from its scroll bar",
       [&] { g->Perform(CM_CANCELMODE, 0, ToLParam<TControl>(g->Popup()->ScrollBar())); }, false},
      {"the view's scroll bar clicked",
       [&] {
         TvxSkinScrollBar* bar = g->Popup()->ScrollBar();
         screen.Click(bar->ClientToScreen({8, bar->Height() - 5}));
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g->SetFocus();
    screen.Pump();
    g->DropDown();
    screen.Pump();
    ASSERT_TRUE(g->DroppedDown());
    c.act();
    screen.Pump();
    EXPECT_EQ(g->DroppedDown(), !c.closes);
    EXPECT_EQ(g->Popup()->Visible(), !c.closes);
    g->CloseUp();
  }
  EXPECT_TRUE(events.empty());
}

TEST_F(GalleryTest, DumpListsTheVisibleCellsAndTheOpenView) {
  auto* g = NewGallery(23);
  g->SetItemIndex(1);
  ShowForm();
  screen.MoveTo(CellPoint(g, 2));
  screen.Pump();
  const TPoint o = g->ClientToScreen({0, 0});
  auto cellLine = [&](int i, const TRect& r) {
    return "cell " + std::to_string(i) + " " + std::to_string(o.X + r.Left) + "," + std::to_string(o.Y + r.Top) +
           "," + std::to_string(o.X + r.Right) + "," + std::to_string(o.Y + r.Bottom);
  };
  TControlDescription d = DescribeControl(g);
  ASSERT_EQ(d.Lines.size(), 10u);
  EXPECT_EQ(d.Lines[0], cellLine(0, {2, 2, 47, 47}));
  EXPECT_EQ(d.Lines[1], cellLine(1, {47, 2, 92, 47}) + " selected=1");
  EXPECT_EQ(d.Lines[2], cellLine(2, {92, 2, 137, 47}) + " hot=1");
  EXPECT_EQ(d.Lines[9], cellLine(9, {182, 47, 227, 92}));
  g->SetFocus();
  g->DropDown();
  screen.Pump();
  const TControlDescription pd = DescribeControl(g->Popup());
  // Two rows of five fully in view, the third cut by the item area's bottom.
  ASSERT_EQ(pd.Lines.size(), 15u);
  EXPECT_NE(pd.Lines[1].find(" selected=1"), std::string::npos);
  EXPECT_EQ(DescribeControl(g).Keys.back(), (std::pair<std::string, std::string>{"dropped", "1"}) );
}

// ---- pixels ---------------------------------------------------------------------------------

TEST_F(GalleryTest, PlainLookOfCells) {
  auto* g = NewGallery(8);
  auto* edit = new TEdit(form);
  edit->SetParent(form);
  edit->SetBounds(20, 300, 100, 21);
  g->SetItemIndex(1);
  ShowForm();
  edit->SetFocus();
  screen.MoveTo(CellPoint(g, 2));
  screen.Pump();
  EXPECT_EQ(At(g, 0, 0), ColorToRGB(clBtnShadow));
  EXPECT_EQ(At(g, 10, 10), ColorToRGB(clWindow));
  EXPECT_EQ(At(g, 60, 20), ColorToRGB(clHighlight));
  // The hot cell has no look of its own without a skin.
  EXPECT_EQ(At(g, 110, 20), ColorToRGB(clWindow));
  // Focused: the focus frame inverts every other pixel of the cell's edge.
  g->SetFocus();
  screen.Pump();
  EXPECT_EQ(At(g, 60, 20), ColorToRGB(clHighlight));
  EXPECT_EQ(At(g, 48, 2), ColorToRGB(clHighlight) ^ 0xFFFFFF);
  EXPECT_EQ(At(g, 49, 2), ColorToRGB(clHighlight));
  // The drop mark, black on the plain button.
  const TRect b = g->PopupButton()->BoundsRect();
  const int cx = b.Width() / 2, cy = b.Height() / 2;
  g->Items().Add();
  g->Items().Add();
  g->Items().Add();
  screen.Pump();
  EXPECT_EQ(At(g->PopupButton(), cx, cy - 3), ColorToRGB(clBtnText));
  EXPECT_EQ(At(g->PopupButton(), cx, cy + 3), ColorToRGB(clBtnText));
  EXPECT_NE(At(g->PopupButton(), cx, cy - 2), ColorToRGB(clBtnText));
  WriteScreen("office_gallery_plain");
}

TEST_F(GalleryTest, PicturesOwnerDrawAndCellsCutByTheViewsEdge) {
  TImageList images(16, 16);
  TBitmap red(16, 16);
  red.Canvas().Brush().SetColor(RGB(200, 30, 30));
  red.Canvas().FillRect({0, 0, 16, 16});
  images.Add(red);
  auto* g = NewGallery(23);
  g->SetImages(&images);
  g->Items()[0].SetImageIndex(0);
  ShowForm();
  // The picture in the middle of its cell (2, 2, 47, 47).
  EXPECT_EQ(At(g, 24, 24), TColor(RGB(200, 30, 30)));
  EXPECT_EQ(At(g, 24, 6), ColorToRGB(clWindow));
  EXPECT_EQ(At(g, 69, 24), ColorToRGB(clWindow));
  // The owner draw gets each cell in view with its rectangle less 2.
  std::vector<std::pair<int, TRect>> drawn;
  g->OnDrawItem = [&](TCanvas&, int index, TRect& r) { drawn.push_back({index, r}); };
  g->Invalidate();
  screen.Pump();
  ASSERT_EQ(drawn.size(), 10u);
  EXPECT_EQ(drawn[1], (std::pair<int, TRect>{1, {49, 4, 90, 45}}));
  EXPECT_EQ(drawn[9].first, 9);
  g->OnDrawItem = nullptr;
  // A view scrolled part way through its first row: the cell stops at the
  // item area, the frame stays.
  g->SetFocus();
  g->DropDown();
  TvxSkinPopupOfficeGallery* p = g->Popup();
  p->SetItemIndex(0);
  p->ScrollTo(20);
  screen.Pump();
  ASSERT_EQ(p->ScrollPos(), 20);
  EXPECT_EQ(At(p, 10, 0), ColorToRGB(clBtnShadow));
  EXPECT_EQ(At(p, 10, 1), ColorToRGB(clWindow));
  EXPECT_EQ(At(p, 10, 2), ColorToRGB(clHighlight));
  EXPECT_EQ(At(p, 10, 26), ColorToRGB(clHighlight));
  EXPECT_EQ(At(p, 10, 27), ColorToRGB(clWindow));
}

// A skin of flat colours: the frame red around green, the hot-or-selected
// piece blue, the focused piece yellow.
constexpr TColor kFrame = 0x0000FF, kClient = 0x00FF00, kActive = 0xFF0000, kFocus = 0x00FFFF;

void BuildCellSkin(TvxSkinData& data, TColor active = kActive) {
  MemSkin s(data);
  const int pic = s.AddPicture(80, 40, [active](int x, int y) -> TColor {
    if (x < 40) return x < 2 || y < 2 || x >= 38 || y >= 38 ? kFrame : kClient;
    return x < 60 ? active : kFocus;
  });
  auto& d = s.Add<TvxDataSkinListBox>("listbox");
  SetNine(d, pic, {0, 0, 40, 40}, 2, 2, 2, 2);
  d.activeitemrect = {40, 0, 60, 20};
  d.focusitemrect = {60, 0, 80, 20};
  d.itemtextrect = {2, 2, 18, 18};
  s.Commit();
}

int Channel(TColor c, int shift) { return int((c >> shift) & 0xFF); }

TEST_F(GalleryTest, SkinnedCellsSelectedFocusedAndHotAtAlpha150) {
  auto* skin = new TvxSkinData(form);
  BuildCellSkin(*skin);
  auto* edit = new TEdit(form);
  edit->SetParent(form);
  edit->SetBounds(20, 300, 100, 21);
  auto* g = NewGallery(8);
  g->SetSkinData(skin);
  g->SetItemIndex(1);
  ShowForm();
  edit->SetFocus();
  screen.MoveTo(CellPoint(g, 2));
  screen.Pump();
  EXPECT_EQ(At(g, 0, 0), kFrame);
  EXPECT_EQ(At(g, 20, 20), kClient);
  EXPECT_EQ(At(g, 60, 20), kActive);
  // 150/255 of the blue over the green.
  const TColor hot = At(g, 110, 20);
  for (int shift : {0, 8, 16}) {
    const int want = (Channel(kActive, shift) * 150 + Channel(kClient, shift) * 105 + 127) / 255;
    EXPECT_NEAR(Channel(hot, shift), want, 1) << shift;
  }
  g->SetFocus();
  screen.Pump();
  EXPECT_EQ(At(g, 60, 20), kFocus);
}

// Cells keep their selection and hot pictures between paints. Skins of the
// same geometry and another selection colour, loaded one after the other
// into the same skin data, and the selected and hot cells moving, always show
// the colour of the skin loaded last.
TEST_F(GalleryTest, KeptCellPicturesFollowSkinLoadsAndCellChanges) {
  auto* skin = new TvxSkinData(form);
  auto* edit = new TEdit(form);
  edit->SetParent(form);
  edit->SetBounds(20, 300, 100, 21);
  auto* g = NewGallery(8);
  g->SetSkinData(skin);
  ShowForm();
  edit->SetFocus();
  screen.MoveTo({490, 390});
  struct Step {
    TColor active;
    int selected, hot;
  };
  const Step steps[] = {{kActive, 1, 2}, {0x808080, 1, 2}, {0x808080, 2, 1}, {kActive, 2, 1}, {kActive, 3, 4}};
  TColor loaded = clNone;
  for (const Step& st : steps) {
    if (st.active != loaded) {
      // A new content in the same skin data (its pictures may come back at
      // the addresses of the old ones), not announced to the control.
      skin->ClearSkin();
      BuildCellSkin(*skin, loaded = st.active);
      g->Invalidate();
    }
    g->SelectItem(st.selected);
    g->SetHotItem(st.hot);
    screen.Pump();
    const std::string what = std::to_string(st.active) + " " + std::to_string(st.selected);
    const TRect sel = g->CellOf(st.selected).ItemRect, hot = g->CellOf(st.hot).ItemRect;
    EXPECT_EQ(At(g, sel.Left + 13, sel.Top + 18), st.active) << what;
    const TColor h = At(g, hot.Left + 13, hot.Top + 18);
    for (int shift : {0, 8, 16}) {
      const int want = (Channel(st.active, shift) * 150 + Channel(kClient, shift) * 105 + 127) / 255;
      EXPECT_NEAR(Channel(h, shift), want, 1) << what << " " << shift;
    }
  }
}

TEST_F(GalleryTest, BuiltinSkinCellsAndTheView) {
  auto* skin = new TvxSkinData(form);
  LoadBuiltinSkin(*skin, 0);
  auto* edit = new TEdit(form);
  edit->SetParent(form);
  edit->SetBounds(20, 300, 100, 21);
  auto* g = NewGallery(23);
  g->SetSkinData(skin);
  g->SetItemIndex(0);
  ShowForm();
  edit->SetFocus();
  screen.MoveTo(CellPoint(g, 1));
  screen.Pump();
  ASSERT_NE(g->DefIndex(), -1);
  const TRect c0 = g->CellOf(0).ItemRect, c1 = g->CellOf(1).ItemRect, c2 = g->CellOf(2).ItemRect;
  for (int dy : {c0.Height() / 2, 6}) {
    const TColor sel = At(g, c0.Left + 20, c0.Top + dy);
    const TColor hot = At(g, c1.Left + 20, c1.Top + dy);
    const TColor plain = At(g, c2.Left + 20, c2.Top + dy);
    EXPECT_NE(sel, plain);
    for (int shift : {0, 8, 16}) {
      const int want = (Channel(sel, shift) * 150 + Channel(plain, shift) * 105 + 127) / 255;
      EXPECT_NEAR(Channel(hot, shift), want, 2) << shift;
    }
  }
  g->SetFocus();
  g->DropDown();
  screen.Pump();
  ASSERT_TRUE(g->DroppedDown());
  EXPECT_EQ(g->Popup()->DefIndex(), g->DefIndex());
  WriteScreen("office_gallery_skinned");
}

TEST_F(GalleryTest, OnASkinnedFormTheViewFollowsTheFormsSkin) {
  auto* skinned = new TForm(Application);
  skinned->SetBounds(60, 60, 400, 300);
  auto* v = new TvxVelmora(skinned);
  auto* skin = new TvxSkinData(skinned);
  LoadBuiltinSkin(*skin, 1);
  v->SetSkinData(skin);
  auto* g = new TvxSkinOfficeGallery(skinned);
  g->SetParent(skinned);
  g->SetBounds(10, 10, 250, 100);
  for (int i = 0; i < 23; ++i) g->Items().Add();
  skinned->Show();
  screen.Pump();
  EXPECT_TRUE(g->FollowsFormSkin());
  EXPECT_NE(g->DefIndex(), -1);
  g->SetFocus();
  g->DropDown();
  screen.Pump();
  ASSERT_TRUE(g->DroppedDown());
  EXPECT_TRUE(g->Popup()->FollowsFormSkin());
  EXPECT_EQ(g->Popup()->SkinData(), skin);
  EXPECT_NE(g->Popup()->DefIndex(), -1);
  EXPECT_NE(g->Popup()->ScrollBar()->DefIndex(), -1);
}

}  // namespace
}  // namespace vx::test

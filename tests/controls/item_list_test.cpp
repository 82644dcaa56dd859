// TvxSkinItemList: layout of items and headers, the scroll bar's range and
// life, bringing items into view, page keys across headers, hot tracking, the
// size rule, the wheel and the selection's bounds, on a small list of its own.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "controls/item_list.h"
#include "controls/skin_scrollbar.h"
#include "platform/gfx/surface.h"
#include "skin/vxSkinControlsLists.h"
#include "tests/controls/controls_fixture.h"

namespace vx::test {
namespace {

// Each character one item: 'i' an item, 'h' a header, 'd' a disabled item.
class TTestList : public TvxSkinItemList {
 public:
  // One row's state: whether it is a header, whether it can be chosen, and the place that the
  // list's layout writes into.
  struct TItem {
    bool header = false, enabled = true;
    TvxItemPlace place;
  };
  explicit TTestList(TComponent* owner) : TvxSkinItemList(owner) {}
  // Replaces every item from the kinds string, e.g. "hid" gives a header, an enabled item and a
  // disabled item. ItemsChanged then tells the list that its items changed.
  void SetKinds(const std::string& kinds) {
    items.clear();
    for (char k : kinds) items.push_back({k == 'h', k != 'd', {}});
    ItemsChanged();
  }
  int ItemCount() const override { return int(items.size()); }
  bool ItemIsHeader(int i) const override { return items[size_t(i)].header; }
  bool ItemEnabled(int i) const override { return items[size_t(i)].enabled; }
  // The list writes its layout results through this const accessor, which is why items is mutable.
  TvxItemPlace& ItemPlace(int i) const override { return items[size_t(i)].place; }
  std::string ItemText(int i) const override { return std::to_string(i); }
  using TvxSkinItemList::ListArea;
  using TvxSkinItemList::SetKeepFaces;
  mutable std::vector<TItem> items;
  // The indexes passed to ItemReleased, in order, so a test can check which item a mouse release
  // acted on.
  std::vector<int> released;

 protected:
  // Calls the base first so its handling of the release still runs, then records the index.
  void ItemReleased(int index) override {
    TvxSkinItemList::ItemReleased(index);
    released.push_back(index);
  }
  // Flat colours: selected red, header blue, others green.
  void DrawItem(TCanvas& c, int i) override {
    // The colour comes from the place the list filled in, so a pixel read shows whether that row
    // was laid out, selected or a header.
    const TvxItemPlace& p = items[size_t(i)].place;
    c.Brush().SetColor(p.Selected ? clRed : items[size_t(i)].header ? clBlue : clGreen);
    c.FillRect(p.ItemRect);
  }
};

class ItemListTest : public ControlsTest {
 protected:
  // Every test here gets a 400 x 400 form to hold one list.
  void SetUp() override {
    ControlsTest::SetUp();
    MakeForm(400, 400);
  }
  // A plain list at (10, 10): ItemsRect (2, 2, w - 2, h - 2).
  TTestList* NewList(const std::string& kinds, int h = 150) {
    list = new TTestList(form);
    list->SetParent(form);
    list->SetBounds(10, 10, 150, h);
    list->SetKinds(kinds);
    // The form is shown and pumped so the list is painted before any test reads pixels from it.
    ShowForm();
    return list;
  }
  TRect Rect(int i) { return list->ItemPlace(i).ItemRect; }
  // A screen point 5 pixels inside the item's left edge and halfway down it, so a mouse move or
  // click there lands on that item alone.
  TPoint Mid(int i) { return ScreenOf(list, Rect(i).Left + 5, Rect(i).Top + Rect(i).Height() / 2); }
  TTestList* list = nullptr;
};

// ---- layout ---------------------------------------------------------------------------------

TEST_F(ItemListTest, RowsOfItemsAndHeadersFromTheTopOfTheItemArea) {
  // Rows are 20 high for a header and 30 for an item, enabled or not, stacked from ItemsRect.Top
  // with no gap.
  NewList("hiihdi");
  EXPECT_EQ(list->ItemsRect().Top, 2);
  EXPECT_EQ(list->ItemsRect().Bottom, 148);
  // Top and bottom of each row; the last one runs below the area.
  const int rows[][2] = {{2, 22}, {22, 52}, {52, 82}, {82, 102}, {102, 132}, {132, 162}};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Rect(i), (TRect{2, rows[i][0], list->ItemsRect().Right, rows[i][1]}));
    EXPECT_TRUE(list->ItemPlace(i).InView);
  }
  EXPECT_EQ(list->ContentBottom(), 162);
  // The items are taller than the area: a scroll bar narrows the rows.
  ASSERT_NE(list->ScrollBar(), nullptr);
  EXPECT_EQ(list->ItemsRect().Right, 148 - list->ScrollBar()->Width());
  // Scrolling stops at the end of the content.
  list->ScrollTo(100);
  // The content is 160 high (162 - 2) in a 146 high area, so the largest position is 160 - 146 =
  // 14, and the last row's bottom, 162 - 14 = 148, meets the area's bottom.
  EXPECT_EQ(list->ScrollPos(), 14);
  EXPECT_EQ(list->LastVisibleBottom(), 148);
}

TEST_F(ItemListTest, HeightsOfZeroOrLessAreRefused) {
  NewList("iihi");
  // Each setter is called with zero and with a negative value, and the defaults of 30 and 20 must
  // survive all four calls.
  for (int v : {0, -5}) {
    list->SetItemHeight(v);
    list->SetHeaderHeight(v);
  }
  EXPECT_EQ(list->ItemHeight(), 30);
  EXPECT_EQ(list->HeaderHeight(), 20);
  list->SetItemHeight(40);
  list->SetHeaderHeight(10);
  list->LayoutItems();
  // Item 3 comes after rows of 40, 40 and a header of 10, so it runs from 2 + 90 = 92 to 132. The
  // content, 130, fits in 146, so no scroll bar narrows the right edge.
  EXPECT_EQ(Rect(3), (TRect{2, 92, 148, 132}));
}

// ---- the scroll bar -----------------------------------------------------------------------------

TEST_F(ItemListTest, TheScrollBarExistsExactlyWhileTheItemsAreTallerThanTheArea) {
  // The area is 146 high: four items (120) fit, five (150) do not; 73 + 73
  // fit exactly.
  struct Case {
    const char* kinds;
    int itemHeight;
    bool bar;
    // Max is the content height less one and page is the area height. For example, five items of
    // 30 give 150 - 1 = 149 with a page of 146, and a leading header adds 20 to give 169.
    int max, page;
  } cases[] = {
      {"iiii", 30, false, 0, 0},
      {"iiiii", 30, true, 149, 146},
      {"hiiiii", 30, true, 169, 146},
      {"ii", 73, false, 0, 0},
      {"iii", 73, true, 218, 146},
  };
  NewList("");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kinds + std::string(" ") + std::to_string(c.itemHeight));
    list->SetItemHeight(c.itemHeight);
    list->SetKinds(c.kinds);
    TvxSkinScrollBar* bar = list->ScrollBar();
    ASSERT_EQ(bar != nullptr, c.bar);
    if (!bar) continue;
    EXPECT_EQ(bar->Kind(), sbVertical);
    EXPECT_EQ(bar->Min(), 0);
    EXPECT_EQ(bar->Max(), c.max);
    EXPECT_EQ(bar->PageSize(), c.page);
    EXPECT_EQ(bar->SmallChange(), c.itemHeight);
    EXPECT_EQ(bar->LargeChange(), c.page);
    EXPECT_EQ(bar->BoundsRect(), (TRect{148 - bar->Width(), 2, 148, 148}));
    EXPECT_TRUE(bar->Visible());
  }
  // Freed again once everything fits; a scrolled list comes back to the top.
  list->SetItemHeight(30);
  list->SetKinds("iiiiiiii");
  // Eight items are 240 high in 146, so bringing the last one into view scrolls down. Two items
  // then fit, and the position must fall back to 0.
  list->ScrollIntoView(7);
  ASSERT_GT(list->ScrollPos(), 0);
  list->SetKinds("ii");
  EXPECT_EQ(list->ScrollBar(), nullptr);
  EXPECT_EQ(list->ScrollPos(), 0);
  EXPECT_EQ(list->ItemsRect().Right, 148);
}

TEST_F(ItemListTest, TheScrollBarMovesTheItemsAndNeverPastTheLastOne) {
  NewList("iiiiiiiiii");  // 300 pixels in 146
  TvxSkinScrollBar* bar = list->ScrollBar();
  ASSERT_NE(bar, nullptr);
  // At position 40, item 0 spans -38 to -8 and is out of view. Item 6 spans 142 to 172 and counts
  // as in view though the area's bottom at 148 cuts it. Item 7 starts at 172.
  bar->SetPosition(40);
  EXPECT_EQ(list->ScrollPos(), 40);
  EXPECT_EQ(Rect(0).Top, 2 - 40);
  EXPECT_FALSE(list->ItemPlace(0).InView);
  EXPECT_TRUE(list->ItemPlace(1).InView);
  EXPECT_TRUE(list->ItemPlace(6).InView);  // partly
  EXPECT_FALSE(list->ItemPlace(7).InView);
  EXPECT_EQ(list->LastVisibleBottom(), Rect(6).Bottom);
  bar->SetPosition(10000);
  // A position past the range stops at the content, 300, less the area, 146.
  EXPECT_EQ(list->ScrollPos(), 154);
  EXPECT_EQ(Rect(9).Bottom, list->ItemsRect().Bottom);
  // The wheel steps by an item.
  bar->SetPosition(0);
  screen.MoveTo(ScreenOf(list, 50, 50));
  // A notch of -120 moves down by one item height, 30, and a notch of +120 moves back.
  screen.Wheel(-120);
  screen.Pump();
  EXPECT_EQ(list->ScrollPos(), 30);
  screen.Wheel(120);
  screen.Pump();
  EXPECT_EQ(list->ScrollPos(), 0);
}

// ---- bringing items into view ----------------------------------------------------------------

TEST_F(ItemListTest, ScrollIntoViewMeetsTheNearerEdgeOfTheArea) {
  // Each case starts at a scroll position and expects the position after bringing one item into
  // view. For example, item 5 of ten ends at 180 in the content, and 180 - 146 = 34. Item 1 after
  // a leading header goes to 0 rather than to its own top of 20, so the header shows with it.
  struct Case {
    const char* name;
    const char* kinds;
    int itemHeight;
    int from;  // scroll position before
    int index;
    int pos;   // after
  } cases[] = {
      {"below: its bottom on the area's bottom", "iiiiiiiiii", 30, 0, 5, 34},
      {"the last item: the end of the content", "iiiiiiiiii", 30, 0, 9, 154},
      {"above: its top on the area's top", "iiiiiiiiii", 30, 154, 2, 60},
      {"the first item: the top", "iiiiiiiiii", 30, 100, 0, 0},
      {"in view: no move", "iiiiiiiiii", 30, 40, 3, 40},
      {"item 1 after a header: the very top", "hiiiiiiiii", 30, 100, 1, 0},
      {"item 2 after a header: its own top", "hiiiiiiiii", 30, 100, 2, 50},
      {"an exactly fitting list does not move", "ii", 73, 0, 1, 0},
  };
  NewList("");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    list->SetItemHeight(c.itemHeight);
    list->SetKinds(c.kinds);
    list->ScrollTo(c.from);
    // Checks each case's start, because ScrollTo clamps to the range of the kinds just set.
    ASSERT_EQ(list->ScrollPos(), c.from);
    list->ScrollIntoView(c.index);
    EXPECT_EQ(list->ScrollPos(), c.pos);
    EXPECT_TRUE(list->ItemPlace(c.index).InView);
  }
}

TEST_F(ItemListTest, AnItemBroughtUpFromBelowEndsOnTheAreasBottomWhateverTheMargins) {
  // A section with a thin top and a thick bottom border: the item area is
  // (3, 4, w - 3, h - 12).
  auto* skin = new TvxSkinData(form);
  MemSkin m(*skin);
  const int pic = m.AddPicture(40, 40, [](int, int) { return clWhite; });
  SetNine(m.Add<TvxDataSkinListBox>("itemlist"), pic, {0, 0, 40, 40}, 3, 4, 3, 12);
  m.Commit();
  NewList("iiiiiiiiii");
  list->SetSkinDataName("itemlist");
  list->SetSkinData(skin);
  screen.Pump();
  ASSERT_NE(list->DefIndex(), -1);
  list->LayoutItems();
  EXPECT_EQ(list->ItemsRect().Top, 4);
  EXPECT_EQ(list->ItemsRect().Bottom, 150 - 12);
  // The area is 134 high (4 to 138), so item 4 ends at 150 in the content and needs position 16.
  // The check shows that the thick bottom border is taken from the area rather than assumed to be
  // 2.
  for (int i : {4, 6, 9}) {
    SCOPED_TRACE(i);
    list->ScrollTo(0);
    list->ScrollIntoView(i);
    EXPECT_EQ(Rect(i).Bottom, list->ItemsRect().Bottom);
  }
}

// The paint's bitmap is left uncleared only where the image writes every
// pixel: whatever memory a paint gets, the list shows the same pixels, in the
// plain look, with a kept face that fills it and with one that leaves its
// client part out.
TEST_F(ItemListTest, RepaintsShowTheSamePixelsWhateverMemoryThePaintGets) {
  auto* skin = new TvxSkinData(form);
  MemSkin m(*skin);
  // The picture's colour changes with x and y, so a face drawn from the wrong part of the picture
  // shows different pixels.
  const int pic = m.AddPicture(40, 40, [](int x, int y) { return RGB(x * 6, y * 6, 90); });
  SetNine(m.Add<TvxDataSkinListBox>("full"), pic, {0, 0, 40, 40}, 3, 4, 3, 12);
  auto& open = m.Add<TvxDataSkinListBox>("open");
  SetNine(open, pic, {0, 0, 40, 40}, 3, 4, 3, 12);
  open.clientrect = {3, 4, 3, 28};
  m.Commit();
  constexpr int kW = 150, kH = 70;
  NewList("i", kH);  // one row: the rest of the item area is background
  list->SetItemIndex(0);
  list->SetKeepFaces(true);
  auto pixels = [&] {
    std::vector<TColor> v;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) v.push_back(At(list, x, y));
    return v;
  };
  // An empty name with no skin data gives the plain look. "full" and "open" use the two skinned
  // sections.
  for (const char* name : {"", "full", "open"}) {
    SCOPED_TRACE(name);
    list->SetSkinDataName(name);
    list->SetSkinData(*name ? skin : nullptr);
    screen.Pump();
    ASSERT_EQ(list->DefIndex() != -1, *name != 0);
    // The reference comes from the first paint after the look changes, and each later repaint must
    // match it pixel for pixel.
    const std::vector<TColor> first = pixels();
    for (uint8_t junk : {0x00, 0xFF, 0x5A}) {
      // Memory of the paint's size, dirtied, for the next paint to take up.
      for (int k = 0; k < 2; ++k) {
        auto s = TSurface::Create(kW, kH, TPixelFormat::pf32bit, TSurfaceFill::Uninitialized);
        // Each round fills two surfaces with two different bytes, junk and junk + 1, before the
        // list repaints. For 0xFF, junk + 1 is 256, which memset converts to 0x00.
        std::memset(s->Bits(), junk + k, s->Stride() * size_t(kH));
      }
      list->Invalidate();
      // Update paints the invalidated list at once rather than waiting for the pump.
      list->Update();
      EXPECT_EQ(pixels(), first) << int(junk);
    }
  }
}

// ---- selection --------------------------------------------------------------------------------

TEST_F(ItemListTest, ItemIndexTakesMinusOneOrAnExistingItem) {
  NewList("iiii");
  list->SetItemIndex(2);
  EXPECT_TRUE(list->ItemPlace(2).Selected);
  // An index past the last item is ignored and the selection stays as it was. Any negative value
  // clears the selection to -1.
  list->SetItemIndex(4);  // no such item
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_TRUE(list->ItemPlace(2).Selected);
  for (int none : {-1, -7}) {
    list->SetItemIndex(2);
    list->SetItemIndex(none);
    EXPECT_EQ(list->ItemIndex(), -1);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(list->ItemPlace(i).Selected) << i;
  }
}

TEST_F(ItemListTest, NextAndPreviousSkipHeadersAndDisabledItems) {
  NewList("hidhi");
  // In "hidhi" the selectable items are 1 and 4. Next from none reaches 1, then skips the disabled
  // 2 and the header 3 to reach 4, then stays at 4. Previous goes back to 1 and stays there.
  struct Step {
    bool next;
    int to;
  } steps[] = {{true, 1}, {true, 4}, {true, 4}, {false, 1}, {false, 1}};
  for (const Step& s : steps) {
    if (s.next) list->SelectNextItem();
    else list->SelectPrevItem();
    EXPECT_EQ(list->ItemIndex(), s.to);
  }
}

TEST_F(ItemListTest, APageStepCrossesAtMostOneHeader) {
  // 150 high in a 154 high list: a page of five rows.
  struct Case {
    // For example, "iiihiiiiiiii" paged down from 0 stops at 4, the first item after the header at
    // 3. With no headers, down from 0 reaches 6: one step to item 1, then five rows on. Up from 9
    // across the header at 6 stops at 5.
    const char* name;
    const char* kinds;
    int from;
    bool down;
    int to;
  } cases[] = {
      {"down three rows above a header", "iiihiiiiiiii", 0, true, 4},
      {"down without headers: the page after the next item", "iiiiiiiiiiii", 0, true, 6},
      {"down from none", "hiiiiiiiiiii", -1, true, 1},
      {"down at the end", "iiii", 3, true, 3},
      {"down over disabled items", "iiiiiddiiii", 2, true, 8},
      {"up across a header", "iiiiiihiiiii", 9, false, 5},
      {"up without headers", "iiiiiiiiiiii", 9, false, 3},
      {"up to a leading header's first item", "hiiiiiiiiiii", 4, false, 1},
      {"up at the top", "iiii", 0, false, 0},
  };
  NewList("", 154);
  ASSERT_EQ(list->ItemsRect().Height(), 150);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    list->SetKinds(c.kinds);
    // Setting -1 clears the selection first, so "down from none" starts with nothing selected and
    // reaches 1, the first item after the leading header.
    list->SetItemIndex(c.from);
    if (c.down) list->SelectItemPageDown();
    else list->SelectItemPageUp();
    EXPECT_EQ(list->ItemIndex(), c.to);
  }
}

TEST_F(ItemListTest, PageKeysArriveThroughTheFocus) {
  NewList("iiihiiiiiiii", 154);
  list->SetFocus();
  list->SetItemIndex(0);
  // This is the list from the page test. Page down from 0 stops at 4 after the header, down goes
  // to 5, and page up from 5 stops at 2, the item before the header at 3.
  screen.Press(VK_NEXT);
  screen.Pump();
  EXPECT_EQ(list->ItemIndex(), 4);
  screen.Press(VK_DOWN);
  screen.Pump();
  EXPECT_EQ(list->ItemIndex(), 5);
  screen.Press(VK_PRIOR);
  screen.Pump();
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_EQ(list->Perform(WM_GETDLGCODE), LRESULT(DLGC_WANTARROWS));
}

// ---- the mouse --------------------------------------------------------------------------------

TEST_F(ItemListTest, HoveringSelectsOnlyANewSelectableItem) {
  NewList("hidii");
  struct Step {
    const char* name;
    std::function<void()> act;
    int index;
  } steps[] = {
      {"over an item", [&] { screen.MoveTo(Mid(1)); }, 1},
      {"over a disabled item", [&] { screen.MoveTo(Mid(2)); }, 1},
      {"over a header", [&] { screen.MoveTo(Mid(0)); }, 1},
      {"the keys move on", [&] { list->SelectNextItem(); }, 3},
      {"back over the item last hovered", [&] { screen.MoveTo(Mid(1)); }, 3},
      {"over another item", [&] { screen.MoveTo(Mid(4)); }, 4},
      {"and back", [&] { screen.MoveTo(Mid(1)); }, 1},
  };
  // Hovering changes the selection only on reaching a selectable item other than the last hot one.
  // So returning to item 1 after the keys moved to 3 leaves 3 selected, and item 1 counts as new
  // again only after 4 is hovered.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.act();
    screen.Pump();
    EXPECT_EQ(list->ItemIndex(), s.index);
  }
  // The last hot item is the one last hovered, 1, whatever the keys selected.
  EXPECT_EQ(list->LastHotIndex(), 1);
}

TEST_F(ItemListTest, APressFocusesAndSelectsAndTheReleaseActsOnTheItemUnderTheMouse) {
  NewList("hiiii");
  screen.MoveTo(Mid(1));
  screen.Down();
  screen.Pump();
  EXPECT_TRUE(list->Focused());
  EXPECT_EQ(list->ItemIndex(), 1);
  screen.MoveTo(Mid(3));
  screen.Up();
  screen.Pump();
  // The release happened over item 3, and that index is recorded rather than the pressed item 1.
  EXPECT_EQ(list->released, (std::vector<int>{3}));
  // A release over a header or outside the items does nothing.
  screen.Click(Mid(0));
  // Point (1, 1) is in the frame, outside ItemsRect.
  screen.Click(ScreenOf(list, 1, 1));
  screen.Pump();
  EXPECT_EQ(list->released, (std::vector<int>{3}));
}

TEST_F(ItemListTest, ItemFromPointNeverFindsADisabledItemOrOneOutsideTheArea) {
  NewList("idi");
  // The rows of "idi" are: item 0 from 2 to 32, the disabled item 1 from 32 to 62, and item 2 from
  // 62 to 92. A y of 120 is below the content.
  EXPECT_EQ(list->ItemFromPoint(10, 10), 0);
  EXPECT_EQ(list->ItemFromPoint(10, 40), -1);
  EXPECT_EQ(list->ItemFromPoint(10, 70), 2);
  EXPECT_EQ(list->ItemFromPoint(1, 10), -1);  // the frame
  EXPECT_EQ(list->ItemFromPoint(10, 120), -1);
}

// ---- size -------------------------------------------------------------------------------------

TEST_F(ItemListTest, GrowingAListScrolledToItsEndPullsTheItemsDown) {
  NewList("iiiiiiiiii");
  list->ScrollIntoView(9);
  ASSERT_EQ(list->ScrollPos(), 154);
  // At 250 high the area is 246 and the largest position is 300 - 246 = 54, so item 9 stays on the
  // area's bottom. At 400 high the area of 396 holds all 300, and the position becomes 0.
  struct Case {
    int height, pos;
  } cases[] = {{250, 54}, {400, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    list->SetHeight(c.height);
    // The pump delivers the resize before the position is read.
    screen.Pump();
    EXPECT_EQ(list->ScrollPos(), c.pos);
    list->LayoutItems();
    if (c.pos > 0) EXPECT_EQ(Rect(9).Bottom, list->ItemsRect().Bottom);
    else EXPECT_EQ(Rect(0).Top, 2);
  }
  // Once the area holds all 300, the scroll bar is freed.
  EXPECT_EQ(list->ScrollBar(), nullptr);
}

// ---- painting ---------------------------------------------------------------------------------

TEST_F(ItemListTest, ThePlainLookIsAFramedWindowWithTheItemsClippedToTheArea) {
  // The rows of "hiiiiii" are: the header from 2 to 22 in blue, item 1 from 22 to 52 in green, and
  // the selected item 2 from 52 to 82 in red. Item 5 runs from 142 to 172, past the area's bottom
  // at 148.
  NewList("hiiiiii");
  list->SetItemIndex(2);
  EXPECT_EQ(At(list, 0, 0), ColorToRGB(clBtnShadow));
  EXPECT_EQ(At(list, 149, 149), ColorToRGB(clBtnShadow));
  // Pixel (1, 1) lies between the one-pixel frame and the item area, which starts at 2.
  EXPECT_EQ(At(list, 1, 1), ColorToRGB(clWindow));
  EXPECT_EQ(At(list, 10, 10), ColorToRGB(clBlue));
  EXPECT_EQ(At(list, 10, 30), ColorToRGB(clGreen));
  EXPECT_EQ(At(list, 10, 60), ColorToRGB(clRed));
  // The item running past the area stops at its bottom.
  EXPECT_EQ(At(list, 10, 147), ColorToRGB(clGreen));
  EXPECT_EQ(At(list, 10, 148), ColorToRGB(clWindow));
}

}  // namespace
}  // namespace vx::test

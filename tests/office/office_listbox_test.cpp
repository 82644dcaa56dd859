// TvxSkinOfficeListBox and TvxSkinOfficeComboBox: the faults of sizes and
// indexes, events of selection and check boxes, the combo's parts, the
// dropped list's size and place, the press-drag-release commit, auto-scroll
// on the clock, the fade, closing without commit, dump lines and pixels of
// the plain and a built-in look.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "controls/skin_scrollbar.h"
#include "office/office_combobox.h"
#include "office/office_listbox.h"
#include "platform/framework/describe.h"
#include "platform/framework/stdctrls.h"
#include "raster/skin_draw.h"
#include "skin/vxSkinControlsLists.h"
#include "tests/controls/controls_fixture.h"

namespace vx::test {
namespace {

using Events = std::vector<std::string>;

class OfficeListTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    MakeForm(500, 400);
  }
  // Items "i0", "i1", ...; every event lands in events.
  void Fill(TvxSkinOfficeListBox* l, int n) {
    // Each item's OnClick captures its own loop index, so "item 2" names the handler that fired
    // regardless of ItemIndex; a second Fill on the same list numbers from 0 again, which repeats
    // captions and item event names, so tests rely on positions only.
    for (int i = 0; i < n; ++i) {
      TvxSkinOfficeItem* it = l->Items().Add();
      it->SetCaption("i" + std::to_string(i));
      it->OnClick = [this, l, i](TObject* s) { events.push_back("item " + std::to_string(i) + Who(s, l)); };
    }
    // log builds a handler that reads ItemIndex when the event fires, so "itemclick 3" proves the
    // index was already 3 by then; Who adds " wrong sender" when the sender is not the list.
    auto log = [this, l](const std::string& what) {
      return [this, l, what](TObject* s) { events.push_back(what + std::to_string(l->ItemIndex()) + Who(s, l)); };
    };
    // Both list-level handlers are reassigned on every Fill with equal behaviour, so refilling a
    // list keeps the logging intact.
    l->OnItemClick = log("itemclick ");
    l->OnItemCheckClick = log("check ");
  }
  // An empty suffix for the expected sender keeps the expected strings short, while any other
  // sender makes the whole comparison fail.
  static std::string Who(TObject* s, TObject* want) { return s == want ? "" : " wrong sender"; }
  // The form is passed as owner and parent; the list sits at (20,20) with the given size, so most
  // item rects below are offset from there.
  TvxSkinOfficeListBox* NewList(int n, int w = 150, int h = 150) {
    auto* l = new TvxSkinOfficeListBox(form);
    l->SetParent(form);
    l->SetBounds(20, 20, w, h);
    Fill(l, n);
    return l;
  }
  // The combo is 120x41 and its list is filled through ListBox(); its Click, Change and CloseUp
  // handlers log the combo's ItemIndex at firing time.
  TvxSkinOfficeComboBox* NewCombo(int n, int x = 20, int y = 20) {
    auto* c = new TvxSkinOfficeComboBox(form);
    c->SetParent(form);
    c->SetBounds(x, y, 120, 41);
    Fill(c->ListBox(), n);
    c->OnClick = [this, c](TObject* s) { events.push_back("click " + std::to_string(c->ItemIndex()) + Who(s, c)); };
    c->OnChange = [this, c](TObject* s) { events.push_back("change " + std::to_string(c->ItemIndex()) + Who(s, c)); };
    c->OnCloseUp = [this, c](TObject* s) { events.push_back("closeup" + Who(s, c)); };
    return c;
  }
  // The screen point in the middle of item i of a list.
  TPoint ItemPoint(TvxSkinOfficeListBox* l, int i, int dx = -1) {
    l->LayoutItems();
    const TRect r = l->Items()[i].ItemRect();
    return l->ClientToScreen({dx < 0 ? r.Left + r.Width() / 2 : r.Left + dx, r.Top + r.Height() / 2});
  }
  // The indexes whose Selected flag is set, in order, so a test can check that one item or none is
  // marked independently of ItemIndex.
  std::vector<int> Marked(TvxSkinOfficeListBox* l) {
    std::vector<int> s;
    for (int i = 0; i < l->Items().Count(); ++i)
      if (l->Items()[i].Selected()) s.push_back(i);
    return s;
  }
  Events events;
};

// ---- the list box: sizes, indexes, events -------------------------------------------------------

TEST_F(OfficeListTest, HeightsOfZeroOrLessAreIgnored) {
  // The values 0, -1 and -30 all leave the defaults of 30 for rows and 20 for headers in place.
  auto* l = NewList(20);
  ShowForm();
  for (int v : {0, -1, -30}) {
    l->SetItemHeight(v);
    l->SetHeaderHeight(v);
    EXPECT_EQ(l->ItemHeight(), 30) << v;
    EXPECT_EQ(l->HeaderHeight(), 20) << v;
  }
  // Paging divides by the row height: still pages.
  l->SetFocus();
  // Focus first so the key reaches the list; with a height of zero the page size could not be
  // derived.
  screen.Press(VK_NEXT);
  screen.Pump();
  EXPECT_GT(l->ItemIndex(), 0);
}

TEST_F(OfficeListTest, IndexesPastTheItemsAreKeptAndMarkNothing) {
  // An empty list, so any index set now is out of range.
  auto* l = NewList(0);
  // Before any item exists.
  l->SetItemIndex(2);
  // ItemIndex reports -1 while PendingIndex keeps the requested 2 for later.
  EXPECT_EQ(l->ItemIndex(), -1);
  EXPECT_EQ(l->PendingIndex(), 2);
  // Two items are still not enough for index 2, so nothing may be marked.
  Fill(l, 2);
  EXPECT_TRUE(Marked(l).empty());
  // The item that comes to stand at the index is the selected one, quietly.
  Fill(l, 1);
  // The third item, captioned "i0" by the second Fill, stands at index 2 and takes the pending
  // index without any event.
  EXPECT_EQ(l->ItemIndex(), 2);
  EXPECT_EQ(Marked(l), (std::vector<int>{2}));
  EXPECT_TRUE(events.empty());
  // Past the items: the old selection goes, nothing is marked, no event.
  l->SetItemIndex(7);
  EXPECT_EQ(l->ItemIndex(), -1);
  EXPECT_TRUE(Marked(l).empty());
  EXPECT_TRUE(events.empty());
  // An in-range index fires the item's OnClick and then OnItemClick, with ItemIndex already 1, and
  // clears the pending index.
  l->SetItemIndex(1);
  EXPECT_EQ(events, (Events{"item 1", "itemclick 1"}));
  EXPECT_EQ(l->PendingIndex(), -1);
  // Minus one clears the selection with no item left marked.
  l->SetItemIndex(-1);
  EXPECT_EQ(l->ItemIndex(), -1);
  EXPECT_TRUE(Marked(l).empty());
}

TEST_F(OfficeListTest, DeletedItemsLeaveNoStaleIndex) {
  auto* l = NewList(5);
  ShowForm();
  // Pressing on item 4 makes it the hot item; the button stays held through the deletions below.
  screen.MoveTo(ItemPoint(l, 4));
  screen.Down();
  screen.Pump();
  // The selection moves to 3 while item 4 stays hot.
  l->SetItemIndex(3);
  EXPECT_EQ(l->LastHotIndex(), 4);
  // Deleting an item through its pointer removes it from the collection and drops it as the hot
  // item.
  delete l->Items().Items(4);
  EXPECT_EQ(l->LastHotIndex(), -1);
  // Deleting an item before the selected one shifts every later index down by one.
  delete l->Items().Items(1);
  // Item 3 moved to 2 and stays the selected one.
  EXPECT_EQ(l->ItemIndex(), 2);
  EXPECT_EQ(Marked(l), (std::vector<int>{2}));
  // Deleting the selected item leaves no selection rather than selecting a neighbour.
  delete l->Items().Items(2);
  EXPECT_EQ(l->ItemIndex(), -1);
  // The held button is released only after its hot item is gone.
  screen.Up();
  screen.Pump();
  l->Items().Clear();
  // Without items the keys do nothing.
  l->SetFocus();
  events.clear();
  for (UINT k : {VK_DOWN, VK_UP, VK_NEXT, VK_PRIOR, VK_SPACE}) screen.Press(k);
  screen.Pump();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(l->ItemIndex(), -1);
}

// Without MouseMoveChangeIndex, hovering leaves the index at 0; a held button or the flag lets it
// follow the pointer to 3.
TEST_F(OfficeListTest, HotTrackingNeedsTheButtonOrMouseMoveChangeIndex) {
  struct Case {
    bool changeIndex, held;
    int want;
  } cases[] = {{false, false, 0}, {false, true, 3}, {true, false, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.changeIndex) + std::to_string(c.held));
    auto* l = NewList(6);
    l->SetMouseMoveChangeIndex(c.changeIndex);
    ShowForm();
    l->SetItemIndex(0);
    events.clear();
    // The press starts on item 0, so the drag begins inside the list.
    if (c.held) {
      screen.MoveTo(ItemPoint(l, 0));
      screen.Down();
    }
    screen.MoveTo(ItemPoint(l, 3));
    screen.Pump();
    EXPECT_EQ(l->ItemIndex(), c.want);
    // Tracking selects without events.
    EXPECT_TRUE(events.empty());
    // Releasing over item 3 fires the item and list events once, for 3 only.
    if (c.held) {
      screen.Up();
      screen.Pump();
      EXPECT_EQ(events, (Events{"item 3", "itemclick 3"}));
    }
    // Each case deletes its list so the next starts on a fresh one.
    delete l;
    events.clear();
  }
}

// Per these cases the check column ends at dx 13, so dx 14 and the middle only select; each item
// starts unchecked, so toggles means checked afterwards.
TEST_F(OfficeListTest, TheCheckColumnSelectsAndTogglesAtOnce) {
  struct Case {
    const char* name;
    int item, dx;  // dx from the item's left
    bool toggles;
  } cases[] = {
      {"in the column of an unselected item", 2, 5, true},
      {"at the column's last pixel", 3, 13, true},
      {"right of the column", 4, 14, false},
      {"in the middle", 1, 60, false},
  };
  auto* l = NewList(6);
  l->SetShowCheckBoxes(true);
  ShowForm();
  screen.Pump();
  // Without a skin the plain check offset is used.
  EXPECT_EQ(l->CheckOffset(), TvxSkinOfficeListBox::kPlainCheckOffset);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    // Each click selects first; the check event follows with ItemIndex already at the clicked
    // item.
    screen.Click(ItemPoint(l, c.item, c.dx));
    screen.Pump();
    const std::string i = std::to_string(c.item);
    Events want{"item " + i, "itemclick " + i};
    if (c.toggles) want.push_back("check " + i);
    EXPECT_EQ(events, want);
    EXPECT_EQ(l->Items()[c.item].Checked(), c.toggles);
  }
  // Releasing Space toggles the selected item.
  events.clear();
  l->SetFocus();
  // The last case left item 1 selected; Space toggles it with no item or itemclick event.
  screen.Press(VK_SPACE);
  screen.Pump();
  EXPECT_EQ(events, (Events{"check 1"}));
  EXPECT_TRUE(l->Items()[1].Checked());
  // Disabled items and headers are never toggled.
  l->Items()[5].SetEnabled(false);
  // A click in a disabled item's check column.
  screen.Click(ItemPoint(l, 5, 5));
  screen.Pump();
  EXPECT_FALSE(l->Items()[5].Checked());
}

// Item 0 is a header and item 2 is disabled, so keys must step over both.
TEST_F(OfficeListTest, KeysMoveOverHeadersAndDisabledItems) {
  auto* l = NewList(6);
  l->Items()[0].SetHeader(true);
  l->Items()[2].SetEnabled(false);
  ShowForm();
  l->SetFocus();
  struct Step {
    UINT key;
    int want;
  } steps[] = {{VK_DOWN, 1}, {VK_RIGHT, 3}, {VK_LEFT, 1}, {VK_UP, 1}, {VK_NEXT, 5}};
  for (const Step& s : steps) {
    screen.Press(s.key);
    screen.Pump();
    EXPECT_EQ(l->ItemIndex(), s.want) << s.key;
  }
  // DLGC_WANTARROWS asks the dialog manager to pass the arrow keys to the list instead of moving
  // focus with them.
  EXPECT_EQ(l->Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTARROWS, LRESULT(DLGC_WANTARROWS));
}

// ---- the combo box: parts, size and place of the list -------------------------------------------

TEST_F(OfficeListTest, ComboPartsFollowTheSizeAndTheSkin) {
  // A 100x30 picture with a nine-part combobox section whose client rect ends at x 80 and whose
  // button spans 80 to 97.
  auto* skin = new TvxSkinData(form);
  MemSkin mem(*skin);
  const int pic = mem.AddPicture(100, 30, [](int, int) { return TColor(0x00C0C0C0); });
  auto& d = mem.Add<TvxDataSkinComboBox>("combobox");
  SetNine(d, pic, {0, 0, 100, 30}, 3, 3, 3, 3);
  d.clientrect = {3, 3, 80, 27};
  d.buttonrect = {80, 3, 97, 27};
  mem.Commit();
  struct Case {
    const char* name;
    bool skinned, tool, useSkinSize;
    int w, h;
    TRect button, value;
  } cases[] = {
      {"plain", false, false, false, 120, 41, {101, 2, 118, 39}, {2, 2, 100, 39}},
      {"plain, wider", false, false, false, 200, 30, {181, 2, 198, 28}, {2, 2, 180, 28}},
      {"tool button over a skin", true, true, false, 150, 41, {131, 2, 148, 39}, {2, 2, 130, 39}},
      {"skinned, free size", true, false, false, 150, 41, {130, 3, 147, 38}, {3, 3, 130, 38}},
      {"skinned, skin size", true, false, true, 150, 41, {130, 3, 147, 27}, {3, 3, 130, 27}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* box = NewCombo(3);
    if (c.skinned) box->SetSkinData(skin);
    box->SetToolButtonStyle(c.tool);
    box->SetUseSkinSize(c.useSkinSize);
    box->SetBounds(20, 20, c.w, c.h);
    // Computes the rects at once instead of waiting for a paint.
    box->LayoutParts();
    // A section is found whenever skinned, even in the tool-button style, which still lays out the
    // plain rects.
    EXPECT_EQ(box->DefIndex() != -1, c.skinned);
    EXPECT_EQ(box->ButtonRect(), c.button);
    EXPECT_EQ(box->ValueRect(), c.value);
    delete box;
  }
  // A section of another class named by the user: the plain look.
  mem.Add<TvxDataSkinListBox>("mylist");
  auto* box = NewCombo(3);
  box->SetSkinData(skin);
  // The named section's class does not fit a combo, so no section is used.
  box->SetSkinDataName("mylist");
  box->LayoutParts();
  EXPECT_EQ(box->DefIndex(), -1);
  EXPECT_EQ(box->ButtonRect(), (TRect{101, 2, 118, 39}));
}

TEST_F(OfficeListTest, TheListDropsBelowRightAlignedOrAboveAtTheWorkAreaBottom) {
  // The work area ends 40 pixels above the screen's bottom (600).
  struct Case {
    const char* name;
    int comboY, items, dropDownCount, listWidth, listHeight;
    int wantHeight;
    bool above;
  } cases[] = {
      {"seven rows of 30 and the frame", 20, 50, 7, 0, 0, 7 * 30 + 5, false},
      {"fewer items than rows", 20, 3, 7, 0, 0, 3 * 30 + 5, false},
      {"a wider list", 20, 50, 4, 200, 0, 4 * 30 + 5, false},
      {"a fixed height", 20, 50, 7, 0, 100, 100, false},
      {"near the bottom", 320, 50, 7, 0, 0, 7 * 30 + 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* box = NewCombo(c.items, 200, c.comboY);
    box->SetDropDownCount(c.dropDownCount);
    box->SetListBoxWidth(c.listWidth);
    box->SetListBoxHeight(c.listHeight);
    ShowForm();
    box->DropDown();
    screen.Pump();
    ASSERT_TRUE(box->DroppedDown());
    TvxPopupOfficeListBox* l = box->ListBox();
    EXPECT_EQ(l->Height(), c.wantHeight);
    // The list's width is the combo's 120 unless ListBoxWidth is set.
    const int lw = c.listWidth > 0 ? c.listWidth : 120;
    EXPECT_EQ(l->Width(), lw);
    const TPoint o = box->ClientToScreen({0, 0});
    const TPoint at = l->ClientToScreen({0, 0});
    // The list's right edge lines up with the combo's, so a 200-wide list starts 80 pixels left of
    // it.
    EXPECT_EQ(at.X, o.X + 120 - lw);
    // Below, the list's top is the combo's bottom at 41; above, its bottom is the combo's top,
    // chosen when 215 more pixels below would pass the work area's bottom at 560.
    EXPECT_EQ(at.Y, c.above ? o.Y - c.wantHeight : o.Y + 41);
    // In every case the list ends inside the work area.
    EXPECT_LE(at.Y + l->Height(), 560);
    // Closes without a commit before the box is deleted.
    box->CloseUp(false);
    delete box;
  }
  // Negative counts are refused.
  auto* box = NewCombo(3);
  // The refused -2 leaves the default of seven rows in place.
  box->SetDropDownCount(-2);
  EXPECT_EQ(box->DropDownCount(), 7);
}

TEST_F(OfficeListTest, TheDropDownOpensUnscrolledWhenTheSavedItemShows) {
  // Eight items, seven rows: the list scrolls, but the saved item is in view
  // from the top.
  for (int saved : {0, 2, 4, 6}) {
    SCOPED_TRACE(saved);
    auto* box = NewCombo(8, 200, 20);
    // 54-pixel rows, so eight items need a scroll bar while items 0 to 6 fit in the first seven
    // rows.
    box->SetListBoxItemHeight(54);
    box->SetItemIndex(saved);
    ShowForm();
    box->DropDown();
    screen.Pump();
    ASSERT_TRUE(box->DroppedDown());
    TvxPopupOfficeListBox* l = box->ListBox();
    ASSERT_NE(l->ScrollBar(), nullptr);
    EXPECT_EQ(l->ScrollPos(), 0);
    box->CloseUp(false);
    delete box;
  }
}

// ---- the combo box: the mouse -----------------------------------------------------------------

TEST_F(OfficeListTest, PressDragReleaseCommitsReleaseOutsideRestores) {
  // Item 1 is selected first; the cases run in order, so each starts from the index the previous
  // one left.
  auto* box = NewCombo(10);
  ShowForm();
  box->SetItemIndex(1);
  events.clear();
  struct Case {
    const char* name;
    int to;  // item to release on, -1 beside the list
    int wantIndex;
    Events want;
  } cases[] = {
      {"released on item 3", 3, 3, {"click 3", "change 3", "closeup"}},
      {"released beside the list", -1, 3, {}},
      {"released on item 0", 0, 0, {"click 0", "change 0", "closeup"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    // Pressing in the value area opens the list while the button stays held.
    screen.MoveTo(box->ClientToScreen({20, 20}));
    screen.Down();
    screen.Pump();
    ASSERT_TRUE(box->DroppedDown());
    TvxPopupOfficeListBox* l = box->ListBox();
    // Dragging into the list sets EnteredList, which turns the later release into a commit or a
    // restore.
    screen.MoveTo(ItemPoint(l, 2));
    screen.Pump();
    // Dragging over the list moves the highlight only.
    EXPECT_EQ(l->ItemIndex(), 2);
    EXPECT_TRUE(box->EnteredList());
    EXPECT_TRUE(events.empty());
    // The release is either over the target item or 60 pixels left of the list; the second case
    // keeps the 3 committed by the first and fires nothing.
    screen.MoveTo(c.to >= 0 ? ItemPoint(l, c.to) : l->ClientToScreen({-60, 20}));
    screen.Up();
    screen.Pump();
    EXPECT_FALSE(box->DroppedDown());
    // The popup is hidden, not just marked closed.
    EXPECT_FALSE(l->Visible());
    EXPECT_EQ(box->ItemIndex(), c.wantIndex);
    EXPECT_EQ(events, c.want);
  }
}

TEST_F(OfficeListTest, APlainClickOpensASecondClosesAClickInTheListCommits) {
  auto* box = NewCombo(10);
  ShowForm();
  screen.Click(box->ClientToScreen({20, 20}));
  screen.Pump();
  EXPECT_TRUE(box->DroppedDown());
  // The opening click also focuses the combo.
  EXPECT_TRUE(box->Focused());
  // A second click on the open combo closes it without a commit.
  screen.Click(box->ClientToScreen({20, 20}));
  screen.Pump();
  EXPECT_FALSE(box->DroppedDown());
  EXPECT_TRUE(events.empty());
  // A third click opens the list again for the hover checks.
  screen.Click(box->ClientToScreen({20, 20}));
  screen.Pump();
  TvxPopupOfficeListBox* l = box->ListBox();
  // Hovering moves the highlight; cancel mode from the list itself keeps it open.
  screen.MoveTo(ItemPoint(l, 4));
  screen.Pump();
  EXPECT_EQ(l->ItemIndex(), 4);
  // A cancel-mode message whose lParam names the list itself does not close the drop-down.
  box->Perform(CM_CANCELMODE, 0, ToLParam<TControl>(l));
  EXPECT_TRUE(box->DroppedDown());
  // A press takes the item under it even when the highlight is elsewhere.
  l->SelectItem(6);
  // Press and release at the pointer commit item 4, the item under it, with only the combo's
  // events.
  screen.Down();
  screen.Up();
  screen.Pump();
  EXPECT_FALSE(box->DroppedDown());
  EXPECT_EQ(events, (Events{"click 4", "change 4", "closeup"}));
  // The list never took the activation nor the focus.
  EXPECT_TRUE(box->Focused());
}

TEST_F(OfficeListTest, HoldingBelowOrAboveTheListScrollsEvery25ms) {
  auto* box = NewCombo(50);
  ShowForm();
  screen.MoveTo(box->ClientToScreen({20, 20}));
  screen.Down();
  screen.Pump();
  TvxPopupOfficeListBox* l = box->ListBox();
  ASSERT_NE(l->ScrollBar(), nullptr);
  screen.MoveTo(ItemPoint(l, 2));
  screen.Pump();
  ASSERT_EQ(l->ItemIndex(), 2);
  // 15 pixels below the list while the button is held.
  screen.MoveTo(l->ClientToScreen({30, l->Height() + 15}));
  screen.Pump();
  // AutoScroll reads 2 below the list, 1 above it and 0 inside.
  EXPECT_EQ(box->AutoScroll(), 2);
  struct Step {
    uint32_t ms;
    int want;
  } down[] = {{24, 2}, {1, 3}, {25, 4}, {100, 8}};
  for (const Step& s : down) {
    screen.RunFor(s.ms);
    EXPECT_EQ(l->ItemIndex(), s.want) << s.ms;
  }
  // The selection is kept in view.
  EXPECT_TRUE(l->Items()[8].InView());
  EXPECT_GT(l->ScrollPos(), 0);
  screen.MoveTo(l->ClientToScreen({30, -10}));
  screen.Pump();
  // Above the list, 50 ms give two steps up, from 8 to 6.
  EXPECT_EQ(box->AutoScroll(), 1);
  screen.RunFor(50);
  EXPECT_EQ(l->ItemIndex(), 6);
  // Back inside: the scrolling stops.
  screen.MoveTo(ItemPoint(l, l->ItemIndex()));
  screen.Pump();
  EXPECT_EQ(box->AutoScroll(), 0);
  const int at = l->ItemIndex();
  screen.RunFor(200);
  EXPECT_EQ(l->ItemIndex(), at);
  // Scrolling only moves the highlight; events wait for the release.
  EXPECT_TRUE(events.empty());
  screen.Up();
  screen.Pump();
  // The release commits whatever auto-scroll left highlighted.
  EXPECT_EQ(events, (Events{"click " + std::to_string(at), "change " + std::to_string(at), "closeup"}));
  // A list without a scroll bar never auto-scrolls.
  auto* small = NewCombo(3, 200, 20);
  screen.MoveTo(small->ClientToScreen({20, 20}));
  screen.Down();
  screen.Pump();
  // The pointer enters the list first so the drag below counts.
  screen.MoveTo(ItemPoint(small->ListBox(), 0));
  screen.MoveTo(small->ListBox()->ClientToScreen({30, small->ListBox()->Height() + 15}));
  screen.Pump();
  EXPECT_EQ(small->AutoScroll(), 0);
  screen.Up();
  screen.Pump();
}

// ---- the combo box: closing, keys, wheel --------------------------------------------------------

TEST_F(OfficeListTest, OpeningAndCancellingFireNothing) {
  // A second focusable control, used by the focus-loss and click-away cases.
  auto* edit = new TEdit(form);
  edit->SetParent(form);
  edit->SetBounds(20, 300, 100, 21);
  struct Case {
    const char* name;
    int saved;
    std::function<void(TvxSkinOfficeComboBox*)> close;
  } cases[] = {
      {"CloseUp(false) on item 0", 0, [](TvxSkinOfficeComboBox* b) { b->CloseUp(false); }},
      {"CloseUp(false) on item 2", 2, [](TvxSkinOfficeComboBox* b) { b->CloseUp(false); }},
      {"Esc", 2, [this](TvxSkinOfficeComboBox*) { screen.Press(VK_ESCAPE); }},
      {"Alt+Up", 0,
       [this](TvxSkinOfficeComboBox*) {
         screen.KeyDown(VK_MENU);
         screen.Press(VK_UP);
         screen.KeyUp(VK_MENU);
       }},
      {"focus loss", 2, [&](TvxSkinOfficeComboBox*) { edit->SetFocus(); }},
      {"another control clicked", 2, [&](TvxSkinOfficeComboBox*) { screen.Click(edit->ClientToScreen({10, 10})); }},
      {"WM_CANCELMODE", 2, [](TvxSkinOfficeComboBox* b) { SendMessage(b->Handle(), WM_CANCELMODE, 0, 0); }},
      {"a form-wide cancel mode", 2, [](TvxSkinOfficeComboBox* b) { b->Perform(CM_CANCELMODE, 0, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* box = NewCombo(10);
    ShowForm();
    box->SetFocus();
    box->SetItemIndex(c.saved);
    events.clear();
    box->DropDown();
    screen.Pump();
    ASSERT_TRUE(box->DroppedDown());
    // Every case opens unscrolled, whichever of 0 or 2 is saved.
    EXPECT_EQ(box->ListBox()->ScrollPos(), 0);
    // The highlight moves while open.
    box->ListBox()->SelectItem(5);
    c.close(box);
    screen.Pump();
    EXPECT_FALSE(box->DroppedDown());
    // Each way of closing restores the saved index and marks only its item, with no event.
    EXPECT_EQ(box->ItemIndex(), c.saved);
    EXPECT_EQ(Marked(box->ListBox()), (std::vector<int>{c.saved}));
    EXPECT_TRUE(events.empty());
    delete box;
  }
}

TEST_F(OfficeListTest, KeysAndWheelOnTheClosedComboSelectWithEventsOnce) {
  // Item 2 is disabled, so the keys must skip it.
  auto* box = NewCombo(6);
  box->ListBox()->Items()[2].SetEnabled(false);
  ShowForm();
  box->SetFocus();
  struct Step {
    UINT key;
    int want;
    Events events;
  } steps[] = {
      {VK_DOWN, 0, {"item 0", "itemclick 0", "click 0", "change 0"}},
      {VK_RIGHT, 1, {"item 1", "itemclick 1", "click 1", "change 1"}},
      {VK_DOWN, 3, {"item 3", "itemclick 3", "click 3", "change 3"}},
      {VK_UP, 1, {"item 1", "itemclick 1", "click 1", "change 1"}},
      {VK_LEFT, 0, {"item 0", "itemclick 0", "click 0", "change 0"}},
      {VK_UP, 0, {}},
      {VK_NEXT, 5, {"item 5", "itemclick 5", "click 5", "change 5"}},
  };
  for (const Step& s : steps) {
    events.clear();
    screen.Press(s.key);
    screen.Pump();
    EXPECT_EQ(box->ItemIndex(), s.want) << s.key;
    EXPECT_EQ(events, s.events) << s.key;
  }
  events.clear();
  screen.MoveTo(box->ClientToScreen({20, 20}));
  // A wheel delta of +120 moves up one, from 5 to 4, with the full set of events.
  screen.Wheel(120);
  screen.Pump();
  EXPECT_EQ(box->ItemIndex(), 4);
  EXPECT_EQ(events, (Events{"item 4", "itemclick 4", "click 4", "change 4"}));
  // Open: the wheel moves the highlight only; Enter commits it.
  box->DropDown();
  screen.Pump();
  events.clear();
  // While open, -120 moves only the highlight down to 5; SavedIndex stays 4.
  screen.Wheel(-120);
  screen.Pump();
  EXPECT_EQ(box->ListBox()->ItemIndex(), 5);
  EXPECT_EQ(box->SavedIndex(), 4);
  EXPECT_TRUE(events.empty());
  // Enter commits the highlight with the combo's events only, none from the list.
  screen.Press(VK_RETURN);
  screen.Pump();
  EXPECT_EQ(events, (Events{"click 5", "change 5", "closeup"}));
}

TEST_F(OfficeListTest, WithoutItemsKeysAndDropDownDoNothing) {
  auto* box = NewCombo(0);
  bool dropped = false;
  // OnDropDown must never fire while there are no items.
  box->OnDropDown = [&](TObject*) { dropped = true; };
  ShowForm();
  box->SetFocus();
  box->DropDown();
  screen.Click(box->ClientToScreen({20, 20}));
  for (UINT k : {VK_DOWN, VK_UP, VK_NEXT, VK_PRIOR, VK_RETURN, VK_ESCAPE}) screen.Press(k);
  screen.Wheel(-120);
  screen.Pump();
  EXPECT_FALSE(dropped);
  EXPECT_FALSE(box->DroppedDown());
  EXPECT_TRUE(events.empty());
  // An index set before the items: kept, shown once its item is there.
  box->SetItemIndex(1);
  EXPECT_TRUE(events.empty());
  Fill(box->ListBox(), 2);
  EXPECT_EQ(box->ItemIndex(), 1);
  // The shown index follows once item 1 exists.
  EXPECT_EQ(box->ShownIndex(), 1);
}

TEST_F(OfficeListTest, TheFadeEndsAtTheValue) {
  // Steps of value div 15 (at least 1) every 6 ms; the last one stops at the value.
  for (int value : {250, 255, 100, 7}) {
    SCOPED_TRACE(value);
    auto* box = NewCombo(10);
    box->SetAlphaBlend(true);
    box->SetAlphaBlendValue(value);
    box->SetAlphaBlendAnimation(true);
    ShowForm();
    const int64_t t0 = screen.Clock().NowMicroseconds();
    box->DropDown();
    // DropDown runs the whole fade before it returns, so the clock shows its full length.
    const int64_t elapsed = (screen.Clock().NowMicroseconds() - t0) / 1000;
    ASSERT_TRUE(box->DroppedDown());
    // E.g. 250 gives steps of 16 and 16 steps, or 96 ms; 255 gives 17 and 15 steps, or 90 ms; 100
    // gives 6 and 17 steps, or 102 ms; 7 gives 1 and 7 steps, or 42 ms.
    const int step = std::max(1, value / 15);
    EXPECT_EQ(elapsed, int64_t((value + step - 1) / step) * 6);
    BYTE a = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(box->ListBox()->Handle(), nullptr, &a, &flags));
    // The last step is clipped, so the final alpha is exactly the value.
    EXPECT_EQ(a, value);
    EXPECT_TRUE(box->ListBox()->Layered());
    box->CloseUp(false);
    delete box;
  }
}

// ---- dump -------------------------------------------------------------------------------------

TEST_F(OfficeListTest, DumpListsItemsAndTheOpenDropDown) {
  auto* l = NewList(8);
  l->SetShowCheckBoxes(true);
  l->Items()[0].SetHeader(true);
  l->Items()[3].SetChecked(true);
  l->Items()[4].SetEnabled(false);
  l->SetItemIndex(2);
  ShowForm();
  // Pressing on 1 and dragging to 3 with the button held makes 3 both hot and selected.
  screen.MoveTo(ItemPoint(l, 1));
  screen.Down();
  screen.MoveTo(ItemPoint(l, 3));
  screen.Pump();
  // line builds the expected dump line in screen coordinates from a client rect.
  const TPoint o = l->ClientToScreen({0, 0});
  auto line = [&](const std::string& caption, const TRect& r) {
    return "item \"" + caption + "\" " + std::to_string(o.X + r.Left) + "," + std::to_string(o.Y + r.Top) + "," +
           std::to_string(o.X + r.Right) + "," + std::to_string(o.Y + r.Bottom);
  };
  const TControlDescription d = DescribeControl(l);
  // Header 20, items of 30 left of the scroll bar: the sixth is cut by the area's bottom.
  ASSERT_EQ(d.Lines.size(), 6u);
  // The header ends at 22 and rows of 30 follow, so i2 spans 52 to 82 and i5 at 142 is the sixth,
  // cut line.
  EXPECT_EQ(d.Lines[0], line("i0", {2, 2, 129, 22}) + " header=1");
  EXPECT_EQ(d.Lines[2], line("i2", {2, 52, 129, 82}));
  EXPECT_EQ(d.Lines[3], line("i3", {2, 82, 129, 112}) + " selected=1 hot=1 checked=1");
  EXPECT_EQ(d.Lines[4], line("i4", {2, 112, 129, 142}) + " enabled=0");
  screen.Up();
  screen.Pump();
  auto* box = NewCombo(3, 200, 20);
  // The closed popup lists no items.
  EXPECT_TRUE(DescribeControl(box->ListBox()).Lines.empty());
  box->DropDown();
  screen.Pump();
  const TControlDescription bd = DescribeControl(box);
  // The open combo reports dropped=1 among its keys.
  EXPECT_NE(std::find(bd.Keys.begin(), bd.Keys.end(), std::pair<std::string, std::string>{"dropped", "1"}),
            bd.Keys.end());
  EXPECT_EQ(DescribeControl(box->ListBox()).Lines.size(), 3u);
}

// ---- pixels -----------------------------------------------------------------------------------

// Whether any pixel of the screen in r (client coordinates of c) shows colour.
bool Shows(TControl* c, const TRect& r, TColor colour, const std::function<TColor(TControl*, int, int)>& at) {
  // Rows are scanned top to bottom and the first match returns true; an empty rect returns false.
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x)
      if (at(c, x, y) == colour) return true;
  return false;
}

TEST_F(OfficeListTest, PlainLookOfTheComboAndTheList) {
  auto* edit = new TEdit(form);
  edit->SetParent(form);
  edit->SetBounds(20, 300, 100, 21);
  auto* box = NewCombo(6);
  box->ListBox()->Items()[0].SetHeader(true);
  box->ListBox()->SetShowCheckBoxes(true);
  box->ListBox()->Items()[1].SetChecked(true);
  box->SetItemIndex(1);
  ShowForm();
  // Focus is on the edit, so the combo's colours here are the unfocused ones.
  edit->SetFocus();
  screen.Pump();
  // Adapts the fixture's At to the callback type Shows takes.
  auto at = [this](TControl* c, int x, int y) { return At(c, x, y); };
  // Framed face, value area in DefaultColor, button face with a black arrow.
  EXPECT_EQ(At(box, 0, 0), ColorToRGB(clBtnShadow));
  EXPECT_EQ(At(box, 90, 36), ColorToRGB(clWindow));
  EXPECT_EQ(At(box, 101, 2), ColorToRGB(clBtnShadow));
  EXPECT_EQ(At(box, 103, 5), ColorToRGB(clBtnFace));
  // The black arrow lies somewhere in this band of the button.
  EXPECT_TRUE(Shows(box, {101, 15, 118, 26}, clBlack, at));
  // DefaultColor replaces clWindow in the value area.
  box->SetDefaultColor(0x00336699);
  screen.Pump();
  EXPECT_EQ(At(box, 90, 36), TColor(0x00336699));
  // Hot button: navy frame, RGB(182, 189, 210); pressed and hot: RGB(133, 146, 181).
  screen.MoveTo(box->ClientToScreen({110, 20}));
  screen.Pump();
  EXPECT_EQ(At(box, 101, 2), TColor(0x800000));
  EXPECT_EQ(At(box, 103, 5), TColor(0xD2BDB6));
  // Pressing the button also drops the list and focuses the combo.
  screen.Down();
  screen.Pump();
  EXPECT_EQ(At(box, 103, 5), TColor(0xB59285));
  // Focused: the value area in the highlight colour.
  EXPECT_EQ(At(box, 90, 36), ColorToRGB(clHighlight));
  // The dropped list: the header, the checked and selected item with its mark.
  TvxPopupOfficeListBox* l = box->ListBox();
  ASSERT_TRUE(box->DroppedDown());
  // The header, the selected and checked item 1, and the unchecked item 2.
  const TRect h = l->Items()[0].ItemRect(), s = l->Items()[1].ItemRect(), u = l->Items()[2].ItemRect();
  EXPECT_EQ(At(l, h.Left + 1, h.Top + 1), ColorToRGB(clBtnShadow));
  EXPECT_EQ(At(l, s.Right - 3, s.Top + 3), ColorToRGB(clHighlight));
  // The selected item's mark is drawn in the highlight text colour inside its check column; the
  // unchecked item shows no window-text mark there.
  EXPECT_TRUE(Shows(l, {s.Left + 2, s.Top, s.Left + 14, s.Bottom}, ColorToRGB(clHighlightText), at));
  EXPECT_FALSE(Shows(l, {u.Left + 2, u.Top, u.Left + 14, u.Bottom}, ColorToRGB(clWindowText), at));
  // Releasing away from both closes without a commit.
  screen.MoveTo(box->ClientToScreen({-50, -10}));
  screen.Up();
  screen.Pump();
  // The tool-button look, dropped: the navy frame around RGB(133, 146, 181).
  box->SetToolButtonStyle(true);
  box->DropDown();
  screen.Pump();
  EXPECT_EQ(At(box, 0, 0), TColor(0x800000));
  EXPECT_EQ(At(box, 60, 2), TColor(0xB59285));
  box->CloseUp(false);
  WriteScreen("office_combobox_plain");
}

TEST_F(OfficeListTest, HeaderCaptionsCentredOrLeftAligned) {
  // A listbox section plus a "menuheader" label section with client left 20 and its own font
  // colour.
  auto* skin = new TvxSkinData(form);
  MemSkin mem(*skin);
  const int pic = mem.AddPicture(60, 60, [](int, int) { return TColor(0x00E0E0E0); });
  SetNine(mem.Add<TvxDataSkinListBox>("listbox"), pic, {0, 0, 60, 60}, 2, 2, 2, 2);
  auto& header = mem.Add<TvxDataSkinLabelControl>("menuheader");
  SetNine(header, pic, {0, 0, 60, 20}, 2, 2, 2, 2);
  header.clientrect = {20, 2, 58, 18};
  header.fontname = "Tahoma";
  header.fontheight = 13;
  header.fontcolor = 0x00123456;
  mem.Commit();
  struct Case {
    const char* name;
    bool skinned, left;
    int minX, maxX;  // where the caption's first pixel may be, from the header's left
  } cases[] = {
      {"plain, centred", false, false, 50, 120},
      {"plain, left", false, true, 2, 6},
      {"skinned, centred", true, false, 50, 120},
      {"skinned, left from the section's client left", true, true, 20, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* l = NewList(3, 200, 100);
    l->Items()[0].SetHeader(true);
    l->Items()[0].SetCaption("Group");
    if (c.skinned) l->SetSkinData(skin);
    l->SetHeaderLeftAlignment(c.left);
    ShowForm();
    screen.Pump();
    ASSERT_EQ(l->DefIndex() != -1, c.skinned);
    const TRect r = l->Items()[0].ItemRect();
    // The caption is found by its colour: the section's font colour when skinned, clBtnHighlight
    // when plain.
    const TColor text = c.skinned ? TColor(0x00123456) : ColorToRGB(clBtnHighlight);
    int first = -1;
    // Columns are scanned left to right, and the first that holds text gives the caption's left
    // offset.
    for (int x = r.Left; x < r.Right && first < 0; ++x)
      for (int y = r.Top; y < r.Bottom; ++y)
        if (At(l, x, y) == text) {
          first = x - r.Left;
          break;
        }
    EXPECT_GE(first, c.minX);
    EXPECT_LE(first, c.maxX);
    delete l;
  }
}

TEST_F(OfficeListTest, BuiltinSkinLooksOfTheComboAndTheList) {
  auto* skin = new TvxSkinData(form);
  LoadBuiltinSkin(*skin, 0);
  auto* box = NewCombo(6);
  box->SetSkinData(skin);
  box->ListBox()->SetShowCheckBoxes(true);
  box->ListBox()->Items()[2].SetChecked(true);
  box->SetItemIndex(1);
  ShowForm();
  screen.Pump();
  ASSERT_NE(box->DefIndex(), -1);
  // The value area's colour before focus, to compare with the plain look later.
  const TColor idle = At(box, box->ValueRect().Left + 2, box->ValueRect().Bottom - 2);
  box->SetFocus();
  box->DropDown();
  screen.Pump();
  TvxPopupOfficeListBox* l = box->ListBox();
  ASSERT_TRUE(box->DroppedDown());
  EXPECT_NE(l->DefIndex(), -1);
  const TvxSkinData* sd = skin;
  // The section may be absent; then the offset falls back to 14, otherwise it is the check image's
  // width plus 5.
  const auto* cl = FindControlDef<TvxDataSkinCheckListBox>(sd, "checklistbox");
  EXPECT_EQ(l->CheckOffset(), cl ? cl->checkimagerect.Width() + 5 : 14);
  // The unselected checked item carries a mark the unchecked one lacks.
  auto column = [&](int i) {
    const TRect r = l->Items()[i].ItemRect();
    std::vector<TColor> px;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left + 2; x < r.Left + l->CheckOffset(); ++x) px.push_back(At(l, x, y));
    return px;
  };
  EXPECT_NE(column(2), column(3));
  // Without a checklistbox section the mark is drawn in the skin's window text colour.
  if (!cl) {
    auto at = [this](TControl* c, int x, int y) { return At(c, x, y); };
    const TRect r = l->Items()[2].ItemRect();
    EXPECT_TRUE(Shows(l, {r.Left + 2, r.Top, r.Left + 14, r.Bottom}, skin->SkinColors.cwindowtext, at));
  }
  // The selected item stands on the skin's selection picture.
  const TRect r1 = l->Items()[1].ItemRect(), r3 = l->Items()[3].ItemRect();
  // Near the right edge the selected item differs from an unselected one.
  EXPECT_NE(At(l, r1.Right - 5, r1.Top + r1.Height() / 2), At(l, r3.Right - 5, r3.Top + r3.Height() / 2));
  // The skinned face is not the plain one.
  EXPECT_NE(At(box, 0, 0), ColorToRGB(clBtnShadow));
  EXPECT_NE(idle, ColorToRGB(clWindow));
  WriteScreen("office_combobox_skinned");
  box->CloseUp(false);
  // A list named onto a section that cannot frame items: the plain look.
  auto* other = NewList(3);
  other->SetSkinData(skin);
  // "button" cannot frame items, so the list falls back to the plain look.
  other->SetSkinDataName("button");
  other->Invalidate();
  screen.Pump();
  EXPECT_EQ(other->DefIndex(), -1);
  EXPECT_EQ(At(other, 0, 0), ColorToRGB(clBtnShadow));
  EXPECT_EQ(At(other, 100, 16), ColorToRGB(clWindow));
}

TEST_F(OfficeListTest, OnASkinnedFormTheListFollowsTheFormsSkin) {
  // A separate form whose TvxVelmora carries built-in skin 1; the combo gets no SkinData of its
  // own.
  auto* skinned = new TForm(Application);
  skinned->SetBounds(60, 60, 400, 300);
  auto* v = new TvxVelmora(skinned);
  auto* skin = new TvxSkinData(skinned);
  LoadBuiltinSkin(*skin, 1);
  v->SetSkinData(skin);
  auto* box = new TvxSkinOfficeComboBox(skinned);
  box->SetParent(skinned);
  box->SetBounds(10, 10, 120, 41);
  Fill(box->ListBox(), 30);
  skinned->Show();
  screen.Pump();
  // The combo takes its section from the form's skin.
  EXPECT_TRUE(box->FollowsFormSkin());
  EXPECT_NE(box->DefIndex(), -1);
  box->SetFocus();
  box->DropDown();
  screen.Pump();
  TvxPopupOfficeListBox* l = box->ListBox();
  ASSERT_TRUE(box->DroppedDown());
  EXPECT_TRUE(l->FollowsFormSkin());
  // The popup list uses the same skin object as the form.
  EXPECT_EQ(l->SkinData(), skin);
  EXPECT_NE(l->DefIndex(), -1);
  ASSERT_NE(l->ScrollBar(), nullptr);
  // Its scroll bar finds a section in that skin too.
  EXPECT_NE(l->ScrollBar()->DefIndex(), -1);
  box->CloseUp(false);
}

}  // namespace
}  // namespace vx::test

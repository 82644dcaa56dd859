/*
 * Tests for list boxes, edits and a label accelerator, driven by simulated keys, clicks, drags,
 * wheel notches and scroll messages sent through the fixture's screen or SendMessage. The
 * ListBoxTest fixture builds a shown, focused list box of ten owner-drawn 10-pixel items and
 * counts its OnClick calls. Its helpers read the selection back as an ascending index vector, and
 * press keys or click items with an optional modifier held for the whole action, pumping messages
 * once at the end. Edit and label tests use the bare framework fixture and build their own
 * controls. Expected pixel sizes rest on the test font: 5 pixels per character at height 11.
 */
#include <gtest/gtest.h>

#include "platform/framework/stdctrls.h"
#include "tests/platform/framework/fixture.h"

namespace vx::test {
namespace {

class ListBoxTest : public FrameworkTest {
 protected:
  // Ten items of 10 pixels: with the border the view holds 8 rows.
  void SetUp() override {
    FrameworkTest::SetUp();
    lb = new TListBox(form);
    lb->SetParent(form);
    lb->SetBounds(10, 10, 120, 84);
    lb->SetStyle(lbOwnerDrawFixed);
    lb->SetItemHeight(10);
    for (int i = 0; i < 10; ++i) lb->Items().Add("item " + std::to_string(i));
    lb->OnClick = [this](TObject*) { ++clicks; };
    ShowForm();
    lb->SetFocus();
  }
  // Walks every index and keeps those reporting Selected, so results are ascending and compare
  // directly with literal vectors.
  std::vector<int> SelectedItems() {
    std::vector<int> out;
    for (int i = 0; i < lb->Items().Count(); ++i)
      if (lb->Selected(i)) out.push_back(i);
    return out;
  }
  // The modifier is held across all keys of the call, and messages are pumped only after the
  // modifier is released.
  void Keys(std::initializer_list<UINT> keys, UINT modifier = 0) {
    if (modifier) screen.KeyDown(modifier);
    for (UINT k : keys) screen.Press(k);
    if (modifier) screen.KeyUp(modifier);
    screen.Pump();
  }
  void ClickItem(int i, UINT modifier = 0) {
    if (modifier) screen.KeyDown(modifier);
    // Clicks at x 20, 5 pixels below the item's top, which is the middle of a 10-pixel row.
    screen.Click(At(lb, 20, lb->ItemRect(i).Top + 5));
    if (modifier) screen.KeyUp(modifier);
    screen.Pump();
  }
  TListBox* lb = nullptr;
  int clicks = 0;
};

// With 8 rows per page: Down from no selection picks 0. End gives 9 with top 10 - 8 = 2. Next from
// 0 goes to the page's last row, 7. Next from 7 is clamped at 9, top 2. Prior from 9 goes to the
// top row, 2, and Prior again goes to 0.
TEST_F(ListBoxTest, SingleSelectionFollowsTheKeys) {
  EXPECT_EQ(lb->RowsPerPage(), 8);
  struct Step {
    UINT key;
    int index;
    int top;
  };
  const Step steps[] = {
      {VK_DOWN, 0, 0}, {VK_DOWN, 1, 0}, {VK_END, 9, 2}, {VK_UP, 8, 2},
      {VK_HOME, 0, 0}, {VK_NEXT, 7, 0}, {VK_NEXT, 9, 2}, {VK_PRIOR, 2, 2}, {VK_PRIOR, 0, 0},
  };
  for (const Step& s : steps) {
    Keys({s.key});
    EXPECT_EQ(lb->ItemIndex(), s.index) << "key " << s.key;
    EXPECT_EQ(lb->TopIndex(), s.top) << "key " << s.key;
    EXPECT_EQ(SelectedItems(), std::vector<int>{s.index});
  }
  // Each of the nine steps changes the item index, so there is one OnClick per step.
  EXPECT_EQ(clicks, 9) << "one OnClick per selection change";
}

TEST_F(ListBoxTest, ExtendedSelectionWithShiftAndCtrl) {
  lb->SetMultiSelect(true);
  // A plain click sets the anchor at 2. The two Shift+Down presses then extend the selection from
  // that anchor.
  ClickItem(2);
  EXPECT_EQ(SelectedItems(), std::vector<int>{2});
  Keys({VK_DOWN, VK_DOWN}, VK_SHIFT);
  EXPECT_EQ(SelectedItems(), (std::vector<int>{2, 3, 4}));
  // A Ctrl click adds 6 without dropping the range. The Ctrl click on 3 that follows deselects 3
  // and moves the anchor there.
  ClickItem(6, VK_CONTROL);
  EXPECT_EQ(SelectedItems(), (std::vector<int>{2, 3, 4, 6}));
  ClickItem(3, VK_CONTROL);
  EXPECT_EQ(SelectedItems(), (std::vector<int>{2, 4, 6}));
  ClickItem(0, VK_SHIFT);  // range from the anchor (3) to 0
  // The Shift click replaces the whole selection with the range, so 4 and 6 from before are
  // dropped.
  EXPECT_EQ(SelectedItems(), (std::vector<int>{0, 1, 2, 3}));
  // A plain Down from the focus at 0 moves to 1 and collapses the selection to that single item.
  Keys({VK_DOWN});
  EXPECT_EQ(SelectedItems(), std::vector<int>{1});
  EXPECT_EQ(lb->SelCount(), 1);
}

TEST_F(ListBoxTest, DraggingSelectsARangeAndSpaceTogglesInSimpleMultiSelect) {
  lb->SetMultiSelect(true);
  screen.Drag(At(lb, 20, lb->ItemRect(1).Top + 5), At(lb, 20, lb->ItemRect(4).Top + 5), 3);
  screen.Pump();
  EXPECT_EQ(SelectedItems(), (std::vector<int>{1, 2, 3, 4}));

  // With extended select off, each click toggles its item: 5 on, 7 on, then 5 off again, leaving
  // only 7.
  lb->SetExtendedSelect(false);
  lb->ClearSelection();
  ClickItem(5);
  ClickItem(7);
  ClickItem(5);
  EXPECT_EQ(SelectedItems(), std::vector<int>{7});
  // The focus was left at 5 by the last click. Up moves it to 4 without selecting, and Space
  // toggles 4 on.
  Keys({VK_UP, VK_SPACE});
  EXPECT_EQ(SelectedItems(), (std::vector<int>{4, 7})) << "arrows only move the focus";
}

TEST_F(ListBoxTest, ColumnsItemAtPosAndSorting) {
  lb->SetColumns(2);  // 2 x 8 rows hold all ten items: no scroll bar
  EXPECT_EQ(lb->RowsPerPage(), 8);
  lb->SetColumns(1);  // one column in view: the horizontal scroll bar takes 16 pixels
  // The 80 pixels that held 8 rows lose 16 to the bar, leaving 64, which is six whole 10-pixel
  // rows.
  const int rows = lb->RowsPerPage();
  EXPECT_EQ(rows, 6);
  lb->SetItemIndex(0);
  // Right moves one column, that is rows (6) items further, and scrolls the view to that column.
  Keys({VK_RIGHT});
  EXPECT_EQ(lb->ItemIndex(), rows);
  EXPECT_EQ(lb->TopIndex(), rows) << "scrolled one column";
  Keys({VK_RIGHT});
  EXPECT_EQ(lb->ItemIndex(), 9) << "clamped to the last item";
  // Ten items in 6-row columns make two columns, so the range is counted in columns: max 1, page
  // 1, and position 1 on the second.
  TScrollInfo si = lb->ScrollInfo();
  EXPECT_EQ(si.nMax, 1);
  EXPECT_EQ(si.nPage, 1);
  EXPECT_EQ(si.nPos, 1);

  // y 27 lies 25 pixels below the 2-pixel border, which is row 2 of 10-pixel rows counted from the
  // first item.
  lb->SetColumns(0);
  EXPECT_EQ(lb->ItemAtPos({20, 2 + 25}, true), 2);
  // With the second argument true, a point past the items gives -1; with false it gives the item
  // count instead.
  EXPECT_EQ(lb->ItemAtPos({20, 500}, true), -1);
  EXPECT_EQ(lb->ItemAtPos({20, 500}, false), 10) << "below the last item: the count";

  lb->Items().Clear();
  lb->SetSorted(true);
  for (const char* s : {"pear", "Apple", "fig"}) lb->Items().Add(s);
  EXPECT_EQ(lb->Items().Text(), "Apple\r\nfig\r\npear\r\n");
  // A sorted list rejects insertion at a chosen index, and Selected(3) is past the three items.
  // Both throw EListError.
  EXPECT_THROW(lb->Items().Insert(0, "x"), EListError);
  EXPECT_THROW(lb->Selected(3), EListError);
}

TEST_F(ListBoxTest, DeletingItemsKeepsTheSelectionOnTheSameItems) {
  lb->SetMultiSelect(true);
  lb->SetSelected(3, true);
  lb->SetSelected(6, true);
  // Deleting 4 shifts item 6 down to 5. The selection moves with it, while 3 is unaffected.
  lb->Items().Delete(4);
  EXPECT_EQ(SelectedItems(), (std::vector<int>{3, 5}));
  EXPECT_EQ(lb->Items().Get(5), "item 6");
}

TEST_F(ListBoxTest, OwnerDrawGetsEveryVisibleItem) {
  std::vector<int> drawn;
  // Every call must get a 10-pixel rectangle, and item 1, made current below, must be drawn with
  // odSelected.
  lb->OnDrawItem = [&](TWinControl*, int i, const TRect& r, TOwnerDrawState st) {
    drawn.push_back(i);
    EXPECT_EQ(r.Height(), 10);
    if (i == 1) {
      EXPECT_TRUE(st & odSelected);
    }
  };
  lb->SetItemIndex(1);
  screen.Pump();
  // Eight rows fit, so exactly items 0 to 7 are painted, in order.
  EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

using EditTest = FrameworkTest;

TEST_F(EditTest, TypingEditingSelectionAndChangeNotification) {
  auto* e = new TEdit(form);
  e->SetParent(form);
  e->SetMaxLength(8);
  int changes = 0;
  e->OnChange = [&](TObject*) { ++changes; };
  form->SetActiveControl(e);
  ShowForm();
  screen.Type("hello");
  screen.Pump();
  EXPECT_EQ(e->Text(), "hello");
  // Each typed character changes the text, giving one OnChange per character, five in all.
  EXPECT_EQ(changes, 5);
  struct Step {
    std::vector<UINT> keys;
    UINT modifier;
    const char* text;
    int selStart, selLength;
  };
  // Home then Delete removes "h", with the caret at 0. End then Backspace leaves "ell" with the
  // caret at 3. Two Shift+Left select from 1 with length 2, the anchor staying at 3. An unshifted
  // Right collapses the selection to its end, 3. Ctrl+A selects all 3 characters.
  const Step steps[] = {
      {{VK_HOME, VK_DELETE}, 0, "ello", 0, 0},
      {{VK_END, VK_BACK}, 0, "ell", 3, 0},
      {{VK_LEFT, VK_LEFT}, VK_SHIFT, "ell", 1, 2},
      {{VK_RIGHT}, 0, "ell", 3, 0},
      {{'A'}, VK_CONTROL, "ell", 0, 3},
  };
  for (const Step& s : steps) {
    if (s.modifier) screen.KeyDown(s.modifier);
    for (UINT k : s.keys) screen.Press(k);
    if (s.modifier) screen.KeyUp(s.modifier);
    screen.Pump();
    EXPECT_EQ(e->Text(), s.text);
    EXPECT_EQ(e->SelStart(), s.selStart);
    EXPECT_EQ(e->SelLength(), s.selLength);
  }
  screen.Type("abcdefghijk");  // replaces the selection, then stops at MaxLength
  screen.Pump();
  // The typed text first replaces the three selected characters, then stops at the MaxLength of 8,
  // so "ijk" is dropped.
  EXPECT_EQ(e->Text(), "abcdefgh");
  // A read-only edit ignores Backspace, and the text keeps all 8 characters.
  e->SetReadOnly(true);
  screen.Press(VK_BACK);
  screen.Pump();
  EXPECT_EQ(e->Text(), "abcdefgh");
}

// Typed text reaches an edit whole: symbols are key presses of their own
// (with Shift where the keyboard needs it), not characters without a key.
TEST_F(EditTest, TypedSymbolsArriveAsTheirCharacters) {
  auto* e = new TEdit(form);
  e->SetParent(form);
  form->SetActiveControl(e);
  ShowForm();
  // The strings cover characters that need Shift on a common keyboard layout, a backslash, quotes
  // and a space.
  for (const char* text : {"pic.bmp", "../a/*.bmp", "x_y-z=1+2;3:4,5<6>7?", "!@#$%^&*()", "[{]}\\|'\"`~ Ab"}) {
    e->SetText("");
    screen.Type(text);
    screen.Pump();
    EXPECT_EQ(e->Text(), text);
  }
}

TEST_F(EditTest, ClickPlacesTheCaretAndClipboardRoundTrips) {
  auto* e = new TEdit(form);
  e->SetParent(form);
  e->SetText("abcdef");
  ShowForm();
  // Test font: every character advances 5 pixels at height 11; text starts at x 3.
  screen.Click(At(e, 3 + 5 * 2 + 1, 10));
  screen.Pump();
  EXPECT_TRUE(e->Focused());
  // x 3 + 5 * 2 + 1 = 14 is one pixel past the boundary between the second and third characters (x
  // 13), so the caret lands at 2.
  EXPECT_EQ(e->CaretPos(), 2);
  e->SetSelStart(1);
  e->SetSelLength(3);
  EXPECT_EQ(e->SelText(), "bcd");
  e->CutToClipboard();
  // Cutting "bcd" from "abcdef" leaves "aef". Pasting at 3, the end, then appends it again.
  EXPECT_EQ(e->Text(), "aef");
  e->SetSelStart(3);
  e->PasteFromClipboard();
  EXPECT_EQ(e->Text(), "aefbcd");
  // With a password character set, copying the whole text leaves the clipboard holding "bcd" from
  // the earlier cut.
  e->SetPasswordChar(U'*');
  e->SelectAll();
  e->CopyToClipboard();
  EXPECT_EQ(ClipboardText(), "bcd") << "a password is never copied";
}

TEST_F(ListBoxTest, ScrollMessagesMoveTheViewAlsoWithoutItsOwnScrollBar) {
  for (int i = 10; i < 30; ++i) lb->Items().Add("item " + std::to_string(i));
  // Without its painted bar the items take the whole width; the range stays.
  const int widthWithBar = lb->ItemsArea().Width();
  lb->SetShowScrollBar(false);
  EXPECT_EQ(lb->ItemsArea().Width(), widthWithBar + 16);
  // With 30 items the range still ends at index 29, although the bar is no longer painted.
  EXPECT_EQ(lb->ScrollInfo().nMax, 29);
  // With 8 rows per page and 30 items, top runs from 0 to 22. Line down gives 1, page down 9,
  // thumb 15, bottom 22. Line down at the end stays 22, page up gives 22 - 8 = 14, top gives 0,
  // and line up stays 0.
  struct Step {
    const char* name;
    WPARAM request;
    int top;
  } steps[] = {
      {"line down", SB_LINEDOWN, 1},
      {"page down", SB_PAGEDOWN, 9},
      {"thumb", MAKELONG(SB_THUMBPOSITION, 15), 15},
      {"bottom", SB_BOTTOM, 22},
      {"line down at the end", SB_LINEDOWN, 22},
      {"page up", SB_PAGEUP, 14},
      {"top", SB_TOP, 0},
      {"line up at the start", SB_LINEUP, 0},
  };
  for (const Step& s : steps) {
    SendMessage(lb->Handle(), WM_VSCROLL, s.request, 0);
    EXPECT_EQ(lb->TopIndex(), s.top) << s.name;
  }
  // A click at the right edge selects an item: there is no bar to hit.
  screen.Click(At(lb, lb->Width() - 4, 5));
  screen.Pump();
  // The scroll steps left the top at 0, so the click at y 5 falls on item 0.
  EXPECT_EQ(lb->ItemIndex(), 0);
  // One line per notch when asked.
  lb->SetWheelScrollLines(1);
  screen.MoveTo(At(lb, 20, 20));
  // One notch of -120 scrolls one line, and the two notches of -240 scroll two more, taking top
  // from 1 to 3.
  screen.Wheel(-120);
  screen.Pump();
  EXPECT_EQ(lb->TopIndex(), 1);
  screen.Wheel(-240);
  screen.Pump();
  EXPECT_EQ(lb->TopIndex(), 3);
  // Columns scroll sideways by WM_HSCROLL, a column (8 rows) per line; WM_VSCROLL does nothing then.
  lb->SetColumns(2);
  SendMessage(lb->Handle(), WM_HSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(lb->TopIndex(), 8);
  SendMessage(lb->Handle(), WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(lb->TopIndex(), 8);
  SendMessage(lb->Handle(), WM_HSCROLL, MAKELONG(SB_THUMBPOSITION, 2), 0);
  EXPECT_EQ(lb->TopIndex(), 16);
}

TEST_F(ListBoxTest, ItemChangesAreAnnouncedOncePerChange) {
  int changes = 0;
  lb->OnItemsChange = [&](TObject* sender) {
    EXPECT_EQ(sender, lb);
    ++changes;
  };
  lb->Items().Add("a");
  lb->Items().Insert(0, "b");
  lb->Items().Put(0, "c");
  lb->Items().Delete(0);
  // Add, Insert, Put and Delete each fire once, four in all.
  EXPECT_EQ(changes, 4);
  // The five adds between BeginUpdate and EndUpdate are announced as a single change.
  lb->Items().BeginUpdate();
  for (int i = 0; i < 5; ++i) lb->Items().Add("x");
  lb->Items().EndUpdate();
  EXPECT_EQ(changes, 5);
  lb->Items().Clear();
  EXPECT_EQ(changes, 6);
}

TEST_F(EditTest, CharCaseKeepsTheTextInOneCase) {
  auto* e = new TEdit(form);
  e->SetParent(form);
  form->SetActiveControl(e);
  ShowForm();
  struct Case {
    TEditCharCase charCase;
    const char* typed;
    const char* set;
    const char* text;      // after typing
    const char* setText;   // after SetText
  } cases[] = {
      {ecUpperCase, "aB1c", "xY z", "AB1C", "XY Z"},
      {ecLowerCase, "aB1c", "xY z", "ab1c", "xy z"},
      {ecNormal, "aB1c", "xY z", "aB1c", "xY z"},
  };
  // Both typed text and SetText are converted. Digits and spaces pass through unchanged, and
  // ecNormal keeps the text as given.
  for (const Case& c : cases) {
    // The case is reset to normal before clearing, so each case starts from empty text with no
    // conversion in force.
    e->SetCharCase(ecNormal);
    e->SetText("");
    e->SetCharCase(c.charCase);
    screen.Type(c.typed);
    screen.Pump();
    EXPECT_EQ(e->Text(), c.text);
    e->SetText(c.set);
    EXPECT_EQ(e->Text(), c.setText);
  }
  // Switching the case converts the text, keeping the caret.
  e->SetText("Mixed");
  e->SetSelStart(2);
  // Switching to upper case converts the existing "Mixed" in place, and the caret stays at 2.
  e->SetCharCase(ecUpperCase);
  EXPECT_EQ(e->Text(), "MIXED");
  EXPECT_EQ(e->SelStart(), 2);
}

TEST_F(EditTest, HideSelectionOffShowsTheSelectionWithoutTheFocus) {
  auto* e = new TEdit(form);
  e->SetParent(form);
  e->SetBounds(10, 10, 120, 21);
  e->SetText("selected");
  auto* other = new TEdit(form);
  other->SetParent(form);
  other->SetBounds(10, 50, 120, 21);
  // The other edit holds the focus, so e's selection is shown only if HideSelection is off.
  form->SetActiveControl(other);
  ShowForm();
  e->SelectAll();
  // Pumps, then counts pixels in e's interior, 2 to 117 across and 2 to 18 down, whose colour
  // equals the system highlight.
  auto highlighted = [&] {
    screen.Pump();
    const TColor hl = ColorToRGB(clHighlight);
    int n = 0;
    for (int y = 2; y < 19; ++y)
      for (int x = 2; x < 118; ++x) {
        const TPoint p = At(e, x, y);
        const uint32_t px = screen.Screenshot()->GetPixel(p.X, p.Y);
        // Swaps the lowest and third bytes of the screenshot pixel so it compares in the same byte
        // order as ColorToRGB's result.
        const TColor c = TColor(((px >> 16) & 0xFF) | (px & 0xFF00) | ((px & 0xFF) << 16));
        n += c == hl;
      }
    return n;
  };
  EXPECT_TRUE(e->HideSelection());
  // HideSelection is on by default, so no highlight shows while e lacks focus. Turned off, well
  // over 20 pixels are expected.
  EXPECT_EQ(highlighted(), 0);
  e->SetHideSelection(false);
  EXPECT_GT(highlighted(), 20);
}

using LabelTest = FrameworkTest;

TEST_F(LabelTest, AutoSizeAndAcceleratorFocusesItsControl) {
  auto* l = new TLabel(form);
  l->SetParent(form);
  l->SetCaption("&Name");
  // Test font at height 11: 5 pixels per character, "&" not shown, line 11.
  EXPECT_EQ(l->Width(), 20);
  EXPECT_EQ(l->Height(), 11);
  auto* e = new TEdit(form);
  e->SetParent(form);
  e->SetTop(40);
  auto* other = new TEdit(form);
  other->SetParent(form);
  other->SetTop(80);
  // The label targets e while another edit is active. Alt+N must move focus to e rather than to
  // the label or the other edit.
  l->SetFocusControl(e);
  form->SetActiveControl(other);
  ShowForm();
  screen.KeyDown(VK_MENU);
  screen.Press('N', U'n');
  screen.KeyUp(VK_MENU);
  screen.Pump();
  EXPECT_TRUE(e->Focused());
  // Deleting the target edit clears the label's FocusControl instead of leaving it pointing at the
  // freed edit.
  delete e;
  EXPECT_EQ(l->FocusControl(), nullptr);
}

}  // namespace
}  // namespace vx::test

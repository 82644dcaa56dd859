/*
 * Tests for tree views, header controls and list views. They cover keyboard and mouse navigation,
 * handing the selection on when nodes are deleted, sibling and row bookkeeping, label editing,
 * check boxes, scroll ranges, column sizing and reordering, sorting, and the lines DescribeControl
 * produces. The tree fixture builds a small three-level tree on a shown form and focuses the view.
 * The list fixture builds a six-item, three-column report view. Most tests run a table of steps or
 * cases in a loop: each entry acts through the simulated screen or a direct call, then checks
 * state, with its name streamed or traced so a failure names its entry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/sysutils.h"
#include "platform/framework/describe.h"
#include "platform/framework/header.h"
#include "platform/framework/listview.h"
#include "platform/framework/stdctrls.h"
#include "platform/framework/treeview.h"
#include "tests/platform/framework/fixture.h"

namespace vx::test {
namespace {

// ---- tree view ----------------------------------------------------------------------------

// Alpha (A1, A2 (A2a)), Beta, Gamma; nothing expanded.
class TreeViewTest : public FrameworkTest {
 protected:
  // Only Alpha and A2 are kept as members. Beta and Gamma are reached through TopLevel when a test
  // needs them.
  void SetUp() override {
    FrameworkTest::SetUp();
    tv = new TTreeView(form);
    tv->SetParent(form);
    tv->SetBounds(10, 10, 200, 120);
    alpha = tv->Items().AddChild(nullptr, "Alpha");
    tv->Items().AddChild(alpha, "A1");
    a2 = tv->Items().AddChild(alpha, "A2");
    tv->Items().AddChild(a2, "A2a");
    tv->Items().AddChild(nullptr, "Beta");
    tv->Items().AddChild(nullptr, "Gamma");
    ShowForm();
    tv->SetFocus();
  }
  // Returns "-" when nothing is selected, so step tables can compare plain strings.
  std::string Sel() { return tv->Selected() ? tv->Selected()->Text() : "-"; }
  void Key(UINT k) {
    screen.Press(k);
    screen.Pump();
  }
  // Screen point dx pixels into the node's text rectangle, centred vertically on the row.
  TPoint NodePoint(TTreeNode* n, int dx = 2) {
    const TRect r = tv->NodeRect(n, true);
    return At(tv, r.Left + dx, (r.Top + r.Bottom) / 2);
  }
  TTreeView* tv = nullptr;
  TTreeNode* alpha = nullptr;
  TTreeNode* a2 = nullptr;
};

// Starting with nothing selected: Down picks Alpha among 3 rows. Right expands Alpha to 5 rows,
// and Right again moves into its first child, A1. VK_ADD expands A2, giving 6 rows. Left on A1
// goes up to Alpha, and Left again collapses it back to 3. VK_MULTIPLY on Beta, which has no
// children, changes nothing, but on Alpha it expands the whole branch back to 6.
TEST_F(TreeViewTest, KeysExpandCollapseAndMove) {
  struct Step {
    UINT key;
    const char* selected;
    int rows;
  };
  const Step steps[] = {
      {VK_DOWN, "Alpha", 3},  {VK_RIGHT, "Alpha", 5}, {VK_RIGHT, "A1", 5},   {VK_DOWN, "A2", 5},
      {VK_ADD, "A2", 6},      {VK_END, "Gamma", 6},   {VK_HOME, "Alpha", 6}, {VK_DOWN, "A1", 6},
      {VK_LEFT, "Alpha", 6},  {VK_LEFT, "Alpha", 3},  {VK_DOWN, "Beta", 3},  {VK_MULTIPLY, "Beta", 3},
      {VK_UP, "Alpha", 3},    {VK_MULTIPLY, "Alpha", 6},
  };
  for (const Step& s : steps) {
    Key(s.key);
    EXPECT_EQ(Sel(), s.selected) << "key " << s.key;
    EXPECT_EQ(tv->RowCount(), s.rows) << "key " << s.key;
  }
}

TEST_F(TreeViewTest, CollapsingMovesTheSelectionOutOfTheBranch) {
  tv->FullExpand();
  tv->SetSelected(a2->GetFirstChild());
  // A2a lies two levels inside the collapsed branch, and the selection is expected to land on
  // Alpha, the node collapsed.
  alpha->Collapse(false);
  EXPECT_EQ(Sel(), "Alpha");
}

// Deleting a node hands the selection, once, to a node that stays: the next
// sibling, else the previous one, else the parent; never to one going with it.
TEST_F(TreeViewTest, DeletingABranchHandsTheSelectionToANodeThatStays) {
  struct Case {
    const char* deleted;
    const char* selected;
    const char* after;  // the same as selected: unchanged
  };
  // Each case lists the node deleted, the node selected beforehand, and the node expected selected
  // afterwards. B1 has no siblings, so the selection goes to its parent Beta. Gamma has no next
  // sibling, so it goes back to Beta. The last two cases delete outside the selected node's
  // ancestry and leave it alone.
  const Case cases[] = {
      {"Alpha", "A1", "Beta"},   {"Alpha", "A2", "Beta"},    {"Alpha", "A2a", "Beta"},
      {"A2", "A2a", "A1"},       {"B1", "B1a", "Beta"},      {"Gamma", "G1", "Beta"},
      {"Beta", "Beta", "Gamma"}, {"Alpha", "Gamma", "Gamma"}, {"A1", "A2a", "A2a"},
  };
  for (const Case& c : cases) {
    // Alpha (A1, A2 (A2a)), Beta (B1 (B1a)), Gamma (G1).
    TTreeNodes& items = tv->Items();
    // The tree is rebuilt for every case, so deletions in one case do not carry into the next.
    items.Clear();
    std::map<std::string, TTreeNode*> n;
    // Maps each text to its node. n.at throws if a parent's text was never added, which catches a
    // typo in the table.
    auto add = [&](const char* parent, const char* text) {
      n[text] = items.AddChild(parent ? n.at(parent) : nullptr, text);
    };
    add(nullptr, "Alpha"), add("Alpha", "A1"), add("Alpha", "A2"), add("A2", "A2a");
    add(nullptr, "Beta"), add("Beta", "B1"), add("B1", "B1a");
    add(nullptr, "Gamma"), add("Gamma", "G1");
    tv->SetSelected(n.at(c.selected));
    const std::string what = std::string(c.deleted) + " with " + c.selected + " selected";
    std::vector<std::string> changes;
    tv->OnChange = [&](TObject*, TTreeNode* node) { changes.push_back(node ? node->Text() : "-"); };
    // Runs for every node removed, descendants included, and checks the selection already left
    // each one before it goes.
    tv->OnDeletion = [&](TObject*, TTreeNode* node) {
      EXPECT_NE(tv->Selected(), node) << what << ": the selection is on " << node->Text() << " as it goes";
    };
    items.Delete(n.at(c.deleted));
    // Both handlers capture locals of this iteration by reference, so they are cleared before
    // those locals end.
    tv->OnChange = nullptr;
    tv->OnDeletion = nullptr;
    const std::string expected = c.after;
    EXPECT_EQ(tv->Selected(), n.at(c.after)) << what;
    // One OnChange naming the new node is expected when the selection moves, and none when it
    // stays.
    EXPECT_EQ(changes, expected == c.selected ? std::vector<std::string>{} : std::vector<std::string>{expected})
        << what;
  }
}

TEST_F(TreeViewTest, ButtonsAndDoubleClicksToggle) {
  const TRect row = tv->NodeRect(alpha, false);
  // The node's indent plus half an indent step is the centre of its expand button column.
  const int bx = tv->NodeIndentLeft(alpha) + tv->Indent() / 2;
  EXPECT_EQ(tv->GetHitTestInfoAt(bx, row.Top + row.Height() / 2), THitTests(htOnButton));
  screen.Click(At(tv, bx, row.Top + row.Height() / 2));
  screen.Pump();
  EXPECT_TRUE(alpha->Expanded());
  EXPECT_EQ(Sel(), "-") << "a button press does not select";
  // A double click on A2's text both selects A2 and expands it.
  screen.DoubleClick(NodePoint(a2));
  screen.Pump();
  EXPECT_TRUE(a2->Expanded());
  EXPECT_EQ(Sel(), "A2");
  // Any x on the row, here one pixel in from the row's left, finds the node on that row.
  EXPECT_EQ(tv->GetNodeAt(row.Left + 1, tv->NodeRect(a2, false).Top + 1), a2);
}

TEST_F(TreeViewTest, IncrementalSearchAndSorting) {
  screen.Type("g");
  screen.Pump();
  EXPECT_EQ(Sel(), "Gamma");
  // Within the search timeout "b" extends the text to "gb", which matches no node, so Gamma stays
  // selected.
  screen.Type("b");
  screen.Pump();
  EXPECT_EQ(Sel(), "Gamma") << "'gb' matches nothing";
  // After 1.5 s of the simulated clock the search restarts, so "b" alone finds Beta.
  screen.Clock().AdvanceMs(1500);
  screen.Type("b");
  screen.Pump();
  EXPECT_EQ(Sel(), "Beta");
  tv->Items().AddChild(nullptr, "Aardvark");
  // Sorting puts "Aardvark" before "Alpha", and the selection stays on the Beta node, wherever it
  // now sits.
  tv->AlphaSort();
  EXPECT_EQ(tv->Items().TopLevel(0)->Text(), "Aardvark");
  EXPECT_EQ(tv->Items().TopLevel(1)->Text(), "Alpha");
  EXPECT_EQ(Sel(), "Beta");
}

// Positions among siblings and rows are kept by the nodes: after each change they
// must agree with a walk of the children and of the expanded branches.
TEST_F(TreeViewTest, PositionsAndRowsFollowEveryChange) {
  // Walks the tree recursively, checking each node's Index and sibling links against its parent's
  // list. It collects shown nodes as rows in display order, and nodes under any collapsed ancestor
  // as hidden. It then checks RowOf and RowNode both ways, and that every hidden node has row -1.
  auto check = [&](const std::string& step) {
    std::vector<TTreeNode*> rows;
    std::vector<TTreeNode*> hidden;
    std::function<void(TTreeNode*, bool)> walk = [&](TTreeNode* parent, bool shown) {
      const int n = parent ? parent->Count() : tv->Items().TopLevelCount();
      for (int i = 0; i < n; ++i) {
        TTreeNode* c = parent ? parent->Item(i) : tv->Items().TopLevel(i);
        EXPECT_EQ(c->Index(), i) << step << ": " << c->Text();
        EXPECT_EQ(c->GetPrevSibling(), i > 0 ? (parent ? parent->Item(i - 1) : tv->Items().TopLevel(i - 1)) : nullptr)
            << step << ": " << c->Text();
        EXPECT_EQ(c->GetNextSibling(), i + 1 < n ? (parent ? parent->Item(i + 1) : tv->Items().TopLevel(i + 1)) : nullptr)
            << step << ": " << c->Text();
        (shown ? rows : hidden).push_back(c);
        // Children count as shown only if this node is shown and also expanded.
        walk(c, shown && c->Expanded());
      }
    };
    walk(nullptr, true);
    // If the counts differ, the ASSERT returns from the lambda, so the row loop never indexes past
    // either side.
    ASSERT_EQ(tv->RowCount(), int(rows.size())) << step;
    for (size_t r = 0; r < rows.size(); ++r) {
      EXPECT_EQ(tv->RowOf(rows[r]), int(r)) << step << ": " << rows[r]->Text();
      EXPECT_EQ(tv->RowNode(int(r)), rows[r]) << step;
    }
    for (TTreeNode* h : hidden) EXPECT_EQ(tv->RowOf(h), -1) << step << ": " << h->Text();
  };
  TTreeNodes& items = tv->Items();
  // Beta is captured before the changes. Later steps insert before it and rename it, so it must
  // still be the same node by then.
  TTreeNode* beta = items.TopLevel(1);
  struct Step {
    const char* name;
    std::function<void()> run;
  };
  // Each step is followed by a full check. Later steps work on earlier results: sorted insertion
  // places "Able" and "Zed" by text, and renaming Beta to "Aaa" must move it under the stText
  // sort.
  const Step steps[] = {
      {"expand all", [&] { tv->FullExpand(); }},
      {"insert at the front", [&] { items.Insert(alpha, "Zero"); }},
      {"insert in the middle", [&] { items.Insert(a2, "A1b"); }},
      {"add at the end", [&] { items.AddChild(alpha, "A3"); }},
      {"collapse a branch (its rows go stale)", [&] { alpha->Collapse(false); }},
      {"delete the first", [&] { items.Delete(items.TopLevel(0)); }},
      {"expand again", [&] { alpha->Expand(false); }},
      {"delete in the middle", [&] { items.Delete(alpha->Item(1)); }},
      {"delete a branch", [&] { items.Delete(a2); }},
      {"sort in reverse", [&] { tv->CustomSort([](TTreeNode* x, TTreeNode* y) { return CompareText(y->Text(), x->Text()); }); }},
      {"delete the last", [&] { items.Delete(items.TopLevel(items.TopLevelCount() - 1)); }},
      {"sorted insertion", [&] { tv->SetSortType(stText); items.AddChild(nullptr, "Able"); items.Insert(beta, "Zed"); }},
      {"renaming re-sorts", [&] { beta->SetText("Aaa"); }},
      {"clear", [&] { items.Clear(); }},
  };
  check("start");
  for (const Step& s : steps) {
    s.run();
    check(s.name);
  }
}

TEST_F(TreeViewTest, LabelEditingAcceptsCancelsAndEndsBeforeScrolling) {
  tv->SetSelected(alpha);
  struct Case {
    UINT endKey;
    const char* text;
  };
  // F2 starts the edit and "Omega" is typed. Escape must keep "Alpha", Return must commit "Omega",
  // and in both cases the focus returns to the tree.
  for (const Case c : {Case{VK_ESCAPE, "Alpha"}, Case{VK_RETURN, "Omega"}}) {
    Key(VK_F2);
    ASSERT_TRUE(tv->IsEditing());
    screen.Type("Omega");
    Key(c.endKey);
    EXPECT_FALSE(tv->IsEditing());
    EXPECT_EQ(alpha->Text(), c.text);
    EXPECT_TRUE(tv->Focused());
  }
  // The second click on a selected label edits it too; scrolling cancels the edit.
  for (int i = 0; i < 12; ++i) tv->Items().AddChild(nullptr, "More " + std::to_string(i));
  // Alpha is already selected, so this single click starts an edit instead of only selecting.
  screen.Click(NodePoint(alpha));
  screen.Pump();
  ASSERT_TRUE(tv->IsEditing());
  screen.Type("Changed");
  tv->Perform(WM_VSCROLL, SB_LINEDOWN);
  screen.Pump();
  EXPECT_EQ(tv->TopIndex(), 1);
  EXPECT_FALSE(tv->IsEditing());
  // The scroll cancels the edit, so "Changed" is dropped and the text committed earlier, "Omega",
  // stays.
  EXPECT_EQ(alpha->Text(), "Omega");
}

TEST_F(TreeViewTest, AViewFreedWhileEditingTakesItsEditorAlong) {
  tv->SetSelected(alpha);
  ASSERT_TRUE(tv->StartEdit(alpha));
  ASSERT_TRUE(tv->EditControl()->Focused());
  // The tree is deleted while its editor has focus. Afterwards the form has no controls, so no
  // editor is left behind.
  delete tv;
  tv = nullptr;
  screen.Pump();
  EXPECT_EQ(form->ControlCount(), 0);
}

TEST_F(TreeViewTest, CheckBoxesToggleBySpaceAndClick) {
  tv->SetCheckBoxes(true);
  int changes = 0;
  tv->OnCheckChanged = [&](TObject*, TTreeNode*) { ++changes; };
  tv->SetSelected(alpha);
  // Space toggles the selected node's check box.
  Key(VK_SPACE);
  EXPECT_TRUE(alpha->Checked());
  TTreeNode* beta = tv->Items().TopLevel(1);
  const TRect text = tv->NodeRect(beta, true);
  // Eight pixels left of Beta's text is its state icon. A click there checks Beta and leaves Gamma
  // unchecked, two notifications in all.
  EXPECT_EQ(tv->GetHitTestInfoAt(text.Left - 8, text.Top + 2), THitTests(htOnStateIcon));
  screen.Click(At(tv, text.Left - 8, text.Top + 2));
  screen.Pump();
  EXPECT_TRUE(beta->Checked());
  EXPECT_FALSE(tv->Items().TopLevel(2)->Checked());
  EXPECT_EQ(changes, 2);
}

TEST_F(TreeViewTest, ScrollRangeCountsRowsAndAnEmptyTreeHasARowHeight) {
  for (int i = 0; i < 20; ++i) tv->Items().AddChild(nullptr, "Node " + std::to_string(i));
  TScrollInfo si = tv->ScrollInfo(true);
  // Twenty added nodes plus the three top-level ones make 23 rows, so the range ends at index 22
  // and a page is the visible row count.
  EXPECT_EQ(si.nMax, 22);
  EXPECT_EQ(si.nPage, tv->VisibleCount());
  tv->Perform(WM_VSCROLL, SB_BOTTOM);
  // At the bottom, the last row, 22, is the last one visible, so top is 23 minus the visible
  // count.
  EXPECT_EQ(tv->TopIndex(), 23 - tv->VisibleCount());
  tv->Items().Clear();
  // Clearing resets top to 0, while the row height stays positive and the range shrinks to 0.
  EXPECT_EQ(tv->TopIndex(), 0);
  EXPECT_GT(tv->ItemHeight(), 2);
  EXPECT_EQ(tv->ScrollInfo(true).nMax, 0);
}

// Text widths are kept by the nodes: a rename or a new font must measure again.
TEST_F(TreeViewTest, TheWidestRowFollowsRenamesAndTheFont) {
  const int before = tv->ContentWidth();
  tv->Items().TopLevel(2)->SetText("Gamma, now with a much longer name");
  const int renamed = tv->ContentWidth();
  EXPECT_GT(renamed, before);
  // Doubling the font size must make the widest row measure wider again.
  tv->Font().SetSize(tv->Font().Size() * 2);
  EXPECT_GT(tv->ContentWidth(), renamed);
}

TEST_F(TreeViewTest, DumpListsTheNodesInView) {
  tv->SetCheckBoxes(true);
  alpha->Expand(false);
  alpha->SetChecked(true);
  tv->SetSelected(a2);
  const TControlDescription d = DescribeControl(tv);
  ASSERT_EQ(d.Lines.size(), 5u);
  EXPECT_NE(d.Lines[0].find("node \"Alpha\" "), std::string::npos);
  EXPECT_NE(d.Lines[0].find("level=0 expanded=1 checked=1"), std::string::npos) << d.Lines[0];
  EXPECT_NE(d.Lines[2].find("level=1 selected=1"), std::string::npos) << d.Lines[2];
  // A2 has a child but is collapsed, and its line carries no "expanded" field at all.
  EXPECT_EQ(d.Lines[2].find("expanded"), std::string::npos);
}

// ---- header -------------------------------------------------------------------------------

using HeaderTest = FrameworkTest;

// Sections going while a press drags or sizes one end that press: nothing is
// left pointing past the sections for painting or for the release.
TEST_F(HeaderTest, DeletingSectionsEndsADragOrSizingInProgress) {
  struct Case {
    const char* name;
    int downX, moveX;  // the press and where it is dragged (3 sections of 60)
    std::function<void(THeaderControl*)> remove;
    int left;
  };
  // With three 60-pixel sections spanning 0 to 180, x 30 and x 150 press inside the first and the
  // third. x 180 presses on the third's right divider, which starts sizing.
  const Case cases[] = {
      {"drag the first to the end, delete the last", 30, 170, [](THeaderControl* h) { h->DeleteSection(2); }, 2},
      {"drag the last to the front, delete the first", 150, 5, [](THeaderControl* h) { h->DeleteSection(0); }, 2},
      {"size the last, delete it", 180, 200, [](THeaderControl* h) { h->DeleteSection(2); }, 2},
      {"drag the first to the end, clear", 30, 170, [](THeaderControl* h) { h->ClearSections(); }, 0},
  };
  for (const Case& c : cases) {
    auto* h = new THeaderControl(form);
    h->SetParent(form);
    h->SetBounds(0, 0, 240, 20);
    for (const char* t : {"One", "Two", "Three"}) h->AddSection(t, 60);
    ShowForm();
    int events = 0;
    h->OnSectionClick = h->OnSectionResize = h->OnSectionTrack = [&](THeaderControl*, int) { ++events; };
    h->OnSectionMoved = [&](THeaderControl*, int, int) { ++events; };
    screen.MoveTo(At(h, c.downX, 5));
    screen.Down();
    // Moves to 10 pixels short of the target, on the press side, then onto the target, so the drag
    // or sizing is under way before removal.
    screen.MoveTo(At(h, c.moveX + (c.moveX > c.downX ? -10 : 10), 5));
    screen.MoveTo(At(h, c.moveX, 5));
    screen.Pump();
    // Checks that a press is in progress, either sizing a divider or carrying a drop position,
    // before sections go.
    ASSERT_TRUE(h->PressedSection() >= 0 && (h->DraggingDivider() || h->DropPosition() >= 0)) << c.name;
    events = 0;  // sizing tracks as it goes
    c.remove(h);
    EXPECT_EQ(h->PressedSection(), -1) << c.name;
    EXPECT_FALSE(h->DraggingDivider()) << c.name;
    EXPECT_EQ(h->DropPosition(), -1) << c.name;
    // The mouse capture is released as well, so the later release is not routed back to the
    // header.
    EXPECT_FALSE(h->MouseCapture()) << c.name;
    screen.Pump();  // paints
    // Releasing at the press point after the removal must raise no click, resize, track or move
    // event.
    screen.MoveTo(At(h, c.downX, 5));
    screen.Up();
    screen.Pump();
    EXPECT_EQ(events, 0) << c.name;
    ASSERT_EQ(h->SectionCount(), c.left) << c.name;
    // Every remaining section keeps its 60 pixels, so nothing from the ended sizing or drag stuck
    // to it.
    for (int i = 0; i < h->SectionCount(); ++i) EXPECT_EQ(h->Section(i).Width, 60) << c.name;
    delete h;
  }
  auto* h = new THeaderControl(form);
  h->AddSection("One", 60);
  // With one section, indexes 1 and -1 both throw out_of_range and leave the section in place.
  EXPECT_THROW(h->DeleteSection(1), std::out_of_range);
  EXPECT_THROW(h->DeleteSection(-1), std::out_of_range);
  EXPECT_EQ(h->SectionCount(), 1);
  delete h;
}

// ---- list view ----------------------------------------------------------------------------

class ListViewTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    lv = new TListView(form);
    lv->SetParent(form);
    lv->SetBounds(10, 10, 300, 200);
    lv->AddColumn("Name", 80);
    lv->AddColumn("Size", 60, taRightJustify);
    lv->AddColumn("Kind", 70);
    // Sub item 0 is 10 * (6 - i): delta 60, alpha 50, echo 40, charlie 30, bravo 20, foxtrot 10.
    // Sub item 1 is "even" for even indexes, so echo at index 2 has "40" and "even".
    const char* names[] = {"delta", "alpha", "echo", "charlie", "bravo", "foxtrot"};
    for (int i = 0; i < 6; ++i) {
      lv->AddItem(names[i]);
      lv->SetSubItem(i, 0, std::to_string(10 * (6 - i)));
      lv->SetSubItem(i, 1, i % 2 ? "odd" : "even");
    }
    lv->SetViewStyle(vsReport);
    ShowForm();
    lv->SetFocus();
  }
  std::vector<int> SelectedItems() {
    std::vector<int> out;
    for (int i = 0; i < lv->ItemCount(); ++i)
      if (lv->Selected(i)) out.push_back(i);
    return out;
  }
  void ClickItem(int i, UINT modifier = 0) {
    if (modifier) screen.KeyDown(modifier);
    // Clicks 3 pixels into the item's label, centred vertically.
    const TRect r = lv->ItemRect(i, drLabel);
    screen.Click(At(lv, r.Left + 3, (r.Top + r.Bottom) / 2));
    if (modifier) screen.KeyUp(modifier);
    screen.Pump();
  }
  TListView* lv = nullptr;
};

TEST_F(ListViewTest, ItemRectanglesOfEachStyleAndHitTesting) {
  struct Case {
    TViewStyle style;
    // Where item 1 lies from item 0: right (dx > 0, dy == 0) or below.
    bool across;
  };
  // In icon styles item 1 is expected to the right of item 0 on the same top. In list and report
  // styles it is expected directly below, at the same left.
  for (const Case c : {Case{vsIcon, true}, Case{vsSmallIcon, true}, Case{vsList, false}, Case{vsReport, false}}) {
    lv->SetViewStyle(c.style);
    screen.Pump();
    const TRect r0 = lv->ItemRect(0), r1 = lv->ItemRect(1);
    EXPECT_EQ(r0.Height(), lv->ItemHeight()) << c.style;
    if (c.across) {
      EXPECT_EQ(r1.Left, r0.Right) << c.style;
      EXPECT_EQ(r1.Top, r0.Top) << c.style;
    } else {
      EXPECT_EQ(r1.Top, r0.Bottom) << c.style;
      EXPECT_EQ(r1.Left, r0.Left) << c.style;
    }
    // The label's bottom-right corner, pulled in one pixel, lies inside the item's whole
    // rectangle.
    EXPECT_TRUE(r0.Contains(lv->ItemRect(0, drLabel).Inflate(-1, -1).BottomRight())) << c.style;
    for (int i = 0; i < lv->ItemCount(); ++i) {
      const TRect l = lv->ItemRect(i, drLabel);
      // A point 2 pixels into each label finds that item again, for every item in every style.
      EXPECT_EQ(lv->ItemAt(l.Left + 2, (l.Top + l.Bottom) / 2), i) << c.style;
    }
  }
  // List view: a full column moves on to the next one.
  lv->SetViewStyle(vsList);
  lv->SetHeight(3 * lv->ItemHeight() + 4);  // three rows inside the border
  // With room for three rows, item 3 starts the second column: same top as item 0, at item 0's
  // right edge.
  EXPECT_EQ(lv->ItemRect(3).Left, lv->ItemRect(0).Right);
  EXPECT_EQ(lv->ItemRect(3).Top, lv->ItemRect(0).Top);
  EXPECT_EQ(lv->ScrollInfo(true).nMax, 0) << "a list scrolls sideways only";
}

// An empty view still reports a usable row height and width in each style, and no item at a point.
TEST_F(ListViewTest, EmptyViewsHaveTheFontsRowHeight) {
  lv->Clear();
  for (TViewStyle s : {vsReport, vsList, vsSmallIcon}) {
    lv->SetViewStyle(s);
    EXPECT_GE(lv->ItemHeight(), 10) << s;
    EXPECT_GT(lv->ItemWidth(), 0) << s;
    EXPECT_EQ(lv->ItemAt(20, 40), -1);
  }
}

TEST_F(ListViewTest, MultiSelectionWithShiftAndCtrl) {
  lv->SetMultiSelect(true);
  struct Step {
    int item;  // -1: a key
    UINT modifier;
    UINT key;
    std::vector<int> selected;
    int focused;
  };
  // Click 1 sets the anchor. Shift-click 4 selects 1 to 4. Ctrl-click 2 deselects it and moves the
  // anchor there. Shift-click 5 replaces the selection with 2 to 5. Ctrl with Up or Home moves
  // only the focus, and Ctrl+Space toggles item 0 on. A plain Down selects only 1, and Ctrl+A
  // selects all while the focus stays on 1.
  const Step steps[] = {
      {1, 0, 0, {1}, 1},
      {4, VK_SHIFT, 0, {1, 2, 3, 4}, 4},
      {2, VK_CONTROL, 0, {1, 3, 4}, 2},
      {5, VK_SHIFT, 0, {2, 3, 4, 5}, 5},
      {-1, VK_SHIFT, VK_UP, {2, 3, 4}, 4},
      {-1, VK_CONTROL, VK_UP, {2, 3, 4}, 3},
      {-1, VK_CONTROL, VK_HOME, {2, 3, 4}, 0},
      {-1, VK_CONTROL, VK_SPACE, {0, 2, 3, 4}, 0},
      {-1, 0, VK_DOWN, {1}, 1},
      {-1, VK_CONTROL, 'A', {0, 1, 2, 3, 4, 5}, 1},
  };
  for (const Step& s : steps) {
    if (s.item >= 0) {
      ClickItem(s.item, s.modifier);
    } else {
      if (s.modifier) screen.KeyDown(s.modifier);
      screen.Press(s.key);
      if (s.modifier) screen.KeyUp(s.modifier);
      screen.Pump();
    }
    EXPECT_EQ(SelectedItems(), s.selected) << "step item " << s.item << " key " << s.key;
    EXPECT_EQ(lv->ItemFocused(), s.focused) << "step item " << s.item << " key " << s.key;
    EXPECT_EQ(lv->SelCount(), int(s.selected.size()));
  }
}

TEST_F(ListViewTest, HeaderSizesReordersAndClicksColumns) {
  THeaderControl* h = lv->Header();
  ASSERT_TRUE(h->Visible());
  int clicked = -1;
  lv->OnColumnClick = [&](TObject*, int col) { clicked = col; };
  // Size: drag the divider after "Name" 30 pixels right.
  const TRect name = h->SectionRect(0);
  // Dragging the divider 30 pixels right takes Name from 80 to 110, and the Size column then
  // starts 110 pixels into the items area.
  screen.Drag(At(h, name.Right - 1, 5), At(h, name.Right + 29, 5));
  screen.Pump();
  EXPECT_EQ(lv->Column(0).Width, 110);
  EXPECT_EQ(lv->SubItemRect(0, 1).Left, lv->ItemsArea().Left + 110);
  // Reorder: drag "Kind" onto "Name".
  const TRect kind = h->SectionRect(2);
  // Dropping Kind onto Name puts column 2 first, so Kind starts at the items area's left edge.
  screen.Drag(At(h, kind.Left + 20, 5), At(h, h->SectionRect(0).Left + 10, 5), 6);
  screen.Pump();
  EXPECT_EQ(lv->ColumnOrder(), (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(lv->SubItemRect(0, 2).Left, lv->ItemsArea().Left);
  EXPECT_EQ(clicked, -1) << "sizing and dragging are no clicks";
  // Click "Size".
  screen.Click(At(h, h->SectionRect(1).Left + 10, 5));
  screen.Pump();
  EXPECT_EQ(clicked, 1);
}

TEST_F(ListViewTest, SortingKeepsTheFocusOnItsItem) {
  lv->SetItemIndex(0);  // "delta"
  // Sorting captions ascending puts alpha first and foxtrot last, and the focus follows delta to
  // its new index, still selected.
  lv->SortByColumn(0, true);
  EXPECT_EQ(lv->Caption(0), "alpha");
  EXPECT_EQ(lv->Caption(5), "foxtrot");
  EXPECT_EQ(lv->Caption(lv->ItemIndex()), "delta");
  EXPECT_TRUE(lv->Selected(lv->ItemIndex()));
  lv->SortByColumn(1, false);  // sizes, compared as text, descending
  EXPECT_EQ(lv->SubItem(0, 0), "60");
  // The descending sort marks section 1 with -1 and clears the mark on section 0.
  EXPECT_EQ(lv->Header()->Section(1).SortMark, -1);
  EXPECT_EQ(lv->Header()->Section(0).SortMark, 0);
  lv->SetSortType(stText);
  lv->AddItem("cat");
  // Under stText the items are kept in caption order alpha, bravo, ..., so "cat" lands at index 2,
  // after bravo.
  EXPECT_EQ(lv->Caption(2), "cat");
}

TEST_F(ListViewTest, CheckBoxesAndLabelEditing) {
  lv->SetCheckBoxes(true);
  const TRect cr = lv->CheckRect(2);
  // A click in the middle of item 2's check box checks it without selecting any item.
  screen.Click(At(lv, (cr.Left + cr.Right) / 2, (cr.Top + cr.Bottom) / 2));
  screen.Pump();
  EXPECT_TRUE(lv->Checked(2));
  EXPECT_TRUE(SelectedItems().empty()) << "a check box click does not select";
  lv->SetItemIndex(1);
  screen.Press(VK_SPACE);
  screen.Pump();
  EXPECT_TRUE(lv->Checked(1));
  // Edit, then scroll: the edit is cancelled before the rows move.
  for (int i = 0; i < 40; ++i) lv->AddItem("more");
  screen.Press(VK_F2);
  screen.Pump();
  ASSERT_TRUE(lv->IsEditing());
  screen.Type("zulu");
  lv->Perform(WM_VSCROLL, SB_PAGEDOWN);
  screen.Pump();
  EXPECT_GT(lv->TopIndex(), 0);
  EXPECT_FALSE(lv->IsEditing());
  // The page scroll cancels the edit, so "zulu" is dropped and item 1 keeps "alpha".
  EXPECT_EQ(lv->Caption(1), "alpha");
  lv->SetItemIndex(1);
  screen.Press(VK_F2);
  screen.Type("zulu");
  screen.Press(VK_RETURN);
  screen.Pump();
  EXPECT_EQ(lv->Caption(1), "zulu");
}

// An edit commits to the index it started on: moving the items cancels it.
TEST_F(ListViewTest, SortingOrInsertingCancelsALabelEdit) {
  struct Case {
    const char* name;
    bool sorted;  // kept sorted by text while editing
    std::function<void()> run;
  };
  // In the sorted case stText is set before the edit begins, so "able" is added above index 4. The
  // other cases move or shift items while the edit is open.
  const Case cases[] = {
      {"sort by a column", false, [&] { lv->SortByColumn(0, true); }},
      {"start keeping sorted", false, [&] { lv->SetSortType(stText); }},
      {"insert above", false, [&] { lv->InsertItem(0, "zero"); }},
      {"add, sorted above", true, [&] { lv->AddItem("able"); }},
  };
  for (const Case& c : cases) {
    // The sort type is reset before refilling, so the six names keep their insertion order unless
    // the case asks for sorting.
    lv->SetSortType(stNone);
    lv->Clear();
    for (const char* name : {"delta", "alpha", "echo", "charlie", "bravo", "foxtrot"}) lv->AddItem(name);
    if (c.sorted) lv->SetSortType(stText);
    lv->SetItemIndex(4);
    ASSERT_TRUE(lv->StartEdit(4)) << c.name;
    screen.Type("zulu");
    c.run();
    EXPECT_FALSE(lv->IsEditing()) << c.name;
    std::vector<std::string> captions;
    for (int i = 0; i < lv->ItemCount(); ++i) captions.push_back(lv->Caption(i));
    // Return after the cancel must change no caption, so the snapshot taken just before still
    // matches and holds no "zulu".
    screen.Press(VK_RETURN);
    screen.Pump();
    for (int i = 0; i < lv->ItemCount(); ++i) EXPECT_EQ(lv->Caption(i), captions[size_t(i)]) << c.name;
    EXPECT_EQ(std::count(captions.begin(), captions.end(), "zulu"), 0) << c.name;
  }
}

TEST_F(ListViewTest, DumpListsTheItemsInView) {
  lv->SetItemIndex(2);
  const TControlDescription d = DescribeControl(lv);
  ASSERT_EQ(d.Lines.size(), 6u);
  EXPECT_NE(d.Lines[2].find("item \"echo\" "), std::string::npos) << d.Lines[2];
  EXPECT_NE(d.Lines[2].find("\"40\" \"even\" selected=1"), std::string::npos) << d.Lines[2];
}

TEST_F(ListViewTest, ReportScrollRangeIsInRows) {
  lv->BeginUpdate();
  for (int i = 0; i < 1000; ++i) lv->AddItem("row " + std::to_string(i));
  lv->EndUpdate();
  const TScrollInfo si = lv->ScrollInfo(true);
  // Six fixture items plus 1000 added make 1006 rows, so the range ends at row 1005.
  EXPECT_EQ(si.nMax, 1005);
  EXPECT_EQ(si.nPage, lv->VisibleRowCount());
  lv->EnsureVisible(900);
  // Scrolled to show row 900 as the last visible row, the top is 901 minus the visible row count.
  EXPECT_EQ(lv->TopIndex(), 901 - lv->VisibleRowCount());
  // A point one pixel below the items area's top lies on the top visible row.
  EXPECT_EQ(lv->ItemAt(lv->ItemsArea().Left + 5, lv->ItemsArea().Top + 1), lv->TopIndex());
}

}  // namespace
}  // namespace vx::test

// The skinned tree and list views on the fixture and built-in skins: colours
// and font through the relay, selected items and check boxes from the skin,
// skinned headers and the external scroll bars.
#include <set>

#include "controls/skin_scrollbar.h"
#include "controls/skin_views.h"
#include "platform/framework/header.h"
#include "raster/skin_draw.h"
#include "skin/vxMessages.h"
#include "skin/vxSkinControls.h"
#include "tests/controls/controls_fixture.h"

namespace vx::test {
namespace {

class SkinViewsTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    // The third argument to MakeForm is passed through as it stands; the skin data is handed to
    // `velmora` before any view exists, so both views are created with a skin already set.
    MakeForm(600, 420, true);
    skin = new TvxSkinData(form);
    velmora->SetSkinData(skin);
    tree = new TvxSkinCustomTreeView(form);
    tree->SetParent(form);
    tree->SetBounds(10, 10, 180, 150);
    TTreeNode* root = tree->Items().AddChild(nullptr, "Root");
    for (int i = 0; i < 4; ++i) tree->Items().AddChild(root, "Child " + std::to_string(i));
    tree->Items().AddChild(nullptr, "Second");
    // The expanded root gives six visible rows: Root, its four children and Second. Later tests
    // rely on this count fitting the tree's 150-pixel height.
    root->Expand(false);
    list = new TvxSkinCustomListView(form);
    list->SetParent(form);
    list->SetBounds(220, 10, 300, 150);
    list->AddColumn("Name", 100);
    list->AddColumn("Size", 80, taRightJustify);
    for (int i = 0; i < 5; ++i) {
      list->AddItem("Item " + std::to_string(i));
      // Sub item 0 fills the right-aligned "Size" column, so item 3 shows "300".
      list->SetSubItem(i, 0, std::to_string(i * 100));
    }
    // The view switches to report style only after the items are added, so the columns and header
    // take effect once every row is present.
    list->SetViewStyle(vsReport);
    ShowForm();
  }
  // Every colour of rectangle r of picture `index` of the skin.
  std::set<TColor> PictureColors(int index, const TRect& r) {
    std::set<TColor> out;
    const TvxBitmap& pic = *skin->ActivePictures.at(size_t(index));
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) out.insert(PixelColor(pic.Pixel(x, y)));
    return out;
  }
  TvxSkinData* skin = nullptr;
  TvxSkinCustomTreeView* tree = nullptr;
  TvxSkinCustomListView* list = nullptr;
};

TEST_F(SkinViewsTest, ColoursAndFontFollowTheSkinThroughTheRelay) {
  struct Case {
    const char* name;
    int builtin;  // -1: the fixture skin
  };
  for (const Case c : {Case{"fixture", -1}, Case{"builtin 0", 0}, Case{"builtin 1", 1}}) {
    SCOPED_TRACE(c.name);
    if (c.builtin < 0) LoadFixtureSkin(*skin);
    else LoadBuiltinSkin(*skin, c.builtin);
    // Pump lets the skin load reach the views before their colours are read.
    screen.Pump();
    const auto* tv = FindControlDef<TvxDataSkinTreeView>(skin, "treeview");
    const auto* lv = FindControlDef<TvxDataSkinListView>(skin, "listview");
    ASSERT_TRUE(tv && lv);
    EXPECT_EQ(tree->Color(), tv->bgcolor);
    EXPECT_EQ(tree->Font().Color(), tv->fontcolor);
    // The button frame is the font colour mixed with the background. The line colour mixes that
    // result with the background once more, and the list's grid mixes it a third time.
    EXPECT_EQ(tree->ButtonFrameColor(), MixColors(tv->fontcolor, tv->bgcolor));
    EXPECT_EQ(tree->LineColor(), MixColors(MixColors(tv->fontcolor, tv->bgcolor), tv->bgcolor));
    EXPECT_EQ(list->Color(), lv->bgcolor);
    EXPECT_EQ(list->GridColor(), MixColors(MixColors(MixColors(lv->fontcolor, lv->bgcolor), lv->bgcolor), lv->bgcolor));
    // Below the last row both views show their background.
    EXPECT_EQ(At(tree, 170, 140), tv->bgcolor);
    EXPECT_EQ(At(list, 290, 140), lv->bgcolor);
  }
  // Without a skin: the defaults.
  velmora->SetSkinData(nullptr);
  // Clearing the skin data alone is not relied on here; the tree is told to re-read it before the
  // defaults are checked.
  tree->ChangeSkinData();
  EXPECT_EQ(tree->Color(), clWindow);
  EXPECT_EQ(tree->LineColor(), TColor(0x808080));
  EXPECT_EQ(tree->Font().Name(), "Tahoma");
}

TEST_F(SkinViewsTest, SelectedItemsAndCheckBoxesShowTheSkinsPictures) {
  LoadFixtureSkin(*skin);
  tree->SetDrawSkin(true);
  list->SetDrawSkin(true);
  list->SetCheckBoxes(true);
  list->SetChecked(1, true);
  const auto* item = FindControlDef<TvxDataSkinListBox>(skin, "listbox");
  const auto* check = FindControlDef<TvxDataSkinCheckRadioControl>(skin, "checkbox");
  ASSERT_TRUE(item && check);
  const auto focusColors = PictureColors(item->pictureindex, item->focusitemrect);
  const auto activeColors = PictureColors(item->pictureindex, item->activeitemrect);
  // If the focused and active pictures shared their colours, the focus checks below could not tell
  // them apart.
  ASSERT_NE(focusColors, activeColors);
  // Item(1) of the first node is "Child 1".
  tree->SetSelected(tree->Items().GetFirstNode()->Item(1));
  list->SetItemIndex(2);
  // One view has the focus: its selection is the focused picture, the other's the active one.
  for (const bool treeFocused : {true, false}) {
    SCOPED_TRACE(treeFocused ? "tree focused" : "list focused");
    if (treeFocused) tree->SetFocus();
    else list->SetFocus();
    screen.Pump();
    const TRect t = tree->NodeRect(tree->Selected(), true);
    // One pixel in from the left edge, at the vertical middle of the selected row's label.
    EXPECT_TRUE((treeFocused ? focusColors : activeColors).count(At(tree, t.Left + 1, (t.Top + t.Bottom) / 2)));
    const TRect l = list->ItemRect(2, drLabel);
    EXPECT_TRUE((treeFocused ? activeColors : focusColors).count(At(list, l.Left + 1, (l.Top + l.Bottom) / 2)));
  }
  // The check boxes: the checked and unchecked pictures of "checkbox".
  const auto checked = PictureColors(check->pictureindex, check->checkimagerect);
  const auto unchecked = PictureColors(check->pictureindex, check->uncheckimagerect);
  // Item 1 was checked in the setup lines above; item 0 was not.
  const TRect c1 = list->CheckRect(1), c0 = list->CheckRect(0);
  const TPoint mid1{(c1.Left + c1.Right) / 2, (c1.Top + c1.Bottom) / 2}, mid0{(c0.Left + c0.Right) / 2, (c0.Top + c0.Bottom) / 2};
  EXPECT_TRUE(checked.count(At(list, mid1.X, mid1.Y)));
  EXPECT_TRUE(unchecked.count(At(list, mid0.X, mid0.Y)));
  EXPECT_NE(At(list, mid1.X, mid1.Y), At(list, mid0.X, mid0.Y));
}

TEST_F(SkinViewsTest, ExternalScrollBarsFollowTheViews) {
  LoadFixtureSkin(*skin);
  // Vertical bars go at x 540, 17 wide and 200 tall. Horizontal bars go at y 300, 300 wide and 17
  // tall. The list's bars later reuse these same places.
  auto bar = [&](TScrollBarKind k) {
    auto* b = new TvxSkinScrollBar(form);
    b->SetParent(form);
    b->SetKind(k);
    b->SetBounds(k == sbVertical ? 540 : 10, k == sbVertical ? 10 : 300, k == sbVertical ? 17 : 300, k == sbVertical ? 200 : 17);
    return b;
  };
  TvxSkinScrollBar* tv = bar(sbVertical);
  TvxSkinScrollBar* th = bar(sbHorizontal);
  tree->SetVScrollBar(tv);
  tree->SetHScrollBar(th);
  EXPECT_FALSE(tv->Visible()) << "six rows fit";
  // With 20 extra top-level nodes there are 26 rows, so the vertical bar's Max should be 25.
  for (int i = 0; i < 20; ++i) tree->Items().AddChild(nullptr, "Extra " + std::to_string(i));
  screen.Pump();
  ASSERT_TRUE(tv->Visible());
  EXPECT_EQ(tv->Max(), tree->RowCount() - 1);
  EXPECT_EQ(tv->PageSize(), tree->VisibleCount());
  // The horizontal bar is either hidden, or its Both flag matches whether the vertical bar shows.
  EXPECT_TRUE(th->Both() == tv->Visible() || !th->Visible());
  // The bar scrolls the view; an edit in progress is cancelled first.
  tree->SetSelected(tree->Items().GetFirstNode());
  ASSERT_TRUE(tree->StartEdit(tree->Selected()));
  tv->SetPosition(5);
  EXPECT_EQ(tree->TopIndex(), 5);
  EXPECT_FALSE(tree->IsEditing());
  // Cancelling the edit leaves the node's text unchanged.
  EXPECT_EQ(tree->Items().GetFirstNode()->Text(), "Root");
  // Keys move the view and the bar follows.
  tree->SetFocus();
  screen.Press(VK_HOME);
  screen.Pump();
  EXPECT_EQ(tv->Position(), 0);
  // Hiding the view hides both of its bars; showing it again brings the vertical one back after a
  // pump.
  tree->Hide();
  EXPECT_FALSE(tv->Visible());
  EXPECT_FALSE(th->Visible());
  tree->Show();
  screen.Pump();
  EXPECT_TRUE(tv->Visible());

  // List view: by style.
  TvxSkinScrollBar* lvv = bar(sbVertical);
  TvxSkinScrollBar* lvh = bar(sbHorizontal);
  list->SetVScrollBar(lvv);
  list->SetHScrollBar(lvh);
  // The update bracket batches the 60 additions, giving 65 items in all.
  list->BeginUpdate();
  for (int i = 0; i < 60; ++i) list->AddItem("More " + std::to_string(i));
  list->EndUpdate();
  screen.Pump();
  struct Case {
    TViewStyle style;
    bool vertical, horizontal;
  };
  for (const Case c : {Case{vsReport, true, false}, Case{vsList, false, true}, Case{vsIcon, true, false}}) {
    list->SetViewStyle(c.style);
    screen.Pump();
    EXPECT_EQ(lvv->Visible(), c.vertical) << c.style;
    EXPECT_EQ(lvh->Visible(), c.horizontal) << c.style;
  }
  list->SetViewStyle(vsReport);
  screen.Pump();
  // 65 items give a Max of 64.
  EXPECT_EQ(lvv->Max(), list->ItemCount() - 1);
  lvv->SetPosition(10);
  EXPECT_EQ(list->TopIndex(), 10);
  // The columns now total 400 + 80 = 480, wider than the 300-pixel view, so a horizontal bar is
  // needed.
  list->SetColumnWidth(0, 400);
  screen.Pump();
  EXPECT_TRUE(lvh->Visible());
  lvh->SetPosition(50);
  // Bar position 50 moves every item 50 pixels left of the items area.
  EXPECT_EQ(list->ItemRect(0).Left, list->ItemsArea().Left - 50);
  // Without items every style keeps a row height from the font and shows no bar.
  list->SetColumnWidth(0, 100);
  list->Clear();
  // The empty list is checked in all four styles. The row height must still come from the font,
  // and neither bar may show.
  for (TViewStyle st : {vsIcon, vsSmallIcon, vsList, vsReport}) {
    list->SetViewStyle(st);
    screen.Pump();
    EXPECT_GT(list->FirstItemHeight(), 8) << st;
    EXPECT_GT(list->FirstItemWidth(), 0) << st;
    EXPECT_FALSE(lvv->Visible()) << st;
    EXPECT_FALSE(lvh->Visible()) << st;
  }
}

TEST_F(SkinViewsTest, ColumnHeadersAreSkinnedAndShowThePress) {
  LoadFixtureSkin(*skin);
  // The header is painted with the pictures of the "resizetoolbutton" definition.
  const auto* def = FindControlDef<TvxDataSkinButtonControl>(skin, "resizetoolbutton");
  ASSERT_TRUE(def);
  THeaderControl* h = list->Header();
  screen.Pump();
  const auto normal = PictureColors(def->pictureindex, def->skinrect);
  // Ten pixels into section 1, away from both of its dividers.
  const TPoint inSection{h->SectionRect(1).Left + 10, h->Height() / 2};
  EXPECT_TRUE(normal.count(At(h, inSection.X, inSection.Y)));
  // The sections are 100 + 80 = 180 wide in a 300-pixel header, so x = Width - 3 falls in the
  // strip beyond them.
  EXPECT_TRUE(normal.count(At(h, h->Width() - 3, h->Height() / 2))) << "the strip right of the sections";
  screen.MoveTo(ScreenOf(h, inSection.X, inSection.Y));
  screen.Down();
  screen.Pump();
  EXPECT_EQ(list->PressedSection(), 1);
  // A press inside a section selects it and does not start a divider drag.
  EXPECT_FALSE(list->DividerDrag());
  EXPECT_TRUE(PictureColors(def->pictureindex, def->downskinrect).count(At(h, inSection.X, inSection.Y)));
  screen.Up();
  screen.Pump();
  EXPECT_EQ(list->PressedSection(), -1);
  // A press on a divider sizes; the section is not drawn pressed.
  const int divider = h->SectionRect(0).Right;
  screen.MoveTo(ScreenOf(h, divider, h->Height() / 2));
  screen.Down();
  screen.Pump();
  EXPECT_TRUE(list->DividerDrag());
  // During a divider drag, section 0 keeps its normal picture.
  EXPECT_TRUE(normal.count(At(h, 5, h->Height() / 2)));
  screen.MoveTo(ScreenOf(h, divider + 20, h->Height() / 2));
  screen.Up();
  screen.Pump();
  // Releasing 20 pixels right of the divider widens column 0 from 100 to 120.
  EXPECT_EQ(list->Column(0).Width, 120);
  // No frame: the frame paint request is answered without drawing.
  EXPECT_EQ(list->Perform(VXM_PAINTFRAMETODC, 0, 0), kNoFramePainted);
  EXPECT_EQ(tree->Perform(VXM_PAINTFRAMETODC, 0, 0), kNoFramePainted);
}

}  // namespace
}  // namespace vx::test

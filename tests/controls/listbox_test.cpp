// TvxSkinListBox: item images and tab stops, heights for a row count, the
// scroll bars appearing and going, long lists, the caption buttons and the
// inner list's events.
#include <string>
#include <vector>

#include "controls/skin_listbox.h"
#include "controls/skin_scrollbar.h"
#include "platform/framework/imglist.h"
#include "skin/vxSkinControlsLists.h"
#include "tests/controls/controls_fixture.h"

namespace vx::test {
namespace {

class ListBoxTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    MakeForm(500, 400);
  }
  TvxSkinListBox* NewList(int x, int y, int w, int h, int items) {
    auto* l = new TvxSkinListBox(form);
    l->SetParent(form);
    l->SetBounds(x, y, w, h);
    for (int i = 0; i < items; ++i) l->Items().Add("item " + std::to_string(i));
    return l;
  }
  TvxSkinData* skin = nullptr;
};

TEST_F(ListBoxTest, EveryItemShowsTheImageOfItsIndexWhenThereIsOne) {
  const TColor colors[4] = {RGB(250, 0, 0), RGB(0, 250, 0), RGB(0, 0, 250), RGB(250, 250, 0)};
  auto* il = new TCustomImageList(form, 16, 16);
  for (TColor c : colors) {
    TBitmap b;
    b.SetSize(16, 16);
    b.Canvas().Brush().SetColor(c);
    b.Canvas().FillRect({0, 0, 16, 16});
    il->Add(b);
  }
  auto* l = NewList(20, 20, 150, 150, 6);
  l->SetImages(il);
  ShowForm();
  TvxListBox* list = l->ListBox();
  for (int i = 0; i < 6; ++i) {
    const TRect r = list->ItemRect(i);
    const TColor c = At(list, r.Left + 10, r.Top + r.Height() / 2);
    if (i < 4) {
      EXPECT_EQ(c, colors[i]) << i;
    } else {
      for (TColor other : colors) EXPECT_NE(c, other) << i;
    }
  }
  // One image for every item.
  l->SetImageIndex(2);
  const TRect r5 = list->ItemRect(5);
  EXPECT_EQ(At(list, r5.Left + 10, r5.Top + r5.Height() / 2), colors[2]);
}

TEST_F(ListBoxTest, TabWidthsAreUnsignedNumbersAndAtMostTen) {
  auto* l = NewList(20, 20, 150, 150, 1);
  struct Case {
    std::vector<std::string> entries;
    std::vector<int> stops;
  } cases[] = {
      {{"40", "12a", "-5", "", "90"}, {40, 0, 0, 0, 90}},
      {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    TStringList s;
    for (const std::string& e : c.entries) s.Add(e);
    l->SetTabWidths(s);
    EXPECT_EQ(l->TabStops(), c.stops);
  }
}

TEST_F(ListBoxTest, RowCountGivesTheHeightOfExactlyThatManyRows) {
  skin = new TvxSkinData(form);
  LoadFixtureSkin(*skin);
  const int index = skin->GetControlIndex("listbox");
  ASSERT_GE(index, 0);
  const auto& d = dynamic_cast<const TvxDataSkinListBox&>(*skin->ControlList[size_t(index)]);
  struct Case {
    const char* name;
    bool skinned, caption;
    int height;
  } cases[] = {
      {"plain", false, false, 5 * 20 + 4},
      {"plain with caption", false, true, 5 * 20 + 4 + 20},
      {"skinned", true, false, d.skinrect.Height() + 5 * d.itemrect.Height() - d.clientrect.Height()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* l = NewList(20, 20, 150, 300, 5);
    l->SetCaptionMode(c.caption);
    if (c.skinned) l->SetSkinData(skin);
    l->SetRowCount(5);
    EXPECT_EQ(l->Height(), c.height);
    EXPECT_EQ(l->ListBox()->RowsPerPage(), 5);
    // As many rows as items: never a scroll bar.
    EXPECT_EQ(l->VScrollBar(), nullptr);
    delete l;
  }
}

TEST_F(ListBoxTest, ScrollBarsComeAndGoWithTheContent) {
  auto* l = NewList(20, 20, 150, 104, 5);  // five rows of 20
  ShowForm();
  EXPECT_EQ(l->VScrollBar(), nullptr);
  EXPECT_EQ(l->ListRect(), (TRect{2, 2, 148, 102}));
  l->Items().Add("item 5");
  ASSERT_NE(l->VScrollBar(), nullptr);
  EXPECT_EQ(l->VScrollBar()->Kind(), sbVertical);
  EXPECT_EQ(l->VScrollBar()->BoundsRect(), (TRect{130, 1, 149, 103}));
  EXPECT_EQ(l->ListRect(), (TRect{2, 2, 130, 102}));
  EXPECT_EQ(l->VScrollBar()->Max(), 5);
  EXPECT_EQ(l->VScrollBar()->PageSize(), 5);
  // The bar moves the list, and the list's keys move the bar.
  l->VScrollBar()->SetPosition(1);
  EXPECT_EQ(l->TopIndex(), 1);
  l->ListBox()->SetFocus();
  screen.Press(VK_HOME);
  screen.Pump();
  EXPECT_EQ(l->VScrollBar()->Position(), 0);
  // One line a wheel notch.
  screen.MoveTo(ScreenOf(l->ListBox(), 20, 20));
  screen.Wheel(-120);
  screen.Pump();
  EXPECT_EQ(l->TopIndex(), 1);
  EXPECT_EQ(l->VScrollBar()->Position(), 1);
  l->Items().Delete(5);
  EXPECT_EQ(l->VScrollBar(), nullptr);
  EXPECT_EQ(l->ListRect(), (TRect{2, 2, 148, 102}));
  // The horizontal extent: a bar along the bottom while an item is too wide.
  auto* e = NewList(200, 20, 150, 104, 4);
  e->SetHorizontalExtent(true);
  EXPECT_EQ(e->HScrollBar(), nullptr);
  e->Items().Put(3, std::string(60, 'W'));
  ASSERT_NE(e->HScrollBar(), nullptr);
  EXPECT_EQ(e->HScrollBar()->BoundsRect(), (TRect{1, 84, 149, 103}));
  EXPECT_EQ(e->ListRect(), (TRect{2, 2, 148, 84}));
  EXPECT_EQ(e->VScrollBar(), nullptr);  // four rows still show the four items
  e->HScrollBar()->SetPosition(30);
  EXPECT_EQ(e->ListBox()->HorzOffset(), 30);
  e->Items().Delete(3);
  EXPECT_EQ(e->HScrollBar(), nullptr);
  EXPECT_EQ(e->ListBox()->HorzOffset(), 0);
  EXPECT_EQ(e->ListRect(), (TRect{2, 2, 148, 102}));
}

// A skinned bar is as thick as its section's picture, also when the section
// stretches both ways: the list beside it keeps the rest of the width, in
// whichever order the items and the skins arrive.
TEST_F(ListBoxTest, SkinnedBarsTakeTheThicknessOfTheirSection) {
  TvxSkinData* skins[2] = {new TvxSkinData(form), new TvxSkinData(form)};
  LoadFixtureSkin(*skins[0]);
  LoadBuiltinSkin(*skins[1], 2);
  auto thickness = [](TvxSkinData* s, const char* name, bool vertical) {
    const int i = s->GetControlIndex(name);
    const TRect r = i < 0 ? TRect{} : s->ControlList[size_t(i)]->skinrect;
    return vertical ? r.Width() : r.Height();
  };
  auto check = [&](TvxSkinCustomListBox* l, TvxSkinData* s) {
    SCOPED_TRACE(s == skins[0] ? "fixture skin" : "built-in skin");
    ASSERT_NE(l->VScrollBar(), nullptr);
    ASSERT_NE(l->HScrollBar(), nullptr);
    EXPECT_EQ(l->VScrollBar()->Width(), thickness(s, "vscrollbar", true));
    EXPECT_EQ(l->HScrollBar()->Height(), thickness(s, "bothhscrollbar", false));
    EXPECT_EQ(l->ListRect().Right, l->VScrollBar()->Left());
    EXPECT_EQ(l->ListRect().Bottom, l->HScrollBar()->Top());
  };
  struct Case {
    const char* name;
    bool itemsFirst;
  } cases[] = {{"items before the skin", true}, {"items after the skin", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* l = NewList(20, 20, 216, 150, 0);
    l->SetHorizontalExtent(true);
    auto fill = [&] {
      for (int i = 0; i < 30; ++i) l->Items().Add(std::string(i == 7 ? 60 : 4, 'W'));
    };
    if (c.itemsFirst) fill();
    l->SetSkinData(skins[0]);
    if (!c.itemsFirst) fill();
    check(l, skins[0]);
    l->SetSkinData(skins[1]);
    check(l, skins[1]);
    l->SetSkinData(skins[0]);
    check(l, skins[0]);
    delete l;
  }
}

TEST_F(ListBoxTest, ListsLongerThanSixteenBitsScrollToTheirEnd) {
  auto* l = NewList(20, 20, 150, 104, 0);
  l->Items().BeginUpdate();
  for (int i = 0; i < 70000; ++i) l->Items().Add("row");
  l->Items().EndUpdate();
  ShowForm();
  ASSERT_NE(l->VScrollBar(), nullptr);
  l->VScrollBar()->SetPosition(69990);
  EXPECT_EQ(l->TopIndex(), 69990);
  l->VScrollBar()->SetPosition(100000);
  EXPECT_EQ(l->TopIndex(), 70000 - 5);
}

TEST_F(ListBoxTest, ASkinWithoutItemRectangleUsesTheDefaultItemHeight) {
  skin = new TvxSkinData(form);
  MemSkin m(*skin);
  const int pic = m.AddPicture(40, 40, [](int x, int y) {
    return x >= 4 && x < 36 && y >= 4 && y < 36 ? RGB(250, 250, 250) : RGB(90, 90, 90);
  });
  auto& d = m.Add<TvxDataSkinListBox>("listbox");
  SetNine(d, pic, {0, 0, 40, 40}, 4, 4, 4, 4);
  m.Commit();
  auto* l = NewList(20, 20, 150, 150, 30);
  l->SetDefaultItemHeight(17);
  l->SetSkinData(skin);
  ShowForm();
  EXPECT_NE(l->DefIndex(), -1);
  EXPECT_EQ(l->ItemHeight(), 17);
  EXPECT_EQ(l->ListBox()->ItemHeight(), 17);
  l->SetRowCount(4);
  EXPECT_EQ(l->Height(), 40 + 4 * 17 - 32);
}

// The list box holds its own copy of the definition's values: a skin change
// brings the new definition's values (an empty selected item falling back to
// the item picture), and nothing is read from the definitions the skin data
// freed (the sanitizer build would see a read of freed memory).
TEST_F(ListBoxTest, DefinitionValuesFollowTheSkinAndOutliveFreedDefinitions) {
  constexpr TColor kItemA = RGB(200, 30, 30), kItemB = RGB(30, 30, 200);
  skin = new TvxSkinData(form);
  MemSkin m(*skin);
  const int pic = m.AddPicture(60, 40, [&](int x, int y) {
    if (x >= 40) return y < 18 ? kItemA : kItemB;
    return x >= 4 && x < 36 && y >= 4 && y < 36 ? RGB(250, 250, 250) : RGB(90, 90, 90);
  });
  auto addDefinition = [&](const TRect& item) {
    auto& d = m.Add<TvxDataSkinListBox>("listbox");
    SetNine(d, pic, {0, 0, 40, 40}, 4, 4, 4, 4);
    d.itemrect = item;
  };
  addDefinition({40, 0, 60, 18});
  m.Commit();
  auto* l = NewList(20, 20, 150, 150, 3);
  l->SetSkinData(skin);
  l->ListBox()->SetItemIndex(1);
  ShowForm();
  struct Look {
    int itemHeight;
    TColor item;
  };
  auto expectLook = [&](const Look& want) {
    EXPECT_EQ(l->ItemHeight(), want.itemHeight);
    EXPECT_EQ(l->ListBox()->ItemHeight(), want.itemHeight);
    const TRect r = l->ListRect();
    for (int row : {0, 1}) {  // row 1 is selected: no active picture, the item's
      EXPECT_EQ(At(l, r.Right - 3, r.Top + row * want.itemHeight + 2), want.item) << row;
    }
  };
  expectLook({18, kItemA});
  // The skin data frees its definitions and takes others, as a load does.
  skin->Empty = true;
  l->BeforeChangeSkinData();
  skin->ControlList.clear();
  addDefinition({40, 18, 60, 40});
  m.Commit();
  l->ChangeSkinData();
  expectLook({22, kItemB});
}

TEST_F(ListBoxTest, HoldingTheCaptionsDownButtonSteps) {
  auto* l = NewList(20, 20, 150, 150, 20);
  l->SetCaptionMode(true);
  l->SetCaption("Items");
  l->SetItemIndex(0);
  ShowForm();
  const TRect down = l->CaptionButton(TvxSkinCustomListBox::kDownButton).R;
  EXPECT_EQ(down, (TRect{114, 2, 131, 18}));  // a = 17
  const TPoint at = ScreenOf(l, down.Left + 5, down.Top + 5);
  // A short click: one step at the release.
  screen.Click(at);
  screen.Pump();
  EXPECT_EQ(l->ItemIndex(), 1);
  // Held: the first tick at 500 ms ends the delay, then a step every 100 ms.
  screen.MoveTo(at);
  screen.Down();
  screen.RunFor(599);
  EXPECT_EQ(l->ItemIndex(), 1);
  screen.RunFor(1);
  EXPECT_EQ(l->ItemIndex(), 2);
  screen.RunFor(200);
  EXPECT_EQ(l->ItemIndex(), 4);
  screen.Up();
  screen.Pump();
  EXPECT_EQ(l->ItemIndex(), 5);  // and one at the release
  screen.RunFor(500);
  EXPECT_EQ(l->ItemIndex(), 5);
  // An event of its own replaces the step.
  int ups = 0;
  l->OnUpButtonClick = [&](TObject*) { ++ups; };
  const TRect up = l->CaptionButton(TvxSkinCustomListBox::kUpButton).R;
  screen.Click(ScreenOf(l, up.Left + 5, up.Top + 5));
  screen.Pump();
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(l->ItemIndex(), 5);
}

TEST_F(ListBoxTest, InnerListEventsComeFromTheContainer) {
  auto* l = NewList(20, 20, 150, 150, 5);
  std::vector<TObject*> senders;
  l->OnListBoxClick = [&](TObject* s) { senders.push_back(s); };
  l->OnListBoxMouseDown = [&](TObject* s, TMouseBtn, TShiftState, int, int) { senders.push_back(s); };
  ShowForm();
  const TRect r = l->ListBox()->ItemRect(2);
  screen.Click(ScreenOf(l->ListBox(), r.Left + 5, r.Top + 5));
  screen.Pump();
  EXPECT_EQ(l->ItemIndex(), 2);
  EXPECT_EQ(senders, (std::vector<TObject*>{l, l}));
}

TEST_F(ListBoxTest, ColumnsScrollSidewaysByTheirOwnBar) {
  auto* l = NewList(20, 20, 200, 104, 30);  // 5 rows of 20 without a bar
  l->SetColumns(2);
  ShowForm();
  ASSERT_NE(l->VScrollBar(), nullptr);
  TvxSkinScrollBar* bar = l->VScrollBar();
  EXPECT_EQ(bar->Kind(), sbHorizontal);
  // The bar lies along the bottom; the list above it shows 4 rows.
  EXPECT_EQ(bar->BoundsRect(), (TRect{1, 84, 199, 103}));
  EXPECT_EQ(l->ListRect().Bottom, bar->Top());
  EXPECT_EQ(l->ListBox()->RowsPerPage(), 4);
  EXPECT_EQ(bar->Max(), 7);  // 30 items in columns of 4
  EXPECT_EQ(bar->PageSize(), 2);
  bar->SetPosition(3);
  EXPECT_EQ(l->TopIndex(), 12);
  // Everything in view again: the bar goes.
  l->SetColumns(0);
  l->Items().Clear();
  for (int i = 0; i < 3; ++i) l->Items().Add("x");
  EXPECT_EQ(l->VScrollBar(), nullptr);
}

}  // namespace
}  // namespace vx::test

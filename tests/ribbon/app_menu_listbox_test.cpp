// TvxAppMenuPageListBox: the click and its events, Enter, the focus, the
// selection through item edits, the plain and the skinned look, the content
// layout and the dump.
#include <string>
#include <vector>

#include "controls/skin_scrollbar.h"
#include "platform/framework/describe.h"
#include "platform/framework/imglist.h"
#include "raster/skin_image.h"
#include "ribbon/app_menu.h"
#include "ribbon/ribbon.h"
#include "ribbon/ribbon_page.h"
#include "ribbon/app_menu_listbox.h"
#include "skin/vxSkinControls.h"
#include "tests/controls/controls_fixture.h"
#include "tests/support/picture.h"

namespace vx::test {
namespace {

// A standalone list box on a plain form. Each item's OnClick and the list's OnItemClick append to
// log, so a test can check which events ran and in what order.
class AppMenuListBoxTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    MakeForm(400, 400);
  }
  // A list box at (10, 10), 200 x 150, with one item per caption; a caption
  // starting with '#' is a header, one starting with '-' is disabled.
  TvxAppMenuPageListBox* NewList(const std::vector<std::string>& captions) {
    // box is replaced on every call, so tests that build several lists Free the previous one
    // before calling again.
    box = new TvxAppMenuPageListBox(form);
    box->SetParent(form);
    box->SetBounds(10, 10, 200, 150);
    for (const std::string& c : captions) {
      TvxAppMenuPageItem* it = box->Items().Add();
      // For example "#Recent" becomes a header captioned "Recent" and "-Three" a disabled item
      // captioned "Three"; an empty caption is neither.
      const bool header = !c.empty() && c[0] == '#', disabled = !c.empty() && c[0] == '-';
      it->SetCaption(header || disabled ? c.substr(1) : c);
      it->SetHeader(header);
      it->SetEnabled(!disabled);
      // Both handlers check that the sender is the list box, not the item.
      it->OnClick = [this, it](TObject* sender) {
        EXPECT_EQ(sender, box);
        log.push_back("item " + it->Caption());
      };
    }
    box->OnItemClick = [this](TObject* sender) {
      EXPECT_EQ(sender, box);
      // The caption is read through ItemIndex at the time of the event, so the log also shows
      // which item the list held as selected.
      log.push_back("list " + box->Items()[box->ItemIndex()].Caption());
    };
    ShowForm();
    return box;
  }
  TRect Rect(int i) { return box->Items()[i].ItemRect(); }
  // The point is 5 pixels in from the item's left edge and halfway down it, in screen coordinates
  // for the headless mouse.
  TPoint Mid(int i) { return ScreenOf(box, Rect(i).Left + 5, Rect(i).Top + Rect(i).Height() / 2); }
  std::string SelectedCaption() { return box->ItemIndex() < 0 ? "" : box->Items()[box->ItemIndex()].Caption(); }
  // The first column of row y (client) of r whose colour is not `back`, or -1.
  int FirstInk(const TRect& r, int y, TColor back) {
    // Scans left to right across r on client row y; used to find where a caption's ink begins.
    for (int x = r.Left; x < r.Right; ++x)
      if (At(box, x, y) != back) return x;
    return -1;
  }

  TvxAppMenuPageListBox* box = nullptr;
  std::vector<std::string> log;
};

// ---- the click ----------------------------------------------------------------------------

TEST_F(AppMenuListBoxTest, AClickRunsTheListsEventThenTheItems) {
  // Row 0 is a header, rows 1 and 2 are normal and row 3 is disabled.
  NewList({"#Recent", "One", "Two", "-Three"});
  struct Case {
    const char* name;
    std::function<void()> act;
    std::vector<std::string> log;
  } cases[] = {
      {"a click on an item", [&] { screen.Click(Mid(2)); }, {"list Two", "item Two"}},
      {"a click on a header", [&] { screen.Click(Mid(0)); }, {}},
      {"a click on a disabled item", [&] { screen.Click(Mid(3)); }, {}},
      {"Enter on the selected item", [&] {
         box->SetItemIndex(1);
         screen.Press(VK_RETURN, U'\r');
       }, {"list One", "item One"}},
      {"Enter on a header", [&] {
         box->SetItemIndex(0);
         screen.Press(VK_RETURN, U'\r');
       }, {}},
      {"Enter on an item disabled since it was selected", [&] {
         // Item 2 is enabled when selected and disabled only afterwards, so Enter must check the
         // item's state at the key press.
         box->SetItemIndex(2);
         box->Items()[2].SetEnabled(false);
         screen.Press(VK_RETURN, U'\r');
       }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The log is cleared and the focus restored for each case, so every case starts from a focused
    // list.
    log.clear();
    box->SetFocus();
    c.act();
    screen.Pump();
    EXPECT_EQ(log, c.log);
    // This undoes the edit of the last case; the item is already enabled for the others.
    box->Items()[2].SetEnabled(true);
  }
}

TEST_F(AppMenuListBoxTest, EnterDoesNothingOnAnItemScrolledOutOfView) {
  // Eight rows overflow the 150-pixel height, so the list gets a scroll bar.
  NewList({"A", "B", "C", "D", "E", "F", "G", "H"});
  box->SetFocus();
  box->SetItemIndex(0);
  ASSERT_NE(box->ScrollBar(), nullptr);
  // Scrolling to 100 moves item 0 out of view while it stays selected.
  box->ScrollBar()->SetPosition(100);
  screen.Press(VK_RETURN, U'\r');
  screen.Pump();
  EXPECT_TRUE(log.empty());
  // Back in view, the same Enter runs both events again.
  box->ScrollIntoView(0);
  screen.Press(VK_RETURN, U'\r');
  screen.Pump();
  EXPECT_EQ(log, (std::vector<std::string>{"list A", "item A"}));
}

TEST_F(AppMenuListBoxTest, AHandlerThatFreesTheListEndsTheClick) {
  NewList({"One", "Two"});
  // The list frees itself inside its own event; the expected log shows the item's OnClick never
  // runs afterwards.
  box->OnItemClick = [this](TObject*) {
    log.push_back("list");
    box->Free();
  };
  screen.Click(Mid(1));
  screen.Pump();
  EXPECT_EQ(log, (std::vector<std::string>{"list"}));
  // The list was the form's only owned component, so none remain once it is gone.
  EXPECT_EQ(form->ComponentCount(), 0);
}

TEST_F(AppMenuListBoxTest, OnlyAnAppMenuMakesTheListWantTab) {
  NewList({"One", "Two", "Three"});
  // Without SetAppMenu the list asks only for the arrow keys, so Tab is left to the dialog.
  EXPECT_EQ(box->Perform(WM_GETDLGCODE), LRESULT(DLGC_WANTARROWS));
  // Without a menu Left and Up step back, Right and Down on.
  box->SetFocus();
  box->SetItemIndex(1);
  struct Key {
    UINT vk;
    int index;
  } keys[] = {{VK_LEFT, 0}, {VK_RIGHT, 1}, {VK_DOWN, 2}, {VK_UP, 1}};
  for (const Key& k : keys) {
    screen.Press(k.vk);
    screen.Pump();
    EXPECT_EQ(box->ItemIndex(), k.index) << k.vk;
  }
}

// ---- on an application menu ----------------------------------------------------------------

class AppMenuListBoxOnMenuTest : public ControlsTest {
 protected:
  // A skinned form with a ribbon, its application menu open on a page that
  // holds the list box (its first active control).
  void SetUp() override {
    ControlsTest::SetUp();
    MakeForm(600, 400, true);
    ribbon = new TvxRibbon(form);
    ribbon->SetParent(form);
    auto* tab = new TvxRibbonPage(form);
    tab->SetCaption("Home");
    ribbon->Tabs().Add()->SetPage(tab);
    velmora->SetSkinRibbon(ribbon);
    menu = new TvxAppMenu(form);
    menu->SetParent(form);
    ribbon->SetAppMenu(menu);
    auto* page = new TvxAppMenuPage(form);
    TvxAppMenuItem* item = menu->Items().Add();
    item->SetCaption("Recent");
    item->SetPage(page);
    box = new TvxAppMenuPageListBox(form);
    box->SetParent(page);
    box->SetBounds(10, 10, 200, 150);
    // Linking the list to the menu changes its dialog code and the order of closing and events, as
    // the tests of this fixture check.
    box->SetAppMenu(menu);
    for (const char* c : {"One", "Two"}) {
      TvxAppMenuPageItem* it = box->Items().Add();
      it->SetCaption(c);
      it->OnClick = [this, it](TObject*) { log.push_back("item " + it->Caption()); };
    }
    box->OnItemClick = [this](TObject*) {
      // The log records whether the menu was still open when the list's event ran.
      log.push_back(std::string("list, menu ") + (ribbon->AppMenuVisible() ? "open" : "closed"));
    };
    // The page names the list as its first active control.
    page->SetFirstActiveControl(box);
    ShowForm();
    ribbon->ShowAppMenu();
    screen.Pump();
    // Every test of this fixture starts with the menu open.
    ASSERT_TRUE(ribbon->AppMenuVisible());
  }
  TPoint Mid(int i) {
    const TRect r = box->Items()[i].ItemRect();
    return ScreenOf(box, r.Left + 5, r.Top + r.Height() / 2);
  }

  TvxRibbon* ribbon = nullptr;
  TvxAppMenu* menu = nullptr;
  TvxAppMenuPageListBox* box = nullptr;
  std::vector<std::string> log;
};

TEST_F(AppMenuListBoxOnMenuTest, AClickClosesTheMenuBeforeTheEventsRun) {
  screen.Click(Mid(1));
  screen.Pump();
  EXPECT_FALSE(ribbon->AppMenuVisible());
  // "menu closed" in the first entry shows the menu was hidden before OnItemClick ran, and the
  // item's event follows.
  EXPECT_EQ(log, (std::vector<std::string>{"list, menu closed", "item Two"}));
}

TEST_F(AppMenuListBoxOnMenuTest, TabAndLeftGiveTheMenuTheFocus) {
  // On a menu the list also wants Tab, so the key reaches the list instead of moving the dialog
  // focus.
  EXPECT_EQ(box->Perform(WM_GETDLGCODE), LRESULT(DLGC_WANTARROWS | DLGC_WANTTAB));
  for (UINT key : {UINT(VK_TAB), UINT(VK_LEFT)}) {
    SCOPED_TRACE(key);
    box->SetFocus();
    box->SetItemIndex(1);
    ASSERT_TRUE(box->Focused());
    screen.Press(key);
    screen.Pump();
    EXPECT_TRUE(menu->Focused());
    // Handing the focus to the menu keeps the list's selection.
    EXPECT_EQ(box->ItemIndex(), 1);
  }
  // Up still steps back.
  box->SetFocus();
  screen.Press(VK_UP);
  screen.Pump();
  EXPECT_EQ(box->ItemIndex(), 0);
  // Up moved the selection without running either event.
  EXPECT_TRUE(log.empty());
}

// ---- focus and selection ----------------------------------------------------------------------

TEST_F(AppMenuListBoxTest, TheFocusSelectsTheFirstSelectableItem) {
  struct Case {
    std::vector<std::string> items;
    // before is the ItemIndex set while another control has the focus; after is the index expected
    // once the list gains it. Headers and disabled items are skipped, an empty list stays at -1,
    // and an existing selection is kept.
    int before, after;
  } cases[] = {
      {{"#Head", "-Off", "On", "Two"}, -1, 2},
      {{"#Head", "One"}, -1, 1},
      {{}, -1, -1},
      {{"One", "Two", "Three"}, 2, 2},
  };
  // A second list holds the focus between cases, so that focusing box is a real change of focus.
  auto* other = new TvxAppMenuPageListBox(form);
  other->SetParent(form);
  other->SetBounds(220, 10, 100, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items.size());
    NewList(c.items);
    other->SetFocus();
    box->SetItemIndex(c.before);
    screen.Pump();
    box->SetFocus();
    screen.Pump();
    EXPECT_EQ(box->ItemIndex(), c.after);
    // Freed so that the next NewList builds a fresh list.
    box->Free();
  }
}

TEST_F(AppMenuListBoxTest, TheSelectionFollowsItsItemThroughEdits) {
  struct Case {
    const char* name;
    std::function<void(TvxAppMenuPageItems&)> edit;
    std::string selected;
  } cases[] = {
      {"an earlier item deleted", [](TvxAppMenuPageItems& i) { i.Delete(0); }, "C"},
      {"a later item deleted", [](TvxAppMenuPageItems& i) { i.Delete(4); }, "C"},
      {"the selected item deleted", [](TvxAppMenuPageItems& i) { i.Delete(2); }, ""},
      {"an item freed directly", [](TvxAppMenuPageItems& i) { delete &i[1]; }, "C"},
      {"an item inserted before", [](TvxAppMenuPageItems& i) { i.Insert(0)->SetCaption("New"); }, "C"},
      {"all cleared", [](TvxAppMenuPageItems& i) { i.Clear(); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with "C" selected at index 2; the expected caption shows the selection
    // follows the item, not the index.
    NewList({"A", "B", "C", "D", "E"});
    box->SetItemIndex(2);
    c.edit(box->Items());
    EXPECT_EQ(SelectedCaption(), c.selected);
    int selectedFlags = 0;
    // Counts the items whose own Selected flag is set: exactly one when something is selected and
    // none otherwise, so the flags stay in step with ItemIndex.
    for (int i = 0; i < box->Items().Count(); ++i) selectedFlags += box->Items()[i].Selected();
    EXPECT_EQ(selectedFlags, c.selected.empty() ? 0 : 1);
    box->Free();
  }
}

TEST_F(AppMenuListBoxTest, TheItemLastHoveredIsForgottenWhenItGoes) {
  NewList({"A", "B", "C", "D"});
  // Hovering row 2 records it as the last hot item.
  screen.MoveTo(Mid(2));
  screen.Pump();
  ASSERT_EQ(box->LastHotIndex(), 2);
  box->SetItemIndex(0);
  box->Items().Delete(2);
  // Deleting the hot item resets the index to -1 instead of leaving it on the row that "D" now
  // fills.
  EXPECT_EQ(box->LastHotIndex(), -1);
  // The item now under the mouse is another one: hovering it selects it.
  screen.MoveTo({Mid(2).X + 1, Mid(2).Y});
  screen.Pump();
  EXPECT_EQ(SelectedCaption(), "D");
}

// ---- painting -----------------------------------------------------------------------------------

TEST_F(AppMenuListBoxTest, ThePlainLook) {
  NewList({"#Head", "One", "Two", "-Three"});
  // Lines are drawn between the rows.
  box->SetShowLines(true);
  box->SetItemIndex(2);
  screen.Pump();
  // The outer pixel is the border in clBtnShadow and the one inside it is the clWindow background.
  EXPECT_EQ(At(box, 0, 0), ColorToRGB(clBtnShadow));
  EXPECT_EQ(At(box, 1, 1), ColorToRGB(clWindow));
  EXPECT_EQ(At(box, 3, Rect(0).Top + 1), ColorToRGB(clBtnShadow));    // header
  EXPECT_EQ(At(box, 3, Rect(1).Top + 1), ColorToRGB(clWindow));       // normal
  EXPECT_EQ(At(box, 3, Rect(2).Top + 1), ColorToRGB(clHighlight));    // selected
  // The separating line sits on the last row of item 1.
  EXPECT_EQ(At(box, 3, Rect(1).Bottom - 1), ColorToRGB(clBtnFace));   // the line
  const TSurface& s = *screen.Screenshot();
  auto inkIn = [&](int i) {
    // The item rect is moved to screen coordinates and trimmed by 2 pixels at the top and bottom,
    // so the row edges and the line are not counted as ink.
    const TRect r = Rect(i).Offset(ScreenOf(box, 0, 0).X, ScreenOf(box, 0, 0).Y);
    return DistinctColors(s, r.Inflate(0, -2));
  };
  // More than one distinct colour in the row means a caption was drawn.
  EXPECT_GT(inkIn(0), 1);  // the header's caption
  EXPECT_GT(inkIn(1), 1);
  // The disabled caption is grey.
  bool grey = false;
  for (int x = Rect(3).Left; x < Rect(3).Right && !grey; ++x)
    for (int y = Rect(3).Top + 2; y < Rect(3).Bottom - 2 && !grey; ++y) grey = At(box, x, y) == TColor(0x808080);
  EXPECT_TRUE(grey);
}

TEST_F(AppMenuListBoxTest, CaptionsWithoutAPictureAreIndentedWhileTitlesShow) {
  // One solid 16 x 16 image, so a drawn picture is recognisable by its colour.
  auto* images = new TCustomImageList(form, 16, 16);
  TvxBitmap img(16, 16);
  img.FillRect(img.BoundsRect(), 0xFF0000C0u);
  TBitmap plain;
  img.AssignTo(plain);
  images->Add(plain);
  NewList({"Caption"});
  box->SetImages(images);
  struct Case {
    const char* name;
    bool titles;
    std::string title;
    int image;
    int left;  // the caption's first ink from the item's left edge
    int bands;
  } cases[] = {
      {"titles off", false, "", -1, 2, 1},
      {"titles on, no title", true, "", -1, 12, 1},
      {"titles on, a title above", true, "Title", -1, 12, 2},
      {"a picture: no indent", true, "", 0, 2, 1},
  };
  // A height of 50 leaves room for a title band above the caption.
  box->SetItemHeight(50);
  box->SetItemIndex(-1);  // the focus the form gave the list selected it
  const TPoint o = ScreenOf(box, 0, 0);
  // The bearing is measured once, in the first case, and subtracted later. For example, if the
  // first case finds ink at r.Left + 5, the bearing is 3, and the titles-on cases then expect ink
  // at r.Left + 15, an indent of 12.
  int bearing = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    box->SetShowItemTitles(c.titles);
    box->Items()[0].SetTitle(c.title);
    box->Items()[0].SetImageIndex(c.image);
    screen.Pump();
    const TRect r = Rect(0);
    if (c.image == 0) {
      // With a picture, its colour is found 2 pixels in from the item's left edge, where an
      // unindented caption would start.
      EXPECT_EQ(At(box, r.Left + 2, r.Top + r.Height() / 2), TColor(0xC00000));
      continue;
    }
    // Ink bands over the item inset by 1 pixel: one for the caption, two when a title is drawn
    // above it.
    const std::vector<TInkBand> bands = InkBands(*screen.Screenshot(), r.Offset(o.X, o.Y).Inflate(-1, -1));
    ASSERT_EQ(int(bands.size()), c.bands);
    // The caption is the last band.
    int first = r.Right;
    // The bands are in screen rows; subtracting o.Y turns them into the list's client rows.
    for (int y = bands.back().Top - o.Y; y < bands.back().Bottom - o.Y; ++y) {
      const int x = FirstInk(r, y, ColorToRGB(clWindow));
      if (x != -1) first = std::min(first, x);
    }
    if (bearing == -1) bearing = first - r.Left - 2;  // the glyph's own left bearing
    EXPECT_EQ(first - r.Left - bearing, c.left);
  }
}

TEST_F(AppMenuListBoxTest, OnDrawItemReplacesTheContent) {
  NewList({"#Head", "One", "Two"});
  std::vector<std::pair<int, TRect>> calls;
  // The handler records each call and fills the given rect lime, so the test can see what it
  // replaced.
  box->OnDrawItem = [&](TCanvas& c, int index, TRect& r) {
    calls.push_back({index, r});
    c.Brush().SetColor(clLime);
    c.FillRect(r);
  };
  box->Invalidate();
  screen.Pump();
  ASSERT_EQ(calls.size(), 2u);  // headers keep their look
  // Each call gets the whole item rect, in the order of the items.
  EXPECT_EQ(calls[0], std::make_pair(1, Rect(1)));
  EXPECT_EQ(calls[1], std::make_pair(2, Rect(2)));
  EXPECT_EQ(At(box, 3, Rect(1).Top + 3), ColorToRGB(clLime));
}

TEST_F(AppMenuListBoxTest, TheSkinnedLookTakesThePanelTheItemSectionAndTheHeaderSection) {
  auto* skin = new TvxSkinData(form);
  LoadBuiltinSkin(*skin, 0);
  NewList({"#Recent", "One", "Two", "Three"});
  box->SetSkinData(skin);
  box->SetItemIndex(2);
  screen.Pump();
  // DefIndex is -1 when the skin has no definition for the list; the cases below need one.
  ASSERT_NE(box->DefIndex(), -1);
  const auto* item = FindControlDef<TvxDataSkinListBox>(skin, "listbox");
  const auto* header = FindControlDef<TvxDataSkinLabelControl>(skin, "menuheader");
  const auto* edit = FindControlDef<TvxDataSkinEditControl>(skin, "edit");
  ASSERT_TRUE(item && header && edit);
  // The disabled font colour comes from the skin's edit definition, not from the list box
  // definition.
  EXPECT_EQ(box->DisabledFontColor(), edit->disabledfontcolor);
  // The expected faces, made as the list makes them.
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
    int x;  // a column free of text
  } cases[] = {
      {"selected", false, 2, item->activeitemrect, item->itemtextrect, item->pictureindex, 1},
      {"selected and focused", true, 2, item->focusitemrect, item->itemtextrect, item->pictureindex, 1},
      {"header", false, 0, header->skinrect, header->clientrect, header->pictureindex, -3},
  };
  auto* other = new TvxAppMenuPageListBox(form);
  other->SetParent(form);
  other->SetBounds(220, 10, 100, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The focus moves between box and other, so the selected item shows either its focused or its
    // plain face.
    if (c.focused) box->SetFocus();
    else other->SetFocus();
    screen.Pump();
    const TRect r = Rect(c.index);
    const TvxBitmap b = face(c.picture, c.src, c.client, r);
    // A negative x counts from the right edge: the header's -3 gives column r.Width() - 3.
    const int x = c.x >= 0 ? c.x : r.Width() + c.x;
    // Three rows are checked, one below the top, the middle and one above the bottom, in a column
    // the caption does not reach.
    for (int y : {1, r.Height() / 2, r.Height() - 2})
      EXPECT_EQ(At(box, r.Left + x, r.Top + y), PixelColor(b.Pixel(x, y))) << y;
  }
}

// ---- the dump -----------------------------------------------------------------------------------

TEST_F(AppMenuListBoxTest, TheDumpListsTheItemsInViewInScreenCoordinates) {
  // A header and seven items; only the header and five rows fit in the 150-pixel height.
  NewList({"#Recent", "One", "-Two", "Three", "4", "5", "6", "7"});
  box->SetItemIndex(1);
  const TControlDescription d = DescribeControl(box);
  const TPoint o = ScreenOf(box, 0, 0);
  auto rect = [&](int i) {
    // Each rect is clipped to ItemsRect before moving to screen coordinates, so a partly shown row
    // is reported by its visible part.
    const TRect r = IntersectRect(Rect(i), box->ItemsRect()).Offset(o.X, o.Y);
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
           std::to_string(r.Bottom);
  };
  ASSERT_GE(d.Lines.size(), 4u);
  // A flag is listed only when it differs from the default: header=1, selected=1 and enabled=0
  // here, none for "Three".
  EXPECT_EQ(d.Lines[0], "item \"Recent\" " + rect(0) + " header=1");
  EXPECT_EQ(d.Lines[1], "item \"One\" " + rect(1) + " selected=1");
  EXPECT_EQ(d.Lines[2], "item \"Two\" " + rect(2) + " enabled=0");
  EXPECT_EQ(d.Lines[3], "item \"Three\" " + rect(3));
  // Only the items in view: 150 pixels hold the header and five rows.
  EXPECT_EQ(d.Lines.size(), 6u);
}

}  // namespace
}  // namespace vx::test

// TvxRibbon: tab layout and squeezing, the page area, the right-end and MDI
// buttons, page switches with their events, keys and wheel, stale indexes
// after collection changes, the skinned and plain looks, and the dump.
#include <string>
#include <vector>

#include "menus/skin_hint.h"
#include "platform/framework/describe.h"
#include "platform/framework/imglist.h"
#include "platform/framework/stdctrls.h"
#include "ribbon/ribbon.h"
#include "ribbon/ribbon_page.h"
#include "skin/vxSkinControlsBars.h"
#include "skin/vxSkinControlsButtons.h"
#include "tests/controls/controls_fixture.h"

namespace vx::test {
namespace {

// The flat colours of the in-memory tab skin.
constexpr TColor kFrame = 0x00202080;   // the page frame of skinrect
// Each colour is used by only one piece of the skin picture below, so a pixel read back from the
// ribbon shows which piece was drawn there.
constexpr TColor kClient = 0x00C0E0F0;  // clientrect of skinrect
constexpr TColor kTab = 0x00404040;     // tabrect
constexpr TColor kActive = 0x0000C000;  // activetabrect
constexpr TColor kHot = 0x00C0C000;     // mouseintabrect
constexpr TColor kRow = 0x00806040;     // tabsbgrect
constexpr TColor kHotTile = 0x000080FF;  // the right-end buttons' hot tile
constexpr TColor kDownTile = 0x00FF0080; // and pressed tile
constexpr TColor kShadow = 0x00123456;  // the skin colours' button shadow

// Fixture for the ribbon tests: NewRibbon and AddTab build a ribbon on the 600 x 300 form and
// append each new page to pages, so pages[i] belongs to Tabs()[i] as long as tabs are only
// appended; a test that deletes a tab must drop its page from pages too.
class RibbonTest : public ControlsTest {
 protected:
  RibbonTest() : ControlsTest(900, 600) {}
  void SetUp() override {
    ControlsTest::SetUp();
    MakeForm(600, 300);
  }

  // An empty caption list gives a ribbon with no tabs, which the no-tab tests rely on.
  TvxRibbon* NewRibbon(const std::vector<std::string>& captions) {
    ribbon = new TvxRibbon(form);
    ribbon->SetParent(form);
    for (const std::string& caption : captions) AddTab(caption);
    return ribbon;
  }
  // The page is owned by the form and not by the ribbon; adding it to a new tab through SetPage is
  // what links it to the ribbon.
  TvxRibbonPage* AddTab(const std::string& caption) {
    auto* page = new TvxRibbonPage(form);
    page->SetCaption(caption);
    pages.push_back(page);
    ribbon->Tabs().Add()->SetPage(page);
    return page;
  }
  // The skin of flat pieces: a 40 x 40 page frame with a 4-pixel border, the
  // three tab states 22 pixels high, the row background, the buttons' tiles.
  TvxSkinData* FlatSkin(bool withButtons = true) {
    auto* skin = new TvxSkinData(form);
    MemSkin mem(*skin);
    // Picture layout: rows 0..39 hold the 40 x 40 frame piece; rows 40..61 hold the three tab
    // states side by side, 30 pixels each; rows 62..71 hold the row background (x < 10), the hot
    // tile (10..29) and the pressed tile (30..49). Everything else is black. For example, pixel
    // (45, 50) is kActive and pixel (35, 65) is kDownTile.
    const int pic = mem.AddPicture(120, 80, [](int x, int y) -> TColor {
      if (y < 40) {
        if (x >= 40) return clBlack;
        return x >= 4 && x < 36 && y >= 4 && y < 36 ? kClient : kFrame;
      }
      if (y < 62) return x < 30 ? kTab : x < 60 ? kActive : x < 90 ? kHot : clBlack;
      if (y < 72) return x < 10 ? kRow : x < 30 ? kHotTile : x < 50 ? kDownTile : clBlack;
      return clBlack;
    });
    // The four corner points sit 4 pixels in from each edge, and all four sides stretch, so the
    // frame keeps a 4-pixel border at any size; clientrect is exactly the inner square.
    auto& tab = mem.Add<TvxDataSkinTabControl>("officetab");
    tab.pictureindex = pic;
    tab.skinrect = {0, 0, 40, 40};
    tab.lefttoppoint = {4, 4};
    tab.righttoppoint = {36, 4};
    tab.leftbottompoint = {4, 36};
    tab.rightbottompoint = {36, 36};
    tab.clientrect = {4, 4, 36, 36};
    tab.leftstretch = tab.topstretch = tab.rightstretch = tab.bottomstretch = true;
    tab.tabrect = {0, 40, 30, 62};
    tab.activetabrect = {30, 40, 60, 62};
    tab.mouseintabrect = {60, 40, 90, 62};
    tab.tabsbgrect = {0, 62, 10, 72};
    tab.bgpictureindex = -1;
    tab.fontcolor = clWhite;
    tab.activefontcolor = clBlack;
    tab.mouseinfontcolor = clYellow;
    // The normal and active rectangles both point at the hot tile and the down rectangle at the
    // pressed tile. SkinnedButtonTiles still expects the row colour while the mouse is away.
    if (withButtons) {
      auto& b = mem.Add<TvxDataSkinButtonControl>("officeribbonbutton");
      SetNine(b, pic, {10, 62, 30, 72}, 0, 0, 0, 0);
      b.activeskinrect = {10, 62, 30, 72};
      b.downskinrect = {30, 62, 50, 72};
    }
    // The divider that SqueezedPlainTabsGetADivider looks for is drawn in this colour, so it must
    // differ from every picture colour.
    skin->SkinColors.cbtnshadow = kShadow;
    mem.Commit();
    return skin;
  }
  // A ribbon of its own width (not aligned to the form's).
  void SetRibbonWidth(int w) {
    // With alNone the width given to SetBounds stays put instead of following the form; the height
    // stays the default, which the page-bounds arithmetic treats as 115.
    ribbon->SetAlign(alNone);
    ribbon->SetBounds(0, 0, w, TvxRibbon::kDefaultHeight);
  }
  // TabRect is in ribbon client coordinates and is only filled in after a layout, so call this
  // only after the form has been shown or repainted.
  TPoint TabCentre(int i) {
    const TRect& r = ribbon->Tabs()[i].TabRect;
    return ScreenOf(ribbon, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  std::vector<int> TabWidths() {
    std::vector<int> w;
    for (int i = 0; i < ribbon->Tabs().Count(); ++i) w.push_back(ribbon->Tabs()[i].TabRect.Width());
    return w;
  }
  // The natural width of a caption: its text + 30, measured as the layout does.
  int Natural(const std::string& caption) {
    TvxBitmap b(1, 1);
    b.Canvas().Font().Assign(ribbon->Font());
    return b.Canvas().TextWidth(caption) + 30;
  }
  // Image i is filled with the opaque colour 0x10 * (i + 1), so image 0 is 0xFF000010 and image 1
  // is 0xFF000020. Each one goes through a TBitmap because the list is filled with plain bitmaps.
  TCustomImageList* Images(int count) {
    auto* images = new TCustomImageList(form, 16, 16);
    for (int i = 0; i < count; ++i) {
      TvxBitmap img(16, 16);
      img.FillRect(img.BoundsRect(), 0xFF000000u | uint32_t(0x10 * (i + 1)));
      TBitmap plain;
      img.AssignTo(plain);
      images->Add(plain);
    }
    return images;
  }

  TvxRibbon* ribbon = nullptr;
  std::vector<TvxRibbonPage*> pages;
};

// ---- layout -----------------------------------------------------------------------------------

TEST_F(RibbonTest, TabWidthsAreNaturalOrSqueezedByShare) {
  NewRibbon({"Home", "Insert text", "Page layout and views"});
  ShowForm();
  std::vector<int> natural;
  int sum = 0;
  for (int i = 0; i < 3; ++i) {
    natural.push_back(Natural(ribbon->Tabs()[i].Caption()));
    sum += natural.back();
  }
  // Available width = Width - TabsOffset (54 + 6) - ButtonsWidth (5).
  struct Case {
    const char* name;
    int available;
    bool squeezed;
  } const cases[] = {{"fits exactly", sum, false}, {"roomy", sum + 200, false}, {"narrow", sum - 70, true},
                     {"nothing left", 0, true}, {"negative", -40, true}};
  // The width is available + 65, so the space left for the tabs is exactly c.available, including
  // 0 and -40.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetRibbonWidth(c.available + 60 + 5);
    ribbon->Repaint();
    screen.Pump();
    EXPECT_EQ(ribbon->TabsSqueezed(), c.squeezed);
    std::vector<int> want;
    for (int n : natural)
      want.push_back(c.squeezed ? std::max(15, int(double(c.available) * (double(n) / double(sum)))) : n);
    EXPECT_EQ(TabWidths(), want);
    // The tabs follow each other from TabsOffset, one pixel below the top.
    int x = 60;
    for (int i = 0; i < 3; ++i) {
      const TRect& r = ribbon->Tabs()[i].TabRect;
      EXPECT_EQ(r.Left, x);
      EXPECT_EQ(r.Top, 1);
      // Top 1 plus height 23 ends each tab at y = 24, the plain tabs height that
      // PageBoundsPlainAndSkinned adds 2 to (26).
      EXPECT_EQ(r.Height(), 23);
      x = r.Right;
    }
  }
}

TEST_F(RibbonTest, InvisibleTabsTakeNoRoom) {
  NewRibbon({"One", "Two", "Three"});
  ShowForm();
  ribbon->Tabs()[1].SetVisible(false);
  ribbon->Repaint();
  screen.Pump();
  EXPECT_EQ(ribbon->Tabs()[2].TabRect.Left, ribbon->Tabs()[0].TabRect.Right);
  // The left edge of tab 2 already belongs to tab 2, so a hidden tab in between leaves no gap.
  EXPECT_EQ(ribbon->TabFromPoint(ribbon->Tabs()[2].TabRect.Left, 5), 2);
}

TEST_F(RibbonTest, PageBoundsPlainAndSkinned) {
  NewRibbon({"Home"});
  SetRibbonWidth(500);
  ShowForm();
  // Plain: (1, tabs height + 2, Width - 2, Height - tabs height - 5).
  EXPECT_EQ(ribbon->GetPageBounds(), (TRect{1, 26, 1 + 498, 26 + 86}));
  // The first tab is made active before skinning so that its page can be checked against the new
  // area once a pump has realigned it.
  ribbon->SetTabIndex(0);
  ribbon->SetSkinData(FlatSkin());
  // Skinned: the client rectangle of the frame below a 23-pixel row.
  EXPECT_EQ(ribbon->GetTabsHeight(), 23);
  const int w = ribbon->Width();
  // The 4-pixel frame border moves the area in on every side and the skinned row is 23 high, so
  // Top = 23 + 4 = 27 and height = 115 - 8 - 23 = 84.
  EXPECT_EQ(ribbon->GetPageBounds(), (TRect{4, 27, 4 + w - 8, 27 + 115 - 8 - 23}));
  // The active page fills it.
  screen.Pump();
  EXPECT_EQ(pages[0]->BoundsRect(), ribbon->GetPageBounds());
}

TEST_F(RibbonTest, RightEndAndMDIButtonRectangles) {
  NewRibbon({"Home"});
  SetRibbonWidth(500);
  for (int i = 0; i < 2; ++i) ribbon->Buttons().Add()->SetImageIndex(i);
  ShowForm();
  // Without an image list nothing is laid out.
  ribbon->Repaint();
  // With no buttons laid out, ButtonsWidth keeps its base of 5.
  EXPECT_EQ(ribbon->ButtonsWidth(), 5);
  EXPECT_TRUE(ribbon->Buttons()[0].ItemRect.IsEmpty());
  ribbon->SetButtonsImageList(Images(2));
  ribbon->Repaint();
  // Each 16 + 6 wide, tabs height - 2 high, the last one rightmost.
  EXPECT_EQ(ribbon->Buttons()[1].ItemRect, (TRect{476, 1, 498, 23}));
  EXPECT_EQ(ribbon->Buttons()[0].ItemRect, (TRect{454, 1, 476, 23}));
  EXPECT_EQ(ribbon->ButtonsWidth(), 48);
  // The MDI buttons go left of them, close rightmost, 22 x 22 in the plain look.
  ribbon->ShowMDIButtons();
  ribbon->Repaint();
  const TvxRibbonButtonItems& mdi = ribbon->MDIButtons();
  ASSERT_EQ(mdi.Count(), 3);
  // Close (index 0) ends at 452, leaving a 2-pixel gap before the first right-end button at 454.
  // ButtonsWidth grows by 68 = 3 x 22 + 2, from 48 to 116.
  EXPECT_EQ(mdi[0].ItemRect, (TRect{430, 1, 452, 23}));
  EXPECT_EQ(mdi[1].ItemRect, (TRect{408, 1, 430, 23}));
  EXPECT_EQ(mdi[2].ItemRect, (TRect{386, 1, 408, 23}));
  EXPECT_EQ(ribbon->ButtonsWidth(), 116);
  // A skin without MDI rectangles keeps them 22 x 22 (never 0 x 0).
  ribbon->SetSkinData(FlatSkin());
  ribbon->Repaint();
  EXPECT_EQ(mdi[0].ItemRect.Width(), 22);
  EXPECT_EQ(mdi[0].ItemRect.Height(), 22);
  ribbon->HideMDIButtons();
  EXPECT_EQ(ribbon->MDIButtons().Count(), 0);
}

TEST_F(RibbonTest, AppButtonWidthBelow35IsIgnored) {
  NewRibbon({"Home"});
  struct Case {
    int value, width;
  } const cases[] = {{80, 80}, {34, 80}, {35, 35}, {-1, 35}, {54, 54}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    ribbon->SetAppButtonWidth(c.value);
    EXPECT_EQ(ribbon->AppButtonWidth(), c.width);
    EXPECT_EQ(ribbon->TabsOffset(), c.width + 6);
  }
  ribbon->SetAppButtonImageIndex(-3);
  // A negative image index reads back as 0.
  EXPECT_EQ(ribbon->AppButtonImageIndex(), 0);
}

// ---- page switches ----------------------------------------------------------------------------

TEST_F(RibbonTest, SwitchShowsTheNewPageBeforeHidingTheOld) {
  NewRibbon({"One", "Two"});
  ShowForm();
  ribbon->SetTabIndex(0);
  // Each log entry records the event, which pages are visible (digit when visible, dash when
  // hidden) and the tab index at that moment.
  std::vector<std::string> log;
  auto state = [&](const char* what) {
    log.push_back(std::string(what) + " " + (pages[0]->Visible() ? "0" : "-") + (pages[1]->Visible() ? "1" : "-") +
                  " " + std::to_string(ribbon->TabIndex()));
  };
  ribbon->OnChangingPage = [&](TObject* s) {
    EXPECT_EQ(s, ribbon);
    state("changing");
  };
  ribbon->OnChangePage = [&](TObject* s) {
    EXPECT_EQ(s, ribbon);
    state("change");
  };
  ribbon->SetTabIndex(1);
  ribbon->SetTabIndex(1);  // the same: no events
  ribbon->SetTabIndex(7);  // out of range: ignored
  ribbon->SetActivePage(pages[0]);
  // OnChangingPage sees the old page and the old index, and OnChangePage sees only the new page
  // and the new index. The repeated index and the out-of-range index add no entries, so there are
  // exactly four.
  EXPECT_EQ(log, (std::vector<std::string>{"changing 0- 0", "change -1 1", "changing -1 1", "change 0- 0"}));
  EXPECT_EQ(ribbon->ActivePage(), pages[0]);
  // A page of no tab is ignored.
  auto* stray = new TvxRibbonPage(form);
  ribbon->SetActivePage(stray);
  EXPECT_EQ(ribbon->TabIndex(), 0);
}

TEST_F(RibbonTest, ClickOnATabSwitchesAndFocuses) {
  NewRibbon({"One", "Two", "Three"});
  ShowForm();
  ribbon->SetTabIndex(0);
  screen.Click(TabCentre(2));
  screen.Pump();
  EXPECT_EQ(ribbon->TabIndex(), 2);
  EXPECT_TRUE(ribbon->Focused());
  EXPECT_TRUE(pages[2]->Visible());
  EXPECT_FALSE(pages[0]->Visible());
}

TEST_F(RibbonTest, HidingTheActiveTabActivatesANeighbour) {
  struct Case {
    const char* name;
    int active;
    std::vector<int> hiddenBefore;
    int want;
  } const cases[] = {
      {"next to the right", 1, {}, 2},
      {"the right skips hidden ones", 0, {1}, 2},
      {"else the nearest to the left", 2, {}, 1},
      {"the only one: stays", 0, {1, 2}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // pages is cleared before each new ribbon, so its indexes match the fresh tabs; the previous
    // case's ribbon is deleted at the end of its loop body.
    pages.clear();
    NewRibbon({"One", "Two", "Three"});
    ShowForm();
    ribbon->SetTabIndex(c.active);
    for (int h : c.hiddenBefore) ribbon->Tabs()[h].SetVisible(false);
    ribbon->Tabs()[c.active].SetVisible(false);
    EXPECT_EQ(ribbon->TabIndex(), c.want);
    EXPECT_FALSE(pages[c.active]->Visible());
    delete ribbon;
  }
}

// With no tabs, or with only hidden tabs, any requested index collapses to -1.
TEST_F(RibbonTest, NoVisibleTabForcesMinusOne) {
  NewRibbon({});
  ribbon->SetTabIndex(0);
  EXPECT_EQ(ribbon->TabIndex(), -1);
  AddTab("One");
  ribbon->Tabs()[0].SetVisible(false);
  ribbon->SetTabIndex(0);
  EXPECT_EQ(ribbon->TabIndex(), -1);
}

// ---- keys and wheel ---------------------------------------------------------------------------

TEST_F(RibbonTest, KeysMoveOverVisibleTabs) {
  struct Case {
    const char* name;
    int start;
    UINT key;
    int want;
    // When true, the key is expected to move the focus from the ribbon to the application button
    // instead of changing tabs.
    bool appButtonFocused;
  } const cases[] = {
      {"right", 0, VK_RIGHT, 2, false},  // tab 1 is hidden
      {"down", 2, VK_DOWN, 3, false},
      {"right on the last", 3, VK_RIGHT, 3, false},
      {"left", 3, VK_LEFT, 2, false},
      {"up skips hidden", 2, VK_UP, 0, false},
      {"left on the first", 0, VK_LEFT, 0, true},
      {"page down", 0, VK_NEXT, 3, false},
      {"page up", 3, VK_PRIOR, 0, false},
  };
  NewRibbon({"One", "Two", "Three", "Four"});
  ribbon->Tabs()[1].SetVisible(false);
  ShowForm();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from its own tab and gives the focus back to the ribbon, because the
    // previous case may have left it on the application button.
    ribbon->SetTabIndex(c.start);
    ribbon->SetFocus();
    screen.Pump();
    screen.Press(c.key);
    screen.Pump();
    EXPECT_EQ(ribbon->TabIndex(), c.want);
    EXPECT_EQ(ribbon->AppButton()->Focused(), c.appButtonFocused);
  }
  // From the application button, the arrows give the focus back.
  screen.Press(VK_RIGHT);
  screen.Pump();
  EXPECT_TRUE(ribbon->Focused());
}

TEST_F(RibbonTest, WheelSwitchesOnlyWhileFocused) {
  NewRibbon({"One", "Two", "Three"});
  auto* edit = new TEdit(form);
  edit->SetParent(form);
  edit->SetBounds(10, 200, 100, 22);
  ShowForm();
  ribbon->SetTabIndex(1);
  edit->SetFocus();
  screen.MoveTo(TabCentre(1));
  // The edit holds the focus here, so the wheel over a tab must not switch pages.
  screen.Wheel(-120);
  screen.Pump();
  EXPECT_EQ(ribbon->TabIndex(), 1);
  ribbon->SetFocus();
  screen.Pump();
  struct Step {
    int delta, want;
  } const steps[] = {{-120, 2}, {-120, 2}, {120, 1}, {120, 0}, {120, 0}};
  for (const Step& s : steps) {
    // The wheel delta travels in the high word of wParam. A negative delta moves to the next tab
    // and a positive one to the previous tab, and both stop at the ends: -120 from tab 2 stays at
    // 2, and +120 from tab 0 stays at 0.
    ribbon->Perform(WM_MOUSEWHEEL, WPARAM(uint32_t(s.delta) << 16), 0);
    EXPECT_EQ(ribbon->TabIndex(), s.want);
  }
  // Wheeling up on the first tab does not move the focus to the button.
  EXPECT_TRUE(ribbon->Focused());
}

// ---- collection changes -----------------------------------------------------------------------

TEST_F(RibbonTest, DeletingTabsLeavesNoStaleIndex) {
  NewRibbon({"One", "Two", "Three"});
  ShowForm();
  ribbon->SetTabIndex(2);
  screen.MoveTo(TabCentre(2));
  screen.Pump();
  ASSERT_EQ(ribbon->HotTab(), 2);
  // The deleted tab was both hot and active. The hot index is reset to -1, and the active index
  // falls back to the left neighbour, 1.
  ribbon->Tabs().Delete(2);  // frees its page
  // Dropping the freed page keeps pages in step with the tabs and leaves no dangling pointer in
  // it.
  pages.pop_back();
  screen.Pump();
  EXPECT_EQ(ribbon->HotTab(), -1);
  EXPECT_EQ(ribbon->TabIndex(), 1);
  EXPECT_TRUE(pages[1]->Visible());
  ribbon->Tabs().Clear();
  EXPECT_EQ(ribbon->TabIndex(), -1);
  screen.MoveTo({700, 500});
  screen.Pump();
  // Painting and stepping through tabs with an empty collection must leave the index at -1.
  ribbon->Repaint();
  ribbon->SelectPrevTab(false);
  ribbon->SelectNextTab();
  EXPECT_EQ(ribbon->TabIndex(), -1);
}

TEST_F(RibbonTest, FreedPageLeavesItsTabWithoutCaption) {
  NewRibbon({"One", "Two"});
  ShowForm();
  ribbon->SetTabIndex(1);
  // At run time a freed page leaves its tab in place, with no page and an empty caption. Compare
  // DesignerAddsAndRemovesPagesWithTabs, where the tab goes too.
  delete pages[1];
  screen.Pump();
  EXPECT_EQ(ribbon->Tabs()[1].Page(), nullptr);
  EXPECT_EQ(ribbon->Tabs()[1].Caption(), "");
  EXPECT_EQ(ribbon->ActivePage(), nullptr);
  ribbon->Repaint();
  ribbon->SetTabIndex(0);
  ribbon->SetTabIndex(1);
  // A tab without a page can still be selected.
  EXPECT_EQ(ribbon->TabIndex(), 1);
}

TEST_F(RibbonTest, AssigningTabsCopiesThem) {
  NewRibbon({"One", "Two"});
  auto* other = new TvxRibbon(form);
  other->SetTabs(ribbon->Tabs());
  ASSERT_EQ(other->Tabs().Count(), 2);
  EXPECT_EQ(other->Tabs()[1].Caption(), "Two");
  other->Tabs().Clear();
  // The copy's tabs are independent: clearing them leaves the original's two tabs.
  EXPECT_EQ(ribbon->Tabs().Count(), 2);
}

TEST_F(RibbonTest, DesignerAddsAndRemovesPagesWithTabs) {
  NewRibbon({});
  auto* taken = new TvxRibbonPage(form);
  taken->SetName("vxRibbonPage1");
  // Only while designing does Tabs().Add create a page, and only then does freeing a page remove
  // its tab.
  form->SetDesigning(true);
  ribbon->Tabs().Add();
  ribbon->Tabs().Add();
  ribbon->Tabs().Add();
  ASSERT_EQ(ribbon->Tabs().Count(), 3);
  // Named with the smallest free number, captioned so, the last one active.
  const std::vector<std::string> names = {"vxRibbonPage2", "vxRibbonPage3", "vxRibbonPage4"};
  for (int i = 0; i < 3; ++i) {
    TvxRibbonPage* p = ribbon->Tabs()[i].Page();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Name(), names[size_t(i)]);
    EXPECT_EQ(p->Caption(), names[size_t(i)]);
    EXPECT_EQ(p->Owner(), form);
  }
  EXPECT_EQ(ribbon->TabIndex(), 2);
  // Deleting the active page removes its tab; the nearest visible one takes over.
  ribbon->SetTabIndex(1);
  delete ribbon->Tabs()[1].Page();
  ASSERT_EQ(ribbon->Tabs().Count(), 2);
  // The index stays 1, which now names the former third tab, vxRibbonPage4.
  EXPECT_EQ(ribbon->TabIndex(), 1);
  EXPECT_EQ(ribbon->ActivePage()->Name(), "vxRibbonPage4");
  // Deleting a tab frees its page.
  ribbon->Tabs().Delete(0);
  EXPECT_EQ(form->FindComponent("vxRibbonPage2"), nullptr);
  EXPECT_EQ(ribbon->TabIndex(), 0);
}

// ---- right-end buttons ------------------------------------------------------------------------

TEST_F(RibbonTest, ButtonClickNeedsPressAndReleaseOnIt) {
  NewRibbon({"Home"});
  SetRibbonWidth(500);
  auto* hint = new TvxSkinHint(form);
  ribbon->SetSkinHint(hint);
  ribbon->SetButtonsShowHint(true);
  std::vector<int> clicks;
  for (int i = 0; i < 2; ++i) {
    TvxRibbonButtonItem* b = ribbon->Buttons().Add();
    b->SetImageIndex(i);
    b->Hint = "Button " + std::to_string(i);
    b->OnClick = [&clicks, i, this](TObject* s) {
      EXPECT_EQ(s, ribbon);
      clicks.push_back(i);
    };
  }
  ShowForm();
  // Without the image list the buttons are not there.
  ribbon->Repaint();
  // Point (487, 10) falls inside button 1 (476..498) once the buttons are laid out, and point
  // (465, 10) falls inside button 0 (454..476).
  screen.Click(ScreenOf(ribbon, 487, 10));
  screen.Pump();
  EXPECT_EQ(ribbon->HotButton(), -1);
  EXPECT_TRUE(clicks.empty());
  ribbon->SetButtonsImageList(Images(2));
  ribbon->Repaint();
  struct Case {
    const char* name;
    TPoint down, up;
    std::vector<int> clicks;
  } const cases[] = {
      {"press and release on it", {487, 10}, {487, 10}, {1}},
      {"released outside", {487, 10}, {300, 60}, {}},
      {"released on the other", {487, 10}, {465, 10}, {}},
      {"pressed elsewhere", {300, 60}, {465, 10}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks.clear();
    screen.MoveTo(ScreenOf(ribbon, c.down.X, c.down.Y));
    screen.Down();
    screen.Pump();
    screen.MoveTo(ScreenOf(ribbon, c.up.X, c.up.Y));
    screen.Up();
    screen.Pump();
    EXPECT_EQ(clicks, c.clicks);
    // Whatever the path, the release clears the Down flag of both buttons.
    EXPECT_FALSE(ribbon->Buttons()[0].Down || ribbon->Buttons()[1].Down);
  }
  // Hovering shows the button's hint through the hint component.
  screen.MoveTo(ScreenOf(ribbon, 465, 10));
  screen.Pump();
  EXPECT_EQ(ribbon->HotButton(), 0);
  // A disabled button is never hot.
  ribbon->Buttons()[0].SetEnabled(false);
  // A different point inside button 0, so a new mouse move reaches the ribbon after the button is
  // disabled.
  screen.MoveTo(ScreenOf(ribbon, 466, 10));
  screen.Pump();
  EXPECT_EQ(ribbon->HotButton(), -1);
}

TEST_F(RibbonTest, ButtonsDoNotReactWithoutTabs) {
  NewRibbon({});
  SetRibbonWidth(500);
  ribbon->Buttons().Add()->SetImageIndex(0);
  ribbon->SetButtonsImageList(Images(1));
  ShowForm();
  screen.MoveTo(ScreenOf(ribbon, 487, 10));
  screen.Pump();
  // With no tabs, the buttons do not become hot even though they have an image list and an image.
  EXPECT_EQ(ribbon->HotButton(), -1);
}

// ---- looks ------------------------------------------------------------------------------------

TEST_F(RibbonTest, SkinnedTabStatesAndFrame) {
  NewRibbon({"One", "Two", "Three"});
  ribbon->SetSkinData(FlatSkin());
  ShowForm();
  ribbon->SetTabIndex(0);
  // The mouse is parked off the form before each case so that no tab carries over a hot state.
  auto away = [&] {
    screen.MoveTo({880, 580});
    screen.Pump();
  };
  away();
  const TRect r0 = ribbon->Tabs()[0].TabRect, r1 = ribbon->Tabs()[1].TabRect;
  struct Case {
    const char* name;
    std::function<void()> enter;
    TPoint at;
    TColor want;
  } const cases[] = {
      {"active tab", [] {}, {r0.Left + 1, r0.Top + 1}, kActive},
      {"plain tab shows the row", [] {}, {r1.Left + 1, r1.Top + 1}, kRow},
      {"hot tab", [&] { screen.MoveTo(TabCentre(1)); }, {r1.Left + 1, r1.Top + 1}, kHot},
      {"row right of the tabs", [] {}, {ribbon->Width() - 3, 3}, kRow},
      {"left frame strip", [] {}, {1, 60}, kFrame},
      {"bottom frame strip", [] {}, {200, ribbon->Height() - 2}, kFrame},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    away();
    c.enter();
    screen.Pump();
    // Each case reads one pixel inside the tab, one from its top-left corner. A plain tab draws no
    // piece of its own, so the row background shows there.
    EXPECT_EQ(At(ribbon, c.at.X, c.at.Y), c.want);
  }
}

TEST_F(RibbonTest, SqueezedPlainTabsGetADivider) {
  NewRibbon({"A long first caption", "A long second caption", "Third"});
  ribbon->SetSkinData(FlatSkin());
  SetRibbonWidth(200);
  ShowForm();
  ribbon->SetTabIndex(2);
  screen.MoveTo({880, 580});
  screen.Pump();
  ASSERT_TRUE(ribbon->TabsSqueezed());
  const TRect r = ribbon->Tabs()[0].TabRect;
  // The divider lies on the column at the tab's right edge in the skin's button shadow colour, and
  // at r.Bottom the frame is already showing.
  EXPECT_EQ(At(ribbon, r.Right, r.Top + 2), kShadow);
  EXPECT_EQ(At(ribbon, r.Right, r.Bottom), kFrame);  // the line stops above the bottom
}

TEST_F(RibbonTest, PlainLook) {
  NewRibbon({"One", "Two"});
  ShowForm();
  ribbon->SetTabIndex(0);
  // Tab 1 loses its page while it still has a tab, which sets up the bare page area checked below.
  ribbon->Tabs()[1].SetPage(nullptr);
  screen.Pump();
  const TRect r0 = ribbon->Tabs()[0].TabRect;
  EXPECT_EQ(At(ribbon, r0.Left + 1, r0.Top + 1), ColorToRGB(clBtnFace));
  EXPECT_EQ(At(ribbon, r0.Left + 1, r0.Bottom + 1), ColorToRGB(clBtnFace));  // joins the page frame
  // The right edge of the plain ribbon is drawn in the button shadow colour.
  EXPECT_EQ(At(ribbon, ribbon->Width() - 2, 3), ColorToRGB(clBtnShadow));
  // A tab without a page: switching to it shows the bare page area.
  ribbon->SetTabIndex(1);
  screen.Pump();
  EXPECT_EQ(At(ribbon, 100, 60), ColorToRGB(clBtnFace));
}

TEST_F(RibbonTest, DefinitionOfAnotherClassGivesThePlainLook) {
  NewRibbon({"One"});
  auto* skin = new TvxSkinData(form);
  MemSkin mem(*skin);
  const int pic = mem.AddPicture(20, 20, [](int, int) { return TColor(clRed); });
  SetNine(mem.Add<TvxDataSkinButtonControl>("officetab"), pic, {0, 0, 20, 20}, 2, 2, 2, 2);
  mem.Commit();
  ribbon->SetSkinData(skin);
  ShowForm();
  // The "officetab" name is used by a button-class section, so no tab definition is taken from it
  // and the plain metrics apply: 24 high instead of the skinned 23.
  EXPECT_EQ(ribbon->TabDef(), nullptr);
  EXPECT_EQ(ribbon->GetTabsHeight(), 24);
  EXPECT_EQ(At(ribbon, ribbon->Width() - 2, 3), ColorToRGB(clBtnShadow));
}

TEST_F(RibbonTest, SkinnedButtonTiles) {
  NewRibbon({"Home"});
  SetRibbonWidth(500);
  ribbon->SetSkinData(FlatSkin());
  // Index 5 lies past the one-image list, so no image is drawn and the tile colour shows at the
  // probed pixel.
  ribbon->Buttons().Add()->SetImageIndex(5);  // outside the list: no image
  ribbon->SetButtonsImageList(Images(1));
  ShowForm();
  const TRect r = ribbon->Buttons()[0].ItemRect;
  const TPoint corner = ScreenOf(ribbon, r.Left + 1, r.Top + 1);
  screen.MoveTo({880, 580});
  EXPECT_EQ(At(ribbon, r.Left + 1, r.Top + 1), kRow);
  screen.MoveTo(corner);
  EXPECT_EQ(At(ribbon, r.Left + 1, r.Top + 1), kHotTile);
  screen.Down();
  EXPECT_EQ(At(ribbon, r.Left + 1, r.Top + 1), kDownTile);
  screen.Up();
  EXPECT_EQ(At(ribbon, r.Left + 1, r.Top + 1), kHotTile);
}

// ---- dump -------------------------------------------------------------------------------------

TEST_F(RibbonTest, DumpListsTabsAndButtons) {
  NewRibbon({"Home", "View"});
  SetRibbonWidth(500);
  ribbon->Buttons().Add()->Hint = "Help";
  ribbon->Buttons()[0].SetImageIndex(0);
  ribbon->SetButtonsImageList(Images(1));
  ShowForm();
  ribbon->SetTabIndex(1);
  screen.MoveTo(TabCentre(0));
  screen.Pump();
  const TControlDescription d = DescribeControl(ribbon);
  const TRect a = ribbon->Tabs()[0].TabRect, b = ribbon->Tabs()[1].TabRect;
  // The dump reports rectangles in screen coordinates, so each client rectangle is offset by the
  // ribbon's screen origin.
  const TPoint o = ribbon->ClientToScreen({0, 0});
  auto rect = [&o](TRect r) {
    r = r.Offset(o.X, o.Y);
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
           std::to_string(r.Bottom);
  };
  // Tab 0 is hot from the hover and tab 1 is active. The single button takes the rightmost slot,
  // 476..498, on the 500-wide ribbon.
  EXPECT_EQ(d.Lines, (std::vector<std::string>{
                         "tab \"Home\" " + rect(a) + " index=0 hot=1",
                         "tab \"View\" " + rect(b) + " index=1 active=1",
                         "button 0 " + rect({476, 1, 498, 23}) + " image=0 hint=\"Help\"",
                     }));
  // A page shows its caption.
  const TControlDescription page = DescribeControl(pages[1]);
  // The page's description includes the key "caption" with its value in quotes.
  EXPECT_NE(std::find(page.Keys.begin(), page.Keys.end(), std::pair<std::string, std::string>("caption", "\"View\"")),
            page.Keys.end());
}

}  // namespace
}  // namespace vx::test

// The popup menus built on the engine, and the images menu with its own popup:
// where each finds its host, what it arms, the grid layout, placement, mouse,
// keys, the selection events, the fade and the close sequence.
#include <functional>
#include <memory>

#include "menus/images_menu.h"
#include "menus/popup_menu.h"
#include "platform/framework/imglist.h"
#include "platform/gfx/imagelist.h"
#include "platform/win/modal.h"
#include "platform/gfx/font.h"
#include "tests/menus/menu_fixture.h"
#include "tests/support/picture.h"

namespace vx::test {
namespace {

// ---- TvxSkinPopupMenu --------------------------------------------------------------

class PopupMenuTest : public MenuTest {
 protected:
  // The three items are created with the popup menu as owner; the menu's own owner decides which
  // host FindHost reaches.
  TvxSkinPopupMenu* MakePopupMenu(TComponent* owner) {
    auto* pm = new TvxSkinPopupMenu(owner);
    for (const char* c : {"Cut", "Copy", "Paste"}) {
      auto* it = new TMenuItem(pm);
      it->SetCaption(c);
      pm->Items()->Add(it);
    }
    return pm;
  }
};

// OnPopup runs once, the host's menu loop begins, the skin data comes from the host, and the
// popup's top-left is the requested point.
TEST_F(PopupMenuTest, ShowsThroughItsFormsHost) {
  MakeForm();
  UseFixtureSkin();
  TvxSkinPopupMenu* pm = MakePopupMenu(form);
  int popups = 0;
  pm->OnPopup = [&](TObject*) { ++popups; };
  // Before any Popup the recorded point is (-1, -1).
  EXPECT_EQ(pm->PopupPoint(), (TPoint{-1, -1}));
  pm->Popup(120, 130);
  EXPECT_EQ(popups, 1);
  EXPECT_TRUE(engine->Visible());
  EXPECT_EQ(host->loops, 1);
  EXPECT_EQ(pm->SkinData(), host->skin);  // taken from the host on first use
  EXPECT_EQ(pm->PopupPoint(), (TPoint{120, 130}));
  EXPECT_EQ(Captions(0), (std::vector<std::string>{"Cut", "Copy", "Paste"}));
  TRect wr;
  GetWindowRect(Popup(0)->Handle(), &wr);
  EXPECT_EQ(wr.TopLeft(), (TPoint{120, 130}));
  // Shown again while open: the closed processing runs, then the open one.
  pm->Popup(200, 200);
  // A second Popup while open ends the first loop before beginning another, so closed and loops
  // each step by one.
  EXPECT_EQ(host->closed, 1);
  EXPECT_EQ(host->loops, 2);
}

// FindHost goes from the owner form's host, the owner's owner, or an explicitly set host form or
// host component; a form without a host or no owner at all gives null, and Popup then shows
// nothing on either engine.
TEST_F(PopupMenuTest, FindsItsHost) {
  MakeForm();
  auto* other = new TForm(Application);
  auto* otherHost = new TTestMenuHost(other);
  auto* plainForm = new TForm(Application);
  other->Show();
  plainForm->Show();
  struct Case {
    const char* name;
    std::function<TvxSkinPopupMenu*()> make;
    IvxSkinMenuHost* expected;
  };
  const Case cases[] = {
      {"owner form", [&] { return MakePopupMenu(form); }, host},
      {"owner's owner", [&] { return MakePopupMenu(new TComponent(form)); }, host},
      {"host form", [&] { auto* m = MakePopupMenu(form); m->SetHostForm(other); return m; }, otherHost},
      {"host component", [&] { auto* m = MakePopupMenu(plainForm); m->SetHostSkinComponent(otherHost); return m; },
       otherHost},
      {"form without host", [&] { return MakePopupMenu(plainForm); }, nullptr},
      {"no form", [&] { return MakePopupMenu(nullptr); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TvxSkinPopupMenu* m = c.make();
    EXPECT_EQ(m->FindHost(), c.expected);
    if (!c.expected) {
      m->Popup(50, 50);  // nothing, not even a plain menu
      EXPECT_FALSE(engine->Visible());
      EXPECT_FALSE(otherHost->engine->Visible());
    }
    // A menu with no owner is freed by no component, so the test deletes it.
    if (!m->Owner()) delete m;
  }
  // A freed host form is forgotten.
  auto* m = MakePopupMenu(form);
  m->SetHostForm(other);
  // Deleting the host form clears the menu's reference, and FindHost falls back to the owner
  // form's host.
  delete other;
  EXPECT_EQ(m->HostForm(), nullptr);
  EXPECT_EQ(m->FindHost(), host);
}

// An empty menu begins and at once ends the loop without arming OnMenuClose; a menu that showed
// fires it once, and only once.
TEST_F(PopupMenuTest, OnMenuCloseIsArmedOnlyWhenAMenuShowed) {
  MakeForm();
  auto* empty = new TvxSkinPopupMenu(form);
  int emptyClosed = 0;
  empty->OnMenuClose = [&](TObject* s) {
    EXPECT_EQ(s, empty);
    ++emptyClosed;
  };
  empty->Popup(10, 10);
  EXPECT_FALSE(engine->Visible());
  EXPECT_EQ(host->closed, 1);  // the loop that began ends at once
  TvxSkinPopupMenu* pm = MakePopupMenu(form);
  int closed = 0;
  pm->OnMenuClose = [&](TObject*) { ++closed; };
  pm->Popup(100, 100);
  engine->CloseMenu();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(emptyClosed, 0);
  // One-shot: a later menu shown otherwise does not fire it.
  Add("x");
  OpenAt(50, 50);
  engine->CloseMenu();
  EXPECT_EQ(closed, 1);
}

TEST_F(PopupMenuTest, PopupFromRectTellsItsOpenerAndOpensUp) {
  MakeForm();
  TvxSkinPopupMenu* pm = MakePopupMenu(form);
  // With up set, the popup's bottom sits on the rectangle's top (300) and its left on the
  // rectangle's left (100); the listener is recorded as opener, so Enter sends it one close and
  // one command message.
  pm->PopupFromRect(listener, {100, 300, 180, 320}, true);
  ASSERT_TRUE(engine->Visible());
  EXPECT_EQ(engine->Opener(), listener);
  TRect wr;
  GetWindowRect(Popup(0)->Handle(), &wr);
  EXPECT_EQ(wr.Bottom, 300);
  EXPECT_EQ(wr.Left, 100);
  Popup(0)->ProcessKey(VK_RETURN);
  EXPECT_EQ(listener->closed, 1);
  EXPECT_EQ(listener->commands, 1);
}

// ---- TvxSkinImagesMenu -------------------------------------------------------------

class ImagesMenuTest : public MenuTest {
 protected:
  // Six 16 x 16 pictures cut from one 96-pixel strip, picture i filled with RGB(40i, 200 - 30i,
  // 90), e.g. picture 2 is (80, 140, 90); the screenshot test checks cells against these colours.
  void SetUp() override {
    MenuTest::SetUp();
    images = std::make_unique<TImageList>(16, 16);
    TBitmap b;
    b.SetSize(16 * 6, 16);
    for (int i = 0; i < 6; ++i) {
      b.Canvas().Brush().SetColor(RGB(40 * i, 200 - 30 * i, 90));
      b.Canvas().FillRect({16 * i, 0, 16 * i + 16, 16});
    }
    images->Add(b);
  }
  // Cells (c), buttons (b) and headers (h) in order.
  TvxSkinImagesMenu* MakeMenu(const std::string& kinds, int columns) {
    // Item n takes picture n mod 6 and a caption of its kind letter plus n, e.g. the fourth item
    // of "cchc" is "c3"; only cells get a hint.
    auto* m = new TvxSkinImagesMenu(form);
    m->SetImages(images.get());
    m->SetColumnsCount(columns);
    int n = 0;
    for (char k : kinds) {
      TvxImagesMenuItem* it = m->AddItem();
      it->SetImageIndex(n % 6);
      it->SetCaption(std::string(1, k) + std::to_string(n));
      it->SetHint(k == 'c' ? "Hint " + std::to_string(n) : "");
      it->SetButton(k == 'b');
      it->SetHeader(k == 'h');
      ++n;
    }
    return m;
  }
  // Converts the item's popup-relative rectangle to the screen point at its centre.
  TPoint CellCentre(TvxSkinImagesMenu* m, int i) {
    TRect wr;
    GetWindowRect(m->PopupWindow()->Handle(), &wr);
    const TRect r = m->Item(i)->ItemRect;
    return {wr.Left + (r.Left + r.Right) / 2, wr.Top + (r.Top + r.Bottom) / 2};
  }
  // Runs the application's pump (its filters) for ms.
  void AppRun(uint32_t ms) {
    TModalLoop loop;
    loop.RunFor(ms);
  }
  std::unique_ptr<TImageList> images;
};

// Cells 26 x 26 (16 + 10), rows one pixel apart, from (5, 5) unskinned.
TEST_F(ImagesMenuTest, LayoutRowsHeadersAndButtons) {
  // With 3 columns of 26-pixel cells, row tops advance by 27: 5, 32, 59, 86 and so on. A header or
  // button spans all three columns (5..83) and ends any partial row before it. Width is 3 x 26
  // plus 5 on each side; height is the last bottom 220, minus the top 5, plus 10.
  MakeForm();
  TvxSkinImagesMenu* m = MakeMenu("cchccccbhhc", 3);
  m->Popup({100, 100, 150, 120});
  ASSERT_NE(m->PopupWindow(), nullptr);
  const TRect expected[] = {
      {5, 5, 31, 31},   {31, 5, 57, 31},                     // a partly filled row
      {5, 32, 83, 58},                                      // the header starts a new row
      {5, 59, 31, 85},  {31, 59, 57, 85}, {57, 59, 83, 85},  // a full row
      {5, 86, 31, 112},                                     //
      {5, 113, 83, 139},                                    // button row after a partial row
      {5, 140, 83, 166}, {5, 167, 83, 193},                 // two headers stack
      {5, 194, 31, 220},
  };
  for (int i = 0; i < m->ItemCount(); ++i) EXPECT_EQ(m->Item(i)->ItemRect, expected[i]) << i;
  EXPECT_EQ(m->PopupWindow()->Width(), 3 * 26 + 10);
  EXPECT_EQ(m->PopupWindow()->Height(), 220 - 5 + 10);
  m->ClosePopup(false);
  // Columns outside 1..50 are ignored.
  for (int v : {0, 51, -3}) {
    // Each out-of-range value leaves the count at the previous 3.
    m->SetColumnsCount(v);
    EXPECT_EQ(m->ColumnsCount(), 3) << v;
  }
  m->SetColumnsCount(50);
  EXPECT_EQ(m->ColumnsCount(), 50);
}

TEST_F(ImagesMenuTest, NothingShowsWithoutImagesOrItems) {
  MakeForm();
  struct Case {
    const char* name;
    bool images;
    const char* kinds;
  };
  // Neither a missing image list nor an empty item list shows a popup, yet OnMenuPopup still runs
  // once and no message filter is left installed.
  for (const Case c : {Case{"no images", false, "ccc"}, Case{"no items", true, ""}}) {
    SCOPED_TRACE(c.name);
    TvxSkinImagesMenu* m = MakeMenu(c.kinds, 2);
    if (!c.images) m->SetImages(nullptr);
    int popups = 0;
    m->OnMenuPopup = [&](TObject*) { ++popups; };
    const int filters = Application->MessageFilterCount();
    m->Popup({100, 100, 150, 120});
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(m->PopupWindow(), nullptr);
    EXPECT_EQ(Application->MessageFilterCount(), filters);
  }
  // An empty image list shows nothing either.
  TImageList none(16, 16);
  TvxSkinImagesMenu* m = MakeMenu("cc", 2);
  m->SetImages(&none);
  m->Popup({100, 100, 150, 120});
  EXPECT_EQ(m->PopupWindow(), nullptr);
}

// An image list that is a component is forgotten when it is freed, also
// while the grid shows it: nothing is drawn from it afterwards.
TEST_F(ImagesMenuTest, AFreedImageListIsForgotten) {
  MakeForm();
  // Once with the menu closed, once while it shows: after the delete Images() is null, the open
  // grid repaints without the list, and the next Popup shows nothing.
  for (bool open : {false, true}) {
    SCOPED_TRACE(open ? "while open" : "while closed");
    auto* list = new TCustomImageList(form, 16, 16);
    TBitmap b;
    b.SetSize(32, 16);
    b.Canvas().Brush().SetColor(RGB(200, 40, 40));
    b.Canvas().FillRect({0, 0, 32, 16});
    list->Add(b);
    TvxSkinImagesMenu* m = MakeMenu("cc", 2);
    m->SetImages(list);
    if (open) {
      m->Popup({100, 100, 150, 120});
      ASSERT_NE(m->PopupWindow(), nullptr);
    }
    delete list;
    EXPECT_EQ(m->Images(), nullptr);
    if (open) {
      m->PopupWindow()->Repaint();
      m->ClosePopup(false);
    }
    m->Popup({100, 100, 150, 120});
    EXPECT_EQ(m->PopupWindow(), nullptr);
  }
}

TEST_F(ImagesMenuTest, OpensAboveWhenItDoesNotFitBelow) {
  MakeForm();
  // Two cells a row in two rows: 2 x 26 + 10 = 62 wide, and last bottom 58 - 5 + 10 = 63 tall.
  TvxSkinImagesMenu* m = MakeMenu("cccc", 2);  // 62 x 63
  struct Case {
    TRect r;
    TPoint expected;
  };
  // Normally the top-left is the rectangle's bottom-left; near the bottom it opens above, at 500 -
  // 63 = 437; near the right it is pushed left to end at the 800-pixel screen edge, 800 - 62 =
  // 738.
  for (const Case c : {Case{{100, 100, 160, 120}, {100, 120}}, Case{{100, 500, 160, 520}, {100, 437}},
                       Case{{780, 100, 790, 120}, {738, 120}}}) {
    m->Popup(c.r);
    TRect wr;
    GetWindowRect(m->PopupWindow()->Handle(), &wr);
    EXPECT_EQ(wr.TopLeft(), c.expected);
    m->ClosePopup(false);
  }
}

TEST_F(ImagesMenuTest, ClickSelectsAndRunsTheEvents) {
  MakeForm();
  TvxSkinImagesMenu* m = MakeMenu("hcccb", 2);
  std::vector<std::string> log;
  m->OnItemClick = [&](TObject*) { log.push_back("item"); };
  m->OnChange = [&](TObject*) { log.push_back("change"); };
  m->OnMenuClose = [&](TObject*) { log.push_back("close"); };
  m->ChangeNotify = [&](TObject*) { log.push_back("notify change"); };
  m->CloseNotify = [&](TObject*) { log.push_back("notify close"); };
  for (int i = 0; i < m->ItemCount(); ++i)
    m->Item(i)->OnClick = [&log, i](TObject*) { log.push_back("click " + std::to_string(i)); };
  const int filters = Application->MessageFilterCount();
  m->Popup({100, 100, 150, 120});
  // The open popup holds one extra message filter and the mouse capture; closing gives both back.
  EXPECT_EQ(Application->MessageFilterCount(), filters + 1);
  EXPECT_EQ(GetCapture(), m->PopupWindow()->Handle());
  // A release over the header selects nothing and keeps the popup.
  screen.Click(CellCentre(m, 0));
  AppRun(10);
  ASSERT_NE(m->PopupWindow(), nullptr);
  EXPECT_EQ(m->ItemIndex(), -1);
  EXPECT_TRUE(log.empty());
  // Hovering makes cell 2 hot; the release then closes the popup first, runs the item's and the
  // menu's click events, and only then, as the index changed from -1 to 2, the change events.
  screen.MoveTo(CellCentre(m, 2));
  AppRun(10);
  EXPECT_EQ(m->PopupWindow()->HotIndex(), 2);
  screen.Down();
  screen.Up();
  AppRun(10);
  EXPECT_EQ(m->PopupWindow(), nullptr);
  EXPECT_EQ(m->ItemIndex(), 2);
  EXPECT_EQ(log, (std::vector<std::string>{"notify close", "close", "click 2", "item", "notify change", "change"}));
  EXPECT_EQ(Application->MessageFilterCount(), filters);
  EXPECT_EQ(GetCapture(), nullptr);
  // The selected cell again: click events, no change.
  log.clear();
  m->Popup({100, 100, 150, 120});
  screen.Click(CellCentre(m, 2));
  AppRun(10);
  EXPECT_EQ(log, (std::vector<std::string>{"notify close", "close", "click 2", "item"}));
  // A click outside the popup closes it without running anything.
  log.clear();
  m->Popup({100, 100, 150, 120});
  screen.Click({700, 500});
  AppRun(10);
  EXPECT_EQ(m->PopupWindow(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"notify close", "close"}));
}

// Down moves within the column, then through the following rows, and stays on the last item; Left
// and Right wrap over the whole list, skipping the header, e.g. Left from 1 goes to 8 and Right
// from 8 back to 1. Escape closes without selecting.
TEST_F(ImagesMenuTest, KeysMoveTheHotCell) {
  MakeForm();
  // Row 0: header; cells 1 2 3; cells 4 5 6; button 7; cell 8.
  TvxSkinImagesMenu* m = MakeMenu("hccccccbc", 3);
  m->Popup({100, 100, 150, 120});
  TvxSkinImagesMenuPopupWindow* p = m->PopupWindow();
  struct Step {
    WORD key;
    int hot;
  };
  const Step steps[] = {
      {VK_DOWN, 1},  {VK_DOWN, 4}, {VK_DOWN, 7}, {VK_DOWN, 8}, {VK_DOWN, 8},  // column, then rows
      {VK_UP, 7},    {VK_UP, 4},   {VK_RIGHT, 5}, {VK_RIGHT, 6}, {VK_UP, 3},
      {VK_LEFT, 2},  {VK_LEFT, 1}, {VK_LEFT, 8}, {VK_RIGHT, 1},               // wraps skip the header
  };
  for (const Step& s : steps) {
    screen.Press(s.key);
    AppRun(5);
    EXPECT_EQ(p->HotIndex(), s.hot) << "after key " << s.key;
  }
  screen.Press(VK_ESCAPE);
  AppRun(5);
  EXPECT_EQ(m->PopupWindow(), nullptr);
  EXPECT_EQ(m->ItemIndex(), -1);
}

// With no hot cell, Enter runs the click events of the already selected item 1 and no change
// event.
TEST_F(ImagesMenuTest, EnterWithoutAHotCellRunsTheUnchangedSelection) {
  MakeForm();
  TvxSkinImagesMenu* m = MakeMenu("ccc", 3);
  m->SetItemIndex(1);
  std::vector<std::string> log;
  m->OnItemClick = [&](TObject*) { log.push_back("item"); };
  m->OnChange = [&](TObject*) { log.push_back("change"); };
  m->Item(1)->OnClick = [&](TObject*) { log.push_back("click"); };
  m->Popup({100, 100, 150, 120});
  screen.Press(VK_RETURN);
  AppRun(5);
  EXPECT_EQ(m->PopupWindow(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"click", "item"}));
}

// With the fade animated, the final layered alpha equals the set value, including 255 and 5 at the
// two ends of the byte's range.
TEST_F(ImagesMenuTest, FadeStopsAtTheValueWithoutWrapping) {
  MakeForm();
  TvxSkinImagesMenu* m = MakeMenu("ccc", 3);
  m->SetAlphaBlend(true);
  m->SetAlphaBlendAnimation(true);
  for (int value : {255, 200, 5}) {
    SCOPED_TRACE(value);
    m->SetAlphaBlendValue(uint8_t(value));
    m->Popup({100, 100, 150, 120});
    ASSERT_NE(m->PopupWindow(), nullptr);
    BYTE alpha = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(m->PopupWindow()->Handle(), nullptr, &alpha, nullptr));
    EXPECT_EQ(alpha, value);
    m->ClosePopup(false);
  }
}

// Both WM_CANCELMODE to the owner form and activating another form close the popup and run
// OnMenuClose once; the owner form is made active again before each case.
TEST_F(ImagesMenuTest, ClosesWhenItsFormIsDeactivatedOrInCancelMode) {
  MakeForm();
  auto* other = new TForm(Application);
  other->SetBounds(550, 400, 100, 80);
  TvxSkinImagesMenu* m = MakeMenu("ccc", 3);
  int closed = 0;
  m->OnMenuClose = [&](TObject*) { ++closed; };
  struct Case {
    const char* name;
    std::function<void()> act;
  } cases[] = {
      {"WM_CANCELMODE to the form", [&] { SendMessage(form->Handle(), WM_CANCELMODE, 0, 0); }},
      {"another form activated", [&] { other->Show(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetActiveWindow(form->Handle());
    screen.Pump();
    closed = 0;
    m->Popup({100, 100, 150, 120});
    ASSERT_NE(m->PopupWindow(), nullptr);
    c.act();
    screen.Pump();
    EXPECT_EQ(m->PopupWindow(), nullptr);
    EXPECT_EQ(closed, 1);
    other->Hide();
  }
  delete other;
}

TEST_F(ImagesMenuTest, ScreenshotOfTheImagesMenu) {
  SetTestFontForAll(false);  // pictures to look at: the installed fonts
  // Skin -1 leaves the menu unskinned, 0 uses the first built-in skin; item 2 is selected and item
  // 5 hot, so both are left out of the colour check.
  for (int skin : {-1, 0}) {
    SCOPED_TRACE(skin);
    MakeForm();
    if (skin >= 0) UseBuiltinSkin(skin);
    TvxSkinImagesMenu* m = MakeMenu("hccccccbc", 3);
    m->SetSkinData(host->skin);
    m->Item(0)->SetCaption("Colours");
    m->Item(7)->SetCaption("More colours...");
    m->SetItemIndex(2);
    m->Popup({150, 150, 200, 170});
    screen.MoveTo(CellCentre(m, 5));
    AppRun(10);
    Shot(skin < 0 ? "images-menu-plain" : "images-menu-skin");
    // Each cell that is neither hot (5) nor selected (2) shows its picture at
    // its centre; the header and the button carry their captions.
    for (int i : {1, 3, 4, 6, 8})
      EXPECT_EQ(ScreenColor(CellCentre(m, i)), RGB(40 * (i % 6), 200 - 30 * (i % 6), 90)) << i;
    TRect wr;
    GetWindowRect(m->PopupWindow()->Handle(), &wr);
    for (int i : {0, 7})
      EXPECT_EQ(InkBands(*screen.Screenshot(), m->Item(i)->ItemRect.Offset(wr.Left, wr.Top)).size(), 1u) << i;
    m->ClosePopup(false);
    // Freeing the form each round lets the next MakeForm start fresh; the menu was created with
    // the form as owner.
    delete form;
  }
}

}  // namespace
}  // namespace vx::test

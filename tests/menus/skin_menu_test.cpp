// The skin menu engine on a headless desktop with the manual clock: popup
// size and item layout, placement in the work area, keys, the submenu timer,
// scroll zones, closing and its notifications, the fade, the pixels of the
// plain and skinned looks, and the screen-dump lines of an open popup.
#include <algorithm>

#include "platform/framework/describe.h"
#include "raster/vx_bitmap.h"
#include "platform/gfx/font.h"
#include "tests/menus/menu_fixture.h"

namespace vx::test {
namespace {

// ---- size and layout ---------------------------------------------------------------

struct SizeCase {
  const char* name;
  int skin;  // 0 none, 1 fixture, 2 fixture without its menu item definition
  std::vector<const char*> captions;
  bool shortcut;  // the second item gets Ctrl+S
  int width, height;
};

// Test font: 6 pixels a character at height 13. Plain look: width = widest
// text + 2 + 19 (image column) + 19 + 10, height = items + 6. Fixture skin
// (popup picture 40 x 40, items rect 3..37, item 60 x 22 with text 32..56,
// divider 5 high): width = text + 2 + 38 + 40 + 32 + 4 + 3 - 37, height =
// items + 6. Without an item definition its terms count 0 and items are 20
// (separators 4) high.
TEST_F(MenuTest, PopupSizeFollowsTextItemsAndSkin) {
  const SizeCase cases[] = {
      {"plain", 0, {"&Open", "Save", "-", "Exit"}, false, 24 + 2 + 38 + 10, 3 * 20 + 4 + 6},
      {"plain shortcut", 0, {"&Open", "Save", "-", "Exit"}, true, 12 * 6 + 2 + 38 + 10, 3 * 20 + 4 + 6},
      {"fixture", 1, {"&Open", "Save", "-", "Exit"}, false, 24 + 2 + 38 + 42, 3 * 22 + 5 + 6},
      {"window only", 2, {"Open", "Save", "-", "Exit"}, false, 24 + 2 + 38 + 6, 3 * 20 + 4 + 6},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    MakeForm();
    if (c.skin) {
      TvxSkinData* sd = UseFixtureSkin();
      if (c.skin == 2) {
        auto& l = sd->ObjectList;
        l.erase(std::remove_if(l.begin(), l.end(),
                               [](const auto& o) { return dynamic_cast<TvxDataSkinMenuItem*>(o.get()) != nullptr; }),
                l.end());
      }
    }
    for (const char* cap : c.captions) Add(cap);
    if (c.shortcut) menu->Items()->Items(1)->SetShortCut(TextToShortCut("Ctrl+S"));
    OpenAt(200, 150);
    TvxSkinPopupWindow* p = Popup(0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Width(), c.width);
    EXPECT_EQ(p->Height(), c.height);
    EXPECT_EQ(p->WindowDef() != nullptr, c.skin != 0);
    EXPECT_EQ(p->ItemDef() != nullptr, c.skin == 1);
    // Items stack from the top of the items rectangle, full width.
    const TRect ir = p->NewItemsRect();
    int y = ir.Top;
    for (int i = 0; i < p->ItemCount(); ++i) {
      const TRect r = p->Items(i)->ItemRect;
      EXPECT_EQ(r.Top, y) << i;
      EXPECT_EQ(r.Left, ir.Left);
      EXPECT_EQ(r.Right, ir.Right);
      y = r.Bottom;
    }
    // The plain look keeps a 2-pixel margin below the last item.
    EXPECT_EQ(y, ir.Bottom - (c.skin ? 0 : 2));
    delete form;
  }
}

TEST_F(MenuTest, SeparatorsHeadersAndSelectableItems) {
  struct Case {
    const char* caption;
    bool enabled, separator, header, selectable;
    const char* shown;
  };
  const Case cases[] = {
      {"-", true, true, false, false, "-"},     {"-", false, true, false, false, "-"},
      {"--", false, false, true, false, ""},    {"-Tools-", false, false, true, false, "Tools"},
      {"-Tools-", true, false, false, true, "-Tools-"}, {"-a", false, false, false, false, "-a"},
      {"Open", true, false, false, true, "Open"},
  };
  MakeForm();
  Add("first");
  for (const Case& c : cases) Add(c.caption)->SetEnabled(c.enabled);
  OpenAt(100, 100);
  TvxSkinPopupWindow* p = Popup(0);
  ASSERT_EQ(p->ItemCount(), int(std::size(cases)) + 1);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(std::string(c.caption) + (c.enabled ? " enabled" : " disabled"));
    TvxSkinMenuItem* it = p->Items(int(i) + 1);
    EXPECT_EQ(it->IsSeparator(), c.separator);
    EXPECT_EQ(it->IsHeader(), c.header);
    EXPECT_EQ(it->Selectable(), c.selectable);
    EXPECT_EQ(it->Caption(), c.shown);
  }
}

TEST_F(MenuTest, InvisibleItemsAreLeftOutAndAnEmptyMenuOpensNothing) {
  MakeForm();
  Add("a");
  Add("b")->SetVisible(false);
  Add("c");
  OpenAt(100, 100);
  EXPECT_EQ(Captions(0), (std::vector<std::string>{"a", "c"}));
  engine->CloseFrom(0);
  for (int i = 0; i < 3; ++i) menu->Items()->Items(i)->SetVisible(false);
  OpenAt(100, 100);
  EXPECT_FALSE(engine->Visible());
  EXPECT_EQ(engine->PopupCount(), 0);
  // Nothing opened: the opener hears nothing and no one-shot is armed.
  EXPECT_EQ(listener->closed, 1);
}

// ---- placement ---------------------------------------------------------------------

TEST(MenuPlacement, InsideTheWorkArea) {
  const TRect wa{0, 0, 800, 560};  // mid 280
  struct Case {
    const char* name;
    TRect r;
    int w, h;
    bool submenu, up, tall;
    TPoint expected;
  };
  const Case cases[] = {
      {"below", {100, 100, 100, 100}, 74, 70, false, false, false, {100, 100}},
      {"above near the bottom", {100, 520, 100, 520}, 74, 70, false, false, false, {100, 450}},
      {"clamped to the bottom, beside", {100, 200, 100, 200}, 74, 400, false, false, false, {101, 160}},
      {"moved left at the right edge", {780, 100, 780, 100}, 74, 70, false, false, false, {726, 100}},
      {"kept right of the left edge", {-20, 100, -20, 100}, 74, 70, false, false, false, {0, 100}},
      {"submenu lines up", {100, 100, 200, 120}, 74, 70, true, false, false, {201, 98}},
      {"submenu upper half, bottom", {100, 250, 200, 270}, 74, 400, true, false, false, {201, 160}},
      {"submenu lower half, ends at parent", {100, 500, 200, 520}, 74, 100, true, false, false, {201, 422}},
      {"submenu left of the parent", {700, 100, 790, 120}, 74, 70, true, false, false, {625, 98}},
      {"submenu no room either side", {10, 100, 790, 120}, 100, 70, true, false, false, {0, 98}},
      {"up", {100, 300, 200, 320}, 74, 70, false, true, false, {100, 230}},
      {"up without room, upper half", {100, 30, 200, 50}, 74, 70, false, true, false, {100, 50}},
      {"up without room, lower half", {100, 300, 200, 320}, 74, 500, false, true, false, {201, 0}},
      {"taller than the screen", {100, 300, 200, 320}, 74, 560, false, false, true, {201, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TPoint p = TvxSkinPopupWindow::Place(c.r, c.w, c.h, wa, c.submenu, c.up, c.tall, 2);
    EXPECT_EQ(p.X, c.expected.X);
    EXPECT_EQ(p.Y, c.expected.Y);
  }
}

// A submenu of an item near the right edge of the work area opens left of
// its parent; near the bottom it is pushed up to end at the work area's
// bottom (parent in the upper half) or level with the parent item (lower half).
TEST_F(MenuTest, SubmenuNearTheBottomAndRightEdge) {
  struct Case {
    const char* name;
    int rootY, items;
    bool upperHalf;
  };
  for (const Case c : {Case{"upper half", 200, 20, true}, Case{"lower half", 500, 5, false}}) {
    SCOPED_TRACE(c.name);
    MakeForm();
    TMenuItem* file = Add("File");
    for (int i = 0; i < c.items; ++i) Add("Item " + std::to_string(i), file);
    OpenAt(790, c.rootY);
    TRect rr;
    GetWindowRect(Popup(0)->Handle(), &rr);
    EXPECT_EQ(rr.Right, 800);  // the root moved left to end at the work area's right edge
    Popup(0)->ProcessKey(VK_RIGHT);
    ASSERT_EQ(engine->PopupCount(), 2);
    TRect sr;
    GetWindowRect(Popup(1)->Handle(), &sr);
    const TRect item = ItemScreenRect(0, 0);
    EXPECT_EQ(sr.Right, item.Left - 1);  // left of the parent
    EXPECT_GE(sr.Left, 0);
    if (c.upperHalf) {
      EXPECT_EQ(sr.Bottom, 560);  // 600 minus the task bar
    } else {
      // Its window ends the items rectangle's top inset below the parent item.
      EXPECT_EQ(sr.Bottom, item.Bottom + Popup(1)->NewItemsRect().Top);
    }
    if (!c.upperHalf) Shot("submenu-bottom-right");
    delete form;
  }
}

TEST_F(MenuTest, MenuTallerThanTheWorkAreaScrollsFromItsTop) {
  MakeForm();
  for (int i = 0; i < 40; ++i) Add("Item " + std::to_string(i));
  Open({300, 300, 320, 310});
  TvxSkinPopupWindow* p = Popup(0);
  TRect wr;
  GetWindowRect(p->Handle(), &wr);
  EXPECT_EQ(wr.Height(), 560);
  EXPECT_EQ(wr.Top, 0);
  EXPECT_EQ(wr.Left, 321);
  EXPECT_TRUE(p->ScrollMode());
  EXPECT_FALSE(p->ScrollByMaxItems());
  EXPECT_LT(p->VisibleCount(), 40);
  EXPECT_FALSE(p->Items(p->VisibleCount())->InView);
}

// ---- keys --------------------------------------------------------------------------

TEST_F(MenuTest, ArrowKeysSkipWhatCannotBeSelected) {
  MakeForm();
  Add("A");
  Add("-");
  Add("B")->SetEnabled(false);
  Add("C");
  Add("-");
  Add("-");
  OpenAt(100, 100);
  TvxSkinPopupWindow* p = Popup(0);
  EXPECT_EQ(p->ItemIndex(), 0);  // the first selectable item
  EXPECT_TRUE(p->Items(0)->Hot);
  struct Step {
    WORD key;
    int index;
  };
  // Down stops at the last selectable item when only separators follow; Up
  // from the first wraps to the last selectable one.
  for (const Step s : {Step{VK_DOWN, 3}, Step{VK_DOWN, 3}, Step{VK_UP, 0}, Step{VK_UP, 3}, Step{VK_UP, 0}}) {
    p->ProcessKey(s.key);
    EXPECT_EQ(p->ItemIndex(), s.index);
    for (int i = 0; i < p->ItemCount(); ++i) EXPECT_EQ(p->Items(i)->Hot, i == s.index) << i;
  }
}

TEST_F(MenuTest, EnterRunsTheCommandAfterTheMenuClosed) {
  MakeForm();
  int clicks = 0;
  bool visibleInHandler = true;
  Add("A");
  TMenuItem* b = Add("B");
  b->OnClick = [&](TObject*) {
    ++clicks;
    visibleInHandler = engine->Visible();
  };
  OpenAt(100, 100);
  Popup(0)->ProcessKey(VK_DOWN);
  Popup(0)->ProcessKey(VK_RETURN);
  screen.Pump();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(visibleInHandler);
  EXPECT_FALSE(engine->Visible());
  EXPECT_EQ(listener->closed, 1);
  EXPECT_EQ(listener->commands, 1);
  EXPECT_EQ(engine->CommandTarget(), nullptr);
}

TEST_F(MenuTest, AcceleratorClicksItsItem) {
  MakeForm();
  int opened = 0, saved = 0;
  Add("&Open")->OnClick = [&](TObject*) { ++opened; };
  Add("&Save")->OnClick = [&](TObject*) { ++saved; };
  Add("Sa&ve as")->SetEnabled(false);
  OpenAt(100, 100);
  Popup(0)->ProcessKey('S');
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(opened, 0);
  EXPECT_FALSE(engine->Visible());
  // The accelerator of a disabled item does nothing.
  OpenAt(100, 100);
  Popup(0)->ProcessKey('V');
  EXPECT_TRUE(engine->Visible());
}

TEST_F(MenuTest, EscapeClosesTheSubmenuThenTheMenu) {
  MakeForm();
  TMenuItem* file = Add("File");
  Add("New", file);
  Add("Old", file);
  Add("Exit");
  OpenAt(100, 100);
  Popup(0)->ProcessKey(VK_RIGHT);  // opens at once
  ASSERT_EQ(engine->PopupCount(), 2);
  EXPECT_TRUE(Popup(0)->Items(0)->SubmenuOpen);
  EXPECT_EQ(Popup(1)->ItemIndex(), 0);
  engine->DeepestPopup()->ProcessKey(VK_LEFT);
  EXPECT_EQ(engine->PopupCount(), 1);
  EXPECT_FALSE(Popup(0)->Items(0)->SubmenuOpen);
  Popup(0)->ProcessKey(VK_LEFT);  // nothing: the root stays
  EXPECT_EQ(engine->PopupCount(), 1);
  Popup(0)->ProcessKey(VK_RIGHT);
  engine->DeepestPopup()->ProcessKey(VK_ESCAPE);
  EXPECT_EQ(engine->PopupCount(), 1);
  EXPECT_TRUE(engine->Visible());
  EXPECT_EQ(listener->closed, 0);
  engine->DeepestPopup()->ProcessKey(VK_ESCAPE);
  EXPECT_EQ(engine->PopupCount(), 0);
  EXPECT_FALSE(engine->Visible());
  EXPECT_EQ(listener->closed, 1);
}

// ---- mouse and the submenu timer ---------------------------------------------------

TEST_F(MenuTest, HoveringASubmenuItemOpensItAfterHalfASecond) {
  MakeForm();
  Add("Exit");
  TMenuItem* file = Add("File");
  Add("New", file);
  OpenAt(100, 100);
  screen.MoveTo(ItemCentre(0, 1));
  Run(60);
  EXPECT_EQ(Popup(0)->ItemIndex(), 1);
  EXPECT_TRUE(engine->SubmenuTimerActive());
  Run(400);
  EXPECT_EQ(engine->PopupCount(), 1);
  Run(100);
  EXPECT_EQ(engine->PopupCount(), 2);
  EXPECT_EQ(Captions(1), (std::vector<std::string>{"New"}));
  // Back on the first item: the submenu closes at once.
  screen.MoveTo(ItemCentre(0, 0));
  Run(60);
  EXPECT_EQ(engine->PopupCount(), 1);
}

TEST_F(MenuTest, ClosingForgetsThePendingSubmenu) {
  MakeForm();
  TMenuItem* file = Add("File");
  Add("New", file);
  OpenAt(100, 100);
  screen.MoveTo(ItemCentre(0, 0));
  Run(60);
  Popup(0)->ProcessKey(VK_DOWN);  // stays on the only item
  ASSERT_NE(engine->PendingItem(), nullptr);
  engine->CloseFrom(0);
  EXPECT_EQ(engine->PendingItem(), nullptr);
  EXPECT_FALSE(engine->SubmenuTimerActive());
  Run(1000);
  EXPECT_FALSE(engine->Visible());
  EXPECT_EQ(engine->PopupCount(), 0);
}

TEST_F(MenuTest, ClickingASubmenuItemRunsItsHandlerThenOpensIt) {
  struct Case {
    const char* name;
    bool closeInHandler;
    int popups;
  };
  for (const Case c : {Case{"fills the submenu", false, 2}, Case{"closes the menu", true, 0}}) {
    SCOPED_TRACE(c.name);
    MakeForm();
    TMenuItem* file = Add("File");
    Add("New", file);
    int clicks = 0;
    file->OnClick = [&](TObject*) {
      ++clicks;
      Add("Added", file);
      if (c.closeInHandler) engine->CloseMenu();
    };
    OpenAt(100, 100);
    screen.Click(ItemCentre(0, 0));
    screen.Pump();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(engine->PopupCount(), c.popups);
    if (c.popups == 2) {
      EXPECT_EQ(Captions(1), (std::vector<std::string>{"New", "Added"}));
    }
    delete form;
  }
}

TEST_F(MenuTest, ReleaseOverAnItemRunsItAndPressesDoNothing) {
  MakeForm();
  int clicks = 0;
  Add("A")->OnClick = [&](TObject*) { ++clicks; };
  Add("-");
  OpenAt(100, 100);
  screen.MoveTo(ItemCentre(0, 1));
  screen.Down();
  screen.Up();
  screen.Pump();
  EXPECT_TRUE(engine->Visible());  // a separator runs nothing
  screen.MoveTo(ItemCentre(0, 0));
  screen.Down();
  screen.Pump();
  EXPECT_TRUE(engine->Visible());
  EXPECT_EQ(clicks, 0);
  screen.Up();
  screen.Pump();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(engine->Visible());
}

TEST_F(MenuTest, MergedListsShowBothItemsChildren) {
  struct Case {
    int start;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {0, {"a1", "a2", "b1", "b2"}}, {1, {"a2", "b1", "b2"}}, {3, {"b2"}}, {4, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    MakeForm();
    TMenuItem* a = Add("A");
    TMenuItem* b = Add("B");
    for (const char* x : {"a1", "a2"}) Add(x, a);
    for (const char* x : {"b1", "b2"}) Add(x, b);
    engine->PopupMergedItems(listener, nullptr, false, a, b, {100, 100, 100, 100}, c.start);
    EXPECT_EQ(engine->Visible(), !c.shown.empty());
    if (!c.shown.empty()) {
      EXPECT_EQ(Captions(0), c.shown);
      EXPECT_EQ(Popup(0)->Height(), int(c.shown.size()) * 20 + 4);  // a merged list keeps 4 for the plain frame
    }
    delete form;
  }
}

// Morphing blends the item between its looks in 0.2 steps every 20 ms; frame
// animations count through animateskinrect at animateinterval.
TEST_F(MenuTest, ItemMorphAndFrameAnimation) {
  MakeForm();
  TvxSkinData* sd = UseFixtureSkin();
  TvxDataSkinMenuItem* def = nullptr;
  for (auto& o : sd->ObjectList)
    if ((def = dynamic_cast<TvxDataSkinMenuItem*>(o.get()))) break;
  ASSERT_NE(def, nullptr);
  def->morphing = true;
  Add("A");
  Add("B");
  OpenAt(100, 100);
  TvxSkinPopupWindow* p = Popup(0);
  TvxSkinMenuItem* a = p->Items(0);
  TvxSkinMenuItem* b = p->Items(1);
  EXPECT_TRUE(a->Hot);
  EXPECT_EQ(a->Morph.Factor(), 0);
  Run(40);
  EXPECT_NEAR(a->Morph.Factor(), 0.4, 1e-9);
  const TvxBitmap& pic = *sd->ActivePictures[size_t(def->activepictureindex)];
  const TColor normal = PixelColor(pic.Pixel(def->skinrect.Left + 29, def->skinrect.Top + 1));
  const TColor hot = PixelColor(pic.Pixel(def->activeskinrect.Left + 29, def->activeskinrect.Top + 1));
  const TRect r = ItemScreenRect(0, 0);
  const TColor mid = ScreenColor({r.Left + 29, r.Top + 1});
  EXPECT_NE(mid, normal);
  EXPECT_NE(mid, hot);
  Run(100);
  EXPECT_EQ(a->Morph.Factor(), 1);
  EXPECT_EQ(ScreenColor({r.Left + 29, r.Top + 1}), hot);
  p->ProcessKey(VK_DOWN);
  Run(100);
  EXPECT_EQ(a->Morph.Factor(), 0);
  EXPECT_EQ(b->Morph.Factor(), 1);
  // Without skin effects nothing morphs.
  sd->SetEnableSkinEffects(false);
  EXPECT_FALSE(a->Animates());

  sd->SetEnableSkinEffects(true);
  def->morphing = false;
  def->framecount = 3;
  def->animateinterval = 30;
  def->animateskinrect = {def->skinrect.Left, def->skinrect.Top, def->skinrect.Right, def->skinrect.Top + 66};
  struct Case {
    bool inactiveAnimation;
    std::vector<int> leaving;  // frames of the item left, 30 ms apart
  };
  for (const Case& c : {Case{false, {0, 0}}, Case{true, {3, 2}}}) {
    SCOPED_TRACE(c.inactiveAnimation);
    def->inactiveanimation = c.inactiveAnimation;
    engine->CloseMenu();
    OpenAt(100, 100);
    p = Popup(0);
    a = p->Items(0);
    EXPECT_EQ(a->AnimFrame, 0);
    for (int frame : {1, 2, 3, 3}) {
      Run(30);
      EXPECT_EQ(a->AnimFrame, frame);
    }
    p->ProcessKey(VK_DOWN);
    for (int frame : c.leaving) {
      Run(30);
      EXPECT_EQ(a->AnimFrame, frame);
    }
  }
}

// ---- scrolling ---------------------------------------------------------------------

TEST_F(MenuTest, MaxItemsScrollThroughTheZones) {
  MakeForm();
  engine->SetMaxMenuItemsInWindow(3);
  for (int i = 0; i < 6; ++i) Add("Item " + std::to_string(i));
  OpenAt(100, 100);
  TvxSkinPopupWindow* p = Popup(0);
  EXPECT_TRUE(p->ScrollMode());
  EXPECT_TRUE(p->ScrollByMaxItems());
  EXPECT_EQ(p->Height(), 3 * 20 + 20 + 6);
  EXPECT_EQ(p->VisibleCount(), 3);
  EXPECT_EQ(p->Items(0)->ItemRect.Top, 2 + 10);
  TRect wr;
  GetWindowRect(p->Handle(), &wr);
  EXPECT_EQ(wr.Top, 100);  // placed like a normal menu
  // Hovering the bottom zone scrolls one item per 100 ms until the end.
  screen.MoveTo({wr.Left + 20, wr.Bottom - 6});
  Run(60);
  EXPECT_EQ(p->ScrollState(), 2);
  for (int top : {1, 2, 3, 3}) {
    Run(100);
    EXPECT_EQ(p->TopIndex(), top);
  }
  EXPECT_EQ(p->ScrollState(), 0);
  EXPECT_FALSE(p->Items(0)->InView);
  EXPECT_TRUE(p->Items(5)->InView);
  // Down from the last shown item wraps to the top; Up from the first wraps to the end.
  p->SetItemIndex(-1);
  p->ProcessKey(VK_UP);
  EXPECT_EQ(p->ItemIndex(), 5);
  p->ProcessKey(VK_DOWN);
  EXPECT_EQ(p->ItemIndex(), 0);
  EXPECT_EQ(p->TopIndex(), 0);
  p->ProcessKey(VK_UP);
  EXPECT_EQ(p->ItemIndex(), 5);
  EXPECT_TRUE(p->Items(5)->InView);
}

// The last page after wrapping up holds what fits between the two zones of
// the items rectangle, wherever that rectangle starts.
TEST_F(MenuTest, ScrollUpWrapCountsFromTheItemsRectangleTop) {
  MakeForm();
  TvxSkinData* sd = UseFixtureSkin();
  sd->PopupWindow.itemsrect.Top = 25;  // a tall top band
  engine->SetMaxMenuItemsInWindow(3);
  for (int i = 0; i < 8; ++i) Add("Item " + std::to_string(i));
  OpenAt(100, 100);
  TvxSkinPopupWindow* p = Popup(0);
  ASSERT_EQ(p->NewItemsRect().Top, 25);
  ASSERT_EQ(p->VisibleCount(), 3);
  p->ScrollUp(true);
  EXPECT_EQ(p->TopIndex(), 5);
  EXPECT_TRUE(p->Items(7)->InView);
}

// ---- closing -----------------------------------------------------------------------

TEST_F(MenuTest, ANewMenuClosesTheOldOneAndOnMenuCloseFiresOnce) {
  MakeForm();
  Add("A");
  int fired = 0;
  OpenAt(100, 100);
  engine->OnMenuClose = [&](TObject*) { ++fired; };
  auto* other = new TMenuListener(form);
  other->SetParent(form);
  engine->PopupMenuItems(other, nullptr, false, menu->Items(), {150, 150, 150, 150}, 0);
  EXPECT_EQ(listener->closed, 1);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(engine->Opener(), other);
  engine->CloseMenu();
  EXPECT_EQ(other->closed, 1);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(engine->Opener(), nullptr);
  // A freed opener is not told.
  OpenAt(100, 100);
  engine->PopupMenuItems(other, nullptr, false, menu->Items(), {150, 150, 150, 150}, 0);
  delete other;
  engine->CloseMenu();
  EXPECT_FALSE(engine->Visible());
}

TEST_F(MenuTest, FreeingTheItemsOrTheSkinWhileOpen) {
  MakeForm();
  UseFixtureSkin();
  TMenuItem* a = Add("A");
  Add("B");
  OpenAt(100, 100);
  delete a;  // the popup keeps drawing without it
  Popup(0)->Invalidate();
  screen.Pump();
  Popup(0)->ProcessKey(VK_DOWN);
  Popup(0)->ProcessKey(VK_RETURN);
  EXPECT_FALSE(engine->Visible());
  OpenAt(100, 100);
  ASSERT_TRUE(engine->Visible());
  delete host->skin;  // its definitions go: so does the menu
  EXPECT_FALSE(engine->Visible());
  EXPECT_EQ(engine->SkinData(), nullptr);
}

// ---- fade --------------------------------------------------------------------------

TEST_F(MenuTest, RootFadesInOnTheManualClockSubmenusDoNot) {
  MakeForm();
  engine->SetAlphaBlend(true);
  engine->SetAlphaBlendAnimation(true);
  engine->SetAlphaBlendValue(150);
  TMenuItem* file = Add("File");
  Add("New", file);
  const int64_t before = screen.Clock().NowMicroseconds();
  OpenAt(100, 100);
  const int64_t spent = screen.Clock().NowMicroseconds() - before;
  BYTE alpha = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(Popup(0)->Handle(), nullptr, &alpha, nullptr));
  EXPECT_EQ(alpha, 150);
  EXPECT_GE(spent, 15 * 5000);  // 150 div 15 = 10 per step, more than 5 ms apart
  EXPECT_LT(spent, 1000000);
  const int64_t before2 = screen.Clock().NowMicroseconds();
  Popup(0)->ProcessKey(VK_RIGHT);
  EXPECT_EQ(screen.Clock().NowMicroseconds(), before2);
  ASSERT_TRUE(GetLayeredWindowAttributes(Popup(1)->Handle(), nullptr, &alpha, nullptr));
  EXPECT_EQ(alpha, 150);
}

TEST_F(MenuTest, MenuClosedDuringItsFadeEndsTheFade) {
  MakeForm();
  engine->SetAlphaBlend(true);
  engine->SetAlphaBlendAnimation(true);
  engine->SetAlphaBlendValue(255);
  Add("A");
  // A message handled while the popup fades in closes the menu.
  struct Closer : TMenuListener {
    using TMenuListener::TMenuListener;
    TvxSkinMenu* engine = nullptr;
    void WndProc(TMessage& m) override {
      if (m.Msg == WM_USER + 7 && engine) engine->CloseMenu();
      TMenuListener::WndProc(m);
    }
  };
  auto* closer = new Closer(form);
  closer->engine = engine;
  closer->SetParent(form);
  PostMessage(closer->Handle(), WM_USER + 7, 0, 0);
  OpenAt(100, 100);
  EXPECT_FALSE(engine->Visible());
  EXPECT_EQ(engine->PopupCount(), 0);
}

// ---- pixels ------------------------------------------------------------------------

TEST_F(MenuTest, PlainLookColours) {
  MakeForm();
  Add("A");
  Add("B");
  Add("-");
  OpenAt(100, 100);
  const TRect hot = ItemScreenRect(0, 0), normal = ItemScreenRect(0, 1), sep = ItemScreenRect(0, 2);
  EXPECT_EQ(ScreenColor({hot.Left, hot.Top}), clNavy);
  EXPECT_EQ(ScreenColor({hot.Left + 3, hot.Top + 2}), TColor(0x00D2BDB6));
  EXPECT_EQ(ScreenColor({normal.Left + 3, normal.Top + 2}), ColorToRGB(clBtnFace));
  EXPECT_EQ(ScreenColor({normal.Right - 3, normal.Top + 2}), ColorToRGB(clWindow));
  EXPECT_EQ(ScreenColor({sep.Left + 30, sep.Top + 2}), ColorToRGB(clBtnShadow));
  TRect wr;
  GetWindowRect(Popup(0)->Handle(), &wr);
  EXPECT_EQ(ScreenColor({wr.Left, wr.Top}), ColorToRGB(clBtnShadow));
  EXPECT_EQ(ScreenColor({wr.Left + 1, wr.Top + 1}), ColorToRGB(clWindow));
}

// Every piece of the fixture skin has a flat colour of its own, so a sampled
// pixel tells which rectangle of the menu picture was drawn.
TEST_F(MenuTest, SkinnedItemsDrawTheirStateRectangles) {
  MakeForm();
  TvxSkinData* sd = UseFixtureSkin();
  Add("Open");
  Add("Save");
  Add("-");
  OpenAt(100, 100);
  TvxSkinPopupWindow* p = Popup(0);
  ASSERT_NE(p->ItemDef(), nullptr);
  const TvxDataSkinMenuItem& d = *p->ItemDef();
  const TvxBitmap& pic = *sd->ActivePictures[size_t(d.activepictureindex)];
  auto picColor = [&](const TRect& r, int x, int y) { return PixelColor(pic.Pixel(r.Left + x, r.Top + y)); };
  const TRect hot = ItemScreenRect(0, 0), normal = ItemScreenRect(0, 1), sep = ItemScreenRect(0, 2);
  EXPECT_EQ(ScreenColor({hot.Left + 29, hot.Top + 1}), picColor(d.activeskinrect, 29, 1));
  EXPECT_EQ(ScreenColor({normal.Left + 29, normal.Top + 1}), picColor(d.skinrect, 29, 1));
  EXPECT_NE(picColor(d.activeskinrect, 29, 1), picColor(d.skinrect, 29, 1));
  EXPECT_EQ(ScreenColor({sep.Left + 40, sep.Top + 2}), picColor(d.dividerrect, 40, 2));
  // The frame corner comes from the popup picture.
  const TvxBitmap& frame = *sd->ActivePictures[size_t(sd->PopupWindow.windowpictureindex)];
  TRect wr;
  GetWindowRect(p->Handle(), &wr);
  EXPECT_EQ(ScreenColor({wr.Left + 1, wr.Top + 1}), PixelColor(frame.Pixel(1, 1)));
  EXPECT_TRUE(p->Region().has_value());  // the fixture's popup mask
  // Moving down swaps the looks.
  p->ProcessKey(VK_DOWN);
  EXPECT_EQ(ScreenColor({hot.Left + 29, hot.Top + 1}), picColor(d.skinrect, 29, 1));
  EXPECT_EQ(ScreenColor({normal.Left + 29, normal.Top + 1}), picColor(d.activeskinrect, 29, 1));
}

TEST_F(MenuTest, ScreenshotsOfMenusInEachLook) {
  SetTestFontForAll(false);  // pictures to look at: the installed fonts
  for (int skin = -1; skin < BuiltinSkinCount(); ++skin) {
    SCOPED_TRACE(skin);
    MakeForm();
    if (skin >= 0) UseBuiltinSkin(skin);
    TMenuItem* file = Add("&File");
    Add("&New", file)->SetShortCut(TextToShortCut("Ctrl+N"));
    Add("&Open...", file);
    Add("-", file);
    Add("Recent", file)->SetEnabled(false);
    Add("&Edit");
    Add("-Options-")->SetEnabled(false);
    TMenuItem* check = Add("&Checked");
    check->SetChecked(true);
    TMenuItem* radio = Add("&Radio");
    radio->SetRadioItem(true);
    radio->SetChecked(true);
    Add("-");
    Add("Close", nullptr, "VLM_CLOSE")->SetShortCut(TextToShortCut("Alt+F4"));
    OpenAt(150, 150);
    Popup(0)->ProcessKey(VK_RIGHT);
    engine->DeepestPopup()->ProcessKey(VK_DOWN);
    Shot(skin < 0 ? "menu-plain" : "menu-builtin-" + std::to_string(skin));
    delete form;
  }
}

// ---- screen dump -------------------------------------------------------------------

TEST_F(MenuTest, DumpListsTheItemsOfAnOpenPopup) {
  MakeForm();
  Add("&Open");
  Add("Gone")->SetEnabled(false);
  Add("-");
  TMenuItem* c = Add("Wrap");
  c->SetChecked(true);
  OpenAt(200, 150);
  TvxSkinPopupWindow* p = Popup(0);
  TRect wr;
  GetWindowRect(p->Handle(), &wr);
  auto rectText = [&](int i) {
    const TRect r = p->Items(i)->ItemRect.Offset(wr.Left, wr.Top);
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
           std::to_string(r.Bottom);
  };
  const TControlDescription d = DescribeControl(p);
  const std::vector<std::string> expected = {
      "item \"&Open\" " + rectText(0) + " selected=1",
      "item \"Gone\" " + rectText(1) + " enabled=0",
      "item \"-\" " + rectText(2) + " separator=1",
      "item \"Wrap\" " + rectText(3) + " checked=1",
  };
  EXPECT_EQ(d.Lines, expected);
}

}  // namespace
}  // namespace vx::test

// TvxSkinMainMenuBar: its defaults, item sizes, fit and the chevron, merged
// MDI menus, the caption buttons of a maximized MDI child, the keyboard mode
// the form component drives, and the item states.
#include <memory>
#include <string>
#include <vector>

#include "controls/skin_mainmenubar.h"
#include "menus/skin_menu.h"
#include "platform/framework/application.h"
#include "platform/framework/menus.h"
#include "platform/gfx/imagelist.h"
#include "platform/gfx/font.h"
#include "platform/gfx/surface_png.h"
#include "platform/gfx/text.h"
#include "platform/win/modal.h"
#include "raster/vx_bitmap.h"
#include "skin/vxSkinControlsButtons.h"
#include "skin/vxSkinObjects.h"
#include "skin/vxMessages.h"
#include "tests/controls/controls_fixture.h"

namespace vx::test {
namespace {

// A bar that paints into a bitmap (an MDI form's client window lies over
// the bar on the screen).
struct PaintableBar : TvxSkinMainMenuBar {
  using TvxSkinMainMenuBar::TvxSkinMainMenuBar;
  void PaintInto(TvxBitmap& b) {
    b.SetSize(Width(), Height());
    PaintToDC(b.DC());
  }
};

class MainMenuBarTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    MakeForm(500, 300, true);
    Application->SetMainForm(form);
    skin = new TvxSkinData(form);
    velmora->SetSkinData(skin);
  }
  TMainMenu* NewMenu(TComponent* owner, const std::vector<std::string>& captions) {
    auto* m = new TMainMenu(owner);
    for (const std::string& c : captions) {
      auto* it = new TMenuItem(owner);
      it->SetCaption(c);
      for (const char* sub : {"One", "Two"}) {
        auto* s = new TMenuItem(owner);
        s->SetCaption(sub);
        s->OnClick = [this, c, sub](TObject*) { clicked.push_back(c + "/" + sub); };
        it->Add(s);
      }
      m->Items()->Add(it);
    }
    return m;
  }
  PaintableBar* NewBar(TMainMenu* menu) {
    auto* bar = new PaintableBar(form);
    bar->SetParent(form);
    bar->SetVelmora(velmora);
    bar->SetMainMenu(menu);
    return bar;
  }
  TvxSkinMainMenuBarItem* Item(TvxSkinMainMenuBar* bar, int i) {
    return dynamic_cast<TvxSkinMainMenuBarItem*>(bar->Objects(bar->ChildButtonCount() + i));
  }
  std::vector<std::string> Captions(TvxSkinMainMenuBar* bar) {
    std::vector<std::string> out;
    for (int i = 0; i < bar->ObjectCount() - bar->ChildButtonCount(); ++i)
      out.push_back(Item(bar, i)->MenuItem() ? Item(bar, i)->MenuItem()->Caption() : "(freed)");
    return out;
  }
  // The captions the skin menu's root popup lists.
  std::vector<std::string> PopupCaptions() {
    std::vector<std::string> out;
    TvxSkinMenu* engine = velmora->SkinMenu();
    if (TvxSkinPopupWindow* p = engine ? engine->Popup(0) : nullptr)
      for (int i = 0; i < p->ItemCount(); ++i) out.push_back(p->Items(i)->SourceItem()->Caption());
    return out;
  }
  TPoint ScreenCentre(TvxSkinMainMenuBar* bar, const TRect& r) {
    return bar->ClientToScreen({r.Left + r.Width() / 2, r.Top + r.Height() / 2});
  }
  // A maximized MDI child with a form component, its border icons and menu.
  TForm* NewChild(TvxBorderIcons icons, TMainMenu** menu = nullptr) {
    auto* child = new TForm(Application);
    child->SetFormStyle(fsMDIChild);
    child->SetBounds(10, 10, 200, 150);
    child->SetCaption("child");
    auto* v = new TvxVelmora(child);
    v->SetBorderIcons(icons);
    if (menu) *menu = new TMainMenu(child);
    child->Show();
    screen.Pump();
    return child;
  }
  // The child maximized or restored, and the main form told as the child's
  // component tells it.
  void SetChildState(TForm* child, TWindowState st) {
    FindVelmora(child)->SetWindowState(st);
    SendMessage(form->Handle(), st == wsMaximized ? VXM_MDICHILDMAXIMIZED : VXM_MDICHILDRESTORED, 0, 0);
    screen.Pump();
  }
  // The application's pump (its filters: the menu loop's keys) for ms.
  void AppRun(uint32_t ms = 1) {
    TModalLoop loop;
    loop.RunFor(ms);
  }
  // Mouse messages to the bar itself (the MDI client window lies over an
  // MDI form's client area).
  void MouseAt(TvxSkinMainMenuBar* bar, UINT msg, const TRect& r) {
    SendMessage(bar->Handle(), msg, msg == WM_MOUSEMOVE ? WPARAM(0) : WPARAM(MK_LBUTTON),
                PointToLParam({r.Left + r.Width() / 2, r.Top + r.Height() / 2}));
  }
  void ClickAt(TvxSkinMainMenuBar* bar, const TRect& r) {
    MouseAt(bar, WM_MOUSEMOVE, r);
    MouseAt(bar, WM_LBUTTONDOWN, r);
    MouseAt(bar, WM_LBUTTONUP, r);
    screen.Pump();
  }
  TvxSkinData* skin = nullptr;
  std::vector<std::string> clicked;
};

TEST_F(MainMenuBarTest, ConstructorValues) {
  auto* bar = new TvxSkinMainMenuBar(form);
  EXPECT_EQ(bar->Align(), alTop);
  EXPECT_EQ(bar->Height(), 22);
  EXPECT_EQ(bar->SkinDataName(), "mainmenubar");
  EXPECT_FALSE(bar->ToolBarMode());
  EXPECT_FALSE(bar->ToolBarModeItemTransparent());
  EXPECT_TRUE(bar->UseSkinFont());
  EXPECT_TRUE(bar->UseSkinSize());
  EXPECT_TRUE(bar->ScrollMenu());
  EXPECT_FALSE(bar->PopupToUp());
  EXPECT_EQ(bar->DefaultWidth(), 0);
  EXPECT_EQ(bar->DefaultHeight(), 22);
  EXPECT_EQ(bar->DefItemFont().Name(), "Tahoma");
  EXPECT_EQ(bar->DefItemFont().Height(), 13);
  EXPECT_EQ(bar->DefItemFont().Color(), clBtnText);
  EXPECT_EQ(bar->HotIndex(), -1);
  EXPECT_EQ(bar->DownIndex(), -1);
  EXPECT_EQ(bar->ObjectCount(), 0);
  // Both links go with the component they point to.
  TMainMenu* menu = NewMenu(form, {"File"});
  bar->SetVelmora(velmora);
  EXPECT_EQ(velmora->MainMenuBar(), bar);  // linked back
  bar->SetMainMenu(menu);
  EXPECT_EQ(bar->ObjectCount(), 1);
  delete menu;
  EXPECT_EQ(bar->MainMenu(), nullptr);
  EXPECT_EQ(bar->ObjectCount(), 0);
  delete velmora;
  velmora = nullptr;
  EXPECT_EQ(bar->Velmora(), nullptr);
}

// Widths: the caption's measured width plus the margins of the look, and the
// picture's width plus 5 with a picture.
TEST_F(MainMenuBarTest, ItemWidthsWithAndWithoutImages) {
  TImageList images(20, 16);
  TBitmap pic;
  pic.SetSize(20, 16);
  images.Add(pic);
  TMainMenu* menu = NewMenu(form, {"&File", "Edit"});
  menu->SetImages(&images);
  menu->Items()->Items(1)->SetImageIndex(0);
  struct Case {
    const char* name;
    int skin;  // -1: none
    int plainExtra, imageExtra;
  } cases[] = {
      {"plain", -1, 12, 17 + 20},
      {"skinned", 0, 0, 0},  // from the item definition, below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.skin >= 0) LoadBuiltinSkin(*skin, c.skin);
    TvxSkinMainMenuBar* bar = NewBar(menu);
    bar->SetBounds(0, 0, 480, 22);
    ShowForm();
    bar->ArrangeObjects();
    TvxSkinMainMenuBarItem* file = Item(bar, 0);
    TvxSkinMainMenuBarItem* edit = Item(bar, 1);
    ASSERT_NE(file, nullptr);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(file->HasDefinition, c.skin >= 0);
    // The caption's width in the item font.
    auto textWidth = [&](const std::string& s) {
      TvxBitmap b(1, 1);
      TCanvas& cv = b.Canvas();
      if (file->HasDefinition) SetSkinFont(cv.Font(), file->fontname, file->fontheight, file->fontstyle);
      else cv.Font().Assign(bar->DefItemFont());
      cv.ApplyFont();
      TRect r{0, 0, 0, 0};
      DrawText(cv.Handle(), s, r, DT_CALCRECT | DT_SINGLELINE);
      return r.Width();
    };
    int plain = c.plainExtra, image = c.imageExtra;
    if (file->HasDefinition) {
      plain = file->skinrect.Width() - file->textrect.Right + file->textrect.Left + 2;
      image = plain + 20 + 5;
    }
    EXPECT_EQ(file->ObjectRect.Width(), textWidth("File") + plain);
    EXPECT_EQ(edit->ObjectRect.Width(), textWidth("Edit") + image);
    // One after the other from the items area's left.
    EXPECT_EQ(file->ObjectRect.Left, bar->ItemsArea().Left);
    EXPECT_EQ(edit->ObjectRect.Left, file->ObjectRect.Right);
    delete bar;
  }
  menu->SetImages(nullptr);
}

// A bar narrower than its items: the rest are neither painted nor hit, and
// the chevron pops them up, from the first that does not fit by its place
// in the menu (a hidden menu item before it is no bar item).
TEST_F(MainMenuBarTest, ChevronOpensTheItemsThatDoNotFit) {
  TMainMenu* menu = NewMenu(form, {"Alpha", "Hidden", "Beta", "Gamma", "Delta"});
  menu->Items()->Items(1)->SetVisible(false);
  TvxSkinMainMenuBar* bar = NewBar(menu);
  ShowForm();
  bar->ArrangeObjects();
  ASSERT_EQ(bar->ObjectCount(), 4);
  // Room for two items and the chevron.
  const int w = Item(bar, 1)->ObjectRect.Right + TvxSkinMainMenuBar::kChevronWidth + 2 + 3;
  form->SetClientWidth(w);
  screen.Pump();
  bar->ArrangeObjects();
  EXPECT_TRUE(bar->ItemsHidden());
  const bool fits[] = {true, true, false, false};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Item(bar, i)->Fits, fits[i]);
    EXPECT_EQ(Item(bar, i)->Enabled, fits[i]);
  }
  // Not hit by the mouse.
  const TRect gamma = Item(bar, 2)->ObjectRect;
  bar->TrackItems(gamma.Left + 1, gamma.Top + 2);
  EXPECT_EQ(bar->HotIndex(), -1);
  // The chevron.
  const TRect ch = bar->ChevronRect();
  EXPECT_EQ(ch.Width(), TvxSkinMainMenuBar::kChevronWidth);
  EXPECT_EQ(ch.Right, bar->ItemsArea().Right);
  screen.Click(ScreenCentre(bar, ch));
  screen.Pump();
  EXPECT_EQ(PopupCaptions(), (std::vector<std::string>{"Gamma", "Delta"}));
  velmora->SkinMenu()->CloseMenu();
  // Wide again: everything fits and is enabled again.
  form->SetClientWidth(480);
  screen.Pump();
  bar->ArrangeObjects();
  EXPECT_FALSE(bar->ItemsHidden());
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Item(bar, i)->Enabled) << i;
  // Without ScrollMenu the items run to the area's right end.
  bar->SetScrollMenu(false);
  form->SetClientWidth(w);
  screen.Pump();
  bar->ArrangeObjects();
  EXPECT_TRUE(Item(bar, 1)->Fits);
}

TEST_F(MainMenuBarTest, ClickOpensTheItemsMenuAndMovesWithTheMouse) {
  TMainMenu* menu = NewMenu(form, {"File", "Edit"});
  TvxSkinMainMenuBar* bar = NewBar(menu);
  ShowForm();
  bar->ArrangeObjects();
  screen.Click(ScreenCentre(bar, Item(bar, 0)->ObjectRect));
  screen.Pump();
  EXPECT_TRUE(Item(bar, 0)->Pressed);
  EXPECT_TRUE(velmora->MainMenuMode());
  EXPECT_TRUE(bar->ShowAccelerators());
  EXPECT_EQ(PopupCaptions(), (std::vector<std::string>{"One", "Two"}));
  // A second click closes it, a third opens it again.
  screen.Click(ScreenCentre(bar, Item(bar, 0)->ObjectRect));
  screen.Pump();
  EXPECT_FALSE(Item(bar, 0)->Pressed);
  EXPECT_TRUE(Item(bar, 0)->Highlighted);
  EXPECT_FALSE(velmora->SkinMenu()->Visible());
  EXPECT_FALSE(velmora->MainMenuMode());
  screen.Click(ScreenCentre(bar, Item(bar, 0)->ObjectRect));
  screen.Pump();
  EXPECT_TRUE(Item(bar, 0)->Pressed);
  EXPECT_TRUE(velmora->SkinMenu()->Visible());
  // Over the next item the open menu moves along.
  screen.MoveTo(ScreenCentre(bar, Item(bar, 1)->ObjectRect));
  screen.Pump();
  EXPECT_FALSE(Item(bar, 0)->Pressed);
  EXPECT_TRUE(Item(bar, 1)->Pressed);
  EXPECT_EQ(velmora->SkinMenu()->Popup(0)->Items(0)->SourceItem(), menu->Items()->Items(1)->Items(0));
  // A command from the popup runs and main menu mode ends.
  TvxSkinPopupWindow* p = velmora->SkinMenu()->Popup(0);
  screen.Click(p->ClientToScreen({p->Items(1)->ItemRect.Left + 5, p->Items(1)->ItemRect.Top + 3}));
  screen.Pump();
  EXPECT_EQ(clicked, std::vector<std::string>{"Edit/Two"});
  EXPECT_FALSE(velmora->MainMenuMode());
  EXPECT_FALSE(Item(bar, 1)->Pressed);
  EXPECT_FALSE(bar->ShowAccelerators());
  // An item without sub-items runs its command at once.
  auto* go = new TMenuItem(form);
  go->SetCaption("Go");
  go->OnClick = [this](TObject*) { clicked.push_back("Go"); };
  menu->Items()->Add(go);
  bar->RebuildItems();
  bar->ArrangeObjects();
  screen.Click(ScreenCentre(bar, Item(bar, 2)->ObjectRect));
  screen.Pump();
  EXPECT_EQ(clicked, (std::vector<std::string>{"Edit/Two", "Go"}));
  EXPECT_FALSE(velmora->SkinMenu()->Visible());
}

// Unnamed items (or items of one name) are told apart by identity: the open
// one is released when the highlight moves on.
TEST_F(MainMenuBarTest, UnnamedItemsReleaseEachOther) {
  TMainMenu* menu = NewMenu(form, {"File", "Edit"});
  TvxSkinMainMenuBar* bar = NewBar(menu);
  ShowForm();
  bar->ArrangeObjects();
  ASSERT_EQ(Item(bar, 0)->IDName, Item(bar, 1)->IDName);
  Item(bar, 0)->MouseDown(0, 0, mbLeft);
  ASSERT_TRUE(Item(bar, 0)->Pressed);
  Item(bar, 1)->MouseEnter();
  EXPECT_FALSE(Item(bar, 0)->Pressed);
  EXPECT_TRUE(Item(bar, 1)->Pressed);
  velmora->EndMainMenuMode();
  EXPECT_FALSE(Item(bar, 1)->Pressed);
}

// The keyboard through the form component: F10 enters keyboard mode on the
// first item, arrows move (wrapping), Down opens, Escape closes the popup and
// then leaves the mode; an accelerator opens its item.
TEST_F(MainMenuBarTest, KeyboardModeThroughTheFormComponent) {
  TMainMenu* menu = NewMenu(form, {"&File", "&Edit", "&View"});
  TvxSkinMainMenuBar* bar = NewBar(menu);
  int enters = 0, exits = 0;
  velmora->OnMainMenuEnter = [&](TObject*) { ++enters; };
  velmora->OnMainMenuExit = [&](TObject*) { ++exits; };
  ShowForm();
  auto highlighted = [&] {
    std::string s;
    for (int i = 0; i < 3; ++i) s += Item(bar, i)->Pressed ? 'P' : Item(bar, i)->Highlighted ? 'H' : '.';
    return s;
  };
  struct Step {
    UINT key;
    const char* state;
    bool mode;
    int popups;
  } steps[] = {
      {VK_F10, "H..", true, 0},   {VK_RIGHT, ".H.", true, 0},  {VK_RIGHT, "..H", true, 0},
      {VK_RIGHT, "H..", true, 0}, {VK_LEFT, "..H", true, 0},   {'V', "..P", true, 1},
      {VK_LEFT, ".P.", true, 1},  {VK_ESCAPE, ".H.", true, 0}, {VK_ESCAPE, "...", false, 0},
      {VK_F10, "H..", true, 0},   {VK_DOWN, "P..", true, 1},   {VK_ESCAPE, "H..", true, 0},
      {VK_RETURN, "P..", true, 1}, {VK_ESCAPE, "H..", true, 0}, {VK_ESCAPE, "...", false, 0},
      {VK_F10, "H..", true, 0},   {'E', ".P.", true, 1},       {VK_DOWN, ".P.", true, 1},
      {VK_RETURN, "...", false, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.key) + " -> " + s.state);
    screen.Press(s.key);
    AppRun();
    EXPECT_EQ(highlighted(), s.state);
    EXPECT_EQ(velmora->MainMenuMode(), s.mode);
    EXPECT_EQ(velmora->SkinMenu()->PopupCount(), s.popups);
  }
  EXPECT_EQ(clicked, std::vector<std::string>{"&Edit/Two"});
  EXPECT_EQ(enters, 3);
  EXPECT_EQ(exits, 3);
  // Alt with an accelerator outside the mode opens the item at once.
  screen.KeyDown(VK_MENU);
  screen.Press('V', 'v');
  screen.KeyUp(VK_MENU);
  AppRun();
  EXPECT_TRUE(Item(bar, 2)->Pressed);
  EXPECT_EQ(PopupCaptions(), (std::vector<std::string>{"One", "Two"}));
}

// Merging: the child's items replace the main menu's items of the same group
// index, and the result is ordered by group index.
TEST_F(MainMenuBarTest, MergesTheActiveChildsMenuByGroupIndex) {
  form->SetFormStyle(fsMDIForm);
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, int>> main, child;
    std::vector<std::string> shown;
  } cases[] = {
      {"no child menu", {{"File", 0}, {"Help", 9}}, {}, {"File", "Help"}},
      {"child items slot in by group", {{"File", 0}, {"Help", 9}}, {{"Edit", 1}, {"Table", 2}},
       {"File", "Edit", "Table", "Help"}},
      {"the same group replaces", {{"File", 0}, {"Window", 5}, {"Help", 9}}, {{"Doc", 5}},
       {"File", "Doc", "Help"}},
      {"several main items of one group go", {{"File", 0}, {"A", 3}, {"B", 3}}, {{"C", 3}}, {"File", "C"}},
  };
  ShowForm();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* main = new TMainMenu(form);
    for (auto& [cap, g] : c.main) {
      auto* it = new TMenuItem(form);
      it->SetCaption(cap);
      it->SetGroupIndex(uint8_t(g));
      main->Items()->Add(it);
    }
    TMainMenu* childMenu = nullptr;
    TForm* child = NewChild(kDefaultVxBorderIcons, c.child.empty() ? nullptr : &childMenu);
    for (auto& [cap, g] : c.child) {
      auto* it = new TMenuItem(child);
      it->SetCaption(cap);
      it->SetGroupIndex(uint8_t(g));
      childMenu->Items()->Add(it);
    }
    ASSERT_EQ(form->ActiveMDIChild(), child);
    TvxSkinMainMenuBar* bar = NewBar(main);
    EXPECT_EQ(bar->ChildMainMenu(), childMenu);
    EXPECT_EQ(Captions(bar), c.shown);
    if (childMenu) {
      // No chevron with a merged menu, however narrow the bar.
      form->SetClientWidth(60);
      screen.Pump();
      bar->ArrangeObjects();
      EXPECT_FALSE(bar->ChevronOn());
      form->SetClientWidth(500);
    }
    delete bar;
    delete child;
    delete main;
    screen.Pump();
  }
}

// The merged menu follows the active child: activated by being brought to
// the front, and freed (its menu goes with it, the next child's comes in;
// after the last one the main menu's own items are back).
TEST_F(MainMenuBarTest, MergedMenuFollowsTheActiveChild) {
  form->SetFormStyle(fsMDIForm);
  ShowForm();
  auto* main = new TMainMenu(form);
  for (auto [cap, g] : {std::pair<const char*, int>{"File", 0}, {"Window", 5}, {"Help", 9}}) {
    auto* it = new TMenuItem(form);
    it->SetCaption(cap);
    it->SetGroupIndex(uint8_t(g));
    main->Items()->Add(it);
  }
  TForm* children[2];
  for (int i = 0; i < 2; ++i) {
    TMainMenu* m = nullptr;
    children[i] = NewChild(kDefaultVxBorderIcons, &m);
    auto* it = new TMenuItem(children[i]);
    it->SetCaption("Doc" + std::to_string(i + 1));
    it->SetGroupIndex(5);
    m->Items()->Add(it);
  }
  TvxSkinMainMenuBar* bar = NewBar(main);
  using Names = std::vector<std::string>;
  EXPECT_EQ(Captions(bar), (Names{"File", "Doc2", "Help"}));
  children[0]->BringToFront();
  screen.Pump();
  EXPECT_EQ(Captions(bar), (Names{"File", "Doc1", "Help"}));
  delete children[0];
  screen.Pump();
  EXPECT_EQ(form->ActiveMDIChild(), children[1]);
  EXPECT_EQ(Captions(bar), (Names{"File", "Doc2", "Help"}));
  delete children[1];
  screen.Pump();
  EXPECT_EQ(Captions(bar), (Names{"File", "Window", "Help"}));
  delete bar;
  delete main;
}

// The caption buttons of a maximized child in the plain look: squares of the
// items area's height, the system menu at the left end, close rightmost, then
// restore and minimize; a child without minimize has that button disabled.
TEST_F(MainMenuBarTest, MaximizedChildsButtons) {
  form->SetFormStyle(fsMDIForm);
  ShowForm();
  TMainMenu* menu = NewMenu(form, {"File"});
  PaintableBar* bar = NewBar(menu);
  struct Case {
    const char* name;
    TvxBorderIcons icons;
    bool minEnabled, sysEnabled;
  } cases[] = {
      {"all icons", kDefaultVxBorderIcons, true, true},
      {"no minimize", biSystemMenu | biMaximize, false, true},
      {"no system menu", biMinimize | biMaximize, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TForm* child = NewChild(c.icons);
    SetChildState(child, wsMaximized);
    ASSERT_TRUE(bar->ChildButtonsShown());
    ASSERT_EQ(bar->ChildButtonCount(), 4);
    bar->ArrangeObjects();
    const int ah = bar->Height() - 4;  // the plain items area
    const char* names[] = {"SysMenuButton", "CloseButton", "MaxButton", "MinButton"};
    const int commands[] = {3, 0, 1, 2};
    const int lefts[] = {2, bar->Width() - 2 - ah, bar->Width() - 2 - 2 * ah - 2, bar->Width() - 2 - 3 * ah - 4};
    for (int i = 0; i < 4; ++i) {
      auto* b = dynamic_cast<TvxSkinMainMenuBarButton*>(bar->Objects(i));
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(b->IDName, names[i]);
      EXPECT_EQ(b->Command, commands[i]);
      EXPECT_EQ(b->ObjectRect, (TRect{lefts[i], 2, lefts[i] + ah, 2 + ah})) << names[i];
    }
    EXPECT_EQ(Item(bar, 0)->ObjectRect.Left, 2 + ah + 2);
    EXPECT_EQ(bar->Objects(3)->Enabled, c.minEnabled);
    EXPECT_EQ(bar->Objects(0)->Enabled, c.sysEnabled);
    TvxBitmap image;
    bar->PaintInto(image);
    WriteSurfacePng(*image.Surface(), OutPng(std::string("mainmenubar-plain-") + c.name));
    // A disabled button is not hovered.
    const TRect mr = bar->Objects(3)->ObjectRect;
    bar->TrackItems(mr.Left + 2, mr.Top + 2);
    EXPECT_EQ(bar->HotIndex(), c.minEnabled ? 3 : -1);
    bar->TrackItems(-1, -1);
    // Restore: the child is normal again and the buttons go.
    ClickAt(bar, bar->Objects(2)->ObjectRect);
    EXPECT_EQ(FindVelmora(child)->WindowState(), wsNormal);
    SendMessage(form->Handle(), VXM_MDICHILDRESTORED, 0, 0);
    EXPECT_FALSE(bar->ChildButtonsShown());
    EXPECT_EQ(bar->ChildButtonCount(), 0);
    delete child;
    screen.Pump();
  }
}

// Pressing one child button and moving over another does not highlight the
// other; close closes the child.
TEST_F(MainMenuBarTest, ChildButtonPressAndClose) {
  form->SetFormStyle(fsMDIForm);
  ShowForm();
  TvxSkinMainMenuBar* bar = NewBar(NewMenu(form, {"File"}));
  TForm* child = NewChild(kDefaultVxBorderIcons);
  bool closed = false;
  child->OnClose = [&](TObject*, TCloseAction& a) {
    closed = true;
    a = caHide;
  };
  SetChildState(child, wsMaximized);
  bar->ArrangeObjects();
  MouseAt(bar, WM_MOUSEMOVE, bar->Objects(3)->ObjectRect);
  MouseAt(bar, WM_LBUTTONDOWN, bar->Objects(3)->ObjectRect);
  MouseAt(bar, WM_MOUSEMOVE, bar->Objects(2)->ObjectRect);
  EXPECT_TRUE(bar->Objects(3)->Pressed);
  EXPECT_FALSE(bar->Objects(2)->Highlighted);
  EXPECT_FALSE(bar->Objects(3)->Highlighted);
  MouseAt(bar, WM_LBUTTONUP, bar->Objects(2)->ObjectRect);  // released outside: nothing runs
  EXPECT_EQ(FindVelmora(child)->WindowState(), wsMaximized);
  ClickAt(bar, bar->Objects(1)->ObjectRect);
  EXPECT_TRUE(closed);
}

// Frames are cut from animateskinrect only when it has room for them.
TEST_F(MainMenuBarTest, FrameAnimationNeedsFramesToCut) {
  LoadBuiltinSkin(*skin, 0);
  TvxSkinMainMenuBar* bar = NewBar(NewMenu(form, {"File"}));
  ShowForm();
  TvxSkinMainMenuBarItem* it = Item(bar, 0);
  ASSERT_TRUE(it->HasDefinition);
  struct Case {
    const char* name;
    TRect anim;
    int frames;
    bool animated;
    TRect second;  // frame 2
  } cases[] = {
      {"no frames", {0, 0, 40, 22}, 0, false, {}},
      {"side by side", {0, 0, 40, 22}, 4, true, {10, 0, 20, 22}},
      {"stacked", {0, 0, 30, 88}, 4, true, {0, 22, 30, 44}},
      {"narrower than its frames", {0, 0, 3, 22}, 4, false, {}},
  };
  it->skinrect = {0, 0, 30, 22};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    it->animateskinrect = c.anim;
    it->framecount = c.frames;
    EXPECT_EQ(it->Animated(), c.animated);
    it->FrameIndex = 2;
    EXPECT_EQ(it->FrameRect(), c.second);
    it->FrameIndex = 0;
  }
}

// In each built-in skin: the child buttons and the items are drawn from their
// definitions' pictures, 1:1 (the screens are written for people to look at).
TEST_F(MainMenuBarTest, DrawnFromTheSkinsPictures) {
  SetTestFontForAll(false);
  form->SetFormStyle(fsMDIForm);
  const char* names[3] = {"silver", "blue", "black"};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(names[k]);
    LoadBuiltinSkin(*skin, k);
    PaintableBar* bar = NewBar(NewMenu(form, {"&File", "&Edit", "&View", "&Help"}));
    ShowForm();
    TForm* child = NewChild(kDefaultVxBorderIcons);
    FindVelmora(child)->SetSkinData(skin);
    SetChildState(child, wsMaximized);
    ASSERT_EQ(bar->ChildButtonCount(), 4);
    Item(bar, 1)->MouseEnter();  // Edit highlighted
    bar->Invalidate();
    screen.Pump();
    ASSERT_TRUE(bar->SkinUsed());
    TvxBitmap image;
    bar->PaintInto(image);
    auto at = [&](int x, int y) { return PixelColor(image.Pixel(x, y)); };
    // Pixels of the picture at a point of a rectangle, and of the screen at
    // the same point of an object.
    auto picture = [](const TvxBitmap* pic, const TRect& src, int x, int y) {
      return PixelColor(pic->Pixel(src.Left + x, src.Top + y));
    };
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      auto* b = dynamic_cast<TvxSkinMainMenuBarButton*>(bar->Objects(i));
      ASSERT_TRUE(b->HasDefinition);
      ASSERT_NE(b->Picture, nullptr);
      EXPECT_EQ(b->ObjectRect.Width(), b->skinrect.Width());
      const int x = b->skinrect.Width() / 2, y = b->skinrect.Height() / 2;
      EXPECT_EQ(at(b->ObjectRect.Left + x, b->ObjectRect.Top + y), picture(b->Picture, b->skinrect, x, y));
    }
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      TvxSkinMainMenuBarItem* it = Item(bar, i);
      ASSERT_TRUE(it->HasDefinition);
      const TRect& src = i == 1 ? it->activeskinrect : it->skinrect;
      // The fixed left part is copied as it is.
      EXPECT_EQ(at(it->ObjectRect.Left + 1, it->ObjectRect.Top + 1), picture(it->Picture, src, 1, 1));
    }
    WriteSurfacePng(*image.Surface(), OutPng(std::string("mainmenubar-") + names[k]));
    delete child;
    delete bar;
    screen.Pump();
  }
}

// What an item shows in each state and look: the plain fills, the skin's
// rectangles, the tool button's faces, and the bar through a transparent one.
TEST_F(MainMenuBarTest, ItemFaceByStateAndLook) {
  LoadBuiltinSkin(*skin, 1);
  auto* noSkin = new TvxSkinData(form);
  PaintableBar* bar = NewBar(NewMenu(form, {"&File", "&Edit"}));
  ShowForm();
  const auto* tool = FindControlDef<TvxDataSkinButtonControl>(skin, "resizetoolbutton");
  ASSERT_NE(tool, nullptr);
  enum Look { Plain, Skinned, Tool, ToolTransparent };
  enum State { Normal, Hot, Down };
  struct Case {
    const char* name;
    Look look;
    State state;
  } cases[] = {
      {"plain", Plain, Normal},          {"plain hot", Plain, Hot},         {"plain pressed", Plain, Down},
      {"skinned", Skinned, Normal},      {"skinned hot", Skinned, Hot},     {"skinned pressed", Skinned, Down},
      {"tool", Tool, Normal},            {"tool hot", Tool, Hot},           {"tool pressed", Tool, Down},
      {"tool, transparent", ToolTransparent, Normal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bar->SetSkinData(c.look == Plain ? noSkin : skin);
    bar->SetToolBarMode(c.look == Tool || c.look == ToolTransparent);
    bar->SetToolBarModeItemTransparent(c.look == ToolTransparent);
    TvxBitmap image;
    bar->PaintInto(image);  // lays the items out
    TvxSkinMainMenuBarItem* it = Item(bar, 0);
    it->MouseInside = it->Highlighted = c.state != Normal;
    it->Pressed = c.state == Down;
    it->Blend.Set(c.state != Normal);
    bar->PaintInto(image);
    const TRect& r = it->ObjectRect;
    const TColor got = PixelColor(image.Pixel(r.Left + 1, r.Top + 1));
    TColor want = clBtnFace;
    switch (c.look) {
      case Plain:
        want = c.state == Down ? kPlainDownFill : c.state == Hot ? kPlainHotFill : ColorToRGB(clBtnFace);
        break;
      case Skinned: {
        const TRect& src = c.state == Down ? it->downrect : c.state == Hot ? it->activeskinrect : it->skinrect;
        want = PixelColor(it->Picture->Pixel(src.Left + 1, src.Top + 1));
        break;
      }
      case Tool: {
        TvxBitmap face(r.Width(), r.Height());
        const TRect& src =
            c.state == Down ? tool->downskinrect : c.state == Hot ? tool->activeskinrect : tool->skinrect;
        DrawDefinitionFace(face, *tool, *skin, src);
        want = PixelColor(face.Pixel(1, 1));
        break;
      }
      case ToolTransparent: want = PixelColor(bar->BarImage().Pixel(r.Left + 1, r.Top + 1)); break;
    }
    EXPECT_EQ(got, want);
    it->MouseInside = it->Highlighted = it->Pressed = false;
    it->Blend.Set(false);
  }
}

// Morphing and frames step on their timers towards the highlighted state
// and back, and the timers stop when there is nothing left to do.
TEST_F(MainMenuBarTest, MorphAndFramesStepOnTheirTimers) {
  LoadBuiltinSkin(*skin, 0);
  TvxSkinMainMenuBar* bar = NewBar(NewMenu(form, {"&File", "&Edit"}));
  ShowForm();
  TvxSkinMainMenuBarItem* morph = Item(bar, 0);
  morph->morphing = true;
  ASSERT_TRUE(morph->Morphs());
  morph->MouseEnter();
  std::vector<double> seen;
  for (int i = 0; i < 6; ++i) {
    screen.RunFor(TvxSkinMainMenuBar::kMorphInterval);
    seen.push_back(morph->BlendPos());
  }
  EXPECT_EQ(seen, (std::vector<double>{0.2, 0.4, 0.6, 0.8, 1.0, 1.0}));
  morph->MouseLeave();
  screen.RunFor(10 * TvxSkinMainMenuBar::kMorphInterval);
  EXPECT_EQ(morph->BlendPos(), 0.0);
  // Effects off: no morph, a plain repaint.
  skin->SetEnableSkinEffects(false);
  EXPECT_FALSE(morph->Morphs());
  skin->SetEnableSkinEffects(true);

  TvxSkinMainMenuBarItem* frames = Item(bar, 1);
  frames->animateskinrect = {0, 0, 4 * frames->skinrect.Width(), frames->skinrect.Height()};
  frames->framecount = 4;
  frames->animateinterval = 30;
  ASSERT_TRUE(frames->Animated());
  frames->MouseEnter();
  std::vector<int> idx;
  for (int i = 0; i < 6; ++i) {
    screen.RunFor(30);
    idx.push_back(frames->FrameIndex);
  }
  // The frames, then one past them: the highlighted image.
  EXPECT_EQ(idx, (std::vector<int>{1, 2, 3, 4, 5, 5}));
  // Without inactiveanimation leaving jumps back at once.
  frames->MouseLeave();
  EXPECT_EQ(frames->FrameIndex, 0);
  frames->inactiveanimation = true;
  frames->MouseEnter();
  screen.RunFor(6 * 30);
  frames->MouseLeave();
  idx.clear();
  for (int i = 0; i < 6; ++i) {
    screen.RunFor(30);
    idx.push_back(frames->FrameIndex);
  }
  EXPECT_EQ(idx, (std::vector<int>{4, 3, 2, 1, 0, 0}));
}

// The height: the skin's bar height while its size is used, else any.
TEST_F(MainMenuBarTest, HeightFollowsTheSkin) {
  TvxSkinMainMenuBar* bar = NewBar(NewMenu(form, {"File"}));
  bar->SetHeight(30);
  EXPECT_EQ(bar->Height(), 30);
  LoadBuiltinSkin(*skin, 0);
  ASSERT_TRUE(bar->SkinUsed());
  const int skinHeight = bar->BarDef()->skinrect.Height();
  EXPECT_EQ(bar->Height(), skinHeight);
  bar->SetHeight(40);
  EXPECT_EQ(bar->Height(), skinHeight);
  bar->SetUseSkinSize(false);
  bar->SetHeight(40);
  EXPECT_EQ(bar->Height(), 40);
}

// The system-menu button opens the maximized child's system menu with the bar
// as its opener; the menu's closing releases the button; a double click
// closes the child.
TEST_F(MainMenuBarTest, ChildSystemMenu) {
  form->SetFormStyle(fsMDIForm);
  TvxSkinMainMenuBar* bar = NewBar(NewMenu(form, {"File"}));
  ShowForm();
  TForm* child = NewChild(kDefaultVxBorderIcons);
  bool closed = false;
  child->OnClose = [&](TObject*, TCloseAction& a) {
    closed = true;
    a = caHide;
  };
  SetChildState(child, wsMaximized);
  bar->ArrangeObjects();
  TvxMenuBarObject* sys = bar->Objects(0);
  MouseAt(bar, WM_MOUSEMOVE, sys->ObjectRect);
  MouseAt(bar, WM_LBUTTONDOWN, sys->ObjectRect);
  screen.Pump();
  TvxSkinMenu* engine = velmora->SkinMenu();
  EXPECT_TRUE(sys->Pressed);
  ASSERT_TRUE(engine->Visible());
  EXPECT_EQ(engine->Opener(), bar);
  ASSERT_GT(engine->Popup(0)->ItemCount(), 0);
  // The child's system menu (asking for it builds its items again: last).
  TMenuItem* shown = engine->Popup(0)->Items(0)->SourceItem()->Parent();
  EXPECT_EQ(shown, FindVelmora(child)->GetSystemMenuItems());
  MouseAt(bar, WM_LBUTTONUP, sys->ObjectRect);
  EXPECT_TRUE(sys->Pressed);  // until the menu closes
  engine->CloseMenu();
  screen.Pump();
  EXPECT_FALSE(sys->Pressed);
  EXPECT_FALSE(closed);
  MouseAt(bar, WM_LBUTTONDOWN, sys->ObjectRect);
  MouseAt(bar, WM_LBUTTONUP, sys->ObjectRect);
  MouseAt(bar, WM_LBUTTONDBLCLK, sys->ObjectRect);
  screen.Pump();
  EXPECT_TRUE(closed);
  EXPECT_FALSE(engine->Visible());
}

}  // namespace
}  // namespace vx::test

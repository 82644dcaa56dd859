// The demonstration program's ribbon workspace, headless on the manual clock:
// the skin buttons, the skin chooser (cancel, preselection, a package that
// cannot be read), the ribbon's keys, the application menu's transitions,
// the page change, the "New" page, the hint of the first right-end button,
// "Exit", and what the screen dump lists in every state of the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "controls/skin_button.h"
#include "controls/skin_listbox.h"
#include "demo/Unit1.h"
#include "dialogs/skin_chooser.h"
#include "effects/zt_ani.h"
#include "effects/zt_effect.h"
#include "form/velmora.h"
#include "menus/popup_menu.h"
#include "menus/skin_hint.h"
#include "menus/skin_menu.h"
#include "form/quick_buttons.h"
#include "office/office_gallery.h"
#include "office/office_combobox.h"
#include "office/office_gridview.h"
#include "platform/backend/app/dump.h"
#include "platform/backend/headless/headless.h"
#include "platform/core/files.h"
#include "platform/core/sysutils.h"
#include "platform/framework/application.h"
#include "platform/framework/extctrls.h"
#include "platform/framework/screen.h"
#include "platform/win/modal.h"
#include "platform/win/window.h"
#include "platform/framework/menus.h"
#include "raster/png_imagelist.h"
#include "ribbon/app_menu.h"
#include "ribbon/ribbon_group.h"
#include "ribbon/ribbon_page.h"
#include "ribbon/ribbon.h"
#include "skin/vxSkinData.h"
#include "tests/support/desktop.h"

namespace vx::test {
namespace {

// Frames of a played transition: (mask width, progress) per frame.
std::vector<std::pair<int, int>>& Frames() {
  static std::vector<std::pair<int, int>> frames;
  return frames;
}
// A plain fade that records every frame it is asked for.
const std::string& RecorderEffect() {
  static const std::string name = [] {
    RegisterEffectProc("DemoRecorder", 0, TztMaskProc([](uint8_t* m, int W, int H, int p) {
                         Frames().emplace_back(W, p);
                         const uint8_t v = uint8_t(MulDiv(p, 255, 100));
                         for (int i = 0; i < W * H; ++i) m[i] = v;
                       }));
    return std::string(kEffectGroupPrefix[0]) + "DemoRecorder";
  }();
  return name;
}

using TStep = std::function<void()>;

TPoint Center(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

class Workspace : public ::testing::Test {
 protected:
  void SetUp() override {
    form = Application->CreateForm<demo::TForm1>();
    form->Show();
    LetTimersRun();
    Run(300);
  }
  void TearDown() override { ResetDesktop(); }

  // When a loop has nothing to do, time jumps to the next timer.
  // A modal loop waiting with steps left (Drive) or a transition playing
  // moves on; at most `budget` jumps in a row without input.
  void LetTimersRun() {
    SetWaitHook([this] {
      if (idle) idle();
      const int64_t due = NextTimerDue();
      if (due < 0 || stepsLeft == 0 || --budget < 0) return false;
      screen.Clock().AdvanceTo(due);
      return true;
    });
  }
  // Calls `open`, which runs a modal window, and carries out `steps` one per
  // timer tick on it.
  void Drive(std::vector<TStep> steps, const std::function<void()>& open) {
    size_t next = 0;
    stepsLeft = int(steps.size());
    budget = 5000;
    auto* t = new TTimer(form);
    t->SetInterval(10);
    t->SetOnTimer([&](TObject*) {
      if (next >= steps.size() || Fading()) return;
      --stepsLeft;
      budget = 5000;
      steps[next++]();
    });
    open();
    delete t;
    stepsLeft = -1;
    EXPECT_EQ(next, steps.size()) << "the window closed before every step ran";
  }
  void Run(uint32_t ms) {
    budget = 5000;
    screen.RunFor(ms);
  }
  // A window still fading in (AnimationForAllWindows) takes no input yet;
  // one blended for good is layered all the time.
  static bool Fading() {
    for (int i = 0; i < Screen->FormCount(); ++i) {
      TCustomForm* f = Screen->Forms(i);
      const TvxVelmora* v = FindVelmora(f);
      if (f->Visible() && f->HandleAllocated() && (GetWindowLong(f->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED) &&
          !(v && v->AlphaBlend()))
        return true;
    }
    return false;
  }
  static TPoint Middle(TControl* c) { return c->ClientToScreen({c->Width() / 2, c->Height() / 2}); }
  void Click(TControl* c) {
    screen.Click(Middle(c));
    Run(50);
  }
  template <class T>
  static T* Find() {
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (auto* f = dynamic_cast<T*>(Screen->Forms(i)); f && f->Visible()) return f;
    return nullptr;
  }
  // The top-level form showing `caption` other than the demo's window.
  static TForm* FindWindow(const std::string& caption) {
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (auto* f = dynamic_cast<TForm*>(Screen->Forms(i)); f && f->Visible() && f->Caption() == caption) return f;
    return nullptr;
  }
  std::vector<bool> ButtonsDown() const {
    return {form->vxSkinButton3->Down(), form->vxSkinButton4->Down(), form->vxSkinButton5->Down()};
  }
  // The screen point of item `i` of the application menu.
  TPoint MenuItemPoint(int i) {
    TvxAppMenu* m = form->vxAppMenu1;
    return m->ClientToScreen(Center(m->Items()[i].ItemRect));
  }

  THeadlessScreen screen{1024, 720};
  demo::TForm1* form = nullptr;
  std::function<void()> idle;
  int stepsLeft = -1;  // of Drive; -1 outside it
  int budget = 5000;
};

// Each skin button selects its built-in skin and is the only one down.
TEST_F(Workspace, SkinButtonsSelectTheirSkin) {
  struct Case {
    TvxSkinButton* demo::TForm1::*button;
    int index;
    const char* name;
  };
  const Case cases[] = {{&demo::TForm1::vxSkinButton5, 2, "Office2010_Black"},
                        {&demo::TForm1::vxSkinButton4, 1, "Office2010_Blue"},
                        {&demo::TForm1::vxSkinButton3, 0, "Office2010_Silver"},
                        {&demo::TForm1::vxSkinButton4, 1, "Office2010_Blue"}};
  EXPECT_EQ(ButtonsDown(), (std::vector<bool>{true, false, false}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Click(form->*c.button);
    EXPECT_EQ(form->vxSkinData1->SkinIndex(), c.index);
    EXPECT_EQ(form->vxSkinData1->SkinName, c.name);
    std::vector<bool> down(3, false);
    down[size_t(c.index)] = true;
    EXPECT_EQ(ButtonsDown(), down);
  }
}

// The chooser lists the packages beside the program. Cancel keeps the skin;
// a confirmed choice loads it, releases every skin button, and is preselected
// the next time; after it each skin button reloads its entry, the one of the
// current SkinIndex too. A package that cannot be read is reported in a
// skinned message and changes nothing.
TEST_F(Workspace, SkinChooser) {
  const std::string folder = ExtractFilePath(ExecutablePath());
  ASSERT_TRUE(FileExists(folder + "Office2010_Blue.skn"));
  // Two packages that cannot be read: a file that is none, and a package cut short.
  const std::string broken = folder + "Broken.skn", damaged = folder + "Damaged.skn";
  std::ofstream(broken) << "not a package";
  {
    std::ifstream in(folder + "Office2010_Blue.skn", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(damaged, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  }
  struct Remove {
    std::vector<std::string> files;
    ~Remove() {
      for (const std::string& f : files) std::filesystem::remove(f);
    }
  } remove{{broken, damaged}};

  TvxSelectSkinsFromFoldersDialog* chooser = form->vxSelectSkinsFromFoldersDialog1;
  auto dlg = [] { return Find<TvxSelectSkinsFromFoldersDlgForm>(); };
  auto select = [&](const std::string& name) {
    return [&, name] {
      ASSERT_NE(dlg(), nullptr);
      TStrings& items = dlg()->ListBox()->Items();
      for (int i = 0; i < items.Count(); ++i)
        if (items.Strings(i) == name) dlg()->ListBox()->SetItemIndex(i);
    };
  };
  auto press = [&](bool ok) {
    return [&, ok] {
      ASSERT_NE(dlg(), nullptr);
      screen.Click(Middle(ok ? static_cast<TControl*>(dlg()->OKButton()) : dlg()->CancelButton()));
    };
  };
  std::string preselected;
  auto remember = [&] { preselected = dlg()->ListBox()->Items().Strings(dlg()->ListBox()->ItemIndex()); };

  // Cancel: nothing changes.
  Drive({select("Office2010_Black"), press(false)}, [&] { form->Selectskin2->Click(); });
  EXPECT_EQ(form->vxSkinData1->SkinName, "Office2010_Silver");
  EXPECT_EQ(ButtonsDown(), (std::vector<bool>{true, false, false}));

  // The group's dialog button opens the chooser too; choose Black.
  const TPoint launcher = form->vxRibbonGroup1->ClientToScreen(Center(form->vxRibbonGroup1->DialogButtonRect()));
  screen.MoveTo(launcher);
  Run(50);
  Drive({select("Office2010_Black"), press(true)}, [&] {
    screen.Click(launcher);
    screen.Pump();
  });
  EXPECT_EQ(chooser->SkinName(), "Office2010_Black");
  EXPECT_EQ(form->vxSkinData1->SkinName, "Office2010_Black");
  EXPECT_EQ(ButtonsDown(), (std::vector<bool>{false, false, false}));

  // The previous choice is preselected; Cancel.
  Drive({remember, press(false)}, [&] { form->Selectskin2->Click(); });
  EXPECT_EQ(preselected, "Office2010_Black");

  // The first skin button reloads Silver although SkinIndex is 0 already.
  ASSERT_EQ(form->vxSkinData1->SkinIndex(), 0);
  Click(form->vxSkinButton3);
  EXPECT_EQ(form->vxSkinData1->SkinName, "Office2010_Silver");
  EXPECT_EQ(ButtonsDown(), (std::vector<bool>{true, false, false}));

  // A package that cannot be read: a skinned message; the skin and the
  // buttons stay.
  Click(form->vxSkinButton4);
  for (const char* name : {"Broken", "Damaged"}) {
    SCOPED_TRACE(name);
    bool skinned = false, shown = false;
    Drive({select(name), press(true),
           [&] {
             TForm* box = FindWindow("Select skin");
             ASSERT_NE(box, nullptr);
             ASSERT_EQ(dlg(), nullptr);
             shown = true;
             skinned = FindVelmora(box) && FindVelmora(box)->SkinInUse();
             screen.Press(VK_RETURN);
           }},
          [&] { form->Selectskin2->Click(); });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(skinned);
    EXPECT_EQ(FindWindow("Select skin"), nullptr);
    EXPECT_EQ(form->vxSkinData1->SkinName, "Office2010_Blue");
    EXPECT_EQ(form->vxSkinData1->SkinIndex(), 1);
    EXPECT_EQ(ButtonsDown(), (std::vector<bool>{false, true, false}));
  }
}

// Characters typed on the ribbon: F opens the application menu (not again
// while it is open), A, B, C choose the pages, other keys do nothing.
TEST_F(Workspace, RibbonKeys) {
  struct Case {
    char32_t key;
    int tab;
    bool menu;
  };
  const Case cases[] = {{'b', 1, false}, {'C', 2, false}, {'a', 0, false}, {'x', 0, false},
                        {'B', 1, false}, {'f', 1, true},  {'F', 1, true}};
  int shown = 0;
  auto previous = form->vxAppMenu1->OnShowingMenu;
  form->vxAppMenu1->OnShowingMenu = [&](TObject* s) {
    ++shown;
    previous(s);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, char(c.key)));
    char32_t key = c.key;
    form->vxRibbon1KeyPress(form->vxRibbon1, key);
    Run(300);
    EXPECT_EQ(form->vxRibbon1->TabIndex(), c.tab);
    EXPECT_EQ(form->vxAppMenu1->Visible(), c.menu);
  }
  EXPECT_EQ(shown, 1);
  // Typed on the focused ribbon, the same.
  form->vxRibbon1->HideAppMenu(nullptr);
  Run(300);
  form->vxRibbon1->SetFocus();
  screen.Type("c");
  Run(300);
  EXPECT_EQ(form->vxRibbon1->TabIndex(), 2);
}

// Opening and closing the application menu: the capture before the menu
// shows, the menu made visible under the lock window, eight frames of 150 ms
// played, the lock removed; the mirror for the close, then the focus on the
// ribbon.
TEST_F(Workspace, MenuTransitions) {
  Frames().clear();
  form->ztAnimation1->SetEffect(RecorderEffect());
  form->ztAnimation2->SetEffect(RecorderEffect());
  std::vector<std::string> events;
  auto wrap = [&](TNotifyEvent& e, const std::string& name, TztAnimation* a) {
    TNotifyEvent previous = e;
    e = [&, previous, name, a](TObject* s) {
      events.push_back(name + (form->vxAppMenu1->Visible() ? " visible" : " hidden") +
                       (a->IsPrepared() ? " locked" : ""));
      previous(s);
      events.push_back(name + " done" + (a->IsPrepared() ? " locked" : "") + " frames=" +
                       std::to_string(Frames().size()));
    };
  };
  wrap(form->vxAppMenu1->OnShowingMenu, "showing", form->ztAnimation1);
  wrap(form->vxAppMenu1->OnShowMenu, "show", form->ztAnimation1);
  wrap(form->vxAppMenu1->OnHidingMenu, "hiding", form->ztAnimation2);
  wrap(form->vxAppMenu1->OnHideMenu, "hide", form->ztAnimation2);
  Click(form->vxRibbon1->AppButton());
  Run(300);
  EXPECT_TRUE(form->vxAppMenu1->Visible());
  Click(form->vxRibbon1->AppButton());
  Run(300);
  EXPECT_FALSE(form->vxAppMenu1->Visible());
  EXPECT_EQ(events, (std::vector<std::string>{"showing hidden", "showing done locked frames=0", "show visible locked",
                                              "show done frames=8", "hiding visible", "hiding done locked frames=8",
                                              "hide hidden locked", "hide done frames=16"}));
  std::vector<int> progress;
  for (const auto& f : Frames()) progress.push_back(f.second);
  EXPECT_EQ(progress, (std::vector<int>{13, 27, 40, 53, 67, 80, 93, 100, 13, 27, 40, 53, 67, 80, 93, 100}));
  EXPECT_TRUE(form->vxRibbon1->Focused());
}

// A page change plays the page transition; a second change while it plays
// (within its 150 ms) plays none and the ribbon ends on the last page.
TEST_F(Workspace, PageChangeInsideAPageChangePlaysOneAnimation) {
  Frames().clear();
  form->ztAnimation3->SetEffect(RecorderEffect());
  int started = 0;
  form->ztAnimation3->OnStart = [&](TObject*) { ++started; };
  bool second = false;
  idle = [&] {
    if (!second && form->ztAnimation3->Playing() && Frames().size() >= 3) {
      second = true;
      form->vxRibbon1->SetTabIndex(2);
    }
  };
  form->vxRibbon1->SetTabIndex(1);
  idle = nullptr;
  Run(300);
  EXPECT_TRUE(second);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(form->vxRibbon1->TabIndex(), 2);
  EXPECT_FALSE(form->ztAnimation3->IsPrepared());
  EXPECT_FALSE(form->PageAnimationSkipped);
  // The next change animates again.
  form->vxRibbon1->SetTabIndex(0);
  Run(300);
  EXPECT_EQ(started, 2);
}

// "New" then "Doc type 1": the menu closes with its hide transition.
TEST_F(Workspace, NewThenDocType1ClosesTheMenu) {
  int hides = 0;
  form->ztAnimation2->OnStart = [&](TObject*) { ++hides; };
  Click(form->vxRibbon1->AppButton());
  Run(300);
  screen.Click(MenuItemPoint(2));
  Run(300);
  ASSERT_TRUE(form->vxAppMenuPage3->Visible());
  TvxSkinOfficeGridView* grid = form->vxSkinOfficeGridView1;
  ASSERT_EQ(grid->Items()[1].Caption(), "Doc type 1");
  screen.Click(grid->ClientToScreen(Center(grid->Items()[1].ItemRect())));
  Run(300);
  EXPECT_FALSE(form->vxAppMenu1->Visible());
  EXPECT_EQ(hides, 1);
}

// The first right-end button's hint shows two lines, the second's one.
TEST_F(Workspace, RightEndButtonHints) {
  TvxRibbon* ribbon = form->vxRibbon1;
  auto hintOf = [&](int button) -> TvxSkinHintWindow* {
    screen.MoveTo(ribbon->ClientToScreen(Center(ribbon->Buttons()[button].ItemRect)));
    Run(1500);
    TvxSkinHintWindow* w = form->vxSkinHint1->HintWindow();
    for (int i = 0; i < Screen->FormCount() && !w; ++i) w = dynamic_cast<TvxSkinHintWindow*>(Screen->Forms(i));
    return w && IsWindowVisible(w->Handle()) ? w : nullptr;
  };
  TvxSkinHintWindow* one = hintOf(1);
  ASSERT_NE(one, nullptr);
  const int oneLine = one->Height();
  screen.MoveTo({5, 700});
  Run(300);
  TvxSkinHintWindow* two = hintOf(0);
  ASSERT_NE(two, nullptr);
  EXPECT_GT(two->Height(), oneLine + 8);
  EXPECT_EQ(two->Caption().find('@'), std::string::npos);
}

// The three quick buttons in the caption: the first with its hint, the
// second disabled, the third dropping the small popup menu below itself.
TEST_F(Workspace, QuickButtons) {
  TvxQuickButtonItems& items = form->vxVelmora1->QuickButtons();
  ASSERT_EQ(items.Count(), 3);
  EXPECT_EQ(form->vxVelmora1->QuickImageList(), static_cast<TImageList*>(form->vxPngImageList4));
  struct Case {
    int image;
    const char* hint;
    bool enabled;
    TvxSkinPopupMenu* menu;
  };
  const Case cases[] = {{1, "Hint1", true, nullptr}, {0, "", false, nullptr}, {2, "", true, form->vxSkinPopupMenu1}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(items.Items(i)->ImageIndex(), cases[i].image);
    EXPECT_EQ(items.Items(i)->Hint(), cases[i].hint);
    EXPECT_EQ(items.Items(i)->Enabled(), cases[i].enabled);
    EXPECT_EQ(items.Items(i)->PopupMenu(), cases[i].menu);
  }
  TRect window;
  GetWindowRect(form->Handle(), &window);
  const TRect r = items.Items(2)->ItemRect;
  screen.Click({window.Left + (r.Left + r.Right) / 2, window.Top + (r.Top + r.Bottom) / 2});
  screen.Pump();
  TvxSkinMenu* engine = form->vxVelmora1->SkinMenu();
  ASSERT_TRUE(engine->Visible());
  std::vector<std::string> shown;
  for (int i = 0; i < engine->Popup(0)->ItemCount(); ++i) shown.push_back(engine->Popup(0)->Items(i)->SourceItem()->Caption());
  EXPECT_EQ(shown, (std::vector<std::string>{"Item1", "Item2", "Item3"}));
  screen.Press(VK_ESCAPE);
  TModalLoop().RunFor(1);
  EXPECT_FALSE(engine->Visible());
}

// "Exit" closes the window and ends the program at once: no hide transition
// plays after the end was asked for.
TEST_F(Workspace, ExitEndsTheProgram) {
  int played = 0;
  form->ztAnimation2->OnStart = [&](TObject*) { ++played; };
  Click(form->vxRibbon1->AppButton());
  Run(300);
  screen.Click(MenuItemPoint(8));
  screen.Pump();
  EXPECT_TRUE(Application->Terminated());
  EXPECT_EQ(played, 0);
}

}  // namespace
}  // namespace vx::test

namespace vx::test {
namespace {

// The screen dump of every state of the window lists the workspace as it is
// made: each entry is a text its line holds, the text the same line must hold
// as well, and the size of its rectangle (0: not checked).
TEST_F(Workspace, TheScreenDumpListsTheWorkspace) {
  struct Entry {
    const char* line;
    const char* also;
    int w, h;
  };
  struct State {
    const char* name;
    std::function<void()> enter;
    std::vector<Entry> entries;
  };
  TvxRibbon* ribbon = form->vxRibbon1;
  auto page = [&](int i) {
    return [&, i] {
      ribbon->SetTabIndex(i);
      Run(300);
    };
  };
  auto menuPage = [&](int item) {
    return [&, item] {
      if (!form->vxAppMenu1->Visible()) Click(ribbon->AppButton());
      Run(300);
      screen.Click(MenuItemPoint(item));
      Run(300);
    };
  };
  const State states[] = {
      {"Style",
       page(0),
       {{"TvxRibbon \"vxRibbon1\"", "skin=officetab tabindex=0", 617, 129},
        {"tab \"Style\"", "index=0 active=1", 0, 0},
        {"tab \"Controls\"", "index=1", 0, 0},
        {"tab \"ToolBar in page\"", "index=2", 0, 0},
        {"button 0", "image=0 hint=\"You can add any count of buttons!@Use TvxRibbon.Buttons property\"", 0, 0},
        {"button 1", "image=10 hint=\"Help\"", 0, 0},
        {"TvxAppButton \"&File\"", "text=\"&File\"", 70, 0},
        {"TvxRibbonPage \"vxRibbonPage1\"", "caption=\"Style\"", 0, 0},
        {"TvxRibbonGroup \"vxRibbonGroup1\"", "text=\"Style\" skin=officegroup launcher=", 230, 0},
        {"TvxSkinButton \"vxSkinButton3\"", "skin=resizetoolbutton down=1", 65, 65},
        {"TvxSkinButton \"vxSkinButton4\"", "skin=resizetoolbutton", 65, 65},
        {"TvxSkinButton \"vxSkinButton5\"", "skin=resizetoolbutton", 65, 65},
        {"TvxRibbonGroup \"vxRibbonGroup2\"", "text=\"vxRibbonGroup2\" skin=officegroup", 208, 0},
        {"TvxSkinButton \"vxSkinButton1\"", "text=\"Edit show menu animation...\"", 193, 25},
        {"TvxSkinButton \"vxSkinButton2\"", "text=\"Edit hide menu animation...\"", 193, 25},
        {"TvxSkinStatusBar \"vxSkinStatusBar1\"", "skin=statusbar grip=1", 617, 21},
        {"TvxSkinStatusPanel \"vxSkinStatusPanel1\"", "text=\"vxSkinStatusPanel1\" skin=statuspanel", 120, 0},
        {"TvxSkinStatusPanel \"vxSkinStatusPanel2\"", "text=\"Please, download more skins from our site!\"", 0, 0}}},
      {"Controls",
       page(1),
       {{"TvxRibbonPage \"vxRibbonPage2\"", "caption=\"Controls\"", 0, 0},
        {"TvxRibbonGroup \"vxRibbonGroup3\"", "text=\"TvxSkinOfficeGallery\"", 241, 0},
        {"TvxSkinOfficeGallery \"vxSkinOfficeGallery1\"", "skin=listbox itemindex=0", 0, 0},
        {"cell 0", "selected=1", 70, 70},
        {"TvxRibbonGroup \"vxRibbonGroup4\"", "text=\"vxRibbonGroup4\" skin=officegroup launcher=", 296, 0},
        {"TvxSkinOfficeComboBox \"vxSkinOfficeComboBox1\"", "skin=combobox itemindex=1", 113, 25},
        {"TvxSkinComboBox \"vxSkinComboBox1\"", "text=\"item1\" skin=combobox index=0", 127, 25},
        {"TvxRibbonDivider \"vxRibbonDivider3\"", "skin=officegroupdivider", 162, 11},
        {"TvxSkinLabel \"vxSkinLabel1\"", "text=\"You can  use all controls from Velmora VCL!\" skin=label", 265, 21}}},
      {"gallery dropped down",
       [&] { Click(form->vxSkinOfficeGallery1->PopupButton()); Run(300); },
       {{"TvxSkinPopupOfficeGallery", "skin=listbox index=0 count=8", 0, 0}, {"cell 5", "", 70, 70}}},
      {"office combo dropped down",
       [&] {
         screen.Press(VK_ESCAPE);
         Run(300);
         Click(form->vxSkinOfficeComboBox1);
         Run(300);
       },
       {{"TvxPopupOfficeListBox", "index=1 count=7", 150, 0},
        {"item \"Header #1\"", "header=1", 0, 20},
        {"item \"Item1\"", "selected=1", 0, 50},
        {"item \"Header #2\"", "header=1", 0, 20}}},
      {"ToolBar in page",
       [&] {
         screen.Press(VK_ESCAPE);
         Run(300);
         page(2)();
       },
       {{"TvxRibbonPage \"vxRibbonPage3\"", "caption=\"ToolBar in page\"", 0, 0},
        {"TvxSkinToolBar \"vxSkinToolBar1\"", "skin=officetoolbar", 0, 0},
        {"TvxSkinSpeedButton \"vxSkinSpeedButton1\"", "skin=resizetoolbutton", 89, 86},
        {"TvxSkinMenuSpeedButton \"vxSkinMenuSpeedButton1\"", "skin=resizetoolbutton", 89, 86},
        {"TvxSkinSpeedButton \"vxSkinSpeedButton2\"", "skin=resizetoolbutton", 89, 86},
        {"TvxSkinSpeedButton \"vxSkinSpeedButton3\"", "skin=resizetoolbutton", 89, 86},
        {"TvxRibbonDivider \"vxRibbonDivider2\"", "", 25, 81}}},
      {"Recent",
       menuPage(1),
       {{"TvxAppMenu \"vxAppMenu1\"", "skin=appmenu", 0, 0},
        {"item \"TvxAppMenuItem0\"", "", 0, 0},
        {"item \"Recent\"", "page=1 active=1", 150, 0},
        {"item \"New\"", "page=1", 150, 0},
        {"item \"TvxAppMenuItem1\"", "page=1", 150, 0},
        {"item \"TvxAppMenuItem2\"", "", 0, 0},
        {"item \"TvxAppMenuItem6\"", "", 0, 0},
        {"item \"About\"", "page=1", 150, 0},
        {"item \"TvxAppMenuItem7\"", "enabled=0", 0, 0},
        {"item \"Exit\"", "", 0, 0},
        {"TvxAppMenuPage \"vxAppMenuPage4\"", "", 300, 0},
        {"TvxSkinLabel \"vxSkinLabel5\"", "text=\"Recent Documents\" skin=appmenuheader", 300, 33},
        {"TvxAppMenuPageListBox \"vxAppMenuPageListBox2\"", "count=9", 0, 0}}},
      {"New",
       menuPage(2),
       {{"TvxAppMenuPage \"vxAppMenuPage3\"", "", 0, 0},
        {"TvxSkinLabel \"vxSkinLabel4\"", "text=\"TvxSkinGridView\" skin=appmenuheader", 0, 33},
        {"TvxSkinOfficeGridView \"vxSkinOfficeGridView1\"", "count=7", 0, 0}}},
      {"Header",
       menuPage(3),
       {{"TvxAppMenuPage \"vxAppMenuPage1\"", "", 300, 0},
        {"TvxSkinLabel \"vxSkinLabel2\"", "text=\"Header \" skin=appmenuheader", 0, 33},
        {"TvxAppMenuPageListBox \"vxAppMenuPageListBox1\"", "skin=menupagepanel", 0, 0},
        {"TvxAppMenuPageListBox \"vxAppMenuPageListBox1\"", "count=6", 0, 0}}},
      {"About",
       menuPage(6),
       {{"TvxAppMenuPage \"vxAppMenuPage2\"", "", 0, 0},
        {"TvxSkinLabel \"vxSkinLabel3\"", "text=\"About Velmora VCL\" skin=appmenuheader", 0, 33},
        {"TvxSkinPanel \"vxSkinPanel1\"", "skin=menupagepanel", 233, 169},
        {"TvxSkinVistaGlowLabel \"vxSkinVistaGlowLabel1\"", "text=\"Skins technology Velmora v. 9.X\"", 0, 0},
        {"TvxSkinStdLabel \"vxSkinStdLabel1\"", "text=\"Home:\" skin=appmenustdlabel", 0, 0},
        {"TvxSkinStdLabel \"vxSkinStdLabel2\"", "text=\"Support:\" skin=appmenustdlabel", 0, 0},
        {"TvxSkinLinkLabel \"vxSkinLinkLabel1\"", "text=\"velmora.example\"", 0, 0},
        {"TvxSkinLinkLabel \"vxSkinLinkLabel2\"", "text=\"support@velmora.example\"", 0, 0}}},
  };
  for (const State& st : states) {
    SCOPED_TRACE(st.name);
    st.enter();
    const std::string dump = ScreenDump();
    for (const Entry& e : st.entries) {
      SCOPED_TRACE(e.line);
      std::string line;
      std::istringstream in(dump);
      for (std::string l; std::getline(in, l);)
        if (l.find(e.line) != std::string::npos && l.find(e.also) != std::string::npos) {
          line = l;
          break;
        }
      ASSERT_FALSE(line.empty()) << dump;
      int l = 0, t = 0, r = 0, b = 0;
      const size_t at = line.find_first_of("0123456789-", line.find(e.line) + std::strlen(e.line));
      ASSERT_EQ(std::sscanf(line.c_str() + at, "%d,%d,%d,%d", &l, &t, &r, &b), 4) << line;
      if (e.w) {
        EXPECT_EQ(r - l, e.w) << line;
      }
      if (e.h) {
        EXPECT_EQ(b - t, e.h) << line;
      }
    }
  }
  // The two wide pages ask for 442 pixels and get what the menu's page area has.
  for (TvxAppMenuPage* p : {form->vxAppMenuPage2, form->vxAppMenuPage3}) {
    EXPECT_EQ(p->DefaultWidth(), 442);
    EXPECT_LE(p->Width(), 442);
    EXPECT_GT(p->Width(), 300);
  }
}

}  // namespace
}  // namespace vx::test

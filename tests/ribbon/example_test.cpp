// The ribbon example rendered headless in each built-in skin and used as a
// person would: tabs clicked, a right-end button's hint, the overflowing page
// scrolled by its button, the skin switched from the View page, the window
// made narrow enough to squeeze the tabs.
#include <string>

#include "examples/ribbon/ribbon_form.h"
#include "controls/skin_button.h"
#include "controls/skin_label.h"
#include "form/caption_objects.h"
#include "form/velmora.h"
#include "menus/skin_hint.h"
#include "menus/skin_menu.h"
#include "platform/gfx/font.h"
#include "platform/win/modal.h"
#include "platform/framework/describe.h"
#include "ribbon/app_menu.h"
#include "ribbon/app_menu_listbox.h"
#include "ribbon/ribbon.h"
#include "ribbon/ribbon_group.h"
#include "ribbon/ribbon_page.h"
#include "tests/controls/controls_fixture.h"

namespace vx::test {
namespace {

class RibbonExample : public ControlsTest {
 protected:
  RibbonExample() : ControlsTest(1024, 640) {}
  ribbon_example::TRibbonForm* Open(int skin) {
    auto* f = new ribbon_example::TRibbonForm(Application);
    f->SelectSkin(skin);
    f->Show();
    screen.Pump();
    return f;
  }
  void ClickTab(ribbon_example::TRibbonForm* f, int i) {
    const TRect& r = f->Ribbon->Tabs()[i].TabRect;
    screen.Click(f->Ribbon->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}));
    screen.Pump();
  }
};

TEST_F(RibbonExample, EachSkinDrawsTheRibbonFromItsSections) {
  // The screens are for people to look at: real fonts.
  SetTestFontForAll(false);
  const char* names[3] = {"Silver", "Blue", "Black"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    auto* f = Open(i);
    EXPECT_NE(f->Ribbon->TabDef(), nullptr);
    EXPECT_NE(f->Ribbon->AppButton()->DefIndex(), -1);
    EXPECT_NE(f->Clipboard->DefIndex(), -1);
    // The File button wears its own face: not the page's colour.
    const TColor file = At(f->Ribbon->AppButton(), 10, 12);
    const TColor page = At(f->Home, 600, 40);
    EXPECT_NE(file, page);
    // The launcher sits in the caption strip of the group.
    const TRect launcher = f->Clipboard->DialogButtonRect();
    EXPECT_GT(launcher.Top, f->Clipboard->Height() - 19);
    WriteScreen(std::string("ribbon-example-") + names[i]);
    delete f;
  }
}

TEST_F(RibbonExample, ClickedThroughAsAPersonWould) {
  auto* f = Open(0);
  ClickTab(f, 1);
  EXPECT_EQ(f->Ribbon->ActivePage(), f->Insert);
  // The Insert page is wider than the window: its forward button scrolls it.
  ASSERT_TRUE(f->Insert->ButtonsShown());
  const TPoint fwd = f->Insert->ClientToScreen({f->Insert->ClientWidth() + 5, 30});
  screen.Click(fwd);
  screen.RunFor(200);
  EXPECT_GT(f->Insert->ScrollPos(), 0);
  // A right-end button shows its hint and reports its click.
  TvxRibbonButtonItem& help = f->Ribbon->Buttons()[1];
  const TPoint h = f->Ribbon->ClientToScreen({help.ItemRect.Left + 5, help.ItemRect.Top + 5});
  screen.MoveTo(h);
  screen.RunFor(1000);
  EXPECT_EQ(f->Ribbon->HotButton(), 1);
  screen.Click(h);
  screen.Pump();
  EXPECT_EQ(f->Status->Caption(), "Clicked: Help");
  // The Options button opens its menu below itself and stays pressed while it is open.
  TvxRibbonButtonItem& options = f->Ribbon->Buttons()[0];
  screen.Click(f->Ribbon->ClientToScreen({options.ItemRect.Left + 5, options.ItemRect.Top + 5}));
  screen.Pump();
  EXPECT_TRUE(options.Down);
  ASSERT_TRUE(f->Velmora->SkinMenu()->Visible());
  // Escape goes through the application's pump, where the menu's filter sees it.
  screen.Press(VK_ESCAPE);
  TModalLoop().RunFor(5);
  EXPECT_FALSE(f->Velmora->SkinMenu()->Visible());
  EXPECT_FALSE(options.Down);
  // The skin switched from the View page reaches the ribbon and its pages.
  ClickTab(f, 2);
  screen.Click(f->SkinButtons[2]->ClientToScreen({10, 10}));
  screen.Pump();
  EXPECT_EQ(f->SkinIndex(), 2);
  EXPECT_EQ(f->Ribbon->SkinData(), f->Velmora->SkinData());
  // A narrow window squeezes the tabs.
  f->SetWidth(260);
  screen.Pump();
  f->Ribbon->Repaint();
  EXPECT_TRUE(f->Ribbon->TabsSqueezed());
  delete f;
}

TEST_F(RibbonExample, TheFileMenuIsUsedWithMouseAndKeysInEachSkin) {
  SetTestFontForAll(false);
  const char* names[3] = {"Silver", "Blue", "Black"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    auto* f = Open(i);
    TvxAppButton* file = f->Ribbon->AppButton();
    screen.Click(ScreenOf(file, file->Width() / 2, file->Height() / 2));
    screen.Pump();
    TvxAppMenu* menu = f->AppMenu;
    ASSERT_TRUE(menu->Visible());
    EXPECT_TRUE(file->Down());
    EXPECT_NE(menu->MenuDef(), nullptr);
    // The Recent page shows its list, scrolled by a bar: twenty documents.
    EXPECT_EQ(menu->ActivePage(), f->RecentPage);
    EXPECT_NE(f->RecentList->ScrollBar(), nullptr);
    const TControlDescription d = DescribeControl(menu);
    const std::string lines = [&] {
      std::string all;
      for (const std::string& l : d.Lines) all += l + "\n";
      return all;
    }();
    EXPECT_NE(lines.find("item \"Recent\""), std::string::npos) << lines;
    EXPECT_NE(lines.find("page=1 active=1 selected=1"), std::string::npos) << lines;
    EXPECT_NE(lines.find("item \"Close\""), std::string::npos) << lines;
    EXPECT_NE(lines.find("enabled=0"), std::string::npos) << lines;
    WriteScreen(std::string("ribbon-example-file-menu-") + names[i]);

    // Down moves to Print and shows its page; Up back to Recent.
    screen.Press(VK_DOWN);
    screen.Pump();
    EXPECT_EQ(menu->ActivePage(), f->PrintPage);
    screen.Press(VK_UP);
    screen.Pump();
    EXPECT_EQ(menu->ActivePage(), f->RecentPage);
    // A click on a document closes the menu, then reports it.
    const TvxAppMenuPageItem& doc = f->RecentList->Items()[1];
    const TRect r = doc.ItemRect();
    screen.Click(ScreenOf(f->RecentList, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    screen.Pump();
    EXPECT_FALSE(menu->Visible());
    EXPECT_FALSE(file->Down());
    EXPECT_EQ(f->Status->Caption(), "Clicked: Recent: " + doc.Title());
    // Opened again, Esc closes it; a command closes it and runs.
    screen.Click(ScreenOf(file, file->Width() / 2, file->Height() / 2));
    screen.Pump();
    ASSERT_TRUE(menu->Visible());
    screen.Press(VK_ESCAPE);
    TModalLoop().RunFor(30);
    EXPECT_FALSE(menu->Visible());
    screen.Click(ScreenOf(file, file->Width() / 2, file->Height() / 2));
    screen.Pump();
    const TRect save = menu->Items()[2].ItemRect;
    screen.Click(ScreenOf(menu, (save.Left + save.Right) / 2, (save.Top + save.Bottom) / 2));
    screen.Pump();
    EXPECT_FALSE(menu->Visible());
    EXPECT_EQ(f->Status->Caption(), "Clicked: File menu: Save");
    delete f;
  }
}

TEST_F(RibbonExample, QuickButtonsInTheCaptionInEachSkin) {
  for (int skin = 0; skin < 3; ++skin) {
    SCOPED_TRACE(skin);
    auto* f = Open(skin);
    TvxSkinCaptionObject* cap = f->Velmora->CaptionObject();
    ASSERT_NE(cap, nullptr);
    ASSERT_TRUE(cap->QuickButtonsShown());
    TvxQuickButtonItems& items = f->Velmora->QuickButtons();
    ASSERT_EQ(items.Count(), 3);
    TRect window;
    GetWindowRect(f->Handle(), &window);
    auto centre = [&](int i) {
      const TRect r = items.Items(i)->ItemRect;
      return TPoint{window.Left + (r.Left + r.Right) / 2, window.Top + (r.Top + r.Bottom) / 2};
    };
    // The skin's divider stands between the caption's left end and the row,
    // and the row inside the caption.
    EXPECT_FALSE(cap->dividerrect.IsEmpty());
    EXPECT_GE(items.Items(0)->ItemRect.Left, cap->ObjectRect.Left + cap->dividerrect.Width() + 6);
    const TRect last = items.Items(2)->ItemRect;
    EXPECT_TRUE(cap->ObjectRect.Contains({last.Right - 1, last.Bottom - 1}));
    // Save reports its click; the disabled Undo does nothing.
    screen.MoveTo(centre(0));
    screen.RunFor(60);
    EXPECT_TRUE(items.Items(0)->Hot);
    screen.Click(centre(0));
    screen.Pump();
    EXPECT_EQ(f->Status->Caption(), "Clicked: Save");
    screen.Click(centre(1));
    screen.Pump();
    EXPECT_FALSE(items.Items(1)->Hot);
    EXPECT_EQ(f->Status->Caption(), "Clicked: Save");
    // The customize button drops its menu below itself.
    screen.Click(centre(2));
    screen.Pump();
    TvxSkinMenu* engine = f->Velmora->SkinMenu();
    ASSERT_TRUE(engine->Visible());
    TRect popup;
    GetWindowRect(engine->Popup(0)->Handle(), &popup);
    EXPECT_EQ(popup.Top, window.Top + items.Items(2)->ItemRect.Bottom);
    screen.Press(VK_ESCAPE);
    TModalLoop().RunFor(1);
    EXPECT_FALSE(engine->Visible());
    EXPECT_FALSE(items.Items(2)->Down);
    delete f;
  }
}

}  // namespace
}  // namespace vx::test

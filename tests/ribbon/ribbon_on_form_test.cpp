// A ribbon linked to its form's skinning component (SkinRibbon): Alt with a
// tab's accelerator switches pages, and the MDI window buttons follow the
// maximized child and act on it.
#include <string>
#include <vector>

#include "menus/popup_menu.h"
#include "menus/skin_menu.h"
#include "platform/framework/menus.h"
#include "platform/framework/stdctrls.h"
#include "ribbon/ribbon.h"
#include "ribbon/ribbon_page.h"
#include "skin/vxMessages.h"
#include "tests/form/form_fixture.h"

namespace vx::test {
namespace {

class RibbonOnForm : public FormFixture {
 protected:
  void MakeRibbon(const std::vector<std::string>& captions) {
    ribbon = new TvxRibbon(form);
    ribbon->SetParent(form);
    for (const std::string& caption : captions) {
      auto* page = new TvxRibbonPage(form);
      page->SetCaption(caption);
      ribbon->Tabs().Add()->SetPage(page);
    }
    velmora->SetSkinRibbon(ribbon);
  }
  TvxRibbon* ribbon = nullptr;
};

TEST_F(RibbonOnForm, AltWithATabsAcceleratorSwitchesToIt) {
  MakeForm(600, 400);
  MakeRibbon({"&Home", "&Insert", "&View"});
  ShowForm();
  ribbon->SetTabIndex(0);
  EXPECT_EQ(ribbon->SkinForm(), velmora);
  struct Case {
    UINT key;
    int want;
  } const cases[] = {{'V', 2}, {'I', 1}, {'X', 1}, {'H', 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(char(c.key));
    screen.KeyDown(VK_MENU);
    screen.Press(c.key);
    screen.KeyUp(VK_MENU);
    screen.Pump();
    EXPECT_EQ(ribbon->TabIndex(), c.want);
  }
  // Without Alt the letter is only typed.
  screen.Press('V');
  screen.Pump();
  EXPECT_EQ(ribbon->TabIndex(), 0);
}

TEST_F(RibbonOnForm, SystemMenuKeyFocusesTheRibbonAndTheFileMenuHasShortcuts) {
  MakeForm(600, 400);
  MakeRibbon({"&Home"});
  auto* menu = new TvxSkinPopupMenu(form);
  auto* item = new TMenuItem(form);
  item->SetCaption("&New");
  item->SetShortCut(TShortCut('N' | scCtrl));
  int news = 0;
  item->OnClick = [&news](TObject*) { ++news; };
  menu->Items()->Add(item);
  ribbon->SetAppButtonPopupMenu(menu);
  auto* edit = new TEdit(form);
  edit->SetParent(form);
  edit->SetBounds(10, 200, 100, 22);
  ShowForm();
  edit->SetFocus();
  screen.Pump();
  // Alt alone (the system-menu key) puts the focus on the ribbon.
  screen.Press(VK_MENU);
  screen.Pump();
  EXPECT_TRUE(ribbon->Focused());
  edit->SetFocus();
  screen.KeyDown(VK_CONTROL);
  screen.Press('N');
  screen.KeyUp(VK_CONTROL);
  screen.Pump();
  EXPECT_EQ(news, 1);
  // On the focused application button, Down, Space and Enter open the menu.
  for (UINT key : {UINT(VK_DOWN), UINT(VK_SPACE), UINT(VK_RETURN)}) {
    SCOPED_TRACE(key);
    ribbon->AppButton()->SetFocus();
    screen.Press(key);
    screen.Pump();
    ASSERT_TRUE(velmora->SkinMenu()->Visible());
    EXPECT_TRUE(ribbon->AppButton()->MenuTracking());
    velmora->SkinMenu()->CloseMenu();
    screen.Pump();
    EXPECT_FALSE(ribbon->AppButton()->MenuTracking());
  }
  // The menu freed: the ribbon forgets it.
  delete menu;
  EXPECT_EQ(ribbon->AppButtonPopupMenu(), nullptr);
  EXPECT_EQ(ribbon->AppButton()->SkinPopupMenu(), nullptr);
}

TEST_F(RibbonOnForm, MDIButtonsFollowTheMaximizedChild) {
  MakeForm(700, 500);
  Application->SetMainForm(form);
  form->SetFormStyle(fsMDIForm);
  MakeRibbon({"Home"});
  ShowForm();
  std::vector<TvxVelmora*> children;
  std::vector<std::string> closed;
  for (const char* name : {"one", "two"}) {
    auto* child = new TForm(Application);
    child->SetFormStyle(fsMDIChild);
    child->SetBounds(10, 10, 200, 150);
    child->OnClose = [&closed, name](TObject*, TCloseAction&) { closed.push_back(name); };
    children.push_back(new TvxVelmora(child));
    child->Show();
  }
  screen.Pump();
  // The main form's component hears of a child's state (the notices an MDI
  // child sends) and shows or checks the ribbon's buttons.
  auto notice = [&](UINT msg) {
    form->Perform(msg, 0, 0);
    screen.Pump();
    ribbon->Repaint();
  };
  EXPECT_EQ(ribbon->MDIButtons().Count(), 0);
  children[1]->SetWindowState(wsMaximized);
  notice(VXM_MDICHILDMAXIMIZED);
  ASSERT_EQ(ribbon->MDIButtons().Count(), 3);
  // The presses go to the ribbon itself: a maximized child still covers the
  // whole client area of its main form, aligned controls included.
  auto click = [&](int i) {
    const TRect r = ribbon->MDIButtons()[i].ItemRect;
    const LPARAM at = MAKELPARAM((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    ribbon->Perform(WM_MOUSEMOVE, 0, at);
    ribbon->Perform(WM_LBUTTONDOWN, MK_LBUTTON, at);
    ribbon->Perform(WM_LBUTTONUP, 0, at);
    screen.Pump();
  };
  // Restore: the child is normal again and the buttons go.
  click(1);
  EXPECT_EQ(children[1]->WindowState(), wsNormal);
  notice(VXM_MDICHILDRESTORED);
  EXPECT_EQ(ribbon->MDIButtons().Count(), 0);
  // Close acts on the child maximized at click time.
  children[0]->SetWindowState(wsMaximized);
  notice(VXM_MDICHILDMAXIMIZED);
  ASSERT_EQ(ribbon->MDIButtons().Count(), 3);
  click(0);
  EXPECT_EQ(closed, std::vector<std::string>{"one"});
}

}  // namespace
}  // namespace vx::test

// The ribbon's side of the form link: the back-link follows the component's
// life, what the ribbon reads of the form, the MDI buttons' commands on the
// maximized child, and the tab an Alt accelerator selects.
#include <string>
#include <vector>

#include "ribbon/ribbon_form_link.h"
#include "tests/form/form_fixture.h"

namespace vx::test {
namespace {

using RibbonFormLink = FormFixture;

// A link starts inactive and becomes active once it is given the component. Deleting the component
// must clear the link's pointer on its own, after which the link reports no form, inactive and no
// size grip. The fixture's pointer is nulled because the object is gone.
TEST_F(RibbonFormLink, BackLinkGoesWithTheComponent) {
  MakeForm();
  ShowForm();
  TvxRibbonFormLink link;
  EXPECT_FALSE(link.FormActive());
  link.SetSkinForm(velmora);
  EXPECT_TRUE(link.FormActive());
  delete velmora;
  velmora = nullptr;
  EXPECT_EQ(link.SkinForm(), nullptr);
  EXPECT_FALSE(link.FormActive());
  EXPECT_FALSE(link.SizeGripAllowed());
}

// The grip is allowed only for a sizeable, normal, unrolled form; each other case changes one of
// those three things and expects false.
TEST_F(RibbonFormLink, SizeGripFollowsTheFormsState) {
  struct Case {
    const char* name;
    TFormBorderStyle border;
    TWindowState state;
    bool rolledUp;
    bool grip;
  };
  const Case cases[] = {
      {"normal", bsSizeable, wsNormal, false, true},
      {"maximized", bsSizeable, wsMaximized, false, false},
      {"single border", bsSingle, wsNormal, false, false},
      {"rolled up", bsSizeable, wsNormal, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeForm(300, 200, c.border);
    ShowForm();
    velmora->SetWindowState(c.state);
    velmora->SetRollUp(c.rolledUp);
    screen.Pump();
    // Checks that the roll-up took effect before the link reads it, so a failure here points at
    // the form, not at the link.
    ASSERT_EQ(velmora->RolledUp(), c.rolledUp);
    TvxRibbonFormLink link;
    link.SetSkinForm(velmora);
    EXPECT_EQ(link.SizeGripAllowed(), c.grip);
    delete form;
    form = nullptr;
  }
}

TEST_F(RibbonFormLink, MDICommandsActOnTheMaximizedChildFoundAtClickTime) {
  MakeForm(600, 450);
  Application->SetMainForm(form);
  form->SetFormStyle(fsMDIForm);
  ShowForm();
  TvxRibbonFormLink link;
  link.SetSkinForm(velmora);
  std::vector<TvxVelmora*> children;
  std::vector<std::string> closed;
  for (const char* name : {"one", "two"}) {
    auto* child = new TForm(Application);
    child->SetFormStyle(fsMDIChild);
    child->SetBounds(10, 10, 200, 150);
    child->SetCaption(name);
    child->OnClose = [&closed, name](TObject*, TCloseAction&) { closed.push_back(name); };
    children.push_back(new TvxVelmora(child));
    child->Show();
  }
  screen.Pump();
  // None maximized: the buttons do nothing.
  EXPECT_EQ(link.MaximizedChild(), nullptr);
  link.RunMDICommand(TvxRibbonMDIButton::Close);
  EXPECT_TRUE(closed.empty());

  // MaximizedChild is looked up at each query: it follows the child just maximized, and after
  // Restore it is null again.
  children[1]->SetWindowState(wsMaximized);
  screen.Pump();
  EXPECT_EQ(link.MaximizedChild(), children[1]->Form());
  link.RunMDICommand(TvxRibbonMDIButton::Restore);
  EXPECT_EQ(children[1]->WindowState(), wsNormal);
  EXPECT_EQ(link.MaximizedChild(), nullptr);

  children[1]->SetWindowState(wsMaximized);
  // There is no pump between maximizing and the command, so the link must find the child at the
  // moment the command runs.
  link.RunMDICommand(TvxRibbonMDIButton::Minimize);
  EXPECT_EQ(children[1]->WindowState(), wsMinimized);

  // Child two is now minimized, so Close reaches only child one, whose OnClose records its
  // caption.
  children[0]->SetWindowState(wsMaximized);
  link.RunMDICommand(TvxRibbonMDIButton::Close);
  EXPECT_EQ(closed, std::vector<std::string>{"one"});
}

TEST(RibbonTabAccelerator, FirstTabWithTheKey) {
  const std::vector<std::string> tabs = {"&Home", "&Insert", "View", "&Help", "H&ome"};
  struct Case {
    WORD key;
    int tab;
  };
  // 'H' gives tab 0 even though "&Help" also has it, because the first match wins. 'O' passes over
  // "&Home", whose key is H, and finds "H&ome". "View" has no ampersand, so 'V' finds nothing.
  for (const Case& c : {Case{'H', 0}, Case{'I', 1}, Case{'V', -1}, Case{'O', 4}, Case{'X', -1}}) {
    SCOPED_TRACE(char(c.key));
    EXPECT_EQ(TvxRibbonFormLink::TabByAccelerator(tabs, c.key), c.tab);
  }
  EXPECT_EQ(TvxRibbonFormLink::TabByAccelerator({}, 'H'), -1);
}

}  // namespace
}  // namespace vx::test

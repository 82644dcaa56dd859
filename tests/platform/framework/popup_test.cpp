// Popup controls: a framework child of a panel whose window is a top-level
// popup placed in screen coordinates.
#include <gtest/gtest.h>

#include "platform/framework/extctrls.h"
#include "platform/framework/stdctrls.h"
#include "tests/platform/framework/fixture.h"

namespace vx::test {
namespace {

class PopupTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    panel = new TPanel(form);
    panel->SetParent(form);
    panel->SetBounds(10, 10, 200, 100);
    popup = new TPanel(form);
    popup->SetParent(panel);
    popup->SetPopupMode(true);
    popup->SetBounds(500, 400, 80, 60);
  }
  TPanel* panel = nullptr;
  TPanel* popup = nullptr;
};

TEST_F(PopupTest, ATopLevelWindowInScreenCoordinatesThatKeepsItsParent) {
  ShowForm();
  HWND h = popup->Handle();
  TRect wr;
  GetWindowRect(h, &wr);
  EXPECT_EQ(wr, Bounds(500, 400, 80, 60));
  EXPECT_EQ(popup->ClientOrigin(), TPoint(500, 400));
  const auto style = DWORD(GetWindowLong(h, GWL_STYLE)), ex = DWORD(GetWindowLong(h, GWL_EXSTYLE));
  EXPECT_TRUE(style & WS_POPUP);
  EXPECT_FALSE(style & WS_CHILD);
  EXPECT_EQ(ex & (WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TOPMOST), DWORD(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TOPMOST));
  EXPECT_EQ(GetWindow(h, GW_OWNER), form->Handle());
  // The framework parent stays.
  EXPECT_EQ(popup->Parent(), panel);
  EXPECT_EQ(GetParentForm(popup), form);
  form->Font().SetHeight(-23);
  EXPECT_EQ(popup->Font().Height(), -23);
  popup->SetParentColor(true);
  panel->SetColor(clRed);
  EXPECT_EQ(popup->Color(), clRed);
  // A windowless child of the popup is placed from the popup's screen position.
  auto* label = new TLabel(form);
  label->SetParent(popup);
  label->SetBounds(5, 6, 20, 10);
  EXPECT_EQ(label->ClientToScreen({0, 0}), TPoint(505, 406));
  // Back to a child window, placed in the parent's client area again.
  popup->SetPopupMode(false);
  popup->SetBounds(20, 30, 80, 60);
  EXPECT_TRUE(GetWindowLong(popup->Handle(), GWL_STYLE) & WS_CHILD);
  EXPECT_EQ(GetParent(popup->Handle()), panel->Handle());
  EXPECT_EQ(popup->ClientOrigin(), panel->ClientToScreen({20, 30}));
}

TEST_F(PopupTest, LeftOutOfAlignmentAnchorsHitTestingAndTabOrder) {
  panel->SetBevelOuter(bvNone);
  auto* top = new TPanel(form);
  top->SetParent(panel);
  top->SetHeight(20);
  top->SetAlign(alTop);
  auto* edit = new TEdit(form);
  edit->SetParent(panel);
  edit->SetBounds(10, 40, 50, 20);
  popup->SetAnchors(akLeft | akTop | akRight | akBottom);
  popup->SetAlign(alTop);
  ShowForm();
  EXPECT_EQ(popup->BoundsRect(), Bounds(500, 400, 80, 60));
  EXPECT_EQ(top->BoundsRect(), Bounds(0, 0, 200, 20)) << "the popup takes no room";
  panel->SetBounds(10, 10, 300, 150);
  EXPECT_EQ(popup->BoundsRect(), Bounds(500, 400, 80, 60)) << "nor does it follow the parent's size";
  EXPECT_EQ(top->Width(), 300);
  // Not found in the parent at its own coordinates, but its window takes the mouse.
  EXPECT_EQ(panel->ControlAtPos({510, 410}, true, true), nullptr);
  EXPECT_EQ(FindDragTarget({510, 410}, false), popup);
  int downs = 0;
  popup->OnMouseDown = [&](TObject*, TMouseBtn, TShiftState, int, int) { ++downs; };
  screen.Click({510, 410});
  screen.Pump();
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(GetActiveWindow(), form->Handle()) << "a click does not activate it";
  // Tab order and focus.
  popup->SetTabStop(true);
  std::vector<TWinControl*> order;
  panel->GetTabOrderList(order);
  EXPECT_EQ(std::count(order.begin(), order.end(), popup), 0);
  EXPECT_EQ(popup->TabOrder(), -1);
  EXPECT_FALSE(popup->CanFocus());
  EXPECT_EQ(form->FindNextControl(edit, true, true, false), edit);
}

TEST_F(PopupTest, ShowsWithItsParentWithoutActivationAndGoesWithTheForm) {
  popup->Hide();
  ShowForm();
  HWND h = popup->Handle();
  EXPECT_FALSE(IsWindowVisible(h)) << "created hidden";
  popup->Show();
  EXPECT_TRUE(IsWindowVisible(h));
  EXPECT_EQ(GetActiveWindow(), form->Handle()) << "showing does not activate it";
  struct Step {
    const char* name;
    std::function<void()> act;
    bool visible;
  };
  const Step steps[] = {
      {"form_hidden", [&] { form->Hide(); }, false},
      {"form_shown", [&] { form->Show(); }, true},
      {"parent_hidden", [&] { panel->Hide(); }, false},
      {"popup_shown_under_hidden_parent", [&] { popup->Show(); }, false},
      {"parent_shown", [&] { panel->Show(); }, true},
      {"popup_hidden", [&] { popup->Hide(); }, false},
      {"form_hidden_and_shown", [&] { form->Hide(); form->Show(); }, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.act();
    screen.Pump();
    EXPECT_EQ(bool(IsWindowVisible(h)), s.visible);
  }
  popup->Show();
  TWeakRef<TPanel> ref = popup;
  delete form;
  form = nullptr;
  EXPECT_FALSE(IsWindow(h));
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace vx::test

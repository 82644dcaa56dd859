// Popup controls: a framework child of a panel whose window is a top-level
// popup placed in screen coordinates; what every popup shares (translucency,
// the fade, the closing rules and the watch on its form).
#include <gtest/gtest.h>

#include <vector>

#include "platform/framework/extctrls.h"
#include "platform/framework/popups.h"
#include "platform/framework/stdctrls.h"
#include "tests/platform/framework/fixture.h"

namespace vx::test {
namespace {

// Fixture with a 200 by 100 panel at 10,10 on the form and a second panel whose framework parent
// is that panel. The second panel is switched to popup mode before its bounds are set, so 500,400
// is read as a screen position.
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
  // The window rectangle equals the bounds as given, with no offset from the panel at 10,10 or
  // from the form.
  EXPECT_EQ(wr, Bounds(500, 400, 80, 60));
  EXPECT_EQ(popup->ClientOrigin(), TPoint(500, 400));
  const auto style = DWORD(GetWindowLong(h, GWL_STYLE)), ex = DWORD(GetWindowLong(h, GWL_EXSTYLE));
  EXPECT_TRUE(style & WS_POPUP);
  EXPECT_FALSE(style & WS_CHILD);
  // The mask keeps just these three bits, so the check passes only if tool window, no-activate and
  // topmost are all set.
  EXPECT_EQ(ex & (WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TOPMOST), DWORD(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TOPMOST));
  // The window's owner is the form's window, even though the framework parent is the panel.
  EXPECT_EQ(GetWindow(h, GW_OWNER), form->Handle());
  // The framework parent stays.
  EXPECT_EQ(popup->Parent(), panel);
  EXPECT_EQ(GetParentForm(popup), form);
  // Font height, and colour under ParentColor, still come down the framework chain from form
  // through panel, although the window is a child of neither.
  form->Font().SetHeight(-23);
  EXPECT_EQ(popup->Font().Height(), -23);
  popup->SetParentColor(true);
  panel->SetColor(clRed);
  EXPECT_EQ(popup->Color(), clRed);
  // A windowless child of the popup is placed from the popup's screen position.
  auto* label = new TLabel(form);
  label->SetParent(popup);
  label->SetBounds(5, 6, 20, 10);
  // The popup's screen origin 500,400 plus the label's offset 5,6.
  EXPECT_EQ(label->ClientToScreen({0, 0}), TPoint(505, 406));
  // Back to a child window, placed in the parent's client area again.
  popup->SetPopupMode(false);
  popup->SetBounds(20, 30, 80, 60);
  EXPECT_TRUE(GetWindowLong(popup->Handle(), GWL_STYLE) & WS_CHILD);
  EXPECT_EQ(GetParent(popup->Handle()), panel->Handle());
  EXPECT_EQ(popup->ClientOrigin(), panel->ClientToScreen({20, 30}));
}

TEST_F(PopupTest, LeftOutOfAlignmentAnchorsHitTestingAndTabOrder) {
  // Without the outer bevel the client area starts at the panel's edge, which gives the top panel
  // its expected bounds of 0,0,200,20.
  panel->SetBevelOuter(bvNone);
  auto* top = new TPanel(form);
  top->SetParent(panel);
  top->SetHeight(20);
  top->SetAlign(alTop);
  auto* edit = new TEdit(form);
  edit->SetParent(panel);
  edit->SetBounds(10, 40, 50, 20);
  // All four anchors plus alTop would size or move an ordinary child. The popup must keep
  // 500,400,80,60 now and after the panel grows.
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
  // Hidden before the first show, so its window is created invisible.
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
  // Each step acts, pumps messages, then checks the window. Showing the popup under a hidden
  // parent stays invisible until the parent returns, and re-showing the form does not bring back a
  // popup that was itself hidden.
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
  // Deleting the form must destroy both the window h and the popup object that the weak reference
  // tracks.
  TWeakRef<TPanel> ref = popup;
  delete form;
  // Cleared so nothing later reaches the freed form.
  form = nullptr;
  EXPECT_FALSE(IsWindow(h));
  EXPECT_FALSE(ref);
}

TEST_F(PopupTest, AlphaIsSetBeforeShowingAndTakenAwayWhenNotBlended) {
  ShowForm();
  HWND h = popup->Handle();
  struct Case {
    TPopupAlpha alpha;
    bool layered;
    BYTE value;
  } cases[] = {{{true, false, 150}, true, 150}, {{true, true, 150}, true, 0}, {{false, true, 150}, false, 0}};
  for (const Case& c : cases) {
    SetPopupAlpha(h, c.alpha);
    EXPECT_EQ((GetWindowLong(h, GWL_EXSTYLE) & WS_EX_LAYERED) != 0, c.layered);
    BYTE a = 0;
    // Read only for layered windows, since the call fails on a window without WS_EX_LAYERED.
    if (c.layered) {
      ASSERT_TRUE(GetLayeredWindowAttributes(h, nullptr, &a, nullptr));
      EXPECT_EQ(a, c.value);
    }
  }
}

TEST_F(PopupTest, TheFadeStepsOnTheClockAndEndsEarlyWhenThePopupHides) {
  ShowForm();
  HWND h = popup->Handle();
  SetPopupAlpha(h, {true, true, 100});
  std::vector<int> seen;
  int ticks = 0, hideAt = 0;
  // The fade runs its own loop: watch it from a timer of the clock.
  const uintptr_t t = SetTimer(nullptr, 0, 7, [&](HWND, UINT, uintptr_t, DWORD) {
    BYTE a = 0;
    if (GetLayeredWindowAttributes(h, nullptr, &a, nullptr)) seen.push_back(a);
    if (++ticks == hideAt) popup->Hide();
  });
  // Allowed samples are 0, 30, 60, 90 and the target 100. The last step of 30 must stop at 100,
  // not reach 120.
  EXPECT_TRUE(FadeInPopup(h, 100, {30, 7}));
  BYTE a = 0;
  GetLayeredWindowAttributes(h, nullptr, &a, nullptr);
  EXPECT_EQ(a, 100);
  ASSERT_FALSE(seen.empty());
  for (int v : seen) EXPECT_TRUE(v == 0 || v == 30 || v == 60 || v == 90 || v == 100) << v;
  // Hidden in the middle: it stops, and a caller that no longer goes on
  // leaves the alpha where it was.
  popup->Show();
  SetPopupAlpha(h, {true, true, 100});
  ticks = 0;
  hideAt = 2;
  // The predicate reports the popup's visibility. The timer hides it on the second tick, so the
  // fade returns false and leaves the alpha below 100.
  EXPECT_FALSE(FadeInPopup(h, 100, {30, 7}, [&] { return popup->Visible(); }));
  GetLayeredWindowAttributes(h, nullptr, &a, nullptr);
  EXPECT_LT(a, 100);
  // Killed only after both runs, because the second run relies on the same timer.
  KillTimer(nullptr, t);
}

// A null sender, and controls outside the panel, close the popup. The panel, its popup and a
// control inside the popup do not. The form closes it as well, although it contains the panel.
TEST_F(PopupTest, ACancelModeNoticeClosesUnlessItComesFromTheOwnersControls) {
  auto* inner = new TPanel(form);
  inner->SetParent(popup);
  auto* other = new TPanel(form);
  other->SetParent(form);
  struct Case {
    const char* name;
    const TControl* sender;
    bool closes;
  } cases[] = {{"a form-wide notice", nullptr, true}, {"the owner", panel, false},  {"its popup", popup, false},
               {"inside the popup", inner, false},   {"another control", other, true}, {"the form", form, true}};
  for (const Case& c : cases) EXPECT_EQ(CancelModeCloses(c.sender, panel), c.closes) << c.name;
}

TEST_F(PopupTest, TheWatchClosesOnDeactivationAndCancelModeOfTheForm) {
  auto* other = new TForm(Application);
  other->SetBounds(500, 300, 100, 80);
  ShowForm();
  int closes = 0;
  TPopupWatch watch;
  struct Case {
    const char* name;
    std::function<void()> act;
    int closes;
  } cases[] = {
      {"a move", [&] { SendMessage(form->Handle(), WM_MOVE, 0, 0); }, 0},
      {"WM_CANCELMODE", [&] { SendMessage(form->Handle(), WM_CANCELMODE, 0, 0); }, 1},
      {"another form activated", [&] { other->Show(); }, 1},
      {"WM_NCACTIVATE false", [&] { SendMessage(form->Handle(), WM_NCACTIVATE, 0, 0); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a shown, active form and a zero count, so no case depends on the one
    // before.
    form->Show();
    SetActiveWindow(form->Handle());
    screen.Pump();
    closes = 0;
    // Started from a child window: the form is what is watched.
    watch.Start(panel->Handle(), [&] { ++closes; });
    EXPECT_EQ(watch.Watched(), form->Handle());
    c.act();
    screen.Pump();
    EXPECT_EQ(closes, c.closes);
    // Hidden after every case, since only the activation case showed it.
    other->Hide();
  }
  // Once fired it stays quiet until started again; stopped, it is gone.
  watch.Start(panel->Handle(), [&] { ++closes; });
  closes = 0;
  SendMessage(form->Handle(), WM_CANCELMODE, 0, 0);
  SendMessage(form->Handle(), WM_CANCELMODE, 0, 0);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(watch.Watching());
  // A callback that stops the watch from inside the notification leaves it stopped, with no
  // watched window.
  watch.Start(panel->Handle(), [&] { watch.Stop(); });
  EXPECT_TRUE(watch.Watching());
  SendMessage(form->Handle(), WM_CANCELMODE, 0, 0);
  EXPECT_FALSE(watch.Watching());
  EXPECT_EQ(watch.Watched(), nullptr);
  delete other;
}

}  // namespace
}  // namespace vx::test

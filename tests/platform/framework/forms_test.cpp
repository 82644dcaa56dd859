/*
 * Drives focus, modal, closing, message-filter, application, caption and hint behaviour of forms
 * on the headless desktop of FrameworkTest. Input goes in through the screen (Press, Click,
 * MoveTo), and Pump or RunFor dispatches it, so every check that follows input runs after a pump,
 * a modal loop or Run. Code with its own loop gets timer ticks through LetTimersRun, which jumps
 * the clock to each due timer. TFocusBox is a focusable control whose WM_GETDLGCODE answer a test
 * can set, and MakeTabFixture builds the nested tab layout that several tests share.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/framework/extctrls.h"
#include "platform/framework/stdctrls.h"
#include "tests/platform/framework/fixture.h"

namespace vx::test {
namespace {

using FormsTest = FrameworkTest;

// A focusable control that wants no special keys.
class TFocusBox : public TCustomControl {
 public:
  // Writes the size fields directly to give a 40 x 20 default and makes the box a tab stop.
  explicit TFocusBox(TComponent* owner) : TCustomControl(owner) {
    SetTabStop(true);
    width_ = 40;
    height_ = 20;
  }
  // The value answered to WM_GETDLGCODE; 0 leaves Tab and the arrows to form navigation, while
  // DLGC_WANTARROWS or DLGC_WANTTAB keeps those keys in the control.
  UINT dlgCode = 0;
  void WndProc(TMessage& m) override {
    // Answers here without calling the base procedure, so the base's answer never replaces
    // dlgCode.
    if (m.Msg == WM_GETDLGCODE) {
      m.Result = dlgCode;
      return;
    }
    TCustomControl::WndProc(m);
  }
};

struct TabFixture {
  std::vector<TFocusBox*> boxes;
  TPanel* panel = nullptr;
};

// Boxes 0 and 1 on the form, 2 and 3 in a panel between them in tab order, 4 last.
TabFixture MakeTabFixture(TForm* form) {
  TabFixture f;
  // Every box is owned by the form whatever its parent, and boxes keeps them in creation order,
  // which the tests use as indexes.
  auto add = [&](TWinControl* parent, int x) {
    auto* b = new TFocusBox(form);
    b->SetParent(parent);
    b->SetBounds(x, 5, 40, 20);
    f.boxes.push_back(b);
  };
  add(form, 5);
  add(form, 50);
  f.panel = new TPanel(form);
  f.panel->SetParent(form);
  f.panel->SetBounds(5, 40, 200, 60);
  add(f.panel, 5);
  add(f.panel, 50);
  add(form, 100);
  // The form's windowed children are created as box 0, box 1, panel, box 4; tab order 1 moves the
  // panel to give box 0, panel, box 1, box 4.
  f.panel->SetTabOrder(1);  // after box 0, before box 1
  return f;
}

TEST_F(FormsTest, TabAndShiftTabFollowTheTabOrderDepthFirst) {
  TabFixture f = MakeTabFixture(form);
  ShowForm();
  // Activation focuses the first tab stop.
  EXPECT_EQ(form->ActiveControl(), f.boxes[0]);
  EXPECT_TRUE(f.boxes[0]->Focused());
  // Depth first from box 0: into the panel for 2 and 3, then 1, then 4, then wrapping round to 0.
  const int forward[] = {2, 3, 1, 4, 0};
  for (int want : forward) {
    screen.Press(VK_TAB);
    screen.Pump();
    EXPECT_EQ(form->ActiveControl(), f.boxes[size_t(want)]) << "forward to " << want;
  }
  // Shift is held only around the Tab press; going backward from box 0 wraps to the last stop, box
  // 4.
  screen.KeyDown(VK_SHIFT);
  screen.Press(VK_TAB);
  screen.KeyUp(VK_SHIFT);
  screen.Pump();
  EXPECT_EQ(form->ActiveControl(), f.boxes[4]);
}

TEST_F(FormsTest, ADeletedWindowedChildLeavesTheTabOrder) {
  auto* a = new TEdit(form);
  a->SetParent(form);
  auto* b = new TEdit(form);
  b->SetParent(form);
  b->SetTop(40);
  form->SetActiveControl(a);
  ShowForm();
  delete b;
  std::vector<TWinControl*> order;
  // The list is built after the delete, so the deleted edit must no longer be in it.
  form->GetTabOrderList(order);
  EXPECT_EQ(order, std::vector<TWinControl*>{a});
  screen.Press(VK_TAB);
  screen.Pump();
  // With a the only stop left, Tab keeps the focus on it.
  EXPECT_TRUE(a->Focused());
}

TEST_F(FormsTest, TabSkipsControlsThatCannotTakeTheFocus) {
  TabFixture f = MakeTabFixture(form);
  // Three different reasons rule out boxes 2, 3 and 1, so the first Tab from box 0 must reach box
  // 4.
  f.boxes[2]->SetEnabled(false);
  f.boxes[3]->SetTabStop(false);
  f.boxes[1]->SetVisible(false);
  ShowForm();
  screen.Press(VK_TAB);
  screen.Pump();
  EXPECT_EQ(form->ActiveControl(), f.boxes[4]);
  // Hiding the focused control moves the focus on.
  f.boxes[4]->SetVisible(false);
  screen.Pump();
  EXPECT_EQ(form->ActiveControl(), f.boxes[0]);
  EXPECT_TRUE(f.boxes[0]->Focused());
}

TEST_F(FormsTest, ArrowsNavigateInsideTheParentUnlessTheControlWantsThem) {
  TabFixture f = MakeTabFixture(form);
  ShowForm();
  f.boxes[2]->SetFocus();
  // Arrows move only among the panel's children: right goes from 2 to 3, and down from 3 wraps
  // back to 2.
  screen.Press(VK_RIGHT);
  screen.Pump();
  EXPECT_EQ(form->ActiveControl(), f.boxes[3]);
  screen.Press(VK_DOWN);  // wraps within the panel
  screen.Pump();
  EXPECT_EQ(form->ActiveControl(), f.boxes[2]);
  // Once the box asks for arrows, the key arrives in OnKeyDown and the focus does not move.
  f.boxes[2]->dlgCode = DLGC_WANTARROWS;
  WORD seen = 0;
  f.boxes[2]->OnKeyDown = [&](TObject*, WORD& k, TShiftState) { seen = k; };
  screen.Press(VK_RIGHT);
  screen.Pump();
  EXPECT_EQ(form->ActiveControl(), f.boxes[2]);
  EXPECT_EQ(seen, VK_RIGHT);
  // A control that wants Tab keeps it.
  f.boxes[2]->dlgCode = DLGC_WANTTAB;
  screen.Press(VK_TAB);
  screen.Pump();
  EXPECT_EQ(form->ActiveControl(), f.boxes[2]);
}

TEST_F(FormsTest, EnterExitAndFocusChangedInOrder) {
  TabFixture f = MakeTabFixture(form);
  std::vector<std::string> log;
  for (size_t i = 0; i < f.boxes.size(); ++i) {
    // Each handler takes i by value, so the log names the right box.
    f.boxes[i]->OnEnter = [&log, i](TObject*) { log.push_back("enter" + std::to_string(i)); };
    f.boxes[i]->OnExit = [&log, i](TObject*) { log.push_back("exit" + std::to_string(i)); };
  }
  ShowForm();
  f.boxes[4]->SetFocus();
  screen.Pump();
  // Showing focuses box 0 first; moving to box 4 raises exit0 and then enter4, with no events for
  // the boxes in between.
  EXPECT_EQ(log, (std::vector<std::string>{"enter0", "exit0", "enter4"}));
  EXPECT_EQ(Screen->ActiveControl(), f.boxes[4]);
  EXPECT_EQ(Screen->ActiveForm(), form);
}

TEST_F(FormsTest, FocusingAHiddenControlThrows) {
  auto* b = new TFocusBox(form);
  b->SetParent(form);
  b->SetVisible(false);
  ShowForm();
  // Both ways of focusing reject the hidden control.
  EXPECT_THROW(b->SetFocus(), EInvalidOperation);
  EXPECT_THROW(form->SetActiveControl(b), EInvalidOperation);
}

TEST_F(FormsTest, ActiveControlSetBeforeShowingGetsTheFocus) {
  TabFixture f = MakeTabFixture(form);
  // Set before showing, this choice replaces the first tab stop on activation.
  form->SetActiveControl(f.boxes[3]);
  ShowForm();
  EXPECT_TRUE(f.boxes[3]->Focused());
}

// ---- modal showing ------------------------------------------------------------------

TEST_F(FormsTest, ShowModalReturnsTheButtonsModalResultAndRestoresTheOthers) {
  ShowForm();
  auto* dlg = new TForm(Application);
  dlg->SetBounds(200, 200, 200, 100);
  auto* ok = new TButton(dlg);
  ok->SetParent(dlg);
  ok->SetBounds(10, 10, 75, 25);
  ok->SetModalResult(mrOk);
  dlg->HandleNeeded();
  bool otherDisabledWhileModal = false;
  // OnShow runs inside ShowModal, while the other form should be disabled.
  dlg->OnShow = [&](TObject*) { otherDisabledWhileModal = !IsWindowEnabled(form->Handle()); };
  // The click is issued before ShowModal, so it is handled by the modal loop once the dialog
  // shows, and the button's modal result ends that loop.
  screen.Click(Center(ok));
  EXPECT_EQ(dlg->ShowModal(), mrOk);
  EXPECT_TRUE(otherDisabledWhileModal);
  // After ShowModal returns, the other form is enabled again and becomes the active window.
  EXPECT_TRUE(IsWindowEnabled(form->Handle()));
  EXPECT_FALSE(dlg->Visible());
  EXPECT_FALSE(dlg->Modal());
  EXPECT_EQ(GetActiveWindow(), form->Handle());
}

TEST_F(FormsTest, ModalKeysEscapeCancelsAndEnterPressesTheDefaultButton) {
  struct Case {
    UINT key;
    int expected;
  };
  // Escape picks the cancel button and Enter the default one, even though the focus sits in an
  // edit.
  for (Case c : {Case{VK_ESCAPE, mrCancel}, Case{VK_RETURN, mrYes}}) {
    auto* dlg = new TForm(Application);
    auto* yes = new TButton(dlg);
    yes->SetParent(dlg);
    yes->SetDefault(true);
    yes->SetModalResult(mrYes);
    auto* cancel = new TButton(dlg);
    cancel->SetParent(dlg);
    cancel->SetLeft(100);
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    auto* edit = new TEdit(dlg);  // the focus sits in an edit
    edit->SetParent(dlg);
    edit->SetTop(40);
    dlg->SetActiveControl(edit);
    // The key is pressed before ShowModal and is handled by the modal loop.
    screen.Press(c.key);
    EXPECT_EQ(dlg->ShowModal(), c.expected) << c.key;
    delete dlg;
  }
}

TEST_F(FormsTest, CloseQueryCanKeepAModalFormOpen) {
  auto* dlg = new TForm(Application);
  int asked = 0;
  // The first close query refuses and each later one allows, so exactly two attempts are needed.
  dlg->OnCloseQuery = [&](TObject*, bool& canClose) { canClose = ++asked > 1; };
  auto* t = new TTimer(dlg);
  t->SetInterval(10);
  // Each tick asks to close while fewer than two queries were made, so the first refusal is
  // followed by a second attempt on the next tick.
  t->SetOnTimer([&](TObject*) {
    if (asked < 2) dlg->SetModalResult(mrAbort);
    else t->SetEnabled(false);
  });
  // Lets the modal loop jump the clock to due timers at most 10 times before it is told nothing
  // more can come.
  LetTimersRun(10);
  EXPECT_EQ(dlg->ShowModal(), mrAbort);
  EXPECT_EQ(asked, 2);
}

TEST_F(FormsTest, ShowModalOnAVisibleFormThrows) {
  ShowForm();
  // A form that is already visible cannot be shown modally.
  EXPECT_THROW(form->ShowModal(), EInvalidOperation);
}

TEST_F(FormsTest, ModalLoopEndsWhenNothingCanArrive) {
  auto* dlg = new TForm(Application);
  // With nothing queued and no timers, the modal loop ends by itself with mrCancel.
  EXPECT_EQ(dlg->ShowModal(), mrCancel);
  EXPECT_FALSE(dlg->Modal());
}

// ---- closing ------------------------------------------------------------------------

TEST_F(FormsTest, CloseActionsHideOrFreeAfterTheHandlerReturns) {
  auto* other = new TForm(Application);
  other->Show();
  other->OnClose = [](TObject*, TCloseAction& a) { a = caFree; };
  bool destroyed = false;
  other->OnDestroy = [&](TObject*) { destroyed = true; };
  auto* b = new TButton(other);
  b->SetParent(other);
  b->OnClick = [&](TObject*) {
    other->Close();
    // caFree takes effect only after the click handler returns, so the form still exists here.
    EXPECT_FALSE(destroyed) << "not while its own handler runs";
  };
  screen.Pump();
  screen.Click(Center(b));
  screen.Pump();
  EXPECT_TRUE(destroyed);
  // The freed form must be gone from the screen's form list.
  for (int i = 0; i < Screen->FormCount(); ++i) EXPECT_NE(Screen->Forms(i), other);

  ShowForm();
  auto* second = new TForm(Application);
  second->Show();
  second->Close();  // caHide by default
  EXPECT_FALSE(second->Visible());
  EXPECT_FALSE(IsWindowVisible(second->Handle()));
}

TEST_F(FormsTest, ClosingTheMainFormEndsRun) {
  Application->SetMainForm(form);
  auto* t = new TTimer(form);
  t->SetInterval(20);
  int ticks = 0;
  t->SetOnTimer([&](TObject*) {
    // Closing the main form on the third tick ends Run; LetTimersRun lets Run jump the clock to
    // each tick.
    if (++ticks == 3) form->Close();
  });
  LetTimersRun(10);
  Application->Run();
  EXPECT_TRUE(Application->Terminated());
  EXPECT_EQ(ticks, 3);
}

// ---- message filters ----------------------------------------------------------------

TEST(MessageFilters, RemovalInAnyOrderAlsoFromInsideAFilter) {
  // These tests do not use the fixture, so each builds its own headless screen.
  THeadlessScreen screen(200, 200);
  // Each case: which filters remove which (by position) when they run.
  struct Case {
    std::vector<int> removeOrder;  // filters removed before the message, by position
    int removedByFirstCall;        // filter at this position removes the next one down (-1: none)
    std::vector<int> expectCalled;
  };
  // Filters run newest first, so with none removed the order is 2, 1, 0. In the last case filter 2
  // runs first and removes filter 1, so only 0 follows it.
  const Case cases[] = {
      {{}, -1, {2, 1, 0}},  // newest first
      {{1}, -1, {2, 0}},
      {{0, 2}, -1, {1}},
      {{2, 0, 1}, -1, {}},
      {{}, 2, {2, 0}},  // filter 2 removes filter 1 while running
  };
  for (const Case& c : cases) {
    std::vector<int> called;
    std::vector<TMessageFilterId> ids;
    for (int i = 0; i < 3; ++i) {
      // Each filter ignores other messages and returns false, so the message goes on to the next
      // filter.
      ids.push_back(Application->AddMessageFilter([&, i](MSG& m) {
        if (m.message != WM_USER + 7) return false;
        called.push_back(i);
        // With -1 no filter matches; otherwise the filter at that position removes the one added
        // just before it.
        if (i == c.removedByFirstCall) Application->RemoveMessageFilter(ids[size_t(i - 1)]);
        return false;
      }));
    }
    for (int r : c.removeOrder) EXPECT_TRUE(Application->RemoveMessageFilter(ids[size_t(r)]));
    PostMessage(nullptr, WM_USER + 7);
    Application->ProcessMessages();
    EXPECT_EQ(called, c.expectCalled);
    // Removing every id, including ones already removed, must leave no filters, and a further
    // removal must report false.
    for (TMessageFilterId id : ids) Application->RemoveMessageFilter(id);
    EXPECT_EQ(Application->MessageFilterCount(), 0);
    EXPECT_FALSE(Application->RemoveMessageFilter(ids[0]));
  }
}

TEST(MessageFilters, AHandledMessageIsNotDispatched) {
  THeadlessScreen screen(200, 200);
  auto* f = new TForm(Application);
  int seen = 0;
  // Wraps the previous window procedure, counting the message before forwarding it.
  f->WindowProc = [&, old = f->WindowProc](TMessage& m) {
    if (m.Msg == WM_USER + 9) ++seen;
    old(m);
  };
  // Returning true marks the wParam 1 message as handled, so only the wParam 2 message reaches the
  // window and seen ends at 1.
  TMessageFilterId id = Application->AddMessageFilter([](MSG& m) { return m.message == WM_USER + 9 && m.wParam == 1; });
  PostMessage(f->Handle(), WM_USER + 9, 1);
  PostMessage(f->Handle(), WM_USER + 9, 2);
  Application->ProcessMessages();
  EXPECT_EQ(seen, 1);
  Application->RemoveMessageFilter(id);
  delete f;
}

// ---- application and screen ---------------------------------------------------------

TEST_F(FormsTest, MinimizeAndRestoreTheWholeApplication) {
  Application->SetMainForm(form);
  ShowForm();
  auto* tool = new TForm(Application);
  tool->Show();
  int restored = 0;
  Application->OnRestore = [&](TObject*) { ++restored; };
  // Minimizing the main form minimizes the whole application and hides the other form; restoring
  // shows it again and raises OnRestore once.
  SendMessage(form->Handle(), WM_SYSCOMMAND, SC_MINIMIZE);
  EXPECT_TRUE(Application->IsMinimized());
  EXPECT_TRUE(IsIconic(form->Handle()));
  EXPECT_FALSE(IsWindowVisible(tool->Handle()));
  SendMessage(form->Handle(), WM_SYSCOMMAND, SC_RESTORE);
  EXPECT_FALSE(Application->IsMinimized());
  EXPECT_FALSE(IsIconic(form->Handle()));
  EXPECT_TRUE(IsWindowVisible(tool->Handle()));
  EXPECT_EQ(restored, 1);
  // Application outlives the test, so the handler that refers to the local counter is removed.
  Application->OnRestore = nullptr;
}

TEST_F(FormsTest, ScreenKnowsFormsAndMonitors) {
  // The fixture's form is the only form at the start.
  EXPECT_EQ(Screen->FormCount(), 1);
  auto* second = new TForm(Application);
  EXPECT_EQ(Screen->FormCount(), 2);
  delete second;
  EXPECT_EQ(Screen->FormCount(), 1);
  ASSERT_EQ(Screen->MonitorCount(), 1);
  TMonitor m = Screen->Monitors(0);
  EXPECT_EQ(m.BoundsRect, TRect(0, 0, 800, 600));
  // The work area is the screen minus its bottom 40 pixels (600 - 560).
  EXPECT_EQ(m.WorkareaRect, TRect(0, 0, 800, 560));
  EXPECT_TRUE(m.Primary);
  // Index 1 is past the single monitor, so it throws.
  EXPECT_THROW(Screen->Monitors(1), EListError);
}

TEST_F(FormsTest, AFormCanSitInsideAnotherForm) {
  ShowForm();
  auto* inner = new TForm(Application);
  // With no border, the form as parent and client alignment, the inner form becomes a child window
  // that fills the outer client area.
  inner->SetBorderStyle(bsNone);
  inner->SetParent(form);
  inner->SetAlign(alClient);
  inner->Show();
  screen.Pump();
  EXPECT_TRUE(GetWindowLong(inner->Handle(), GWL_STYLE) & WS_CHILD);
  EXPECT_EQ(GetParent(inner->Handle()), form->Handle());
  EXPECT_EQ(inner->BoundsRect(), form->ClientRect());
  auto* box = new TFocusBox(inner);
  box->SetParent(inner);
  box->SetFocus();
  EXPECT_TRUE(box->Focused());
  // Focus inside the nested form counts as the outer form's active control.
  EXPECT_EQ(form->ActiveControl(), box);
}

TEST_F(FormsTest, PlainFrameCaptionButtonsWork) {
  ShowForm();
  TRect wr;
  GetWindowRect(form->Handle(), &wr);
  // Scan the caption row from the right for each button's hit code.
  auto find = [&](int hit) {
    // Scans columns from the right edge leftward over the top 24 rows and returns the first point
    // with the wanted hit code, or (-1, -1) if none is found.
    for (int x = wr.Right - 1; x > wr.Left; --x)
      for (int y = wr.Top; y < wr.Top + 24; ++y)
        if (SendMessage(form->Handle(), WM_NCHITTEST, 0, PointToLParam({x, y})) == hit) return TPoint{x, y};
    return TPoint{-1, -1};
  };
  TPoint max = find(HTMAXBUTTON), close = find(HTCLOSE), min = find(HTMINBUTTON);
  ASSERT_NE(max.X, -1);
  ASSERT_NE(min.X, -1);
  ASSERT_NE(close.X, -1);
  // The buttons must lie minimize, maximize, close from left to right.
  EXPECT_LT(min.X, max.X);
  EXPECT_LT(max.X, close.X);
  screen.Click(max);
  screen.Pump();
  EXPECT_TRUE(IsZoomed(form->Handle()));
  EXPECT_EQ(form->WindowState(), wsMaximized);
  // The maximized window moved, so the scan needs the new rectangle.
  GetWindowRect(form->Handle(), &wr);  // the buttons moved with the maximized window
  screen.Click(find(HTMAXBUTTON));
  screen.Pump();
  EXPECT_FALSE(IsZoomed(form->Handle()));
  GetWindowRect(form->Handle(), &wr);
  screen.Click(find(HTCLOSE));
  screen.Pump();
  EXPECT_FALSE(form->Visible());
  // Without a system menu there are no caption buttons.
  form->SetBorderIcons(0);
  form->Show();
  screen.Pump();
  GetWindowRect(form->Handle(), &wr);
  EXPECT_EQ(find(HTCLOSE).X, -1);
}

TEST_F(FormsTest, ReplacedWindowProcSeesCreationAfterRecreate) {
  TabFixture f = MakeTabFixture(form);
  ShowForm();
  // The old handles are kept to check that recreating destroys them.
  HWND oldForm = form->Handle(), oldBox = f.boxes[3]->Handle();
  std::vector<UINT> seen;
  auto saved = form->WindowProc;
  // Records only the two creation messages and forwards everything to the saved procedure.
  form->WindowProc = [&](TMessage& m) {
    if (m.Msg == WM_NCCREATE || m.Msg == WM_CREATE) seen.push_back(m.Msg);
    saved(m);
  };
  form->RecreateWnd();
  screen.Pump();
  EXPECT_EQ(seen, (std::vector<UINT>{WM_NCCREATE, WM_CREATE}));
  EXPECT_FALSE(IsWindow(oldForm));
  EXPECT_FALSE(IsWindow(oldBox));
  ASSERT_TRUE(IsWindow(f.boxes[3]->Handle()));
  // The panel's child is recreated under the panel's new handle.
  EXPECT_EQ(GetParent(f.boxes[3]->Handle()), f.panel->Handle());
  EXPECT_TRUE(IsWindowVisible(form->Handle()));
  TRect r;
  GetWindowRect(f.boxes[3]->Handle(), &r);
  // The recreated window must sit at the control's screen origin.
  EXPECT_EQ(r.TopLeft(), f.boxes[3]->ClientToScreen({0, 0}));
  // Restoring the saved procedure takes the replacement out.
  form->WindowProc = saved;
  form->RecreateWnd();
  // With the saved procedure back in place, the second recreate adds nothing to seen.
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(FormsTest, HintShowsAfterThePauseThroughOnShowHint) {
  auto* b = new TFocusBox(form);
  b->SetParent(form);
  b->SetBounds(20, 20, 60, 30);
  b->SetHint("Tip");
  b->SetShowHint(true);
  std::string shown;
  // The handler can change the text; appending "!" shows that its version reaches the hint window.
  Application->OnShowHint = [&](std::string& s, bool& canShow, THintInfo& info) {
    EXPECT_EQ(info.HintControl, b);
    s += "!";
    shown = s;
    canShow = true;
  };
  Application->SetShowHint(true);
  ShowForm();
  screen.MoveTo(Center(b));
  screen.Pump();
  // Fifty milliseconds short of the pause nothing is shown, and the next 100 ms cross it.
  screen.RunFor(Application->HintPause() - 50);
  EXPECT_TRUE(shown.empty());
  screen.RunFor(100);
  EXPECT_EQ(shown, "Tip!");
  ASSERT_NE(Application->HintWindow(), nullptr);
  EXPECT_TRUE(Application->HintWindow()->Showing());
  EXPECT_EQ(Application->HintWindow()->Caption(), "Tip!");
  // Moving away from the control hides the hint.
  screen.MoveTo({700, 500});
  screen.Pump();
  EXPECT_FALSE(Application->HintWindow()->Showing());
  // The handler refers to locals of this test, so it is removed before they go.
  Application->OnShowHint = nullptr;
}

// Moving from one control to the next while a hint is shown brings the next
// hint after the short pause; after a pause without hint it is the long one
// again.
TEST_F(FormsTest, TheNextHintFollowsAfterTheShortPause) {
  std::vector<TFocusBox*> boxes;
  for (int i = 0; i < 2; ++i) {
    auto* b = new TFocusBox(form);
    b->SetParent(form);
    b->SetBounds(20 + 70 * i, 20, 60, 30);
    b->SetHint("Tip" + std::to_string(i));
    b->SetShowHint(true);
    boxes.push_back(b);
  }
  Application->SetShowHint(true);
  // Each step waits 20 ms less than the expected pause and then 40 ms more, which straddles that
  // pause.
  ASSERT_EQ(Application->HintShortPause(), 50);
  const int pause = Application->HintPause(), shortPause = Application->HintShortPause();
  ShowForm();
  auto shown = [&]() -> std::string {
    THintWindow* w = Application->HintWindow();
    return w && w->Showing() ? w->Caption() : "";
  };
  struct Step {
    const char* name;
    TPoint to;
    uint32_t before, after;  // not shown `before` ms after the move, shown `after` ms later
    std::string hint;
  };
  const Step steps[] = {
      {"first_hint_long_pause", Center(boxes[0]), uint32_t(pause - 20), 40, "Tip0"},
      {"next_hint_short_pause", Center(boxes[1]), uint32_t(shortPause - 20), 40, "Tip1"},
      {"back_again_short", Center(boxes[0]), uint32_t(shortPause - 20), 40, "Tip0"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    screen.MoveTo(s.to);
    screen.Pump();
    screen.RunFor(s.before);
    EXPECT_EQ(shown(), "");
    screen.RunFor(s.after);
    EXPECT_EQ(shown(), s.hint);
  }
  // Off every hint, then onto one: the long pause again.
  screen.MoveTo(At(form, 300, 200));
  screen.Pump();
  EXPECT_EQ(shown(), "");
  screen.MoveTo(Center(boxes[1]));
  screen.Pump();
  screen.RunFor(uint32_t(shortPause + 20));
  EXPECT_EQ(shown(), "");
  screen.RunFor(uint32_t(pause));
  EXPECT_EQ(shown(), "Tip1");
}

}  // namespace
}  // namespace vx::test

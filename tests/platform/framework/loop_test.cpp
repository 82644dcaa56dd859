// The application's loops: modal forms and menus run on the one modal loop,
// nest, end together when the application ends, and give back what they hold
// when an exception leaves them.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/framework/extctrls.h"
#include "platform/framework/menus.h"
#include "platform/framework/stdctrls.h"
#include "platform/win/modal.h"
#include "tests/platform/framework/fixture.h"

namespace vx::test {
namespace {

using LoopTest = FrameworkTest;

struct Dialog {
  TForm* form = nullptr;
  TButton* ok = nullptr;      // mrOk, the default button
  TButton* cancel = nullptr;  // mrCancel, the cancel button
  TButton* other = nullptr;   // no modal result
};

Dialog MakeDialog(TRect bounds) {
  Dialog d;
  d.form = new TForm(Application);
  d.form->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
  auto add = [&](int x, int result) {
    auto* b = new TButton(d.form);
    b->SetParent(d.form);
    b->SetBounds(x, 10, 60, 25);
    b->SetModalResult(result);
    return b;
  };
  d.ok = add(10, mrOk);
  d.ok->SetDefault(true);
  d.cancel = add(80, mrCancel);
  d.cancel->SetCancel(true);
  d.other = add(150, mrNone);
  d.form->HandleNeeded();
  return d;
}

// A timer that fires once, `ms` after it is made.
void Once(TComponent* owner, UINT ms, std::function<void()> fn) {
  auto* t = new TTimer(owner);
  t->SetInterval(ms);
  t->SetOnTimer([t, fn = std::move(fn)](TObject*) {
    t->SetEnabled(false);
    fn();
  });
}

// Sets the application's OnException for a scope.
struct OnExceptionScope {
  explicit OnExceptionScope(TExceptionEvent e) { Application->OnException = std::move(e); }
  ~OnExceptionScope() { Application->OnException = nullptr; }
};

TPopupMenu* MakeMenu(TComponent* owner, std::vector<std::string> captions) {
  auto* pm = new TPopupMenu(owner);
  for (const std::string& c : captions) {
    auto* it = new TMenuItem(owner);
    it->SetCaption(c);
    pm->Items()->Add(it);
  }
  return pm;
}

// The outer dialog's third button opens the inner dialog modally; each
// ShowModal returns its own form's ModalResult, the inner one first.
TEST_F(LoopTest, NestedShowModalReturnsEachFormsModalResult) {
  struct Case {
    const char* name;
    std::function<void(THeadlessScreen&, const Dialog&)> closeInner;
    int inner;
  };
  const Case cases[] = {
      {"inner_ok_button", [](THeadlessScreen& s, const Dialog& d) { s.Click(Center(d.ok)); }, mrOk},
      {"inner_escape", [](THeadlessScreen& s, const Dialog&) { s.Press(VK_ESCAPE); }, mrCancel},
      {"inner_enter", [](THeadlessScreen& s, const Dialog&) { s.Press(VK_RETURN); }, mrOk},
  };
  ShowForm();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Dialog outer = MakeDialog(Bounds(100, 100, 300, 120));
    Dialog inner = MakeDialog(Bounds(150, 300, 300, 120));
    int innerResult = -100, depthInInner = 0;
    bool outerDisabled = false;
    outer.other->OnClick = [&](TObject*) { innerResult = inner.form->ShowModal(); };
    inner.form->OnCloseQuery = [&](TObject*, bool&) {
      depthInInner = TModalLoop::Depth();
      outerDisabled = !IsWindowEnabled(outer.form->Handle());
    };
    screen.Click(Center(outer.other));
    c.closeInner(screen, inner);
    screen.Click(Center(outer.ok));
    EXPECT_EQ(outer.form->ShowModal(), mrOk);
    EXPECT_EQ(innerResult, c.inner);
    EXPECT_EQ(depthInInner, 2);
    EXPECT_TRUE(outerDisabled);
    EXPECT_TRUE(IsWindowEnabled(outer.form->Handle()));
    EXPECT_TRUE(IsWindowEnabled(form->Handle()));
    EXPECT_EQ(GetActiveWindow(), form->Handle());
    EXPECT_EQ(TModalLoop::Depth(), 0);
    delete inner.form;
    delete outer.form;
  }
}

// Terminate from the innermost of Run, two modal forms and a menu ends them
// all, innermost first, each with its "cancelled" answer.
TEST_F(LoopTest, TerminateEndsEveryNestedLoop) {
  Application->SetMainForm(form);
  Dialog d1 = MakeDialog(Bounds(100, 100, 300, 120));
  Dialog d2 = MakeDialog(Bounds(150, 300, 300, 120));
  TPopupMenu* pm = MakeMenu(form, {"One", "Two"});
  int r1 = -100, r2 = -100, depth = 0;
  TMenuItem* chosen = pm->Items()->Items(0);
  std::vector<std::string> order;
  Once(form, 10, [&] {
    r1 = d1.form->ShowModal();
    order.push_back("d1");
  });
  Once(d1.form, 20, [&] {
    r2 = d2.form->ShowModal();
    order.push_back("d2");
  });
  Once(d2.form, 30, [&] {
    chosen = TrackPlainPopup(pm->Items(), {400, 400}, nullptr);
    order.push_back("popup");
  });
  Once(d2.form, 40, [&] {
    depth = TModalLoop::Depth();
    Application->Terminate();
  });
  LetTimersRun(20);
  Application->Run();
  EXPECT_TRUE(Application->Terminated());
  EXPECT_EQ(depth, 4);  // Run, two forms, the menu
  EXPECT_EQ(order, (std::vector<std::string>{"popup", "d2", "d1"}));
  EXPECT_EQ(chosen, nullptr);
  EXPECT_EQ(r1, mrCancel);
  EXPECT_EQ(r2, mrCancel);
  EXPECT_EQ(TModalLoop::Depth(), 0);
  EXPECT_EQ(GetCapture(), nullptr);
}

// Run shows the main form unless ShowMainForm is off; the loop runs either way.
TEST_F(LoopTest, RunShowsTheMainFormUnlessTold) {
  Application->SetMainForm(form);
  for (bool show : {false, true}) {
    form->Hide();
    Application->SetShowMainForm(show);
    bool visibleInLoop = !show;
    Once(form, 10, [&] {
      visibleInLoop = form->Visible();
      Application->Terminate();
    });
    LetTimersRun(5);
    Application->Run();
    EXPECT_EQ(visibleInLoop, show) << show;
    Application->ClearTerminated();
  }
}

// Every state listener hears each minimize and restore once, in the order
// they came; one that leaves from inside a notice stops hearing, one that
// comes in a notice hears from the next one on.
TEST_F(LoopTest, StateListenersHearMinimizeAndRestore) {
  Application->SetMainForm(form);
  ShowForm();
  std::vector<std::string> heard;
  TApplication::TStateListenerId second = 0, late = 0;
  const auto first = Application->AddStateListener([&](bool m) {
    heard.push_back(std::string("1") + (m ? "min" : "res"));
    if (!late)
      late = Application->AddStateListener([&](bool m2) { heard.push_back(std::string("3") + (m2 ? "min" : "res")); });
  });
  second = Application->AddStateListener([&](bool m) {
    heard.push_back(std::string("2") + (m ? "min" : "res"));
    Application->RemoveStateListener(second);
  });
  Application->Minimize();
  Application->Minimize();  // already minimized: nothing
  Application->Restore();
  EXPECT_EQ(heard, (std::vector<std::string>{"1min", "2min", "1res", "3res"}));
  EXPECT_TRUE(Application->RemoveStateListener(first));
  EXPECT_TRUE(Application->RemoveStateListener(late));
  EXPECT_FALSE(Application->RemoveStateListener(second));
}

// An exception that no handler catches (the application's handler passes it
// on) leaves the loops to the caller; on the way the menu's capture, a filter
// held by a handler on the stack and the disabled forms are given back.
TEST_F(LoopTest, ExceptionLeavesNestedLoopsAndTheGuardsUnwind) {
  OnExceptionScope passOn([](TObject*, const std::exception&) { throw; });
  ShowForm();
  struct Case {
    const char* name;
    bool modal;      // the menu (or the throw) happens inside a modal form
    bool fromMenu;   // the throw comes from painting a menu item
  };
  const Case cases[] = {
      {"menu", false, true},
      {"modal_form", true, false},
      {"menu_in_modal_form", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Dialog d = MakeDialog(Bounds(100, 100, 300, 120));
    TPopupMenu* pm = MakeMenu(d.form, {"One", "Two"});
    pm->Items()->Items(1)->OnDrawItem = [](TObject*, TCanvas&, const TRect&, bool) { throw std::runtime_error("boom"); };
    int filtersInside = 0;
    auto track = [&] {
      TMessageFilterGuard guard([](MSG&) { return false; });
      filtersInside = Application->MessageFilterCount();
      if (c.fromMenu) TrackPlainPopup(pm->Items(), {400, 400}, nullptr);
      else throw std::runtime_error("boom");
    };
    if (c.modal) Once(d.form, 10, track);
    LetTimersRun(5);
    try {
      if (c.modal) d.form->ShowModal();
      else track();
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "boom");
    }
    EXPECT_EQ(filtersInside, 1);
    EXPECT_EQ(Application->MessageFilterCount(), 0);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(TModalLoop::Depth(), 0);
    EXPECT_FALSE(d.form->Modal());
    EXPECT_TRUE(IsWindowEnabled(form->Handle()));
    // The loops work again afterwards.
    d.form->Hide();
    screen.Click(Center(d.ok));
    EXPECT_EQ(d.form->ShowModal(), mrOk);
    delete d.form;
  }
}

// A handler that throws while the application's pump dispatches does not end
// Run or a modal form: OnException (or stderr) gets it, the guards on the
// handler's stack unwind, and the loop goes on.
TEST_F(LoopTest, AThrowingHandlerIsReportedAndTheLoopGoesOn) {
  struct Case {
    const char* name;
    bool modal;          // inside ShowModal (else Application->Run)
    bool stdException;   // a std::runtime_error (else an int)
    bool withHandler;    // OnException set (else the report goes to stderr)
    const char* expect;  // the message reported
  };
  const Case cases[] = {
      {"run", false, true, true, "boom"},
      {"modal", true, true, true, "boom"},
      {"unknown", true, false, true, "Unknown exception"},
      {"stderr", false, true, false, "boom"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Dialog d = MakeDialog(Bounds(100, 100, 300, 120));
    Application->SetMainForm(c.modal ? nullptr : d.form);
    std::vector<std::string> reports;
    std::vector<TObject*> senders;
    OnExceptionScope handler(c.withHandler ? TExceptionEvent([&](TObject* s, const std::exception& e) {
      reports.push_back(e.what());
      senders.push_back(s);
    })
                                           : TExceptionEvent());
    int thrown = 0, filtersAfter = -1;
    HWND captureAfter = HWND(1);
    d.other->OnClick = [&](TObject*) {
      TMessageFilterGuard guard([](MSG&) { return false; });
      TCaptureGuard capture(d.form->Handle());
      ++thrown;
      if (c.stdException) throw std::runtime_error("boom");
      throw 42;
    };
    // Click the throwing button twice, then look at what is left, then end.
    TComponent scope(nullptr);
    Once(&scope, 10, [&] {
      filtersAfter = Application->MessageFilterCount();
      captureAfter = GetCapture();
      if (c.modal) d.form->SetModalResult(mrOk);
      else d.form->Close();
    });
    LetTimersRun(3);
    if (!c.withHandler) testing::internal::CaptureStderr();
    if (c.modal) {
      screen.Click(Center(d.other));
      screen.Click(Center(d.other));
      EXPECT_EQ(d.form->ShowModal(), mrOk);
    } else {
      screen.Click(Center(d.other));
      screen.Click(Center(d.other));
      Application->Run();
      EXPECT_TRUE(Application->Terminated());
      Application->ClearTerminated();
    }
    EXPECT_EQ(thrown, 2);
    EXPECT_EQ(filtersAfter, 0);
    EXPECT_EQ(captureAfter, nullptr);
    if (c.withHandler) {
      EXPECT_EQ(reports, (std::vector<std::string>{c.expect, c.expect}));
      EXPECT_EQ(senders, (std::vector<TObject*>{d.other, d.other}));
    } else {
      const std::string err = testing::internal::GetCapturedStderr();
      EXPECT_EQ(err, std::string("Exception: ") + c.expect + "\n" + "Exception: " + c.expect + "\n");
    }
    Application->SetMainForm(nullptr);
    delete d.form;
  }
}

// In the application's pump a key taken as a shortcut is neither translated
// nor dispatched: no character and no keyboard menu follow it. A key nobody
// takes still gives its character.
TEST_F(LoopTest, AShortcutKeyGivesNoCharacter) {
  auto* menu = new TMainMenu(form);
  auto* file = new TMenuItem(form);
  menu->Items()->Add(file);
  auto* save = new TMenuItem(form);
  save->SetShortCut(TextToShortCut("Ctrl+S"));
  file->Add(save);
  form->SetMenu(menu);
  int saves = 0, altF = 0;
  save->OnClick = [&](TObject*) { ++saves; };
  form->OnShortCut = [&](TWMKey& k, bool& handled) {
    if (k.CharCode == 'F' && (k.KeyData & (LPARAM(KF_ALTDOWN) << 16))) {
      ++altF;
      handled = true;
    }
  };
  auto* edit = new TEdit(form);
  edit->SetParent(form);
  form->SetActiveControl(edit);
  std::vector<UINT> chars, keyMenus;
  auto watch = [&](TWinControl* c) {
    c->WindowProc = [&, old = c->WindowProc](TMessage& m) {
      if (m.Msg == WM_CHAR || m.Msg == WM_SYSCHAR) chars.push_back(m.Msg);
      if (m.Msg == WM_SYSCOMMAND && (m.WParam & 0xFFF0) == SC_KEYMENU) keyMenus.push_back(UINT(m.LParam));
      old(m);
    };
  };
  watch(form);
  watch(edit);
  ShowForm();
  struct Case {
    const char* name;
    UINT modifier;  // held around the key
    UINT key;
    int saves, altF;
    std::vector<UINT> chars;
    std::string text;
  };
  const Case cases[] = {
      {"alt_f_taken_by_OnShortCut", VK_MENU, 'F', 0, 1, {}, ""},
      {"ctrl_s_main_menu", VK_CONTROL, 'S', 1, 0, {}, ""},
      {"plain_key", 0, 'A', 0, 0, {WM_CHAR}, "a"},
      {"alt_g_not_taken", VK_MENU, 'G', 0, 0, {WM_SYSCHAR}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    saves = altF = 0;
    chars.clear();
    keyMenus.clear();
    edit->SetText("");
    if (c.modifier) screen.KeyDown(c.modifier);
    screen.Press(c.key);
    if (c.modifier) screen.KeyUp(c.modifier);
    Application->ProcessMessages();
    EXPECT_EQ(saves, c.saves);
    EXPECT_EQ(altF, c.altF);
    EXPECT_EQ(chars, c.chars);
    EXPECT_EQ(edit->Text(), c.text);
    // Alt+G (not taken) opens the keyboard menu with its character; a taken
    // Alt+F does not.
    EXPECT_EQ(keyMenus, c.chars == std::vector<UINT>{WM_SYSCHAR} ? std::vector<UINT>{'g'} : std::vector<UINT>{});
  }
}

// An exclusive filter alone sees the messages while it is held; exclusive
// filters nest, and removing one (in any order, also from inside it) gives the
// messages back to the one before, or to OnMessage and the plain filters.
TEST(ExclusiveMessageFilters, HoldTheMessagesAloneAndNest) {
  THeadlessScreen screen(200, 200);
  auto* f = new TForm(Application);
  int dispatched = 0;
  f->WindowProc = [&, old = f->WindowProc](TMessage& m) {
    if (m.Msg == WM_USER + 7) ++dispatched;
    old(m);
  };
  std::vector<std::string> seen;
  Application->OnMessage = [&](MSG& m, bool&) {
    if (m.message == WM_USER + 7) seen.push_back("OnMessage");
  };
  auto filter = [&](std::string name, bool handles) {
    return [&seen, name, handles](MSG& m) {
      if (m.message != WM_USER + 7) return false;
      seen.push_back(name);
      return handles;
    };
  };
  const TMessageFilterId p1 = Application->AddMessageFilter(filter("p1", false));
  const TMessageFilterId e1 = Application->AddExclusiveMessageFilter(filter("e1", false));
  const TMessageFilterId e2 = Application->AddExclusiveMessageFilter(filter("e2", true));
  const TMessageFilterId p2 = Application->AddMessageFilter(filter("p2", false));
  TMessageFilterId e3 = 0;
  auto send = [&] {
    seen.clear();
    dispatched = 0;
    PostMessage(f->Handle(), WM_USER + 7);
    Application->ProcessMessages();
    return seen;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(send(), V{"e2"}) << "the newest exclusive one, newer plain filters suspended too";
  EXPECT_EQ(dispatched, 0) << "it handled the message";
  EXPECT_TRUE(Application->RemoveMessageFilter(e2));
  EXPECT_EQ(send(), V{"e1"});
  EXPECT_EQ(dispatched, 1) << "it let the message through";
  // One that removes itself while it runs; then an older one goes first.
  e3 = Application->AddExclusiveMessageFilter([&](MSG& m) {
    if (m.message != WM_USER + 7) return false;
    seen.push_back("e3");
    Application->RemoveMessageFilter(e3);
    return true;
  });
  EXPECT_EQ(send(), V{"e3"});
  EXPECT_EQ(send(), V{"e1"});
  const TMessageFilterId e4 = Application->AddExclusiveMessageFilter(filter("e4", false));
  EXPECT_TRUE(Application->RemoveMessageFilter(e1));
  EXPECT_EQ(send(), V{"e4"});
  EXPECT_TRUE(Application->RemoveMessageFilter(e4));
  EXPECT_EQ(send(), (V{"OnMessage", "p2", "p1"}));
  EXPECT_EQ(dispatched, 1);
  {
    TMessageFilterGuard guard(filter("guarded", true), true);
    EXPECT_EQ(send(), V{"guarded"});
  }
  EXPECT_EQ(send(), (V{"OnMessage", "p2", "p1"}));
  Application->RemoveMessageFilter(p1);
  Application->RemoveMessageFilter(p2);
  EXPECT_EQ(Application->MessageFilterCount(), 0);
  Application->OnMessage = nullptr;
  delete f;
}

// A menu also ends when its window is told to cancel its mode and when its
// form is deactivated; a key it would have taken later is not waited for.
TEST_F(LoopTest, PlainPopupEndsOnCancelModeAndDeactivation) {
  auto* other = new TForm(Application);
  other->SetBounds(500, 100, 200, 100);
  other->Show();
  ShowForm();
  SetActiveWindow(form->Handle());
  struct Case {
    const char* name;
    std::function<void()> trigger;
  };
  const Case cases[] = {
      {"cancel_mode", [] { SendMessage(GetCapture(), WM_CANCELMODE); }},
      {"deactivated", [&] { SetActiveWindow(other->Handle()); }},
      {"escape", [&] { screen.Press(VK_ESCAPE); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetActiveWindow(form->Handle());
    TComponent scope(nullptr);  // the case's timers go with it
    TPopupMenu* pm = MakeMenu(&scope, {"One", "Two"});
    bool chooseFired = false;
    Once(&scope, 10, c.trigger);
    Once(&scope, 50, [&] {
      chooseFired = true;
      screen.Press(VK_DOWN);
      screen.Press(VK_RETURN);
    });
    LetTimersRun(3);
    EXPECT_EQ(TrackPlainPopup(pm->Items(), {300, 300}, nullptr), nullptr);
    EXPECT_FALSE(chooseFired) << "the menu ended at the trigger";
    EXPECT_EQ(GetCapture(), nullptr);
    screen.Pump();
  }
}

}  // namespace
}  // namespace vx::test

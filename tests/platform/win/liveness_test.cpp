// Liveness inside the window system: a handler that destroys the window (or
// an ancestor) in the middle of a call that sends it messages. The call stops
// sending to it, returns what it returns for a window that went, and the
// window ends up destroyed; nothing reaches a window after WM_NCDESTROY.
#include <gtest/gtest.h>

#include <functional>

#include "recorder.h"

namespace vx::test {
namespace {

using Trace = std::vector<std::string>;

// Fixture for the destroy-mid-call cases; every case calls Build, so it starts from the same four
// windows and fresh handles.
class LivenessTest : public ::testing::Test {
 public:
  // Creates O first and then T with its child C and grandchild G, so T is the window shown last;
  // Pump drains whatever the creation queued before the case is set up.
  void Build() {
    other = rec.Create("O", WS_POPUP | WS_VISIBLE, Bounds(400, 0, 100, 100));
    top = rec.Create("T", WS_POPUP | WS_VISIBLE | WS_THICKFRAME, Bounds(0, 0, 200, 150));
    child = rec.Create("C", WS_CHILD | WS_VISIBLE, Bounds(10, 10, 100, 80), top);
    grand = rec.Create("G", WS_CHILD | WS_VISIBLE, Bounds(5, 5, 40, 30), child);
    // Gives the null handle a name in rec.names; the snapshot and the cleanup loops below skip it
    // with their null checks.
    rec.names[nullptr] = "-";
    screen.Pump();
  }
  // Linear search of rec.names for the name n, returning the first match in the map's iteration
  // order, or nullptr when no window has that name.
  HWND ByName(const std::string& n) {
    for (auto& [h, name] : rec.names)
      if (name == n) return h;
    return nullptr;
  }

  // Declared before rec, so the screen is built before the recorder and destroyed after it.
  THeadlessScreen screen{800, 600};
  TRecorder rec;
  // Filled by Build and stale after each case's cleanup until the next Build.
  HWND other = nullptr, top = nullptr, child = nullptr, grand = nullptr;
};

// Table-driven: each row names a trigger window, the message on which its handler calls
// DestroyWindow, the victim, the call that sends the messages, and what must hold afterwards.
TEST_F(LivenessTest, HandlersDestroyTheWindowInTheMiddleOfACall) {
  struct Case {
    const char* what;
    std::function<void(LivenessTest&)> setup;
    std::string trigger;  // the window whose handler destroys, "new" for the window being created
    UINT on;              // the message it destroys on
    std::string victim;   // the window it destroys
    // Runs the call under test; its value is compared with result, so bool results are widened to
    // intptr_t.
    std::function<intptr_t(LivenessTest&)> call;
    intptr_t result;
    std::vector<std::string> gone;  // destroyed after the call
    Trace after;                    // messages to the destroyed windows after the request
  };
  // Setup for cases that need no state beyond what Build leaves.
  auto none = [](LivenessTest&) {};
  // Moves and resizes T without touching z-order or activation; the row expects 0 when T goes
  // during the call.
  auto moveTop = [](LivenessTest& t) { return intptr_t(SetWindowPos(t.top, nullptr, 5, 5, 220, 160, SWP_NOZORDER | SWP_NOACTIVATE)); };
  // T (active, with the focus) hides, is deactivated, then the tree goes.
  const Trace destroyTree = {"T:WINDOWPOSCHANGING", "T:NCACTIVATE", "T:ACTIVATE",  "T:KILLFOCUS",
                             "T:WINDOWPOSCHANGED",  "T:DESTROY",    "C:DESTROY",   "G:DESTROY",
                             "G:NCDESTROY",         "C:NCDESTROY",  "T:NCDESTROY"};
  // The same when T has no focus.
  Trace destroyUnfocused = destroyTree;
  // Erasing the fourth entry, "T:KILLFOCUS", gives the trace for a T that had no focus when it was
  // destroyed.
  destroyUnfocused.erase(destroyUnfocused.begin() + 3);
  // The "new" rows name the window being created "?" in their traces, because it has no entry in
  // rec.names.
  const Case cases[] = {
      {"SetWindowPos, changing", none, "T", WM_WINDOWPOSCHANGING, "T", moveTop, 0, {"T", "C", "G"}, destroyTree},
      {"SetWindowPos, nccalcsize", none, "T", WM_NCCALCSIZE, "T", moveTop, 0, {"T", "C", "G"}, destroyTree},
      {"SetWindowPos, child destroys its root", none, "C", WM_WINDOWPOSCHANGING, "T",
       [](LivenessTest& t) { return intptr_t(SetWindowPos(t.child, nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER)); },
       0, {"T", "C", "G"}, destroyTree},
      {"SetWindowPos, activation", [](LivenessTest& t) { SetActiveWindow(t.other); }, "T", WM_NCACTIVATE, "T",
       [](LivenessTest& t) { return intptr_t(SetWindowPos(t.top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE)); },
       1, {"T", "C", "G"}, destroyUnfocused},
      {"SetWindowPos, frame paint of a child", none, "C", WM_NCPAINT, "C",
       [](LivenessTest& t) { return intptr_t(SetWindowPos(t.child, nullptr, 0, 0, 90, 70, SWP_NOMOVE | SWP_NOZORDER)); },
       1, {"C", "G"},
       {"C:WINDOWPOSCHANGING", "C:WINDOWPOSCHANGED", "C:DESTROY", "G:DESTROY", "G:NCDESTROY", "C:NCDESTROY"}},
      {"ShowWindow, hide", none, "T", WM_SHOWWINDOW, "T",
       [](LivenessTest& t) { return intptr_t(ShowWindow(t.top, SW_HIDE)); }, 1, {"T", "C", "G"}, destroyTree},
      {"ShowWindow, maximize", none, "T", WM_GETMINMAXINFO, "T",
       [](LivenessTest& t) { return intptr_t(ShowWindow(t.top, SW_SHOWMAXIMIZED)); }, 1, {"T", "C", "G"}, destroyTree},
      {"ShowWindow, minimize", none, "T", WM_WINDOWPOSCHANGING, "T",
       [](LivenessTest& t) { return intptr_t(ShowWindow(t.top, SW_MINIMIZE)); }, 1, {"T", "C", "G"}, destroyTree},
      {"ShowWindow of a child, the root goes", none, "C", WM_SHOWWINDOW, "T",
       [](LivenessTest& t) { return intptr_t(ShowWindow(t.child, SW_HIDE)); }, 1, {"T", "C", "G"}, destroyTree},
      {"SetFocus, activation of the root", [](LivenessTest& t) { SetFocus(t.other); }, "T", WM_NCACTIVATE, "T",
       [](LivenessTest& t) { return intptr_t(SetFocus(t.grand) == t.other); }, 1, {"T", "C", "G"}, destroyUnfocused},
      {"SetFocus, the old focus destroys the new", [](LivenessTest& t) { SetFocus(t.child); }, "C", WM_KILLFOCUS, "G",
       [](LivenessTest& t) { return intptr_t(SetFocus(t.grand) == t.child); }, 1, {"G"},
       {"G:WINDOWPOSCHANGING", "G:KILLFOCUS", "G:WINDOWPOSCHANGED", "G:DESTROY", "G:NCDESTROY"}},
      {"EnableWindow, focus leaves", [](LivenessTest& t) { SetFocus(t.grand); }, "G", WM_KILLFOCUS, "T",
       [](LivenessTest& t) { return intptr_t(EnableWindow(t.top, false)); }, 0, {"T", "C", "G"}, destroyUnfocused},
      {"EnableWindow, capture leaves", [](LivenessTest& t) { SetCapture(t.child); }, "C", WM_CAPTURECHANGED, "T",
       [](LivenessTest& t) { return intptr_t(EnableWindow(t.top, false)); }, 0, {"T", "C", "G"}, destroyUnfocused},
      {"SetWindowLong, style changing", none, "C", WM_STYLECHANGING, "C",
       [](LivenessTest& t) { return SetWindowLong(t.child, GWL_STYLE, WS_CHILD | WS_VISIBLE | WS_BORDER); }, 0,
       {"C", "G"}, {"C:WINDOWPOSCHANGING", "C:WINDOWPOSCHANGED", "C:DESTROY", "G:DESTROY", "G:NCDESTROY", "C:NCDESTROY"}},
      // DestroyWindow of a parent: its own parent goes when told of the child's end.
      {"DestroyWindow of a child, its parent goes", none, "T", WM_PARENTNOTIFY, "T",
       [](LivenessTest& t) { return intptr_t(DestroyWindow(t.child)); }, 1, {"T", "C", "G"}, destroyTree},
      // The window to be activated next goes while the dying one is deactivated.
      {"DestroyWindow of a parent, the next active window goes", none, "T", WM_ACTIVATE, "O",
       [](LivenessTest& t) { return intptr_t(DestroyWindow(t.top)); }, 1, {"T", "C", "G", "O"},
       {"O:WINDOWPOSCHANGING", "O:WINDOWPOSCHANGED", "O:DESTROY", "O:NCDESTROY", "T:KILLFOCUS",
        "T:WINDOWPOSCHANGED", "T:DESTROY", "C:DESTROY", "G:DESTROY", "G:NCDESTROY", "C:NCDESTROY", "T:NCDESTROY"}},
      {"CreateWindowEx, create", none, "new", WM_CREATE, "new",
       [](LivenessTest& t) { return intptr_t(t.rec.Create("N", WS_CHILD | WS_VISIBLE, Bounds(0, 0, 5, 5), t.child) != nullptr); },
       0, {}, {"?:DESTROY", "?:NCDESTROY"}},
      {"CreateWindowEx, the parent goes", none, "new", WM_SIZE, "T",
       [](LivenessTest& t) { return intptr_t(t.rec.Create("N", WS_CHILD | WS_VISIBLE, Bounds(0, 0, 5, 5), t.child) != nullptr); },
       0, {"T", "C", "G"},
       {"T:WINDOWPOSCHANGING", "T:NCACTIVATE", "T:ACTIVATE", "T:KILLFOCUS", "T:WINDOWPOSCHANGED", "T:DESTROY",
        "C:DESTROY", "?:DESTROY", "G:DESTROY", "?:NCDESTROY", "G:NCDESTROY", "C:NCDESTROY", "T:NCDESTROY"}},
      // Inside a handler of its own the window cannot go before that handler
      // returns: the call goes on to the end.
      {"SetWindowPos from its own handler", none, "T", WM_WINDOWPOSCHANGING, "T",
       [](LivenessTest& t) { return SendMessage(t.top, WM_USER); }, 1, {"T", "C", "G"},
       {"T:NCCALCSIZE", "T:NCPAINT", "T:WINDOWPOSCHANGED", "T:MOVE", "T:SIZE", "T:WINDOWPOSCHANGING",
        "T:NCACTIVATE", "T:ACTIVATE", "T:KILLFOCUS", "T:WINDOWPOSCHANGED", "T:DESTROY", "C:DESTROY", "G:DESTROY",
        "G:NCDESTROY", "C:NCDESTROY", "T:NCDESTROY"}},
  };
  // Each case rebuilds the tree, so one row's destruction never leaks into the next.
  for (const Case& c : cases) {
    Build();
    c.setup(*this);
    // Pumping after setup handles the messages setup queued before the handler is armed, so they
    // can't fire the trigger.
    screen.Pump();
    // One-shot: once the trigger has fired, later messages of the same kind pass through
    // untouched.
    bool armed = true;
    // Index into rec.log where the destroy request was made; only records from here on are
    // checked.
    size_t requested = 0;
    // Handle of the window under construction in the "new" rows; it has no name, so it is checked
    // on its own.
    HWND created = nullptr;
    // Runs for every message the recorder sees while the case's call is in progress.
    rec.handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
      // Handles WM_USER to T before the armed check, so the last row's SetWindowPos starts inside
      // T's own WM_USER handler and its WM_WINDOWPOSCHANGING then fires the trigger.
      if (m == WM_USER && h == top) return SetWindowPos(top, nullptr, 5, 5, 220, 160, SWP_NOZORDER | SWP_NOACTIVATE);
      // For "new", the trigger is any handle not yet in rec.names, that is, the window Create has
      // not yet returned.
      const bool isTrigger = c.trigger == "new" ? !rec.names.count(h) : h == ByName(c.trigger);
      if (!armed || m != c.on || !isTrigger) return std::nullopt;
      armed = false;
      if (c.trigger == "new") created = h;
      // Taken before DestroyWindow, so every message the destroy causes falls at or after this
      // index.
      requested = rec.log.size();
      // A "new" victim is the handle whose handler is running, since it has no name to look up.
      DestroyWindow(c.victim == "new" ? h : ByName(c.victim));
      return std::nullopt;
    };
    // Snapshot of the named windows before the call, so the gone check covers only windows that
    // existed beforehand.
    std::vector<HWND> before;
    for (auto& [h, name] : rec.names)
      if (h) before.push_back(h);
    // Clearing the log makes requested index only this call's messages.
    rec.Clear();
    const intptr_t result = c.call(*this);
    // Dropped before the checks and the cleanup, so the cleanup's DestroyWindow calls can't fire
    // the trigger again.
    rec.handler = nullptr;
    // Still armed means the trigger message never arrived, so the row tested nothing.
    EXPECT_FALSE(armed) << c.what;
    EXPECT_EQ(result, c.result) << c.what;
    // Each earlier window must be alive exactly when its name is missing from gone.
    for (HWND h : before) {
      const std::string& n = rec.Name(h);
      const bool expectGone = std::find(c.gone.begin(), c.gone.end(), n) != c.gone.end();
      EXPECT_EQ(IsWindow(h), !expectGone) << c.what << ": " << n;
    }
    EXPECT_FALSE(created && IsWindow(created)) << c.what;
    // What the destroyed windows got after the request, and nothing after WM_NCDESTROY.
    std::set<HWND> destroyed;
    Trace after;
    for (size_t i = requested; i < rec.log.size(); ++i) {
      const TRecord& r = rec.log[i];
      // Records for windows still alive are skipped, so the trace holds only messages to windows
      // that ended up destroyed, including ones they got before they went.
      if (IsWindow(r.hwnd)) continue;
      EXPECT_FALSE(destroyed.count(r.hwnd)) << c.what << ": " << rec.Name(r.hwnd) << " got " << MessageName(r.msg)
                                            << " after WM_NCDESTROY";
      // Inserted after the check, so a second WM_NCDESTROY to the same handle also fails it.
      if (r.msg == WM_NCDESTROY) destroyed.insert(r.hwnd);
      // Only these message kinds enter the trace; others, such as WM_SHOWWINDOW or
      // WM_GETMINMAXINFO, are left out of the comparison.
      if (r.msg == WM_WINDOWPOSCHANGING || r.msg == WM_WINDOWPOSCHANGED || r.msg == WM_DESTROY ||
          r.msg == WM_NCDESTROY || r.msg == WM_NCACTIVATE || r.msg == WM_ACTIVATE || r.msg == WM_KILLFOCUS ||
          r.msg == WM_NCCALCSIZE || r.msg == WM_NCPAINT || r.msg == WM_MOVE || r.msg == WM_SIZE ||
          r.msg == WM_PARENTNOTIFY || r.msg == WM_ENABLE || r.msg == WM_SETFOCUS || r.msg == WM_STYLECHANGED ||
          r.msg == WM_CAPTURECHANGED)
        after.push_back(rec.Name(r.hwnd) + ":" + MessageName(r.msg));
    }
    EXPECT_EQ(after, c.after) << c.what;
    // Destroys the windows that survived, such as O in most rows, and forgets the names, so the
    // next Build starts from an empty desktop.
    for (auto& [h, name] : rec.names)
      if (h && IsWindow(h)) DestroyWindow(h);
    rec.names.clear();
    screen.Pump();
  }
}

}  // namespace
}  // namespace vx::test

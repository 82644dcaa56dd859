#include "platform/win/modal.h"

#include <algorithm>

#include "platform/win/internal.h"
#include "platform/win/window.h"

namespace vx {

namespace {

TModalLoop* g_innermost = nullptr;
int g_depth = 0;

TMessagePump& Pump() {
  static TMessagePump pump;
  return pump;
}

std::function<bool()>& TerminatedQuery() {
  static std::function<bool()> query;
  return query;
}

}  // namespace

void SetMessagePump(TMessagePump pump) { Pump() = std::move(pump); }

void PumpMessage(MSG& msg) {
  if (const TMessagePump& pump = Pump()) {
    pump(msg);
    return;
  }
  TranslateMessage(&msg);
  DispatchMessage(&msg);
}

void SetTerminatedQuery(std::function<bool()> query) { TerminatedQuery() = std::move(query); }

bool ApplicationTerminated() {
  if (const auto& q = TerminatedQuery()) return q();
  return QuitRequested();
}

// ---- TModalLoop ----------------------------------------------------------------

TModalLoop::TModalLoop(TModalLoopOptions options) : options_(options) {}

TModalLoop::~TModalLoop() { RemoveWindowHook(); }

TModalLoop* TModalLoop::Innermost() { return g_innermost; }
int TModalLoop::Depth() { return g_depth; }

void TModalLoop::Exit(int code) {
  if (exitRequested_) return;
  exitRequested_ = true;
  exitCode_ = code;
}

bool TModalLoop::ShouldStop() {
  if (exitRequested_) return true;
  for (TModalLoop* o = outer_; o; o = o->outer_) {
    if (o->exitRequested_) {
      Exit(kModalOuterExit);
      return true;
    }
  }
  if (ApplicationTerminated()) {
    Exit(kModalTerminated);
    return true;
  }
  if (options_.Window && !IsWindow(options_.Window)) {
    Exit(kModalWindowGone);
    return true;
  }
  return false;
}

void TModalLoop::InstallWindowHook() {
  HWND w = options_.Window;
  if (!w || !IsWindow(w)) return;
  hookedWindow_ = w;
  const bool cancelMode = options_.ExitOnCancelMode;
  windowHook_ = AddWindowHook(w, [this, cancelMode](HWND, UINT m, WPARAM wp, LPARAM lp, const TNextProc& next) {
    if (m == WM_CANCELMODE && cancelMode) Exit(kModalCancelMode);
    if (m == WM_DESTROY) Exit(kModalWindowGone);
    return next(m, wp, lp);
  });
  if (options_.ExitOnDeactivate) {
    // The window whose activation counts: the root owner, so that a
    // non-activating popup ends when its form is deactivated.
    HWND root = GetAncestor(w, GA_ROOTOWNER);
    if (root) {
      hookedRoot_ = root;
      rootHook_ = AddWindowHook(root, [this](HWND, UINT m, WPARAM wp, LPARAM lp, const TNextProc& next) {
        if (m == WM_ACTIVATE && LOWORD(wp) == WA_INACTIVE) Exit(kModalDeactivated);
        return next(m, wp, lp);
      });
    }
  }
}

void TModalLoop::RemoveWindowHook() {
  if (windowHook_) vx::RemoveWindowHook(hookedWindow_, windowHook_);
  if (rootHook_) vx::RemoveWindowHook(hookedRoot_, rootHook_);
  windowHook_ = rootHook_ = 0;
  hookedWindow_ = hookedRoot_ = nullptr;
}

int TModalLoop::Run() { return RunUntil(-1); }

int TModalLoop::RunFor(uint32_t ms) { return RunUntil(CurrentClock().NowMicroseconds() + int64_t(ms) * 1000); }

int TModalLoop::RunUntil(int64_t deadline) {
  if (running_) return kModalOuterExit;
  if (exitRequested_) {
    // Exit before Run: return at once, ready to run again.
    exitRequested_ = false;
    return exitCode_;
  }
  exitCode_ = 0;
  running_ = true;
  outer_ = g_innermost;
  g_innermost = this;
  ++g_depth;
  // A thread timer at the deadline wakes a waiting backend in time.
  uintptr_t timer = 0;
  if (deadline >= 0) {
    const int64_t now = CurrentClock().NowMicroseconds();
    timer = SetTimer(nullptr, 0, UINT(std::clamp<int64_t>((deadline - now + 999) / 1000, 1, INT32_MAX)));
  }
  // A loop started from a handler inside ProcessPendingMessages takes the
  // timers that fall due while it runs (the pump's fire-once limit is for the
  // pump's own turn); the limit is back when the loop ends.
  struct Scope {
    TModalLoop* loop;
    uintptr_t timer;
    int64_t cutoff;
    ~Scope() {
      detail::SetTimerCutoff(cutoff);
      if (timer) KillTimer(nullptr, timer);
      loop->RemoveWindowHook();
      g_innermost = loop->outer_;
      loop->outer_ = nullptr;
      --g_depth;
      loop->running_ = false;
    }
  } scope{this, timer, detail::SetTimerCutoff(-1)};
  InstallWindowHook();

  for (;;) {
    if (ShouldStop()) break;
    if (OnIdle) {
      OnIdle();
      if (ShouldStop()) break;
    }
    MSG m;
    if (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (m.message == WM_QUIT) {
        // Every enclosing loop (and the application's) sees it too.
        PostQuitMessage(int(m.wParam));
        Exit(kModalTerminated);
        break;
      }
      if (m.message == WM_TIMER && !m.hwnd && m.wParam == timer && timer) continue;
      if (OnMessage && OnMessage(m)) continue;
      PumpMessage(m);
      continue;
    }
    if (deadline >= 0 && CurrentClock().NowMicroseconds() >= deadline) {
      Exit(kModalTimeout);
      break;
    }
    if (WaitMessage()) continue;
    if (deadline < 0) {
      Exit(kModalNoInput);
      break;
    }
    // Nothing can arrive, but time can pass: go to the next timer (the
    // deadline's at the latest).
    const int64_t now = CurrentClock().NowMicroseconds();
    int64_t until = deadline;
    const int64_t next = NextTimerDue();
    if (next >= 0 && next < until) until = next;
    IdleWait(uint32_t(std::clamp<int64_t>((until - now + 999) / 1000, 1, INT32_MAX)));
  }
  exitRequested_ = false;
  return exitCode_;
}

// ---- TCaptureGuard -------------------------------------------------------------

TCaptureGuard::TCaptureGuard(HWND hwnd) : hwnd_(hwnd) {
  if (hwnd_) SetCapture(hwnd_);
}

TCaptureGuard::~TCaptureGuard() { Release(); }

void TCaptureGuard::Release() {
  if (hwnd_ && GetCapture() == hwnd_) ReleaseCapture();
  hwnd_ = nullptr;
}

}  // namespace vx

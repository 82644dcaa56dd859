// The desktop's lifetime and screen: InitDesktop, ShutdownDesktop, ResizeScreen.
#include "platform/win/internal.h"

namespace vx {

using namespace detail;

void ShutdownDesktop() {
  if (!HasDesktop()) return;
  Desktop& d = D();
  // Destroy every top-level window, regardless of dispatches in progress.
  while (!d.topLevel.empty()) {
    Wnd* w = d.Lookup(d.topLevel.back());
    if (!w) {
      d.topLevel.pop_back();
      continue;
    }
    // Zeroing the dispatch counts and clearing the flags keeps DestroyNow from deferring or
    // returning early, even when called mid-dispatch.
    w->depth = 0;
    w->handlers = 0;
    if (w->destroyPending) {
      w->destroyPending = false;
      d.pendingDestroys--;
    }
    w->destroying = false;
    DestroyNow(w);
  }
  // Windows still allocated after the top-level loop are freed without messages before the desktop
  // is dropped.
  for (Wnd* w : d.AllWindows()) d.Free(w);
  InstallDesktop(nullptr);
}

void InitDesktop(int width, int height, std::vector<TMonitorSpec> monitors, int taskbarHeight) {
  // Any existing desktop is shut down first, with all its windows destroyed, before the new one is
  // installed.
  ShutdownDesktop();
  InstallDesktop(new Desktop(width, height, std::move(monitors), taskbarHeight));
}

TSize GetScreenSize() { return D().screen; }

void ResizeScreen(int width, int height) {
  D().SetScreen(width, height);
  NotifyScreenChanged();
}

void SetWaitHook(TWaitHook hook) { D().waitHook = std::move(hook); }

}  // namespace vx

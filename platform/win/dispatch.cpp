// Dispatch: window procedure chains and hooks, sending, and destruction,
// deferred while a dispatch of the window (or of a descendant) is running.
#include <algorithm>
#include <exception>

#include "platform/win/internal.h"

namespace vx {

// Holds a copy of the window's hook list taken at delivery, so hooks added during the dispatch are
// not called by it.
struct ChainCtx {
  HWND hwnd;
  std::vector<std::shared_ptr<detail::HookRec>> snap;
  std::shared_ptr<detail::ClassRec> cls;
};

struct TChainAccess {
  static LRESULT Call(const ChainCtx& c, size_t i, UINT m, WPARAM wp, LPARAM lp) {
    while (i > 0 && c.snap[i - 1]->removed) --i;
    if (i == 0) {
      if (c.cls && c.cls->cls.lpfnWndProc) return c.cls->cls.lpfnWndProc(c.hwnd, m, wp, lp);
      return DefWindowProc(c.hwnd, m, wp, lp);
    }
    TNextProc next;
    next.chain_ = &c;
    next.index_ = i - 1;
    next.hwnd_ = c.hwnd;
    // The shared_ptr keeps the hook alive through its own call even if it removes itself.
    std::shared_ptr<detail::HookRec> hook = c.snap[i - 1];
    return hook->proc(c.hwnd, m, wp, lp, next);
  }
  static LRESULT Next(const TNextProc& n, UINT m, WPARAM wp, LPARAM lp) {
    return Call(*static_cast<const ChainCtx*>(n.chain_), n.index_, m, wp, lp);
  }
};

LRESULT TNextProc::operator()(UINT msg, WPARAM wp, LPARAM lp) const {
  // A TNextProc not bound to a chain answers 0.
  if (!chain_) return 0;
  return TChainAccess::Next(*this, msg, wp, lp);
}

namespace detail {
namespace {

// depth counts every running dispatch on the window and on each ancestor up the parent chain.
// handlers counts only the dispatches that run a window procedure chain.
void AddBusy(Wnd* w, int delta, bool handler) {
  Desktop& d = D();
  for (Wnd* a = w; a;) {
    a->depth += delta;
    if (handler) a->handlers += delta;
    if (!a->parent) break;
    a = d.Lookup(a->parent);
  }
}

// Walks from start up through its parents and stops at the first still-busy window. Each idle
// window runs its after-dispatch calls and then a pending destroy, which ends the walk.
void RunDeferred(HWND start) {
  Desktop& d = D();
  HWND h = start;
  while (h) {
    Wnd* a = d.Lookup(h);
    if (!a || a->depth > 0) return;
    HWND parent = a->parent;
    if (!a->afterDispatch.empty()) {
      // The list is moved out first, so calls queued while these run land in a fresh list and wait
      // for the next idle moment.
      auto fns = std::move(a->afterDispatch);
      a->afterDispatch.clear();
      for (auto& fn : fns) fn();
      a = d.Lookup(h);
      if (!a) return;
    }
    if (a->destroyPending) {
      DestroyNow(a);
      return;
    }
    h = parent;
  }
}

bool Doomed(const Wnd* w) { return w->destroyPending || w->destroying; }

void SendDestroyTree(HWND h) {
  if (!WndOf(h)) return;
  Send(h, WM_DESTROY);
  Wnd* w = WndOf(h);
  if (!w) return;
  std::vector<HWND> kids = w->children;
  for (HWND c : kids) SendDestroyTree(c);
}

}  // namespace

DispatchGuard::DispatchGuard(Wnd* w, bool handler)
    : h_(w->self), exceptions_(std::uncaught_exceptions()), handler_(handler) {
  // The window and the ancestors no handler runs for: without the guards of
  // calls, their destruction would be done at once.
  for (const Wnd* a = w; a && a->handlers == 0; a = WndOf(a->parent)) {
    // Records how many levels can be destroyed immediately and how many of them were already
    // doomed, as the baseline Gone() compares against.
    ++freeLevels_;
    if (Doomed(a)) ++doomedAtStart_;
  }
  AddBusy(w, 1, handler_);
}

DispatchGuard::~DispatchGuard() {
  if (!HasDesktop()) return;
  Desktop& d = D();
  Wnd* w = d.Lookup(h_);
  if (!w) return;
  AddBusy(w, -1, handler_);
  // Deferred work runs only when the window is fully idle and some destroy is pending somewhere or
  // after-dispatch calls are queued.
  if (w->depth != 0 || (d.pendingDestroys == 0 && w->afterDispatch.empty())) return;
  if (std::uncaught_exceptions() > exceptions_) {
    // A handler threw: the deferred work still runs, but nothing it throws
    // may escape while the first exception is on its way.
    try {
      RunDeferred(h_);
    } catch (...) {
    }
  } else {
    RunDeferred(h_);
  }
}

bool DispatchGuard::Gone() const {
  if (!HasDesktop()) return true;
  const Wnd* w = D().Lookup(h_);
  if (!w) return true;
  int doomed = 0;
  int level = 0;
  // Only a doom that appeared within the recorded levels after construction counts. A window
  // already being destroyed when the guard began does not make Gone() true.
  for (const Wnd* a = w; a && level < freeLevels_; a = WndOf(a->parent), ++level)
    if (Doomed(a)) ++doomed;
  return doomed > doomedAtStart_;
}

LRESULT Deliver(Wnd* w, UINT msg, WPARAM wp, LPARAM lp) {
  DispatchGuard guard(w, true);
  // The context copies the hook vector, giving TChainAccess its snapshot.
  ChainCtx ctx{w->self, w->hooks, w->cls};
  return TChainAccess::Call(ctx, ctx.snap.size(), msg, wp, lp);
}

// ---- destruction -------------------------------------------------------------

void MarkDestroying(Wnd* w) {
  // Every descendant is flagged at once, so Doomed() holds across the whole tree from here on.
  w->destroying = true;
  for (HWND c : w->children)
    if (Wnd* cw = WndOf(c)) MarkDestroying(cw);
}

void FinalizeTree(HWND h) {
  Desktop& d = D();
  Wnd* w = WndOf(h);
  if (!w) return;
  // Children are finalized first, from a copy, since each one erases itself from its parent's
  // list.
  std::vector<HWND> kids = w->children;
  for (HWND c : kids) FinalizeTree(c);
  Send(h, WM_NCDESTROY);
  // A WM_NCDESTROY handler may already have freed the window, so it is looked up again.
  w = WndOf(h);
  if (!w) return;
  KillTimersOf(h);
  DropDCsOf(h);
  d.posted.erase(std::remove_if(d.posted.begin(), d.posted.end(), [h](const MSG& m) { return m.hwnd == h; }),
                 d.posted.end());
  d.inputMsgs.erase(std::remove_if(d.inputMsgs.begin(), d.inputMsgs.end(),
                                   [h](const InputMsg& m) { return m.msg.hwnd == h; }),
                    d.inputMsgs.end());
  if (d.active == h) d.active = nullptr;
  if (d.focus == h) d.focus = nullptr;
  if (d.capture == h) d.capture = nullptr;
  if (d.hover == h) d.hover = nullptr;
  if (d.lastDown.hwnd == h) d.lastDown.valid = false;
  if (!w->parent) DropNotifyIconsOf(h);
  if (w->parent) {
    if (Wnd* p = WndOf(w->parent)) EraseFrom(p->children, h);
  } else {
    if (TDisplayBackend* b = Backend()) b->WindowDestroyed(h);
    EraseFrom(d.topLevel, h);
  }
  // A destroy still pending at this point is dropped from the desktop count.
  if (w->destroyPending) d.pendingDestroys--;
  d.Free(w);
}

void DestroyNow(Wnd* w) {
  Desktop& d = D();
  // A destruction already under way, and not merely pending, is not started a second time.
  if (w->destroying && !w->destroyPending) return;
  if (w->destroyPending) {
    w->destroyPending = false;
    d.pendingDestroys--;
  }
  const HWND h = w->self;
  MarkDestroying(w);
  {
    // Taking the window out of view and out of activation, focus and capture
    // sends it messages; a destruction of an ancestor asked for meanwhile
    // takes this window along when the guard lets go.
    DispatchGuard call(w);
    // Windows it owns go first.
    if (!w->parent) {
      // Owned windows are destroyed before their owner; only those whose owner is exactly this
      // window.
      for (HWND o : OwnedChain(d, h)) {
        Wnd* ow = WndOf(o);
        if (ow && ow->owner == h) DestroyWindow(o);
      }
    }
    if (w->style & WS_VISIBLE) {
      SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      if (call.Gone()) return;
    }
    if (d.active == h) ActivateOther(w);
    // Capture and focus leave the dying tree.
    if (Wnd* c = WndOf(d.capture); c && IsDescendantOrSelf(w, c)) ReleaseCapture();
    if (Wnd* f = WndOf(d.focus); f && IsDescendantOrSelf(w, f)) {
      Wnd* p = WndOf(w->parent);
      if (p && !p->destroying)
        SetFocus(p->self);
      else
        SetFocus(nullptr);
    }
    if (call.Gone()) return;
    if (Wnd* p = WndOf(w->parent); p && !(w->exStyle & WS_EX_NOPARENTNOTIFY))
      Send(p->self, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, int32_t(w->id)), HandleToLParam(h));
  }
  // Work deferred to the end of the guard (after-dispatch calls) may have
  // destroyed the tree already.
  if (!WndOf(h)) return;
  SendDestroyTree(h);
  FinalizeTree(h);
  NotifyScreenChanged();
}

}  // namespace detail

using namespace detail;

bool DestroyWindow(HWND hwnd) {
  Desktop& d = D();
  Wnd* w = WndOf(hwnd);
  if (!w) return false;
  // Repeated calls on a doomed window report success without doing anything.
  if (w->destroying || w->destroyPending) return true;
  // A window with a dispatch running on it or a descendant is only marked pending. The last guard
  // to finish runs the destruction.
  if (w->depth > 0) {
    w->destroyPending = true;
    d.pendingDestroys++;
    return true;
  }
  DestroyNow(w);
  return true;
}

bool IsInDispatch(HWND hwnd) {
  Wnd* w = WndOf(hwnd);
  return w && w->depth > 0;
}

void RunAfterDispatch(HWND hwnd, std::function<void()> fn) {
  Wnd* w = WndOf(hwnd);
  // Without a running dispatch (or for a stale handle) the function runs at once; otherwise it is
  // queued until the window is idle.
  if (!w || w->depth == 0) {
    if (fn) fn();
    return;
  }
  w->afterDispatch.push_back(std::move(fn));
}

// ---- hooks -------------------------------------------------------------------

THookId AddWindowHook(HWND hwnd, THookProc proc) {
  Wnd* w = WndOf(hwnd);
  if (!w || !proc) return 0;
  auto rec = std::make_shared<HookRec>();
  // Ids come from one desktop-wide counter, so an id is not shared by hooks of different windows.
  rec->id = D().nextHookId++;
  rec->proc = std::move(proc);
  w->hooks.push_back(rec);
  return rec->id;
}

bool RemoveWindowHook(HWND hwnd, THookId id) {
  Wnd* w = WndOf(hwnd);
  if (!w) return false;
  auto it = std::find_if(w->hooks.begin(), w->hooks.end(), [id](auto& r) { return r->id == id; });
  if (it == w->hooks.end()) return false;
  (*it)->removed = true;
  w->hooks.erase(it);
  return true;
}

LRESULT CallClassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Wnd* w = WndOf(hwnd);
  if (!w) return 0;
  DispatchGuard guard(w, true);
  // An empty snapshot sends the message straight to the class procedure, bypassing every hook.
  ChainCtx ctx{hwnd, {}, w->cls};
  return TChainAccess::Call(ctx, 0, msg, wp, lp);
}

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Wnd* w = WndOf(hwnd);
  if (!w) return 0;
  return Deliver(w, msg, wp, lp);
}

}  // namespace vx

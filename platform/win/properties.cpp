// Window properties (styles, ids, text, state) and the window hierarchy
// (parents, owners, relations).
#include <algorithm>

#include "platform/win/internal.h"

namespace vx {

namespace detail {

// Climbs parent links to the topmost ancestor. A parent handle that no longer resolves stops the
// climb, and the last window reached is returned; a null w gives null.
Wnd* Root(Wnd* w) {
  Desktop& d = D();
  while (w && w->parent) {
    Wnd* p = d.Lookup(w->parent);
    if (!p) break;
    w = p;
  }
  return w;
}

// Only the parent link counts, so an owned popup is still top-level.
bool IsTopLevel(const Wnd* w) { return w->parent == nullptr; }

// True only when w and every ancestor up to a parentless one carry WS_VISIBLE. A parent handle
// that no longer resolves ends the loop with false.
bool VisibleChain(const Wnd* w) {
  Desktop& d = D();
  while (w) {
    if (!(w->style & WS_VISIBLE)) return false;
    if (!w->parent) return true;
    w = d.Lookup(w->parent);
  }
  return false;
}

// Compares pointers while climbing parent links. A dangling parent handle gives false.
bool IsDescendantOrSelf(const Wnd* ancestor, const Wnd* w) {
  Desktop& d = D();
  while (w) {
    if (w == ancestor) return true;
    if (!w->parent) return false;
    w = d.Lookup(w->parent);
  }
  return false;
}

}  // namespace detail

using namespace detail;

// ---- properties --------------------------------------------------------------

intptr_t GetWindowLong(HWND hwnd, int index) {
  Wnd* w = WndOf(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWL_STYLE: return intptr_t(w->style);
    case GWL_EXSTYLE: return intptr_t(w->exStyle);
    case GWL_ID: return w->id;
    case GWL_USERDATA: return w->userData;
    // A child reports its parent; a top-level window reports its owner, which may be null.
    case GWL_HWNDPARENT: return reinterpret_cast<intptr_t>(w->parent ? w->parent : w->owner);
    default: return 0;
  }
}

// Unknown windows and unknown indexes give 0. The id and user-data slots change silently, with no
// message sent.
intptr_t SetWindowLong(HWND hwnd, int index, intptr_t value) {
  Wnd* w = WndOf(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWL_STYLE:
    case GWL_EXSTYLE: {
      DispatchGuard call(w);
      const bool ex = index == GWL_EXSTYLE;
      STYLESTRUCT ss;
      ss.styleOld = ex ? w->exStyle : w->style;
      ss.styleNew = DWORD(value);
      // The handler may rewrite ss.styleNew, and whatever it leaves there is the value stored.
      Send(hwnd, WM_STYLECHANGING, WPARAM(index), ToLParam(&ss));
      // If the handler destroyed the window, nothing more is touched.
      if (call.Gone()) return 0;
      // Read again after WM_STYLECHANGING because the handler may have changed the style itself;
      // the return value and WM_STYLECHANGED's styleOld use this value.
      const DWORD old = ex ? w->exStyle : w->style;
      if (ex) {
        const bool wasLayered = old & WS_EX_LAYERED;
        const bool layered = ss.styleNew & WS_EX_LAYERED;
        w->exStyle = ss.styleNew;
        if (wasLayered != layered) {
          // The content stays: a newly layered window shows opaque until its
          // alpha is set; a window that stops being layered shows its surface.
          w->layeredAttr = false;
          w->layeredAlpha = 255;
          w->layeredFlags = 0;
          // Per-pixel content is dropped, so the whole client area is invalidated and repainted.
          if (w->perPixel) {
            w->perPixel = false;
            InvalidateClient(w, nullptr, true, true);
          }
        }
      } else {
        w->style = ss.styleNew;
      }
      MarkWindowDamage(w);
      if (TDisplayBackend* b = BackendFor(w)) {
        b->WindowStyleChanged(hwnd);
        // For example, old 0x80000 (layered) and new 0 flip that bit, so the backend also hears of
        // an alpha change.
        if (ex && ((old ^ w->exStyle) & WS_EX_LAYERED)) b->WindowAlphaChanged(hwnd);
      }
      ss.styleOld = old;
      Send(hwnd, WM_STYLECHANGED, WPARAM(index), ToLParam(&ss));
      NotifyScreenChanged();
      return intptr_t(old);
    }
    case GWL_ID: {
      intptr_t old = w->id;
      w->id = value;
      return old;
    }
    case GWL_USERDATA: {
      intptr_t old = w->userData;
      w->userData = value;
      return old;
    }
    case GWL_HWNDPARENT: {
      // Only windows without a parent can change owner; a child gets 0.
      if (w->parent) return 0;
      HWND old = w->owner;
      Wnd* o = WndOf(reinterpret_cast<HWND>(value));
      // The stored owner is the root of the window given, never a child.
      if (o) o = Root(o);
      // No owner loops.
      for (Wnd* c = o; c; c = WndOf(c->owner))
        if (c == w) return 0;
      w->owner = o ? o->self : nullptr;
      // The backend is told only when the owner actually changed.
      if (TDisplayBackend* b = BackendFor(w); b && old != w->owner) b->WindowStyleChanged(hwnd);
      return reinterpret_cast<intptr_t>(old);
    }
    default: return 0;
  }
}

std::string GetWindowText(HWND hwnd) {
  Wnd* w = WndOf(hwnd);
  return w ? w->text : std::string();
}

// The text goes through WM_SETTEXT, so the window procedure decides what is stored. The pointer is
// valid only while the synchronous send runs.
bool SetWindowText(HWND hwnd, const std::string& text) {
  if (!WndOf(hwnd)) return false;
  return SendMessage(hwnd, WM_SETTEXT, 0, ToLParam(const_cast<char*>(text.c_str()))) != 0;
}

std::string GetClassName(HWND hwnd) {
  Wnd* w = WndOf(hwnd);
  return w && w->cls ? w->cls->cls.lpszClassName : std::string();
}

// ---- state -------------------------------------------------------------------

bool IsWindowVisible(HWND hwnd) {
  Wnd* w = WndOf(hwnd);
  // Needs the whole ancestor chain visible, not just the window's own bit.
  return w && VisibleChain(w);
}

bool IsWindowEnabled(HWND hwnd) {
  Wnd* w = WndOf(hwnd);
  return w && !(w->style & WS_DISABLED);
}

// Returns whether the window was disabled before the call.
bool EnableWindow(HWND hwnd, bool enable) {
  Desktop& d = D();
  Wnd* w = WndOf(hwnd);
  if (!w) return false;
  const bool wasDisabled = (w->style & WS_DISABLED) != 0;
  // No change means no WM_ENABLE. For example, enabling an enabled window gives false == !true and
  // returns false.
  if (wasDisabled == !enable) return wasDisabled;
  DispatchGuard call(w);
  if (enable) {
    w->style &= ~WS_DISABLED;
  } else {
    w->style |= WS_DISABLED;
    // A disabled window keeps neither focus nor capture.
    if (Wnd* f = WndOf(d.focus); f && IsDescendantOrSelf(w, f)) SetFocus(nullptr);
    // Checked after SetFocus because dispatching its messages could destroy w.
    if (Wnd* c = WndOf(d.capture); c && !call.Gone() && IsDescendantOrSelf(w, c)) ReleaseCapture();
  }
  if (!call.Gone()) Send(hwnd, WM_ENABLE, enable ? TRUE : FALSE);
  return wasDisabled;
}

bool IsIconic(HWND hwnd) {
  Wnd* w = WndOf(hwnd);
  return w && (w->style & WS_MINIMIZE);
}

bool IsZoomed(HWND hwnd) {
  Wnd* w = WndOf(hwnd);
  return w && (w->style & WS_MAXIMIZE);
}

// ---- hierarchy ---------------------------------------------------------------

HWND GetParent(HWND hwnd) {
  Wnd* w = WndOf(hwnd);
  if (!w) return nullptr;
  // Same answer as GWL_HWNDPARENT: the parent for a child, the owner otherwise.
  return w->parent ? w->parent : w->owner;
}

HWND SetParent(HWND child, HWND newParent) {
  Desktop& d = D();
  Wnd* w = WndOf(child);
  if (!w) return nullptr;
  Wnd* np = newParent ? WndOf(newParent) : nullptr;
  // A non-null handle that does not resolve fails, rather than making the window top-level.
  if (newParent && !np) return nullptr;
  // Refuses w itself or any of its descendants as the new parent, so the tree cannot form a cycle.
  if (np && IsDescendantOrSelf(w, np)) return nullptr;
  HWND old = w->parent;
  // Taken before the move so the area the window leaves can be repainted.
  const bool visible = VisibleChain(w);
  if (visible) MarkWindowDamage(w);
  // A top-level window that becomes a child leaves the backend.
  if (np)
    if (TDisplayBackend* b = BackendFor(w)) b->WindowDestroyed(child);
  if (Wnd* op = WndOf(old)) {
    if (visible) InvalidateClient(op, nullptr, true, false);
    EraseFrom(op->children, child);
  } else {
    EraseFrom(d.topLevel, child);
  }
  // What is held of the window moves with it to its new ancestors.
  const int busy = w->depth;
  const int handlers = w->handlers;
  if (Wnd* op = WndOf(old); op && busy) {
    for (Wnd* a = op; a; a = WndOf(a->parent)) {
      a->depth -= busy;
      a->handlers -= handlers;
    }
  }
  if (np) {
    w->parent = newParent;
    w->owner = nullptr;
    w->style = (w->style | WS_CHILD) & ~WS_POPUP;
    // Inserted at the front, so it becomes the first child in GetWindow's order.
    np->children.insert(np->children.begin(), child);
    for (Wnd* a = np; a && busy; a = WndOf(a->parent)) {
      a->depth += busy;
      a->handlers += handlers;
    }
    // A child draws into its root's surface, so it needs none of its own.
    w->surface.reset();
    if (d.active == child) d.active = nullptr;
  } else {
    w->parent = nullptr;
    w->style &= ~WS_CHILD;
    InsertNewTopLevel(w);
    if (TDisplayBackend* b = Backend(); b && (w->style & WS_VISIBLE)) b->WindowShown(child, true);
  }
  // Checked after the move: the window is repainted where it now is.
  if (VisibleChain(w)) {
    InvalidateClient(w, nullptr, true, true);
    w->ncPending = true;
    MarkWindowDamage(w);
  }
  NotifyScreenChanged();
  // Null when the window was top-level.
  return old;
}

HWND GetWindow(HWND hwnd, UINT relation) {
  Desktop& d = D();
  Wnd* w = WndOf(hwnd);
  if (!w) return nullptr;
  // Siblings are either the top-level list or the parent's children.
  const std::vector<HWND>* list = &d.topLevel;
  if (w->parent) {
    Wnd* p = WndOf(w->parent);
    if (!p) return nullptr;
    list = &p->children;
  }
  auto it = std::find(list->begin(), list->end(), hwnd);
  switch (relation) {
    case GW_HWNDFIRST: return list->empty() ? nullptr : list->front();
    case GW_HWNDLAST: return list->empty() ? nullptr : list->back();
    // A window missing from its sibling list has neither a next nor a previous sibling.
    case GW_HWNDNEXT: return (it == list->end() || it + 1 == list->end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV: return (it == list->end() || it == list->begin()) ? nullptr : *(it - 1);
    case GW_OWNER: return w->owner;
    case GW_CHILD: return w->children.empty() ? nullptr : w->children.front();
    default: return nullptr;
  }
}

HWND GetAncestor(HWND hwnd, UINT flags) {
  Wnd* w = WndOf(hwnd);
  if (!w) return nullptr;
  switch (flags) {
    case GA_PARENT: return w->parent;
    case GA_ROOT: return Root(w)->self;
    case GA_ROOTOWNER: {
      Wnd* r = Root(w);
      while (Wnd* o = WndOf(r->owner)) r = o;
      return r->self;
    }
    default: return nullptr;
  }
}

HWND GetTopWindow(HWND parent) {
  // With no parent, the first top-level window is returned.
  if (!parent) {
    auto& v = D().topLevel;
    return v.empty() ? nullptr : v.front();
  }
  Wnd* p = WndOf(parent);
  return p && !p->children.empty() ? p->children.front() : nullptr;
}

bool IsChild(HWND parent, HWND hwnd) {
  Wnd* p = WndOf(parent);
  Wnd* w = WndOf(hwnd);
  // A window is not its own child.
  return p && w && p != w && IsDescendantOrSelf(p, w);
}

std::vector<HWND> GetChildWindows(HWND parent) {
  // Returns a copy, so callers may change windows while going through it.
  if (!parent) return D().topLevel;
  Wnd* p = WndOf(parent);
  return p ? p->children : std::vector<HWND>{};
}

}  // namespace vx

// Z-order: children top first in their parent, top-level windows in two bands
// (topmost above the others), owned windows always above their owner.
#include <algorithm>

#include "platform/win/internal.h"

namespace vx::detail {

namespace {

// The band of a top-level window: topmost when it or one of its owners is, so
// that a window owned by a topmost window never hides below it.
bool IsTopmost(const Wnd* w) {
  Desktop& d = D();
  for (int guard = 0; w && guard < 64; ++guard) {
    if (w->exStyle & WS_EX_TOPMOST) return true;
    w = d.Lookup(w->owner);
  }
  return false;
}

// Index where a window of the given band starts in the top-level list.
size_t BandTop(const Desktop& d, bool topmost) {
  if (topmost) return 0;
  size_t i = 0;
  while (i < d.topLevel.size()) {
    Wnd* w = d.Lookup(d.topLevel[i]);
    if (!w || !IsTopmost(w)) break;
    ++i;
  }
  return i;
}

size_t BandEnd(const Desktop& d, bool topmost) {
  if (!topmost) return d.topLevel.size();
  return BandTop(d, false);
}

}  // namespace

std::vector<HWND> OwnedChain(const Desktop& d, HWND owner) {
  std::vector<HWND> out;
  for (HWND h : d.topLevel) {
    HWND o = h;
    while (o) {
      Wnd* ow = d.Lookup(o);
      if (!ow) break;
      if (ow->owner == owner) {
        out.push_back(h);
        break;
      }
      o = ow->owner;
    }
  }
  return out;
}

void InsertNewTopLevel(Wnd* w) {
  Desktop& d = D();
  d.topLevel.insert(d.topLevel.begin() + BandTop(d, IsTopmost(w)), w->self);
}

void RaiseTopLevel(Wnd* w) {
  Desktop& d = D();
  std::vector<HWND> owned = OwnedChain(d, w->self);
  EraseFrom(d.topLevel, w->self);
  for (HWND o : owned) EraseFrom(d.topLevel, o);
  d.topLevel.insert(d.topLevel.begin() + BandTop(d, IsTopmost(w)), w->self);
  // Owned windows go above, each at the top of its own band.
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
    Wnd* o = d.Lookup(*it);
    d.topLevel.insert(d.topLevel.begin() + BandTop(d, IsTopmost(o)), *it);
  }
}

void ApplyZOrder(Wnd* w, HWND after) {
  Desktop& d = D();
  if (w->parent) {
    Wnd* p = WndOf(w->parent);
    if (!p) return;
    auto& v = p->children;
    EraseFrom(v, w->self);
    if (after == HWND_BOTTOM) {
      v.push_back(w->self);
    } else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
      v.insert(v.begin(), w->self);
    } else {
      auto it = std::find(v.begin(), v.end(), after);
      if (it == v.end())
        v.insert(v.begin(), w->self);
      else
        v.insert(it + 1, w->self);
    }
    return;
  }
  if (after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
    const DWORD old = w->exStyle;
    if (after == HWND_TOPMOST)
      w->exStyle |= WS_EX_TOPMOST;
    else
      w->exStyle &= ~WS_EX_TOPMOST;
    RaiseTopLevel(w);
    if (old != w->exStyle)
      if (TDisplayBackend* b = BackendFor(w)) b->WindowStyleChanged(w->self);
    return;
  }
  if (after == HWND_TOP) {
    RaiseTopLevel(w);
    return;
  }
  EraseFrom(d.topLevel, w->self);
  const bool tm = IsTopmost(w);
  size_t pos;
  if (after == HWND_BOTTOM) {
    pos = BandEnd(d, tm);
  } else {
    auto it = std::find(d.topLevel.begin(), d.topLevel.end(), after);
    pos = it == d.topLevel.end() ? BandTop(d, tm) : size_t(it - d.topLevel.begin()) + 1;
    pos = std::clamp(pos, BandTop(d, tm), BandEnd(d, tm));
  }
  d.topLevel.insert(d.topLevel.begin() + pos, w->self);
  // Owned windows never end up below their owner.
  std::vector<HWND> owned = OwnedChain(d, w->self);
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
    auto me = std::find(d.topLevel.begin(), d.topLevel.end(), w->self);
    auto o = std::find(d.topLevel.begin(), d.topLevel.end(), *it);
    if (o > me) {
      HWND oh = *o;
      d.topLevel.erase(o);
      me = std::find(d.topLevel.begin(), d.topLevel.end(), w->self);
      d.topLevel.insert(me, oh);
    }
  }
}

}  // namespace vx::detail

namespace vx {

bool BringWindowToTop(HWND hwnd) {
  if (!SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE)) return false;
  // An MDI child brought to the top (a tab or a window list choosing it) is
  // activated by its client, as a click on it would be.
  if (const detail::Wnd* w = detail::WndOf(hwnd); w && w->parent && (w->exStyle & WS_EX_MDICHILD) && (w->style & WS_VISIBLE))
    SendMessage(hwnd, WM_CHILDACTIVATE);
  return true;
}

}  // namespace vx

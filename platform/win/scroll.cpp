// Scrolling: moving the retained pixels of a client area (ScrollWindowEx) and
// the per-window scroll-bar values.
#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/win/internal.h"

namespace vx {

using namespace detail;

namespace detail {

// Moves the pixels of `dst` (coordinates of s) from dst - (dx, dy), in
// place. Rows go in the order that reads every source row before it is
// written (against dy); within one row (dy == 0) the spans go against dx, so
// no span reads pixels another span already wrote.
void MoveSurfacePixels(TSurface& s, const TRegion& dst, int dx, int dy) {
  const std::vector<TRect>& rects = dst.Rects();
  const auto moveRow = [&](const TRect& r, int y) {
    std::memmove(s.Row32(y) + r.Left, s.Row32(y - dy) + (r.Left - dx), size_t(r.Width()) * 4);
  };
  if (dy == 0) {
    if (dx > 0)
      for (auto it = rects.rbegin(); it != rects.rend(); ++it)
        for (int y = it->Top; y < it->Bottom; ++y) moveRow(*it, y);
    else
      for (const TRect& r : rects)
        for (int y = r.Top; y < r.Bottom; ++y) moveRow(r, y);
    return;
  }
  // A band is the run of rectangles sharing a top.
  if (dy < 0) {
    for (size_t i = 0; i < rects.size();) {
      size_t j = i;
      while (j < rects.size() && rects[j].Top == rects[i].Top) ++j;
      for (int y = rects[i].Top; y < rects[i].Bottom; ++y)
        for (size_t k = i; k < j; ++k) moveRow(rects[k], y);
      i = j;
    }
    return;
  }
  for (size_t j = rects.size(); j > 0;) {
    size_t i = j - 1;
    while (i > 0 && rects[i - 1].Top == rects[j - 1].Top) --i;
    for (int y = rects[i].Bottom; y-- > rects[i].Top;)
      for (size_t k = i; k < j; ++k) moveRow(rects[k], y);
    j = i;
  }
}

}  // namespace detail

namespace {

// The client origin of w in its root's window coordinates.
TPoint ClientOriginInRoot(const Wnd* w) {
  const TRect r = RectInRoot(w);
  return {r.Left + w->client.Left, r.Top + w->client.Top};
}

// Invalidates the parts of a moved child (root coordinates) that got no pixels.
void InvalidateMissing(Wnd* c, const TRegion& missingInRoot) {
  if (missingInRoot.IsEmpty()) return;
  const TPoint o = ClientOriginInRoot(c);
  const TRegion inClient = missingInRoot.Offset(-o.X, -o.Y);
  InvalidateClient(c, &inClient, true, true);
  const TRect clientInRoot = Bounds(o.X, o.Y, c->client.Width(), c->client.Height());
  if (!missingInRoot.Subtract(TRegion(clientInRoot)).IsEmpty() && VisibleChain(c)) c->ncPending = true;
}

}  // namespace

int ScrollWindowEx(HWND hwnd, int dx, int dy, const TRect* scrollRect, const TRect* clipRect, TRegion* updateRgn,
                   TRect* updateRect, UINT flags) {
  Wnd* w = WndOf(hwnd);
  if (!w) return RGN_ERROR;
  DispatchGuard call(w);
  const TRect client0{0, 0, w->client.Width(), w->client.Height()};
  const TRect area = scrollRect ? IntersectRect(*scrollRect, client0) : client0;
  const TRect clip = clipRect ? IntersectRect(*clipRect, client0) : client0;
  const bool scrollChildren = (flags & SW_SCROLLCHILDREN) != 0;
  TRegion uncovered;
  if (dx != 0 || dy != 0) {
    // The children that move: all of them without a scroll rectangle.
    std::vector<HWND> moving;
    std::vector<size_t> fixed;  // indexes in w->children of visible children that stay
    for (size_t i = 0; i < w->children.size(); ++i) {
      Wnd* cw = WndOf(w->children[i]);
      if (!cw) continue;
      const bool moves = scrollChildren && (!scrollRect || !IntersectRect(cw->rect, area).IsEmpty());
      if (moves)
        moving.push_back(w->children[i]);
      else if (cw->style & WS_VISIBLE)
        fixed.push_back(i);
    }
    TRegion visibleClient = VisibleRgnInRoot(w, true, false);  // root coordinates
    TRegion fixedChildren;                                     // root coordinates: what the children that stay show
    if (!fixed.empty()) {
      const std::vector<TRegion> shown = ChildrenVisibleRgnInRoot(w, visibleClient);
      for (size_t i : fixed) fixedChildren.UnionWith(shown[i]);
    }

    // Pixels move from and to the visible client area, except where children
    // that stay keep theirs.
    const TPoint o = ClientOriginInRoot(w);
    TRegion dst;  // root coordinates
    Wnd* root = Root(w);
    if (VisibleChain(w)) {
      EnsureSurface(root);
      TSurface& s = *root->surface;
      const TRegion movable = visibleClient.Subtract(fixedChildren).Intersect(s.BoundsRect());
      dst = movable.Intersect(area.Offset(o.X, o.Y)).Offset(dx, dy).Intersect(clip.Offset(o.X, o.Y)).Intersect(movable);
      if (!dst.IsEmpty()) {
        MoveSurfacePixels(s, dst, dx, dy);
        if (!MoveScreenPixels(root, dst, dx, dy)) MarkSurfaceDamage(root, dst.Bounds());
        else if (TracksWindowDamage()) root->hostDamage.UnionWith(TRegion(dst.Bounds()));
      }
    }

    // The pending update region moves with the pixels.
    const TRegion dstClient = dst.Offset(-o.X, -o.Y);
    const TRegion carried = w->update.Intersect(area).Offset(dx, dy).Intersect(clip);
    w->update = w->update.Subtract(dstClient).Union(carried);

    // The children move (each hears of it); what they show then is worked
    // out once, after the last has moved.
    struct Moved {
      HWND hwnd;
      bool arrived;  // went where its pixels went
    };
    std::vector<Moved> moved;
    moved.reserve(moving.size());
    for (HWND c : moving) {
      Wnd* cw = WndOf(c);
      if (!cw) continue;
      DispatchGuard child(cw);
      const TPoint to{cw->rect.Left + dx, cw->rect.Top + dy};
      SetWindowPos(c, nullptr, to.X, to.Y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
      if (call.Gone()) return RGN_ERROR;
      if (child.Gone()) continue;
      moved.push_back({c, cw->rect.TopLeft() == to});
    }

    // Handlers may have changed the window while its children moved.
    visibleClient = VisibleRgnInRoot(w, true, false);
    std::vector<TRegion> covers;
    const std::vector<TRegion> shown = ChildrenVisibleRgnInRoot(w, visibleClient, &covers);
    // Where a moved child is in w->children: they moved in that order, so the
    // search goes on from the last one found.
    size_t next = 0;
    const auto indexOf = [&](const Wnd* cw) -> std::optional<size_t> {
      if (cw->parent != w->self) return std::nullopt;
      const auto& kids = w->children;
      const auto it = std::find(kids.begin() + std::ptrdiff_t(std::min(next, kids.size())), kids.end(), cw->self);
      if (it == kids.end()) return std::nullopt;
      next = size_t(it - kids.begin());
      return next;
    };
    for (const Moved& m : moved) {
      Wnd* cw = WndOf(m.hwnd);
      if (!cw || !VisibleChain(cw)) continue;
      const std::optional<size_t> i = indexOf(cw);
      const TRegion now = i ? shown[*i] : VisibleRgnInRoot(cw, false, false);
      // A child that did not go where its pixels went is painted again whole.
      InvalidateMissing(cw, m.arrived ? now.Subtract(dst) : now);
    }

    // What the move uncovered in the window's own area (children paint their own).
    // Less the visible children's covers within the visible client area; only
    // those that reach the strip cost anything.
    TRegion left = TRegion(IntersectRect(area, clip).Offset(o.X, o.Y)).Subtract(dst);
    for (const TRegion& c : covers) {
      if (left.IsEmpty()) break;
      if (IntersectRect(c.Bounds(), left.Bounds()).IsEmpty()) continue;
      left = left.Subtract(visibleClient.Contains(c.Bounds()) ? c : c.Intersect(visibleClient));
    }
    uncovered = left.Offset(-o.X, -o.Y);
    if (flags & SW_INVALIDATE) InvalidateClient(w, &uncovered, (flags & SW_ERASE) != 0, false);
    NotifyScreenChanged();
  }
  if (updateRgn) *updateRgn = uncovered;
  if (updateRect) *updateRect = uncovered.Bounds();
  return uncovered.Type();
}

bool ScrollWindow(HWND hwnd, int dx, int dy, const TRect* scrollRect, const TRect* clipRect) {
  const UINT flags = SW_INVALIDATE | SW_ERASE | (scrollRect ? 0u : UINT(SW_SCROLLCHILDREN));
  return ScrollWindowEx(hwnd, dx, dy, scrollRect, clipRect, nullptr, nullptr, flags) != RGN_ERROR;
}

// ---- scroll-bar values ---------------------------------------------------------

namespace {

ScrollBarData* Bar(HWND hwnd, int bar) {
  Wnd* w = WndOf(hwnd);
  if (!w || bar < SB_HORZ || bar > SB_CTL) return nullptr;
  return &w->scrollBars[bar];
}

void Normalize(ScrollBarData& b) {
  if (b.nMax < b.nMin) b.nMax = b.nMin;
  const int64_t range = int64_t(b.nMax) - b.nMin + 1;
  if (int64_t(b.nPage) > range) b.nPage = UINT(range);
  const int64_t top = std::max<int64_t>(int64_t(b.nMax) - std::max<int64_t>(b.nPage, 1) + 1, b.nMin);
  b.nPos = int32_t(std::clamp<int64_t>(b.nPos, b.nMin, top));
  b.nTrackPos = b.nPos;
}

}  // namespace

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* si, bool) {
  ScrollBarData* b = Bar(hwnd, bar);
  if (!b || !si) return 0;
  if (si->fMask & SIF_RANGE) {
    b->nMin = si->nMin;
    b->nMax = si->nMax;
  }
  if (si->fMask & SIF_PAGE) b->nPage = si->nPage;
  if (si->fMask & SIF_POS) b->nPos = si->nPos;
  Normalize(*b);
  return b->nPos;
}

bool GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* si) {
  const ScrollBarData* b = Bar(hwnd, bar);
  if (!b || !si || !(si->fMask & SIF_ALL)) return false;
  if (si->fMask & SIF_RANGE) {
    si->nMin = b->nMin;
    si->nMax = b->nMax;
  }
  if (si->fMask & SIF_PAGE) si->nPage = b->nPage;
  if (si->fMask & SIF_POS) si->nPos = b->nPos;
  if (si->fMask & SIF_TRACKPOS) si->nTrackPos = b->nTrackPos;
  return true;
}

int SetScrollPos(HWND hwnd, int bar, int pos, bool) {
  ScrollBarData* b = Bar(hwnd, bar);
  if (!b) return 0;
  const int old = b->nPos;
  b->nPos = pos;
  Normalize(*b);
  return old;
}

int GetScrollPos(HWND hwnd, int bar) {
  const ScrollBarData* b = Bar(hwnd, bar);
  return b ? b->nPos : 0;
}

bool SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, bool) {
  ScrollBarData* b = Bar(hwnd, bar);
  if (!b) return false;
  b->nMin = minPos;
  b->nMax = maxPos;
  Normalize(*b);
  return true;
}

bool GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos) {
  const ScrollBarData* b = Bar(hwnd, bar);
  if (!b) return false;
  if (minPos) *minPos = b->nMin;
  if (maxPos) *maxPos = b->nMax;
  return true;
}

}  // namespace vx

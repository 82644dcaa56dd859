// Scrolling: moving the retained pixels of a client area (ScrollWindowEx) and
// the per-window scroll-bar values.
#include <algorithm>
#include <cstring>

#include "platform/win/internal.h"

namespace vx {

using namespace detail;

namespace {

// Moves the pixels of `dst` (root-surface coordinates) from dst - (dx, dy).
void MovePixels(TSurface& s, const TRegion& dst, int dx, int dy) {
  const TRect from = dst.Bounds().Offset(-dx, -dy);
  const int bw = from.Width();
  std::vector<uint32_t> copy(size_t(bw) * size_t(from.Height()));
  for (int y = from.Top; y < from.Bottom; ++y)
    std::memcpy(&copy[size_t(y - from.Top) * bw], s.Row32(y) + from.Left, size_t(bw) * 4);
  for (const TRect& r : dst.Rects())
    for (int y = r.Top; y < r.Bottom; ++y)
      std::memcpy(s.Row32(y) + r.Left, &copy[size_t(y - dy - from.Top) * bw + size_t(r.Left - dx - from.Left)],
                  size_t(r.Width()) * 4);
}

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
    TRegion fixedChildren;  // root coordinates: visible children that stay
    for (HWND c : w->children) {
      Wnd* cw = WndOf(c);
      if (!cw) continue;
      const bool moves = scrollChildren && (!scrollRect || !IntersectRect(cw->rect, area).IsEmpty());
      if (moves)
        moving.push_back(c);
      else if (cw->style & WS_VISIBLE)
        fixedChildren.UnionWith(VisibleRgnInRoot(cw, false, false));
    }

    // Pixels move from and to the visible client area, except where children
    // that stay keep theirs.
    const TPoint o = ClientOriginInRoot(w);
    TRegion dst;  // root coordinates
    Wnd* root = Root(w);
    if (VisibleChain(w)) {
      EnsureSurface(root);
      TSurface& s = *root->surface;
      const TRegion movable = VisibleRgnInRoot(w, true, false).Subtract(fixedChildren).Intersect(s.BoundsRect());
      dst = movable.Intersect(area.Offset(o.X, o.Y)).Offset(dx, dy).Intersect(clip.Offset(o.X, o.Y)).Intersect(movable);
      if (!dst.IsEmpty()) {
        MovePixels(s, dst, dx, dy);
        MarkSurfaceDamage(root, dst.Bounds());
      }
    }

    // The pending update region moves with the pixels.
    const TRegion dstClient = dst.Offset(-o.X, -o.Y);
    const TRegion carried = w->update.Intersect(area).Offset(dx, dy).Intersect(clip);
    w->update = w->update.Subtract(dstClient).Union(carried);

    for (HWND c : moving) {
      Wnd* cw = WndOf(c);
      if (!cw) continue;
      DispatchGuard child(cw);
      const TPoint to{cw->rect.Left + dx, cw->rect.Top + dy};
      SetWindowPos(c, nullptr, to.X, to.Y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
      if (call.Gone()) return RGN_ERROR;
      if (child.Gone() || !VisibleChain(cw)) continue;
      const TRegion now = VisibleRgnInRoot(cw, false, false);
      // A child that did not go where its pixels went is painted again whole.
      InvalidateMissing(cw, cw->rect.TopLeft() == to ? now.Subtract(dst) : now);
    }

    // What the move uncovered in the window's own area (children paint their own).
    const TRegion childArea = VisibleRgnInRoot(w, true, false).Subtract(VisibleRgnInRoot(w, true, true));
    uncovered = TRegion(IntersectRect(area, clip)).Subtract(dstClient).Subtract(childArea.Offset(-o.X, -o.Y));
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

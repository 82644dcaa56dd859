// Painting: retained surfaces, window device contexts, update regions,
// WM_PAINT / WM_NCPAINT, printing, window regions, layered windows, hit testing.
#include <algorithm>
#include <cstring>

#include "platform/win/internal.h"

namespace vx {

using namespace detail;

namespace {

// Gives the client area in the window's own client coordinates, so its origin is always (0,0). For
// example, a client area of {4,30,104,130} becomes {0,0,100,100}. Invalidation and hit testing
// clip against this rectangle.
TRect ClientRect0(const Wnd* w) { return {0, 0, w->client.Width(), w->client.Height()}; }

// The area a child shows on in its root's coordinates, given its parent's
// client area there: its rectangle cut by its region and by that client area.
// A child never covers its parent's non-client area, however far it reaches.
TRegion ChildCoverInRoot(const Wnd* c, const TRect& parentClientInRoot) {
  // c->rect is relative to the parent's client origin, so offsetting it by that origin's position
  // in the root gives root coordinates. The region is relative to the child's own top-left, so it
  // is offset by r.Left and r.Top.
  const TRect r = c->rect.Offset(parentClientInRoot.Left, parentClientInRoot.Top);
  TRegion cover(IntersectRect(r, parentClientInRoot));
  if (c->region && !cover.IsEmpty()) cover = cover.Intersect(c->region->Offset(r.Left, r.Top));
  return cover;
}

// The region is in window coordinates, so the screen point is first made relative to the window's
// screen top-left. A window without a region is hit anywhere in its rectangle.
bool ContainsInWindow(const Wnd* w, TPoint screen) {
  const TRect r = ScreenRect(w);
  if (!r.Contains(screen)) return false;
  if (w->region && !w->region->Contains(screen.X - r.Left, screen.Y - r.Top)) return false;
  return true;
}

// A null skip list skips nothing.
bool IsSkipped(const std::vector<HWND>* skip, HWND h) {
  return skip && std::find(skip->begin(), skip->end(), h) != skip->end();
}

}  // namespace

namespace detail {

// Empty rectangles never reach the compositor.
void MarkDamage(const TRect& screenRect) {
  if (!screenRect.IsEmpty()) D().compositor.Damage(screenRect);
}

// Damages only the part of the window that its ancestors' client areas leave on screen. Nothing is
// damaged while any window in the chain is hidden.
void MarkWindowDamage(Wnd* w) {
  if (VisibleChain(w)) MarkDamage(VisibleBounds(w));
}

// r is in root-surface coordinates. It is kept as is in hostDamage, and it is moved to screen
// coordinates for the compositor. For example, r {10,10,20,20} on a root at (100,50) damages
// {110,60,120,70} on screen.
void MarkSurfaceDamage(Wnd* root, const TRect& r) {
  if (r.IsEmpty()) return;
  if (TracksWindowDamage()) root->hostDamage.UnionWith(TRegion(r));
  if (VisibleChain(root)) MarkDamage(r.Offset(root->rect.Left, root->rect.Top));
}

// Sides are clamped to [0, kMaxSide]. When the size is unchanged it returns early, so the pixels
// and hostDamage stay as they are. A backend surface is tried first, and only for a positive size;
// a plain 32-bit surface is the fallback. If either creation throws, the window gets a 0x0
// surface.
void EnsureSurface(Wnd* root) {
  const int w = std::clamp(root->rect.Width(), 0, TSurface::kMaxSide);
  const int h = std::clamp(root->rect.Height(), 0, TSurface::kMaxSide);
  if (root->surface && root->surface->Width() == w && root->surface->Height() == h) return;
  TSurfacePtr next;
  try {
    if (TDisplayBackend* b = BackendFor(root); b && w > 0 && h > 0) next = b->CreateWindowSurface(root->self, w, h);
    if (!next) next = TSurface::Create(w, h, TPixelFormat::pf32bit);
  } catch (const Exception&) {
    next = TSurface::Create(0, 0, TPixelFormat::pf32bit);
  }
  // Copies the overlapping top-left block at 4 bytes per pixel. For example, growing from 200x100
  // to 300x150 copies 100 rows of 200 pixels, and the new margin is left for painting.
  if (root->surface) {
    // Keep what was there; the window repaints what is new.
    const int cw = std::min(w, root->surface->Width());
    const int ch = std::min(h, root->surface->Height());
    // A surface of no width has no rows to copy into (nor from).
    if (cw > 0)
      for (int y = 0; y < ch; ++y) std::memcpy(next->Row(y), root->surface->Row(y), size_t(cw) * 4);
  }
  // The old surface is released here, after its pixels have been copied.
  root->surface = std::move(next);
  // A new surface is presented whole.
  root->hostDamage = TracksWindowDamage() ? TRegion(root->surface->BoundsRect()) : TRegion();
}

// redrawOff hides every kind of work. Otherwise, a non-empty update region, a forced internal
// paint or a pending frame paint each count.
bool HasPaintWork(const Wnd* w) {
  return !w->redrawOff && (!w->update.IsEmpty() || w->internalPaint || w->ncPending);
}

namespace {
// Depth-first and pre-order: a window is checked before its children, and the children in list
// order. A window without WS_VISIBLE prunes its whole subtree.
HWND FindPaintIn(Wnd* w) {
  if (!(w->style & WS_VISIBLE)) return nullptr;
  if (HasPaintWork(w)) return w->self;
  for (HWND c : w->children)
    if (Wnd* cw = WndOf(c))
      if (HWND f = FindPaintIn(cw)) return f;
  return nullptr;
}
}  // namespace

// With a filter, only that window's subtree is searched, and only when its whole chain is visible.
// Without one, top-levels are tried in list order. In both cases, windows under a per-pixel
// layered root are never returned.
HWND FindPaintWindow(HWND filter) {
  Desktop& d = D();
  if (filter) {
    Wnd* f = WndOf(filter);
    if (!f || !VisibleChain(f)) return nullptr;
    Wnd* root = Root(f);
    if (root->perPixel) return nullptr;
    return FindPaintIn(f);
  }
  for (HWND h : d.topLevel) {
    Wnd* w = WndOf(h);
    if (!w || w->perPixel) continue;
    if (HWND f = FindPaintIn(w)) return f;
  }
  return nullptr;
}

// rgn is in w's client coordinates, and null means the whole client area. The part added is
// clipped to the client area. erasePending is set only when something was actually added.
// Recursion always continues into grandchildren.
void InvalidateClient(Wnd* w, const TRegion* rgn, bool erase, bool children) {
  // A per-pixel layered window shows what it was given, it is never painted.
  if (!VisibleChain(w) || w->redrawOff || Root(w)->perPixel) return;
  const TRect c0 = ClientRect0(w);
  TRegion add = rgn ? rgn->Intersect(c0) : TRegion(c0);
  if (!add.IsEmpty()) {
    w->update = w->update.Union(add);
    if (erase) w->erasePending = true;
  }
  if (!children) return;
  for (HWND c : w->children) {
    Wnd* cw = WndOf(c);
    if (!cw || !(cw->style & WS_VISIBLE)) continue;
    // Turns the parent's client coordinates into the child's. For example, a child at (10,20) with
    // its client inset by (2,3) maps the point (15,25) to (3,2).
    const int dx = cw->rect.Left + cw->client.Left, dy = cw->rect.Top + cw->client.Top;
    if (rgn) {
      TRegion part = rgn->Offset(-dx, -dy);
      InvalidateClient(cw, &part, erase, true);
    } else {
      InvalidateClient(cw, nullptr, erase, true);
    }
    // A whole-window invalidation also queues each child's frame. A region-limited one leaves the
    // child's pending frame state as it was.
    if (Wnd* again = WndOf(c)) again->ncPending = again->ncPending || !rgn;
  }
}

// Under a per-pixel root the flag is simply cleared, because nothing is painted there. While the
// chain is hidden or redraw is off, the flag stays set for a later paint. It is cleared before
// sending, so a handler that requests the frame again sets it anew.
void SendNcPaint(Wnd* w) {
  if (Root(w)->perPixel) {
    w->ncPending = false;
    return;
  }
  if (!VisibleChain(w) || w->redrawOff) return;
  w->ncPending = false;
  SendMessage(w->self, WM_NCPAINT, 1, 0);
}

// Detaches every DC of the window, but the DCs stay registered until released. ReleaseDC then
// finds no window and marks no damage.
void DropDCsOf(HWND h) {
  for (auto& [dc, entry] : D().dcs)
    if (entry.first == h) entry.first = nullptr;
}

namespace {
// r less the cover of c in a parent's client area pc; a cover that misses r
// costs no region.
void SubtractCover(TRegion& r, const Wnd* c, const TRect& pc) {
  if (r.IsEmpty()) return;
  // The child's rectangle in root coordinates, cut to the parent client area: a cheap bounding
  // test before any region is built.
  const TRect box = IntersectRect(c->rect.Offset(pc.Left, pc.Top), pc);
  if (IntersectRect(box, r.Bounds()).IsEmpty()) return;
  r = r.Subtract(ChildCoverInRoot(c, pc));
}
// r within rect, without a copy when it lies inside already.
void ClipTo(TRegion& r, const TRect& rect) {
  if (!rect.Contains(r.Bounds())) r = r.Intersect(rect);
}
}  // namespace

// Starts from the window or client rectangle in root coordinates, cut by limit and by w's own
// region. It then climbs to the root, clipping at each level. A parent that cannot be looked up
// ends the climb with r as clipped so far.
TRegion VisibleRgnInRoot(const Wnd* w, bool clientOnly, bool excludeChildren, const TRegion* limit) {
  const TRect wr = RectInRoot(w);
  TRegion r = clientOnly ? TRegion(w->client.Offset(wr.Left, wr.Top)) : TRegion(wr);
  if (limit) r = r.Intersect(*limit);
  if (w->region && !r.IsEmpty()) r = r.Intersect(w->region->Offset(wr.Left, wr.Top));
  const Wnd* a = w;
  // Each parent's client area clips, up to the root.
  while (a->parent && !r.IsEmpty()) {
    Wnd* p = WndOf(a->parent);
    if (!p) break;
    const TRect pr = RectInRoot(p);
    const TRect pc = p->client.Offset(pr.Left, pr.Top);
    ClipTo(r, pc);
    if (p->region && !r.IsEmpty()) r = r.Intersect(p->region->Offset(pr.Left, pr.Top));
    // Siblings above clip (always, as with WS_CLIPSIBLINGS).
    for (HWND s : p->children) {
      // Children are listed topmost first: the siblings before a in the list are the ones stacked
      // above it.
      if (s == a->self) break;
      Wnd* sw = WndOf(s);
      if (sw && (sw->style & WS_VISIBLE)) SubtractCover(r, sw, pc);
    }
    a = p;
  }
  // Children clip only where they show: inside w's client area.
  if (excludeChildren && !r.IsEmpty()) {
    const TRect wc = w->client.Offset(wr.Left, wr.Top);
    for (HWND c : w->children) {
      Wnd* cw = WndOf(c);
      if (cw && (cw->style & WS_VISIBLE)) SubtractCover(r, cw, wc);
    }
  }
  return r;
}

// out[i] belongs to w->children[i]; a child that cannot be looked up gets an empty region. Each
// child's part of visibleClient is reduced by the covers of the visible children listed before it.
// If asked, covers receives those covers in list order.
std::vector<TRegion> ChildrenVisibleRgnInRoot(const Wnd* w, const TRegion& visibleClient,
                                              std::vector<TRegion>* covers) {
  const TRect wr = RectInRoot(w);
  const TRect wc = w->client.Offset(wr.Left, wr.Top);
  std::vector<TRegion> out;
  out.reserve(w->children.size());
  std::vector<TRegion> above;  // covers of the visible children so far
  for (HWND c : w->children) {
    const Wnd* cw = WndOf(c);
    if (!cw) {
      out.emplace_back();
      continue;
    }
    TRegion cover = ChildCoverInRoot(cw, wc);
    // Skips building a new region when the cover already lies wholly inside the visible area.
    TRegion shown = visibleClient.Contains(cover.Bounds()) ? cover : cover.Intersect(visibleClient);
    // Only the covers that reach it cut it (children side by side mostly do not).
    for (const TRegion& a : above) {
      if (shown.IsEmpty()) break;
      if (!IntersectRect(a.Bounds(), shown.Bounds()).IsEmpty()) shown = shown.Subtract(a);
    }
    out.push_back(std::move(shown));
    if ((cw->style & WS_VISIBLE) && !cover.IsEmpty()) above.push_back(std::move(cover));
  }
  if (covers) *covers = std::move(above);
  return out;
}

// Top-level windows are tried in list order, and the first hit wins. Within a hit window, the
// search descends through the first matching child in list order, which is the topmost. It stops
// at a window with no matching child or above a disabled child, so the disabled child's parent is
// returned.
HWND HitWindow(TPoint pt, const std::vector<HWND>* skip) {
  Desktop& d = D();
  for (HWND h : d.topLevel) {
    Wnd* w = WndOf(h);
    if (!w || !(w->style & WS_VISIBLE) || (w->style & WS_MINIMIZE) || IsSkipped(skip, h)) continue;
    // Click-through: layered and transparent.
    if ((w->exStyle & (WS_EX_LAYERED | WS_EX_TRANSPARENT)) == (WS_EX_LAYERED | WS_EX_TRANSPARENT)) continue;
    if (!ContainsInWindow(w, pt)) continue;
    if (w->perPixel && w->surface) {
      // Fully transparent pixels of a per-pixel layered window let the mouse through.
      const int x = pt.X - w->rect.Left, y = pt.Y - w->rect.Top;
      // The top byte of the pixel is its alpha. A zero alpha, or a point past the surface edge,
      // passes the point on to the windows below.
      if (x >= w->surface->Width() || y >= w->surface->Height() || (w->surface->GetPixel(x, y) >> 24) == 0) continue;
    }
    Wnd* cur = w;
    for (;;) {
      Wnd* next = nullptr;
      for (HWND c : cur->children) {
        Wnd* cw = WndOf(c);
        if (!cw || !(cw->style & WS_VISIBLE) || IsSkipped(skip, c)) continue;
        if (cw->exStyle & WS_EX_TRANSPARENT) continue;
        if (!ContainsInWindow(cw, pt)) continue;
        // The child must lie under the parent's client area too.
        TPoint cp = pt;
        // ClientOrigin is in screen coordinates, so cp becomes relative to cur's client area.
        const TPoint o = ClientOrigin(cur);
        cp.X -= o.X;
        cp.Y -= o.Y;
        if (!ClientRect0(cur).Contains(cp)) continue;
        next = cw;
        break;
      }
      if (!next || (next->style & WS_DISABLED)) break;
      cur = next;
    }
    if (IsSkipped(skip, cur->self)) continue;
    return cur->self;
  }
  return nullptr;
}

}  // namespace detail

// ---- device contexts -----------------------------------------------------------

namespace {

// Builds a DC and registers it in d.dcs, which owns it; the returned HDC is valid until ReleaseDC.
// While printing, it draws into the print target's surface, clipped by that target. Otherwise it
// draws into the root surface, clipped to w's visible region without its children. extra is in the
// DC's own coordinates and is offset by the device origin before use.
HDC MakeDC(Wnd* w, bool windowDC, const TRegion* extra, bool excludeExtra) {
  Desktop& d = D();
  std::unique_ptr<TDeviceContext> dc;
  // A window DC starts at the window's top-left, and a client DC at the client area's top-left
  // within the window.
  const TPoint clientOff = windowDC ? TPoint{0, 0} : w->client.TopLeft();
  if (w->printDC) {
    HDC t = w->printDC;
    dc = CreateMemoryDC(t->Surface());
    // printOrigin is in the target's logical coordinates, so the window's corner is mapped through
    // the target to surface pixels.
    const TPoint so = t->LogicalToSurface(TPoint{w->printOrigin.X + clientOff.X, w->printOrigin.Y + clientOff.Y});
    dc->SetDeviceOrigin(so);
    const TRect area = windowDC ? Bounds(so.X, so.Y, w->rect.Width(), w->rect.Height())
                                : Bounds(so.X, so.Y, w->client.Width(), w->client.Height());
    TRegion clip = t->EffectiveClip().Intersect(area);
    if (extra) {
      const TRegion e = extra->Offset(so.X, so.Y);
      clip = excludeExtra ? clip.Subtract(e) : clip.Intersect(e);
    }
    dc->SetSystemClip(clip);
  } else {
    Wnd* root = Root(w);
    EnsureSurface(root);
    dc = CreateMemoryDC(root->surface);
    const TRect wr = RectInRoot(w);
    const TPoint so{wr.Left + clientOff.X, wr.Top + clientOff.Y};
    dc->SetDeviceOrigin(so);
    TRegion clip;
    if (extra) {
      // Only the part asked for is worked out (a paint's update region).
      const TRegion e = extra->Offset(so.X, so.Y);
      clip = excludeExtra ? VisibleRgnInRoot(w, !windowDC, true).Subtract(e) : VisibleRgnInRoot(w, !windowDC, true, &e);
    } else {
      clip = VisibleRgnInRoot(w, !windowDC, true);
    }
    dc->SetSystemClip(clip);
  }
  HDC h = dc.get();
  // Print DCs are registered with no window, so releasing them marks no surface damage.
  d.dcs[h] = {w->printDC ? nullptr : w->self, std::move(dc)};
  return h;
}

}  // namespace

// Given a window, it returns a client DC clipped to the visible client area without child windows.
HDC GetDC(HWND hwnd) {
  if (!hwnd) {
    // A screen DC for measuring: it draws on a private 1x1 surface, so nothing
    // reaches the screen and nothing is read back from it.
    Desktop& d = D();
    auto dc = CreateMemoryDC(TSurface::Create(1, 1, TPixelFormat::pf32bit));
    HDC h = dc.get();
    d.dcs[h] = {nullptr, std::move(dc)};
    return h;
  }
  Wnd* w = WndOf(hwnd);
  return w ? MakeDC(w, false, nullptr, false) : nullptr;
}

HDC GetWindowDC(HWND hwnd) {
  Wnd* w = WndOf(hwnd);
  return w ? MakeDC(w, true, nullptr, false) : nullptr;
}

// clip counts only with DCX_INTERSECTRGN or DCX_EXCLUDERGN, and it is in the DC's own coordinates.
// When both flags are set, exclusion wins.
HDC GetDCEx(HWND hwnd, const TRegion* clip, DWORD flags) {
  Wnd* w = WndOf(hwnd);
  if (!w) return nullptr;
  const TRegion* extra = (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN)) ? clip : nullptr;
  return MakeDC(w, (flags & DCX_WINDOW) != 0, extra, (flags & DCX_EXCLUDERGN) != 0);
}

// The window argument is unused: the DC is found by its handle alone. An unknown or already
// released DC returns 0. The damage is the bounds of the whole system clip, that is, everything
// the DC could have drawn on.
int ReleaseDC(HWND, HDC dc) {
  Desktop& d = D();
  auto it = d.dcs.find(dc);
  if (it == d.dcs.end()) return 0;
  if (Wnd* w = WndOf(it->second.first)) {
    const auto& sys = dc->SystemClip();
    if (sys) MarkSurfaceDamage(Root(w), sys->Bounds());
  }
  d.dcs.erase(it);
  return 1;
}

// During printing, the whole client area is handed out with no erase and no validation. Otherwise
// the frame is painted first, and then the update state is taken and cleared.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
  Wnd* w = WndOf(hwnd);
  if (!w || !ps) return nullptr;
  if (w->printDC) {
    ps->hdc = MakeDC(w, false, nullptr, false);
    ps->fErase = false;
    ps->rcPaint = ClientRect0(w);
    return ps->hdc;
  }
  DispatchGuard call(w);
  if (w->ncPending) {
    SendNcPaint(w);
    if (call.Gone()) return nullptr;
  }
  // The update region is copied before it is cleared. Invalidations made by the paint handler then
  // gather in a fresh region and lead to a later paint.
  const TRegion upd = w->update;
  const bool erase = w->erasePending;
  w->update = TRegion();
  w->erasePending = false;
  w->internalPaint = false;
  HDC dc = MakeDC(w, false, &upd, false);
  ps->hdc = dc;
  ps->rcPaint = upd.Bounds();
  ps->fErase = erase;
  // fErase stays true when WM_ERASEBKGND returns 0, which tells the painter the background is
  // still unerased.
  if (erase) ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
  return dc;
}

// Releasing the DC marks its clip bounds as surface damage before the screen is notified.
bool EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
  if (!ps || !ps->hdc) return false;
  ReleaseDC(hwnd, ps->hdc);
  NotifyScreenChanged();
  return true;
}

// ---- invalidation --------------------------------------------------------------

namespace {

// Iterates over a copy, so a callback that adds or removes top-level windows does not disturb the
// loop.
template <class F>
void ForEachTopLevel(F f) {
  std::vector<HWND> all = D().topLevel;
  for (HWND h : all)
    if (Wnd* w = WndOf(h)) f(w);
}

// Paints synchronously. With update set, it sends WM_PAINT when there is work and then validates
// whatever the handler left. With update clear, it only erases a pending background, clipped to
// the update region, and keeps that region for a later paint. Children go bottom-most first, and
// each child checks its own chain.
void PaintNow(HWND h, bool update, bool children) {
  Wnd* w = WndOf(h);
  if (!w || !VisibleChain(w)) return;
  DispatchGuard call(w);
  if (w->ncPending) {
    SendNcPaint(w);
    if (call.Gone()) return;
  }
  if (update && (!w->update.IsEmpty() || w->internalPaint)) {
    SendMessage(h, WM_PAINT, 0, 0);
    if (call.Gone()) return;
    // A window that did not validate is validated now, so painting ends.
    if (!w->update.IsEmpty() || w->internalPaint) {
      w->update = TRegion();
      w->internalPaint = false;
      w->erasePending = false;
    }
  } else if (!update && w->erasePending) {
    HDC dc = MakeDC(w, false, &w->update, false);
    w->erasePending = false;
    SendMessage(h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    ReleaseDC(h, dc);
    if (call.Gone()) return;
  }
  if (children) {
    std::vector<HWND> kids = w->children;
    // The list is copied, so handlers that restack or destroy children do not disturb the walk.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) PaintNow(*it, update, true);
  }
}

}  // namespace

// A null hwnd invalidates every top-level window together with its children. For a given window,
// only that window's client area is invalidated, and r is in its client coordinates.
bool InvalidateRect(HWND hwnd, const TRect* r, bool erase) {
  if (!hwnd) {
    ForEachTopLevel([&](Wnd* w) { InvalidateClient(w, nullptr, erase, true); });
    return true;
  }
  Wnd* w = WndOf(hwnd);
  if (!w) return false;
  if (r) {
    TRegion rg(*r);
    InvalidateClient(w, &rg, erase, false);
  } else {
    InvalidateClient(w, nullptr, erase, false);
  }
  return true;
}

bool InvalidateRgn(HWND hwnd, const TRegion* rgn, bool erase) {
  Wnd* w = WndOf(hwnd);
  if (!w) return false;
  InvalidateClient(w, rgn, erase, false);
  return true;
}

// A rectangle only shrinks the update region, leaving the erase and internal-paint flags set. No
// rectangle clears the region and both flags.
bool ValidateRect(HWND hwnd, const TRect* r) {
  Wnd* w = WndOf(hwnd);
  if (!w) return false;
  if (r) {
    w->update = w->update.Subtract(TRegion(*r));
  } else {
    w->update = TRegion();
    w->erasePending = false;
    w->internalPaint = false;
  }
  return true;
}

// The third argument is ignored. The result is true only when the update region is non-empty.
bool GetUpdateRect(HWND hwnd, TRect* r, bool) {
  Wnd* w = WndOf(hwnd);
  if (!w) return false;
  if (r) *r = w->update.Bounds();
  return !w->update.IsEmpty();
}

// Succeeds even when the update region is empty.
bool GetUpdateRgn(HWND hwnd, TRegion& rgn) {
  Wnd* w = WndOf(hwnd);
  if (!w) return false;
  rgn = w->update;
  return true;
}

// Paints only this window: its children are not painted here.
bool UpdateWindow(HWND hwnd) {
  if (!WndOf(hwnd)) return false;
  PaintNow(hwnd, true, false);
  return true;
}

// rgn wins over r. The steps run in order: invalidate, internal paint, validate, no-erase, then
// immediate painting. So RDW_INVALIDATE together with RDW_VALIDATE leaves the area removed.
// RDW_ERASENOW without RDW_UPDATENOW only erases. A null hwnd applies the call to every top-level
// window with RDW_ALLCHILDREN added.
bool RedrawWindow(HWND hwnd, const TRect* r, const TRegion* rgn, UINT flags) {
  if (!hwnd) {
    ForEachTopLevel([&](Wnd* w) { RedrawWindow(w->self, r, rgn, flags | RDW_ALLCHILDREN); });
    return true;
  }
  Wnd* w = WndOf(hwnd);
  if (!w) return false;
  std::optional<TRegion> area;
  if (rgn)
    area = *rgn;
  else if (r)
    area = TRegion(*r);
  const bool all = (flags & RDW_ALLCHILDREN) != 0;
  if (flags & RDW_INVALIDATE) {
    InvalidateClient(w, area ? &*area : nullptr, (flags & RDW_ERASE) != 0, all);
    // RDW_FRAME queues only w's own frame.
    if ((flags & RDW_FRAME) && VisibleChain(w)) w->ncPending = true;
  }
  if (flags & RDW_INTERNALPAINT) w->internalPaint = true;
  if (flags & RDW_VALIDATE) {
    if (area)
      w->update = w->update.Subtract(*area);
    else
      w->update = TRegion();
    if (flags & RDW_NOFRAME) w->ncPending = false;
    if (flags & RDW_NOINTERNALPAINT) w->internalPaint = false;
  }
  if (flags & RDW_NOERASE) w->erasePending = false;
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) PaintNow(hwnd, (flags & RDW_UPDATENOW) != 0, all);
  return true;
}

// ---- printing ------------------------------------------------------------------

namespace detail {

// With WM_PRINTCLIENT, printDC is set for the time of a WM_PAINT, so that BeginPaint and GetDC
// draw into dc. With WM_PRINT, it prints the frame, the background, the client area and the
// children as the flags ask. The previous print state is saved and restored, so prints can nest.
LRESULT DefPrint(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  Wnd* w = WndOf(h);
  HDC dc = reinterpret_cast<HDC>(wp);
  if (!w || !dc) return 0;
  DispatchGuard call(w);
  if (msg == WM_PRINTCLIENT) {
    // dc's logical origin is the client origin here.
    HDC savedDC = w->printDC;
    const TPoint savedOrigin = w->printOrigin;
    w->printDC = dc;
    // MakeDC adds the client offset to printOrigin. Subtracting it here puts the client corner at
    // dc's logical (0,0). For example, a client at (4,30) gives printOrigin (-4,-30), and the sum
    // is (0,0).
    w->printOrigin = {-w->client.Left, -w->client.Top};
    SendMessage(h, WM_PAINT, wp, 0);
    w->printDC = savedDC;
    w->printOrigin = savedOrigin;
    return 0;
  }
  const UINT flags = UINT(lp);
  if ((flags & PRF_CHECKVISIBLE) && !IsWindowVisible(h)) return 0;
  const int save = SaveDC(dc);
  if (flags & PRF_NONCLIENT) {
    HDC savedDC = w->printDC;
    const TPoint savedOrigin = w->printOrigin;
    w->printDC = dc;
    // The frame is drawn with the window's top-left at dc's logical origin.
    w->printOrigin = {0, 0};
    SendMessage(h, WM_NCPAINT, 1, 0);
    w->printDC = savedDC;
    w->printOrigin = savedOrigin;
    // If the window was destroyed during WM_NCPAINT, dc's state is restored and nothing more is
    // printed.
    if (call.Gone()) {
      RestoreDC(dc, save);
      return 0;
    }
  }
  // From here on, dc's origin is the client corner. This is the origin child rectangles are
  // measured from, so each child is offset by its rect alone.
  OffsetViewportOrgEx(dc, w->client.Left, w->client.Top);
  IntersectClipRect(dc, 0, 0, w->client.Width(), w->client.Height());
  if (flags & PRF_ERASEBKGND) SendMessage(h, WM_ERASEBKGND, wp, 0);
  if ((flags & PRF_CLIENT) && !call.Gone()) SendMessage(h, WM_PRINTCLIENT, wp, LPARAM(flags));
  if ((flags & PRF_CHILDREN) && !call.Gone()) {
    std::vector<HWND> kids = w->children;
    // Children go bottom-most first, each with its own saved DC state, offset and clip to its
    // rectangle.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      Wnd* c = WndOf(*it);
      if (!c || !(c->style & WS_VISIBLE)) continue;
      const int s = SaveDC(dc);
      OffsetViewportOrgEx(dc, c->rect.Left, c->rect.Top);
      IntersectClipRect(dc, 0, 0, c->rect.Width(), c->rect.Height());
      SendMessage(*it, WM_PRINT, wp, LPARAM(flags));
      RestoreDC(dc, s);
    }
  }
  RestoreDC(dc, save);
  return 0;
}

}  // namespace detail

// Only reports that the message was sent; what the window drew is not checked.
bool PrintWindow(HWND hwnd, HDC dc, UINT prfFlags) {
  if (!WndOf(hwnd) || !dc) return false;
  SendMessage(hwnd, WM_PRINT, reinterpret_cast<WPARAM>(dc), LPARAM(prfFlags));
  return true;
}

// ---- regions -------------------------------------------------------------------

bool SetWindowRgn(HWND hwnd, std::optional<TRegion> rgn, bool redraw) {
  // The damage and parent repaint use the old shape, measured before the region is replaced. The
  // parent gets w's whole rectangle, which is already in the parent's client coordinates. With
  // redraw, the window and all its children are invalidated and the frame is painted at once.
  Wnd* w = WndOf(hwnd);
  if (!w) return false;
  const bool visible = VisibleChain(w);
  if (visible) {
    MarkDamage(ScreenRect(w));
    if (w->parent)
      if (Wnd* p = WndOf(w->parent)) {
        TRegion uncovered(w->rect);
        InvalidateClient(p, &uncovered, true, false);
      }
  }
  w->region = std::move(rgn);
  if (TDisplayBackend* b = BackendFor(w)) b->WindowRegionChanged(hwnd);
  if (visible && redraw) {
    w->ncPending = true;
    InvalidateClient(w, nullptr, true, true);
    SendNcPaint(w);
  }
  NotifyScreenChanged();
  return true;
}

// A window without a region gives RGN_ERROR, and rgn is left untouched.
int GetWindowRgn(HWND hwnd, TRegion& rgn) {
  Wnd* w = WndOf(hwnd);
  if (!w || !w->region) return RGN_ERROR;
  rgn = *w->region;
  return rgn.Type();
}

// ---- hit testing ---------------------------------------------------------------

HWND WindowFromPoint(TPoint p) { return HitWindow(p, nullptr); }

// p is in the parent's client coordinates, and a point outside the client area gives null. The
// first visible child in list order that contains p, within its region, is returned, whether it is
// disabled or not. When none does, the parent itself is returned.
HWND ChildWindowFromPoint(HWND parent, TPoint p) {
  Wnd* w = WndOf(parent);
  if (!w) return nullptr;
  if (!ClientRect0(w).Contains(p)) return nullptr;
  for (HWND c : w->children) {
    Wnd* cw = WndOf(c);
    if (!cw || !(cw->style & WS_VISIBLE)) continue;
    if (!cw->rect.Contains(p)) continue;
    if (cw->region && !cw->region->Contains(p.X - cw->rect.Left, p.Y - cw->rect.Top)) continue;
    return c;
  }
  return parent;
}

// ---- layered windows -----------------------------------------------------------

bool SetLayeredWindowAttributes(HWND hwnd, TColor key, BYTE alpha, DWORD flags) {
  // Only top-level windows with WS_EX_LAYERED qualify. Only the LWA_ALPHA and LWA_COLORKEY bits of
  // flags are kept.
  Wnd* w = WndOf(hwnd);
  if (!w || w->parent || !(w->exStyle & WS_EX_LAYERED)) return false;
  if (w->perPixel) {
    // Leaving per-pixel content: the window paints itself again.
    w->perPixel = false;
    InvalidateClient(w, nullptr, true, true);
    w->ncPending = true;
  }
  w->layeredAttr = true;
  w->layeredKey = key;
  w->layeredAlpha = alpha;
  w->layeredFlags = flags & (LWA_ALPHA | LWA_COLORKEY);
  MarkWindowDamage(w);
  if (TDisplayBackend* b = BackendFor(w)) b->WindowAlphaChanged(hwnd);
  NotifyScreenChanged();
  return true;
}

// Fails unless attributes are currently set, either here or by the constant-alpha or color-key
// modes of UpdateLayeredWindow.
bool GetLayeredWindowAttributes(HWND hwnd, TColor* key, BYTE* alpha, DWORD* flags) {
  Wnd* w = WndOf(hwnd);
  if (!w || !(w->exStyle & WS_EX_LAYERED) || !w->layeredAttr) return false;
  if (key) *key = w->layeredKey;
  if (alpha) *alpha = w->layeredAlpha;
  if (flags) *flags = w->layeredFlags;
  return true;
}

// It may move or resize the window first, without redraw. The surface is then cleared to 0, and
// src is copied from srcPt over sz. ULW_ALPHA with AC_SRC_ALPHA makes the window per-pixel.
// ULW_ALPHA alone sets a constant alpha, 255 without blend. ULW_COLORKEY alone sets a key. With
// neither flag, no layered attributes remain. ULW_ALPHA wins over ULW_COLORKEY.
bool UpdateLayeredWindow(HWND hwnd, const TPoint* pos, const TSize* size, HDC src, const TPoint* srcPt, TColor key,
                         const BLENDFUNCTION* blend, DWORD flags) {
  Wnd* w = WndOf(hwnd);
  if (!w || w->parent || !(w->exStyle & WS_EX_LAYERED)) return false;
  if (blend && blend->BlendOp != AC_SRC_OVER) return false;
  const TSize sz = size ? *size : TSize{w->rect.Width(), w->rect.Height()};
  if (sz.cx < 0 || sz.cy < 0) return false;
  const TPoint p = pos ? *pos : w->rect.TopLeft();
  DispatchGuard call(w);
  if (p != w->rect.TopLeft() || sz.cx != w->rect.Width() || sz.cy != w->rect.Height()) {
    SetWindowPos(hwnd, nullptr, p.X, p.Y, sz.cx, sz.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    // A window destroyed during the move fails the call.
    if (call.Gone()) return false;
  }
  EnsureSurface(w);
  if (src) {
    auto dc = CreateMemoryDC(w->surface);
    FillPixels(dc.get(), w->surface->BoundsRect(), 0);
    BitBlt(dc.get(), 0, 0, sz.cx, sz.cy, src, srcPt ? srcPt->X : 0, srcPt ? srcPt->Y : 0, SRCCOPY);
  }
  w->perPixel = false;
  w->layeredAttr = false;
  w->layeredFlags = 0;
  if (flags & ULW_ALPHA) {
    if (blend && (blend->AlphaFormat & AC_SRC_ALPHA)) {
      w->perPixel = true;
      w->perPixelAlpha = blend->SourceConstantAlpha;
    } else {
      w->layeredAttr = true;
      w->layeredAlpha = blend ? blend->SourceConstantAlpha : 255;
      w->layeredFlags = LWA_ALPHA;
    }
  } else if (flags & ULW_COLORKEY) {
    w->layeredAttr = true;
    w->layeredKey = key;
    w->layeredFlags = LWA_COLORKEY;
  }
  if (w->perPixel) {
    // The content is given, not painted.
    w->update = TRegion();
    w->erasePending = false;
    w->ncPending = false;
    w->internalPaint = false;
  }
  MarkWindowDamage(w);
  // Surface damage is marked only when new content was copied in.
  if (src) MarkSurfaceDamage(w, w->surface->BoundsRect());
  if (TDisplayBackend* b = BackendFor(w)) b->WindowAlphaChanged(hwnd);
  NotifyScreenChanged();
  return true;
}

// Only top-level windows qualify. An empty region means no blur. Setting the same value again
// succeeds with no damage. Asking for blur fails where it is unavailable, but clearing it always
// goes through.
bool SetWindowBlurBehind(HWND hwnd, const std::optional<TRegion>& region) {
  Wnd* w = WndOf(hwnd);
  if (!w || w->parent) return false;
  if (region && !BlurBehindAvailable()) return false;
  std::optional<TRegion> r = region;
  if (r && r->IsEmpty()) r.reset();
  if (r == w->blurBehind) return true;
  w->blurBehind = std::move(r);
  MarkWindowDamage(w);
  if (TDisplayBackend* b = BackendFor(w)) b->WindowBlurChanged(hwnd);
  NotifyScreenChanged();
  return true;
}

bool BlurBehindAvailable() {
  // Without a backend the compositor's framebuffer is the screen.
  const TDisplayBackend* b = DisplayBackend();
  return b == nullptr || b->BlursBehind();
}

}  // namespace vx

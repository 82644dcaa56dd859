// Placement: SetWindowPos, ShowWindow with minimize / maximize / restore, and
// coordinates.
#include <algorithm>
#include <optional>

#include "platform/win/internal.h"

namespace vx {

namespace detail {

// rect is relative to the parent's client origin, and ClientOrigin calls back here, so each call
// climbs one level up to the root. A parent that cannot be looked up leaves rect as it is.
TRect ScreenRect(const Wnd* w) {
  if (!w->parent) return w->rect;
  Wnd* p = D().Lookup(w->parent);
  if (!p) return w->rect;
  const TPoint o = ClientOrigin(p);
  return w->rect.Offset(o.X, o.Y);
}

// For example, a root at (100,50) with its client area at (4,30) has its client origin at (104,80)
// on screen.
TPoint ClientOrigin(const Wnd* w) {
  const TRect r = ScreenRect(w);
  return {r.Left + w->client.Left, r.Top + w->client.Top};
}

namespace {
// ScreenRect of w, and the client areas of its ancestors intersected (screen
// coordinates), in one walk up the tree.
TRect ScreenRectAndClip(const Wnd* w, std::optional<TRect>& clip) {
  if (!w->parent) return w->rect;
  const Wnd* p = D().Lookup(w->parent);
  if (!p) return w->rect;
  // Recurses first, so clip already holds every higher ancestor's client area before this parent's
  // is added. For a top-level window, clip stays unset.
  const TRect pr = ScreenRectAndClip(p, clip);
  const TPoint o{pr.Left + p->client.Left, pr.Top + p->client.Top};
  const TRect pc = Bounds(o.X, o.Y, p->client.Width(), p->client.Height());
  clip = clip ? IntersectRect(*clip, pc) : pc;
  return w->rect.Offset(o.X, o.Y);
}
}  // namespace

// A top-level window returns its whole rectangle. A child is cut to each ancestor's client area,
// but not by regions or siblings.
TRect VisibleBounds(const Wnd* w) {
  std::optional<TRect> clip;
  const TRect r = ScreenRectAndClip(w, clip);
  return clip ? IntersectRect(r, *clip) : r;
}

// Example: a child whose screen rectangle is {110,80,150,100}, under a root at (100,50), is at
// {10,30,50,60} in the root.
TRect RectInRoot(const Wnd* w) {
  const TRect s = ScreenRect(w);
  Wnd* root = Root(const_cast<Wnd*>(w));
  return s.Offset(-root->rect.Left, -root->rect.Top);
}

// Coordinates are clamped to ±kMaxWindowPosition and extents to [0, kMaxWindowExtent]. Negative
// sizes become 0.
void ClampPlacement(int& x, int& y, int& width, int& height) {
  x = std::clamp(x, -kMaxWindowPosition, kMaxWindowPosition);
  y = std::clamp(y, -kMaxWindowPosition, kMaxWindowPosition);
  width = std::clamp(width, 0, kMaxWindowExtent);
  height = std::clamp(height, 0, kMaxWindowExtent);
}

// Makes the client rectangle relative to the window, and collapses inverted edges to zero extent.
// Example: {110,80,90,200} in a window at (100,50) becomes {10,30,-10,150}, then {10,30,10,150}.
TRect NormalizeClient(TRect c, const TRect& windowRect) {
  c = c.Offset(-windowRect.Left, -windowRect.Top);
  if (c.Right < c.Left) c.Right = c.Left;
  if (c.Bottom < c.Top) c.Bottom = c.Top;
  return c;
}

}  // namespace detail

using namespace detail;

// ---- showing -------------------------------------------------------------------

namespace {

// The helpers of ShowWindow work on the window ShowWindow holds.

void ShowPlain(Wnd* w, const DispatchGuard& call, bool activate, bool zorder) {
  // WM_SHOWWINDOW goes only to a hidden window. A window that is not raised gets SWP_NOZORDER, so
  // HWND_TOP is ignored.
  const HWND hwnd = w->self;
  if (!(w->style & WS_VISIBLE)) {
    Send(hwnd, WM_SHOWWINDOW, TRUE, 0);
    if (call.Gone()) return;
  }
  UINT flags = SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE;
  if (!activate) flags |= SWP_NOACTIVATE;
  if (!zorder) flags |= SWP_NOZORDER;
  SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, flags);
}

// Records the rectangle only while the window is neither minimized nor maximized. The size from
// before the first minimize or maximize therefore survives a change between the two.
void SaveNormal(Wnd* w) {
  if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) {
    w->normalRect = w->rect;
    w->hasNormalRect = true;
  }
}

// The damage is marked while the old geometry still stands. The window is parked at
// (-32000,-32000) with its size kept. Another window is activated only if this one is still the
// active window afterwards.
void DoMinimize(Wnd* w, const DispatchGuard& call, bool activateOther) {
  const HWND hwnd = w->self;
  if (!(w->style & WS_MINIMIZE)) {
    SaveNormal(w);
    MarkWindowDamage(w);
    w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
    if (TDisplayBackend* b = BackendFor(w)) b->WindowStateChanged(hwnd);
  }
  if (!(w->style & WS_VISIBLE)) {
    Send(hwnd, WM_SHOWWINDOW, TRUE, 0);
    if (call.Gone()) return;
  }
  SetWindowPos(hwnd, nullptr, -32000, -32000, w->rect.Width(), w->rect.Height(),
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
  if (!call.Gone() && activateOther && D().active == hwnd) ActivateOther(w);
}

void DoMaximize(Wnd* w, const DispatchGuard& call, bool activate) {
  const HWND hwnd = w->self;
  SaveNormal(w);
  // The backend is told unless the window was already maximized and not minimized.
  const DWORD oldState = w->style & (WS_MINIMIZE | WS_MAXIMIZE);
  // A minimized window takes back its normal rectangle before WM_GETMINMAXINFO, so the handler
  // sees that geometry.
  if ((w->style & WS_MINIMIZE) && w->hasNormalRect) w->rect = w->normalRect;
  w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
  if (TDisplayBackend* b = BackendFor(w); b && oldState != WS_MAXIMIZE) b->WindowStateChanged(hwnd);
  MINMAXINFO mmi = DefaultMinMax(w);
  Send(hwnd, WM_GETMINMAXINFO, 0, ToLParam(&mmi));
  if (call.Gone()) return;
  if (!(w->style & WS_VISIBLE)) {
    Send(hwnd, WM_SHOWWINDOW, TRUE, 0);
    if (call.Gone()) return;
  }
  SetWindowPos(hwnd, HWND_TOP, mmi.ptMaxPosition.X, mmi.ptMaxPosition.Y, mmi.ptMaxSize.X, mmi.ptMaxSize.Y,
               SWP_FRAMECHANGED | SWP_SHOWWINDOW | (activate ? 0u : UINT(SWP_NOACTIVATE)));
}

// A minimized or maximized window gets its saved rectangle back, falling back to the current one,
// and the saved rectangle is then forgotten. A normal window is only shown and raised.
void DoRestore(Wnd* w, const DispatchGuard& call, bool activate) {
  const HWND hwnd = w->self;
  const bool wasMinMax = (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) != 0;
  if (!(w->style & WS_VISIBLE)) {
    Send(hwnd, WM_SHOWWINDOW, TRUE, 0);
    if (call.Gone()) return;
  }
  if (wasMinMax) {
    w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
    TRect r = w->hasNormalRect ? w->normalRect : w->rect;
    w->hasNormalRect = false;
    SetWindowPos(hwnd, HWND_TOP, r.Left, r.Top, r.Width(), r.Height(),
                 SWP_FRAMECHANGED | SWP_SHOWWINDOW | (activate ? 0u : UINT(SWP_NOACTIVATE)));
    // The backend learns of the restored state once the window is back in place.
    if (TDisplayBackend* b = BackendFor(WndOf(hwnd))) b->WindowStateChanged(hwnd);
  } else {
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | (activate ? 0u : UINT(SWP_NOACTIVATE)));
  }
}

}  // namespace

// Returns whether the window was visible before the call. SW_HIDE on a hidden window returns false
// at once. Commands not listed behave like SW_SHOW.
bool ShowWindow(HWND hwnd, int cmd) {
  Wnd* w = WndOf(hwnd);
  if (!w) return false;
  DispatchGuard call(w);
  const bool wasVisible = (w->style & WS_VISIBLE) != 0;
  switch (cmd) {
    case SW_HIDE:
      if (!wasVisible) return false;
      Send(hwnd, WM_SHOWWINDOW, FALSE, 0);
      if (call.Gone()) return true;
      SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE: DoMinimize(w, call, true); break;
    case SW_SHOWMAXIMIZED: DoMaximize(w, call, true); break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT: DoRestore(w, call, true); break;
    case SW_SHOWNA: ShowPlain(w, call, false, false); break;
    case SW_SHOWNOACTIVATE: ShowPlain(w, call, false, true); break;
    case SW_SHOW:
    default: ShowPlain(w, call, true, true); break;
  }
  return wasVisible;
}

// ---- coordinates -------------------------------------------------------------

bool GetWindowRect(HWND hwnd, TRect* r) {
  Wnd* w = WndOf(hwnd);
  if (!w || !r) return false;
  *r = ScreenRect(w);
  return true;
}

// The client rectangle always starts at (0,0).
bool GetClientRect(HWND hwnd, TRect* r) {
  Wnd* w = WndOf(hwnd);
  if (!w || !r) return false;
  *r = {0, 0, w->client.Width(), w->client.Height()};
  return true;
}

// The client area relative to the window's top-left corner.
bool GetClientAreaInWindow(HWND hwnd, TRect* r) {
  Wnd* w = WndOf(hwnd);
  if (!w || !r) return false;
  *r = w->client;
  return true;
}

bool ClientToScreen(HWND hwnd, TPoint* p) {
  Wnd* w = WndOf(hwnd);
  if (!w || !p) return false;
  const TPoint o = ClientOrigin(w);
  p->X += o.X;
  p->Y += o.Y;
  return true;
}

bool ScreenToClient(HWND hwnd, TPoint* p) {
  Wnd* w = WndOf(hwnd);
  if (!w || !p) return false;
  const TPoint o = ClientOrigin(w);
  p->X -= o.X;
  p->Y -= o.Y;
  return true;
}

// A null window stands for the screen, with origin (0,0). Each point moves by the difference of
// the client origins. For example, from an origin of (104,80) to one of (4,30), (1,1) becomes
// (101,51). pts must hold count points.
bool MapWindowPoints(HWND from, HWND to, TPoint* pts, int count) {
  TPoint a{0, 0}, b{0, 0};
  if (from) {
    Wnd* w = WndOf(from);
    if (!w) return false;
    a = ClientOrigin(w);
  }
  if (to) {
    Wnd* w = WndOf(to);
    if (!w) return false;
    b = ClientOrigin(w);
  }
  for (int i = 0; i < count; ++i) {
    pts[i].X += a.X - b.X;
    pts[i].Y += a.Y - b.Y;
  }
  return true;
}

bool MapWindowRect(HWND from, HWND to, TRect* r) {
  if (!r) return false;
  // Only the two corners are mapped, so the rectangle keeps its size.
  TPoint p[2] = {r->TopLeft(), r->BottomRight()};
  if (!MapWindowPoints(from, to, p, 2)) return false;
  *r = {p[0].X, p[0].Y, p[1].X, p[1].Y};
  return true;
}

// ---- SetWindowPos --------------------------------------------------------------

bool SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  Desktop& d = D();
  Wnd* w = WndOf(hwnd);
  if (!w) return false;
  DispatchGuard call(w);
  WINDOWPOS wp;
  wp.hwnd = hwnd;
  wp.hwndInsertAfter = insertAfter;
  // With SWP_NOMOVE or SWP_NOSIZE, the current values are filled in, so the handler always sees a
  // full placement.
  wp.x = (flags & SWP_NOMOVE) ? w->rect.Left : x;
  wp.y = (flags & SWP_NOMOVE) ? w->rect.Top : y;
  wp.cx = (flags & SWP_NOSIZE) ? w->rect.Width() : cx;
  wp.cy = (flags & SWP_NOSIZE) ? w->rect.Height() : cy;
  // These two flags are recomputed from the actual change at the end, so values passed in are
  // dropped.
  wp.flags = flags & ~(SWP_NOCLIENTSIZE | SWP_NOCLIENTMOVE);
  if (!(flags & SWP_NOSENDCHANGING)) {
    Send(hwnd, WM_WINDOWPOSCHANGING, 0, ToLParam(&wp));
    if (call.Gone()) return false;
  }
  // The handler may change flags, position and size, so everything below uses wp.
  flags = wp.flags;
  ClampPlacement(wp.x, wp.y, wp.cx, wp.cy);
  const TRect oldRect = w->rect;
  const TRect oldClient = w->client;
  const TRect newRect = Bounds(wp.x, wp.y, wp.cx, wp.cy);
  const bool moved = newRect.TopLeft() != oldRect.TopLeft();
  const bool sized = newRect.Width() != oldRect.Width() || newRect.Height() != oldRect.Height();
  const bool wasVisible = (w->style & WS_VISIBLE) != 0;
  const bool show = (flags & SWP_SHOWWINDOW) && !wasVisible;
  const bool hide = (flags & SWP_HIDEWINDOW) && wasVisible;

  TRect newClient = oldClient;
  // rgrc[0] is the new rectangle, rgrc[1] the old one and rgrc[2] the old client area, all in
  // parent coordinates. The handler's rgrc[0] becomes the new client area.
  if (sized || (flags & SWP_FRAMECHANGED)) {
    NCCALCSIZE_PARAMS p;
    p.rgrc[0] = newRect;
    p.rgrc[1] = oldRect;
    p.rgrc[2] = oldClient.Offset(oldRect.Left, oldRect.Top);
    p.lppos = &wp;
    Send(hwnd, WM_NCCALCSIZE, TRUE, ToLParam(&p));
    if (call.Gone()) return false;
    newClient = NormalizeClient(p.rgrc[0], newRect);
  }

  // Damage where the window was, and the parent area it uncovers. A child
  // moved without redrawing changes no pixel of its root's surface (a scroll
  // moved its pixels already), so the screen keeps what it shows.
  const bool screenChanges = !(w->parent && (flags & SWP_NOREDRAW));
  // Taken before the change, so the first damage and repaints use the old geometry.
  const bool chainVisibleBefore = VisibleChain(w);
  if (chainVisibleBefore && (moved || sized || hide || !(flags & SWP_NOZORDER) || newClient != oldClient)) {
    if (screenChanges) MarkDamage(VisibleBounds(w));
    if (w->parent && (moved || sized || hide) && !(flags & SWP_NOREDRAW)) {
      if (Wnd* p = WndOf(w->parent)) {
        // The old rectangle is already in the parent's client coordinates, so the parent repaints
        // the area left behind, with erase.
        TRegion uncovered(oldRect);
        InvalidateClient(p, &uncovered, true, false);
        // The siblings it covered show through there too.
        for (HWND s : std::vector<HWND>(p->children)) {
          Wnd* sw = WndOf(s);
          if (!sw || sw == w || !(sw->style & WS_VISIBLE) || !uncovered.Intersects(sw->rect)) continue;
          const int dx = sw->rect.Left + sw->client.Left, dy = sw->rect.Top + sw->client.Top;
          const TRegion part = uncovered.Offset(-dx, -dy);
          InvalidateClient(sw, &part, true, true);
          sw->ncPending = true;
        }
      }
    }
  }
  w->rect = newRect;
  w->client = newClient;
  if (!(flags & SWP_NOZORDER)) {
    Wnd* p = w->parent ? WndOf(w->parent) : nullptr;
    // A snapshot of the stacking, so the overlaps are repainted only if the order actually
    // changed.
    const auto before = p ? p->children : std::vector<HWND>{};
    ApplyZOrder(w, insertAfter);
    // A child restacked among overlapping siblings: what each of them shows
    // of the others changed, so the overlaps are painted again.
    if (p && before != p->children && chainVisibleBefore && !(flags & SWP_NOREDRAW)) {
      for (HWND s : std::vector<HWND>(p->children)) {
        Wnd* sw = WndOf(s);
        if (!sw || sw == w || !(sw->style & WS_VISIBLE)) continue;
        const TRect overlap = IntersectRect(sw->rect, w->rect);
        if (overlap.IsEmpty()) continue;
        for (Wnd* x : {w, sw}) {
          // The overlap is in the parent's client coordinates, and it is moved into each window's
          // own client coordinates.
          const TRegion part = TRegion(overlap).Offset(-(x->rect.Left + x->client.Left), -(x->rect.Top + x->client.Top));
          InvalidateClient(x, &part, true, true);
          x->ncPending = true;
        }
      }
    }
  }
  if (show) w->style |= WS_VISIBLE;
  if (hide) w->style &= ~WS_VISIBLE;
  // Only top-level windows own a surface, and it is resized only when the size changed or there
  // was none.
  if (!w->parent && (sized || !w->surface)) EnsureSurface(w);
  if (TDisplayBackend* b = BackendFor(w)) {
    if (moved || sized) b->WindowPlaced(hwnd, newRect);
    // A window that shows again is presented whole.
    if (show && w->surface && b->PresentsWindows()) w->hostDamage = TRegion(w->surface->BoundsRect());
    if (show || hide) b->WindowShown(hwnd, show);
  }

  const bool visibleNow = VisibleChain(w);
  // Damages the new position, after the old one was damaged above.
  if (visibleNow && screenChanges) MarkDamage(VisibleBounds(w));
  if (visibleNow && !(flags & SWP_NOREDRAW)) {
    const bool clientMoved = newClient.TopLeft() != oldClient.TopLeft();
    if (show || sized || (flags & SWP_FRAMECHANGED) || clientMoved) {
      w->ncPending = true;
      InvalidateClient(w, nullptr, true, true);
    } else if (moved && w->parent) {
      // A child moved on its parent's surface paints all of itself there.
      w->ncPending = true;
      InvalidateClient(w, nullptr, true, true);
    }
    if (show && w->parent) w->ncPending = true;
  }

  // Activation comes before the frame is painted.
  if (!w->parent && !(flags & SWP_NOACTIVATE) && visibleNow && CanActivate(w)) {
    Activate(hwnd, false);
    if (call.Gone()) return true;
  }
  if (hide) {
    if (d.active == hwnd) ActivateOther(w);
    if (call.Gone()) return true;
    // When a hidden child holds the focus, or contains the window that does, the focus moves to
    // its root.
    if (Wnd* f = WndOf(d.focus); f && f != w && IsDescendantOrSelf(w, f) && w->parent) SetFocus(Root(w)->self);
    else if (f && f == w && w->parent) SetFocus(Root(w)->self);
    if (call.Gone()) return true;
  }
  if (visibleNow && w->ncPending && !(flags & SWP_NOREDRAW)) {
    SendNcPaint(w);
    if (call.Gone()) return true;
  }

  // The flags sent with WM_WINDOWPOSCHANGED describe what really changed. For example, a frame
  // change with the rectangle unchanged carries SWP_NOMOVE and SWP_NOSIZE, but not
  // SWP_NOCLIENTSIZE if the client area resized.
  if (!moved && newClient.TopLeft() == oldClient.TopLeft()) wp.flags |= SWP_NOCLIENTMOVE;
  if (newClient.Width() == oldClient.Width() && newClient.Height() == oldClient.Height()) wp.flags |= SWP_NOCLIENTSIZE;
  if (!moved) wp.flags |= SWP_NOMOVE;
  if (!sized) wp.flags |= SWP_NOSIZE;
  Send(hwnd, WM_WINDOWPOSCHANGED, 0, ToLParam(&wp));
  NotifyScreenChanged();
  return true;
}

// Never changes the z-order or activation. A false repaint maps to SWP_NOREDRAW.
bool MoveWindow(HWND hwnd, int x, int y, int w, int h, bool repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : UINT(SWP_NOREDRAW)));
}

}  // namespace vx

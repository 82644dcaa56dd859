// The display backend seam: installing a backend, presenting each window's
// damage to it, what the host tells the window system, window kinds and icons.
#include "platform/win/display.h"

#include <algorithm>

#include "platform/core/sysutils.h"
#include "platform/win/internal.h"

namespace vx {

using namespace detail;

namespace {

// The installed backend, not owned by this file; while it is null, FlushDisplay returns at once
// and TracksWindowDamage reports false.
TDisplayBackend* g_backend = nullptr;
// Set for the length of a FlushDisplay call, so that a FlushDisplay reached again from inside
// PresentWindow or Flush returns at once instead of recursing.
bool g_flushing = false;
// The order of the top-level windows the backend was told last.
std::vector<HWND> g_lastOrder;

}  // namespace

namespace detail {

TDisplayBackend* Backend() { return g_backend; }

// Per-window host damage is kept only for a backend that presents each window on its own;
// HostExposed checks this before it adds any damage.
bool TracksWindowDamage() { return g_backend && g_backend->PresentsWindows(); }

// Layered windows take their mode in this order: per-pixel, then colour key, then constant alpha
// below 255. A window that is not layered keeps the defaults. Example: LWA_ALPHA 128 together with
// LWA_COLORKEY gives kColorKey with Alpha 128 and the key set; LWA_ALPHA 255 alone stays kOpaque
// with Alpha 255.
TWindowLayer WindowLayer(const Wnd* w) {
  TWindowLayer l;
  if (!(w->exStyle & WS_EX_LAYERED)) return l;
  const bool alpha = w->layeredAttr && (w->layeredFlags & LWA_ALPHA);
  const bool key = w->layeredAttr && (w->layeredFlags & LWA_COLORKEY);
  if (alpha) l.Alpha = w->layeredAlpha;
  if (key) l.Key = w->layeredKey;
  if (w->perPixel) {
    l.Mode = TLayerMode::kPerPixel;
    // The per-pixel alpha replaces any constant alpha that was set above.
    l.Alpha = w->perPixelAlpha;
  } else if (key) {
    l.Mode = TLayerMode::kColorKey;
  } else if (alpha && w->layeredAlpha != 255) {
    l.Mode = TLayerMode::kConstAlpha;
  }
  return l;
}

}  // namespace detail

// A child window or a stale handle gives nullopt. Kind goes through EffectiveWindowKind, so a
// top-level window is never described as kAuto.
std::optional<TTopLevelWindow> DescribeTopLevelWindow(HWND hwnd) {
  Wnd* w = WndOf(hwnd);
  if (!w || w->parent) return std::nullopt;
  TTopLevelWindow t;
  t.Handle = hwnd;
  t.Owner = w->owner;
  t.Rect = w->rect;
  t.Style = w->style;
  t.ExStyle = w->exStyle;
  t.Text = w->text;
  t.Kind = EffectiveWindowKind(hwnd);
  t.Icon = w->icon;
  t.Surface = w->surface;
  t.Region = w->region;
  t.Layer = WindowLayer(w);
  t.BlurBehind = w->blurBehind;
  return t;
}

TDisplayBackend* SetDisplayBackend(TDisplayBackend* backend) {
  TDisplayBackend* old = g_backend;
  g_backend = backend;
  // With the remembered order emptied, the first flush under the new backend sends
  // WindowsRestacked unless there are no top-level windows.
  g_lastOrder.clear();
  return old;
}

TDisplayBackend* DisplayBackend() { return g_backend; }

void FlushDisplay() {
  TDisplayBackend* b = g_backend;
  // This returns without a backend, while a flush is already running, or before any desktop
  // exists; HasDesktop is checked so that D() does not create a default desktop here.
  if (!b || g_flushing || !HasDesktop()) return;
  g_flushing = true;
  // The destructor clears g_flushing on every way out of this function.
  struct Reset {
    ~Reset() { g_flushing = false; }
  } reset;
  Desktop& d = D();
  if (b->PresentsWindows()) {
    // WindowsRestacked is sent only when the order differs from the one the backend was last told.
    if (d.topLevel != g_lastOrder) {
      g_lastOrder = d.topLevel;
      b->WindowsRestacked();
    }
    // A window whose painting is still to come is presented after it, so
    // that a half-painted frame never shows.
    const std::vector<HWND> order = d.topLevel;
    for (HWND h : order) {
      Wnd* w = WndOf(h);
      // A skipped window keeps its hostDamage, and a later flush presents it.
      if (!w || !(w->style & WS_VISIBLE) || (w->style & WS_MINIMIZE) || !w->surface || w->hostDamage.IsEmpty())
        continue;
      // Per-pixel layered windows are presented even when a paint is pending.
      if (!w->perPixel && FindPaintWindow(h)) continue;
      // Damage outside the surface is dropped. The stored damage is cleared before presenting, so
      // each rectangle is handed over once.
      const TRegion damage = w->hostDamage.Intersect(w->surface->BoundsRect());
      w->hostDamage = TRegion();
      if (!damage.IsEmpty()) b->PresentWindow(h, *w->surface, damage);
    }
  }
  // Flush is called for both kinds of backend, including one that does not present windows.
  b->Flush();
}

// ---- what the host tells the window system --------------------------------------

void HostWindowPlaced(HWND hwnd, const TRect& r) {
  Wnd* w = WndOf(hwnd);
  // Children and minimized windows are ignored. An unchanged rectangle returns early, so no
  // SetWindowPos messages are sent for it.
  if (!w || w->parent || (w->style & WS_MINIMIZE)) return;
  if (r == w->rect) return;
  // The window keeps its z-order and is not activated, as the header promises.
  SetWindowPos(hwnd, nullptr, r.Left, r.Top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void HostActivate(HWND hwnd) {
  Desktop& d = D();
  // A null handle deactivates the active window, if there is one.
  if (!hwnd) {
    if (d.active) Activate(nullptr, false);
    return;
  }
  Wnd* w = WndOf(hwnd);
  if (!w) return;
  // Activation goes to the root window. Nothing happens when the root is already active or
  // CanActivate refuses it.
  w = Root(w);
  if (d.active == w->self || !CanActivate(w)) return;
  Activate(w->self, false);
}

void HostExposed(HWND hwnd, const TRect& r) {
  Wnd* w = WndOf(hwnd);
  // The exposed rectangle is clipped to the surface. Nothing is recorded for a child, for a window
  // without a surface, or when no backend tracks damage.
  if (!w || w->parent || !w->surface || !TracksWindowDamage()) return;
  const TRect c = IntersectRect(r, w->surface->BoundsRect());
  if (!c.IsEmpty()) w->hostDamage.UnionWith(TRegion(c));
}

void HostCloseRequest(HWND hwnd) {
  if (Wnd* w = WndOf(hwnd); w && !w->parent) PostMessage(hwnd, WM_CLOSE);
}

void HostMinimize(HWND hwnd) {
  Wnd* w = WndOf(hwnd);
  // The message is posted only when the window is not already minimized; HostRestore below has the
  // matching check for a minimized window.
  if (w && !w->parent && !(w->style & WS_MINIMIZE)) PostMessage(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

void HostRestore(HWND hwnd) {
  Wnd* w = WndOf(hwnd);
  if (w && !w->parent && (w->style & WS_MINIMIZE)) PostMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
}

// Sizes are clamped to at least 1, so 0x0 becomes 1x1. An empty monitor list becomes one monitor
// whose work area is the whole screen. The first report replaces the default monitor even when
// nothing differs.
void HostScreenChanged(TSize screen, std::vector<TMonitorSpec> monitors) {
  Desktop& d = D();
  screen.cx = std::max(screen.cx, 1);
  screen.cy = std::max(screen.cy, 1);
  if (monitors.empty()) monitors.push_back({TRect{0, 0, screen.cx, screen.cy}, TRect{0, 0, screen.cx, screen.cy}});
  const bool sizeChanged = screen.cx != d.screen.cx || screen.cy != d.screen.cy;
  bool workChanged = monitors.size() != d.monitors.size();
  for (size_t i = 0; !workChanged && i < monitors.size(); ++i)
    workChanged = monitors[i].monitor != d.monitors[i].monitor || monitors[i].work != d.monitors[i].work;
  if (!sizeChanged && !workChanged && !d.defaultMonitor) return;
  d.defaultMonitor = false;
  d.monitors = std::move(monitors);
  d.SetScreen(screen.cx, screen.cy);
  // Maximized windows fill the new work area of their monitor.
  for (HWND h : std::vector<HWND>(d.topLevel)) {
    Wnd* w = WndOf(h);
    if (!w || !(w->style & WS_MAXIMIZE) || (w->style & WS_MINIMIZE)) continue;
    MINMAXINFO mmi = DefaultMinMax(w);
    SendMessage(h, WM_GETMINMAXINFO, 0, ToLParam(&mmi));
    if (!WndOf(h)) continue;
    SetWindowPos(h, nullptr, mmi.ptMaxPosition.X, mmi.ptMaxPosition.Y, mmi.ptMaxSize.X, mmi.ptMaxSize.Y,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  for (HWND h : d.topLevel) {
    // WM_DISPLAYCHANGE (32 bits per pixel, new size) is posted only when the size changed.
    // WM_SETTINGCHANGE for the work area is posted on every change that gets this far.
    if (sizeChanged) PostMessage(h, WM_DISPLAYCHANGE, 32, MAKELPARAM(screen.cx, screen.cy));
    PostMessage(h, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
  }
  NotifyScreenChanged();
}

namespace {

// Mouse events are queued and not handled here; ConvertNextInput turns them into messages later,
// in order.
void PushMouse(RawInput e) { D().raw.push_back(e); }

}  // namespace

void InjectMouseMoveIn(HWND host, TPoint screen) {
  RawInput e;
  e.kind = RawInput::Move;
  e.pt = screen;
  e.host = host;
  PushMouse(e);
}

void InjectMouseButtonIn(HWND host, TMouseButton button, bool down) {
  RawInput e;
  e.kind = RawInput::Button;
  e.button = button;
  e.down = down;
  e.host = host;
  PushMouse(e);
}

// This event has no host window, and its leave flag makes ConvertMouse target no window and skip
// the taskbar.
void InjectMouseLeave(TPoint screen) {
  RawInput e;
  e.kind = RawInput::Move;
  e.pt = screen;
  e.leave = true;
  PushMouse(e);
}

// ---- window kinds and icons -------------------------------------------------------

bool SetWindowKind(HWND hwnd, TWindowKind kind) {
  Wnd* w = WndOf(hwnd);
  if (!w) return false;
  // Setting the same kind again succeeds without notifying the backend.
  if (w->kind == kind) return true;
  w->kind = kind;
  // The backend that BackendFor gives for the window, if any, is told about the change.
  if (TDisplayBackend* b = BackendFor(w)) b->WindowStyleChanged(hwnd);
  return true;
}

TWindowKind GetWindowKind(HWND hwnd) {
  Wnd* w = WndOf(hwnd);
  return w ? w->kind : TWindowKind::kAuto;
}

// An explicit kind wins. Otherwise the order is: click-through layered or tool window gives
// kLayer; WS_EX_NOACTIVATE gives kTooltip when the lowercased class name contains "hint", else
// kPopupMenu; tool window gives kUtility; owned with WS_EX_DLGMODALFRAME gives kDialog; anything
// else gives kNormal.
TWindowKind EffectiveWindowKind(HWND hwnd) {
  Wnd* w = WndOf(hwnd);
  if (!w || w->parent) return TWindowKind::kAuto;
  if (w->kind != TWindowKind::kAuto) return w->kind;
  const DWORD ex = w->exStyle;
  if ((ex & WS_EX_TRANSPARENT) && (ex & (WS_EX_LAYERED | WS_EX_TOOLWINDOW))) return TWindowKind::kLayer;
  if (ex & WS_EX_NOACTIVATE) {
    const std::string cls = w->cls ? LowerCase(w->cls->cls.lpszClassName) : std::string();
    return cls.find("hint") != std::string::npos ? TWindowKind::kTooltip : TWindowKind::kPopupMenu;
  }
  if (ex & WS_EX_TOOLWINDOW) return TWindowKind::kUtility;
  if (w->owner && (ex & WS_EX_DLGMODALFRAME)) return TWindowKind::kDialog;
  return TWindowKind::kNormal;
}

// EffectiveWindowKind never derives kDropDown; a window gets it only through SetWindowKind.
bool IsPopupKind(TWindowKind k) {
  return k == TWindowKind::kPopupMenu || k == TWindowKind::kDropDown || k == TWindowKind::kTooltip ||
         k == TWindowKind::kLayer;
}

bool SetWindowIcon(HWND hwnd, TSurfacePtr icon) {
  Wnd* w = WndOf(hwnd);
  if (!w) return false;
  // A null icon clears the icon. A non-null icon that is not 32-bit or is empty is refused with
  // false, and the old icon stays.
  if (icon && (icon->Format() != TPixelFormat::pf32bit || icon->IsEmpty())) return false;
  w->icon = std::move(icon);
  if (TDisplayBackend* b = BackendFor(w)) b->WindowIconChanged(hwnd);
  return true;
}

TSurfacePtr GetWindowIcon(HWND hwnd) {
  Wnd* w = WndOf(hwnd);
  return w ? w->icon : nullptr;
}

}  // namespace vx

// Monitors, system parameters and metrics, and the default MINMAXINFO.
#include <algorithm>

#include "platform/win/internal.h"

namespace vx {

using namespace detail;

namespace detail {

// A child window gets its parent's client area, placed at (0, 0), as its maximized size and
// position. A top-level window gets the work area of the monitor nearest its rectangle. If the
// parent handle resolves to no Wnd, the area is an empty TRect. The track limits come from
// GetSystemMetrics, so the minimum is 1 and the maximum is at least 32767.
MINMAXINFO DefaultMinMax(const Wnd* w) {
  MINMAXINFO m;
  TRect area;
  if (w->parent) {
    Wnd* p = WndOf(w->parent);
    area = p ? TRect{0, 0, p->client.Width(), p->client.Height()} : TRect{};
  } else {
    MONITORINFO mi;
    GetMonitorInfo(MonitorFromRect(w->rect, MONITOR_DEFAULTTONEAREST), &mi);
    area = mi.rcWork;
  }
  m.ptMaxSize = {area.Width(), area.Height()};
  m.ptMaxPosition = area.TopLeft();
  m.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  m.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  return m;
}

// The upper bound is raised to the minimum when the maximum is below it, which keeps std::clamp's
// lo <= hi rule. For example, with a minimum of 100, a maximum of 50 and cx 30, this gives
// clamp(30, 100, 100) = 100.
TSize ClampToTrackSize(const MINMAXINFO& mmi, int cx, int cy) {
  const int maxX = std::max<int>(mmi.ptMinTrackSize.X, mmi.ptMaxTrackSize.X);
  const int maxY = std::max<int>(mmi.ptMinTrackSize.Y, mmi.ptMaxTrackSize.Y);
  return {std::clamp<int>(cx, mmi.ptMinTrackSize.X, maxX), std::clamp<int>(cy, mmi.ptMinTrackSize.Y, maxY)};
}

}  // namespace detail

// ---- monitors ----------------------------------------------------------------

namespace {

// A handle is a 1-based index into D().monitors, so that 0 remains the null handle. GetMonitorInfo
// subtracts the 1 again, and index 0 is the primary monitor.
HMONITOR MonitorHandle(size_t i) { return reinterpret_cast<HMONITOR>(uintptr_t(i + 1)); }

// Gives the squared distance from p to the nearest pixel inside r, with Right and Bottom treated
// as exclusive. For example, with Right 100 and p.X 105, dx = 105 - 100 + 1 = 6. A point inside r
// gives 0. The 64-bit math keeps the squares from overflowing.
int64_t DistanceSq(const TRect& r, TPoint p) {
  const int64_t dx = p.X < r.Left ? r.Left - p.X : p.X >= r.Right ? p.X - r.Right + 1 : 0;
  const int64_t dy = p.Y < r.Top ? r.Top - p.Y : p.Y >= r.Bottom ? p.Y - r.Bottom + 1 : 0;
  return dx * dx + dy * dy;
}

}  // namespace

// The first monitor that contains p wins. Otherwise the flags decide: null, the primary monitor,
// or, for any other value, the nearest monitor by DistanceSq. On a tie the lower index is kept,
// because the comparison is strict.
HMONITOR MonitorFromPoint(TPoint p, DWORD flags) {
  auto& mons = D().monitors;
  for (size_t i = 0; i < mons.size(); ++i)
    if (mons[i].monitor.Contains(p)) return MonitorHandle(i);
  if (flags == MONITOR_DEFAULTTONULL) return nullptr;
  if (flags == MONITOR_DEFAULTTOPRIMARY) return MonitorHandle(0);
  size_t best = 0;
  int64_t bestD = -1;
  for (size_t i = 0; i < mons.size(); ++i) {
    const int64_t dd = DistanceSq(mons[i].monitor, p);
    if (bestD < 0 || dd < bestD) {
      bestD = dd;
      best = i;
    }
  }
  return MonitorHandle(best);
}

// Picks the monitor with the largest intersection area, and an earlier monitor keeps a tie. When r
// overlaps none of them, it falls back to r's centre with the same flags. For example, {0, 0, 200,
// 100} looks up the point (100, 50).
HMONITOR MonitorFromRect(const TRect& r, DWORD flags) {
  auto& mons = D().monitors;
  int64_t bestArea = 0;
  size_t best = 0;
  for (size_t i = 0; i < mons.size(); ++i) {
    const TRect x = IntersectRect(mons[i].monitor, r);
    const int64_t a = int64_t(x.Width()) * x.Height();
    if (!x.IsEmpty() && a > bestArea) {
      bestArea = a;
      best = i;
    }
  }
  if (bestArea > 0) return MonitorHandle(best);
  return MonitorFromPoint({r.Left + r.Width() / 2, r.Top + r.Height() / 2}, flags);
}

// For an unknown window, this gives null only with MONITOR_DEFAULTTONULL and the primary monitor
// otherwise. It goes by the root window. A minimized root with a saved normal rectangle is placed
// by that rectangle, so it reports the monitor it will be restored on.
HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags) {
  Wnd* w = WndOf(hwnd);
  if (!w) return flags == MONITOR_DEFAULTTONULL ? nullptr : MonitorHandle(0);
  Wnd* root = Root(w);
  TRect r = root->rect;
  if ((root->style & WS_MINIMIZE) && root->hasNormalRect) r = root->normalRect;
  return MonitorFromRect(r, flags);
}

bool GetMonitorInfo(HMONITOR monitor, MONITORINFO* info) {
  auto& mons = D().monitors;
  const uintptr_t v = reinterpret_cast<uintptr_t>(monitor);
  // Only handles 1 through monitors.size() resolve. Handle 1 is flagged as primary.
  if (!info || v == 0 || v > mons.size()) return false;
  info->rcMonitor = mons[v - 1].monitor;
  info->rcWork = mons[v - 1].work;
  info->dwFlags = v == 1 ? DWORD(MONITORINFOF_PRIMARY) : 0u;
  return true;
}

std::vector<HMONITOR> EnumDisplayMonitors() {
  std::vector<HMONITOR> out;
  for (size_t i = 0; i < D().monitors.size(); ++i) out.push_back(MonitorHandle(i));
  return out;
}

// Only pv is checked, and the other arguments are ignored. The work area is that of the first
// monitor. An action not listed returns false and leaves pv untouched.
bool SystemParametersInfo(UINT action, UINT, void* pv, UINT) {
  if (!pv) return false;
  switch (action) {
    case SPI_GETWORKAREA: *static_cast<TRect*>(pv) = D().monitors.front().work; return true;
    case SPI_GETDRAGFULLWINDOWS: *static_cast<BOOL*>(pv) = TRUE; return true;
    case SPI_GETWHEELSCROLLLINES: *static_cast<UINT*>(pv) = 3; return true;
    case SPI_GETMENUANIMATION:
    case SPI_GETMENUFADE:
    case SPI_GETCOMBOBOXANIMATION:
    case SPI_GETDROPSHADOW:
    case SPI_GETFLATMENU:
    case SPI_GETHIGHCONTRAST: *static_cast<BOOL*>(pv) = FALSE; return true;
    default: return false;
  }
}

int GetSystemMetrics(int index) {
  Desktop& d = D();
  // virt is the union of all monitor rectangles, starting from the primary one, and it is built
  // again on every call.
  const TRect& prim = d.monitors.front().monitor;
  TRect virt = prim;
  for (auto& m : d.monitors) virt = UnionRect(virt, m.monitor);
  switch (index) {
    case SM_CXSCREEN: return prim.Width();
    case SM_CYSCREEN: return prim.Height();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 17;
    case SM_CYCAPTION: return 19;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYMENU: return 20;
    case SM_CXFULLSCREEN: return d.monitors.front().work.Width();
    // Subtracts a caption height of 19, the same value SM_CYCAPTION returns.
    case SM_CYFULLSCREEN: return d.monitors.front().work.Height() - 19;
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_CXSMSIZE:
    case SM_CYSMSIZE: return 13;
    case SM_CYSMCAPTION: return 15;
    case SM_CXMENUSIZE:
    case SM_CYMENUSIZE: return 19;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXMINTRACK:
    case SM_CYMINTRACK: return 1;
    // This is the virtual width plus 8, but never below 32767. A 3840-wide desktop gives max(3848,
    // 32767) = 32767, so the sum only wins beyond 32759.
    case SM_CXMAXTRACK: return std::max(virt.Width() + 8, 32767);
    case SM_CYMAXTRACK: return std::max(virt.Height() + 8, 32767);
    case SM_CXMAXIMIZED: return d.monitors.front().work.Width();
    case SM_CYMAXIMIZED: return d.monitors.front().work.Height();
    case SM_CXMINIMIZED: return 160;
    case SM_CYMINIMIZED: return 28;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXDRAG:
    case SM_CYDRAG: return 4;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING: return 75;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK: return 13;
    case SM_MOUSEWHEELPRESENT: return 1;
    case SM_SWAPBUTTON: return 0;
    case SM_XVIRTUALSCREEN: return virt.Left;
    case SM_YVIRTUALSCREEN: return virt.Top;
    case SM_CXVIRTUALSCREEN: return virt.Width();
    case SM_CYVIRTUALSCREEN: return virt.Height();
    case SM_CMONITORS: return int(d.monitors.size());
    // An index not listed gives 0.
    default: return 0;
  }
}

}  // namespace vx

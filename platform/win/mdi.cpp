// Multiple-document windows: the MDI client window class and the default
// handling of its MDI children (activation, the maximized state handed on,
// icon slots, next / tile / cascade).
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/win/internal.h"
#include "platform/win/window.h"

namespace vx {

namespace {

// Where the window system parks a minimized window.
constexpr int kParked = -32000;

struct ClientState {
  HWND active = nullptr;
  bool arranging = false;  // icon slots being given: the children's WM_SIZE do not arrange again
};

std::unordered_map<HWND, ClientState>& Clients() {
  static std::unordered_map<HWND, ClientState> clients;
  return clients;
}

ClientState* StateOf(HWND client) {
  auto it = Clients().find(client);
  return it == Clients().end() ? nullptr : &it->second;
}

bool IsMDIChildWindow(HWND h) { return IsWindow(h) && (GetWindowLong(h, GWL_EXSTYLE) & WS_EX_MDICHILD) != 0; }

// The client of an MDI child, or null.
HWND ClientOf(HWND child) {
  if (!IsMDIChildWindow(child)) return nullptr;
  HWND p = GetParent(child);
  return StateOf(p) ? p : nullptr;
}

// The MDI children of client, top of the z-order first.
std::vector<HWND> Children(HWND client, bool visibleOnly) {
  std::vector<HWND> list;
  for (HWND h : GetChildWindows(client))
    if (IsMDIChildWindow(h) && (!visibleOnly || (GetWindowLong(h, GWL_STYLE) & WS_VISIBLE))) list.push_back(h);
  return list;
}

void ActivateChild(HWND client, HWND child) {
  ClientState* st = StateOf(client);
  if (!st) return;
  if (child && GetParent(child) != client) return;
  HWND old = IsWindow(st->active) ? st->active : nullptr;
  if (child == old) {
    if (child && GetFocus() != child && !IsChild(child, GetFocus()) && GetActiveWindow() == GetAncestor(client, GA_ROOT))
      SetFocus(child);
    return;
  }
  const bool handOnMaximized = old && child && IsZoomed(old) && !IsZoomed(child);
  st->active = child;
  if (old) {
    SendMessage(old, WM_NCACTIVATE, FALSE, HandleToLParam(child));
    SendMessage(old, WM_MDIACTIVATE, HandleToWParam(old), HandleToLParam(child));
    if (handOnMaximized && IsWindow(old)) ShowWindow(old, SW_RESTORE);
  }
  st = StateOf(client);
  if (!st || st->active != child || !IsWindow(child)) return;
  if (handOnMaximized) ShowWindow(child, SW_SHOWMAXIMIZED);
  SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SendMessage(child, WM_NCACTIVATE, TRUE, HandleToLParam(old));
  SendMessage(child, WM_MDIACTIVATE, HandleToWParam(old), HandleToLParam(child));
  SendMessage(child, WM_CHILDACTIVATE);
  if (IsWindow(child) && GetActiveWindow() == GetAncestor(client, GA_ROOT)) {
    HWND f = GetFocus();
    if (f != child && !IsChild(child, f)) SetFocus(child);
  }
}

// The child after (or before) `from` in the z-order of the visible ones;
// minimized children count unless skipMinimized.
HWND NextChild(HWND client, HWND from, bool previous, bool skipMinimized) {
  std::vector<HWND> list;
  for (HWND h : Children(client, true))
    if (h == from || !skipMinimized || !IsIconic(h)) list.push_back(h);
  if (list.empty()) return nullptr;
  auto it = std::find(list.begin(), list.end(), from);
  if (it == list.end()) return list.front();
  if (list.size() == 1) return nullptr;
  if (previous) return *(it == list.begin() ? list.end() - 1 : it - 1);
  return *(it + 1 == list.end() ? list.begin() : it + 1);
}

void MDINext(HWND client, HWND from, bool previous) {
  ClientState* st = StateOf(client);
  if (!st) return;
  if (!from) from = st->active;
  HWND next = NextChild(client, from, previous, false);
  if (!next || next == from) return;
  ActivateChild(client, next);
  // Going forward, the child left goes to the bottom, so that repeating the
  // command visits every child.
  if (!previous && IsWindow(from) && StateOf(client) && StateOf(client)->active == next)
    SetWindowPos(from, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

TRect RectInParent(HWND h) {
  TRect r;
  GetWindowRect(h, &r);
  MapWindowRect(nullptr, GetParent(h), &r);
  return r;
}

// The client above the icons in their slots.
TRect ArrangeArea(HWND client) {
  TRect r;
  GetClientRect(client, &r);
  for (HWND h : Children(client, true)) {
    if (!IsIconic(h)) continue;
    const TRect ir = RectInParent(h);
    if (ir.Left > kParked) r.Bottom = std::max(r.Top, std::min(r.Bottom, ir.Top));
  }
  return r;
}

std::vector<HWND> Icons(HWND client) {
  std::vector<HWND> icons;
  for (HWND h : Children(client, true))
    if (IsIconic(h)) icons.push_back(h);
  return icons;
}

// Packs the icons into the slots along the bottom, keeping their order
// (bottom row first, left to right; icons still parked come last).
void IconArrange(HWND client) {
  ClientState* st = StateOf(client);
  if (!st || st->arranging) return;
  st->arranging = true;
  TRect cr;
  GetClientRect(client, &cr);
  const int sw = GetSystemMetrics(SM_CXMINIMIZED), sh = GetSystemMetrics(SM_CYMINIMIZED);
  std::vector<std::pair<TRect, HWND>> icons;
  for (HWND h : Icons(client)) icons.emplace_back(RectInParent(h), h);
  std::stable_sort(icons.begin(), icons.end(), [](const auto& x, const auto& y) {
    const bool px = x.first.Left <= kParked, py = y.first.Left <= kParked;
    if (px != py) return py;
    if (x.first.Top != y.first.Top) return x.first.Top > y.first.Top;
    return x.first.Left < y.first.Left;
  });
  int x = 0, y = cr.Height() - sh;
  for (const auto& icon : icons) {
    SetWindowPos(icon.second, nullptr, x, y, sw, sh, SWP_NOZORDER | SWP_NOACTIVATE);
    x += sw;
    if (x + sw > cr.Width() && x > 0) {
      x = 0;
      y -= sh;
    }
  }
  if (ClientState* s = StateOf(client)) s->arranging = false;
}

// A child just minimized takes the first free slot: the bottom row from the
// left, then the rows above.
void PlaceIcon(HWND client, HWND child) {
  ClientState* st = StateOf(client);
  if (!st || st->arranging) return;
  TRect cr;
  GetClientRect(client, &cr);
  const int sw = GetSystemMetrics(SM_CXMINIMIZED), sh = GetSystemMetrics(SM_CYMINIMIZED);
  std::vector<TPoint> taken;
  for (HWND h : Icons(client))
    if (h != child) taken.push_back(RectInParent(h).TopLeft());
  const int firstRow = cr.Height() - sh;
  int x = 0, y = firstRow;
  while (std::find(taken.begin(), taken.end(), TPoint{x, y}) != taken.end()) {
    x += sw;
    if (x + sw > cr.Width()) {
      x = 0;
      y -= sh;
    }
    if (y < 0) {
      y = firstRow;
      break;
    }
  }
  st->arranging = true;
  SetWindowPos(child, nullptr, x, y, sw, sh, SWP_NOZORDER | SWP_NOACTIVATE);
  if (ClientState* s = StateOf(client)) s->arranging = false;
}

// Windows to tile or cascade: visible, not minimized (nor disabled when asked),
// top of the z-order first. A maximized child is restored first.
std::vector<HWND> ArrangedChildren(HWND client, bool skipDisabled) {
  std::vector<HWND> list;
  for (HWND h : Children(client, true)) {
    if (IsIconic(h) || (skipDisabled && !IsWindowEnabled(h))) continue;
    if (IsZoomed(h)) ShowWindow(h, SW_RESTORE);
    list.push_back(h);
  }
  return list;
}

void Tile(HWND client, UINT flags) {
  std::vector<HWND> list = ArrangedChildren(client, (flags & MDITILE_SKIPDISABLED) != 0);
  const int n = int(list.size());
  if (n == 0) return;
  const TRect area = ArrangeArea(client);
  // Up to three windows side by side (vertical) or one above the other
  // (horizontal); more in a grid of ceil(sqrt(n)) lines, the last lines
  // taking one window more when they do not divide evenly.
  const int lines = n <= 3 ? n : int(std::ceil(std::sqrt(double(n))));
  const bool vertical = !(flags & MDITILE_HORIZONTAL);
  const int along = vertical ? area.Width() : area.Height();
  const int across = vertical ? area.Height() : area.Width();
  int k = 0;
  for (int line = 0; line < lines; ++line) {
    const int inLine = n / lines + (line >= lines - n % lines ? 1 : 0);
    const int a0 = along * line / lines, a1 = along * (line + 1) / lines;
    for (int j = 0; j < inLine; ++j, ++k) {
      const int b0 = across * j / inLine, b1 = across * (j + 1) / inLine;
      const TRect r = vertical ? TRect{area.Left + a0, area.Top + b0, area.Left + a1, area.Top + b1}
                               : TRect{area.Left + b0, area.Top + a0, area.Left + b1, area.Top + a1};
      SetWindowPos(list[size_t(k)], nullptr, r.Left, r.Top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
}

void Cascade(HWND client, UINT flags) {
  std::vector<HWND> list = ArrangedChildren(client, (flags & MDITILE_SKIPDISABLED) != 0);
  if (list.empty()) return;
  const TRect area = ArrangeArea(client);
  // Three quarters of the area each, stepped down by a caption and a frame,
  // starting again at the top left when the next step would leave the area;
  // the top of the z-order comes last, in front.
  const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
  const int w = std::max(1, area.Width() * 3 / 4), h = std::max(1, area.Height() * 3 / 4);
  int i = 0;
  for (auto it = list.rbegin(); it != list.rend(); ++it, ++i) {
    int off = i * step;
    if (off + h > area.Height() || off + w > area.Width()) {
      i = 0;
      off = 0;
    }
    SetWindowPos(*it, nullptr, area.Left + off, area.Top + off, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// A child goes (hidden, minimized or destroyed) while active: the next one
// takes over, or none.
void ChildLeaving(HWND client, HWND child, bool skipMinimized) {
  ClientState* st = StateOf(client);
  if (!st || st->active != child) return;
  HWND next = NextChild(client, child, false, skipMinimized);
  if (next == child) next = nullptr;
  ActivateChild(client, next);
}

LRESULT ClientProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_NCCREATE:
      Clients()[hwnd] = ClientState{};
      return DefWindowProc(hwnd, msg, wp, lp);
    case WM_NCDESTROY:
      Clients().erase(hwnd);
      return 0;
    case WM_MDIACTIVATE:
      ActivateChild(hwnd, reinterpret_cast<HWND>(wp));
      return 0;
    case WM_MDIGETACTIVE: {
      ClientState* st = StateOf(hwnd);
      HWND a = st && IsWindow(st->active) ? st->active : nullptr;
      if (auto* maximized = FromLParam<BOOL>(lp)) *maximized = a && IsZoomed(a);
      return HandleToLParam(a);
    }
    case WM_MDINEXT:
      MDINext(hwnd, reinterpret_cast<HWND>(wp), lp != 0);
      return 0;
    case WM_MDIMAXIMIZE:
      if (GetParent(reinterpret_cast<HWND>(wp)) == hwnd) ShowWindow(reinterpret_cast<HWND>(wp), SW_SHOWMAXIMIZED);
      return 0;
    case WM_MDIRESTORE:
      if (GetParent(reinterpret_cast<HWND>(wp)) == hwnd) ShowWindow(reinterpret_cast<HWND>(wp), SW_RESTORE);
      return 0;
    case WM_MDIDESTROY:
      if (GetParent(reinterpret_cast<HWND>(wp)) == hwnd) DestroyWindow(reinterpret_cast<HWND>(wp));
      return 0;
    case WM_MDITILE:
      Tile(hwnd, UINT(wp));
      return 1;
    case WM_MDICASCADE:
      Cascade(hwnd, UINT(wp));
      return 1;
    case WM_MDIICONARRANGE:
      IconArrange(hwnd);
      return 0;
    case WM_PARENTNOTIFY:
      // The active child going hands the activation on. A child freed with
      // its form does not see its own WM_DESTROY (its procedure is gone);
      // this comes first either way.
      if (LOWORD(uintptr_t(wp)) == WM_DESTROY) ChildLeaving(hwnd, reinterpret_cast<HWND>(lp), false);
      return DefWindowProc(hwnd, msg, wp, lp);
    case WM_SIZE: {
      const int w = LOWORD(uintptr_t(lp)), h = HIWORD(uintptr_t(lp));
      for (HWND c : Children(hwnd, false))
        if (IsZoomed(c)) SetWindowPos(c, nullptr, 0, 0, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
      IconArrange(hwnd);
      return 0;
    }
    default:
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

}  // namespace

namespace detail {

bool InInactiveMDIChild(HWND h) {
  for (; h; h = GetParent(h)) {
    if (!(GetWindowLong(h, GWL_STYLE) & WS_CHILD)) return false;
    if (HWND client = ClientOf(h)) return StateOf(client)->active != h;
  }
  return false;
}

}  // namespace detail

const std::string& MDIClientClassName() {
  static const std::string name = "MDIClient";
  WNDCLASS wc;
  if (!GetClassInfo(name, &wc)) {
    wc = WNDCLASS{};
    wc.lpszClassName = name;
    wc.lpfnWndProc = &ClientProc;
    wc.hbrBackground = clAppWorkSpace;
    RegisterClass(wc);
  }
  return name;
}

LRESULT DefMDIChildProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  HWND client = ClientOf(hwnd);
  if (!client) return DefWindowProc(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_MOUSEACTIVATE: {
      const LRESULT r = DefWindowProc(hwnd, msg, wp, lp);
      if (r == MA_ACTIVATE || r == MA_ACTIVATEANDEAT) ActivateChild(client, hwnd);
      return r;
    }
    case WM_CHILDACTIVATE:
      ActivateChild(client, hwnd);
      return 0;
    case WM_SETFOCUS: {
      const ClientState* st = StateOf(client);
      if (st && st->active != hwnd) ActivateChild(client, hwnd);
      return DefWindowProc(hwnd, msg, wp, lp);
    }
    case WM_WINDOWPOSCHANGED: {
      // A minimize parks the window off the client: it goes to its slot.
      const LRESULT r = DefWindowProc(hwnd, msg, wp, lp);
      const ClientState* st = StateOf(client);
      const auto* pos = FromLParam<WINDOWPOS>(lp);
      if (st && !st->arranging && pos && IsIconic(hwnd) && pos->x <= kParked && pos->y <= kParked) {
        PlaceIcon(client, hwnd);
        ChildLeaving(client, hwnd, true);
      }
      return r;
    }
    case WM_SHOWWINDOW:
      if (!wp) ChildLeaving(client, hwnd, false);
      return DefWindowProc(hwnd, msg, wp, lp);
    case WM_DESTROY:
      ChildLeaving(client, hwnd, false);
      return DefWindowProc(hwnd, msg, wp, lp);
    case WM_SYSCOMMAND:
      switch (UINT(wp) & 0xFFF0) {
        case SC_NEXTWINDOW: MDINext(client, hwnd, false); return 0;
        case SC_PREVWINDOW: MDINext(client, hwnd, true); return 0;
        default: break;
      }
      return DefWindowProc(hwnd, msg, wp, lp);
    default:
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

}  // namespace vx

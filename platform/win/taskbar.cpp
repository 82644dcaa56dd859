// The virtual screen's task bar, drawn in the task-bar strip below the
// primary monitor's work area: a button for each visible (or minimized)
// top-level window that would have one, and the notification area with the
// icons at its right end. It lies below every window; the mouse that no
// window takes there goes to it.
#include <cstring>

#include "platform/gfx/font.h"
#include "platform/gfx/text.h"
#include "platform/win/internal.h"
#include "platform/win/notify_icon.h"

namespace vx {

using namespace detail;

namespace {

constexpr int kButtonMaxWidth = 180;
constexpr int kIconSlot = 24;
constexpr int kIconSize = 16;
constexpr uint32_t kBarPixel = 0xFF26323Eu;
constexpr uint32_t kBarLinePixel = 0xFF4C5E70u;
constexpr uint32_t kButtonPixel = 0xFF36495Cu;
constexpr uint32_t kActivePixel = 0xFF52708Eu;
constexpr uint32_t kMinimizedPixel = 0xFF2E3C4Au;
constexpr uint32_t kTrayPixel = 0xFF1D2731u;

struct Layout {
  TRect strip;  // screen coordinates
  std::vector<std::pair<HWND, TRect>> buttons;  // strip coordinates
  TRect tray;
  std::vector<TRect> icons;  // strip coordinates, as D().notifyIcons
};

TRect Strip() {
  const Desktop& d = D();
  // A backend that shows windows on a desktop of its own has that desktop's
  // task bar.
  if (d.monitors.empty() || (Backend() && Backend()->PresentsWindows())) return {};
  const TMonitorSpec& m = d.monitors.front();
  if (m.work.Bottom >= m.monitor.Bottom) return {};
  return {m.monitor.Left, m.work.Bottom, m.monitor.Right, m.monitor.Bottom};
}

// A window with a task-bar button: shown (or minimized), top-level, not
// owned, not a tool window, one that can be activated.
bool HasButton(const Wnd* w) {
  return w && !w->parent && !w->destroying && (w->style & WS_VISIBLE) && !w->owner &&
         !(w->exStyle & (WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE));
}

// Buttons in the order their windows were first shown.
std::vector<HWND> ButtonWindows() {
  static std::vector<HWND> order;
  Desktop& d = D();
  std::erase_if(order, [](HWND h) { return !HasButton(WndOf(h)); });
  for (auto it = d.topLevel.rbegin(); it != d.topLevel.rend(); ++it)
    if (HasButton(WndOf(*it)) && std::find(order.begin(), order.end(), *it) == order.end()) order.push_back(*it);
  return order;
}

Layout MakeLayout() {
  Layout l;
  l.strip = Strip();
  if (l.strip.IsEmpty()) return l;
  const int w = l.strip.Width(), h = l.strip.Height();
  const int n = int(D().notifyIcons.size());
  const int trayW = n ? n * kIconSlot + 8 : 0;
  l.tray = {w - 2 - trayW, 3, w - 2, h - 3};
  for (int i = 0; i < n; ++i) {
    const int x = l.tray.Left + 4 + i * kIconSlot, y = (h - kIconSlot) / 2;
    l.icons.push_back({x, y, x + kIconSlot, y + kIconSlot});
  }
  const std::vector<HWND> wins = ButtonWindows();
  if (wins.empty()) return l;
  const int room = l.tray.Left - 6;
  const int bw = std::min(kButtonMaxWidth, room / int(wins.size()) - 2);
  for (size_t i = 0; i < wins.size() && bw > 8; ++i) {
    const int x = 2 + int(i) * (bw + 2);
    l.buttons.push_back({wins[i], {x, 3, x + bw, h - 3}});
  }
  return l;
}

// What the task bar shows, as text: it is drawn again when this changes.
std::string StateKey(const Layout& l) {
  const Desktop& d = D();
  std::string k = std::to_string(l.strip.Left) + "," + std::to_string(l.strip.Top) + "," +
                  std::to_string(l.strip.Right) + "," + std::to_string(l.strip.Bottom) + ";";
  for (const auto& [h, r] : l.buttons) {
    const Wnd* w = WndOf(h);
    k += std::to_string(uintptr_t(h)) + ":" + std::to_string(r.Left) + ":" + std::to_string(r.Width()) + ":" +
         std::to_string(w->style & WS_MINIMIZE ? 1 : 0) + (d.active == h ? "a" : "") + ":" +
         std::to_string(uintptr_t(w->icon.get())) + ":" + w->text + "|";
  }
  k += ";";
  for (const auto& i : d.notifyIcons) k += std::to_string(i.iconStamp) + "|";
  return k;
}

void Draw(const Layout& l, TSurface& s) {
  const Desktop& d = D();
  auto dc = CreateMemoryDC(TSurfacePtr(&s, [](TSurface*) {}));
  HDC c = dc.get();
  FillPixels(c, {0, 0, s.Width(), s.Height()}, kBarPixel);
  FillPixels(c, {0, 0, s.Width(), 1}, kBarLinePixel);
  SelectFont(c, DefaultFont());
  SetBkMode(c, TRANSPARENT);
  for (const auto& [h, r] : l.buttons) {
    const Wnd* w = WndOf(h);
    const bool minimized = (w->style & WS_MINIMIZE) != 0;
    FillPixels(c, r, d.active == h && !minimized ? kActivePixel : minimized ? kMinimizedPixel : kButtonPixel);
    FillPixels(c, {r.Left, r.Top, r.Right, r.Top + 1}, kBarLinePixel);
    const int iy = r.Top + (r.Height() - kIconSize) / 2;
    DrawIconScaled(c, w->icon, r.Left + 6, iy, kIconSize);
    TRect t{r.Left + 6 + kIconSize + 6, r.Top, r.Right - 4, r.Bottom};
    SetTextColor(c, minimized ? RGB(176, 176, 176) : RGB(255, 255, 255));
    DrawText(c, w->text, t, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  }
  if (!l.icons.empty()) {
    FillPixels(c, l.tray, kTrayPixel);
    for (size_t i = 0; i < l.icons.size(); ++i) {
      const TRect& r = l.icons[i];
      DrawIconScaled(c, d.notifyIcons[i].icon, r.Left + (kIconSlot - kIconSize) / 2, r.Top + (kIconSlot - kIconSize) / 2,
               kIconSize);
    }
  }
}

UINT IconMouseMsg(const RawInput& e) {
  if (e.kind == RawInput::Move) return WM_MOUSEMOVE;
  switch (e.button) {
    case TMouseButton::Right: return e.down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case TMouseButton::Middle: return e.down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    default: return e.down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
  }
}

}  // namespace

namespace detail {

const TSurfacePtr& UpdateTaskBar(TRect& rect) {
  Desktop& d = D();
  const Layout l = MakeLayout();
  if (l.strip.IsEmpty()) {
    d.taskBar.reset();
    d.taskBarKey.clear();
    return d.taskBar;
  }
  std::string key = StateKey(l);
  if (!d.taskBar || key != d.taskBarKey || l.strip != d.taskBarRect) {
    if (!d.taskBar || d.taskBar->Width() != l.strip.Width() || d.taskBar->Height() != l.strip.Height())
      d.taskBar = TSurface::Create(l.strip.Width(), l.strip.Height(), TPixelFormat::pf32bit);
    Draw(l, *d.taskBar);
    d.taskBarKey = std::move(key);
    d.taskBarRect = l.strip;
    d.compositor.Damage(l.strip);
  }
  rect = d.taskBarRect;
  return d.taskBar;
}

bool TaskBarMouse(const RawInput& e, TPoint pt) {
  if (e.kind != RawInput::Move && e.kind != RawInput::Button) return false;
  const Layout l = MakeLayout();
  if (!l.strip.Contains(pt)) return false;
  const TPoint p{pt.X - l.strip.Left, pt.Y - l.strip.Top};
  Desktop& d = D();
  for (size_t i = 0; i < l.icons.size(); ++i) {
    if (!l.icons[i].Contains(p)) continue;
    const auto& r = d.notifyIcons[i];
    HostNotifyIconMouse(r.hwnd, r.id, IconMouseMsg(e), pt);
    return true;
  }
  if (e.kind != RawInput::Button || e.button != TMouseButton::Left) return true;
  for (const auto& [h, r] : l.buttons) {
    if (!r.Contains(p)) continue;
    if (e.down) {
      d.taskBarPressed = p;
      return true;
    }
    if (!r.Contains(d.taskBarPressed)) break;
    // A click on a button: a minimized window comes back, the active one
    // is minimized, another one is brought forward.
    const Wnd* w = WndOf(h);
    if (w->style & WS_MINIMIZE)
      PostMessage(h, WM_SYSCOMMAND, SC_RESTORE);
    else if (d.active == h && (w->style & WS_MINIMIZEBOX))
      PostMessage(h, WM_SYSCOMMAND, SC_MINIMIZE);
    else
      SetForegroundWindow(h);
    break;
  }
  if (!e.down) d.taskBarPressed = {-1, -1};
  return true;
}

}  // namespace detail

}  // namespace vx

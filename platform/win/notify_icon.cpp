// The notification area: the icons programs add, the mouse on them, and the
// "TaskbarCreated" broadcast.
#include "platform/win/notify_icon.h"

#include <cstring>

#include "platform/win/clock.h"
#include "platform/win/internal.h"

namespace vx {

using namespace detail;

namespace {

// An icon is identified by its (window, id) pair. The result is end() when there is no such pair.
std::vector<Desktop::NotifyIconRec>::iterator FindIcon(Desktop& d, HWND h, UINT id) {
  return std::find_if(d.notifyIcons.begin(), d.notifyIcons.end(),
                      [&](const Desktop::NotifyIconRec& r) { return r.hwnd == h && r.id == id; });
}

// Takes only the fields named in uFlags. Every icon handed over bumps the desktop-wide stamp, even
// when it is the same picture, so backends draw it again. strnlen stops at the first zero or at
// 127 characters, which cuts longer tips.
void Apply(Desktop::NotifyIconRec& r, const NOTIFYICONDATA& n) {
  if (n.uFlags & NIF_MESSAGE) r.callback = n.uCallbackMessage;
  if (n.uFlags & NIF_ICON) {
    r.icon = n.hIcon;
    r.iconStamp = ++D().notifyIconStamp;
  }
  if (n.uFlags & NIF_TIP) r.tip.assign(n.szTip, strnlen(n.szTip, kNotifyTipMax));
}

void Changed() {
  if (TDisplayBackend* b = Backend()) b->NotifyIconsChanged();
}

}  // namespace

// On failure the list stays as it was and the backend is not told. New icons are appended, which
// keeps the list in the order the icons were added.
bool Shell_NotifyIcon(DWORD message, const NOTIFYICONDATA* data) {
  if (!data || !IsWindow(data->hWnd)) return false;
  Desktop& d = D();
  auto it = FindIcon(d, data->hWnd, data->uID);
  switch (message) {
    case NIM_ADD: {
      if (it != d.notifyIcons.end()) return false;
      Desktop::NotifyIconRec r;
      r.hwnd = data->hWnd;
      r.id = data->uID;
      Apply(r, *data);
      d.notifyIcons.push_back(std::move(r));
      break;
    }
    case NIM_MODIFY:
      if (it == d.notifyIcons.end()) return false;
      Apply(*it, *data);
      break;
    case NIM_DELETE:
      if (it == d.notifyIcons.end()) return false;
      d.notifyIcons.erase(it);
      break;
    default: return false;
  }
  Changed();
  return true;
}

UINT TaskbarCreatedMessage() {
  // The message is registered once, on the first call, because it is held in a function-local
  // static.
  static const UINT msg = RegisterWindowMessage("TaskbarCreated");
  return msg;
}

// Returns copies, so a backend's list does not follow later changes.
std::vector<TNotifyIcon> NotifyIcons() {
  std::vector<TNotifyIcon> out;
  for (const auto& r : D().notifyIcons) out.push_back({r.hwnd, r.id, r.callback, r.icon, r.tip, r.iconStamp});
  return out;
}

void HostNotifyIconMouse(HWND hwnd, UINT id, UINT mouseMsg, TPoint screen) {
  Desktop& d = D();
  auto it = FindIcon(d, hwnd, id);
  if (it == d.notifyIcons.end()) return;
  // Where the pointer is, for GetCursorPos (a menu opens there); the windows
  // below it are not told.
  d.cursor = screen;
  // The subtraction is on DWORD ticks, so it still gives the elapsed time across a tick-count
  // wrap. For example, a press at 1000 and another at 1300 with a double-click time of 500 gives
  // 300 <= 500, which becomes WM_LBUTTONDBLCLK. Clearing the record makes a third press start a
  // new pair.
  if (mouseMsg == WM_LBUTTONDOWN) {
    // A second left press on the same icon within the double-click time.
    const DWORD now = GetTickCount();
    auto& ld = d.notifyDown;
    if (ld.valid && ld.hwnd == hwnd && ld.id == id && now - ld.time <= d.doubleClickTime) {
      mouseMsg = WM_LBUTTONDBLCLK;
      ld.valid = false;
    } else {
      ld = {hwnd, id, now, true};
    }
  } else if (mouseMsg == WM_RBUTTONDOWN || mouseMsg == WM_MBUTTONDOWN) {
    // A right or middle press breaks a pending left pair.
    d.notifyDown.valid = false;
  }
  if (it->callback) PostMessage(hwnd, it->callback, WPARAM(id), LPARAM(mouseMsg));
}

void HostNotificationAreaCreated(bool iconsLost) {
  Desktop& d = D();
  if (iconsLost && !d.notifyIcons.empty()) {
    d.notifyIcons.clear();
    Changed();
  }
  const UINT msg = TaskbarCreatedMessage();
  // Iterates over a copy of the top-level list.
  for (HWND h : std::vector<HWND>(d.topLevel)) PostMessage(h, msg);
}

namespace detail {

// Removes every icon of h and forgets a pending left press on h. The backend is told only if
// something was removed.
void DropNotifyIconsOf(HWND h) {
  Desktop& d = D();
  const auto n = d.notifyIcons.size();
  std::erase_if(d.notifyIcons, [h](const Desktop::NotifyIconRec& r) { return r.hwnd == h; });
  if (d.notifyDown.hwnd == h) d.notifyDown.valid = false;
  if (d.notifyIcons.size() != n) Changed();
}

}  // namespace detail

}  // namespace vx

// The notification area of the desktop's task bar: icons that programs put
// there with a window, an id and a callback message. The mouse over an icon
// comes back to its window as the callback message (wParam: the id, lParam:
// the mouse message, WM_MOUSEMOVE ... WM_MBUTTONUP, with WM_LBUTTONDBLCLK for
// a second left press within the double-click time).
//
// Where the icons show is the backend's business: the virtual screen draws
// them in its task bar (see DrawsTaskBar), a real desktop docks them in its
// tray. When the area is (re)created, every top-level window, hidden ones
// included, gets the registered message "TaskbarCreated" so that programs
// add their icons again.
#pragma once

#include <string>
#include <vector>

#include "platform/gfx/surface.h"
#include "platform/win/wintypes.h"

namespace vx {

enum : DWORD { NIM_ADD = 0, NIM_MODIFY = 1, NIM_DELETE = 2 };
enum : UINT { NIF_MESSAGE = 0x1, NIF_ICON = 0x2, NIF_TIP = 0x4 };

// The longest tip kept (characters; longer ones are cut).
constexpr size_t kNotifyTipMax = 127;

struct NOTIFYICONDATA {
  HWND hWnd = nullptr;
  UINT uID = 0;
  // Which of the fields below an add or modify takes.
  UINT uFlags = 0;
  UINT uCallbackMessage = 0;
  // The picture (32-bit, straight alpha 0xAARRGGBB); null: none.
  TSurfacePtr hIcon;
  // At most kNotifyTipMax characters, zero-terminated.
  char szTip[128] = {};
};

// Adds, modifies or deletes the icon (hWnd, uID). False when the window is not
// a window, when adding an icon that is there already, or when modifying or
// deleting one that is not. A modify changes only the fields of uFlags.
bool Shell_NotifyIcon(DWORD message, const NOTIFYICONDATA* data);

// The registered message the notification area sends when it appears again.
UINT TaskbarCreatedMessage();

// ---- for backends ----------------------------------------------------------------

// One icon as the notification area has it now.
struct TNotifyIcon {
  HWND Wnd = nullptr;
  UINT ID = 0;
  UINT CallbackMessage = 0;
  TSurfacePtr Icon;
  std::string Tip;
  // Changes with every add or modify that hands a picture over (even the
  // same one): the picture is to be drawn again.
  uint64_t IconStamp = 0;
};
// The icons, in the order they were added.
std::vector<TNotifyIcon> NotifyIcons();

// The host reported the mouse on an icon, the pointer at `screen`: posts its
// callback message with mouseMsg in lParam (nothing for an icon without a
// callback message). A left press within the double-click time of the last
// one on the same icon becomes WM_LBUTTONDBLCLK.
void HostNotifyIconMouse(HWND hwnd, UINT id, UINT mouseMsg, TPoint screen);
// The host's notification area appeared again. iconsLost: it does not hold
// the icons it had (they are dropped here too, and the programs add them
// again). Posts "TaskbarCreated" to every top-level window.
void HostNotificationAreaCreated(bool iconsLost);

}  // namespace vx

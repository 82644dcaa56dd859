// Shared by the sources of the X11 backend, not part of its interface: the
// backend's state (TX11Backend::Impl), the host window of a top-level window
// and small helpers around xcb. Each source holds one part of the backend:
// x11_connection.cpp (connection, atoms, extensions, keyboard, managers,
// screen), x11_windows.cpp (host windows), x11_present.cpp (presenting),
// x11_events.cpp (events) and x11_backend.cpp (the public methods).
#pragma once

#include <xcb/randr.h>
#include <xcb/shape.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>
// xkb.h names a member `explicit`, a keyword of C++.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/backend/x11/x11_backend.h"
#include "platform/win/display.h"
#include "platform/win/window.h"

namespace vx::x11 {

// Frees what xcb hands out with malloc.
struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
template <class T>
using XPtr = std::unique_ptr<T, FreeDeleter>;

inline int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

inline bool Trace() {
  static const bool on = std::getenv("VX_X11_TRACE") != nullptr;
  return on;
}

// X coordinates are 16-bit: positions are clamped to their range, sizes to 1..32767.
inline int16_t ClampPos(int v) { return int16_t(std::clamp(v, int(INT16_MIN), int(INT16_MAX))); }
inline uint16_t ClampSize(int v) { return uint16_t(std::clamp(v, 1, int(INT16_MAX))); }

enum Atom {
  aWM_PROTOCOLS, aWM_DELETE_WINDOW, aWM_STATE, aWM_CHANGE_STATE, aWM_CLIENT_MACHINE, aUTF8_STRING,
  a_NET_WM_PING, a_NET_WM_NAME, a_NET_WM_PID, a_NET_WM_ICON, a_MOTIF_WM_HINTS, a_NET_WM_WINDOW_TYPE,
  a_NET_WM_WINDOW_TYPE_NORMAL, a_NET_WM_WINDOW_TYPE_DIALOG, a_NET_WM_WINDOW_TYPE_UTILITY,
  a_NET_WM_WINDOW_TYPE_POPUP_MENU, a_NET_WM_WINDOW_TYPE_DROPDOWN_MENU, a_NET_WM_WINDOW_TYPE_TOOLTIP,
  a_NET_WM_WINDOW_TYPE_NOTIFICATION, a_NET_WM_STATE, a_NET_WM_STATE_SKIP_TASKBAR, a_NET_WM_STATE_SKIP_PAGER,
  a_NET_WM_STATE_ABOVE, a_NET_WM_WINDOW_OPACITY, a_NET_WORKAREA, a_NET_CURRENT_DESKTOP, a_NET_ACTIVE_WINDOW,
  a_NET_SUPPORTING_WM_CHECK, a_NET_WM_CM_S, a_XSETTINGS_S, a_XSETTINGS_SETTINGS, a_NET_SUPPORTED,
  a_KDE_NET_WM_BLUR_BEHIND_REGION, kAtomCount
};

// One X window that shows a top-level window.
struct Host {
  HWND hwnd = nullptr;
  xcb_window_t win = 0;
  xcb_window_t parent = 0;  // the window manager's frame once reparented
  xcb_gcontext_t gc = 0;
  xcb_colormap_t colormap = 0;
  bool argb = false;
  bool overrideRedirect = false;
  bool mapRequested = false;
  bool viewable = false;
  bool iconic = false;
  bool focusOnMap = false;
  // A layer owned by a top-level window (a form's border): kept just above
  // its owner in the stack instead of above every window.
  HWND follows = nullptr;
  bool clickThrough = false;  // WS_EX_TRANSPARENT: takes no input at all
  uint8_t shapedAlpha = 255;  // the constant alpha the dithered shape was taken with
  TWindowKind kind = TWindowKind::kNormal;
  TRect rect;  // what the host has or was asked for (screen coordinates)
  // Placements asked of the host and not yet seen back, with the time asked.
  std::vector<std::pair<TRect, int64_t>> pending;
  // The shape taken from the content (alpha or colour key), window coordinates.
  enum class ContentShape { None, Alpha, ColorKey } contentShapeMode = ContentShape::None;
  TRegion contentShape;
  std::optional<TRegion> appliedShape;  // what the host's bounding shape is now
  // Per-pixel content: where it is not clear (window coordinates), and the
  // input shape the host has.
  TRegion inputShape;
  std::optional<TRegion> appliedInput;
  uint32_t opacity = 0xFFFFFFFFu;
  std::vector<xcb_atom_t> netState;  // the _NET_WM_STATE atoms asked for
  // MIT-SHM image of the window's size.
  uint32_t shmSeg = 0;
  int shmId = -1;
  uint8_t* shmMem = nullptr;
  size_t shmSize = 0;
  bool shmBusy = false;
};

}  // namespace vx::x11

namespace vx {

struct TX11Backend::Impl {
  using Host = x11::Host;
  // The window system's description of a top-level window (DescribeTopLevelWindow).
  using Desc = TTopLevelWindow;

  TX11Options options;
  std::string error;
  bool ok = false;
  xcb_connection_t* conn = nullptr;
  int screenNum = 0;
  xcb_screen_t* screen = nullptr;
  xcb_window_t root = 0;
  xcb_visualid_t argbVisual = 0;
  xcb_atom_t atoms[x11::kAtomCount] = {};
  bool shm = false;
  bool shapeInput = false;  // SHAPE 1.1: input shapes
  bool randr15 = false;
  uint8_t randrEvent = 0, xkbEvent = 0;
  bool hasWm = false, hasCm = false;
  // The window manager lists _KDE_NET_WM_BLUR_BEHIND_REGION in _NET_SUPPORTED.
  bool wmBlurs = false;
  xcb_window_t xsettingsOwner = 0;
  // Keyboard.
  xkb_context* xkbCtx = nullptr;
  xkb_keymap* keymap = nullptr;
  xkb_state* xkbState = nullptr;
  int32_t keyboardDevice = -1;
  // State.
  std::unordered_map<HWND, Host> hosts;
  std::unordered_map<xcb_window_t, HWND> byWindow;
  HWND hostFocus = nullptr;
  xcb_timestamp_t lastTime = XCB_CURRENT_TIME;
  bool grabbing = false;
  HCURSOR cursorShape = IDC_ARROW;
  xcb_font_t cursorFont = 0;
  std::map<HCURSOR, xcb_cursor_t> cursors;
  bool lost = false, lostReported = false;
  // Window surfaces in shared memory, by their pixels: the segment the server
  // reads them from. `alive` tells their release whether the backend still is.
  std::unordered_map<const uint8_t*, uint32_t> surfaceSegs;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  TDisplayBackend* previous = nullptr;
  TClock* previousClock = nullptr;

  ~Impl();
  bool Connect();
  void InternAtoms();
  void SetupExtensions();
  void SetupKeyboard();
  void ReloadKeymap();
  void CheckManagers();
  void CheckCompositor();
  void ReadXSettings();
  void QueryScreen(TSize& size, std::vector<TMonitorSpec>& monitors);
  void ApplyScreen();

  Host* Find(HWND h) {
    auto it = hosts.find(h);
    return it == hosts.end() ? nullptr : &it->second;
  }
  Host* FindWin(xcb_window_t w) {
    auto it = byWindow.find(w);
    return it == byWindow.end() ? nullptr : Find(it->second);
  }
  bool NeedsArgb(const Desc& w) const { return hasCm && argbVisual && (w.ExStyle & WS_EX_LAYERED); }
  Host& EnsureHost(HWND h);
  void CreateWindowFor(Host& host, const Desc& w);
  void DestroyHostWindow(Host& host);
  void Recreate(HWND h);
  void SetProperties(Host& host, const Desc& w);
  void SetTitle(Host& host, const std::string& text);
  void SetWindowState(Host& host, const Desc& w);
  void SetIcon(Host& host, const Desc& w);
  void UpdateOpacity(Host& host, const Desc& w);
  void UpdateContentShapeMode(Host& host, const Desc& w);
  void ApplyShape(Host& host, const Desc& w);
  void ApplyInputShape(Host& host);
  void Configure(Host& host, const TRect& r);
  void Map(Host& host, const Desc& w);
  void Unmap(Host& host);
  void Iconify(Host& host);
  void RequestFocus(Host& host);
  void RaisePopups();
  // Puts the layers that follow a window right above it (all owners: nullptr).
  void StackFollowers(HWND owner);
  void ApplyBlur(Host& host, const Desc& w);
  void Grab(HWND capture);
  xcb_cursor_t CursorFor(HCURSOR c);
  void ApplyCursor();

  // Presenting.
  bool EnsureShm(Host& host, size_t bytes);
  void FreeShm(Host& host);
  void WaitShm(Host& host);
  void Present(HWND h, const TSurface& s, const TRegion& damage);

  // Events.
  void Pump(int timeoutMs);
  bool CheckConnection();
  void Process(std::vector<xcb_generic_event_t*>& batch);
  void OnConfigure(Host& host, TRect r);
  void OnWmState(HWND h, xcb_window_t win);
  void OnKey(const xcb_key_press_event_t* e, bool down);
  void ReleaseKeys();

  // The system tray (x11_tray.cpp): one X window for each icon of the
  // notification area, docked into the tray that owns _NET_SYSTEM_TRAY_S<n>.
  struct TrayIcon {
    HWND hwnd = nullptr;
    UINT id = 0;
    xcb_window_t win = 0;
    xcb_colormap_t colormap = 0;
    xcb_gcontext_t gc = 0;
    bool argb = false;  // made with the tray's 32-bit visual
    TSurfacePtr icon;
    uint64_t iconStamp = 0;  // TNotifyIcon::IconStamp painted
    std::string tip;
    int width = 0, height = 0;
  };
  std::vector<TrayIcon> trayIcons;
  xcb_atom_t traySelection = 0, trayOpcode = 0, trayVisualAtom = 0, xembedInfo = 0, managerAtom = 0;
  xcb_window_t trayOwner = 0;
  void TrayInit();
  void TrayShutdown();
  // Follows the notification area's icons (NotifyIconsChanged).
  void TraySync();
  void TrayDock(TrayIcon& t);
  void TrayUndock(TrayIcon& t);
  void TrayPaint(TrayIcon& t);
  // True when the event was the tray's (a MANAGER announcement, the owner
  // going, an icon window's events).
  bool TrayEvent(const xcb_generic_event_t* ev);
  TrayIcon* FindTrayIcon(xcb_window_t w);

  void SendClientMessage(xcb_window_t target, xcb_window_t window, xcb_atom_t type, const uint32_t (&data)[5]);
  void ChangeProperty(xcb_window_t w, xcb_atom_t prop, xcb_atom_t type, uint8_t format, uint32_t n,
                      const void* data) {
    xcb_change_property(conn, XCB_PROP_MODE_REPLACE, w, prop, type, format, n, data);
  }
  std::vector<uint8_t> GetProperty(xcb_window_t w, xcb_atom_t prop, xcb_atom_t type, uint32_t maxLongs,
                                   uint8_t* format = nullptr);
};

}  // namespace vx

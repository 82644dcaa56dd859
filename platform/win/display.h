// The display backend: where the window system's top-level windows are shown
// and where input comes from. One backend is installed at a time.
//
// The window system tells the backend what happens to each top-level window
// (created, destroyed, shown, hidden, placed, minimized or restored,
// restacked, activated, given a region or alpha, retitled) and hands it the
// damaged rectangles of each window's retained surface; it keeps that damage
// per window itself. The backend gives back input and the requests the host
// started (moves, sizes, activation, close, minimize, restore) through the
// Host* calls and the Inject* calls of window.h, and waits for host events.
//
// Two kinds of backend: those that show one virtual screen composed by the
// window system's compositor (headless, the SDL window) and those that show
// every top-level window as a window of its own (X11).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/region.h"
#include "platform/gfx/surface.h"
#include "platform/win/window.h"

namespace vx {

// What a top-level window is to a window manager. kAuto takes it from the
// styles: a never-activated tool window is a popup menu (a tooltip when its
// class name says hint), a click-through layered tool window a layer; an
// owned window with WS_EX_DLGMODALFRAME a dialog, a captioned tool window a
// utility window; everything else a normal window.
enum class TWindowKind { kAuto, kNormal, kDialog, kUtility, kPopupMenu, kDropDown, kTooltip, kLayer };

// How a top-level window's content is shown over what lies below, decided by
// the window system from its layering alone (for the compositor and every
// backend alike): opaque; one alpha for the whole window (SetLayeredWindow-
// Attributes with LWA_ALPHA below 255); a colour that is not shown (with
// LWA_COLORKEY; it wins over the alpha); per-pixel alpha (UpdateLayeredWindow).
enum class TLayerMode { kOpaque, kConstAlpha, kColorKey, kPerPixel };

struct TWindowLayer {
  TLayerMode Mode = TLayerMode::kOpaque;
  // The window's alpha: the constant alpha, or the one UpdateLayeredWindow
  // gave over the per-pixel alpha (255 when none).
  uint8_t Alpha = 255;
  // The colour key (with LWA_COLORKEY; else clNone).
  TColor Key = clNone;
};

// What a backend that shows every top-level window on its own needs to know
// of one, as the window system has it now: the public description it reads
// when a notice comes.
struct TTopLevelWindow {
  HWND Handle = nullptr;
  HWND Owner = nullptr;
  TRect Rect;  // screen coordinates
  DWORD Style = 0, ExStyle = 0;
  std::string Text;
  // What the window is to a window manager (kAuto resolved, see EffectiveWindowKind).
  TWindowKind Kind{};
  TSurfacePtr Icon;
  // The retained surface (null until the window first draws).
  TSurfacePtr Surface;
  std::optional<TRegion> Region;  // window coordinates
  TWindowLayer Layer;
  // Where what lies below the window is shown blurred (window coordinates).
  std::optional<TRegion> BlurBehind;
};

// The description of a top-level window; nullopt for a stale handle or a child.
std::optional<TTopLevelWindow> DescribeTopLevelWindow(HWND hwnd);

class TDisplayBackend {
 public:
  virtual ~TDisplayBackend() = default;

  // True when the backend shows every top-level window on its own:
  // PresentWindow is then called with each window's damage.
  virtual bool PresentsWindows() const { return false; }

  // A top-level window went (also one that SetParent makes a child); it comes
  // while the window is still valid. A new top-level window is first told
  // when it is shown.
  virtual void WindowDestroyed(HWND) {}
  // WS_VISIBLE of a top-level window changed.
  virtual void WindowShown(HWND, bool /*visible*/) {}
  // The window's rectangle (screen coordinates) changed.
  virtual void WindowPlaced(HWND, const TRect&) {}
  // WS_MINIMIZE or WS_MAXIMIZE changed.
  virtual void WindowStateChanged(HWND) {}
  // The order of the top-level windows changed (GetChildWindows(nullptr)).
  virtual void WindowsRestacked() {}
  // The active window changed (nullptr: none of this program's).
  virtual void WindowActivated(HWND) {}
  virtual void WindowRegionChanged(HWND) {}
  // Layering: constant alpha, colour key or per-pixel content.
  virtual void WindowAlphaChanged(HWND) {}
  virtual void WindowTextChanged(HWND) {}
  virtual void WindowStyleChanged(HWND) {}
  virtual void WindowIconChanged(HWND) {}
  // The window's blur-behind region changed (SetWindowBlurBehind).
  virtual void WindowBlurChanged(HWND) {}
  // An icon of the notification area was added, changed or deleted
  // (NotifyIcons has them now).
  virtual void NotifyIconsChanged() {}
  // Whether what lies below a window can be shown blurred. A backend that
  // shows the compositor's framebuffer has the compositor's blur; one that
  // shows windows one by one asks its host.
  virtual bool BlursBehind() const { return !PresentsWindows(); }
  // The mouse capture moved to a window (nullptr: released).
  virtual void CaptureChanged(HWND) {}
  virtual void CursorChanged(HCURSOR) {}

  // The memory of a top-level window's retained surface (width x height,
  // 32-bit, zeroed), when the backend can give memory it shares with the host
  // so that presenting copies nothing; nullptr: the window system's own.
  virtual TSurfacePtr CreateWindowSurface(HWND, int /*width*/, int /*height*/) { return nullptr; }
  // Presents the damaged rectangles (window coordinates, inside the surface)
  // of a visible top-level window's retained surface.
  virtual void PresentWindow(HWND, const TSurface& /*surface*/, const TRegion& /*damage*/) {}
  // After a batch of changes that must show at once, and before each wait:
  // the window damage has been presented, the backend sends what it holds.
  virtual void Flush() {}
  // Waits up to timeoutMs (-1: until something comes) for host events and
  // turns them into input and requests. False when nothing can ever arrive.
  virtual bool Wait(int timeoutMs) = 0;
};

// Installs the backend (not owned; nullptr: none). Returns the previous one.
TDisplayBackend* SetDisplayBackend(TDisplayBackend* backend);
TDisplayBackend* DisplayBackend();

// Presents the damage of every visible top-level window to the backend and
// flushes it (what NotifyScreenChanged and each wait do).
void FlushDisplay();

// ---- what the host tells the window system --------------------------------------

// The host moved or sized the window (a window manager, the user through it).
// The window system places it there (WM_WINDOWPOSCHANGING ... WM_SIZE) without
// activating it.
void HostWindowPlaced(HWND hwnd, const TRect& screenRect);
// The host gave the window the input focus (activates it) or took it from
// every window of the program (nullptr: deactivates the active window).
void HostActivate(HWND hwnd);
// The host lost what it showed of the window's area (window coordinates):
// it is presented again at the next flush.
void HostExposed(HWND hwnd, const TRect& windowRect);
// The host asks to close the window: WM_CLOSE is posted.
void HostCloseRequest(HWND hwnd);
// The host minimized the window, or brought a minimized window back:
// WM_SYSCOMMAND SC_MINIMIZE / SC_RESTORE is posted.
void HostMinimize(HWND hwnd);
void HostRestore(HWND hwnd);
// The host's screen: its size and monitors with their work areas (the first
// is the primary). The window system takes them as they are; top-level
// windows get WM_DISPLAYCHANGE / WM_SETTINGCHANGE when anything changed.
void HostScreenChanged(TSize screen, std::vector<TMonitorSpec> monitors);

// Mouse input that the host reported in the host window of a top-level
// window: without capture it goes to that window (or what lies on it) even
// where the window system's own z-order would put another window.
void InjectMouseMoveIn(HWND host, TPoint screen);
void InjectMouseButtonIn(HWND host, TMouseButton button, bool down);
// The pointer left every window of the program (nothing is under it).
void InjectMouseLeave(TPoint screen);

// ---- top-level window properties for real desktops -------------------------------

bool SetWindowKind(HWND hwnd, TWindowKind kind);
TWindowKind GetWindowKind(HWND hwnd);
// The kind kAuto stands for now (kAuto for a stale handle or a child).
TWindowKind EffectiveWindowKind(HWND hwnd);
// Host-side popups (menus, tooltips, drop-downs, layers): shown without the
// window manager.
bool IsPopupKind(TWindowKind kind);

// The window's icon (32-bit, straight alpha 0xAARRGGBB); nullptr: none.
bool SetWindowIcon(HWND hwnd, TSurfacePtr icon);
TSurfacePtr GetWindowIcon(HWND hwnd);

}  // namespace vx

// The X11 backend: every visible top-level window of the window system is a
// window of its own on an X server (through xcb).
//
// Forms are managed windows without the window manager's decoration (the skin
// draws the only frame), with their caption as title, a class, the process id,
// the close protocol and iconify through the window manager; their region is
// their shape. Popups, menus, hints, glow and border layers are
// override-redirect windows with the matching window type; per-pixel alpha
// uses a 32-bit visual while a compositing manager runs, else the shape is
// taken from the alpha. Screens come from RandR and the work area from the
// window manager. Damage is presented through MIT-SHM where the server offers
// it, else with PutImage. Input arrives per host window in screen coordinates;
// keys go through xkbcommon. Losing the server ends the program with a message.
//
// With the environment variable VX_X11_TRACE set, X errors and unusual events
// are printed to stderr.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/gfx/surface.h"
#include "platform/win/display.h"

namespace vx {

struct TX11Options {
  // The display to open; empty: $DISPLAY.
  std::string Display;
  // WM_CLASS (instance and class name) of the program's windows.
  std::string ClassName = "vxskin";
  // Present through MIT-SHM when the server offers it.
  bool UseShm = true;
};

class TX11Backend final : public TDisplayBackend {
 public:
  // Connects, starts a desktop of the X screen's size with its monitors and
  // work area, installs the real clock and itself as the display backend.
  // Ok() is false (with Error()) when the server cannot be reached; nothing is
  // installed then.
  explicit TX11Backend(const TX11Options& options = {});
  // Destroys every window, puts the previous backend back and disconnects.
  ~TX11Backend() override;
  TX11Backend(const TX11Backend&) = delete;
  TX11Backend& operator=(const TX11Backend&) = delete;

  bool Ok() const;
  const std::string& Error() const;

  // What the server and the desktop offer.
  bool ShmInUse() const;
  bool HasWindowManager() const;
  bool HasCompositingManager() const;
  // The X window of a top-level window (0 while it has none) and the root.
  uint32_t HostWindow(HWND hwnd) const;
  uint32_t RootWindow() const;
  // False once the connection to the server broke.
  bool Connected() const;

  // Reads back what the server shows of the root window (0xFFRRGGBB); null
  // when it cannot be read.
  TSurfacePtr CaptureScreen();
  // Writes CaptureScreen as PNG; false when it cannot be read or written.
  bool WriteScreenPng(const std::string& path);
  // Sends everything and waits until the server has handled it.
  void Sync();

  // The X windows of the notification area's icons (docked in the system
  // tray when there is one; 0 for an icon not docked) and the tray's owner.
  std::vector<uint32_t> NotifyIconWindows() const;
  uint32_t SystemTrayOwner() const;

  // Handles host events already there or arriving within timeoutMs.
  void PumpEvents(int timeoutMs = 0);
  // The connection to the server broke: by default a message on stderr and
  // the application quits (exit code 1).
  std::function<void()> OnConnectionLost;

  // TDisplayBackend
  bool PresentsWindows() const override { return true; }
  void WindowDestroyed(HWND) override;
  void WindowShown(HWND, bool visible) override;
  void WindowPlaced(HWND, const TRect&) override;
  void WindowStateChanged(HWND) override;
  void WindowsRestacked() override;
  void WindowActivated(HWND) override;
  void WindowRegionChanged(HWND) override;
  void WindowAlphaChanged(HWND) override;
  void WindowTextChanged(HWND) override;
  void WindowStyleChanged(HWND) override;
  void WindowIconChanged(HWND) override;
  void WindowBlurChanged(HWND) override;
  void NotifyIconsChanged() override;
  // Where the window manager composites and lists _KDE_NET_WM_BLUR_BEHIND_REGION.
  bool BlursBehind() const override;
  void CaptureChanged(HWND) override;
  void CursorChanged(HCURSOR) override;
  // Window surfaces live in memory shared with the server (MIT-SHM), so that
  // presenting opaque windows copies nothing on this side.
  TSurfacePtr CreateWindowSurface(HWND, int width, int height) override;
  void PresentWindow(HWND, const TSurface& surface, const TRegion& damage) override;
  void Flush() override;
  bool Wait(int timeoutMs) override;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace vx

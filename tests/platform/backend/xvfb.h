// A private X server for a test: Xvfb on a display number it picks itself,
// optionally with a window manager, and a connection of the test's own to
// look at windows and send input with XTest.
#pragma once

#include <sys/types.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vx::test {

class TXvfb {
 public:
  // Starts `Xvfb -displayfd` with one width x height x 24 screen; with wm, also
  // openbox, and waits until it manages the screen; with compositor, also
  // xcompmgr, and waits until it holds the compositing-manager selection.
  // Ok() tells whether all of it came up; Why() says what did not.
  explicit TXvfb(bool wm = false, int width = 1280, int height = 800, bool compositor = false);
  // Stops the window manager and the server.
  ~TXvfb();
  TXvfb(const TXvfb&) = delete;
  TXvfb& operator=(const TXvfb&) = delete;

  bool Ok() const { return ok_; }
  const std::string& Why() const { return why_; }
  const std::string& Display() const { return display_; }
  xcb_connection_t* Conn() const { return conn_; }
  xcb_window_t Root() const { return root_; }
  // Stops the server now (the program under test loses its display).
  void KillServer();
  // Starts another program on this display (-1 when it cannot); StopProgram
  // ends it and waits for it.
  pid_t StartProgram(const std::vector<std::string>& argv);
  static void StopProgram(pid_t& pid);

  // Round trip: everything sent on the test's connection has been handled.
  void Sync();
  xcb_atom_t Atom(const std::string& name);
  // A property's bytes (empty when it is not there).
  std::vector<uint8_t> Property(xcb_window_t w, const std::string& name, uint32_t maxLongs = 1 << 16);
  std::string StringProperty(xcb_window_t w, const std::string& name);
  std::vector<uint32_t> Cardinals(xcb_window_t w, const std::string& name);
  // Children of the root, bottom first.
  std::vector<xcb_window_t> TopWindows();
  // A window's rectangle on the root: x, y, width, height.
  bool Geometry(xcb_window_t w, int& x, int& y, int& width, int& height);
  bool OverrideRedirect(xcb_window_t w);
  bool Viewable(xcb_window_t w);
  // The client window inside a window manager's frame (the window itself when
  // it has WM_STATE), 0 when none.
  xcb_window_t ClientOf(xcb_window_t frame);

  // XTest input (root coordinates; buttons 1 left, 3 right, 4 / 5 wheel).
  void MoveTo(int x, int y);
  void Button(int button, bool down);
  void Click(int x, int y, int button = 1);
  void Key(uint8_t keycode, bool down);
  // The keycode of a key symbol on this server's keyboard (0 when none).
  uint8_t Keycode(uint32_t keysym);

 private:
  pid_t server_ = -1;
  pid_t wm_ = -1;
  pid_t cm_ = -1;
  xcb_connection_t* conn_ = nullptr;
  xcb_window_t root_ = 0;
  std::string display_;
  bool ok_ = false;
  std::string why_;
};

// True when the program can be found on PATH.
bool ProgramOnPath(const std::string& name);

// Waits up to ms for a condition, checking it every few milliseconds.
bool WaitFor(const std::function<bool()>& condition, int ms = 3000);

}  // namespace vx::test

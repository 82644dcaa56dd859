#include "tests/platform/backend/xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>

namespace vx::test {

namespace {

template <class T>
struct Reply {
  T* p;
  explicit Reply(T* r) : p(r) {}
  ~Reply() { std::free(p); }
  T* operator->() const { return p; }
  explicit operator bool() const { return p != nullptr; }
};

// Starts a program with DISPLAY set (when display is not empty), its output
// to /dev/null; -1 when it cannot.
pid_t Spawn(const std::vector<std::string>& argv, const std::string& display, int keepFd = -1) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  // A test that dies (a crash, a time-out) takes its server along.
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  const int null = open("/dev/null", O_RDWR);
  if (null >= 0) {
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
  }
  for (int fd = 3; fd < 1024; ++fd)
    if (fd != keepFd) close(fd);
  if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

void Stop(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  for (int i = 0; i < 200; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      pid = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  pid = -1;
}

}  // namespace

pid_t TXvfb::StartProgram(const std::vector<std::string>& argv) { return Spawn(argv, display_); }

void TXvfb::StopProgram(pid_t& pid) { Stop(pid); }

bool ProgramOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    const size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::string file = dirs.substr(start, end - start) + "/" + name;
    if (access(file.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

bool WaitFor(const std::function<bool()>& condition, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

TXvfb::TXvfb(bool wm, int width, int height, bool compositor) {
  int fds[2];
  if (pipe(fds) != 0) {
    why_ = "no pipe";
    return;
  }
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  server_ = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp",
                   "-noreset"},
                  "", fds[1]);
  close(fds[1]);
  // Xvfb writes the display number it chose once it listens.
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < end) {
    if (poll(&p, 1, 100) > 0) {
      char buf[16];
      const ssize_t n = read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      number.append(buf, size_t(n));
      if (number.find('\n') != std::string::npos) break;
    }
  }
  close(fds[0]);
  while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
  if (server_ < 0 || number.empty()) {
    why_ = "Xvfb did not start (is it installed? scripts/deps.sh installs it)";
    Stop(server_);
    return;
  }
  display_ = ":" + number;
  conn_ = xcb_connect(display_.c_str(), nullptr);
  if (!conn_ || xcb_connection_has_error(conn_)) {
    why_ = "cannot connect to the new server " + display_;
    return;
  }
  root_ = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data->root;
  if (wm) {
    wm_ = Spawn({"openbox", "--sm-disable"}, display_);
    bool managed = WaitFor(
        [&] {
          std::vector<uint32_t> check = Cardinals(root_, "_NET_SUPPORTING_WM_CHECK");
          return !check.empty() && !Cardinals(check[0], "_NET_SUPPORTING_WM_CHECK").empty();
        },
        10000);
    // It manages windows once a probe window it was asked to map gets WM_STATE.
    if (managed) {
      const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data;
      const xcb_window_t probe = xcb_generate_id(conn_);
      xcb_create_window(conn_, s->root_depth, probe, root_, 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                        s->root_visual, 0, nullptr);
      // Mapped again every half second: a request made before the manager
      // took the screen was not redirected to it.
      managed = false;
      for (int i = 0; i < 40 && !managed; ++i) {
        xcb_unmap_window(conn_, probe);
        xcb_map_window(conn_, probe);
        Sync();
        managed = WaitFor([&] { return !Property(probe, "WM_STATE").empty(); }, 500);
      }
      xcb_destroy_window(conn_, probe);
      Sync();
    }
    if (!managed) {
      why_ = "openbox did not start (is it installed? scripts/deps.sh installs it)";
      return;
    }
  }
  if (compositor) {
    cm_ = Spawn({"xcompmgr"}, display_);
    const xcb_atom_t sel = Atom("_NET_WM_CM_S0");
    const bool holds = WaitFor(
        [&] {
          Reply r(xcb_get_selection_owner_reply(conn_, xcb_get_selection_owner(conn_, sel), nullptr));
          return r && r->owner != XCB_NONE;
        },
        10000);
    if (!holds) {
      why_ = "xcompmgr did not start (is it installed? scripts/deps.sh installs it)";
      return;
    }
  }
  ok_ = true;
}

TXvfb::~TXvfb() {
  if (conn_) xcb_disconnect(conn_);
  Stop(cm_);
  Stop(wm_);
  Stop(server_);
}

void TXvfb::KillServer() {
  Stop(cm_);
  Stop(wm_);
  Stop(server_);
}

void TXvfb::Sync() { Reply r(xcb_get_input_focus_reply(conn_, xcb_get_input_focus(conn_), nullptr)); }

xcb_atom_t TXvfb::Atom(const std::string& name) {
  Reply r(xcb_intern_atom_reply(conn_, xcb_intern_atom(conn_, 0, uint16_t(name.size()), name.c_str()), nullptr));
  return r ? r->atom : 0;
}

std::vector<uint8_t> TXvfb::Property(xcb_window_t w, const std::string& name, uint32_t maxLongs) {
  Reply r(xcb_get_property_reply(
      conn_, xcb_get_property(conn_, 0, w, Atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, maxLongs), nullptr));
  if (!r || r->type == XCB_ATOM_NONE) return {};
  const auto* p = static_cast<const uint8_t*>(xcb_get_property_value(r.p));
  return std::vector<uint8_t>(p, p + xcb_get_property_value_length(r.p));
}

std::string TXvfb::StringProperty(xcb_window_t w, const std::string& name) {
  std::vector<uint8_t> v = Property(w, name);
  return std::string(v.begin(), v.end());
}

std::vector<uint32_t> TXvfb::Cardinals(xcb_window_t w, const std::string& name) {
  std::vector<uint8_t> v = Property(w, name);
  std::vector<uint32_t> out(v.size() / 4);
  if (!out.empty()) std::memcpy(out.data(), v.data(), out.size() * 4);
  return out;
}

std::vector<xcb_window_t> TXvfb::TopWindows() {
  Reply r(xcb_query_tree_reply(conn_, xcb_query_tree(conn_, root_), nullptr));
  if (!r) return {};
  const xcb_window_t* c = xcb_query_tree_children(r.p);
  return std::vector<xcb_window_t>(c, c + xcb_query_tree_children_length(r.p));
}

bool TXvfb::Geometry(xcb_window_t w, int& x, int& y, int& width, int& height) {
  Reply g(xcb_get_geometry_reply(conn_, xcb_get_geometry(conn_, w), nullptr));
  Reply t(xcb_translate_coordinates_reply(conn_, xcb_translate_coordinates(conn_, w, root_, 0, 0), nullptr));
  if (!g || !t) return false;
  x = t->dst_x;
  y = t->dst_y;
  width = g->width;
  height = g->height;
  return true;
}

bool TXvfb::OverrideRedirect(xcb_window_t w) {
  Reply a(xcb_get_window_attributes_reply(conn_, xcb_get_window_attributes(conn_, w), nullptr));
  return a && a->override_redirect;
}

bool TXvfb::Viewable(xcb_window_t w) {
  Reply a(xcb_get_window_attributes_reply(conn_, xcb_get_window_attributes(conn_, w), nullptr));
  return a && a->map_state == XCB_MAP_STATE_VIEWABLE;
}

xcb_window_t TXvfb::ClientOf(xcb_window_t frame) {
  if (!Property(frame, "WM_STATE").empty()) return frame;
  Reply r(xcb_query_tree_reply(conn_, xcb_query_tree(conn_, frame), nullptr));
  if (!r) return 0;
  const xcb_window_t* c = xcb_query_tree_children(r.p);
  for (int i = 0; i < xcb_query_tree_children_length(r.p); ++i)
    if (xcb_window_t found = ClientOf(c[i])) return found;
  return 0;
}

void TXvfb::MoveTo(int x, int y) {
  xcb_test_fake_input(conn_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, int16_t(x), int16_t(y), 0);
  Sync();
}

void TXvfb::Button(int button, bool down) {
  xcb_test_fake_input(conn_, down ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, uint8_t(button), XCB_CURRENT_TIME,
                      XCB_NONE, 0, 0, 0);
  Sync();
}

void TXvfb::Click(int x, int y, int button) {
  MoveTo(x, y);
  Button(button, true);
  Button(button, false);
}

void TXvfb::Key(uint8_t keycode, bool down) {
  xcb_test_fake_input(conn_, down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  Sync();
}

uint8_t TXvfb::Keycode(uint32_t keysym) {
  const xcb_setup_t* setup = xcb_get_setup(conn_);
  const uint8_t lo = setup->min_keycode, hi = setup->max_keycode;
  Reply r(xcb_get_keyboard_mapping_reply(conn_, xcb_get_keyboard_mapping(conn_, lo, uint8_t(hi - lo + 1)), nullptr));
  if (!r) return 0;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(r.p);
  const int per = r->keysyms_per_keycode;
  for (int k = 0; k <= hi - lo; ++k)
    for (int i = 0; i < per; ++i)
      if (syms[k * per + i] == keysym) return uint8_t(lo + k);
  return 0;
}

}  // namespace vx::test

#include "platform/backend/x11/x11_backend.h"

#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>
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
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/backend/headless/headless.h"
#include "platform/backend/x11/x11_keys.h"
#include "platform/gfx/pixel_core.h"
#include "platform/win/internal.h"

namespace vx {

using namespace detail;

namespace {

// Frees what xcb hands out with malloc.
struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
template <class T>
using XPtr = std::unique_ptr<T, FreeDeleter>;

int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool Trace() {
  static const bool on = std::getenv("VX_X11_TRACE") != nullptr;
  return on;
}

// X coordinates are 16-bit: positions are clamped to their range, sizes to 1..32767.
int16_t ClampPos(int v) { return int16_t(std::clamp(v, int(INT16_MIN), int(INT16_MAX))); }
uint16_t ClampSize(int v) { return uint16_t(std::clamp(v, 1, int(INT16_MAX))); }

enum Atom {
  aWM_PROTOCOLS, aWM_DELETE_WINDOW, aWM_STATE, aWM_CHANGE_STATE, aWM_CLIENT_MACHINE, aUTF8_STRING,
  a_NET_WM_PING, a_NET_WM_NAME, a_NET_WM_PID, a_NET_WM_ICON, a_MOTIF_WM_HINTS, a_NET_WM_WINDOW_TYPE,
  a_NET_WM_WINDOW_TYPE_NORMAL, a_NET_WM_WINDOW_TYPE_DIALOG, a_NET_WM_WINDOW_TYPE_UTILITY,
  a_NET_WM_WINDOW_TYPE_POPUP_MENU, a_NET_WM_WINDOW_TYPE_DROPDOWN_MENU, a_NET_WM_WINDOW_TYPE_TOOLTIP,
  a_NET_WM_WINDOW_TYPE_NOTIFICATION, a_NET_WM_STATE, a_NET_WM_STATE_SKIP_TASKBAR, a_NET_WM_STATE_SKIP_PAGER,
  a_NET_WM_STATE_ABOVE, a_NET_WM_WINDOW_OPACITY, a_NET_WORKAREA, a_NET_CURRENT_DESKTOP, a_NET_ACTIVE_WINDOW,
  a_NET_SUPPORTING_WM_CHECK, a_NET_WM_CM_S, a_XSETTINGS_S, a_XSETTINGS_SETTINGS, kAtomCount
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

// The pixels of the surface inside area that pass the test, as a region.
template <class Test>
TRegion PixelRuns(const TSurface& s, const TRegion& area, Test in) {
  std::vector<TRect> runs;
  for (const TRect& r : area.Rects())
    for (int y = r.Top; y < r.Bottom; ++y) {
      const uint32_t* row = s.Row32(y);
      int start = -1;
      for (int x = r.Left; x < r.Right; ++x) {
        const bool inside = in(row[x]);
        if (inside && start < 0) start = x;
        if (!inside && start >= 0) {
          runs.push_back({start, y, x, y + 1});
          start = -1;
        }
      }
      if (start >= 0) runs.push_back({start, y, r.Right, y + 1});
    }
  return TRegion::FromRects(runs);
}

}  // namespace

struct TX11Backend::Impl {
  TX11Options options;
  std::string error;
  bool ok = false;
  xcb_connection_t* conn = nullptr;
  int screenNum = 0;
  xcb_screen_t* screen = nullptr;
  xcb_window_t root = 0;
  xcb_visualid_t argbVisual = 0;
  xcb_atom_t atoms[kAtomCount] = {};
  bool shm = false;
  bool shapeInput = false;  // SHAPE 1.1: input shapes
  bool randr15 = false;
  uint8_t randrEvent = 0, xkbEvent = 0;
  bool hasWm = false, hasCm = false;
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
  bool NeedsArgb(const Wnd* w) const { return hasCm && argbVisual && (w->exStyle & WS_EX_LAYERED); }
  Host& EnsureHost(HWND h);
  void CreateWindowFor(Host& host, Wnd* w);
  void DestroyHostWindow(Host& host);
  void Recreate(HWND h);
  void SetProperties(Host& host, Wnd* w);
  void SetTitle(Host& host, const std::string& text);
  void SetWindowState(Host& host, Wnd* w);
  void SetIcon(Host& host, Wnd* w);
  void UpdateOpacity(Host& host, Wnd* w);
  void UpdateContentShapeMode(Host& host, Wnd* w);
  void ApplyShape(Host& host, Wnd* w);
  void ApplyInputShape(Host& host);
  void Configure(Host& host, const TRect& r);
  void Map(Host& host, Wnd* w);
  void Unmap(Host& host);
  void Iconify(Host& host);
  void RequestFocus(Host& host);
  void RaisePopups();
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

  void SendClientMessage(xcb_window_t target, xcb_window_t window, xcb_atom_t type, const uint32_t (&data)[5]);
  void ChangeProperty(xcb_window_t w, xcb_atom_t prop, xcb_atom_t type, uint8_t format, uint32_t n,
                      const void* data) {
    xcb_change_property(conn, XCB_PROP_MODE_REPLACE, w, prop, type, format, n, data);
  }
  std::vector<uint8_t> GetProperty(xcb_window_t w, xcb_atom_t prop, xcb_atom_t type, uint32_t maxLongs,
                                   uint8_t* format = nullptr);
};

// ---- connection -------------------------------------------------------------------

TX11Backend::Impl::~Impl() {
  for (auto& [c, id] : cursors) xcb_free_cursor(conn, id);
  if (cursorFont) xcb_close_font(conn, cursorFont);
  if (xkbState) xkb_state_unref(xkbState);
  if (keymap) xkb_keymap_unref(keymap);
  if (xkbCtx) xkb_context_unref(xkbCtx);
  if (conn) xcb_disconnect(conn);
}

bool TX11Backend::Impl::Connect() {
  const char* name = options.Display.empty() ? nullptr : options.Display.c_str();
  conn = xcb_connect(name, &screenNum);
  if (!conn || xcb_connection_has_error(conn)) {
    const char* shown = name ? name : std::getenv("DISPLAY");
    error = std::string("cannot connect to the X server") + (shown ? std::string(" ") + shown : std::string());
    return false;
  }
  const xcb_setup_t* setup = xcb_get_setup(conn);
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
  for (int i = 0; i < screenNum && it.rem; ++i) xcb_screen_next(&it);
  if (!it.rem) {
    error = "the X server has no screen " + std::to_string(screenNum);
    return false;
  }
  screen = it.data;
  root = screen->root;
  // Pixels go to the server as they are in memory: B, G, R, A in 32 bits.
  bool format32 = false;
  for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
    if (f.data->depth == screen->root_depth && f.data->bits_per_pixel == 32) format32 = true;
  if (screen->root_depth != 24 || !format32 || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) {
    error = "the X screen's pixel format is not supported (it needs depth 24 in 32-bit pixels, least significant byte first)";
    return false;
  }
  for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d)) {
    if (d.data->depth != 32) continue;
    for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
      if (v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR && v.data->red_mask == 0xFF0000u &&
          v.data->green_mask == 0xFF00u && v.data->blue_mask == 0xFFu) {
        argbVisual = v.data->visual_id;
        break;
      }
  }
  InternAtoms();
  SetupExtensions();
  SetupKeyboard();
  CheckManagers();
  ReadXSettings();
  const uint32_t rootMask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY |
                            XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(conn, root, XCB_CW_EVENT_MASK, &rootMask);
  cursorFont = xcb_generate_id(conn);
  xcb_open_font(conn, cursorFont, 6, "cursor");
  return !xcb_connection_has_error(conn);
}

void TX11Backend::Impl::InternAtoms() {
  const std::string n = std::to_string(screenNum);
  const std::string names[kAtomCount] = {
      "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_STATE", "WM_CHANGE_STATE", "WM_CLIENT_MACHINE", "UTF8_STRING",
      "_NET_WM_PING", "_NET_WM_NAME", "_NET_WM_PID", "_NET_WM_ICON", "_MOTIF_WM_HINTS", "_NET_WM_WINDOW_TYPE",
      "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_DIALOG", "_NET_WM_WINDOW_TYPE_UTILITY",
      "_NET_WM_WINDOW_TYPE_POPUP_MENU", "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU", "_NET_WM_WINDOW_TYPE_TOOLTIP",
      "_NET_WM_WINDOW_TYPE_NOTIFICATION", "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR",
      "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_STATE_ABOVE", "_NET_WM_WINDOW_OPACITY", "_NET_WORKAREA",
      "_NET_CURRENT_DESKTOP", "_NET_ACTIVE_WINDOW", "_NET_SUPPORTING_WM_CHECK", "_NET_WM_CM_S" + n,
      "_XSETTINGS_S" + n, "_XSETTINGS_SETTINGS"};
  xcb_intern_atom_cookie_t cookies[kAtomCount];
  for (int i = 0; i < kAtomCount; ++i)
    cookies[i] = xcb_intern_atom(conn, 0, uint16_t(names[i].size()), names[i].c_str());
  for (int i = 0; i < kAtomCount; ++i) {
    XPtr<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(conn, cookies[i], nullptr));
    atoms[i] = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
  }
}

void TX11Backend::Impl::SetupExtensions() {
  if (options.UseShm) {
    XPtr<xcb_shm_query_version_reply_t> v(xcb_shm_query_version_reply(conn, xcb_shm_query_version(conn), nullptr));
    // A server on another machine cannot see this process's memory.
    shm = v != nullptr;
  }
  XPtr<xcb_shape_query_version_reply_t> sv(
      xcb_shape_query_version_reply(conn, xcb_shape_query_version(conn), nullptr));
  shapeInput = sv && (sv->major_version > 1 || sv->minor_version >= 1);
  const xcb_query_extension_reply_t* re = xcb_get_extension_data(conn, &xcb_randr_id);
  if (re && re->present) {
    randrEvent = re->first_event;
    XPtr<xcb_randr_query_version_reply_t> v(
        xcb_randr_query_version_reply(conn, xcb_randr_query_version(conn, 1, 5), nullptr));
    randr15 = v && (v->major_version > 1 || v->minor_version >= 5);
    xcb_randr_select_input(conn, root,
                           XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE | XCB_RANDR_NOTIFY_MASK_CRTC_CHANGE |
                               XCB_RANDR_NOTIFY_MASK_OUTPUT_CHANGE);
  }
}

void TX11Backend::Impl::SetupKeyboard() {
  uint16_t major = 0, minor = 0;
  uint8_t base = 0, errBase = 0;
  if (!xkb_x11_setup_xkb_extension(conn, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                   XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, &major, &minor, &base, &errBase)) {
    if (Trace()) std::fprintf(stderr, "x11: no XKB extension: keys are not read\n");
    return;
  }
  xkbEvent = base;
  xkbCtx = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  keyboardDevice = xkb_x11_get_core_keyboard_device_id(conn);
  if (!xkbCtx || keyboardDevice < 0) return;
  ReloadKeymap();
  const uint16_t events = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY |
                          XCB_XKB_EVENT_TYPE_STATE_NOTIFY;
  const uint16_t mapParts = XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS | XCB_XKB_MAP_PART_MODIFIER_MAP |
                            XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS | XCB_XKB_MAP_PART_KEY_ACTIONS |
                            XCB_XKB_MAP_PART_VIRTUAL_MODS | XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;
  const uint16_t stateParts = XCB_XKB_STATE_PART_MODIFIER_BASE | XCB_XKB_STATE_PART_MODIFIER_LATCH |
                              XCB_XKB_STATE_PART_MODIFIER_LOCK | XCB_XKB_STATE_PART_GROUP_BASE |
                              XCB_XKB_STATE_PART_GROUP_LATCH | XCB_XKB_STATE_PART_GROUP_LOCK;
  xcb_xkb_select_events_details_t details{};
  details.affectNewKeyboard = XCB_XKB_NKN_DETAIL_KEYCODES;
  details.newKeyboardDetails = XCB_XKB_NKN_DETAIL_KEYCODES;
  details.affectState = stateParts;
  details.stateDetails = stateParts;
  xcb_xkb_select_events_aux(conn, xcb_xkb_device_spec_t(keyboardDevice), events, 0, 0, mapParts, mapParts,
                            &details);
  // A held key repeats as presses alone, without releases between them.
  xcb_discard_reply(conn, xcb_xkb_per_client_flags(conn, xcb_xkb_device_spec_t(keyboardDevice),
                                                   XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT,
                                                   XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT, 0, 0, 0)
                              .sequence);
}

void TX11Backend::Impl::ReloadKeymap() {
  xkb_keymap* km = xkb_x11_keymap_new_from_device(xkbCtx, conn, keyboardDevice, XKB_KEYMAP_COMPILE_NO_FLAGS);
  if (!km) return;
  xkb_state* st = xkb_x11_state_new_from_device(km, conn, keyboardDevice);
  if (!st) {
    xkb_keymap_unref(km);
    return;
  }
  if (xkbState) xkb_state_unref(xkbState);
  if (keymap) xkb_keymap_unref(keymap);
  keymap = km;
  xkbState = st;
}

std::vector<uint8_t> TX11Backend::Impl::GetProperty(xcb_window_t w, xcb_atom_t prop, xcb_atom_t type,
                                                     uint32_t maxLongs, uint8_t* format) {
  XPtr<xcb_get_property_reply_t> r(
      xcb_get_property_reply(conn, xcb_get_property(conn, 0, w, prop, type, 0, maxLongs), nullptr));
  if (!r || r->type == XCB_ATOM_NONE) return {};
  if (format) *format = r->format;
  const auto* p = static_cast<const uint8_t*>(xcb_get_property_value(r.get()));
  const int n = xcb_get_property_value_length(r.get());
  return std::vector<uint8_t>(p, p + std::max(n, 0));
}

void TX11Backend::Impl::CheckManagers() {
  // A window manager names a window of its own on the root, and on itself.
  hasWm = false;
  std::vector<uint8_t> v = GetProperty(root, atoms[a_NET_SUPPORTING_WM_CHECK], XCB_ATOM_WINDOW, 1);
  if (v.size() >= 4) {
    xcb_window_t check;
    std::memcpy(&check, v.data(), 4);
    std::vector<uint8_t> self = GetProperty(check, atoms[a_NET_SUPPORTING_WM_CHECK], XCB_ATOM_WINDOW, 1);
    hasWm = self.size() >= 4 && std::memcmp(self.data(), &check, 4) == 0;
  }
  CheckCompositor();
}

void TX11Backend::Impl::CheckCompositor() {
  XPtr<xcb_get_selection_owner_reply_t> cm(
      xcb_get_selection_owner_reply(conn, xcb_get_selection_owner(conn, atoms[a_NET_WM_CM_S]), nullptr));
  hasCm = cm && cm->owner != XCB_NONE;
}

void TX11Backend::Impl::ReadXSettings() {
  XPtr<xcb_get_selection_owner_reply_t> o(
      xcb_get_selection_owner_reply(conn, xcb_get_selection_owner(conn, atoms[a_XSETTINGS_S]), nullptr));
  xsettingsOwner = o ? o->owner : 0;
  if (!xsettingsOwner) return;
  const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  xcb_change_window_attributes(conn, xsettingsOwner, XCB_CW_EVENT_MASK, &mask);
  std::vector<uint8_t> v = GetProperty(xsettingsOwner, atoms[a_XSETTINGS_SETTINGS], XCB_GET_PROPERTY_TYPE_ANY, 1 << 16);
  if (auto ms = x11::XSettingsInt(v.data(), v.size(), "Net/DoubleClickTime"); ms && *ms > 0 && *ms < 10000)
    SetDoubleClickTime(UINT(*ms));
}

void TX11Backend::Impl::QueryScreen(TSize& size, std::vector<TMonitorSpec>& monitors) {
  XPtr<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(conn, xcb_get_geometry(conn, root), nullptr));
  size = g ? TSize{g->width, g->height} : TSize{screen->width_in_pixels, screen->height_in_pixels};
  const TRect full{0, 0, size.cx, size.cy};
  monitors.clear();
  if (randr15) {
    XPtr<xcb_randr_get_monitors_reply_t> r(
        xcb_randr_get_monitors_reply(conn, xcb_randr_get_monitors(conn, root, 1), nullptr));
    if (r) {
      bool primary = false;
      for (auto it = xcb_randr_get_monitors_monitors_iterator(r.get()); it.rem; xcb_randr_monitor_info_next(&it)) {
        const xcb_randr_monitor_info_t& m = *it.data;
        const TRect mr = IntersectRect(Bounds(m.x, m.y, m.width, m.height), full);
        if (mr.IsEmpty()) continue;
        TMonitorSpec monitor{mr, mr};
        if (m.primary && !primary) {
          primary = true;
          monitors.insert(monitors.begin(), monitor);
        } else {
          monitors.push_back(monitor);
        }
      }
      // With none marked primary, the one at the screen's origin is.
      if (!primary)
        std::stable_partition(monitors.begin(), monitors.end(),
                              [](const TMonitorSpec& m) { return m.monitor.Contains(TPoint{0, 0}); });
    }
  }
  if (monitors.empty()) monitors.push_back({full, full});
  // The window manager's work area (panels and docks left out), per desktop.
  if (hasWm) {
    std::vector<uint8_t> cur = GetProperty(root, atoms[a_NET_CURRENT_DESKTOP], XCB_ATOM_CARDINAL, 1);
    uint32_t desk = 0;
    if (cur.size() >= 4) std::memcpy(&desk, cur.data(), 4);
    std::vector<uint8_t> wa = GetProperty(root, atoms[a_NET_WORKAREA], XCB_ATOM_CARDINAL, 4 * 64);
    if (desk < 64 && wa.size() >= (desk + 1) * 16) {
      uint32_t v[4];
      std::memcpy(v, wa.data() + desk * 16, 16);
      const TRect work = Bounds(int(v[0]), int(v[1]), int(v[2]), int(v[3]));
      for (TMonitorSpec& m : monitors) {
        const TRect w = IntersectRect(m.monitor, work);
        if (!w.IsEmpty()) m.work = w;
      }
    }
  }
}

void TX11Backend::Impl::ApplyScreen() {
  TSize size;
  std::vector<TMonitorSpec> monitors;
  QueryScreen(size, monitors);
  HostScreenChanged(size, std::move(monitors));
}

// ---- host windows ----------------------------------------------------------------

Host& TX11Backend::Impl::EnsureHost(HWND h) {
  Host& host = hosts[h];
  host.hwnd = h;
  Wnd* w = WndOf(h);
  if (!host.win && w) CreateWindowFor(host, w);
  return host;
}

void TX11Backend::Impl::CreateWindowFor(Host& host, Wnd* w) {
  // A compositing manager may have come or gone since it was last asked.
  if (w->exStyle & WS_EX_LAYERED) CheckCompositor();
  host.kind = EffectiveWindowKind(host.hwnd);
  host.overrideRedirect = IsPopupKind(host.kind);
  host.argb = NeedsArgb(w);
  host.rect = w->rect;
  host.pending.clear();
  host.appliedShape.reset();
  host.appliedInput.reset();
  host.inputShape = TRegion();
  host.contentShape = TRegion();
  host.contentShapeMode = Host::ContentShape::None;
  host.opacity = 0xFFFFFFFFu;
  host.viewable = host.mapRequested = host.iconic = false;
  host.parent = root;
  host.win = xcb_generate_id(conn);
  uint8_t depth = screen->root_depth;
  xcb_visualid_t visual = screen->root_visual;
  if (host.argb) {
    depth = 32;
    visual = argbVisual;
    host.colormap = xcb_generate_id(conn);
    xcb_create_colormap(conn, XCB_COLORMAP_ALLOC_NONE, host.colormap, root, visual);
  }
  const uint32_t events = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE |
                          XCB_EVENT_MASK_FOCUS_CHANGE | XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                          XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_ENTER_WINDOW |
                          XCB_EVENT_MASK_LEAVE_WINDOW | XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE;
  // Values in the order of their mask bits.
  uint32_t mask = XCB_CW_BACK_PIXMAP | XCB_CW_BORDER_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK;
  std::vector<uint32_t> values = {XCB_BACK_PIXMAP_NONE, 0, host.overrideRedirect ? 1u : 0u, events};
  if (host.argb) {
    mask |= XCB_CW_COLORMAP;
    values.push_back(host.colormap);
  }
  mask |= XCB_CW_CURSOR;
  values.push_back(CursorFor(cursorShape));
  const TRect& r = host.rect;
  xcb_create_window(conn, depth, host.win, root, ClampPos(r.Left), ClampPos(r.Top), ClampSize(r.Width()),
                    ClampSize(r.Height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, visual, mask, values.data());
  host.gc = xcb_generate_id(conn);
  xcb_create_gc(conn, host.gc, host.win, 0, nullptr);
  byWindow[host.win] = host.hwnd;
  SetProperties(host, w);
  // Click-through layers take no input at all.
  if (host.kind == TWindowKind::kLayer && shapeInput)
    xcb_shape_rectangles(conn, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED, host.win, 0, 0, 0,
                         nullptr);
  UpdateContentShapeMode(host, w);
  UpdateOpacity(host, w);
  ApplyShape(host, w);
}

void TX11Backend::Impl::SetProperties(Host& host, Wnd* w) {
  SetTitle(host, w->text);
  std::string cls = options.ClassName + '\0' + options.ClassName + '\0';
  ChangeProperty(host.win, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, uint32_t(cls.size()), cls.data());
  const uint32_t pid = uint32_t(getpid());
  ChangeProperty(host.win, atoms[a_NET_WM_PID], XCB_ATOM_CARDINAL, 32, 1, &pid);
  char hostname[256] = {};
  if (gethostname(hostname, sizeof hostname - 1) == 0)
    ChangeProperty(host.win, atoms[aWM_CLIENT_MACHINE], XCB_ATOM_STRING, 8, uint32_t(std::strlen(hostname)),
                   hostname);
  const xcb_atom_t protocols[] = {atoms[aWM_DELETE_WINDOW], atoms[a_NET_WM_PING]};
  ChangeProperty(host.win, atoms[aWM_PROTOCOLS], XCB_ATOM_ATOM, 32, 2, protocols);
  xcb_atom_t type = atoms[a_NET_WM_WINDOW_TYPE_NORMAL];
  switch (host.kind) {
    case TWindowKind::kDialog: type = atoms[a_NET_WM_WINDOW_TYPE_DIALOG]; break;
    case TWindowKind::kUtility: type = atoms[a_NET_WM_WINDOW_TYPE_UTILITY]; break;
    case TWindowKind::kPopupMenu: type = atoms[a_NET_WM_WINDOW_TYPE_POPUP_MENU]; break;
    case TWindowKind::kDropDown: type = atoms[a_NET_WM_WINDOW_TYPE_DROPDOWN_MENU]; break;
    case TWindowKind::kTooltip: type = atoms[a_NET_WM_WINDOW_TYPE_TOOLTIP]; break;
    case TWindowKind::kLayer: type = atoms[a_NET_WM_WINDOW_TYPE_NOTIFICATION]; break;
    default: break;
  }
  ChangeProperty(host.win, atoms[a_NET_WM_WINDOW_TYPE], XCB_ATOM_ATOM, 32, 1, &type);
  if (!host.overrideRedirect) {
    // The skin draws the only frame: no decoration of the window manager.
    const uint32_t motif[5] = {2 /* decorations given */, 0, 0 /* none */, 0, 0};
    ChangeProperty(host.win, atoms[a_MOTIF_WM_HINTS], atoms[a_MOTIF_WM_HINTS], 32, 5, motif);
    // Placed where the window system put it.
    uint32_t sizeHints[18] = {};
    sizeHints[0] = 1 | 2 | 4 | 8;  // USPosition, USSize, PPosition, PSize
    sizeHints[1] = uint32_t(w->rect.Left);
    sizeHints[2] = uint32_t(w->rect.Top);
    sizeHints[3] = uint32_t(std::max(1, w->rect.Width()));
    sizeHints[4] = uint32_t(std::max(1, w->rect.Height()));
    ChangeProperty(host.win, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18, sizeHints);
  }
  SetWindowState(host, w);
  SetIcon(host, w);
}

void TX11Backend::Impl::SetTitle(Host& host, const std::string& text) {
  ChangeProperty(host.win, atoms[a_NET_WM_NAME], atoms[aUTF8_STRING], 8, uint32_t(text.size()), text.data());
  ChangeProperty(host.win, XCB_ATOM_WM_NAME, atoms[aUTF8_STRING], 8, uint32_t(text.size()), text.data());
}

void TX11Backend::Impl::SetWindowState(Host& host, Wnd* w) {
  if (host.overrideRedirect) return;
  // WM_HINTS: takes input; starts iconic when shown minimized.
  uint32_t hints[9] = {};
  hints[0] = 1 | 2;  // InputHint, StateHint
  hints[1] = 1;
  hints[2] = (w->style & WS_MINIMIZE) ? 3 : 1;
  ChangeProperty(host.win, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9, hints);
  // Owned windows stay with their owner and out of the task bar, as tool windows do.
  Host* owner = w->owner ? Find(w->owner) : nullptr;
  if (owner && owner->win)
    ChangeProperty(host.win, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &owner->win);
  else
    xcb_delete_property(conn, host.win, XCB_ATOM_WM_TRANSIENT_FOR);
  std::vector<xcb_atom_t> state;
  if (w->owner || (w->exStyle & WS_EX_TOOLWINDOW)) {
    state.push_back(atoms[a_NET_WM_STATE_SKIP_TASKBAR]);
    state.push_back(atoms[a_NET_WM_STATE_SKIP_PAGER]);
  }
  if (w->exStyle & WS_EX_TOPMOST) state.push_back(atoms[a_NET_WM_STATE_ABOVE]);
  // _NET_WM_STATE is the window manager's once the window is mapped: then
  // changes are asked of it.
  if (!host.mapRequested || !hasWm) {
    ChangeProperty(host.win, atoms[a_NET_WM_STATE], XCB_ATOM_ATOM, 32, uint32_t(state.size()), state.data());
  } else {
    for (const xcb_atom_t a : {atoms[a_NET_WM_STATE_SKIP_TASKBAR], atoms[a_NET_WM_STATE_SKIP_PAGER],
                               atoms[a_NET_WM_STATE_ABOVE]}) {
      const bool want = std::find(state.begin(), state.end(), a) != state.end();
      const bool had = std::find(host.netState.begin(), host.netState.end(), a) != host.netState.end();
      if (want == had) continue;
      const uint32_t data[5] = {want ? 1u : 0u, a, 0, 1 /* from an application */, 0};
      SendClientMessage(root, host.win, atoms[a_NET_WM_STATE], data);
    }
  }
  host.netState = state;
}

void TX11Backend::Impl::SetIcon(Host& host, Wnd* w) {
  if (!w->icon) {
    xcb_delete_property(conn, host.win, atoms[a_NET_WM_ICON]);
    return;
  }
  const TSurface& s = *w->icon;
  std::vector<uint32_t> data;
  data.reserve(2 + size_t(s.Width()) * size_t(s.Height()));
  data.push_back(uint32_t(s.Width()));
  data.push_back(uint32_t(s.Height()));
  for (int y = 0; y < s.Height(); ++y) {
    const uint32_t* row = s.Row32(y);
    data.insert(data.end(), row, row + s.Width());
  }
  ChangeProperty(host.win, atoms[a_NET_WM_ICON], XCB_ATOM_CARDINAL, 32, uint32_t(data.size()), data.data());
}

void TX11Backend::Impl::UpdateOpacity(Host& host, Wnd* w) {
  uint32_t alpha = 255;
  if (w->exStyle & WS_EX_LAYERED) {
    if (w->perPixel)
      alpha = w->perPixelAlpha;
    else if (w->layeredAttr && (w->layeredFlags & LWA_ALPHA))
      alpha = w->layeredAlpha;
  }
  const uint32_t opacity = alpha >= 255 ? 0xFFFFFFFFu : uint32_t(uint64_t(alpha) * 0xFFFFFFFFull / 255);
  if (opacity == host.opacity) return;
  host.opacity = opacity;
  if (opacity == 0xFFFFFFFFu)
    xcb_delete_property(conn, host.win, atoms[a_NET_WM_WINDOW_OPACITY]);
  else
    ChangeProperty(host.win, atoms[a_NET_WM_WINDOW_OPACITY], XCB_ATOM_CARDINAL, 32, 1, &opacity);
}

void TX11Backend::Impl::UpdateContentShapeMode(Host& host, Wnd* w) {
  Host::ContentShape mode = Host::ContentShape::None;
  if (w->exStyle & WS_EX_LAYERED) {
    if (w->perPixel && !host.argb)
      mode = Host::ContentShape::Alpha;
    else if (!w->perPixel && w->layeredAttr && (w->layeredFlags & LWA_COLORKEY))
      mode = Host::ContentShape::ColorKey;
  }
  if (mode == host.contentShapeMode) return;
  host.contentShapeMode = mode;
  host.contentShape = TRegion();
  // The shape is taken again from the whole content at the next present.
  if (w->surface && mode != Host::ContentShape::None) HostExposed(host.hwnd, w->surface->BoundsRect());
}

void TX11Backend::Impl::ApplyShape(Host& host, Wnd* w) {
  std::optional<TRegion> shape;
  if (w->region) shape = *w->region;
  if (host.contentShapeMode != Host::ContentShape::None)
    shape = shape ? shape->Intersect(host.contentShape) : host.contentShape;
  if (shape == host.appliedShape) return;
  host.appliedShape = shape;
  if (!shape) {
    xcb_shape_mask(conn, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, host.win, 0, 0, XCB_NONE);
    return;
  }
  std::vector<xcb_rectangle_t> rects;
  rects.reserve(shape->Rects().size());
  for (const TRect& r : shape->Rects())
    rects.push_back({ClampPos(r.Left), ClampPos(r.Top), ClampSize(r.Width()), ClampSize(r.Height())});
  xcb_shape_rectangles(conn, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_YX_BANDED, host.win, 0, 0,
                       uint32_t(rects.size()), rects.data());
}

void TX11Backend::Impl::ApplyInputShape(Host& host) {
  if (host.appliedInput == host.inputShape) return;
  host.appliedInput = host.inputShape;
  std::vector<xcb_rectangle_t> rects;
  rects.reserve(host.inputShape.Rects().size());
  for (const TRect& r : host.inputShape.Rects())
    rects.push_back({ClampPos(r.Left), ClampPos(r.Top), ClampSize(r.Width()), ClampSize(r.Height())});
  xcb_shape_rectangles(conn, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_YX_BANDED, host.win, 0, 0,
                       uint32_t(rects.size()), rects.data());
}

void TX11Backend::Impl::DestroyHostWindow(Host& host) {
  if (!host.win) return;
  WaitShm(host);
  FreeShm(host);
  if (hostFocus == host.hwnd) hostFocus = nullptr;
  byWindow.erase(host.win);
  xcb_free_gc(conn, host.gc);
  xcb_destroy_window(conn, host.win);
  if (host.colormap) xcb_free_colormap(conn, host.colormap);
  host.win = 0;
  host.gc = 0;
  host.colormap = 0;
}

void TX11Backend::Impl::Recreate(HWND h) {
  Host* host = Find(h);
  Wnd* w = WndOf(h);
  if (!host || !host->win || !w) return;
  const bool mapped = host->mapRequested;
  DestroyHostWindow(*host);
  CreateWindowFor(*host, w);
  if (mapped) Map(*host, w);
  if (w->surface) HostExposed(h, w->surface->BoundsRect());
}

void TX11Backend::Impl::Configure(Host& host, const TRect& r) {
  if (r == host.rect) return;
  host.rect = r;
  host.pending.push_back({r, NowMs()});
  const uint32_t values[4] = {uint32_t(int32_t(ClampPos(r.Left))), uint32_t(int32_t(ClampPos(r.Top))),
                              ClampSize(r.Width()), ClampSize(r.Height())};
  xcb_configure_window(conn, host.win,
                       XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                       values);
}

void TX11Backend::Impl::Map(Host& host, Wnd* w) {
  if (host.mapRequested && !host.iconic) return;
  // From withdrawn: the hints say how it starts.
  if (!host.mapRequested) SetWindowState(host, w);
  host.iconic = false;
  host.mapRequested = true;
  if (!(w->style & WS_MINIMIZE)) Configure(host, w->rect);
  xcb_map_window(conn, host.win);
  if (host.overrideRedirect) RaisePopups();
}

void TX11Backend::Impl::Unmap(Host& host) {
  if (!host.mapRequested) return;
  const bool iconic = host.iconic;
  host.mapRequested = false;
  host.iconic = false;
  xcb_unmap_window(conn, host.win);
  if (iconic && hasWm && !host.overrideRedirect) {
    // An iconic window is withdrawn by telling the window manager (ICCCM 4.1.4).
    xcb_unmap_notify_event_t e{};
    e.response_type = XCB_UNMAP_NOTIFY;
    e.event = root;
    e.window = host.win;
    xcb_send_event(conn, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&e));
  }
}

void TX11Backend::Impl::Iconify(Host& host) {
  if (host.iconic || !host.mapRequested) return;
  host.iconic = true;
  if (hasWm && !host.overrideRedirect) {
    const uint32_t data[5] = {3 /* IconicState */, 0, 0, 0, 0};
    SendClientMessage(root, host.win, atoms[aWM_CHANGE_STATE], data);
  } else {
    // Without a window manager nothing shows an icon: the window goes out of view.
    xcb_unmap_window(conn, host.win);
  }
}

void TX11Backend::Impl::SendClientMessage(xcb_window_t target, xcb_window_t window, xcb_atom_t type,
                                          const uint32_t (&data)[5]) {
  xcb_client_message_event_t e{};
  e.response_type = XCB_CLIENT_MESSAGE;
  e.format = 32;
  e.window = window;
  e.type = type;
  std::memcpy(e.data.data32, data, sizeof data);
  xcb_send_event(conn, 0, target, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&e));
}

void TX11Backend::Impl::RequestFocus(Host& host) {
  host.focusOnMap = false;
  if (hasWm) {
    Host* cur = Find(hostFocus);
    const uint32_t data[5] = {1 /* from an application */, lastTime, cur ? cur->win : 0u, 0, 0};
    SendClientMessage(root, host.win, atoms[a_NET_ACTIVE_WINDOW], data);
  } else {
    xcb_set_input_focus(conn, XCB_INPUT_FOCUS_PARENT, host.win, XCB_CURRENT_TIME);
  }
}

void TX11Backend::Impl::RaisePopups() {
  // Popups are topmost: raised above everything, in the window system's order.
  const std::vector<HWND> order = GetChildWindows(nullptr);
  const uint32_t above = XCB_STACK_MODE_ABOVE;
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if (Host* h = Find(*it); h && h->win && h->overrideRedirect && h->mapRequested)
      xcb_configure_window(conn, h->win, XCB_CONFIG_WINDOW_STACK_MODE, &above);
}

xcb_cursor_t TX11Backend::Impl::CursorFor(HCURSOR c) {
  auto it = cursors.find(c);
  if (it != cursors.end()) return it->second;
  // Glyphs of the standard cursor font.
  uint16_t glyph = 68;  // left_ptr
  switch (c) {
    case IDC_IBEAM: glyph = 152; break;         // xterm
    case IDC_WAIT: glyph = 150; break;          // watch
    case IDC_APPSTARTING: glyph = 150; break;
    case IDC_CROSS: glyph = 34; break;          // crosshair
    case IDC_UPARROW: glyph = 22; break;        // center_ptr
    case IDC_SIZENWSE: glyph = 14; break;       // bottom_right_corner
    case IDC_SIZENESW: glyph = 12; break;       // bottom_left_corner
    case IDC_SIZEWE: glyph = 108; break;        // sb_h_double_arrow
    case IDC_SIZENS: glyph = 116; break;        // sb_v_double_arrow
    case IDC_SIZEALL: glyph = 52; break;        // fleur
    case IDC_NO: glyph = 24; break;             // circle
    case IDC_HAND: glyph = 60; break;           // hand2
    case IDC_HELP: glyph = 92; break;           // question_arrow
    default: break;
  }
  const xcb_cursor_t id = xcb_generate_id(conn);
  xcb_create_glyph_cursor(conn, id, cursorFont, cursorFont, glyph, uint16_t(glyph + 1), 0, 0, 0, 0xFFFF, 0xFFFF,
                          0xFFFF);
  cursors[c] = id;
  return id;
}

void TX11Backend::Impl::ApplyCursor() {
  const xcb_cursor_t c = CursorFor(cursorShape);
  for (auto& [h, host] : hosts)
    if (host.win) xcb_change_window_attributes(conn, host.win, XCB_CW_CURSOR, &c);
  if (grabbing)
    xcb_change_active_pointer_grab(conn, c, XCB_CURRENT_TIME,
                                   XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                                       XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_ENTER_WINDOW |
                                       XCB_EVENT_MASK_LEAVE_WINDOW);
}

void TX11Backend::Impl::Grab(HWND capture) {
  Host* host = nullptr;
  if (Wnd* w = WndOf(capture)) host = Find(Root(w)->self);
  if (!host || !host->win || !host->viewable) {
    if (grabbing) xcb_ungrab_pointer(conn, XCB_CURRENT_TIME);
    grabbing = false;
    return;
  }
  // While the window system holds the capture, the pointer reports to this
  // program wherever it goes (a drag that leaves the window keeps coming).
  const uint16_t mask = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION |
                        XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW;
  xcb_discard_reply(conn, xcb_grab_pointer(conn, 1, host->win, mask, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                                           XCB_NONE, CursorFor(cursorShape), XCB_CURRENT_TIME)
                              .sequence);
  grabbing = true;
}

// ---- presenting --------------------------------------------------------------------

void TX11Backend::Impl::FreeShm(Host& host) {
  if (!host.shmMem) return;
  xcb_shm_detach(conn, host.shmSeg);
  shmdt(host.shmMem);
  host.shmMem = nullptr;
  host.shmSize = 0;
  host.shmSeg = 0;
  host.shmBusy = false;
}

bool TX11Backend::Impl::EnsureShm(Host& host, size_t bytes) {
  if (!shm) return false;
  if (host.shmMem && host.shmSize >= bytes && host.shmSize / 4 <= bytes) return true;
  WaitShm(host);
  FreeShm(host);
  const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (id < 0) return false;
  void* mem = shmat(id, nullptr, 0);
  if (mem == reinterpret_cast<void*>(-1)) {
    shmctl(id, IPC_RMID, nullptr);
    return false;
  }
  const uint32_t seg = xcb_generate_id(conn);
  XPtr<xcb_generic_error_t> err(xcb_request_check(conn, xcb_shm_attach_checked(conn, seg, uint32_t(id), 0)));
  // Once both sides hold it, the segment goes when both let go.
  shmctl(id, IPC_RMID, nullptr);
  if (err) {
    // The server cannot attach (another machine): PutImage from now on.
    shmdt(mem);
    shm = false;
    return false;
  }
  host.shmSeg = seg;
  host.shmMem = static_cast<uint8_t*>(mem);
  host.shmSize = bytes;
  host.shmBusy = false;
  return true;
}

void TX11Backend::Impl::WaitShm(Host& host) {
  // The image is written again only after the server has read it: a round
  // trip, which also covers a put that failed (no completion would come).
  if (!host.shmBusy || lost) return;
  XPtr<xcb_get_input_focus_reply_t> r(xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), nullptr));
  CheckConnection();
  host.shmBusy = false;
}

void TX11Backend::Impl::Present(HWND hwnd, const TSurface& s, const TRegion& damage) {
  Host* host = Find(hwnd);
  Wnd* w = WndOf(hwnd);
  if (!host || !host->win || !w || lost || s.Format() != TPixelFormat::pf32bit) return;
  const int W = s.Width(), H = s.Height();
  // What the host gets: premultiplied pixels on a 32-bit visual, straight
  // colour where the shape cuts the alpha, opaque otherwise.
  const bool perPixel = w->perPixel && (w->exStyle & WS_EX_LAYERED);
  const bool argbOpaque = host->argb && !perPixel;
  const bool straight = perPixel && !host->argb;
  if (host->contentShapeMode != Host::ContentShape::None) {
    const uint32_t key = ColorToPixel(w->layeredKey) & 0x00FFFFFFu;
    const bool alpha = host->contentShapeMode == Host::ContentShape::Alpha;
    host->contentShape = host->contentShape.Subtract(damage).Union(PixelRuns(s, damage, [&](uint32_t p) {
      return alpha ? (p >> 24) >= 128 : (p & 0x00FFFFFFu) != key;
    }));
    ApplyShape(*host, w);
  }
  // Per-pixel content takes the pointer only where it is not clear, so that a
  // press on a clear pixel reaches what lies below, as in the window system.
  if (perPixel && host->kind != TWindowKind::kLayer && shapeInput) {
    host->inputShape = host->inputShape.Subtract(damage).Union(PixelRuns(s, damage, [](uint32_t p) { return (p >> 24) != 0; }));
    ApplyInputShape(*host);
  }
  const int depth = host->argb ? 32 : screen->root_depth;
  auto convertRow = [&](const uint32_t* src, uint32_t* dst, int n) {
    if (straight) {
      for (int i = 0; i < n; ++i) dst[i] = pixel::Unpremultiply(src[i]);
    } else if (argbOpaque) {
      for (int i = 0; i < n; ++i) dst[i] = src[i] | 0xFF000000u;
    } else {
      std::memcpy(dst, src, size_t(n) * 4);
    }
  };
  if (auto seg = surfaceSegs.find(s.Bits()); seg != surfaceSegs.end() && !straight && !argbOpaque) {
    // The surface is shared with the server: nothing to copy.
    for (const TRect& r : damage.Rects())
      xcb_shm_put_image(conn, host->win, host->gc, uint16_t(W), uint16_t(H), uint16_t(r.Left), uint16_t(r.Top),
                        uint16_t(r.Width()), uint16_t(r.Height()), int16_t(r.Left), int16_t(r.Top), uint8_t(depth),
                        XCB_IMAGE_FORMAT_Z_PIXMAP, 0, seg->second, 0);
    return;
  }
  const size_t bytes = size_t(W) * size_t(H) * 4;
  if (EnsureShm(*host, bytes)) {
    WaitShm(*host);
    const auto& rects = damage.Rects();
    for (const TRect& r : rects)
      for (int y = r.Top; y < r.Bottom; ++y)
        convertRow(s.Row32(y) + r.Left, reinterpret_cast<uint32_t*>(host->shmMem + (size_t(y) * W + r.Left) * 4),
                   r.Width());
    for (const TRect& r : rects) {
      xcb_shm_put_image(conn, host->win, host->gc, uint16_t(W), uint16_t(H), uint16_t(r.Left), uint16_t(r.Top),
                        uint16_t(r.Width()), uint16_t(r.Height()), int16_t(r.Left), int16_t(r.Top), uint8_t(depth),
                        XCB_IMAGE_FORMAT_Z_PIXMAP, 0, host->shmSeg, 0);
    }
    host->shmBusy = !rects.empty();
    return;
  }
  // PutImage, in bands that fit one request.
  const size_t maxBytes = size_t(xcb_get_maximum_request_length(conn)) * 4 - 64;
  std::vector<uint32_t> buf;
  for (const TRect& r : damage.Rects()) {
    const size_t rowBytes = size_t(r.Width()) * 4;
    const int band = int(std::max<size_t>(1, maxBytes / rowBytes));
    for (int y0 = r.Top; y0 < r.Bottom; y0 += band) {
      const int rows = std::min(band, r.Bottom - y0);
      buf.resize(size_t(r.Width()) * size_t(rows));
      for (int y = 0; y < rows; ++y) convertRow(s.Row32(y0 + y) + r.Left, buf.data() + size_t(y) * r.Width(), r.Width());
      xcb_put_image(conn, XCB_IMAGE_FORMAT_Z_PIXMAP, host->win, host->gc, uint16_t(r.Width()), uint16_t(rows),
                    int16_t(r.Left), int16_t(y0), 0, uint8_t(depth), uint32_t(buf.size() * 4),
                    reinterpret_cast<const uint8_t*>(buf.data()));
    }
  }
}

// ---- events ------------------------------------------------------------------------

bool TX11Backend::Impl::CheckConnection() {
  if (lost) return false;
  const int err = xcb_connection_has_error(conn);
  if (!err) return true;
  if (Trace()) std::fprintf(stderr, "x11: the connection broke (xcb error %d)\n", err);
  lost = true;
  grabbing = false;
  return false;
}

void TX11Backend::Impl::Pump(int timeoutMs) {
  if (!CheckConnection()) return;
  std::vector<xcb_generic_event_t*> batch;
  while (xcb_generic_event_t* e = xcb_poll_for_event(conn)) batch.push_back(e);
  if (batch.empty() && timeoutMs != 0) {
    xcb_flush(conn);
    pollfd p{xcb_get_file_descriptor(conn), POLLIN, 0};
    poll(&p, 1, timeoutMs < 0 ? -1 : timeoutMs);
    while (xcb_generic_event_t* e = xcb_poll_for_event(conn)) batch.push_back(e);
  }
  CheckConnection();
  Process(batch);
}

void TX11Backend::Impl::OnConfigure(Host& host, TRect r) {
  const int64_t now = NowMs();
  // Placements asked for long ago are not waited for any more.
  std::erase_if(host.pending, [now](const auto& p) { return now - p.second > 1000; });
  auto it = std::find_if(host.pending.begin(), host.pending.end(), [&](const auto& p) { return p.first == r; });
  if (it != host.pending.end()) {
    // The host caught up with what was asked; older steps are passed.
    host.pending.erase(host.pending.begin(), it + 1);
    return;
  }
  if (r == host.rect) return;
  // Moved or sized by the window manager or through it.
  host.pending.clear();
  host.rect = r;
  Wnd* w = WndOf(host.hwnd);
  if (w && !(w->style & WS_MINIMIZE)) HostWindowPlaced(host.hwnd, r);
}

void TX11Backend::Impl::OnWmState(HWND h, xcb_window_t win) {
  std::vector<uint8_t> v = GetProperty(win, atoms[aWM_STATE], atoms[aWM_STATE], 1);
  if (v.size() < 4) return;
  uint32_t state;
  std::memcpy(&state, v.data(), 4);
  Host* host = Find(h);
  Wnd* w = WndOf(h);
  if (!host || !w || !host->mapRequested) return;
  if (state == 3 && !(w->style & WS_MINIMIZE)) {
    host->iconic = true;
    HostMinimize(h);
  } else if (state == 1 && (w->style & WS_MINIMIZE)) {
    host->iconic = false;
    HostRestore(h);
  }
}

void TX11Backend::Impl::OnKey(const xcb_key_press_event_t* e, bool down) {
  if (!xkbState) return;
  const xkb_keycode_t code = e->detail;
  UINT vk = x11::KeysymToVk(xkb_state_key_get_one_sym(xkbState, code));
  if (!vk) {
    // A key of another script: its symbol on the first layout names it.
    const xkb_keysym_t* syms = nullptr;
    if (xkb_keymap_key_get_syms_by_level(keymap, code, 0, 0, &syms) > 0) vk = x11::KeysymToVk(syms[0]);
  }
  char32_t ch = 0;
  const uint32_t u = xkb_state_key_get_utf32(xkbState, code);
  if (u && u != 0x7F && !(u >= 0xD800 && u < 0xE000) && u < 0x110000) ch = char32_t(u);
  // A key with no virtual-key code of its own (a letter of another alphabet,
  // an accented letter) still types its character.
  if (!vk && !ch) return;
  InjectKey(vk, down, down ? ch : 0);
}

void TX11Backend::Impl::ReleaseKeys() {
  // Keys held when the focus left are released: their releases go elsewhere.
  uint8_t keys[256];
  GetKeyboardState(keys);
  for (int vk = 8; vk < 256; ++vk)
    if ((keys[vk] & 0x80) && vk != VK_LSHIFT && vk != VK_RSHIFT && vk != VK_LCONTROL && vk != VK_RCONTROL &&
        vk != VK_LMENU && vk != VK_RMENU)
      InjectKey(UINT(vk), false);
}

void TX11Backend::Impl::Process(std::vector<xcb_generic_event_t*>& batch) {
  bool focusLost = false, screenDirty = false, raise = false, managers = false;
  HWND lostFrom = nullptr;
  for (size_t i = 0; i < batch.size(); ++i) {
    xcb_generic_event_t* ev = batch[i];
    const uint8_t type = ev->response_type & 0x7F;
    switch (type) {
      case 0: {
        const auto* err = reinterpret_cast<const xcb_generic_error_t*>(ev);
        if (Trace())
          std::fprintf(stderr, "x11: error %d of request %d.%d (resource 0x%x)\n", err->error_code, err->major_code,
                       err->minor_code, err->resource_id);
        break;
      }
      case XCB_EXPOSE: {
        const auto* e = reinterpret_cast<const xcb_expose_event_t*>(ev);
        if (Host* h = FindWin(e->window)) HostExposed(h->hwnd, Bounds(e->x, e->y, e->width, e->height));
        break;
      }
      case XCB_CONFIGURE_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_configure_notify_event_t*>(ev);
        if (e->window == root) {
          screenDirty = true;
          break;
        }
        Host* h = FindWin(e->window);
        if (!h || e->event != e->window) {
          // Another window moved in the stack: popups stay above it.
          if (!h) raise = true;
          break;
        }
        TRect r = Bounds(e->x, e->y, e->width, e->height);
        if (!(ev->response_type & 0x80) && h->parent && h->parent != root) {
          // Relative to the window manager's frame: taken to the root.
          XPtr<xcb_translate_coordinates_reply_t> t(xcb_translate_coordinates_reply(
              conn, xcb_translate_coordinates(conn, e->window, root, 0, 0), nullptr));
          if (t) r = Bounds(t->dst_x, t->dst_y, e->width, e->height);
        }
        OnConfigure(*h, r);
        break;
      }
      case XCB_REPARENT_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_reparent_notify_event_t*>(ev);
        if (Host* h = FindWin(e->window); h && e->event == e->window) h->parent = e->parent;
        break;
      }
      case XCB_MAP_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_map_notify_event_t*>(ev);
        Host* h = FindWin(e->window);
        if (!h) {
          raise = true;
          break;
        }
        if (e->event != e->window) break;
        h->viewable = true;
        if (h->focusOnMap && GetActiveWindow() == h->hwnd) RequestFocus(*h);
        if (GetCapture() && Root(WndOf(GetCapture())) == WndOf(h->hwnd)) Grab(GetCapture());
        if (!hasWm) {
          Wnd* w = WndOf(h->hwnd);
          if (w && (w->style & WS_MINIMIZE)) HostRestore(h->hwnd);
        }
        break;
      }
      case XCB_UNMAP_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_unmap_notify_event_t*>(ev);
        if (Host* h = FindWin(e->window); h && e->event == e->window) h->viewable = false;
        break;
      }
      case XCB_PROPERTY_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_property_notify_event_t*>(ev);
        if (e->window == root) {
          if (e->atom == atoms[a_NET_WORKAREA] || e->atom == atoms[a_NET_CURRENT_DESKTOP]) screenDirty = true;
          if (e->atom == atoms[a_NET_SUPPORTING_WM_CHECK]) managers = true;
        } else if (e->window == xsettingsOwner && e->atom == atoms[a_XSETTINGS_SETTINGS]) {
          ReadXSettings();
        } else if (Host* h = FindWin(e->window); h && e->atom == atoms[aWM_STATE]) {
          OnWmState(h->hwnd, e->window);
        }
        break;
      }
      case XCB_FOCUS_IN: {
        const auto* e = reinterpret_cast<const xcb_focus_in_event_t*>(ev);
        if (e->mode == XCB_NOTIFY_MODE_GRAB || e->mode == XCB_NOTIFY_MODE_UNGRAB ||
            e->detail == XCB_NOTIFY_DETAIL_POINTER)
          break;
        if (Host* h = FindWin(e->event); h && !h->overrideRedirect) {
          const HWND got = h->hwnd;
          hostFocus = got;
          focusLost = false;
          HostActivate(got);
          // A window that cannot be active now (disabled under a modal
          // dialog) hands the focus back to the window that is.
          if (GetActiveWindow() && GetActiveWindow() != got)
            if (Host* a = Find(GetActiveWindow()); a && a->win && a->viewable && !a->overrideRedirect)
              RequestFocus(*a);
        }
        break;
      }
      case XCB_FOCUS_OUT: {
        const auto* e = reinterpret_cast<const xcb_focus_out_event_t*>(ev);
        if (e->mode == XCB_NOTIFY_MODE_GRAB || e->mode == XCB_NOTIFY_MODE_UNGRAB ||
            e->detail == XCB_NOTIFY_DETAIL_INFERIOR || e->detail == XCB_NOTIFY_DETAIL_POINTER)
          break;
        if (Host* h = FindWin(e->event); h && hostFocus == h->hwnd) {
          hostFocus = nullptr;
          focusLost = true;
          lostFrom = h->hwnd;
        }
        break;
      }
      case XCB_BUTTON_PRESS:
      case XCB_BUTTON_RELEASE: {
        const auto* e = reinterpret_cast<const xcb_button_press_event_t*>(ev);
        Host* h = FindWin(e->event);
        if (!h) break;
        lastTime = e->time;
        const bool down = type == XCB_BUTTON_PRESS;
        const TPoint pt{e->root_x, e->root_y};
        if (e->detail >= 4 && e->detail <= 7) {
          // Wheel notches: up and right are positive, down and left negative.
          if (!down) break;
          InjectMouseMoveIn(h->hwnd, pt);
          const bool horizontal = e->detail >= 6;
          const int delta = (e->detail == 4 || e->detail == 7) ? 120 : -120;
          InjectMouseWheel(delta, horizontal);
          break;
        }
        const TMouseButton b = e->detail == 3   ? TMouseButton::Right
                               : e->detail == 2 ? TMouseButton::Middle
                                                : TMouseButton::Left;
        if (e->detail > 3) break;
        InjectMouseMoveIn(h->hwnd, pt);
        InjectMouseButtonIn(h->hwnd, b, down);
        break;
      }
      case XCB_MOTION_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_motion_notify_event_t*>(ev);
        // Only the last of a run of moves counts.
        if (i + 1 < batch.size() && (batch[i + 1]->response_type & 0x7F) == XCB_MOTION_NOTIFY &&
            reinterpret_cast<const xcb_motion_notify_event_t*>(batch[i + 1])->event == e->event)
          break;
        if (Host* h = FindWin(e->event)) {
          lastTime = e->time;
          InjectMouseMoveIn(h->hwnd, {e->root_x, e->root_y});
        }
        break;
      }
      case XCB_ENTER_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_enter_notify_event_t*>(ev);
        if (Host* h = FindWin(e->event)) InjectMouseMoveIn(h->hwnd, {e->root_x, e->root_y});
        break;
      }
      case XCB_LEAVE_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_leave_notify_event_t*>(ev);
        if (!FindWin(e->event) || e->detail == XCB_NOTIFY_DETAIL_INFERIOR || e->mode != XCB_NOTIFY_MODE_NORMAL) break;
        // Into another window of the program: its enter follows.
        bool intoOurs = false;
        for (size_t j = i + 1; j < batch.size() && !intoOurs; ++j)
          if ((batch[j]->response_type & 0x7F) == XCB_ENTER_NOTIFY &&
              FindWin(reinterpret_cast<const xcb_enter_notify_event_t*>(batch[j])->event))
            intoOurs = true;
        if (!intoOurs && !GetCapture()) InjectMouseLeave({e->root_x, e->root_y});
        break;
      }
      case XCB_KEY_PRESS:
      case XCB_KEY_RELEASE: {
        const auto* e = reinterpret_cast<const xcb_key_press_event_t*>(ev);
        lastTime = e->time;
        OnKey(e, type == XCB_KEY_PRESS);
        break;
      }
      case XCB_CLIENT_MESSAGE: {
        const auto* e = reinterpret_cast<const xcb_client_message_event_t*>(ev);
        Host* h = FindWin(e->window);
        if (!h || e->type != atoms[aWM_PROTOCOLS] || e->format != 32) break;
        const xcb_atom_t proto = e->data.data32[0];
        if (proto == atoms[aWM_DELETE_WINDOW]) {
          HostCloseRequest(h->hwnd);
        } else if (proto == atoms[a_NET_WM_PING]) {
          // Answered to the root: the program is alive.
          xcb_client_message_event_t reply = *e;
          reply.window = root;
          xcb_send_event(conn, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                         reinterpret_cast<const char*>(&reply));
        }
        break;
      }
      default:
        if (randrEvent && (type == randrEvent + XCB_RANDR_SCREEN_CHANGE_NOTIFY || type == randrEvent + XCB_RANDR_NOTIFY)) {
          if (Trace()) std::fprintf(stderr, "x11: screen change (RandR event %d)\n", type - randrEvent);
          screenDirty = true;
        } else if (xkbEvent && type == xkbEvent) {
          const uint8_t xkbType = reinterpret_cast<const uint8_t*>(ev)[1];
          if (xkbType == XCB_XKB_STATE_NOTIFY && xkbState) {
            const auto* s = reinterpret_cast<const xcb_xkb_state_notify_event_t*>(ev);
            xkb_state_update_mask(xkbState, s->baseMods, s->latchedMods, s->lockedMods, xkb_layout_index_t(s->baseGroup),
                                  xkb_layout_index_t(s->latchedGroup), s->lockedGroup);
          } else if (xkbType == XCB_XKB_NEW_KEYBOARD_NOTIFY || xkbType == XCB_XKB_MAP_NOTIFY) {
            ReloadKeymap();
          }
        }
        break;
    }
  }
  for (xcb_generic_event_t* e : batch) std::free(e);
  batch.clear();
  if (managers) {
    CheckManagers();
    screenDirty = true;
  }
  if (screenDirty) ApplyScreen();
  if (raise) RaisePopups();
  // The focus went to another program (not to a window of this one): the
  // active window is deactivated.
  if (focusLost && !hostFocus && GetActiveWindow() == lostFrom) {
    ReleaseKeys();
    HostActivate(nullptr);
  }
}

// ---- the backend -------------------------------------------------------------------

TX11Backend::TX11Backend(const TX11Options& options) : impl_(new Impl) {
  Impl& x = *impl_;
  x.options = options;
  if (!x.Connect()) {
    if (x.error.empty()) x.error = "the connection to the X server failed";
    return;
  }
  x.previousClock = SetClock(nullptr);
  TSize size;
  std::vector<TMonitorSpec> monitors;
  x.QueryScreen(size, monitors);
  InitDesktop(size.cx, size.cy, monitors);
  x.previous = SetDisplayBackend(this);
  x.ok = true;
}

TX11Backend::~TX11Backend() {
  Impl& x = *impl_;
  if (x.ok) {
    ShutdownDesktop();
    SetDisplayBackend(x.previous);
    SetClock(x.previousClock);
    for (auto& [h, host] : x.hosts) x.DestroyHostWindow(host);
    if (x.conn && !x.lost) xcb_flush(x.conn);
  }
}

bool TX11Backend::Ok() const { return impl_->ok; }
const std::string& TX11Backend::Error() const { return impl_->error; }
bool TX11Backend::ShmInUse() const { return impl_->shm; }
bool TX11Backend::HasWindowManager() const { return impl_->hasWm; }
bool TX11Backend::HasCompositingManager() const { return impl_->hasCm; }
uint32_t TX11Backend::RootWindow() const { return impl_->root; }
bool TX11Backend::Connected() const { return impl_->ok && !impl_->lost && !xcb_connection_has_error(impl_->conn); }

uint32_t TX11Backend::HostWindow(HWND hwnd) const {
  auto it = impl_->hosts.find(hwnd);
  return it == impl_->hosts.end() ? 0 : it->second.win;
}

void TX11Backend::Sync() {
  Impl& x = *impl_;
  if (!x.ok || x.lost) return;
  XPtr<xcb_get_input_focus_reply_t> r(xcb_get_input_focus_reply(x.conn, xcb_get_input_focus(x.conn), nullptr));
  x.CheckConnection();
}

TSurfacePtr TX11Backend::CaptureScreen() {
  Impl& x = *impl_;
  if (!x.ok || x.lost) return nullptr;
  const TSize size = GetScreenSize();
  auto out = TSurface::Create(size.cx, size.cy, TPixelFormat::pf32bit);
  // In bands, so that no reply passes the request limits.
  const int band = std::max(1, int((size_t(1) << 22) / (size_t(size.cx) * 4)));
  for (int y0 = 0; y0 < size.cy; y0 += band) {
    const int rows = std::min(band, size.cy - y0);
    XPtr<xcb_get_image_reply_t> img(xcb_get_image_reply(
        x.conn,
        xcb_get_image(x.conn, XCB_IMAGE_FORMAT_Z_PIXMAP, x.root, 0, int16_t(y0), uint16_t(size.cx), uint16_t(rows), ~0u),
        nullptr));
    if (!img || size_t(xcb_get_image_data_length(img.get())) < size_t(size.cx) * rows * 4) return nullptr;
    const uint8_t* data = xcb_get_image_data(img.get());
    for (int y = 0; y < rows; ++y) {
      const auto* src = reinterpret_cast<const uint32_t*>(data + size_t(y) * size.cx * 4);
      uint32_t* dst = out->Row32(y0 + y);
      for (int i = 0; i < size.cx; ++i) dst[i] = src[i] | 0xFF000000u;
    }
  }
  return out;
}

bool TX11Backend::WriteScreenPng(const std::string& path) {
  TSurfacePtr s = CaptureScreen();
  if (!s) return false;
  try {
    WriteSurfacePng(*s, path);
  } catch (const Exception&) {
    return false;
  }
  return true;
}

void TX11Backend::PumpEvents(int timeoutMs) {
  impl_->Pump(timeoutMs);
  if (impl_->lost) Wait(0);
}

// ---- window system notifications ------------------------------------------------

void TX11Backend::WindowDestroyed(HWND h) {
  Impl& x = *impl_;
  if (Host* host = x.Find(h)) {
    x.DestroyHostWindow(*host);
    x.hosts.erase(h);
  }
}

void TX11Backend::WindowShown(HWND h, bool visible) {
  Impl& x = *impl_;
  Wnd* w = WndOf(h);
  if (!w || x.lost) return;
  if (visible) {
    Host& host = x.EnsureHost(h);
    if (w->style & WS_MINIMIZE) {
      // Shown minimized: mapped iconic through the window manager.
      if (!host.mapRequested) x.SetWindowState(host, w);
      host.mapRequested = true;
      host.iconic = true;
      // Without a window manager nothing shows an icon: it stays unmapped
      // until it is restored.
      if (x.hasWm && !host.overrideRedirect) xcb_map_window(x.conn, host.win);
      return;
    }
    x.Map(host, w);
  } else if (Host* host = x.Find(h)) {
    x.Unmap(*host);
  }
}

void TX11Backend::WindowPlaced(HWND h, const TRect& r) {
  Impl& x = *impl_;
  Host* host = x.Find(h);
  Wnd* w = WndOf(h);
  if (!host || !host->win || !w || (w->style & WS_MINIMIZE) || x.lost) return;
  x.Configure(*host, r);
}

void TX11Backend::WindowStateChanged(HWND h) {
  Impl& x = *impl_;
  Host* host = x.Find(h);
  Wnd* w = WndOf(h);
  if (!host || !host->win || !w || x.lost) return;
  if (w->style & WS_MINIMIZE) {
    x.Iconify(*host);
  } else if (host->iconic && (w->style & WS_VISIBLE)) {
    x.Map(*host, w);
  }
}

void TX11Backend::WindowsRestacked() {
  if (!impl_->lost) impl_->RaisePopups();
}

void TX11Backend::WindowActivated(HWND h) {
  Impl& x = *impl_;
  Host* host = x.Find(h);
  if (!host || !host->win || host->overrideRedirect || x.hostFocus == h || x.lost) return;
  if (!host->viewable) {
    host->focusOnMap = true;
    return;
  }
  x.RequestFocus(*host);
}

void TX11Backend::WindowRegionChanged(HWND h) {
  Impl& x = *impl_;
  Host* host = x.Find(h);
  Wnd* w = WndOf(h);
  if (host && host->win && w && !x.lost) x.ApplyShape(*host, w);
}

void TX11Backend::WindowAlphaChanged(HWND h) {
  Impl& x = *impl_;
  Host* host = x.Find(h);
  Wnd* w = WndOf(h);
  if (!host || !host->win || !w || x.lost) return;
  if (host->argb != x.NeedsArgb(w)) {
    x.Recreate(h);
    return;
  }
  x.UpdateContentShapeMode(*host, w);
  x.UpdateOpacity(*host, w);
  x.ApplyShape(*host, w);
  if (!w->perPixel && host->appliedInput && host->kind != TWindowKind::kLayer) {
    // Painted content again: the whole window takes the pointer.
    host->appliedInput.reset();
    host->inputShape = TRegion();
    xcb_shape_mask(x.conn, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, host->win, 0, 0, XCB_NONE);
  }
}

void TX11Backend::WindowTextChanged(HWND h) {
  Impl& x = *impl_;
  Host* host = x.Find(h);
  Wnd* w = WndOf(h);
  if (host && host->win && w && !x.lost) x.SetTitle(*host, w->text);
}

void TX11Backend::WindowStyleChanged(HWND h) {
  Impl& x = *impl_;
  Host* host = x.Find(h);
  Wnd* w = WndOf(h);
  if (!host || !host->win || !w || x.lost) return;
  const TWindowKind kind = EffectiveWindowKind(h);
  if (IsPopupKind(kind) != host->overrideRedirect || x.NeedsArgb(w) != host->argb || kind != host->kind) {
    x.Recreate(h);
    return;
  }
  x.SetWindowState(*host, w);
}

void TX11Backend::WindowIconChanged(HWND h) {
  Impl& x = *impl_;
  Host* host = x.Find(h);
  Wnd* w = WndOf(h);
  if (host && host->win && w && !x.lost) x.SetIcon(*host, w);
}

void TX11Backend::CaptureChanged(HWND h) {
  if (!impl_->lost) impl_->Grab(h);
}

void TX11Backend::CursorChanged(HCURSOR c) {
  impl_->cursorShape = c;
  if (!impl_->lost) impl_->ApplyCursor();
}

void TX11Backend::PresentWindow(HWND h, const TSurface& s, const TRegion& damage) { impl_->Present(h, s, damage); }

TSurfacePtr TX11Backend::CreateWindowSurface(HWND, int width, int height) {
  Impl& x = *impl_;
  if (!x.shm || x.lost || width <= 0 || height <= 0 || width > TSurface::kMaxSide || height > TSurface::kMaxSide)
    return nullptr;
  const size_t bytes = size_t(width) * size_t(height) * 4;
  if (bytes > TSurface::kMaxBytes) return nullptr;
  const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (id < 0) return nullptr;
  void* mem = shmat(id, nullptr, 0);
  if (mem == reinterpret_cast<void*>(-1)) {
    shmctl(id, IPC_RMID, nullptr);
    return nullptr;
  }
  const uint32_t seg = xcb_generate_id(x.conn);
  XPtr<xcb_generic_error_t> err(xcb_request_check(x.conn, xcb_shm_attach_checked(x.conn, seg, uint32_t(id), 1)));
  shmctl(id, IPC_RMID, nullptr);
  if (err) {
    shmdt(mem);
    x.shm = false;
    return nullptr;
  }
  auto* bits = static_cast<uint8_t*>(mem);
  x.surfaceSegs[bits] = seg;
  Impl* impl = &x;
  std::weak_ptr<bool> alive = x.alive;
  return TSurface::CreateOver(width, height, bits, [impl, alive, bits, seg] {
    if (alive.lock()) {
      // After the puts already sent: the server detaches when it has read them.
      if (!impl->lost) xcb_shm_detach(impl->conn, seg);
      impl->surfaceSegs.erase(bits);
    }
    shmdt(bits);
  });
}

void TX11Backend::Flush() {
  if (!impl_->lost) xcb_flush(impl_->conn);
}

bool TX11Backend::Wait(int timeoutMs) {
  Impl& x = *impl_;
  if (!x.lost) x.Pump(timeoutMs);
  if (!x.lost) return true;
  if (x.lostReported) return false;
  // The server went away: the program ends, through its loops, as after a
  // quit; from then on nothing can arrive.
  x.lostReported = true;
  if (OnConnectionLost) {
    OnConnectionLost();
  } else {
    std::fprintf(stderr, "%s: the connection to the X server was lost; the program ends\n",
                 x.options.ClassName.c_str());
    PostQuitMessage(1);
  }
  return true;
}

}  // namespace vx

// The connection to the X server: connecting, atoms, extensions, the keyboard,
// the window and compositing managers, XSETTINGS, the screen and its monitors.

#include "platform/backend/x11/x11_internal.h"

#include <csignal>
#include <cstdio>
#include <cstring>

#include "platform/backend/x11/x11_keys.h"

namespace vx {

using namespace x11;

// The cursors and the cursor font are freed while the connection is still open. The xkb state is
// released before its keymap, and the keymap before its context.
TX11Backend::Impl::~Impl() {
  for (auto& [c, id] : cursors) xcb_free_cursor(conn, id);
  if (cursorFont) xcb_close_font(conn, cursorFont);
  if (xkbState) xkb_state_unref(xkbState);
  if (keymap) xkb_keymap_unref(keymap);
  if (xkbCtx) xkb_context_unref(xkbCtx);
  if (conn) xcb_disconnect(conn);
}

bool TX11Backend::Impl::Connect() {
  // A null name lets xcb_connect take the display from $DISPLAY. The same fallback is what the
  // error message shows.
  const char* name = options.Display.empty() ? nullptr : options.Display.c_str();
  // A write to a server that went away would end the program by SIGPIPE,
  // silently, before the lost connection is noticed and reported; with the
  // signal ignored the write fails and the connection shows the error. A
  // handler the program installed itself is left alone.
  if (struct sigaction sa{}; sigaction(SIGPIPE, nullptr, &sa) == 0 && sa.sa_handler == SIG_DFL)
    std::signal(SIGPIPE, SIG_IGN);
  // xcb_connect fills screenNum with the screen named in the display string.
  conn = xcb_connect(name, &screenNum);
  if (!conn || xcb_connection_has_error(conn)) {
    const char* shown = name ? name : std::getenv("DISPLAY");
    error = std::string("cannot connect to the X server") + (shown ? std::string(" ") + shown : std::string());
    return false;
  }
  const xcb_setup_t* setup = xcb_get_setup(conn);
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
  // The setup lists the roots in screen order, so the walk stops at screenNum. If the list runs
  // out first, no screen is chosen.
  for (int i = 0; i < screenNum && it.rem; ++i) xcb_screen_next(&it);
  if (!it.rem) {
    error = "the X server has no screen " + std::to_string(screenNum);
    return false;
  }
  screen = it.data;
  root = screen->root;
  // Pixels go to the server as they are in memory: B, G, R, A in 32 bits.
  bool format32 = false;
  // This looks for a pixmap format of the root depth that stores each pixel in 32 bits.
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
        // The 32-bit visual must be TrueColor with red, green and blue in the same bytes as the
        // root format. Without one, argbVisual keeps its previous value.
        argbVisual = v.data->visual_id;
        break;
      }
  }
  // The atoms are interned first, because CheckManagers and ReadXSettings read properties and
  // selections by these atoms.
  InternAtoms();
  SetupExtensions();
  SetupKeyboard();
  CheckManagers();
  ReadXSettings();
  // The root mask carries property changes, such as the work area and the current desktop, and
  // structure changes of the root and its children.
  const uint32_t rootMask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY |
                            XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(conn, root, XCB_CW_EVENT_MASK, &rootMask);
  cursorFont = xcb_generate_id(conn);
  // The core font named "cursor", six characters long, is opened once and kept in cursorFont.
  xcb_open_font(conn, cursorFont, 6, "cursor");
  return !xcb_connection_has_error(conn);
}

void TX11Backend::Impl::InternAtoms() {
  const std::string n = std::to_string(screenNum);
  // The names must stay in the order of the atom indices. The two per-screen selections take the
  // screen number; for screen 0 the first one is "_NET_WM_CM_S0".
  const std::string names[kAtomCount] = {
      "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_STATE", "WM_CHANGE_STATE", "WM_CLIENT_MACHINE", "UTF8_STRING",
      "_NET_WM_PING", "_NET_WM_NAME", "_NET_WM_PID", "_NET_WM_ICON", "_MOTIF_WM_HINTS", "_NET_WM_WINDOW_TYPE",
      "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_DIALOG", "_NET_WM_WINDOW_TYPE_UTILITY",
      "_NET_WM_WINDOW_TYPE_POPUP_MENU", "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU", "_NET_WM_WINDOW_TYPE_TOOLTIP",
      "_NET_WM_WINDOW_TYPE_NOTIFICATION", "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR",
      "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_STATE_ABOVE", "_NET_WM_WINDOW_OPACITY", "_NET_WORKAREA",
      "_NET_CURRENT_DESKTOP", "_NET_ACTIVE_WINDOW", "_NET_SUPPORTING_WM_CHECK", "_NET_WM_CM_S" + n,
      "_XSETTINGS_S" + n, "_XSETTINGS_SETTINGS", "_NET_SUPPORTED", "_KDE_NET_WM_BLUR_BEHIND_REGION"};
  xcb_intern_atom_cookie_t cookies[kAtomCount];
  // Every intern request is sent before any reply is awaited, so all kAtomCount atoms cost a
  // single round trip.
  for (int i = 0; i < kAtomCount; ++i)
    cookies[i] = xcb_intern_atom(conn, 0, uint16_t(names[i].size()), names[i].c_str());
  for (int i = 0; i < kAtomCount; ++i) {
    XPtr<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(conn, cookies[i], nullptr));
    // A failed reply leaves that atom as None.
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
  // Input shapes need SHAPE 1.1 or later; version 1.0 gives false.
  shapeInput = sv && (sv->major_version > 1 || sv->minor_version >= 1);
  const xcb_query_extension_reply_t* re = xcb_get_extension_data(conn, &xcb_randr_id);
  if (re && re->present) {
    // randrEvent is the base event code of RandR events on this connection.
    randrEvent = re->first_event;
    XPtr<xcb_randr_query_version_reply_t> v(
        xcb_randr_query_version_reply(conn, xcb_randr_query_version(conn, 1, 5), nullptr));
    // The monitor list needs RandR 1.5, which is requested here. With an older server, QueryScreen
    // falls back to a single monitor.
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
    // Without XKB no keymap is loaded, and keyboard input is not translated.
    if (Trace()) std::fprintf(stderr, "x11: no XKB extension: keys are not read\n");
    return;
  }
  xkbEvent = base;
  xkbCtx = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  keyboardDevice = xkb_x11_get_core_keyboard_device_id(conn);
  // Without a context or a core keyboard device, the keymap and state are never loaded.
  if (!xkbCtx || keyboardDevice < 0) return;
  ReloadKeymap();
  // Selecting these events is how later changes to the keyboard, its map and its modifier or group
  // state reach the backend.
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
  // The new state is built from the new keymap before anything is released.
  xkb_state* st = xkb_x11_state_new_from_device(km, conn, keyboardDevice);
  if (!st) {
    xkb_keymap_unref(km);
    return;
  }
  // The old pair is released only when both new objects exist, so a failed reload keeps the
  // previous keymap and state.
  if (xkbState) xkb_state_unref(xkbState);
  if (keymap) xkb_keymap_unref(keymap);
  keymap = km;
  xkbState = st;
}

std::vector<uint8_t> TX11Backend::Impl::GetProperty(xcb_window_t w, xcb_atom_t prop, xcb_atom_t type,
                                                     uint32_t maxLongs, uint8_t* format) {
  // maxLongs counts 32-bit units, and the value length is in bytes.
  XPtr<xcb_get_property_reply_t> r(
      xcb_get_property_reply(conn, xcb_get_property(conn, 0, w, prop, type, 0, maxLongs), nullptr));
  // A missing property or a failed request both give an empty result; in that case format is left
  // untouched.
  if (!r || r->type == XCB_ATOM_NONE) return {};
  if (format) *format = r->format;
  const auto* p = static_cast<const uint8_t*>(xcb_get_property_value(r.get()));
  const int n = xcb_get_property_value_length(r.get());
  return std::vector<uint8_t>(p, p + std::max(n, 0));
}

void TX11Backend::Impl::CheckManagers() {
  // A window manager names a window of its own on the root, and on itself.
  hasWm = false;
  // The check window must name itself as well. A stale root property whose window is gone reads
  // back empty.
  std::vector<uint8_t> v = GetProperty(root, atoms[a_NET_SUPPORTING_WM_CHECK], XCB_ATOM_WINDOW, 1);
  if (v.size() >= 4) {
    xcb_window_t check;
    std::memcpy(&check, v.data(), 4);
    std::vector<uint8_t> self = GetProperty(check, atoms[a_NET_SUPPORTING_WM_CHECK], XCB_ATOM_WINDOW, 1);
    hasWm = self.size() >= 4 && std::memcmp(self.data(), &check, 4) == 0;
  }
  // Blur behind comes from a window manager that composites and says it blurs.
  wmBlurs = false;
  // Up to 4096 supported atoms are read, and the list is scanned in 4-byte steps.
  if (hasWm) {
    const std::vector<uint8_t> supported = GetProperty(root, atoms[a_NET_SUPPORTED], XCB_ATOM_ATOM, 4096);
    for (size_t i = 0; i + 4 <= supported.size(); i += 4) {
      xcb_atom_t a;
      std::memcpy(&a, supported.data() + i, 4);
      if (a == atoms[a_KDE_NET_WM_BLUR_BEHIND_REGION]) wmBlurs = true;
    }
  }
  CheckCompositor();
}

void TX11Backend::Impl::CheckCompositor() {
  XPtr<xcb_get_selection_owner_reply_t> cm(
      xcb_get_selection_owner_reply(conn, xcb_get_selection_owner(conn, atoms[a_NET_WM_CM_S]), nullptr));
  // The per-screen _NET_WM_CM_S selection has an owner only while a compositing manager runs.
  hasCm = cm && cm->owner != XCB_NONE;
}

void TX11Backend::Impl::ReadXSettings() {
  XPtr<xcb_get_selection_owner_reply_t> o(
      xcb_get_selection_owner_reply(conn, xcb_get_selection_owner(conn, atoms[a_XSETTINGS_S]), nullptr));
  xsettingsOwner = o ? o->owner : 0;
  if (!xsettingsOwner) return;
  const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  // The owner window is watched for property changes, so new settings can be seen, and for
  // structure changes, so its destruction is noticed.
  xcb_change_window_attributes(conn, xsettingsOwner, XCB_CW_EVENT_MASK, &mask);
  // Up to 65536 longs of settings are read. Only a double-click time from 1 to 9999 ms is applied.
  std::vector<uint8_t> v = GetProperty(xsettingsOwner, atoms[a_XSETTINGS_SETTINGS], XCB_GET_PROPERTY_TYPE_ANY, 1 << 16);
  if (auto ms = x11::XSettingsInt(v.data(), v.size(), "Net/DoubleClickTime"); ms && *ms > 0 && *ms < 10000)
    SetDoubleClickTime(UINT(*ms));
}

void TX11Backend::Impl::QueryScreen(TSize& size, std::vector<TMonitorSpec>& monitors) {
  XPtr<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(conn, xcb_get_geometry(conn, root), nullptr));
  // The root's current geometry is used when it can be read; otherwise the size comes from the
  // setup data of the connection.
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
        // Each monitor is clipped to the screen, and one that lies entirely outside it is dropped.
        const TRect mr = IntersectRect(Bounds(m.x, m.y, m.width, m.height), full);
        if (mr.IsEmpty()) continue;
        TMonitorSpec monitor{mr, mr};
        // Only the first monitor marked primary goes to the front; any later one keeps its place
        // in the list.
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
  // When there is no RandR 1.5 or no usable monitor, a single monitor covers the whole screen.
  if (monitors.empty()) monitors.push_back({full, full});
  // The window manager's work area (panels and docks left out), per desktop.
  if (hasWm) {
    std::vector<uint8_t> cur = GetProperty(root, atoms[a_NET_CURRENT_DESKTOP], XCB_ATOM_CARDINAL, 1);
    uint32_t desk = 0;
    if (cur.size() >= 4) std::memcpy(&desk, cur.data(), 4);
    // _NET_WORKAREA holds x, y, width and height per desktop, and up to 64 desktops are read. For
    // desktop 2 the bytes are 32 to 47.
    std::vector<uint8_t> wa = GetProperty(root, atoms[a_NET_WORKAREA], XCB_ATOM_CARDINAL, 4 * 64);
    if (desk < 64 && wa.size() >= (desk + 1) * 16) {
      uint32_t v[4];
      std::memcpy(v, wa.data() + desk * 16, 16);
      const TRect work = Bounds(int(v[0]), int(v[1]), int(v[2]), int(v[3]));
      for (TMonitorSpec& m : monitors) {
        const TRect w = IntersectRect(m.monitor, work);
        // A monitor that the work area does not overlap keeps its full rectangle as its work area.
        if (!w.IsEmpty()) m.work = w;
      }
    }
  }
}

// A fresh query replaces the screen size, the monitors and the work areas as a whole through
// HostScreenChanged.
void TX11Backend::Impl::ApplyScreen() {
  TSize size;
  std::vector<TMonitorSpec> monitors;
  QueryScreen(size, monitors);
  HostScreenChanged(size, std::move(monitors));
}

}  // namespace vx

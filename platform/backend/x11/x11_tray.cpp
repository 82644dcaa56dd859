// The notification area on an X desktop: each icon is a small X window that
// is docked, by the system-tray protocol, into the tray that owns the
// selection _NET_SYSTEM_TRAY_S<screen> (the tray embeds it with XEmbed). The
// icon is painted at the size the tray gives, with the tray's visual when it
// names one (_NET_SYSTEM_TRAY_VISUAL), else over the tray's background.
// Clicks and motion become the icon's callback messages; a new tray owner
// (its MANAGER announcement) gets the icons docked again.

#include <cstdio>
#include <cstring>

#include "platform/backend/x11/x11_internal.h"
#include "platform/gfx/dc.h"
#include "platform/win/notify_icon.h"

namespace vx {

using namespace x11;

namespace {

constexpr uint32_t kRequestDock = 0;
constexpr uint32_t kXEmbedMapped = 1;
constexpr int kDefaultIconSize = 22;
// The largest picture painted into an icon window, whatever its size.
constexpr int kMaxPaintedIcon = 256;

xcb_atom_t Intern(xcb_connection_t* c, const std::string& name) {
  XPtr<xcb_intern_atom_reply_t> r(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(name.size()), name.c_str()), nullptr));
  return r ? r->atom : 0;
}

}  // namespace

void TX11Backend::Impl::TrayInit() {
  traySelection = Intern(conn, "_NET_SYSTEM_TRAY_S" + std::to_string(screenNum));
  trayOpcode = Intern(conn, "_NET_SYSTEM_TRAY_OPCODE");
  trayVisualAtom = Intern(conn, "_NET_SYSTEM_TRAY_VISUAL");
  xembedInfo = Intern(conn, "_XEMBED_INFO");
  managerAtom = Intern(conn, "MANAGER");
  XPtr<xcb_get_selection_owner_reply_t> o(
      xcb_get_selection_owner_reply(conn, xcb_get_selection_owner(conn, traySelection), nullptr));
  trayOwner = o ? o->owner : 0;
  if (trayOwner) {
    // Its going is seen as a DestroyNotify.
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(conn, trayOwner, XCB_CW_EVENT_MASK, &mask);
  }
  if (Trace()) std::fprintf(stderr, "x11: system tray owner 0x%x\n", trayOwner);
}

void TX11Backend::Impl::TrayShutdown() {
  for (TrayIcon& t : trayIcons) TrayUndock(t);
  trayIcons.clear();
}

TX11Backend::Impl::TrayIcon* TX11Backend::Impl::FindTrayIcon(xcb_window_t w) {
  for (TrayIcon& t : trayIcons)
    if (t.win && t.win == w) return &t;
  return nullptr;
}

void TX11Backend::Impl::TraySync() {
  if (lost) return;
  const std::vector<TNotifyIcon> icons = NotifyIcons();
  // Icons that went lose their windows.
  std::erase_if(trayIcons, [&](TrayIcon& t) {
    const bool gone = std::none_of(icons.begin(), icons.end(),
                                   [&](const TNotifyIcon& i) { return i.Wnd == t.hwnd && i.ID == t.id; });
    if (gone) TrayUndock(t);
    return gone;
  });
  for (const TNotifyIcon& i : icons) {
    auto it = std::find_if(trayIcons.begin(), trayIcons.end(),
                           [&](const TrayIcon& t) { return t.hwnd == i.Wnd && t.id == i.ID; });
    if (it == trayIcons.end()) {
      TrayIcon t;
      t.hwnd = i.Wnd;
      t.id = i.ID;
      t.icon = i.Icon;
      t.iconStamp = i.IconStamp;
      t.tip = i.Tip;
      trayIcons.push_back(t);
      TrayDock(trayIcons.back());
      continue;
    }
    const bool repaint = it->iconStamp != i.IconStamp;
    if (it->tip != i.Tip && it->win) {
      // Trays that show a name take it from the window's title.
      ChangeProperty(it->win, atoms[a_NET_WM_NAME], atoms[aUTF8_STRING], 8, uint32_t(i.Tip.size()), i.Tip.data());
    }
    it->icon = i.Icon;
    it->iconStamp = i.IconStamp;
    it->tip = i.Tip;
    if (repaint && it->win) TrayPaint(*it);
  }
  xcb_flush(conn);
}

void TX11Backend::Impl::TrayDock(TrayIcon& t) {
  if (!trayOwner || lost) return;
  // The tray's visual: a 32-bit one gives the icon its alpha over the tray.
  xcb_visualid_t visual = screen->root_visual;
  uint8_t depth = XCB_COPY_FROM_PARENT;
  std::vector<uint8_t> v = GetProperty(trayOwner, trayVisualAtom, XCB_ATOM_VISUALID, 1);
  if (v.size() >= 4) {
    uint32_t id;
    std::memcpy(&id, v.data(), 4);
    if (id == argbVisual && argbVisual) {
      visual = id;
      depth = 32;
    }
  }
  TrayUndock(t);
  t.argb = depth == 32;
  t.win = xcb_generate_id(conn);
  const uint32_t events = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_BUTTON_PRESS |
                          XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION |
                          XCB_EVENT_MASK_ENTER_WINDOW;
  if (t.argb) {
    t.colormap = xcb_generate_id(conn);
    xcb_create_colormap(conn, XCB_COLORMAP_ALLOC_NONE, t.colormap, root, visual);
    const uint32_t values[] = {0, 0, events, t.colormap};
    xcb_create_window(conn, depth, t.win, root, 0, 0, kDefaultIconSize, kDefaultIconSize, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_BORDER_PIXEL | XCB_CW_EVENT_MASK | XCB_CW_COLORMAP, values);
  } else {
    // The tray's own background shows through where the icon is clear.
    const uint32_t values[] = {XCB_BACK_PIXMAP_PARENT_RELATIVE, events};
    xcb_create_window(conn, XCB_COPY_FROM_PARENT, t.win, root, 0, 0, kDefaultIconSize, kDefaultIconSize, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXMAP | XCB_CW_EVENT_MASK,
                      values);
  }
  t.gc = xcb_generate_id(conn);
  xcb_create_gc(conn, t.gc, t.win, 0, nullptr);
  t.width = t.height = kDefaultIconSize;
  // The size asked for: trays that size their icons from the hints read the
  // minimum and base sizes (WM_NORMAL_HINTS: flags PMinSize | PBaseSize).
  uint32_t hints[18] = {};
  hints[0] = 16 | 256;
  hints[5] = hints[6] = kDefaultIconSize;    // minimum
  hints[15] = hints[16] = kDefaultIconSize;  // base
  ChangeProperty(t.win, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);
  // XEmbed version 0, to be mapped by the embedder.
  const uint32_t info[] = {0, kXEmbedMapped};
  ChangeProperty(t.win, xembedInfo, xembedInfo, 32, 2, info);
  ChangeProperty(t.win, atoms[a_NET_WM_NAME], atoms[aUTF8_STRING], 8, uint32_t(t.tip.size()), t.tip.data());
  if (!options.ClassName.empty()) {
    const std::string cls = options.ClassName + '\0' + options.ClassName + '\0';
    ChangeProperty(t.win, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, uint32_t(cls.size()), cls.data());
  }
  xcb_client_message_event_t e{};
  e.response_type = XCB_CLIENT_MESSAGE;
  e.format = 32;
  e.window = trayOwner;
  e.type = trayOpcode;
  e.data.data32[0] = lastTime;
  e.data.data32[1] = kRequestDock;
  e.data.data32[2] = t.win;
  xcb_send_event(conn, 0, trayOwner, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
  if (Trace()) std::fprintf(stderr, "x11: icon window 0x%x asks 0x%x to dock it\n", t.win, trayOwner);
}

void TX11Backend::Impl::TrayUndock(TrayIcon& t) {
  if (!t.win) return;
  if (!lost) {
    xcb_destroy_window(conn, t.win);
    xcb_free_gc(conn, t.gc);
    if (t.colormap) xcb_free_colormap(conn, t.colormap);
  }
  t.win = 0;
  t.gc = 0;
  t.colormap = 0;
}

void TX11Backend::Impl::TrayPaint(TrayIcon& t) {
  if (!t.win || t.width <= 0 || t.height <= 0) return;
  // The tray chooses the window's size: the picture painted is at most
  // kMaxPaintedIcon square, and small enough for one request, centred in
  // the window (the rest shows the window's background).
  const size_t maxBytes = size_t(xcb_get_maximum_request_length(conn)) * 4 - 64;
  int limit = kMaxPaintedIcon;
  while (limit > 1 && size_t(limit) * size_t(limit) * 4 > maxBytes) limit /= 2;
  const int w = std::min(t.width, limit), h = std::min(t.height, limit);
  const int ox = (t.width - w) / 2, oy = (t.height - h) / 2;
  // The pixels go as they are in memory (32 bits, least significant byte
  // first): the connection is refused on a screen with other pixmap formats.
  auto surface = TSurface::Create(w, h, TPixelFormat::pf32bit);
  const size_t bytes = size_t(w) * size_t(h) * 4;
  if (!t.argb) {
    // What the tray shows below: its background, read back after clearing.
    xcb_clear_area(conn, 0, t.win, 0, 0, 0, 0);
    XPtr<xcb_get_image_reply_t> img(xcb_get_image_reply(
        conn,
        xcb_get_image(conn, XCB_IMAGE_FORMAT_Z_PIXMAP, t.win, int16_t(ox), int16_t(oy), uint16_t(w), uint16_t(h), ~0u),
        nullptr));
    const uint8_t* bg = img ? xcb_get_image_data(img.get()) : nullptr;
    const bool whole = img && size_t(xcb_get_image_data_length(img.get())) >= bytes;
    for (int y = 0; y < h; ++y) {
      uint32_t* row = surface->Row32(y);
      if (whole)
        std::memcpy(row, bg + size_t(y) * size_t(w) * 4, size_t(w) * 4);
      else
        std::fill_n(row, w, 0u);
      for (int x = 0; x < w; ++x) row[x] |= 0xFF000000u;
    }
  } else {
    for (int y = 0; y < h; ++y) std::fill_n(surface->Row32(y), w, 0u);
  }
  // The icon, square, as large as the picture allows, centred.
  const int size = std::min(w, h);
  auto dc = CreateMemoryDC(surface);
  DrawIconScaled(dc.get(), t.icon, (w - size) / 2, (h - size) / 2, size);
  std::vector<uint32_t> px(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y) std::memcpy(px.data() + size_t(y) * size_t(w), surface->Row32(y), size_t(w) * 4);
  xcb_put_image(conn, XCB_IMAGE_FORMAT_Z_PIXMAP, t.win, t.gc, uint16_t(w), uint16_t(h), int16_t(ox), int16_t(oy), 0,
                t.argb ? 32 : screen->root_depth, uint32_t(bytes), reinterpret_cast<const uint8_t*>(px.data()));
}

bool TX11Backend::Impl::TrayEvent(const xcb_generic_event_t* ev) {
  const uint8_t type = ev->response_type & 0x7F;
  switch (type) {
    case XCB_CLIENT_MESSAGE: {
      const auto* e = reinterpret_cast<const xcb_client_message_event_t*>(ev);
      if (e->window != root || e->type != managerAtom || e->data.data32[1] != traySelection) return false;
      // A tray took the selection: it gets the icons, and programs are told
      // that the notification area is there again. Any client may send the
      // announcement: the owner is the one the server names, and when it is
      // the one the icons are docked in already, only icons that lost their
      // window are docked again.
      if (e->data.data32[2] == 0) return true;
      XPtr<xcb_get_selection_owner_reply_t> o(
          xcb_get_selection_owner_reply(conn, xcb_get_selection_owner(conn, traySelection), nullptr));
      const xcb_window_t owner = o ? o->owner : 0;
      if (owner == 0) return true;
      if (owner == trayOwner) {
        for (TrayIcon& t : trayIcons)
          if (!t.win) TrayDock(t);
        xcb_flush(conn);
        return true;
      }
      trayOwner = owner;
      const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
      xcb_change_window_attributes(conn, trayOwner, XCB_CW_EVENT_MASK, &mask);
      if (Trace()) std::fprintf(stderr, "x11: new system tray owner 0x%x\n", trayOwner);
      for (TrayIcon& t : trayIcons) TrayDock(t);
      xcb_flush(conn);
      HostNotificationAreaCreated(false);
      return true;
    }
    case XCB_DESTROY_NOTIFY: {
      const auto* e = reinterpret_cast<const xcb_destroy_notify_event_t*>(ev);
      if (trayOwner && e->window == trayOwner) {
        // The tray went: the icon windows it held come back to the root,
        // where they must not show; they are made again for the next tray.
        trayOwner = 0;
        for (TrayIcon& t : trayIcons) TrayUndock(t);
        xcb_flush(conn);
        return true;
      }
      TrayIcon* t = FindTrayIcon(e->window);
      if (!t) return false;
      // Another client destroyed the icon window: nothing is painted into
      // it any more; the icon is docked again when a tray announces itself
      // (the same one included).
      if (!lost) {
        xcb_free_gc(conn, t->gc);
        if (t->colormap) xcb_free_colormap(conn, t->colormap);
      }
      t->win = 0;
      t->gc = 0;
      t->colormap = 0;
      return true;
    }
    case XCB_CONFIGURE_NOTIFY: {
      const auto* e = reinterpret_cast<const xcb_configure_notify_event_t*>(ev);
      if (trayOwner && e->window == trayOwner) return true;
      TrayIcon* t = FindTrayIcon(e->window);
      if (!t) return false;
      if (t->width != e->width || t->height != e->height) {
        t->width = e->width;
        t->height = e->height;
        TrayPaint(*t);
      }
      return true;
    }
    case XCB_EXPOSE: {
      const auto* e = reinterpret_cast<const xcb_expose_event_t*>(ev);
      TrayIcon* t = FindTrayIcon(e->window);
      if (!t) return false;
      if (e->count == 0) TrayPaint(*t);
      return true;
    }
    case XCB_REPARENT_NOTIFY:
    case XCB_MAP_NOTIFY:
    case XCB_UNMAP_NOTIFY: {
      // The window of the notice is the fourth field of all three.
      const auto* e = reinterpret_cast<const xcb_map_notify_event_t*>(ev);
      return FindTrayIcon(e->window) != nullptr;
    }
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE: {
      const auto* e = reinterpret_cast<const xcb_button_press_event_t*>(ev);
      TrayIcon* t = FindTrayIcon(e->event);
      if (!t) return false;
      lastTime = e->time;
      const bool down = type == XCB_BUTTON_PRESS;
      UINT msg = 0;
      switch (e->detail) {
        case 1: msg = down ? WM_LBUTTONDOWN : WM_LBUTTONUP; break;
        case 2: msg = down ? WM_MBUTTONDOWN : WM_MBUTTONUP; break;
        case 3: msg = down ? WM_RBUTTONDOWN : WM_RBUTTONUP; break;
        default: return true;
      }
      HostNotifyIconMouse(t->hwnd, t->id, msg, {e->root_x, e->root_y});
      return true;
    }
    case XCB_MOTION_NOTIFY:
    case XCB_ENTER_NOTIFY: {
      // Both notices have the window and the root position at the same place.
      const auto* e = reinterpret_cast<const xcb_motion_notify_event_t*>(ev);
      TrayIcon* t = FindTrayIcon(e->event);
      if (!t) return false;
      lastTime = e->time;
      HostNotifyIconMouse(t->hwnd, t->id, WM_MOUSEMOVE, {e->root_x, e->root_y});
      return true;
    }
    default: return false;
  }
}

void TX11Backend::NotifyIconsChanged() {
  if (impl_->ok) impl_->TraySync();
}

std::vector<uint32_t> TX11Backend::NotifyIconWindows() const {
  std::vector<uint32_t> out;
  for (const auto& t : impl_->trayIcons) out.push_back(t.win);
  return out;
}

uint32_t TX11Backend::SystemTrayOwner() const { return impl_->trayOwner; }

}  // namespace vx

// The host windows: creation, properties, title, state, icon, opacity,
// shapes, mapping, iconifying, focus, cursors and the pointer grab.

#include "platform/backend/x11/x11_internal.h"

#include <unistd.h>

#include <cstring>

namespace vx {

using namespace x11;

// Looks up the host, adding an entry to hosts if there is none. The X window is made only when the
// host has none yet and the handle still describes a top-level window; otherwise the host comes
// back with win 0, and callers check that.
Host& TX11Backend::Impl::EnsureHost(HWND h) {
  Host& host = hosts[h];
  host.hwnd = h;
  if (!host.win)
    if (const auto w = DescribeTopLevelWindow(h)) CreateWindowFor(host, *w);
  return host;
}

// Every per-window field is reset before the window is made, so this works on a new host and also
// after DestroyHostWindow, as Recreate does. The shape caches are cleared so the first ApplyShape
// and ApplyInputShape always send their shapes.
void TX11Backend::Impl::CreateWindowFor(Host& host, const Desc& w) {
  // A compositing manager may have come or gone since it was last asked.
  if (w.ExStyle & WS_EX_LAYERED) CheckCompositor();
  host.kind = w.Kind;
  // Popup kinds are override-redirect, so the window manager neither frames nor places them, and
  // SetProperties and SetWindowState skip the hints meant for it.
  host.overrideRedirect = IsPopupKind(host.kind);
  // Only layers follow an owner; StackFollowers keeps them stacked right above that owner.
  host.follows = host.kind == TWindowKind::kLayer ? w.Owner : nullptr;
  host.clickThrough = host.kind == TWindowKind::kLayer && (w.ExStyle & WS_EX_TRANSPARENT);
  host.shapedAlpha = w.Layer.Alpha;
  host.argb = NeedsArgb(w);
  host.rect = w.Rect;
  host.pending.clear();
  host.appliedShape.reset();
  host.appliedInput.reset();
  host.inputShape = TRegion();
  host.contentShape = TRegion();
  host.contentShapeMode = Host::ContentShape::None;
  // Starts as fully opaque, so UpdateOpacity writes no opacity property for a window whose alpha
  // is 255.
  host.opacity = 0xFFFFFFFFu;
  host.viewable = host.mapRequested = host.iconic = false;
  // Stays the root until the window is reparented; StackFollowers stacks layers above the parent
  // when it is not the root.
  host.parent = root;
  host.win = xcb_generate_id(conn);
  uint8_t depth = screen->root_depth;
  xcb_visualid_t visual = screen->root_visual;
  // A window whose visual differs from its parent's needs its own colormap and border pixel, or
  // the X server refuses it; the colormap must exist before the window does.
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
  // Order of the mask bits: back pixmap, border pixel, override-redirect, event mask, then
  // colormap and cursor. So the colormap has to be pushed before the cursor.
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
  // Maps the X window back to its handle; DestroyHostWindow erases the entry.
  byWindow[host.win] = host.hwnd;
  SetProperties(host, w);
  // Click-through layers take no input at all.
  if (host.clickThrough && shapeInput)
    xcb_shape_rectangles(conn, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED, host.win, 0, 0, 0,
                         nullptr);
  // Must run before ApplyShape, which reads contentShapeMode and contentShape.
  UpdateContentShapeMode(host, w);
  UpdateOpacity(host, w);
  ApplyShape(host, w);
  ApplyBlur(host, w);
}

// Writes the blur region as x, y, width, height quadruples, one per rectangle: a rectangle from
// (10,20) to (110,70) gives {10, 20, 100, 50}. With no blur region the property is deleted.
void TX11Backend::Impl::ApplyBlur(Host& host, const Desc& w) {
  if (!w.BlurBehind) {
    xcb_delete_property(conn, host.win, atoms[a_KDE_NET_WM_BLUR_BEHIND_REGION]);
    return;
  }
  std::vector<uint32_t> data;
  for (const TRect& r : w.BlurBehind->Rects())
    for (int v : {r.Left, r.Top, r.Width(), r.Height()}) data.push_back(uint32_t(v));
  ChangeProperty(host.win, atoms[a_KDE_NET_WM_BLUR_BEHIND_REGION], XCB_ATOM_CARDINAL, 32, uint32_t(data.size()),
                 data.data());
}

void TX11Backend::Impl::SetProperties(Host& host, const Desc& w) {
  SetTitle(host, w.Text);
  // Instance and class name, each ending in a zero byte: a class name "App" gives "App\0App\0",
  // eight bytes.
  std::string cls = options.ClassName + '\0' + options.ClassName + '\0';
  ChangeProperty(host.win, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, uint32_t(cls.size()), cls.data());
  const uint32_t pid = uint32_t(getpid());
  ChangeProperty(host.win, atoms[a_NET_WM_PID], XCB_ATOM_CARDINAL, 32, 1, &pid);
  char hostname[256] = {};
  // One byte less than the buffer is offered, so the zeroed last byte still ends the string even
  // when the name is cut short.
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
  // Override-redirect windows are never managed, so they get neither the decoration hints nor the
  // size hints.
  if (!host.overrideRedirect) {
    // The skin draws the only frame: no decoration of the window manager.
    const uint32_t motif[5] = {2 /* decorations given */, 0, 0 /* none */, 0, 0};
    ChangeProperty(host.win, atoms[a_MOTIF_WM_HINTS], atoms[a_MOTIF_WM_HINTS], 32, 5, motif);
    // Placed where the window system put it.
    uint32_t sizeHints[18] = {};
    sizeHints[0] = 1 | 2 | 4 | 8;  // USPosition, USSize, PPosition, PSize
    sizeHints[1] = uint32_t(w.Rect.Left);
    sizeHints[2] = uint32_t(w.Rect.Top);
    sizeHints[3] = uint32_t(std::max(1, w.Rect.Width()));
    sizeHints[4] = uint32_t(std::max(1, w.Rect.Height()));
    ChangeProperty(host.win, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18, sizeHints);
  }
  SetWindowState(host, w);
  SetIcon(host, w);
}

void TX11Backend::Impl::SetTitle(Host& host, const std::string& text) {
  ChangeProperty(host.win, atoms[a_NET_WM_NAME], atoms[aUTF8_STRING], 8, uint32_t(text.size()), text.data());
  ChangeProperty(host.win, XCB_ATOM_WM_NAME, atoms[aUTF8_STRING], 8, uint32_t(text.size()), text.data());
}

// Sets WM_HINTS, WM_TRANSIENT_FOR and _NET_WM_STATE from the description; netState keeps the
// states last set, so later calls can work out what changed.
void TX11Backend::Impl::SetWindowState(Host& host, const Desc& w) {
  if (host.overrideRedirect) return;
  // WM_HINTS: takes input; starts iconic when shown minimized.
  uint32_t hints[9] = {};
  hints[0] = 1 | 2;  // InputHint, StateHint
  hints[1] = 1;
  // Initial state 3 (iconic) when the window is minimized, else 1 (normal); it counts only when
  // the window goes from withdrawn to mapped.
  hints[2] = (w.Style & WS_MINIMIZE) ? 3 : 1;
  ChangeProperty(host.win, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9, hints);
  // Owned windows stay with their owner and out of the task bar, as tool windows do.
  Host* owner = w.Owner ? Find(w.Owner) : nullptr;
  // Only an owner with an X window can be named; otherwise any earlier transient-for is removed.
  if (owner && owner->win)
    ChangeProperty(host.win, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &owner->win);
  else
    xcb_delete_property(conn, host.win, XCB_ATOM_WM_TRANSIENT_FOR);
  std::vector<xcb_atom_t> state;
  if (w.Owner || (w.ExStyle & WS_EX_TOOLWINDOW)) {
    state.push_back(atoms[a_NET_WM_STATE_SKIP_TASKBAR]);
    state.push_back(atoms[a_NET_WM_STATE_SKIP_PAGER]);
  }
  if (w.ExStyle & WS_EX_TOPMOST) state.push_back(atoms[a_NET_WM_STATE_ABOVE]);
  // _NET_WM_STATE is the window manager's once the window is mapped: then
  // changes are asked of it.
  if (!host.mapRequested || !hasWm) {
    ChangeProperty(host.win, atoms[a_NET_WM_STATE], XCB_ATOM_ATOM, 32, uint32_t(state.size()), state.data());
  } else {
    // Only the three states this code sets are compared with netState, and a request is sent for
    // each that changed: a window that was topmost and no longer is sends one message with 0
    // (remove) for the above state.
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

// _NET_WM_ICON holds width, height, then the pixels row by row as 32-bit values: a 16x16 icon
// gives 2 + 256 = 258 cardinals.
void TX11Backend::Impl::SetIcon(Host& host, const Desc& w) {
  if (!w.Icon) {
    xcb_delete_property(conn, host.win, atoms[a_NET_WM_ICON]);
    return;
  }
  const TSurface& s = *w.Icon;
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

void TX11Backend::Impl::UpdateOpacity(Host& host, const Desc& w) {
  const uint32_t alpha = w.Layer.Alpha;
  // Scales 0..255 onto 0..0xFFFFFFFF in 64 bits so the product cannot overflow: alpha 128 gives
  // 128 * 0x01010101 = 0x80808080. Alpha 255 or more is full opacity, which deletes the property.
  const uint32_t opacity = alpha >= 255 ? 0xFFFFFFFFu : uint32_t(uint64_t(alpha) * 0xFFFFFFFFull / 255);
  if (opacity == host.opacity) return;
  host.opacity = opacity;
  if (opacity == 0xFFFFFFFFu)
    xcb_delete_property(conn, host.win, atoms[a_NET_WM_WINDOW_OPACITY]);
  else
    ChangeProperty(host.win, atoms[a_NET_WM_WINDOW_OPACITY], XCB_ATOM_CARDINAL, 32, 1, &opacity);
}

// Per-pixel content on a window without a 32-bit visual is cut by its alpha, colour-keyed content
// by its key; all else needs no content shape.
void TX11Backend::Impl::UpdateContentShapeMode(Host& host, const Desc& w) {
  Host::ContentShape mode = Host::ContentShape::None;
  if (w.Layer.Mode == TLayerMode::kPerPixel && !host.argb)
    mode = Host::ContentShape::Alpha;
  else if (w.Layer.Mode == TLayerMode::kColorKey)
    mode = Host::ContentShape::ColorKey;
  if (mode == host.contentShapeMode) return;
  host.contentShapeMode = mode;
  // Present rebuilds the content shape only inside the damage, so after a change of mode the whole
  // surface is reported exposed to build it again from all pixels.
  host.contentShape = TRegion();
  // The shape is taken again from the whole content at the next present.
  if (w.Surface && mode != Host::ContentShape::None) HostExposed(host.hwnd, w.Surface->BoundsRect());
}

// The bounding shape is the window region, intersected with the content shape when there is one.
// appliedShape keeps what was last sent, so an unchanged shape costs no request; no shape at all
// removes the bounding shape with an empty mask.
void TX11Backend::Impl::ApplyShape(Host& host, const Desc& w) {
  std::optional<TRegion> shape;
  if (w.Region) shape = *w.Region;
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

// An empty input region sends zero rectangles, which leaves the window taking no pointer input
// anywhere.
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
  // The server may still be reading the shared segment from the last present: the wait comes
  // before the segment is detached.
  WaitShm(host);
  FreeShm(host);
  if (hostFocus == host.hwnd) hostFocus = nullptr;
  byWindow.erase(host.win);
  xcb_free_gc(conn, host.gc);
  xcb_destroy_window(conn, host.win);
  if (host.colormap) xcb_free_colormap(conn, host.colormap);
  // The host entry stays in hosts; only its X resources go, so Recreate can build on it.
  host.win = 0;
  host.gc = 0;
  host.colormap = 0;
}

// Makes the X window again from the current description, maps it again when a map had been asked
// for, and reports the whole surface exposed, since the new window has no content.
void TX11Backend::Impl::Recreate(HWND h) {
  Host* host = Find(h);
  const auto w = DescribeTopLevelWindow(h);
  if (!host || !host->win || !w) return;
  const bool mapped = host->mapRequested;
  DestroyHostWindow(*host);
  CreateWindowFor(*host, *w);
  if (mapped) Map(*host, *w);
  if (w->Surface) HostExposed(h, w->Surface->BoundsRect());
}

void TX11Backend::Impl::Configure(Host& host, const TRect& r) {
  if (r == host.rect) return;
  host.rect = r;
  // Each size and position asked for is recorded with the time it was asked.
  host.pending.push_back({r, NowMs()});
  const uint32_t values[4] = {uint32_t(int32_t(ClampPos(r.Left))), uint32_t(int32_t(ClampPos(r.Top))),
                              ClampSize(r.Width()), ClampSize(r.Height())};
  xcb_configure_window(conn, host.win,
                       XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                       values);
}

// Does nothing when already mapped and not iconic; an iconic window is mapped again to restore it.
void TX11Backend::Impl::Map(Host& host, const Desc& w) {
  if (host.mapRequested && !host.iconic) return;
  // From withdrawn: the hints say how it starts.
  if (!host.mapRequested) SetWindowState(host, w);
  host.iconic = false;
  host.mapRequested = true;
  // A minimized window keeps its place; the rect is applied only when it is shown normally.
  if (!(w.Style & WS_MINIMIZE)) Configure(host, w.Rect);
  xcb_map_window(conn, host.win);
  // A new map lands on top, so layers and popups are stacked again above it.
  if (host.follows)
    StackFollowers(host.follows);
  else if (host.overrideRedirect)
    RaisePopups();
}

void TX11Backend::Impl::Unmap(Host& host) {
  if (!host.mapRequested) return;
  // Read before the flags are cleared, since the synthetic notice below depends on it.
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
  // WM_CHANGE_STATE with IconicState asks the window manager to iconify the window.
  if (hasWm && !host.overrideRedirect) {
    const uint32_t data[5] = {3 /* IconicState */, 0, 0, 0, 0};
    SendClientMessage(root, host.win, atoms[aWM_CHANGE_STATE], data);
  } else {
    // Without a window manager nothing shows an icon: the window goes out of view.
    xcb_unmap_window(conn, host.win);
  }
}

// Client messages go to the root with the substructure masks, the way requests reach the window
// manager.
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
    // Source 1 (an application), the last event time, and the window currently focused, or 0 when
    // there is none.
    const uint32_t data[5] = {1 /* from an application */, lastTime, cur ? cur->win : 0u, 0, 0};
    SendClientMessage(root, host.win, atoms[a_NET_ACTIVE_WINDOW], data);
  } else {
    // Without a window manager the focus is set directly, falling back to the parent when the
    // window goes.
    xcb_set_input_focus(conn, XCB_INPUT_FOCUS_PARENT, host.win, XCB_CURRENT_TIME);
  }
}

// Each raise puts a window on top, so walking the list backwards leaves its first popup highest.
// Layers are then put back above their owners.
void TX11Backend::Impl::RaisePopups() {
  // Popups are topmost: raised above everything, in the window system's order.
  const std::vector<HWND> order = GetChildWindows(nullptr);
  const uint32_t above = XCB_STACK_MODE_ABOVE;
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if (Host* h = Find(*it); h && h->win && h->overrideRedirect && h->mapRequested && !h->follows)
      xcb_configure_window(conn, h->win, XCB_CONFIG_WINDOW_STACK_MODE, &above);
  StackFollowers(nullptr);
}

void TX11Backend::Impl::StackFollowers(HWND owner) {
  // Right above the owner's frame (the window manager's, or its own window):
  // other programs' windows above the owner stay above its layers too.
  for (auto& [h, host] : hosts) {
    // A null owner restacks every mapped layer; otherwise only those of that owner.
    if (!host.win || !host.follows || !host.mapRequested || (owner && host.follows != owner)) continue;
    Host* o = Find(host.follows);
    if (!o || !o->win || !o->mapRequested) continue;
    // The frame's parent when the window manager reparented the owner, else the owner's own
    // window.
    const xcb_window_t sibling = (o->parent && o->parent != root) ? o->parent : o->win;
    const uint32_t values[2] = {sibling, XCB_STACK_MODE_ABOVE};
    xcb_configure_window(conn, host.win, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
  }
}

// One cursor is made per cursor handle and kept in cursors; any shape not listed gets the left
// pointer.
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
  // The mask is the glyph after the shape glyph in the cursor font; foreground black, background
  // white.
  xcb_create_glyph_cursor(conn, id, cursorFont, cursorFont, glyph, uint16_t(glyph + 1), 0, 0, 0, 0xFFFF, 0xFFFF,
                          0xFFFF);
  cursors[c] = id;
  return id;
}

// The cursor goes on every host window and, during a grab, on the grab as well, since a grab's
// cursor overrides the window's.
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

// The grab is on the top-level window of the capture; when it has no X window or is not viewable,
// any grab is released instead.
void TX11Backend::Impl::Grab(HWND capture) {
  Host* host = nullptr;
  if (HWND top = GetAncestor(capture, GA_ROOT)) host = Find(top);
  if (!host || !host->win || !host->viewable) {
    if (grabbing) xcb_ungrab_pointer(conn, XCB_CURRENT_TIME);
    grabbing = false;
    return;
  }
  // While the window system holds the capture, the pointer reports to this
  // program wherever it goes (a drag that leaves the window keeps coming).
  const uint16_t mask = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION |
                        XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW;
  // Owner events on, so pointer events over this program's windows report to those windows. The
  // reply is discarded, so grabbing records that a grab was asked for, not that it was granted.
  xcb_discard_reply(conn, xcb_grab_pointer(conn, 1, host->win, mask, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                                           XCB_NONE, CursorFor(cursorShape), XCB_CURRENT_TIME)
                              .sequence);
  grabbing = true;
}

}  // namespace vx

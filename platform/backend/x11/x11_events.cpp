// Host events: the pump, placements, WM_STATE, keys and the dispatch of every
// event the backend listens to.

#include "platform/backend/x11/x11_internal.h"

#include <poll.h>

#include <cstdio>
#include <cstring>

#include "platform/backend/x11/x11_keys.h"

namespace vx {

using namespace x11;

// Once `lost` is set it stays set, so later calls return false at once without asking xcb again.
// Clearing `grabbing` makes the rest of the backend treat any pointer grab as gone along with the
// connection.
bool TX11Backend::Impl::CheckConnection() {
  if (lost) return false;
  const int err = xcb_connection_has_error(conn);
  if (!err) return true;
  if (Trace()) std::fprintf(stderr, "x11: the connection broke (xcb error %d)\n", err);
  lost = true;
  grabbing = false;
  return false;
}

// A zero timeout only drains what is already queued. A negative one waits with no limit.
void TX11Backend::Impl::Pump(int timeoutMs) {
  if (!CheckConnection()) return;
  std::vector<xcb_generic_event_t*> batch;
  while (xcb_generic_event_t* e = xcb_poll_for_event(conn)) batch.push_back(e);
  // Waiting happens only when nothing was queued, so events that are ready are never held back
  // behind a sleep.
  if (batch.empty() && timeoutMs != 0) {
    // Requests still buffered on the client side are sent before sleeping, so replies and events
    // that depend on them can arrive during the wait.
    xcb_flush(conn);
    pollfd p{xcb_get_file_descriptor(conn), POLLIN, 0};
    poll(&p, 1, timeoutMs < 0 ? -1 : timeoutMs);
    while (xcb_generic_event_t* e = xcb_poll_for_event(conn)) batch.push_back(e);
  }
  // Reading after the wait can be what finds the connection broken, so it is checked again.
  // Whatever was gathered is still processed, and freed, by Process.
  CheckConnection();
  Process(batch);
}

void TX11Backend::Impl::OnConfigure(Host& host, TRect r) {
  // Nothing but this program places an override-redirect window: its
  // notices only echo what was asked, and an echo of an older step of a
  // quick series must not put the window back there.
  if (host.overrideRedirect) {
    // Dropping the queue means an override-redirect host never matches an old placement later on.
    host.pending.clear();
    return;
  }
  const int64_t now = NowMs();
  // Placements asked for long ago are not waited for any more.
  std::erase_if(host.pending, [now](const auto& p) { return now - p.second > 1000; });
  // The notice is matched against the queue in the order the placements were asked for.
  auto it = std::find_if(host.pending.begin(), host.pending.end(), [&](const auto& p) { return p.first == r; });
  if (it != host.pending.end()) {
    // The host caught up with what was asked; older steps are passed.
    host.pending.erase(host.pending.begin(), it + 1);
    return;
  }
  // A notice equal to the known rect, with nothing pending that matches, changes nothing.
  if (r == host.rect) return;
  // Moved or sized by the window manager or through it.
  host.pending.clear();
  host.rect = r;
  const auto w = DescribeTopLevelWindow(host.hwnd);
  // The new rect is stored even while minimized, but the framework is told only when the window is
  // not minimized.
  if (w && !(w->Style & WS_MINIMIZE)) HostWindowPlaced(host.hwnd, r);
}

void TX11Backend::Impl::OnWmState(HWND h, xcb_window_t win) {
  // At most one 32-bit item is read, which is the state field of WM_STATE.
  std::vector<uint8_t> v = GetProperty(win, atoms[aWM_STATE], atoms[aWM_STATE], 1);
  if (v.size() < 4) return;
  uint32_t state;
  // The value is copied in host byte order, as xcb returns 32-bit property data.
  std::memcpy(&state, v.data(), 4);
  Host* host = Find(h);
  const auto w = DescribeTopLevelWindow(h);
  // States are ignored until this program has asked for the host to be mapped.
  if (!host || !w || !host->mapRequested) return;
  // Under ICCCM, 3 is IconicState and 1 is NormalState. Each branch acts only when the framework's
  // minimized style disagrees, so a state this program caused does not loop back into another
  // minimize or restore.
  if (state == 3 && !(w->Style & WS_MINIMIZE)) {
    host->iconic = true;
    HostMinimize(h);
  } else if (state == 1 && (w->Style & WS_MINIMIZE)) {
    host->iconic = false;
    HostRestore(h);
  }
}

void TX11Backend::Impl::OnKey(const xcb_key_press_event_t* e, bool down) {
  if (!xkbState) return;
  const xkb_keycode_t code = e->detail;
  // The symbol comes from the current state, so it follows the active layout and modifiers.
  UINT vk = x11::KeysymToVk(xkb_state_key_get_one_sym(xkbState, code));
  if (!vk) {
    // A key of another script: its symbol on the first layout names it.
    const xkb_keysym_t* syms = nullptr;
    // Level 0 of layout 0 is the unshifted symbol of the first layout.
    if (xkb_keymap_key_get_syms_by_level(keymap, code, 0, 0, &syms) > 0) vk = x11::KeysymToVk(syms[0]);
  }
  char32_t ch = 0;
  const uint32_t u = xkb_state_key_get_utf32(xkbState, code);
  // DEL, UTF-16 surrogate values and anything past U+10FFFF type no character.
  if (u && u != 0x7F && !(u >= 0xD800 && u < 0xE000) && u < 0x110000) ch = char32_t(u);
  // A key with no virtual-key code of its own (a letter of another alphabet,
  // an accented letter) still types its character.
  if (!vk && !ch) return;
  // Releases carry no character, so text is produced only on the press.
  InjectKey(vk, down, down ? ch : 0);
}

void TX11Backend::Impl::ReleaseKeys() {
  // Keys held when the focus left are released: their releases go elsewhere.
  uint8_t keys[256];
  // Each entry uses bit 0x80 to mark a key that is held down.
  GetKeyboardState(keys);
  // Codes below 8 are not scanned. The side-specific Shift, Control and Alt codes are skipped,
  // while the generic VK_SHIFT, VK_CONTROL and VK_MENU are still released when they are held.
  for (int vk = 8; vk < 256; ++vk)
    if ((keys[vk] & 0x80) && vk != VK_LSHIFT && vk != VK_RSHIFT && vk != VK_LCONTROL && vk != VK_RCONTROL &&
        vk != VK_LMENU && vk != VK_RMENU)
      InjectKey(UINT(vk), false);
}

void TX11Backend::Impl::Process(std::vector<xcb_generic_event_t*>& batch) {
  // These flags gather work across the whole batch, so that screen updates, manager checks, popup
  // raising and focus loss happen once, after the loop.
  bool focusLost = false, screenDirty = false, raise = false, managers = false;
  HWND lostFrom = nullptr;
  for (size_t i = 0; i < batch.size(); ++i) {
    xcb_generic_event_t* ev = batch[i];
    // Masking with 0x7F clears the bit X sets on events sent by another client, so sent and real
    // events dispatch alike. Type 0 is an error reply.
    const uint8_t type = ev->response_type & 0x7F;
    // Tray windows take their events before any host handling.
    if (TrayEvent(ev)) continue;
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
        // A change to the root window's geometry means the screen changed.
        if (e->window == root) {
          screenDirty = true;
          break;
        }
        Host* h = FindWin(e->window);
        // `event` differs from `window` when the notice reached a window other than the one that
        // changed. For a host such copies are ignored, and only an unknown window's change
        // triggers raising popups.
        if (!h || e->event != e->window) {
          // Another window moved in the stack: popups stay above it.
          if (!h) raise = true;
          break;
        }
        TRect r = Bounds(e->x, e->y, e->width, e->height);
        // A real notice gives coordinates relative to the parent, while one sent by the window
        // manager (bit 0x80) already uses root coordinates. So translation is needed only for a
        // real notice on a reparented host.
        if (!(ev->response_type & 0x80) && h->parent && h->parent != root) {
          // Relative to the window manager's frame: taken to the root.
          XPtr<xcb_translate_coordinates_reply_t> t(xcb_translate_coordinates_reply(
              conn, xcb_translate_coordinates(conn, e->window, root, 0, 0), nullptr));
          // If the round trip fails, the coordinates relative to the frame are kept.
          if (t) r = Bounds(t->dst_x, t->dst_y, e->width, e->height);
        }
        OnConfigure(*h, r);
        break;
      }
      case XCB_REPARENT_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_reparent_notify_event_t*>(ev);
        // The recorded parent is what lets later configure notices be translated to root
        // coordinates.
        if (Host* h = FindWin(e->window); h && e->event == e->window) h->parent = e->parent;
        break;
      }
      case XCB_MAP_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_map_notify_event_t*>(ev);
        Host* h = FindWin(e->window);
        if (!h) {
          // A window of another program being mapped may cover popups, so they are raised again.
          raise = true;
          break;
        }
        if (e->event != e->window) break;
        h->viewable = true;
        // Focus that was asked for before the window was viewable is requested again now.
        if (h->focusOnMap && GetActiveWindow() == h->hwnd) RequestFocus(*h);
        // A pointer grab needs a viewable window, so a capture set on this top-level window before
        // it was mapped is grabbed now.
        if (GetCapture() && GetAncestor(GetCapture(), GA_ROOT) == h->hwnd) Grab(GetCapture());
        // With no window manager, nothing else leaves the iconic state, so mapping counts as a
        // restore.
        if (!hasWm) {
          const auto w = DescribeTopLevelWindow(h->hwnd);
          if (w && (w->Style & WS_MINIMIZE)) HostRestore(h->hwnd);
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
          // A change of work area or desktop changes what ApplyScreen computes. A new
          // supporting-WM check window means the window or compositing managers may have changed.
          if (e->atom == atoms[a_NET_WORKAREA] || e->atom == atoms[a_NET_CURRENT_DESKTOP]) screenDirty = true;
          if (e->atom == atoms[a_NET_SUPPORTING_WM_CHECK]) managers = true;
        } else if (e->window == xsettingsOwner && e->atom == atoms[a_XSETTINGS_SETTINGS]) {
          // This reacts only to the settings property of the current XSETTINGS owner.
          ReadXSettings();
        } else if (Host* h = FindWin(e->window); h && e->atom == atoms[aWM_STATE]) {
          OnWmState(h->hwnd, e->window);
        }
        break;
      }
      case XCB_FOCUS_IN: {
        const auto* e = reinterpret_cast<const xcb_focus_in_event_t*>(ev);
        // Focus changes caused by grabs, and those that only follow the pointer, are not real
        // focus moves.
        if (e->mode == XCB_NOTIFY_MODE_GRAB || e->mode == XCB_NOTIFY_MODE_UNGRAB ||
            e->detail == XCB_NOTIFY_DETAIL_POINTER)
          break;
        if (Host* h = FindWin(e->event); h && !h->overrideRedirect) {
          const HWND got = h->hwnd;
          hostFocus = got;
          // This cancels a focus loss seen earlier in the same batch, for example when focus moves
          // between two windows of this program.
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
        // The focus moving into a child window (inferior) is not a loss.
        if (e->mode == XCB_NOTIFY_MODE_GRAB || e->mode == XCB_NOTIFY_MODE_UNGRAB ||
            e->detail == XCB_NOTIFY_DETAIL_INFERIOR || e->detail == XCB_NOTIFY_DETAIL_POINTER)
          break;
        // A loss is recorded only for the host that last gained focus. It is acted on after the
        // loop.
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
        // `lastTime` keeps the server time of the latest user input.
        lastTime = e->time;
        const bool down = type == XCB_BUTTON_PRESS;
        const TPoint pt{e->root_x, e->root_y};
        // Buttons 4 to 7 are wheel notches.
        if (e->detail >= 4 && e->detail <= 7) {
          // Wheel notches: up and right are positive, down and left negative.
          if (!down) break;
          // The pointer is moved to the event's position first, so the wheel reaches the window
          // under it.
          InjectMouseMoveIn(h->hwnd, pt);
          const bool horizontal = e->detail >= 6;
          // Example: button 5 gives -120 vertical, and button 7 gives +120 horizontal.
          const int delta = (e->detail == 4 || e->detail == 7) ? 120 : -120;
          InjectMouseWheel(delta, horizontal);
          break;
        }
        const TMouseButton b = e->detail == 3   ? TMouseButton::Right
                               : e->detail == 2 ? TMouseButton::Middle
                                                : TMouseButton::Left;
        // Buttons above 3 (after the wheel range) are ignored. `b` is only used below this line.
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
        // Leaving into a child, and crossings caused by grabs, are not leaves.
        if (!FindWin(e->event) || e->detail == XCB_NOTIFY_DETAIL_INFERIOR || e->mode != XCB_NOTIFY_MODE_NORMAL) break;
        // Into another window of the program: its enter follows.
        bool intoOurs = false;
        // The rest of the batch is searched for an enter into any host window. If one is found, no
        // leave is sent, since the pointer stayed within this program.
        for (size_t j = i + 1; j < batch.size() && !intoOurs; ++j)
          if ((batch[j]->response_type & 0x7F) == XCB_ENTER_NOTIFY &&
              FindWin(reinterpret_cast<const xcb_enter_notify_event_t*>(batch[j])->event))
            intoOurs = true;
        // While the mouse is captured, no leave is sent.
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
        // Only 32-bit WM_PROTOCOLS messages addressed to a host are handled.
        if (!h || e->type != atoms[aWM_PROTOCOLS] || e->format != 32) break;
        const xcb_atom_t proto = e->data.data32[0];
        if (proto == atoms[aWM_DELETE_WINDOW]) {
          HostCloseRequest(h->hwnd);
        } else if (proto == atoms[a_NET_WM_PING]) {
          // Answered to the root: the program is alive.
          xcb_client_message_event_t reply = *e;
          reply.window = root;
          // Under EWMH, a ping is answered by sending it back to the root with its window field
          // set to the root.
          xcb_send_event(conn, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                         reinterpret_cast<const char*>(&reply));
        }
        break;
      }
      default:
        // RandR events are numbered from the extension's first event code, `randrEvent`.
        if (randrEvent && (type == randrEvent + XCB_RANDR_SCREEN_CHANGE_NOTIFY || type == randrEvent + XCB_RANDR_NOTIFY)) {
          if (Trace()) std::fprintf(stderr, "x11: screen change (RandR event %d)\n", type - randrEvent);
          screenDirty = true;
        } else if (xkbEvent && type == xkbEvent) {
          // Every XKB event shares one event code, and its second byte gives the XKB event kind.
          const uint8_t xkbType = reinterpret_cast<const uint8_t*>(ev)[1];
          if (xkbType == XCB_XKB_STATE_NOTIFY && xkbState) {
            const auto* s = reinterpret_cast<const xcb_xkb_state_notify_event_t*>(ev);
            // The server's modifier and group state is copied into xkbcommon, so later lookups see
            // the same layout and modifiers.
            xkb_state_update_mask(xkbState, s->baseMods, s->latchedMods, s->lockedMods, xkb_layout_index_t(s->baseGroup),
                                  xkb_layout_index_t(s->latchedGroup), s->lockedGroup);
          } else if (xkbType == XCB_XKB_NEW_KEYBOARD_NOTIFY || xkbType == XCB_XKB_MAP_NOTIFY) {
            ReloadKeymap();
          }
        }
        break;
    }
  }
  // xcb allocates each event with malloc. Clearing the vector leaves the caller holding no freed
  // pointers.
  for (xcb_generic_event_t* e : batch) std::free(e);
  batch.clear();
  if (managers) {
    CheckManagers();
    // New managers can change the work area, so the screen is applied again.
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

}  // namespace vx

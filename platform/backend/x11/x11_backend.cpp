// The public methods of the X11 backend; its parts are in the other x11_*.cpp
// sources (see x11_internal.h).

#include "platform/backend/x11/x11_internal.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdio>

#include "platform/gfx/surface_png.h"

namespace vx {

using namespace x11;

// When Connect fails, the constructor stops before anything is installed and ok stays false, so
// the destructor skips its teardown. The Impl still closes whatever Connect had opened, because
// its own destructor runs once impl_ goes away.
TX11Backend::TX11Backend(const TX11Options& options) : impl_(new Impl) {
  Impl& x = *impl_;
  x.options = options;
  if (!x.Connect()) {
    if (x.error.empty()) x.error = "the connection to the X server failed";
    return;
  }
  // SetClock hands back the clock it replaces. That clock is kept in previousClock so the
  // destructor can put it back.
  x.previousClock = SetClock(nullptr);
  TSize size;
  std::vector<TMonitorSpec> monitors;
  // The desktop takes its size from the root window's geometry and its monitors from QueryScreen.
  // These must be read before InitDesktop starts the desktop.
  x.QueryScreen(size, monitors);
  InitDesktop(size.cx, size.cy, monitors);
  x.previous = SetDisplayBackend(this);
  // ok becomes true only after the desktop and the backend are in place. The destructor's teardown
  // is guarded by ok, so it undoes exactly these steps and no more.
  x.ok = true;
  x.TrayInit();
}

TX11Backend::~TX11Backend() {
  Impl& x = *impl_;
  if (x.ok) {
    // Teardown runs in the reverse order of the constructor: the desktop first, then the previous
    // backend and clock are restored, then the X windows and the tray.
    ShutdownDesktop();
    SetDisplayBackend(x.previous);
    SetClock(x.previousClock);
    for (auto& [h, host] : x.hosts) x.DestroyHostWindow(host);
    x.TrayShutdown();
    // The destroy requests are buffered until this flush. Without it they could be dropped when
    // the Impl disconnects right after this body. A lost connection is not written to.
    if (x.conn && !x.lost) xcb_flush(x.conn);
  }
}

bool TX11Backend::Ok() const { return impl_->ok; }
const std::string& TX11Backend::Error() const { return impl_->error; }
bool TX11Backend::ShmInUse() const { return impl_->shm; }
bool TX11Backend::HasWindowManager() const { return impl_->hasWm; }
bool TX11Backend::HasCompositingManager() const { return impl_->hasCm; }
uint32_t TX11Backend::RootWindow() const { return impl_->root; }
// lost records a break the backend has already seen. xcb_connection_has_error also catches a break
// that nothing has noticed yet.
bool TX11Backend::Connected() const { return impl_->ok && !impl_->lost && !xcb_connection_has_error(impl_->conn); }

uint32_t TX11Backend::HostWindow(HWND hwnd) const {
  auto it = impl_->hosts.find(hwnd);
  // This gives 0 both for a window without a host and for a host whose X window does not exist
  // yet.
  return it == impl_->hosts.end() ? 0 : it->second.win;
}

void TX11Backend::Sync() {
  Impl& x = *impl_;
  if (!x.ok || x.lost) return;
  // GetInputFocus is only a round trip. The server answers requests in order, so once its reply
  // arrives every earlier request has been handled. The reply itself is thrown away.
  XPtr<xcb_get_input_focus_reply_t> r(xcb_get_input_focus_reply(x.conn, xcb_get_input_focus(x.conn), nullptr));
  // CheckConnection runs after the round trip, so a server that went away during the wait is
  // noticed here.
  x.CheckConnection();
}

TSurfacePtr TX11Backend::CaptureScreen() {
  Impl& x = *impl_;
  if (!x.ok || x.lost) return nullptr;
  const TSize size = GetScreenSize();
  auto out = TSurface::Create(size.cx, size.cy, TPixelFormat::pf32bit);
  // In bands, so that no reply passes the request limits.
  const int band = std::max(1, int((size_t(1) << 22) / (size_t(size.cx) * 4)));
  // Each band holds at most 4 MiB of 4-byte pixels, with at least one row. For a width of 1920
  // that is 4194304 / 7680 = 546 rows per GetImage request.
  for (int y0 = 0; y0 < size.cy; y0 += band) {
    const int rows = std::min(band, size.cy - y0);
    XPtr<xcb_get_image_reply_t> img(xcb_get_image_reply(
        x.conn,
        xcb_get_image(x.conn, XCB_IMAGE_FORMAT_Z_PIXMAP, x.root, 0, int16_t(y0), uint16_t(size.cx), uint16_t(rows), ~0u),
        nullptr));
    // A missing or short reply makes the whole capture fail and return null; a partly filled
    // surface is never returned.
    if (!img || size_t(xcb_get_image_data_length(img.get())) < size_t(size.cx) * rows * 4) return nullptr;
    const uint8_t* data = xcb_get_image_data(img.get());
    for (int y = 0; y < rows; ++y) {
      const auto* src = reinterpret_cast<const uint32_t*>(data + size_t(y) * size.cx * 4);
      uint32_t* dst = out->Row32(y0 + y);
      // The depth-24 pixels that Connect requires carry no alpha. The top byte is forced to 0xFF,
      // so each result reads 0xFFRRGGBB.
      for (int i = 0; i < size.cx; ++i) dst[i] = src[i] | 0xFF000000u;
    }
  }
  return out;
}

bool TX11Backend::WriteScreenPng(const std::string& path) {
  TSurfacePtr s = CaptureScreen();
  if (!s) return false;
  // WriteSurfacePng reports failure by throwing Exception; here that failure becomes false.
  try {
    WriteSurfacePng(*s, path);
  } catch (const Exception&) {
    return false;
  }
  return true;
}

void TX11Backend::PumpEvents(int timeoutMs) {
  impl_->Pump(timeoutMs);
  // When this pump loses the connection, Wait(0) skips pumping and runs the loss report once. That
  // handler or quit then runs here instead of waiting for the next Wait.
  if (impl_->lost) Wait(0);
}

// ---- window system notifications ------------------------------------------------

void TX11Backend::WindowDestroyed(HWND h) {
  Impl& x = *impl_;
  // Only windows with a host are handled. The X window is destroyed before the map entry that owns
  // it is erased.
  if (Host* host = x.Find(h)) {
    x.DestroyHostWindow(*host);
    x.hosts.erase(h);
  }
}

void TX11Backend::WindowShown(HWND h, bool visible) {
  Impl& x = *impl_;
  const auto w = DescribeTopLevelWindow(h);
  // Nothing happens without a top-level description or after the connection is lost. In that case
  // hiding does not unmap either.
  if (!w || x.lost) return;
  if (visible) {
    Host& host = x.EnsureHost(h);
    // A minimized window is marked iconic and mapRequested. Its window-manager state is written
    // only before the first map request, so showing it again leaves the state as it is.
    if (w->Style & WS_MINIMIZE) {
      // Shown minimized: mapped iconic through the window manager.
      if (!host.mapRequested) x.SetWindowState(host, *w);
      host.mapRequested = true;
      host.iconic = true;
      // Without a window manager nothing shows an icon: it stays unmapped
      // until it is restored.
      if (x.hasWm && !host.overrideRedirect) xcb_map_window(x.conn, host.win);
      // For a minimized window, Map is never called here. It is mapped later, by
      // WindowStateChanged, when it is restored.
      return;
    }
    x.Map(host, *w);
  } else if (Host* host = x.Find(h)) {
    // Hiding is handled only for windows that already have a host.
    x.Unmap(*host);
  }
}

void TX11Backend::WindowPlaced(HWND h, const TRect& r) {
  Impl& x = *impl_;
  Host* host = x.Find(h);
  const auto w = DescribeTopLevelWindow(h);
  // Placement is ignored for minimized windows and for hosts that have no X window yet.
  if (!host || !host->win || !w || (w->Style & WS_MINIMIZE) || x.lost) return;
  x.Configure(*host, r);
}

void TX11Backend::WindowStateChanged(HWND h) {
  Impl& x = *impl_;
  Host* host = x.Find(h);
  const auto w = DescribeTopLevelWindow(h);
  if (!host || !host->win || !w || x.lost) return;
  // Minimizing iconifies the host. Restoring maps the host again only when it was iconic and the
  // window is visible; any other state change needs nothing here.
  if (w->Style & WS_MINIMIZE) {
    x.Iconify(*host);
  } else if (host->iconic && (w->Style & WS_VISIBLE)) {
    x.Map(*host, *w);
  }
}

void TX11Backend::WindowsRestacked() {
  if (!impl_->lost) impl_->RaisePopups();
}

void TX11Backend::WindowActivated(HWND h) {
  Impl& x = *impl_;
  Host* host = x.Find(h);
  // No focus is requested for override-redirect hosts, nor when this window already holds the host
  // focus.
  if (!host || !host->win || host->overrideRedirect || x.hostFocus == h || x.lost) return;
  if (!host->viewable) {
    // An unmapped host cannot take focus. The request is recorded in focusOnMap instead.
    host->focusOnMap = true;
    return;
  }
  x.RequestFocus(*host);
}

void TX11Backend::WindowRegionChanged(HWND h) {
  Impl& x = *impl_;
  Host* host = x.Find(h);
  const auto w = DescribeTopLevelWindow(h);
  if (host && host->win && w && !x.lost) x.ApplyShape(*host, *w);
}

void TX11Backend::WindowAlphaChanged(HWND h) {
  Impl& x = *impl_;
  Host* host = x.Find(h);
  const auto w = DescribeTopLevelWindow(h);
  if (!host || !host->win || !w || x.lost) return;
  // An X window keeps the visual it was created with. A change between the 32-bit visual and the
  // plain one therefore replaces the host instead of updating it.
  if (host->argb != x.NeedsArgb(*w)) {
    x.Recreate(h);
    return;
  }
  x.UpdateContentShapeMode(*host, *w);
  x.UpdateOpacity(*host, *w);
  x.ApplyShape(*host, *w);
  // A dithered layer takes its shape with the window's alpha: a new alpha
  // (a fade) shapes it again.
  if (host->kind == TWindowKind::kLayer && host->contentShapeMode == Host::ContentShape::Alpha &&
      host->shapedAlpha != w->Layer.Alpha && w->Surface)
    HostExposed(h, w->Surface->BoundsRect());
  // Only a previously applied input shape is reset. Click-through layers keep theirs.
  if (w->Layer.Mode != TLayerMode::kPerPixel && host->appliedInput && !host->clickThrough) {
    // Painted content again: the whole window takes the pointer.
    host->appliedInput.reset();
    host->inputShape = TRegion();
    // A None mask removes the input shape, so the whole window again receives the pointer.
    xcb_shape_mask(x.conn, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, host->win, 0, 0, XCB_NONE);
  }
}

void TX11Backend::WindowTextChanged(HWND h) {
  Impl& x = *impl_;
  Host* host = x.Find(h);
  const auto w = DescribeTopLevelWindow(h);
  if (host && host->win && w && !x.lost) x.SetTitle(*host, w->Text);
}

void TX11Backend::WindowStyleChanged(HWND h) {
  Impl& x = *impl_;
  Host* host = x.Find(h);
  const auto w = DescribeTopLevelWindow(h);
  if (!host || !host->win || !w || x.lost) return;
  const TWindowKind kind = w->Kind;
  // Click-through applies only to layers that have WS_EX_TRANSPARENT.
  const bool clickThrough = kind == TWindowKind::kLayer && (w->ExStyle & WS_EX_TRANSPARENT);
  // The host's popup kind, visual, window kind and click-through were all chosen when it was
  // created. A difference in any of them recreates the host; otherwise only the window-manager
  // state is rewritten.
  if (IsPopupKind(kind) != host->overrideRedirect || x.NeedsArgb(*w) != host->argb || kind != host->kind ||
      clickThrough != host->clickThrough) {
    x.Recreate(h);
    return;
  }
  x.SetWindowState(*host, *w);
}

void TX11Backend::WindowBlurChanged(HWND h) {
  Impl& x = *impl_;
  Host* host = x.Find(h);
  const auto w = DescribeTopLevelWindow(h);
  if (host && host->win && w && !x.lost) x.ApplyBlur(*host, *w);
}

// Blur needs both a compositing manager and a window manager that lists the blur atom in
// _NET_SUPPORTED, as CheckManagers records.
bool TX11Backend::BlursBehind() const { return impl_->hasCm && impl_->wmBlurs && !impl_->lost; }

void TX11Backend::WindowIconChanged(HWND h) {
  Impl& x = *impl_;
  Host* host = x.Find(h);
  const auto w = DescribeTopLevelWindow(h);
  if (host && host->win && w && !x.lost) x.SetIcon(*host, *w);
}

void TX11Backend::CaptureChanged(HWND h) {
  if (!impl_->lost) impl_->Grab(h);
}

void TX11Backend::CursorChanged(HCURSOR c) {
  // The cursor is stored even after the connection is lost; it is applied only while connected.
  impl_->cursorShape = c;
  if (!impl_->lost) impl_->ApplyCursor();
}

void TX11Backend::PresentWindow(HWND h, const TSurface& s, const TRegion& damage) { impl_->Present(h, s, damage); }

TSurfacePtr TX11Backend::CreateWindowSurface(HWND, int width, int height) {
  Impl& x = *impl_;
  // Null is returned whenever shared memory is off or unavailable, the connection is lost, or a
  // side is out of range.
  if (!x.shm || x.lost || width <= 0 || height <= 0 || width > TSurface::kMaxSide || height > TSurface::kMaxSide)
    return nullptr;
  // For 800 x 600 pixels this is 1,920,000 bytes, checked against kMaxBytes.
  const size_t bytes = size_t(width) * size_t(height) * 4;
  if (bytes > TSurface::kMaxBytes) return nullptr;
  // The segment is created with mode 0600, so only this user can attach it.
  const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (id < 0) return nullptr;
  void* mem = shmat(id, nullptr, 0);
  if (mem == reinterpret_cast<void*>(-1)) {
    shmctl(id, IPC_RMID, nullptr);
    return nullptr;
  }
  const uint32_t seg = xcb_generate_id(x.conn);
  // The attach is checked, which costs a round trip, so that a refused segment is found now and
  // not at the first put. The 1 attaches it read-only for the server.
  XPtr<xcb_generic_error_t> err(xcb_request_check(x.conn, xcb_shm_attach_checked(x.conn, seg, uint32_t(id), 1)));
  // Marking the segment for removal right after the attach lets the system free it once both this
  // process and the server have detached.
  shmctl(id, IPC_RMID, nullptr);
  if (err) {
    shmdt(mem);
    // A refused attach turns shared memory off, so later surfaces are not attempted through
    // MIT-SHM.
    x.shm = false;
    return nullptr;
  }
  auto* bits = static_cast<uint8_t*>(mem);
  // surfaceSegs maps each pixel buffer to its server segment.
  x.surfaceSegs[bits] = seg;
  Impl* impl = &x;
  // The release callback holds only a weak reference. If the Impl is gone first, the lock fails
  // and only the local mapping is detached.
  std::weak_ptr<bool> alive = x.alive;
  return TSurface::CreateOver(width, height, bits, [impl, alive, bits, seg] {
    if (alive.lock()) {
      // After the puts already sent: the server detaches when it has read them.
      if (!impl->lost) xcb_shm_detach(impl->conn, seg);
      impl->surfaceSegs.erase(bits);
    }
    // The local mapping is detached in every case.
    shmdt(bits);
  });
}

void TX11Backend::Flush() {
  if (!impl_->lost) xcb_flush(impl_->conn);
}

bool TX11Backend::Wait(int timeoutMs) {
  Impl& x = *impl_;
  if (!x.lost) x.Pump(timeoutMs);
  // Wait returns true while connected and for the one call that reports the loss; every later call
  // returns false.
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

// Presenting window content: through MIT-SHM where the server offers it,
// else with PutImage.

#include "platform/backend/x11/x11_internal.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstring>
#include <type_traits>

#include "platform/gfx/pixel_core.h"

namespace vx {

using namespace x11;

namespace {

// The pixels of the surface inside area that pass the test, as a region.
template <class Test>
TRegion PixelRuns(const TSurface& s, const TRegion& area, Test in) {
  std::vector<TRect> runs;
  for (const TRect& r : area.Rects())
    for (int y = r.Top; y < r.Bottom; ++y) {
      const uint32_t* row = s.Row32(y);
      int start = -1;
      for (int x = r.Left; x < r.Right; ++x) {
        bool inside;
        if constexpr (std::is_invocable_v<Test, uint32_t, int, int>)
          inside = in(row[x], x, y);
        else
          inside = in(row[x]);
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
  const auto w = DescribeTopLevelWindow(hwnd);
  if (!host || !host->win || !w || lost || s.Format() != TPixelFormat::pf32bit) return;
  const int W = s.Width(), H = s.Height();
  // What the host gets: premultiplied pixels on a 32-bit visual, straight
  // colour where the shape cuts the alpha, opaque otherwise.
  const bool perPixel = w->Layer.Mode == TLayerMode::kPerPixel;
  const bool argbOpaque = host->argb && !perPixel;
  const bool straight = perPixel && !host->argb;
  if (host->contentShapeMode != Host::ContentShape::None) {
    const uint32_t key = ColorToPixel(w->Layer.Key) & 0x00FFFFFFu;
    const bool alpha = host->contentShapeMode == Host::ContentShape::Alpha;
    if (alpha && host->kind == TWindowKind::kLayer) {
      // A soft layer (a shadow) without a compositing manager: its alpha,
      // times the window's, as an ordered dither of shown and cut pixels, so
      // that it still reads as a shade.
      static constexpr uint8_t kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
      const uint32_t k = w->Layer.Alpha;
      host->shapedAlpha = w->Layer.Alpha;
      host->contentShape = host->contentShape.Subtract(damage).Union(PixelRuns(s, damage, [&](uint32_t p, int x, int y) {
        const uint32_t a = ((p >> 24) * k + 127) / 255;
        return a * 16 > uint32_t(kBayer[y & 3][x & 3]) * 255 + 127;
      }));
    } else {
      host->contentShape = host->contentShape.Subtract(damage).Union(PixelRuns(s, damage, [&](uint32_t p) {
        return alpha ? (p >> 24) >= 128 : (p & 0x00FFFFFFu) != key;
      }));
    }
    ApplyShape(*host, *w);
  }
  // Per-pixel content takes the pointer only where it is not clear, so that a
  // press on a clear pixel reaches what lies below, as in the window system.
  if (perPixel && !host->clickThrough && shapeInput) {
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

}  // namespace vx

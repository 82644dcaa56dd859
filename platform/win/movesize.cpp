// The move / size loop of SC_MOVE and SC_SIZE: a modal loop that holds the
// capture and takes the mouse and keyboard input itself.
#include <algorithm>

#include "platform/win/internal.h"
#include "platform/win/modal.h"

namespace vx::detail {

namespace {

enum : int { kMoveSizeDone = 1, kMoveSizeCancel = 2, kMoveSizeCaptureLost = 3 };

// The edge of WMSZ_* being dragged.
struct TEdges {
  bool left, right, top, bottom;
};

TEdges EdgesOf(UINT edge) {
  return {edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT,
          edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT,
          edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT,
          edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT};
}

}  // namespace

void MoveSizeLoop(HWND h, UINT cmd, TPoint start) {
  Desktop& d = D();
  Wnd* w = WndOf(h);
  if (!w || (w->style & WS_MAXIMIZE)) return;
  DispatchGuard call(w);
  const bool sizing = (cmd & 0xFFF0) == SC_SIZE;
  UINT edge = cmd & 0x0F;
  const bool byMouse = sizing ? edge != 0 : edge == HTCAPTION;
  if (!byMouse || start == TPoint{}) start = d.cursor;
  const TRect orig = w->rect;
  TPoint origin{0, 0};  // screen position of the parent's client area
  if (Wnd* p = WndOf(w->parent)) origin = ClientOrigin(p);

  TCaptureGuard capture(h);
  SendMessage(h, WM_ENTERSIZEMOVE);
  MINMAXINFO mmi = DefaultMinMax(w);
  if (!call.Gone()) SendMessage(h, WM_GETMINMAXINFO, 0, ToLParam(&mmi));

  TRect last = orig;
  TPoint lastPt = start;
  // Places the window for the pointer at pt (screen coordinates).
  auto apply = [&](TPoint pt) {
    if (call.Gone() || pt == lastPt) return;
    lastPt = pt;
    const int dx = pt.X - start.X, dy = pt.Y - start.Y;
    TRect r = orig.Offset(origin.X, origin.Y);  // screen coordinates
    if (!sizing) {
      r = r.Offset(dx, dy);
      SendMessage(h, WM_MOVING, 0, ToLParam(&r));
    } else {
      const TEdges e = EdgesOf(edge);
      if (e.left) r.Left += dx;
      if (e.right) r.Right += dx;
      if (e.top) r.Top += dy;
      if (e.bottom) r.Bottom += dy;
      const TSize s = ClampToTrackSize(mmi, r.Width(), r.Height());
      if (e.left) r.Left = r.Right - s.cx; else r.Right = r.Left + s.cx;
      if (e.top) r.Top = r.Bottom - s.cy; else r.Bottom = r.Top + s.cy;
      SendMessage(h, WM_SIZING, edge, ToLParam(&r));
    }
    if (call.Gone()) return;
    r = r.Offset(-origin.X, -origin.Y);
    if (r == last) return;
    last = r;
    SetWindowPos(h, nullptr, r.Left, r.Top, r.Width(), r.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | (sizing ? 0u : UINT(SWP_NOSIZE)));
    if (!call.Gone()) UpdateWindow(h);
  };

  TModalLoopOptions options;
  options.Window = h;
  options.ExitOnCancelMode = true;
  TModalLoop loop(options);
  // The loop ends when the window loses the capture or is to be destroyed.
  loop.OnIdle = [&] {
    if (call.Gone() || w->destroyPending || GetCapture() != h) loop.Exit(kMoveSizeCaptureLost);
  };
  TPoint cur = start;
  loop.OnMessage = [&](MSG& m) {
    switch (m.message) {
      case WM_MOUSEMOVE:
        cur = m.pt;
        apply(cur);
        return true;
      case WM_LBUTTONUP:
        cur = m.pt;
        apply(cur);
        loop.Exit(kMoveSizeDone);
        return true;
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
        if (m.wParam == VK_ESCAPE) {
          loop.Exit(kMoveSizeCancel);
        } else if (m.wParam == VK_RETURN) {
          loop.Exit(kMoveSizeDone);
        } else if (m.wParam >= VK_LEFT && m.wParam <= VK_DOWN) {
          if (sizing && edge == 0) {
            // From the keyboard, the first arrow picks the edge.
            edge = m.wParam == VK_LEFT ? WMSZ_LEFT : m.wParam == VK_RIGHT ? WMSZ_RIGHT : m.wParam == VK_UP ? WMSZ_TOP : WMSZ_BOTTOM;
          } else {
            const int step = 8;
            if (m.wParam == VK_LEFT) cur.X -= step;
            if (m.wParam == VK_RIGHT) cur.X += step;
            if (m.wParam == VK_UP) cur.Y -= step;
            if (m.wParam == VK_DOWN) cur.Y += step;
            d.cursor = cur;
            apply(cur);
          }
        }
        return true;
      // The rest of the keyboard and the other buttons do nothing meanwhile.
      case WM_KEYUP:
      case WM_SYSKEYUP:
      case WM_CHAR:
      case WM_SYSCHAR:
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_RBUTTONUP:
      case WM_MBUTTONDOWN:
      case WM_MBUTTONUP: return true;
      default: return false;  // paint, timers, posted messages: as usual
    }
  };
  const int code = loop.Run();

  if (code == kMoveSizeCancel && !call.Gone()) {
    SetWindowPos(h, nullptr, orig.Left, orig.Top, orig.Width(), orig.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    if (!call.Gone()) UpdateWindow(h);
  }
  capture.Release();
  if (!call.Gone()) SendMessage(h, WM_EXITSIZEMOVE);
}

}  // namespace vx::detail

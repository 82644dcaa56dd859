// The modal move / size loop of SC_MOVE and SC_SIZE.
#include <algorithm>

#include "platform/win/internal.h"

namespace vx {

namespace detail {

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

  SetCapture(h);
  d.inSizeMove++;
  SendMessage(h, WM_ENTERSIZEMOVE);
  MINMAXINFO mmi = DefaultMinMax(w);
  if (!call.Gone()) SendMessage(h, WM_GETMINMAXINFO, 0, ToLParam(&mmi));

  TPoint cur = start;
  TRect last = orig;
  TPoint lastPt = start;
  auto apply = [&](TPoint pt) {
    if (call.Gone() || pt == lastPt) return;
    lastPt = pt;
    const int dx = pt.X - start.X, dy = pt.Y - start.Y;
    TRect r = orig.Offset(origin.X, origin.Y);  // screen coordinates
    if (!sizing) {
      r = r.Offset(dx, dy);
      SendMessage(h, WM_MOVING, 0, ToLParam(&r));
    } else {
      const bool left = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
      const bool right = edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT;
      const bool top = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
      const bool bottom = edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT;
      if (left) r.Left += dx;
      if (right) r.Right += dx;
      if (top) r.Top += dy;
      if (bottom) r.Bottom += dy;
      const TSize s = ClampToTrackSize(mmi, r.Width(), r.Height());
      if (left) r.Left = r.Right - s.cx; else r.Right = r.Left + s.cx;
      if (top) r.Top = r.Bottom - s.cy; else r.Bottom = r.Top + s.cy;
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

  bool cancel = false;
  for (;;) {
    if (call.Gone() || GetCapture() != h) break;
    MSG m;
    if (!GetMessage(&m, nullptr, 0, 0)) {
      if (m.message == WM_QUIT) PostQuitMessage(int(m.wParam));
      break;
    }
    bool done = false;
    switch (m.message) {
      case WM_MOUSEMOVE:
        cur = m.pt;
        apply(cur);
        break;
      case WM_LBUTTONUP:
        cur = m.pt;
        apply(cur);
        done = true;
        break;
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
        if (m.wParam == VK_ESCAPE) {
          cancel = done = true;
        } else if (m.wParam == VK_RETURN) {
          done = true;
        } else if (m.wParam >= VK_LEFT && m.wParam <= VK_DOWN) {
          if (sizing && edge == 0) {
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
        break;
      case WM_KEYUP:
      case WM_SYSKEYUP:
      case WM_CHAR:
      case WM_SYSCHAR:
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_RBUTTONUP:
      case WM_MBUTTONDOWN:
      case WM_MBUTTONUP:
        break;
      default:
        TranslateMessage(&m);
        DispatchMessage(&m);
        break;
    }
    if (done) break;
  }
  if (cancel && !call.Gone()) {
    SetWindowPos(h, nullptr, orig.Left, orig.Top, orig.Width(), orig.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateWindow(h);
  }
  if (GetCapture() == h) ReleaseCapture();
  d.inSizeMove--;
  if (!call.Gone()) SendMessage(h, WM_EXITSIZEMOVE);
}

}  // namespace detail
}  // namespace vx

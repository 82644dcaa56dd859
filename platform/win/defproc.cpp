// Default message handling: DefWindowProc, the default frame and hit test.
#include <algorithm>
#include <cstring>

#include "platform/win/internal.h"

namespace vx {

using namespace detail;

namespace {

// Frame thickness of the default non-client area.
int FrameSize(DWORD style, DWORD exStyle) {
  // The first matching style wins: a thick frame, then a full caption or dialog frame, then a thin
  // border. A client edge is added on top of whichever was chosen.
  int f = 0;
  if (style & WS_THICKFRAME)
    f = GetSystemMetrics(SM_CXFRAME);
  else if ((style & WS_CAPTION) == WS_CAPTION || (style & WS_DLGFRAME))
    f = GetSystemMetrics(SM_CXDLGFRAME);
  else if (style & WS_BORDER)
    f = GetSystemMetrics(SM_CXBORDER);
  if (exStyle & WS_EX_CLIENTEDGE) f += GetSystemMetrics(SM_CXEDGE);
  return f;
}

int CaptionHeight(DWORD style, DWORD exStyle) {
  // WS_CAPTION is two bits and both must be set; tool windows get the small caption height.
  if ((style & WS_CAPTION) != WS_CAPTION) return 0;
  return GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
}

TRect DefaultClient(const TRect& window, DWORD style, DWORD exStyle) {
  const int f = FrameSize(style, exStyle);
  // Example: window {0,0,200,100}, frame 4, caption 20 gives client {4,24,196,96}.
  TRect c{window.Left + f, window.Top + f + CaptionHeight(style, exStyle), window.Right - f, window.Bottom - f};
  // A window smaller than its frame gets an empty client rectangle rather than an inverted one.
  if (c.Right < c.Left) c.Right = c.Left;
  if (c.Bottom < c.Top) c.Bottom = c.Top;
  return c;
}

LRESULT DefaultHitTest(Wnd* w, TPoint screen) {
  const TRect wr = ScreenRect(w);
  if (!wr.Contains(screen)) return HTNOWHERE;
  const TPoint p{screen.X - wr.Left, screen.Y - wr.Top};
  // The client rectangle is in window coordinates, hence the conversion of the screen point into p
  // first.
  if (w->client.Contains(p)) return HTCLIENT;
  const int f = FrameSize(w->style, w->exStyle);
  const int W = wr.Width(), H = wr.Height();
  // Resize hits exist only for thick-framed windows that are neither maximized nor minimized;
  // other frames fall through to caption or border.
  if ((w->style & WS_THICKFRAME) && !(w->style & (WS_MAXIMIZE | WS_MINIMIZE))) {
    // The corner zone runs one caption height along each edge. Example: W=200, f=4, corner=20. The
    // point (2,10) is left and nearTop, giving HTTOPLEFT; (2,50) is only left, giving HTLEFT.
    const int corner = GetSystemMetrics(SM_CYCAPTION);
    const bool left = p.X < f, right = p.X >= W - f, top = p.Y < f, bottom = p.Y >= H - f;
    if (left || right || top || bottom) {
      const bool nearLeft = p.X < corner, nearRight = p.X >= W - corner;
      const bool nearTop = p.Y < corner, nearBottom = p.Y >= H - corner;
      if ((top && nearLeft) || (left && nearTop)) return HTTOPLEFT;
      if ((top && nearRight) || (right && nearTop)) return HTTOPRIGHT;
      if ((bottom && nearLeft) || (left && nearBottom)) return HTBOTTOMLEFT;
      if ((bottom && nearRight) || (right && nearBottom)) return HTBOTTOMRIGHT;
      if (left) return HTLEFT;
      if (right) return HTRIGHT;
      if (top) return HTTOP;
      return HTBOTTOM;
    }
  }
  const int ch = CaptionHeight(w->style, w->exStyle);
  // The caption is the strip just below the top frame and between the side frames. Anything else
  // outside the client is border.
  if (ch > 0 && p.Y >= f && p.Y < f + ch && p.X >= f && p.X < W - f) return HTCAPTION;
  return HTBORDER;
}

HCURSOR CursorForHit(int hit) {
  switch (hit) {
    case HTLEFT:
    case HTRIGHT: return IDC_SIZEWE;
    case HTTOP:
    case HTBOTTOM: return IDC_SIZENS;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: return IDC_SIZENWSE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: return IDC_SIZENESW;
    default: return IDC_ARROW;
  }
}

HWND RootOf(HWND h) { return GetAncestor(h, GA_ROOT); }

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Desktop& d = D();
  Wnd* w = WndOf(hwnd);
  if (!w) return 0;
  switch (msg) {
    case WM_NCCREATE: return TRUE;
    case WM_NCCALCSIZE: {
      // A nonzero wp means an NCCALCSIZE_PARAMS whose first rectangle is replaced by the client.
      // Zero means a single rectangle replaced in place.
      if (wp) {
        auto* p = FromLParam<NCCALCSIZE_PARAMS>(lp);
        p->rgrc[0] = DefaultClient(p->rgrc[0], w->style, w->exStyle);
      } else {
        auto* r = FromLParam<TRect>(lp);
        *r = DefaultClient(*r, w->style, w->exStyle);
      }
      return 0;
    }
    case WM_NCHITTEST: return DefaultHitTest(w, LParamToPoint(lp));
    case WM_NCPAINT: return 0;  // the default never paints non-client pixels
    case WM_NCACTIVATE: return TRUE;
    case WM_ACTIVATE:
      // Only a real activation of a window that is not minimized (HIWORD) moves focus, and only
      // when focus is not already inside this window's tree.
      if (LOWORD(wp) != WA_INACTIVE && !HIWORD(wp)) {
        Wnd* f = WndOf(d.focus);
        if (!f || !IsDescendantOrSelf(w, f)) SetFocus(hwnd);
      }
      return 0;
    case WM_MOUSEACTIVATE: {
      // The parent chain gets the first say; any nonzero answer from it is returned unchanged.
      if (w->parent) {
        const LRESULT r = SendMessage(w->parent, WM_MOUSEACTIVATE, wp, lp);
        if (r) return r;
      }
      Wnd* root = Root(w);
      // Whether a click activates is decided by the top-level root's WS_EX_NOACTIVATE, not by the
      // child's own style.
      return (root->exStyle & WS_EX_NOACTIVATE) ? MA_NOACTIVATE : MA_ACTIVATE;
    }
    case WM_SETCURSOR: {
      if (w->parent && SendMessage(w->parent, WM_SETCURSOR, wp, lp)) return TRUE;
      // The hit code is read as a signed 16-bit value, so negative codes stay negative.
      const int hit = int16_t(LOWORD(uintptr_t(lp)));
      if (hit == HTCLIENT) {
        SetCursor(w->cls ? w->cls->cls.hCursor : HCURSOR(IDC_ARROW));
        return TRUE;
      }
      SetCursor(CursorForHit(hit));
      // Returns TRUE only for the eight sizing edges and corners; other non-client hits set the
      // arrow but return FALSE.
      return (hit >= HTLEFT && hit <= HTBOTTOMRIGHT) ? TRUE : FALSE;
    }
    case WM_WINDOWPOSCHANGING: {
      auto* pos = FromLParam<WINDOWPOS>(lp);
      // Same rule as at creation: a top-level window whose size changes, is not minimized, and is
      // sizable or not a popup is clamped to its tracking size.
      if (!w->parent && !(pos->flags & SWP_NOSIZE) && !(w->style & WS_MINIMIZE) &&
          ((w->style & WS_THICKFRAME) || !(w->style & WS_POPUP))) {
        MINMAXINFO mmi = DefaultMinMax(w);
        SendMessage(hwnd, WM_GETMINMAXINFO, 0, ToLParam(&mmi));
        const TSize s = ClampToTrackSize(mmi, pos->cx, pos->cy);
        pos->cx = s.cx;
        pos->cy = s.cy;
      }
      return 0;
    }
    case WM_WINDOWPOSCHANGED: {
      auto* pos = FromLParam<WINDOWPOS>(lp);
      // The WM_MOVE handler may destroy the window; Gone() stops WM_SIZE from going to a doomed
      // window.
      DispatchGuard call(w);
      if (!(pos->flags & SWP_NOCLIENTMOVE))
        SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(w->rect.Left + w->client.Left, w->rect.Top + w->client.Top));
      if (call.Gone()) return 0;
      if (!(pos->flags & SWP_NOCLIENTSIZE)) {
        const WPARAM kind = (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
        SendMessage(hwnd, WM_SIZE, kind, MAKELPARAM(w->client.Width(), w->client.Height()));
      }
      return 0;
    }
    case WM_SETTEXT:
      // A null lParam clears the text. The backend is told so it can update anything showing the
      // title.
      w->text = lp ? std::string(FromLParam<const char>(lp)) : std::string();
      if (TDisplayBackend* b = BackendFor(w)) b->WindowTextChanged(hwnd);
      return TRUE;
    case WM_GETTEXT: {
      char* buf = FromLParam<char>(lp);
      if (!buf || wp == 0) return 0;
      // wp is the buffer size including the terminator. Example: text "hello", wp=4 copies "hel",
      // writes a 0 at buf[3] and returns 3.
      const size_t n = std::min<size_t>(w->text.size(), wp - 1);
      std::memcpy(buf, w->text.data(), n);
      buf[n] = 0;
      return LRESULT(n);
    }
    case WM_GETTEXTLENGTH: return LRESULT(w->text.size());
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_ERASEBKGND: {
      HDC dc = reinterpret_cast<HDC>(wp);
      // A class brush of clNone means no erase; returning 0 reports the background as not erased.
      if (!dc || !w->cls || w->cls->cls.hbrBackground == clNone) return 0;
      FillSolidRect(dc, TRect{0, 0, w->client.Width(), w->client.Height()}, w->cls->cls.hbrBackground);
      return 1;
    }
    case WM_PAINT: {
      if (wp) return 0;  // painting into a given DC: nothing by default
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SETREDRAW:
      // Any nonzero wp turns redraw back on.
      w->redrawOff = wp == 0;
      return 0;
    case WM_CANCELMODE:
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
      // Wheel messages and WM_CONTEXTMENU bubble up the parent chain until a top-level window
      // answers 0.
      if (w->parent) return SendMessage(w->parent, msg, wp, lp);
      return 0;
    case WM_CONTEXTMENU:
      if (w->parent) return SendMessage(w->parent, msg, wp, lp);
      return 0;
    case WM_RBUTTONUP: {
      TPoint p = LParamToPoint(lp);
      ClientToScreen(hwnd, &p);
      // The right-click point arrives in client coordinates; WM_CONTEXTMENU carries it in screen
      // coordinates.
      SendMessage(hwnd, WM_CONTEXTMENU, HandleToWParam(hwnd), PointToLParam(p));
      return 0;
    }
    case WM_NCRBUTTONUP:
      if (wp == HTCAPTION || wp == HTSYSMENU) SendMessage(hwnd, WM_CONTEXTMENU, HandleToWParam(hwnd), lp);
      return 0;
    case WM_NCLBUTTONDOWN: {
      const int hit = int(wp);
      // A maximized window can be neither moved nor sized by dragging its frame.
      if (w->style & WS_MAXIMIZE) return 0;
      if (hit == HTCAPTION)
        SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE | UINT(HTCAPTION), lp);
      else if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT)
        SendMessage(hwnd, WM_SYSCOMMAND, SC_SIZE | UINT(hit - HTLEFT + WMSZ_LEFT), lp);
      return 0;
    }
    case WM_NCLBUTTONDBLCLK:
      // A caption double-click toggles maximize only when the window has both a maximize box and a
      // full caption.
      if (wp == HTCAPTION && (w->style & WS_MAXIMIZEBOX) && (w->style & WS_CAPTION) == WS_CAPTION)
        SendMessage(hwnd, WM_SYSCOMMAND, (w->style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE, lp);
      return 0;
    case WM_SYSKEYDOWN:
      // Alt+F4 closes the top-level root even when the key reached a child.
      if ((HIWORD(uintptr_t(lp)) & KF_ALTDOWN) && wp == VK_F4) {
        SendMessage(RootOf(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
      }
      // F10 only arms the key menu; the command is sent on release.
      if (wp == VK_F10) d.f10Pending = true;
      return 0;
    case WM_SYSKEYUP:
    case WM_KEYUP:
      // Either release opens the key menu, and both armed flags are cleared, so one tap gives one
      // SC_KEYMENU.
      if ((wp == VK_MENU && d.altTapPending) || (wp == VK_F10 && d.f10Pending)) {
        d.altTapPending = false;
        d.f10Pending = false;
        SendMessage(RootOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
      }
      return 0;
    case WM_SYSCHAR:
      if (HIWORD(uintptr_t(lp)) & KF_ALTDOWN) SendMessage(RootOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, LPARAM(wp));
      return 0;
    case WM_SYSCOMMAND: {
      // The low four bits are masked off for the switch only. SC_SIZE keeps its edge there, and
      // MoveSizeLoop receives the unmasked wp.
      const UINT cmd = UINT(wp) & 0xFFF0;
      switch (cmd) {
        case SC_CLOSE: SendMessage(hwnd, WM_CLOSE); break;
        case SC_MOVE:
        case SC_SIZE: MoveSizeLoop(hwnd, UINT(wp), LParamToPoint(lp)); break;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_SHOWMAXIMIZED); break;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
        default: break;  // SC_KEYMENU: there is no system menu of the platform
      }
      return 0;
    }
    case WM_PRINT:
    case WM_PRINTCLIENT: return DefPrint(hwnd, msg, wp, lp);
    default: return 0;
  }
}

}  // namespace vx

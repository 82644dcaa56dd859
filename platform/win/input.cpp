// Input: raw events (scripted or injected) turned into mouse and keyboard
// messages, the key and button state they leave, the pointer and its cursor.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/win/internal.h"

namespace vx {

using namespace detail;

namespace {

// Key-state helpers.
bool Down(int vk) { return (D().keys[vk & 0xFF] & 0x80) != 0; }

// The flags come from the down bit of each key; X buttons are not reported.
WPARAM MouseKeyFlags() {
  WPARAM f = 0;
  if (Down(VK_LBUTTON)) f |= MK_LBUTTON;
  if (Down(VK_RBUTTON)) f |= MK_RBUTTON;
  if (Down(VK_MBUTTON)) f |= MK_MBUTTON;
  if (Down(VK_SHIFT)) f |= MK_SHIFT;
  if (Down(VK_CONTROL)) f |= MK_CONTROL;
  return f;
}

// The client message of a raw mouse event.
UINT ClientMouseMsg(const RawInput& e) {
  if (e.kind == RawInput::Move) return WM_MOUSEMOVE;
  switch (e.button) {
    case TMouseButton::Left: return e.down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case TMouseButton::Right: return e.down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case TMouseButton::Middle: return e.down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
  }
  // This fallback is reached only for a button value outside the three listed.
  return WM_MOUSEMOVE;
}

int ButtonVk(TMouseButton b) {
  switch (b) {
    case TMouseButton::Left: return VK_LBUTTON;
    case TMouseButton::Right: return VK_RBUTTON;
    case TMouseButton::Middle: return VK_MBUTTON;
  }
  return VK_LBUTTON;
}

// Each message is stamped with the tick count and the current cursor position, then queued on
// d.inputMsgs together with its character (0 for none).
void PushInput(HWND h, UINT msg, WPARAM wp, LPARAM lp, char32_t ch = 0) {
  Desktop& d = D();
  MSG m;
  m.hwnd = h;
  m.message = msg;
  m.wParam = wp;
  m.lParam = lp;
  m.time = GetTickCount();
  m.pt = d.cursor;
  d.inputMsgs.push_back({m, ch});
}

// True when the screen point lies on the top-level window (its region counts).
bool ContainsTopLevel(const Wnd* w, TPoint pt) {
  // The region is in window coordinates. Example: with rect.Left 100 and rect.Top 50, the screen
  // point (130,70) tests region point (30,20).
  if (!w->rect.Contains(pt)) return false;
  return !w->region || w->region->Contains(pt.X - w->rect.Left, pt.Y - w->rect.Top);
}

// Enter / leave by the window really under the pointer (capture or not).
void UpdateHover(HWND under, bool inClient) {
  Desktop& d = D();
  // Nothing is sent when neither the window nor its client/nonclient side changed.
  if (d.hover == under && d.hoverClient == inClient) return;
  HWND old = d.hover;
  const bool oldClient = d.hoverClient;
  d.hover = under;
  d.hoverClient = inClient;
  // When only the side changes, the state is updated but no enter or leave is sent. The leave
  // message matches the side the pointer left.
  if (old != under) {
    if (WndOf(old)) SendMessage(old, oldClient ? WM_MOUSELEAVE : WM_NCMOUSELEAVE, 0, 0);
    if (WndOf(under)) SendMessage(under, WM_MOUSEENTER, 0, PointToLParam(d.cursor));
  }
}

// A press in a child tells each parent up to the top-level window, with the
// point in that parent's client coordinates, unless the child or a window the
// notice passes through has WS_EX_NOPARENTNOTIFY.
void NotifyParentsOfPress(Wnd* child, const DispatchGuard& call, UINT downMsg, TPoint screen) {
  // The loop climbs until it reaches the top-level window or a window with WS_EX_NOPARENTNOTIFY,
  // and stops early once call.Gone() reports true after a parent's handler.
  for (Wnd* c = child; c->parent && !(c->exStyle & WS_EX_NOPARENTNOTIFY);) {
    Wnd* p = WndOf(c->parent);
    if (!p) return;
    const TPoint o = ClientOrigin(p);
    Send(p->self, WM_PARENTNOTIFY, MAKEWPARAM(int32_t(downMsg), 0), PointToLParam({screen.X - o.X, screen.Y - o.Y}));
    if (call.Gone()) return;
    c = p;
  }
}

// The cursor moves first and button state is updated next. Then the target is chosen: the capture
// window, no window for a leave, or the hit window with HTTRANSPARENT windows skipped. Activation,
// WM_SETCURSOR, parent notices and double-click detection follow, with a check after each send in
// case a handler destroyed the target.
void ConvertMouse(const RawInput& e) {
  Desktop& d = D();
  if (e.kind == RawInput::Move) d.cursor = e.pt;
  const UINT cmsg = ClientMouseMsg(e);
  if (e.kind == RawInput::Button) {
    const int vk = ButtonVk(e.button);
    if (e.down) {
      // Bit 0x80 marks the button as down, and bit 0x01 flips once per press. A press also cancels
      // a pending Alt tap and F10.
      d.keys[vk] |= 0x80;
      d.keys[vk] ^= 0x01;
      d.altTap = false;
      d.f10Pending = false;
    } else {
      d.keys[vk] &= ~0x80;
    }
  }
  const TPoint pt = d.cursor;
  HWND capture = GetCapture();
  HWND target = nullptr;
  int hit = HTCLIENT;
  HWND under = nullptr;  // the window really under the pointer, for enter / leave
  bool underClient = false;
  if (capture) {
    target = capture;
    // Under capture, the window under the pointer is still hit-tested, so that enter and leave
    // follow the pointer while the capture window receives the input.
    under = HitWindow(pt, nullptr);
    if (Wnd* u = WndOf(under)) {
      TPoint c = pt;
      ScreenToClient(under, &c);
      underClient = TRect{0, 0, u->client.Width(), u->client.Height()}.Contains(c);
    }
  } else if (e.leave) {
    target = nullptr;
  } else {
    std::vector<HWND> skip;
    // Input the host reported in one window's host window goes to that
    // window, whatever lies above it in the window system's own order.
    if (Wnd* hw = WndOf(e.host); hw && !hw->parent && (hw->style & WS_VISIBLE) && ContainsTopLevel(hw, pt))
      for (HWND h : d.topLevel)
        if (h != e.host) skip.push_back(h);
    target = HitWindow(pt, &skip);
    // A window that answers HTTRANSPARENT joins the skip list and the hit test is repeated.
    // Example: a transparent window A over window B sends the input to B.
    while (target) {
      hit = int(SendMessage(target, WM_NCHITTEST, 0, PointToLParam(pt)));
      if (hit != HTTRANSPARENT) break;
      skip.push_back(target);
      target = HitWindow(pt, &skip);
    }
    under = target;
    underClient = hit == HTCLIENT;
  }
  Wnd* w = WndOf(target);
  if (!w) {
    // When no window is hit, the taskbar gets the event, except under capture or for a leave, and
    // the hover is cleared.
    if (!capture && !e.leave) TaskBarMouse(e, pt);
    UpdateHover(nullptr, false);
    return;
  }
  DispatchGuard call(w);
  UpdateHover(under, underClient);
  if (call.Gone()) return;
  if (!capture) {
    Wnd* root = Root(w);
    // The disabled state is checked on the root window, so a press on an enabled child of a
    // disabled root is dropped as well.
    if (root->style & WS_DISABLED) {
      // Input to a disabled window goes nowhere; a press brings forward the
      // enabled window it owns (a modal dialog), as a user expects.
      if (e.kind == RawInput::Button && e.down) {
        for (HWND h : d.topLevel) {
          Wnd* o = WndOf(h);
          if (o && o->owner == root->self && (o->style & WS_VISIBLE) && !(o->style & WS_DISABLED)) {
            Activate(h, true);
            break;
          }
        }
      }
      return;
    }
  }
  bool eat = false;
  if (e.kind == RawInput::Button && e.down && !capture) {
    Wnd* root = Root(w);
    // WM_MOUSEACTIVATE is asked only when the root is not active or the target lies in an inactive
    // MDI child. A root with WS_EX_NOACTIVATE is never activated here. Either *ANDEAT answer
    // swallows the press.
    if (root->self != d.active || InInactiveMDIChild(target)) {
      const LRESULT ma = SendMessage(target, WM_MOUSEACTIVATE, HandleToWParam(root->self), MAKELPARAM(hit, int(cmsg)));
      if (ma == MA_ACTIVATE || ma == MA_ACTIVATEANDEAT) {
        if (!call.Gone() && !(root->exStyle & WS_EX_NOACTIVATE)) Activate(root->self, true);
      }
      eat = ma == MA_ACTIVATEANDEAT || ma == MA_NOACTIVATEANDEAT;
    }
    if (call.Gone()) return;
  }
  if (!capture) {
    SendMessage(target, WM_SETCURSOR, HandleToWParam(target), MAKELPARAM(hit, int(cmsg)));
    if (call.Gone()) return;
  }
  // For an eaten press, activation and WM_SETCURSOR still happen, but no button message or parent
  // notice is sent.
  if (eat) return;
  if (e.kind == RawInput::Button && e.down) {
    NotifyParentsOfPress(w, call, cmsg, pt);
    if (call.Gone()) return;
  }
  UINT msg;
  WPARAM wp;
  LPARAM lp;
  if (hit == HTCLIENT) {
    msg = cmsg;
    wp = MouseKeyFlags();
    TPoint c = pt;
    ScreenToClient(target, &c);
    lp = PointToLParam(c);
  } else {
    // The client message is shifted to its nonclient counterpart, for example WM_LBUTTONDOWN to
    // WM_NCLBUTTONDOWN. wParam carries the hit code and lParam stays in screen coordinates.
    msg = cmsg - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
    wp = WPARAM(hit);
    lp = PointToLParam(pt);
  }
  if (e.kind == RawInput::Button && e.down) {
    const DWORD now = GetTickCount();
    auto& ld = d.lastDown;
    // A press is a double click when it has the same window, message and client/nonclient side as
    // the last press, comes within doubleClickTime ms, and lands within half the double-click box
    // each way; the unsigned subtraction also works when the tick count wraps.
    const bool dbl = ld.valid && ld.hwnd == target && ld.msg == msg && (hit == HTCLIENT) == (ld.hit == HTCLIENT) &&
                     now - ld.time <= d.doubleClickTime &&
                     std::abs(pt.X - ld.pt.X) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                     std::abs(pt.Y - ld.pt.Y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    // In the client area, double clicks need CS_DBLCLKS on the window class; in the nonclient area
    // they are always allowed.
    const bool allowed = hit != HTCLIENT || (w->cls && (w->cls->cls.style & CS_DBLCLKS));
    if (dbl && allowed) {
      msg += 2;  // xBUTTONDBLCLK follows xBUTTONDOWN
      // Clearing the record makes a third quick press a plain down again: down, double click,
      // down.
      ld.valid = false;
    } else {
      ld = {target, msg, hit, now, pt, true};
    }
  }
  PushInput(target, msg, wp, lp);
}

// With Ctrl, a letter gives a control code (Ctrl+A gives 1). Otherwise Shift XOR Caps Lock picks
// uppercase. A digit gives a character only without Shift, and any other unlisted key gives 0.
char32_t CharOfKey(UINT vk) {
  Desktop& d = D();
  const bool shift = (d.keys[VK_SHIFT] & 0x80) != 0;
  const bool caps = (d.keys[VK_CAPITAL] & 0x01) != 0;
  const bool ctrl = (d.keys[VK_CONTROL] & 0x80) != 0;
  if (vk >= 'A' && vk <= 'Z') {
    if (ctrl) return char32_t(vk - 'A' + 1);
    return (shift != caps) ? char32_t(vk) : char32_t(vk - 'A' + 'a');
  }
  if (vk >= '0' && vk <= '9' && !shift) return char32_t(vk);
  switch (vk) {
    case VK_SPACE: return U' ';
    case VK_RETURN: return U'\r';
    case VK_TAB: return U'\t';
    case VK_BACK: return 8;
    case VK_ESCAPE: return 27;
    default: return 0;
  }
}

void ConvertKey(const RawInput& e) {
  Desktop& d = D();
  const UINT vk = e.vk & 0xFF;
  const bool wasDown = (d.keys[vk] & 0x80) != 0;
  // The toggle bit flips only on an up-to-down change, so auto-repeat presses do not flip it.
  auto setKey = [&](UINT k, bool down) {
    if (down) {
      if (!(d.keys[k] & 0x80)) d.keys[k] ^= 0x01;
      d.keys[k] |= 0x80;
    } else {
      d.keys[k] &= ~0x80;
    }
  };
  setKey(vk, e.down);
  // Left / right variants also move the generic key.
  if (vk == VK_LSHIFT || vk == VK_RSHIFT) setKey(VK_SHIFT, e.down);
  if (vk == VK_LCONTROL || vk == VK_RCONTROL) setKey(VK_CONTROL, e.down);
  if (vk == VK_LMENU || vk == VK_RMENU) setKey(VK_MENU, e.down);
  const bool isAlt = vk == VK_MENU || vk == VK_LMENU || vk == VK_RMENU;
  const bool alt = (d.keys[VK_MENU] & 0x80) != 0;
  const bool ctrl = (d.keys[VK_CONTROL] & 0x80) != 0;

  // An Alt tap is armed by a fresh Alt press and cancelled by any other key press. On Alt release
  // the tap moves to altTapPending, which the next key press clears.
  if (e.down) {
    if (isAlt) {
      if (!wasDown) d.altTap = true;
    } else {
      d.altTap = false;
    }
    if (vk != VK_F10) d.f10Pending = false;
    d.altTapPending = false;
  } else if (isAlt) {
    d.altTapPending = d.altTap;
    d.altTap = false;
  }

  HWND target = GetFocus();
  // A system key is one pressed while Alt is held without Ctrl, F10, or Alt itself. Without a
  // focus window the active window receives it, always as a system key.
  bool sys = (alt && !ctrl) || vk == VK_F10 || (isAlt && !ctrl);
  if (!target) {
    target = GetActiveWindow();
    sys = true;
  }
  if (!WndOf(target)) return;
  UINT msg = e.down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  // lParam layout: repeat count 1, bit 29 while Alt is down, bit 30 for the previous state (always
  // set on release), and bit 31 on release. Example: a first 'A' press gives 1, a repeat gives
  // 0x40000001, and the release gives 0xC0000001.
  uint32_t lp = 1;
  if (alt || (isAlt && e.down)) lp |= uint32_t(KF_ALTDOWN) << 16;
  if (e.down ? wasDown : true) lp |= 1u << 30;
  if (!e.down) lp |= 1u << 31;
  // A character is attached only to a press; an explicit e.ch overrides the one the key maps to.
  const char32_t ch = e.down ? (e.ch ? e.ch : CharOfKey(vk)) : 0;
  PushInput(target, msg, vk, LPARAM(int32_t(lp)), ch);
}

void ConvertWheel(const RawInput& e) {
  Desktop& d = D();
  HWND target = GetFocus();
  if (!target) target = GetActiveWindow();
  // The target falls back from the focus window to the active window, then to the window under the
  // cursor. wParam holds the key flags low and the delta high.
  if (!target) target = HitWindow(d.cursor, nullptr);
  if (!WndOf(target)) return;
  PushInput(target, e.horizontal ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL, MAKEWPARAM(int32_t(MouseKeyFlags()), e.delta),
            PointToLParam(d.cursor));
}

// Without a manual clock, this waits in real time through IdleWait.
void ConvertWait(const RawInput& e) {
  Desktop& d = D();
  TManualClock* mc = ManualClock();
  if (!mc) {
    IdleWait(e.ms);
    return;
  }
  // On the manual clock a wait stops at each timer due inside it, so that the
  // timers fire as often as they would in real time.
  const int64_t now = mc->NowMicroseconds();
  const int64_t target = now + int64_t(e.ms) * 1000;
  const int64_t next = NextTimerDue();
  // Example: now at 0, a 100 ms wait and a timer due at 30 ms advance the clock to 30000 us and
  // put a 70 ms wait at the front of the queue. A remainder of 500 us rounds up to 1 ms.
  if (next > now && next < target) {
    mc->AdvanceTo(next);
    RawInput rest = e;
    rest.ms = uint32_t((target - next + 999) / 1000);
    if (rest.ms > 0) d.raw.push_front(rest);
  } else {
    mc->AdvanceTo(target);
  }
}

}  // namespace

namespace detail {

// Exactly one raw event is converted per call; false means the queue was empty.
bool ConvertNextInput() {
  Desktop& d = D();
  if (d.raw.empty()) return false;
  RawInput e = d.raw.front();
  d.raw.pop_front();
  switch (e.kind) {
    case RawInput::Move:
    case RawInput::Button: ConvertMouse(e); break;
    case RawInput::Wheel: ConvertWheel(e); break;
    case RawInput::Key: ConvertKey(e); break;
    case RawInput::Wait: ConvertWait(e); break;
  }
  return true;
}

}  // namespace detail

// ---- input -------------------------------------------------------------------

void InjectMouseMove(TPoint screen) {
  RawInput e;
  e.kind = RawInput::Move;
  e.pt = screen;
  D().raw.push_back(e);
}

void InjectMouseButton(TMouseButton button, bool down) {
  RawInput e;
  e.kind = RawInput::Button;
  e.button = button;
  e.down = down;
  D().raw.push_back(e);
}

void InjectMouseWheel(int delta, bool horizontal) {
  RawInput e;
  e.kind = RawInput::Wheel;
  e.delta = delta;
  e.horizontal = horizontal;
  D().raw.push_back(e);
}

void InjectKey(UINT vk, bool down, char32_t ch) {
  RawInput e;
  e.kind = RawInput::Key;
  e.vk = vk;
  e.down = down;
  e.ch = ch;
  D().raw.push_back(e);
}

// Each byte becomes a key press and release, wrapped in Shift when needed. Both '\r' and '\n' give
// Return, so "\r\n" presses it twice. Example: '!' is index 1 of kShiftedDigits, so it is sent as
// Shift+'1'. A byte with no key is sent with vk 0 and the byte as its character.
void InjectText(const std::string& text) {
  auto press = [](UINT vk, char32_t ch, bool shift) {
    if (shift) InjectKey(VK_SHIFT, true);
    InjectKey(vk, true, ch);
    InjectKey(vk, false);
    if (shift) InjectKey(VK_SHIFT, false);
  };
  // The symbols of a US layout: unshifted, then shifted, on the same keys.
  static constexpr struct {
    char plain, shifted;
    UINT vk;
  } kSymbols[] = {
      {'.', '>', VK_OEM_PERIOD}, {',', '<', VK_OEM_COMMA}, {'-', '_', VK_OEM_MINUS}, {'=', '+', VK_OEM_PLUS},
      {';', ':', VK_OEM_1},      {'/', '?', VK_OEM_2},     {'`', '~', VK_OEM_3},     {'[', '{', VK_OEM_4},
      {'\\', '|', VK_OEM_5},     {']', '}', VK_OEM_6},     {'\'', '"', VK_OEM_7},
  };
  static constexpr char kShiftedDigits[] = ")!@#$%^&*(";  // Shift + '0' .. '9'
  for (char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '\r' || c == '\n') {
      press(VK_RETURN, U'\r', false);
    } else if (u >= 'a' && u <= 'z') {
      press(u - 'a' + 'A', u, false);
    } else if (u >= 'A' && u <= 'Z') {
      press(u, u, true);
    } else if ((u >= '0' && u <= '9') || u == ' ') {
      press(u, u, false);
    } else if (const char* d = u ? std::strchr(kShiftedDigits, c) : nullptr) {
      press(UINT('0' + (d - kShiftedDigits)), u, true);
    } else {
      bool sent = false;
      for (const auto& s : kSymbols)
        if (c == s.plain || c == s.shifted) {
          press(s.vk, u, c == s.shifted);
          sent = true;
          break;
        }
      if (!sent) press(0, u, false);
    }
  }
}

void InjectWait(uint32_t ms) {
  RawInput e;
  e.kind = RawInput::Wait;
  e.ms = ms;
  D().raw.push_back(e);
}

bool HasPendingInput() {
  Desktop& d = D();
  return !d.raw.empty() || !d.inputMsgs.empty();
}

bool GetCursorPos(TPoint* p) {
  if (!p) return false;
  *p = D().cursor;
  return true;
}

bool SetCursorPos(int x, int y) {
  InjectMouseMove({x, y});
  // The cursor is also set at once, so GetCursorPos reports the new point before the queued move
  // is converted.
  D().cursor = {x, y};
  return true;
}

HCURSOR SetCursor(HCURSOR cursor) {
  Desktop& d = D();
  HCURSOR old = d.cursorShape;
  d.cursorShape = cursor;
  // The backend is told only when the shape actually changes.
  if (old != cursor)
    if (TDisplayBackend* b = Backend()) b->CursorChanged(cursor);
  return old;
}

HCURSOR GetCursor() { return D().cursorShape; }

int16_t GetKeyState(int vk) {
  const uint8_t k = D().keys[vk & 0xFF];
  // The high bit means down and the low bit carries the toggle. Example: 0x81 gives 0x8001, which
  // is negative as int16_t.
  return int16_t(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}

// Only the down bit is reported; the toggle bit is left out.
int16_t GetAsyncKeyState(int vk) { return int16_t((D().keys[vk & 0xFF] & 0x80) ? 0x8000 : 0); }

bool GetKeyboardState(uint8_t* state) {
  if (!state) return false;
  std::copy(std::begin(D().keys), std::end(D().keys), state);
  return true;
}

UINT GetDoubleClickTime() { return D().doubleClickTime; }
// Zero restores the 500 ms default.
void SetDoubleClickTime(UINT ms) { D().doubleClickTime = ms ? ms : 500; }

}  // namespace vx

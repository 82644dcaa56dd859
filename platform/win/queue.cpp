// The message queue: posting, retrieval in its order (posted, input, quit,
// paint, timers), translation and dispatch.
#include <algorithm>
#include <map>
#include <string>

#include "platform/win/internal.h"

namespace vx {

using namespace detail;

namespace {

bool InRange(UINT m, UINT lo, UINT hi) { return (lo == 0 && hi == 0) || (m >= lo && m <= hi); }

bool Matches(const MSG& m, HWND filter, UINT lo, UINT hi) {
  if (!InRange(m.message, lo, hi)) return false;
  if (!filter) return true;
  if (m.hwnd == filter) return true;
  Wnd* f = WndOf(filter);
  Wnd* w = WndOf(m.hwnd);
  return f && w && IsDescendantOrSelf(f, w);
}

const MSG& MsgOf(const MSG& m) { return m; }
const MSG& MsgOf(const InputMsg& m) { return m.msg; }

// The first message of q that matches, removed when asked; messages of
// windows that are gone are dropped on the way.
template <class Entry>
bool TakeFrom(std::deque<Entry>& q, Entry* out, HWND filter, UINT lo, UINT hi, bool remove) {
  for (auto it = q.begin(); it != q.end();) {
    const MSG& m = MsgOf(*it);
    if (m.hwnd && !WndOf(m.hwnd)) {
      it = q.erase(it);
      continue;
    }
    if (Matches(m, filter, lo, hi)) {
      *out = *it;
      if (remove) q.erase(it);
      return true;
    }
    ++it;
  }
  return false;
}

bool IsKeyboardMsg(UINT m) { return m >= WM_KEYFIRST && m <= WM_KEYLAST; }

// A retrieved key press with a character may be translated; any other
// keyboard message retrieved after it ends that.
void NoteRetrieved(const MSG& m, char32_t ch) {
  auto& pc = D().pendingChar;
  if ((m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) && ch) {
    pc = {m, ch};
  } else if (IsKeyboardMsg(m.message)) {
    pc.ch = 0;
  }
}

bool RangeHasInput(UINT lo, UINT hi) {
  if (lo == 0 && hi == 0) return true;
  return !(hi < WM_NCMOUSEMOVE || lo > WM_MOUSELAST);
}

}  // namespace

// ---- posting and retrieval ---------------------------------------------------

bool PostMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Desktop& d = D();
  if (hwnd && !WndOf(hwnd)) return false;
  MSG m;
  m.hwnd = hwnd;
  m.message = msg;
  m.wParam = wp;
  m.lParam = lp;
  m.time = GetTickCount();
  m.pt = d.cursor;
  d.posted.push_back(m);
  return true;
}

void PostQuitMessage(int exitCode) {
  Desktop& d = D();
  d.quit = true;
  d.quitCode = exitCode;
}

bool QuitRequested(int* exitCode) {
  Desktop& d = D();
  if (exitCode) *exitCode = d.quitCode;
  return d.quit || d.quitRetrieved;
}

bool PeekMessage(MSG* msg, HWND hwnd, UINT lo, UINT hi, UINT flags) {
  Desktop& d = D();
  const bool remove = (flags & PM_REMOVE) != 0;
  MSG tmp;
  MSG* out = msg ? msg : &tmp;
  for (;;) {
    if (TakeFrom(d.posted, out, hwnd, lo, hi, remove)) {
      if (remove) NoteRetrieved(*out, 0);
      break;
    }
    InputMsg in;
    if (TakeFrom(d.inputMsgs, &in, hwnd, lo, hi, remove)) {
      *out = in.msg;
      if (remove) NoteRetrieved(in.msg, in.ch);
      break;
    }
    if (RangeHasInput(lo, hi) && !d.raw.empty()) {
      // A scripted pause lets what is already due (paint, timers) happen
      // before time moves on.
      const bool waitFirst = d.raw.front().kind == RawInput::Wait;
      if (!waitFirst || (!FindPaintWindow(nullptr) && !AnyTimerDue())) {
        ConvertNextInput();
        continue;
      }
    }
    if (d.quit && InRange(WM_QUIT, lo, hi)) {
      *out = MSG{};
      out->message = WM_QUIT;
      out->wParam = WPARAM(d.quitCode);
      if (remove) {
        d.quit = false;
        d.quitRetrieved = true;
      }
      break;
    }
    if (InRange(WM_PAINT, lo, hi)) {
      if (HWND p = FindPaintWindow(hwnd)) {
        *out = MSG{};
        out->hwnd = p;
        out->message = WM_PAINT;
        out->time = GetTickCount();
        out->pt = d.cursor;
        break;
      }
    }
    if (InRange(WM_TIMER, lo, hi) && TakeDueTimer(out, hwnd, remove)) break;
    return false;
  }
  if (remove) {
    d.msgTime = out->time;
    d.msgPos = out->pt;
  }
  return true;
}

bool WaitMessage() {
  Desktop& d = D();
  if (!d.posted.empty() || !d.inputMsgs.empty() || !d.raw.empty() || d.quit) return true;
  if (FindPaintWindow(nullptr)) return true;
  if (TakeDueTimer(nullptr, nullptr, false)) return true;
  if (d.waitHook) return d.waitHook();
  if (TDisplayBackend* b = Backend()) {
    // Everything painted so far shows before the wait.
    FlushDisplay();
    int timeout = -1;
    if (const int64_t due = NextTimerDue(); due >= 0) {
      const int64_t now = CurrentClock().NowMicroseconds();
      timeout = int(std::clamp<int64_t>((due - now + 999) / 1000, 0, 1 << 30));
    }
    return b->Wait(timeout);
  }
  // Default: the real clock sleeps until the next timer; nothing else can
  // arrive without a backend.
  if (ManualClock()) return false;
  const int64_t due = NextTimerDue();
  if (due < 0) return false;
  const int64_t now = CurrentClock().NowMicroseconds();
  if (due > now) IdleWait(uint32_t((due - now + 999) / 1000));
  return true;
}

bool GetMessage(MSG* msg, HWND hwnd, UINT lo, UINT hi) {
  for (;;) {
    if (PeekMessage(msg, hwnd, lo, hi, PM_REMOVE)) return msg->message != WM_QUIT;
    if (!WaitMessage()) return false;
  }
}

bool TranslateMessage(const MSG* msg) {
  Desktop& d = D();
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return false;
  // Only the key press retrieved last has a character to give, and only once.
  auto& pc = d.pendingChar;
  const MSG& k = pc.key;
  if (!pc.ch || k.hwnd != msg->hwnd || k.message != msg->message || k.wParam != msg->wParam ||
      k.lParam != msg->lParam || k.time != msg->time || k.pt != msg->pt)
    return false;
  MSG c = *msg;
  c.message = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
  c.wParam = WPARAM(pc.ch);
  pc.ch = 0;
  d.posted.push_front(c);
  return true;
}

LRESULT DispatchMessage(const MSG* msg) {
  Desktop& d = D();
  if (!msg || !msg->hwnd) {
    if (msg && msg->message == WM_TIMER && msg->lParam) {
      for (auto& t : d.timers)
        if (!t.hwnd && t.id == msg->wParam && t.proc) {
          TIMERPROC p = t.proc;
          p(nullptr, WM_TIMER, t.id, msg->time);
          break;
        }
    }
    return 0;
  }
  Wnd* w = WndOf(msg->hwnd);
  if (!w) return 0;
  if (msg->message == WM_TIMER && msg->lParam) {
    for (auto& t : d.timers)
      if (t.hwnd == msg->hwnd && t.id == msg->wParam && t.proc) {
        TIMERPROC p = t.proc;
        p(msg->hwnd, WM_TIMER, t.id, msg->time);
        return 0;
      }
    return 0;
  }
  DispatchGuard call(w);
  const LRESULT r = Deliver(w, msg->message, msg->wParam, msg->lParam);
  if (msg->message == WM_PAINT && !call.Gone() && HasPaintWork(w)) {
    // A window that did not validate is validated now, so paint never loops.
    w->update = TRegion();
    w->erasePending = false;
    w->internalPaint = false;
    w->ncPending = false;
  }
  return r;
}

int ProcessPendingMessages() {
  Desktop& d = D();
  const int64_t now = CurrentClock().NowMicroseconds();
  // A timer fires at most once per call, even when its handler is slow.
  const int64_t savedCutoff = SetTimerCutoff(now);
  if (savedCutoff >= 0) SetTimerCutoff(std::min(savedCutoff, now));
  // The limit goes back on every path, a handler's exception included.
  struct RestoreCutoff {
    int64_t saved;
    ~RestoreCutoff() { SetTimerCutoff(saved); }
  } restore{savedCutoff};
  int n = 0;
  MSG m;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (m.message == WM_QUIT) {
      d.quit = true;
      d.quitRetrieved = false;
      break;
    }
    TranslateMessage(&m);
    DispatchMessage(&m);
    ++n;
  }
  return n;
}

UINT RegisterWindowMessage(const std::string& name) {
  static std::map<std::string, UINT> registered;
  if (name.empty()) return 0;
  std::string key;
  for (char c : name) key += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  auto it = registered.find(key);
  if (it != registered.end()) return it->second;
  const UINT next = 0xC000 + UINT(registered.size());
  if (next > 0xFFFF) return 0;
  registered[key] = next;
  return next;
}

DWORD GetMessageTime() { return D().msgTime; }
TPoint GetMessagePos() { return D().msgPos; }

}  // namespace vx

// Timers: per-window and thread timers on the clock, taken as WM_TIMER by the queue.
#include <algorithm>

#include "platform/win/internal.h"

namespace vx {

namespace detail {

namespace {
// Timers due after this (microseconds) are not taken; -1: no limit.
int64_t g_timerCutoff = -1;
// Thread timer ids come from one process-wide serial, not per desktop, so that
// an id kept from an earlier desktop never names a timer of a later one.
uintptr_t g_nextThreadTimer = 0x7F000000;
}  // namespace

void KillTimersOf(HWND h) {
  auto& t = D().timers;
  t.erase(std::remove_if(t.begin(), t.end(), [h](const Timer& x) { return x.hwnd == h; }), t.end());
}

bool TakeDueTimer(MSG* msg, HWND filter, bool remove) {
  Desktop& d = D();
  const int64_t now = CurrentClock().NowMicroseconds();
  Timer* best = nullptr;
  for (auto& t : d.timers) {
    if (t.due > now) continue;
    if (g_timerCutoff >= 0 && t.due > g_timerCutoff) continue;
    if (t.hwnd && !WndOf(t.hwnd)) continue;
    if (filter && t.hwnd != filter && !(WndOf(filter) && WndOf(t.hwnd) && IsDescendantOrSelf(WndOf(filter), WndOf(t.hwnd))))
      continue;
    if (!best || t.due < best->due) best = &t;
  }
  if (!best) return false;
  if (msg) {
    msg->hwnd = best->hwnd;
    msg->message = WM_TIMER;
    msg->wParam = best->id;
    msg->lParam = best->proc ? 1 : 0;
    msg->time = GetTickCount();
    msg->pt = d.cursor;
  }
  if (remove) best->due = now + int64_t(best->elapse) * 1000;
  return true;
}

bool AnyTimerDue() {
  const int64_t saved = g_timerCutoff;
  g_timerCutoff = -1;
  const bool due = TakeDueTimer(nullptr, nullptr, false);
  g_timerCutoff = saved;
  return due;
}

int64_t SetTimerCutoff(int64_t cutoff) {
  const int64_t old = g_timerCutoff;
  g_timerCutoff = cutoff;
  return old;
}

}  // namespace detail

using namespace detail;

uintptr_t SetTimer(HWND hwnd, uintptr_t id, UINT elapseMs, TIMERPROC proc) {
  Desktop& d = D();
  if (hwnd && !WndOf(hwnd)) return 0;
  const uint32_t elapse = std::max<UINT>(elapseMs, 1);
  const int64_t due = CurrentClock().NowMicroseconds() + int64_t(elapse) * 1000;
  if (hwnd) {
    for (auto& t : d.timers)
      if (t.hwnd == hwnd && t.id == id) {
        t.elapse = elapse;
        t.due = due;
        t.proc = std::move(proc);
        return id;
      }
  } else {
    id = ++g_nextThreadTimer;
  }
  d.timers.push_back({hwnd, id, elapse, due, std::move(proc)});
  return id;
}

bool KillTimer(HWND hwnd, uintptr_t id) {
  auto& t = D().timers;
  auto it = std::find_if(t.begin(), t.end(), [&](const Timer& x) { return x.hwnd == hwnd && x.id == id; });
  if (it == t.end()) return false;
  t.erase(it);
  return true;
}

bool TimerExists(HWND hwnd, uintptr_t id) {
  const auto& t = D().timers;
  return std::any_of(t.begin(), t.end(), [&](const Timer& x) { return x.hwnd == hwnd && x.id == id; });
}

int64_t NextTimerDue() {
  int64_t best = -1;
  for (auto& t : D().timers)
    if (!t.hwnd || WndOf(t.hwnd))
      if (best < 0 || t.due < best) best = t.due;
  return best;
}

}  // namespace vx

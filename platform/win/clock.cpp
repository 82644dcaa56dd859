/*
 * Keeps one pointer to an installed clock and otherwise uses a real clock built on first use;
 * every query and wait below goes through CurrentClock, so installing a manual clock redirects all
 * of them at once.
 */
#include "platform/win/clock.h"

#include <chrono>
#include <thread>

#include "platform/core/sysutils.h"

namespace vx {

namespace {
TClock* g_installed = nullptr;

TRealClock& RealClock() {
  static TRealClock clock;
  return clock;
}
}  // namespace

int64_t TRealClock::NowMicroseconds() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void TRealClock::Idle(uint32_t ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

TClock& CurrentClock() { return g_installed ? *g_installed : RealClock(); }

TClock* SetClock(TClock* clock) {
  TClock* old = g_installed;
  g_installed = clock;
  return old;
}

// Null when nothing, or a clock of another kind, is installed.
TManualClock* ManualClock() { return dynamic_cast<TManualClock*>(g_installed); }

// Divides first, then truncates to 32 bits, so the count wraps every 2^32 milliseconds.
uint32_t GetTickCount() { return uint32_t(uint64_t(CurrentClock().NowMicroseconds() / 1000)); }

bool QueryPerformanceCounter(int64_t* count) {
  if (!count) return false;
  *count = CurrentClock().NowMicroseconds();
  return true;
}

bool QueryPerformanceFrequency(int64_t* frequency) {
  if (!frequency) return false;
  *frequency = 1000000;
  return true;
}

void IdleWait(uint32_t ms) { CurrentClock().Idle(ms); }

void Randomize() {
  const uint64_t now = uint64_t(CurrentClock().NowMicroseconds());
  // Folds the high half of the time into the low one so both affect the seed.
  SetRandSeed(uint32_t(now ^ (now >> 32)));
}

}  // namespace vx

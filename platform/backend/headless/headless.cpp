/*
 * Runs a desktop without a display. The constructor installs a manual clock and a display backend
 * whose Wait returns false, and the destructor shuts the desktop down before restoring the
 * previous display and clock. The input methods only queue events through the Inject functions.
 * Pump dispatches until nothing is dispatched and no input is pending, and RunFor advances the
 * clock from timer to timer, pumping at each one. Screenshots compose the screen on demand.
 */
#include "platform/backend/headless/headless.h"

#include "platform/win/compositor.h"

namespace vx {

THeadlessScreen::THeadlessScreen(int width, int height, std::vector<TMonitorSpec> monitors, int taskbarHeight) {
  previous_ = SetClock(&clock_);
  InitDesktop(width, height, std::move(monitors), taskbarHeight);
  // Nothing arrives from outside: once the script is used up, waiting is over.
  previousDisplay_ = SetDisplayBackend(&display_);
}

THeadlessScreen::~THeadlessScreen() {
  ShutdownDesktop();
  SetDisplayBackend(previousDisplay_);
  SetClock(previous_);
}

int THeadlessScreen::Pump() {
  int total = 0;
  for (;;) {
    const int n = ProcessPendingMessages();
    total += n;
    // A pass that dispatched nothing still loops while input is queued; a quit request ends
    // pumping at once.
    if (n == 0 && !HasPendingInput()) break;
    if (QuitRequested()) break;
  }
  return total;
}

void THeadlessScreen::RunFor(uint32_t ms) {
  const int64_t end = clock_.NowMicroseconds() + int64_t(ms) * 1000;
  Pump();
  for (;;) {
    const int64_t due = NextTimerDue();
    // A negative due means no timer is pending; a timer due after end is left for a later call.
    // With a timer due every 30 ms, RunFor(100) pumps at 30, 60 and 90, then at 100.
    if (due < 0 || due > end) break;
    clock_.AdvanceTo(due);
    Pump();
  }
  clock_.AdvanceTo(end);
  Pump();
}

void THeadlessScreen::MoveTo(TPoint p) { InjectMouseMove(p); }
void THeadlessScreen::Down(TMouseButton b) { InjectMouseButton(b, true); }
void THeadlessScreen::Up(TMouseButton b) { InjectMouseButton(b, false); }

void THeadlessScreen::Click(TPoint p, TMouseButton b) {
  MoveTo(p);
  Down(b);
  Up(b);
}

void THeadlessScreen::DoubleClick(TPoint p) {
  Click(p);
  Click(p);
}

void THeadlessScreen::Drag(TPoint from, TPoint to, int steps) {
  MoveTo(from);
  Down();
  // A step count below 1 becomes 1, so the drag moves straight to `to`.
  steps = steps < 1 ? 1 : steps;
  for (int i = 1; i <= steps; ++i)
    MoveTo({from.X + (to.X - from.X) * i / steps, from.Y + (to.Y - from.Y) * i / steps});
  Up();
}

void THeadlessScreen::Wheel(int delta) { InjectMouseWheel(delta); }
void THeadlessScreen::KeyDown(UINT vk, char32_t ch) { InjectKey(vk, true, ch); }
void THeadlessScreen::KeyUp(UINT vk) { InjectKey(vk, false); }

void THeadlessScreen::Press(UINT vk, char32_t ch) {
  KeyDown(vk, ch);
  KeyUp(vk);
}

void THeadlessScreen::Type(const std::string& text) { InjectText(text); }

void THeadlessScreen::Wait(uint32_t ms) { InjectWait(ms); }

const TSurfacePtr& THeadlessScreen::Screenshot() { return ComposeScreen(); }

void THeadlessScreen::WriteScreenPng(const std::string& path) { WriteSurfacePng(*Screenshot(), path); }

bool THeadlessScreen::WriteWindowPng(HWND hwnd, const std::string& path) {
  TSurfacePtr img = ComposeWindowImage(hwnd);
  if (!img) return false;
  WriteSurfacePng(*img, path);
  return true;
}

}  // namespace vx

// The desktop object and its handle table: checked handles of slot and
// generation, lookup, and the current desktop.
#include <algorithm>

#include "platform/win/internal.h"

namespace vx {

namespace detail {

namespace {
// Deleted only by ShutdownDesktop / InitDesktop, never by static destruction,
// so windows destroyed by other statics at exit still find their desktop.
Desktop* g_desktop = nullptr;
}  // namespace

Desktop::Desktop(int width, int height, std::vector<TMonitorSpec> mons, int taskbar)
    : monitors(std::move(mons)), taskbarHeight(taskbar) {
  defaultMonitor = monitors.empty();
  SetScreen(width, height);
}

Desktop::~Desktop() = default;

void Desktop::SetScreen(int width, int height) {
  screen = {std::max(width, 1), std::max(height, 1)};
  if (defaultMonitor) {
    TRect full{0, 0, screen.cx, screen.cy};
    TRect work = full;
    work.Bottom = std::max(work.Top, work.Bottom - std::clamp(taskbarHeight, 0, screen.cy));
    monitors = {{full, work}};
  }
  compositor.Resize(screen.cx, screen.cy);
}

Wnd* Desktop::Lookup(HWND h) const {
  const uint64_t v = reinterpret_cast<uintptr_t>(h);
  const uint64_t lo = v & 0xFFFFFFFFu;
  if (lo == 0) return nullptr;
  const size_t idx = size_t(lo - 1);
  if (idx >= slots_.size() || !slots_[idx]) return nullptr;
  if (gens_[idx] != uint32_t(v >> 32)) return nullptr;
  return slots_[idx].get();
}

Wnd* Desktop::Alloc() {
  size_t idx;
  if (!free_.empty()) {
    idx = free_.back();
    free_.pop_back();
  } else {
    idx = slots_.size();
    slots_.emplace_back();
    gens_.push_back(0);
  }
  // Generations come from one process-wide serial, not per desktop, so a
  // handle kept from an earlier desktop never names a window of a later one.
  static uint32_t serial = 0;
  if (++serial == 0) serial = 1;
  gens_[idx] = serial;
  slots_[idx] = std::make_unique<Wnd>();
  const uint64_t v = (uint64_t(gens_[idx]) << 32) | uint64_t(idx + 1);
  slots_[idx]->self = reinterpret_cast<HWND>(uintptr_t(v));
  return slots_[idx].get();
}

void Desktop::Free(Wnd* w) {
  const uint64_t v = reinterpret_cast<uintptr_t>(w->self);
  const size_t idx = size_t((v & 0xFFFFFFFFu) - 1);
  if (w->cls) w->cls->windows--;
  slots_[idx].reset();
  gens_[idx] = 0;
  free_.push_back(uint32_t(idx));
}

std::vector<Wnd*> Desktop::AllWindows() const {
  std::vector<Wnd*> out;
  for (auto& s : slots_)
    if (s) out.push_back(s.get());
  return out;
}

Desktop& D() {
  if (!g_desktop) g_desktop = new Desktop(1280, 800, std::vector<TMonitorSpec>{}, 40);
  return *g_desktop;
}

bool HasDesktop() { return g_desktop != nullptr; }

void InstallDesktop(Desktop* next) {
  delete g_desktop;
  g_desktop = next;
}

}  // namespace detail

bool IsWindow(HWND hwnd) { return detail::WndOf(hwnd) != nullptr; }

}  // namespace vx

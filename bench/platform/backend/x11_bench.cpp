// Presenting a full 1280x800 window after a repaint through the X11 backend,
// on a private Xvfb: through MIT-SHM (the window's surface is memory shared
// with the server) and through PutImage, each until the server has put the
// pixels in place (a round trip). Reference measured in the same run: memcpy
// of the same frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/backend/x11/x11_backend.h"
#include "platform/win/display.h"
#include "tests/platform/backend/xvfb.h"

namespace vx {
namespace {

constexpr int kW = 1280, kH = 800;

struct Scene {
  std::unique_ptr<test::TXvfb> server;
  std::unique_ptr<TX11Backend> backend;
  HWND window = nullptr;
  std::string error;

  explicit Scene(bool shm) {
    server = std::make_unique<test::TXvfb>(false, kW, kH);
    if (!server->Ok()) {
      error = server->Why();
      return;
    }
    TX11Options o;
    o.Display = server->Display();
    o.UseShm = shm;
    backend = std::make_unique<TX11Backend>(o);
    if (!backend->Ok()) {
      error = backend->Error();
      return;
    }
    WNDCLASS c;
    c.lpszClassName = "BenchFrame";
    c.hbrBackground = RGB(90, 140, 200);
    RegisterClass(c);
    window = CreateWindowEx(0, "BenchFrame", "", WS_POPUP, 0, 0, kW, kH, nullptr);
    ShowWindow(window, SW_SHOW);
    ProcessPendingMessages();
    FlushDisplay();
    backend->Sync();
    if (shm && !backend->ShmInUse()) error = "the server offers no MIT-SHM";
  }
  ~Scene() {
    backend.reset();
    server.reset();
  }
};

void Present(benchmark::State& state, bool shm) {
  Scene s(shm);
  if (!s.error.empty()) {
    state.SkipWithError(s.error.c_str());
    return;
  }
  const TRect all{0, 0, kW, kH};
  for (auto _ : state) {
    HostExposed(s.window, all);  // the whole surface changed
    FlushDisplay();
    s.backend->Sync();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
}

void BM_PresentFullWindowShm(benchmark::State& state) { Present(state, true); }
void BM_PresentFullWindowPutImage(benchmark::State& state) { Present(state, false); }

void BM_MemcpyFrame(benchmark::State& state) {
  std::vector<uint32_t> a(size_t(kW) * kH, 0x11223344u), b(a.size());
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size() * 4);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
}

// Wall time: the server's share of the work is done in its own process.
BENCHMARK(BM_MemcpyFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PresentFullWindowShm)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PresentFullWindowPutImage)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace vx

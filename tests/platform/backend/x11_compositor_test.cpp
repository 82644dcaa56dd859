// The gallery of skinned controls on an X server with a window manager and a
// compositing manager, run as a user runs it: what the screen shows after a
// skin switch is what the program drew, all of it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "tests/platform/backend/xvfb.h"

namespace vx::test {
namespace {

const char* const kCaption = "Skinned controls";

class GalleryOnX11 : public ::testing::Test {
 protected:
  void TearDown() override { Stop(); }
  bool Launch(std::vector<std::string> args) {
    pid_ = fork();
    if (pid_ == 0) {
      setenv("DISPLAY", x->Display().c_str(), 1);
      std::vector<char*> argv{const_cast<char*>(VX_CONTROLS)};
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(VX_CONTROLS, argv.data());
      _exit(127);
    }
    return pid_ > 0;
  }
  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  xcb_window_t MainWindow() {
    for (xcb_window_t top : x->TopWindows())
      for (const xcb_window_t c : {top, x->ClientOf(top)})
        if (c && x->StringProperty(c, "_NET_WM_NAME") == kCaption && x->Viewable(c)) return c;
    return 0;
  }
  // Rows of a window's area as the screen shows them (read from the root,
  // where the compositing manager draws), 0x00RRGGBB.
  std::vector<uint32_t> ScreenRows(int left, int top, int width, int rows) {
    std::vector<uint32_t> out;
    auto* r = xcb_get_image_reply(x->Conn(),
                                  xcb_get_image(x->Conn(), XCB_IMAGE_FORMAT_Z_PIXMAP, x->Root(), int16_t(left),
                                                int16_t(top), uint16_t(width), uint16_t(rows), ~0u),
                                  nullptr);
    if (!r) return out;
    const auto* px = reinterpret_cast<const uint32_t*>(xcb_get_image_data(r));
    out.assign(px, px + size_t(width) * size_t(rows));
    std::free(r);
    for (uint32_t& p : out) p &= 0x00FFFFFFu;
    return out;
  }
  // Starts the gallery, waits until it stands still and gives its rectangle.
  bool Start(std::vector<std::string> args, int& left, int& top, int& width, int& height, int settleMs = -1) {
    if (!Launch(std::move(args))) return false;
    xcb_window_t w = 0;
    if (!WaitFor([&] { return (w = MainWindow()) != 0; }, 20000)) return false;
    if (!x->Geometry(w, left, top, width, height)) return false;
    if (settleMs >= 0) {
      WaitFor([] { return false; }, settleMs);
      return true;
    }
    // Until the window is drawn and has not changed for a few checks (the
    // fade on show has ended).
    std::vector<uint32_t> last;
    int still = 0;
    return WaitFor([&] {
      std::vector<uint32_t> now = ScreenRows(left, top, width, height);
      const bool drawn = !now.empty() && std::count(now.begin(), now.end(), now[0]) != long(now.size());
      still = drawn && now == last ? still + 1 : 0;
      last = std::move(now);
      if (still < 5) usleep(50000);
      return still >= 5;
    }, 15000);
  }

  std::unique_ptr<TXvfb> x;
  pid_t pid_ = -1;
};

// The first skin switch after start redraws the whole frame on screen: the
// caption and the top border included, without the pointer passing over them.
TEST_F(GalleryOnX11, SkinSwitchShowsTheWholeNewFrame) {
  x = std::make_unique<TXvfb>(true, 1280, 800, true);
  if (!x->Ok()) GTEST_SKIP() << x->Why();
  constexpr int kRows = 40;  // the top border and the caption
  // What the top of the window shows when the gallery starts in the Black skin.
  int left, top, width, height;
  ASSERT_TRUE(Start({"--skin", "2"}, left, top, width, height));
  const std::vector<uint32_t> black = ScreenRows(left, top, width, kRows);
  // Rows of the client area (the buttons and the check boxes): they tell that
  // the switch happened.
  constexpr int kClientTop = 100, kClientRows = 60;
  const std::vector<uint32_t> blackClient = ScreenRows(left, top + kClientTop, width, kClientRows);
  Stop();
  // Started in Silver, switched to Black with its button (window (224, 40) to
  // (299, 65)) at a different time after the window showed in each run:
  // during the fade on show and after it.
  for (int run = 0; run < 8; ++run) {
    SCOPED_TRACE(run);
    int l, t, w, h;
    ASSERT_TRUE(Start({}, l, t, w, h, run * 100));
    ASSERT_EQ(Bounds(l, t, w, h), Bounds(left, top, width, height));
    // The pointer comes from below the window to the button, as a hand moves it.
    for (int i = 0; i <= 10; ++i) {
      x->MoveTo(left + width / 2 + (260 - width / 2) * i / 10, top + height + 40 + (52 - height - 40) * i / 10);
      WaitFor([] { return false; }, 20);
    }
    // A click while the window cannot take input yet is clicked again.
    bool switched = false;
    for (int click = 0; click < 3 && !switched; ++click) {
      x->Click(left + 260, top + 52);
      switched = WaitFor([&] { return ScreenRows(left, top + kClientTop, width, kClientRows) == blackClient; }, 3000);
    }
    ASSERT_TRUE(switched) << "the client area never showed the Black skin";
    std::vector<uint32_t> shown;
    const bool same = WaitFor([&] { return (shown = ScreenRows(left, top, width, kRows)) == black; }, 2000);
    if (!same) {
      int differ = 0;
      for (size_t i = 0; i < shown.size() && i < black.size(); ++i) differ += shown[i] != black[i];
      ADD_FAILURE() << "switched " << run * 100 << " ms after the window showed: " << differ << " pixels of the top "
                    << kRows << " rows differ from the Black skin's";
    }
    Stop();
  }
}

}  // namespace
}  // namespace vx::test

// A headless desktop with a plain form for the animation tests: solid colour
// controls whose colour is "the change", a recording effect procedure, and a
// wait hook that lets the modal loop of a play move the manual clock on from
// timer to timer.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "effects/zt_ani.h"
#include "effects/zt_bitmap.h"
#include "effects/zt_effect.h"
#include "effects/zt_engine.h"
#include "effects/zt_freeze.h"
#include "effects/zt_grab.h"
#include "platform/backend/headless/headless.h"
#include "platform/core/sysutils.h"
#include "platform/framework/forms.h"
#include "platform/gfx/font.h"
#include "platform/win/compositor.h"
#include "tests/support/desktop.h"

namespace vx::test {

// 0x00BBGGRR of a 0xAARRGGBB pixel.
inline TColor PixelColor(uint32_t px) {
  return TColor(((px >> 16) & 0xFF) | (px & 0xFF00) | ((px & 0xFF) << 16));
}

// A windowed control painted in one colour; counts its paints.
class TColorBox : public TCustomControl {
 public:
  explicit TColorBox(TComponent* owner) : TCustomControl(owner) { controlStyle_ |= csAcceptsControls | csOpaque; }
  void SetFill(TColor c) {
    fill_ = c;
    Invalidate();
  }
  TColor Fill() const { return fill_; }
  int paints = 0;

 protected:
  void Paint() override {
    ++paints;
    Canvas().Brush().SetColor(fill_);
    Canvas().FillRect(ClientRect());
  }

 private:
  TColor fill_ = clRed;
};

// A windowless control painted in one colour.
class TColorMark : public TGraphicControl {
 public:
  explicit TColorMark(TComponent* owner) : TGraphicControl(owner) {}
  void SetFill(TColor c) {
    fill_ = c;
    Invalidate();
  }
  int paints = 0;

 protected:
  void Paint() override {
    ++paints;
    Canvas().Brush().SetColor(fill_);
    Canvas().FillRect(ClientRect());
  }

 private:
  TColor fill_ = clLime;
};

// "[ FADE ] - TestRecorder": fades like Fade and records (mask width, p).
inline std::vector<std::pair<int, int>>& RecordedFrames() {
  static std::vector<std::pair<int, int>> frames;
  return frames;
}
inline const std::string& RecorderEffect() {
  static const std::string name = [] {
    RegisterEffectProc("TestRecorder", 0, TztMaskProc([](uint8_t* m, int W, int H, int p) {
                         RecordedFrames().emplace_back(W, p);
                         const uint8_t v = uint8_t(MulDiv(p, 255, 100));
                         for (int i = 0; i < W * H; ++i) m[i] = v;
                       }));
    return std::string(kEffectGroupPrefix[0]) + "TestRecorder";
  }();
  return name;
}
// The progress values recorded for masks `cols` wide.
inline std::vector<int> RecordedProgress(int cols) {
  std::vector<int> out;
  for (const auto& [w, p] : RecordedFrames())
    if (w == cols) out.push_back(p);
  return out;
}

class AnimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetTestFontForAll(true);
    RecorderEffect();
    RecordedFrames().clear();
    form = new TForm(Application);
    form->SetBounds(100, 100, 400, 300);
    form->SetCaption("Animation");
    LetTimersRun();
  }
  void TearDown() override {
    ResetDesktop();
    EXPECT_EQ(ActiveSlotCount(), 0);
    EXPECT_EQ(LockedControlCount(), 0);
  }

  void ShowForm() {
    form->Show();
    screen.Pump();
  }
  // When a loop has nothing to do, onIdle runs and time jumps to the next
  // timer (at most `steps` times); then the loop is told nothing more comes.
  void LetTimersRun(int steps = 1000) {
    SetWaitHook([this, steps]() mutable {
      if (onIdle) onIdle();
      const int64_t due = NextTimerDue();
      if (steps-- <= 0 || due < 0) return false;
      screen.Clock().AdvanceTo(due);
      return true;
    });
  }
  TColor ScreenColor(TPoint p) { return PixelColor(screen.Screenshot()->GetPixel(p.X, p.Y)); }
  TColor ScreenColor(TControl* c, int x, int y) { return ScreenColor(c->ClientToScreen({x, y})); }

  TColorBox* AddBox(TWinControl* parent, TRect bounds, TColor fill) {
    auto* b = new TColorBox(form);
    b->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    b->SetFill(fill);
    b->SetParent(parent);
    return b;
  }
  TztAnimation* MakeAnimation(int time, const std::string& effect = RecorderEffect()) {
    auto* a = new TztAnimation(form);
    a->SetEffect(effect);
    a->SetTime(time);
    return a;
  }

  THeadlessScreen screen{800, 600};
  TForm* form = nullptr;
  std::function<void()> onIdle;
};

}  // namespace vx::test

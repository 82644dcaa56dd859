// A headless desktop for the designer tests: a host form owning a skin data
// component (a built-in skin) and the edited animation, a folder of test
// files, and a wait hook that runs one scripted step each time a modal loop
// is idle and lets the manual clock jump from timer to timer.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "controls/skin_button.h"
#include "controls/skin_combobox.h"
#include "effects/designer/open_picture_dialog.h"
#include "effects/designer/zt_designer.h"
#include "effects/zt_ani.h"
#include "effects/zt_engine.h"
#include "platform/backend/headless/headless.h"
#include "platform/framework/forms.h"
#include "platform/framework/screen.h"
#include "platform/gfx/font.h"
#include "skin/vxSkinData.h"
#include "tests/support/builtin_skin.h"
#include "tests/support/desktop.h"

namespace vx::test {

class DesignerTest : public ::testing::Test {
 protected:
  using Step = std::function<void()>;

  void SetUp() override {
    SetTestFontForAll(true);
    host = new TForm(Application);
    host->SetBounds(40, 40, 300, 200);
    skin = new TvxSkinData(host);
    LoadBuiltinSkin(*skin, 0);
    anim = new TztAnimation(host);
    folder = std::string(VX_TEST_OUT_DIR) + "/designer_" + std::to_string(getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    SetWaitHook([this]() {
      // A step that queued input lets the loop take it before time moves on.
      if (RunStep()) return --budget > 0;
      const int64_t due = NextTimerDue();
      if (--budget <= 0 || due < 0) return false;
      screen.Clock().AdvanceTo(due);
      return true;
    });
  }
  void TearDown() override {
    ResetDesktop();
    EXPECT_EQ(ActiveSlotCount(), 0);
    std::filesystem::remove_all(folder);
  }

  // The designer on screen, or nullptr.
  static TztSkinAnimationDesignerForm* OpenDesigner() {
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (auto* d = dynamic_cast<TztSkinAnimationDesignerForm*>(Screen->Forms(i)); d && d->Visible()) return d;
    return nullptr;
  }
  // Runs the next step when a modal loop is idle and no effect plays; after
  // the last step the designer's Close button is clicked. True when it did
  // something.
  bool RunStep() {
    if (anim->Playing()) {
      if (onPlaying) onPlaying();
      return false;
    }
    if (next < steps.size()) {
      steps[next++]();
      return true;
    }
    if (!closeClicked) {
      if (TztSkinAnimationDesignerForm* d = OpenDesigner()) {
        closeClicked = true;
        screen.Click(Center(d->CloseButton));
        return true;
      }
    }
    return false;
  }
  // Opens the designer of anim (ShowDesigner) and runs the steps in it.
  void RunDesigner(std::vector<Step> s) {
    steps = std::move(s);
    next = 0;
    closeClicked = false;
    anim->ShowDesigner(skin);
    EXPECT_EQ(next, steps.size()) << "not every step ran";
    EXPECT_TRUE(closeClicked);
    EXPECT_EQ(OpenDesigner(), nullptr);
  }

  static TPoint Center(TControl* c) { return c->ClientToScreen({c->Width() / 2, c->Height() / 2}); }
  TColor ScreenColor(TControl* c, int x, int y) {
    const TPoint p = c->ClientToScreen({x, y});
    const uint32_t px = screen.Screenshot()->GetPixel(p.X, p.Y);
    return TColor(((px >> 16) & 0xFF) | (px & 0xFF00) | ((px & 0xFF) << 16));
  }
  // A 24-bit BMP of w x h in the test folder: the left half red, the right half blue.
  std::string WriteBitmap(const std::string& name, int w, int h) {
    TBitmap b(w, h);
    b.Canvas().Brush().SetColor(clRed);
    b.Canvas().FillRect(TRect(0, 0, w / 2, h));
    b.Canvas().Brush().SetColor(clBlue);
    b.Canvas().FillRect(TRect(w / 2, 0, w, h));
    b.SetPixelFormat(TPixelFormat::pf24bit);
    const std::string path = folder + "/" + name;
    b.SaveToFile(path);
    return path;
  }

  THeadlessScreen screen{1280, 800};
  TForm* host = nullptr;
  TvxSkinData* skin = nullptr;
  TztAnimation* anim = nullptr;
  std::string folder;
  std::vector<Step> steps;
  size_t next = 0;
  bool closeClicked = false;
  int budget = 20000;
  std::function<void()> onPlaying;
};

}  // namespace vx::test

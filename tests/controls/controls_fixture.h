// A headless desktop with a form for skinned controls, skins to draw them
// from (small in-memory skins whose every piece is one flat colour, from
// tests/support/mem_skin.h, the generated fixture skin and the built-in
// packages) and helpers that read back what the screen shows.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "form/velmora.h"
#include "platform/backend/headless/headless.h"
#include "platform/framework/forms.h"
#include "raster/vx_bitmap.h"
#include "skin/vxSkinControls.h"
#include "skin/vxSkinData.h"
#include "tests/support/builtin_skin.h"
#include "tests/support/mem_skin.h"

namespace vx::test {

// Loads the generated fixture skin (every slice and state its own colour).
void LoadFixtureSkin(TvxSkinData& data);
// VX_TEST_OUT_DIR/controls/<name>.png
std::string OutPng(const std::string& name);

// 0x00BBGGRR of a 0xAARRGGBB pixel.
inline TColor PixelColor(uint32_t px) {
  return TColor(((px >> 16) & 0xFF) | (px & 0xFF00) | ((px & 0xFF) << 16));
}

class ControlsTest : public ::testing::Test {
 protected:
  // A screen of w x h (800 x 600 unless a test needs more room).
  explicit ControlsTest(int w = 800, int h = 600) : screen(w, h) {}
  void SetUp() override;
  void TearDown() override;

  // A form at (50, 50) of w x h, optionally with a form skinning component.
  void MakeForm(int w = 400, int h = 300, bool velmora = false);
  void ShowForm();
  // The colour the screen shows at client point (x, y) of c.
  TColor At(TControl* c, int x, int y);
  TPoint ScreenOf(TControl* c, int x, int y) { return c->ClientToScreen({x, y}); }
  void WriteScreen(const std::string& name);

  THeadlessScreen screen;
  TForm* form = nullptr;
  TvxVelmora* velmora = nullptr;
};

}  // namespace vx::test

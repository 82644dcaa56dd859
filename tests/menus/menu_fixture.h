// A headless desktop with a form whose menus are shown by a skin menu engine
// owned by a stand-in for the form skinning component, skins to paint them
// from (the flat-colour fixture skin, the built-in packages, skins built in
// code) and a control that records the menu messages it gets.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/skin_menu.h"
#include "platform/backend/headless/headless.h"
#include "platform/framework/forms.h"
#include "platform/framework/menus.h"
#include "skin/vxSkinData.h"
#include "tests/support/builtin_skin.h"

namespace vx::test {

// What a form skinning component does for the menus, counted.
class TTestMenuHost : public TComponent, public IvxSkinMenuHost {
 public:
  explicit TTestMenuHost(TCustomForm* form);
  TvxSkinMenu* SkinMenu() override { return engine; }
  TvxSkinData* MenuSkinData() override { return skin; }
  TvxSkinHint* SkinHint() const override { return nullptr; }
  void BeginMenuLoop() override { ++loops; }
  void SkinMenuClosed() override { ++closed; }

  TvxSkinMenu* engine = nullptr;
  TvxSkinData* skin = nullptr;
  int loops = 0, closed = 0;
};

// A control that records VXM_MENUCLOSED and VXM_MENUCOMMAND.
class TMenuListener : public TCustomControl {
 public:
  explicit TMenuListener(TComponent* owner) : TCustomControl(owner) {}
  void WndProc(TMessage& m) override;
  int closed = 0, commands = 0;
};

// 0x00BBGGRR of a 0xAARRGGBB pixel.
inline TColor PixelColor(uint32_t px) {
  return TColor(((px >> 16) & 0xFF) | (px & 0xFF00) | ((px & 0xFF) << 16));
}

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A shown form at (100, 100) of 400 x 300 with a host, a listener and a
  // popup menu to fill with items.
  void MakeForm();
  // Loads the fixture skin (or built-in skin i) into a skin data of the form
  // and hands it to the host.
  TvxSkinData* UseFixtureSkin(bool mask = true);
  TvxSkinData* UseBuiltinSkin(int i);
  // An item with a caption (and name), added to parent (the menu's root when null).
  TMenuItem* Add(const std::string& caption, TMenuItem* parent = nullptr, const std::string& name = {});
  // Opens the menu's root items against r.
  void Open(const TRect& r, bool up = false);
  void OpenAt(int x, int y) { Open({x, y, x, y}); }
  TvxSkinPopupWindow* Popup(int level) { return engine->Popup(level); }
  // Screen rectangle of item i of the popup at level.
  TRect ItemScreenRect(int level, int i);
  TPoint ItemCentre(int level, int i);
  // Lets ms pass on the manual clock, timers firing on the way.
  void Run(uint32_t ms) { screen.RunFor(ms); }
  // The composed screen's colour at a point.
  TColor ScreenColor(TPoint p);
  // Writes the composed screen to VX_TEST_OUT_DIR/menus/<name>.png.
  void Shot(const std::string& name);
  // The captions of the items of the popup at level, in order.
  std::vector<std::string> Captions(int level);

  THeadlessScreen screen{800, 600};
  TForm* form = nullptr;
  TTestMenuHost* host = nullptr;
  TvxSkinMenu* engine = nullptr;
  TMenuListener* listener = nullptr;
  TPopupMenu* menu = nullptr;
};

// The fixture skin, written once per process (the built-in packages: tests/support/builtin_skin.h).
std::string MenuFixtureSkinPath(bool mask);
std::string MenuOutDir();

}  // namespace vx::test

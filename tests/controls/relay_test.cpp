// Skin changes reach every skinned control of a form through the form
// skinning component; a failed load leaves every control as it was.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "controls/skin_bevel.h"
#include "controls/skin_button.h"
#include "controls/skin_checkradio.h"
#include "controls/skin_label.h"
#include "controls/skin_scrollbar.h"
#include "controls/skin_splitter.h"
#include "controls/skin_textlabel.h"
#include "platform/core/exceptions.h"
#include "platform/framework/extctrls.h"
#include "skin/vxMessages.h"
#include "skins/skin_gen.h"
#include "tests/controls/controls_fixture.h"

namespace vx::test {
namespace {

// A button that counts the skin changes it is told of.
class CountingButton : public TvxSkinButton {
 public:
  using TvxSkinButton::TvxSkinButton;
  // Counts every ChangeSkinData call on this button, so a test can tell exactly how many skin
  // announcements reached it.
  int changes = 0;
  // Counts first and then forwards, so the button still repaints in the new skin as any other
  // TvxSkinButton would.
  void ChangeSkinData() override {
    ++changes;
    TvxSkinButton::ChangeSkinData();
  }
};

// Fills a form with one of each skinned control kind, some directly on the form and some inside a
// panel, all sharing one skin data that is also set on velmora.
class RelayTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    MakeForm(600, 420, true);
    skin = new TvxSkinData(form);
    velmora->SetSkinData(skin);
    auto* panel = new TPanel(form);  // controls inside a container are reached too
    panel->SetParent(form);
    panel->SetBounds(300, 10, 280, 360);
    // Parents and places a control and records it by name; tests reach some controls by their
    // position here, so controls[0] is the button and controls[8] the glow label.
    auto add = [&](TControl* c, TWinControl* parent, int x, int y, int w, int h, const char* name) {
      c->SetParent(parent);
      c->SetBounds(x, y, w, h);
      controls.emplace_back(name, c);
    };
    auto* button = new TvxSkinButton(form);
    button->SetCaption("Button");
    button->SetSkinData(skin);
    add(button, form, 10, 10, 90, 25, "button");
    auto* label = new TvxSkinLabel(form);
    label->SetCaption("Label");
    label->SetSkinData(skin);
    add(label, form, 10, 50, 90, 21, "label");
    auto* panelLabel = new TvxSkinStatusPanel(form);
    panelLabel->SetCaption("Status");
    panelLabel->SetSkinData(skin);
    add(panelLabel, panel, 10, 10, 120, 21, "status panel");
    auto* check = new TvxSkinCheckRadioBox(form);
    check->SetCaption("Check");
    check->SetChecked(true);
    check->SetSkinData(skin);
    add(check, panel, 10, 50, 150, 25, "check box");
    auto* bar = new TvxSkinScrollBar(form);
    bar->SetSkinData(skin);
    add(bar, form, 10, 90, 200, 17, "scroll bar");
    auto* splitter = new TvxSkinSplitter(form);
    splitter->SetSkinData(skin);
    splitter->SetAlign(alLeft);
    add(splitter, panel, 200, 0, 10, 100, "splitter");
    splitter->SetAlign(alRight);
    auto* std = new TvxSkinStdLabel(form);
    std->SetCaption("Std label");
    std->SetSkinData(skin);
    add(std, form, 10, 130, 90, 17, "std label");
    auto* link = new TvxSkinLinkLabel(form);
    link->SetCaption("Link label");
    link->SetSkinData(skin);
    add(link, panel, 10, 100, 90, 17, "link label");
    auto* glow = new TvxSkinVistaGlowLabel(form);
    glow->SetCaption("Glow");
    glow->SetSkinData(skin);
    add(glow, form, 10, 160, 90, 40, "glow label");
    auto* bevel = new TvxSkinBevel(form);
    bevel->SetSkinData(skin);
    add(bevel, form, 10, 220, 100, 40, "bevel");
    // Shown last, so every control has its window before a test takes the first images.
    ShowForm();
  }
  // Pumps first so pending paints land, then reads the control's rectangle pixel by pixel, row by
  // row, from one screenshot; two images are equal only if every pixel matches.
  std::vector<uint32_t> Image(TControl* c) {
    screen.Pump();
    const TSurfacePtr& shot = screen.Screenshot();
    std::vector<uint32_t> px;
    const TPoint o = c->ClientToScreen({0, 0});
    for (int y = 0; y < c->Height(); ++y)
      for (int x = 0; x < c->Width(); ++x) px.push_back(shot->GetPixel(o.X + x, o.Y + y));
    return px;
  }
  std::map<std::string, std::vector<uint32_t>> Images() {
    std::map<std::string, std::vector<uint32_t>> all;
    for (auto& [name, c] : controls) all[name] = Image(c);
    return all;
  }
  TvxSkinData* skin = nullptr;
  std::vector<std::pair<std::string, TControl*>> controls;
};

TEST_F(RelayTest, EverySkinnedControlOfTheFormFollowsTheSkin) {
  // Taken before any skin is loaded, as the baseline each control must leave.
  const auto plain = Images();
  LoadBuiltinSkin(*skin, 0);
  const auto silver = Images();
  WriteScreen("relay_silver");
  for (auto& [name, c] : controls) EXPECT_NE(silver.at(name), plain.at(name)) << name << " is still plain";
  LoadFixtureSkin(*skin);
  const auto fixture = Images();
  // Only these six must look different between the two skins; the std, link and glow labels and
  // the bevel are not required to.
  for (const char* name : {"button", "label", "status panel", "check box", "scroll bar", "splitter"})
    EXPECT_NE(fixture.at(name), silver.at(name)) << name << " kept the old skin";
  LoadBuiltinSkin(*skin, 0);
  // Loading the first skin again must give back exactly its earlier images, so nothing of the
  // fixture skin lingers in any control.
  for (auto& [name, c] : controls) EXPECT_EQ(Images().at(name), silver.at(name)) << name;
  // The glow label takes its glow colour from the loaded skin's highlight colour.
  auto* glow = dynamic_cast<TvxSkinVistaGlowLabel*>(controls[8].second);
  EXPECT_EQ(glow->GlowColor(), skin->SkinColors.chighlight);
}

TEST_F(RelayTest, AFailedLoadLeavesEveryControlAsItWas) {
  LoadBuiltinSkin(*skin, 0);
  const auto before = Images();
  // Kept to show that the failed load does not move the button onto another skin entry.
  const int buttonDef = dynamic_cast<TvxSkinButton*>(controls[0].second)->DefIndex();
  // A skin folder whose first active picture is no bitmap.
  const std::string dir = OutPng("broken-skin-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  const std::string ini = skins::WriteFixtureSkin(dir);
  bool broken = false;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    // The flag makes only the first bitmap the iterator yields unreadable; the rest stay intact.
    if (e.path().extension() != ".bmp" || broken) continue;
    std::ofstream(e.path(), std::ios::binary | std::ios::trunc) << "not a bitmap";
    broken = true;
  }
  // Without a broken bitmap the load might succeed and the throw check below would test nothing.
  ASSERT_TRUE(broken);
  EXPECT_THROW(skin->LoadFromFile(ini), Exception);
  std::filesystem::remove_all(dir);
  // The skin data still holds the skin loaded before the failed load.
  EXPECT_FALSE(skin->Empty);
  for (auto& [name, c] : controls) {
    // Forces a repaint from the current skin data, so the comparison cannot pass on pixels left
    // from before the load.
    c->Invalidate();
    EXPECT_EQ(Images().at(name), before.at(name)) << name;
  }
  EXPECT_EQ(dynamic_cast<TvxSkinButton*>(controls[0].second)->DefIndex(), buttonDef);
}

TEST_F(RelayTest, AnAnnouncementWithoutSkinReachesEverySkinnedControl) {
  auto* other = new TvxSkinData(form);
  auto* mine = new CountingButton(form);
  mine->SetParent(form);
  mine->SetSkinData(skin);
  auto* foreign = new CountingButton(form);
  foreign->SetParent(form);
  foreign->SetSkinData(other);
  LoadBuiltinSkin(*skin, 0);  // names its skin data: only its controls hear it
  EXPECT_EQ(mine->changes, 1);
  EXPECT_EQ(foreign->changes, 0);
  // Sent straight to the form with no skin data named, so the button on the other skin data hears
  // this one too.
  SendMessage(form->Handle(), WM_CHANGESKINDATA, 0, 1000);
  EXPECT_EQ(mine->changes, 2);
  EXPECT_EQ(foreign->changes, 1);
}

}  // namespace
}  // namespace vx::test

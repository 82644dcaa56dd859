// TvxSkinUpDown as the gallery's column uses it: its halves, their events on
// the press (none while disabled) and the skinned pieces keeping their
// border and arrow at their own size in a taller half.
#include <string>
#include <vector>

#include "controls/skin_updown.h"
#include "skin/vxSkinControlsButtons.h"
#include "tests/controls/controls_fixture.h"

namespace vx::test {
namespace {

class UpDownTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    MakeForm(300, 200);
    ud = new TvxSkinUpDown(form);
    ud->SetParent(form);
    ud->SetUseSkinSize(false);
    ud->SetBounds(20, 20, 15, 76);
    ud->OnUpButtonClick = [this](TObject*) { events.push_back("up"); };
    ud->OnDownButtonClick = [this](TObject*) { events.push_back("down"); };
  }
  TvxSkinUpDown* ud = nullptr;
  std::vector<std::string> events;
};

TEST_F(UpDownTest, HalvesFireOnThePressAndNotWhileDisabled) {
  ShowForm();
  EXPECT_EQ(ud->ButtonRect(TvxSkinUpDown::kUpButton), (TRect{0, 0, 15, 38}));
  EXPECT_EQ(ud->ButtonRect(TvxSkinUpDown::kDownButton), (TRect{0, 38, 15, 76}));
  screen.MoveTo(ScreenOf(ud, 7, 10));
  screen.Down();
  screen.Pump();
  EXPECT_EQ(events, (std::vector<std::string>{"up"}));
  EXPECT_EQ(ud->PressedButton(), TvxSkinUpDown::kUpButton);
  screen.Up();
  screen.Click(ScreenOf(ud, 7, 60));
  screen.Pump();
  EXPECT_EQ(events, (std::vector<std::string>{"up", "down"}));
  EXPECT_EQ(ud->PressedButton(), -1);
  ud->SetEnabled(false);
  screen.Click(ScreenOf(ud, 7, 10));
  screen.Pump();
  EXPECT_EQ(events.size(), 2u);
  // The plain look: a black arrow on the enabled control, grey on the disabled.
  EXPECT_EQ(At(ud, 7, 19), ColorToRGB(clGrayText));
  ud->SetEnabled(true);
  EXPECT_EQ(At(ud, 7, 19), TColor(0));
}

TEST_F(UpDownTest, SkinnedPiecesKeepTheirRowsInATallerHalf) {
  // The up piece: edge rows, the rows next to them and a core, each its own colour.
  constexpr TColor kEdge = 0x0000FF, kNext = 0x00FF00, kCore = 0xFF0000, kNextEnd = 0xFFFF00, kEdgeEnd = 0x00FFFF;
  auto* skin = new TvxSkinData(form);
  MemSkin s(*skin);
  const int pic = s.AddPicture(30, 10, [&](int x, int y) -> TColor {
    if (x >= 15) return 0x808080;
    const TColor rows[] = {kEdge, kNext, kCore, kCore, kCore, kCore, kCore, kCore, kNextEnd, kEdgeEnd};
    return rows[y];
  });
  auto& d = s.Add<TvxDataSkinUpDownControl>("vupdown");
  d.pictureindex = pic;
  d.skinrect = d.upbuttonrect = d.activeupbuttonrect = d.downupbuttonrect = {0, 0, 15, 10};
  d.downbuttonrect = d.activedownbuttonrect = d.downdownbuttonrect = {15, 0, 30, 10};
  s.Commit();
  ud->SetSkinData(skin);
  ShowForm();
  screen.MoveTo({290, 190});
  // Half of 38: the first edge, the stretched next row, the core's 8 rows
  // (from its next row) centred at 15, the stretched row before the last, the last.
  struct Row {
    int y;
    TColor colour;
  } rows[] = {{0, kEdge}, {1, kNext}, {15, kNext}, {16, kCore}, {21, kCore}, {22, kNextEnd}, {36, kNextEnd}, {37, kEdgeEnd}};
  for (const Row& r : rows) EXPECT_EQ(At(ud, 7, r.y), r.colour) << r.y;
  EXPECT_EQ(At(ud, 7, 50), TColor(0x808080));
}

}  // namespace
}  // namespace vx::test

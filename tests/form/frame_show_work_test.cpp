// The frame work of a form being shown: the frame is painted once for each
// visible change (the show, then losing the activation) and the window
// region is built once for the size and skin, not again for each size,
// activation and caption-state message of the show.
#include <gtest/gtest.h>

#include <memory>

#include "tests/form/form_fixture.h"

namespace vx::test {
namespace {

class FrameShowWork : public FormFixture {};

TEST_F(FrameShowWork, ShowPaintsTheFrameOnceAndKeepsTheRegion) {
  struct Case {
    const char* name;
    bool skin;
    // From the skin's arrival to the end of Show (the form taking the activation).
    int showPaints, showRegions;
    int deactivatePaints;         // another window taking the activation
  } cases[] = {
      {"skin with mask", true, 1, 1, 1},
      {"default frame", false, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeForm(300, 200);
    const TvxVelmora::TvxFrameWorkCounts before = velmora->FrameWorkCounts();
    if (c.skin) {
      // Loaded before it is given, as a preview does: one skin arrives.
      auto* data = new TvxSkinData(form);
      LoadFixtureSkin(*data);
      velmora->SetSkinData(data);
    }
    ShowForm();
    ASSERT_TRUE(velmora->IsFormActive());
    const TvxVelmora::TvxFrameWorkCounts shown = velmora->FrameWorkCounts();
    EXPECT_EQ(shown.FramePaints - before.FramePaints, c.showPaints);
    EXPECT_EQ(shown.RegionBuilds - before.RegionBuilds, c.showRegions);
    // A region made before the window was is the window's.
    TRegion rgn;
    ASSERT_NE(GetWindowRgn(Wnd(), rgn), 0);
    ASSERT_TRUE(velmora->WindowRegion().has_value());
    EXPECT_EQ(rgn, *velmora->WindowRegion());

    std::unique_ptr<TForm> other(new TForm(Application));
    other->SetBounds(0, 0, 1, 1);
    other->Show();
    screen.Pump();
    EXPECT_FALSE(velmora->IsFormActive());
    EXPECT_EQ(velmora->FrameWorkCounts().FramePaints - shown.FramePaints, c.deactivatePaints);
    EXPECT_EQ(velmora->FrameWorkCounts().RegionBuilds, shown.RegionBuilds);
    // A new size is a new region; a move keeps it.
    form->SetWidth(320);
    screen.Pump();
    EXPECT_EQ(velmora->FrameWorkCounts().RegionBuilds, shown.RegionBuilds + 1);
    form->SetLeft(120);
    screen.Pump();
    EXPECT_EQ(velmora->FrameWorkCounts().RegionBuilds, shown.RegionBuilds + 1);
    ASSERT_NE(GetWindowRgn(Wnd(), rgn), 0);
    EXPECT_EQ(rgn, *velmora->WindowRegion());
    EXPECT_EQ(rgn.Bounds().Right, 320);
    other.reset();
    delete form;
  }
}

}  // namespace
}  // namespace vx::test

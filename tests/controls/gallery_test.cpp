// The controls gallery rendered headless in each built-in skin, and used the
// way a user would: switching the skin, holding a repeat button, dragging the
// splitter, clicking boxes.
#include <string>

#include "controls/skin_bevel.h"
#include "controls/skin_button.h"
#include "controls/skin_checkradio.h"
#include "controls/skin_label.h"
#include "controls/skin_scrollbar.h"
#include "controls/skin_splitter.h"
#include "controls/skin_textlabel.h"
#include "examples/controls/gallery_form.h"
#include "platform/framework/describe.h"
#include "platform/framework/extctrls.h"
#include "platform/gfx/font.h"
#include "tests/controls/controls_fixture.h"

namespace vx::test {
namespace {

class GalleryTest : public ControlsTest {
 protected:
  gallery::TGalleryForm* Open(int skin) {
    auto* g = new gallery::TGalleryForm(Application);
    g->SelectSkin(skin);
    g->Show();
    screen.Pump();
    return g;
  }
  void ClickOn(TControl* c, int x, int y) {
    screen.Click(c->ClientToScreen({x, y}));
    screen.Pump();
  }
};

TEST_F(GalleryTest, EveryControlIsSkinnedInEachBuiltInSkin) {
  // The screens are for people to look at: real fonts (nothing below
  // compares text pixels).
  SetTestFontForAll(false);
  const char* names[3] = {"Silver", "Blue", "Black"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    auto* g = Open(i);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(g->SkinButtons[k]->Down(), k == i);
    for (TvxSkinButton* b : {g->OkButton, g->CancelButton, g->DisabledButton, g->ToggleButton, g->RepeatButton})
      EXPECT_NE(b->DefIndex(), -1) << b->Caption();
    for (TvxSkinCheckRadioBox* b : {g->Unchecked, g->Checked, g->Grayed, g->DisabledCheck, g->SkinnedCheck, g->RadioA})
      EXPECT_NE(b->DefIndex(), -1) << b->Caption();
    for (TvxSkinScrollBar* b : {g->HBar, g->VBar, g->PairH, g->PairV}) EXPECT_NE(b->DefIndex(), -1);
    EXPECT_EQ(g->PairH->SkinDataName(), "bothhscrollbar");
    EXPECT_EQ(g->VBar->SkinDataName(), "vscrollbar");
    EXPECT_NE(g->Label->DefIndex(), -1);
    EXPECT_NE(g->Status->DefIndex(), -1);
    EXPECT_NE(g->StdLabel->DefIndex(), -1);
    EXPECT_NE(g->Link->DefIndex(), -1);
    EXPECT_NE(g->Splitter->DefIndex(), -1);
    EXPECT_NE(g->Bevel->DefIndex(), -1);
    EXPECT_EQ(g->Glow->GlowColor(), g->SkinData->SkinColors.chighlight);
    // The skinned splitter has its picture's thickness.
    EXPECT_EQ(g->Splitter->Width(), 6);
    screen.MoveTo(g->OkButton->ClientToScreen({10, 10}));
    screen.RunFor(300);
    screen.WriteScreenPng(OutPng(std::string("gallery_") + names[i]));
    delete g;
  }
}

TEST_F(GalleryTest, UsedLikeAUserWould) {
  auto* g = Open(0);
  // Another skin from its button.
  ClickOn(g->SkinButtons[2], 20, 12);
  EXPECT_EQ(g->SkinData->SkinIndex(), 2);
  EXPECT_TRUE(g->SkinButtons[2]->Down());
  EXPECT_FALSE(g->SkinButtons[0]->Down());
  EXPECT_NE(At(g->Status, 60, 10), At(g->Label, 60, 10));  // the Black status panel is dark
  // The repeat button counts while held.
  screen.MoveTo(g->RepeatButton->ClientToScreen({20, 12}));
  screen.Down();
  screen.RunFor(760);
  screen.Up();
  screen.Pump();
  EXPECT_EQ(g->RepeatCount->Caption(), "3");  // at 600 and 700 ms, then the release
  // Boxes.
  ClickOn(g->RadioB, 8, 11);
  EXPECT_TRUE(g->RadioB->Checked());
  EXPECT_FALSE(g->RadioA->Checked());
  ClickOn(g->Grayed, 8, 11);
  EXPECT_EQ(g->Grayed->State(), cbChecked);
  // The splitter between the panels.
  const int before = g->LeftPane->Width();
  const TPoint from = g->Splitter->ClientToScreen({3, 50});
  screen.Drag(from, {from.X + 40, from.Y}, 4);
  screen.Pump();
  EXPECT_EQ(g->LeftPane->Width(), before + 40);
  screen.Drag(g->Splitter->ClientToScreen({3, 50}), {from.X - 400, from.Y}, 4);
  screen.Pump();
  EXPECT_EQ(g->LeftPane->Width(), g->Splitter->MinSize());
  // The scroll bar's arrow.
  g->HBar->LayoutParts();
  const TRect up = g->HBar->Part(TvxSkinScrollBar::kUpButton).R;
  ClickOn(g->HBar, up.Left + 5, 8);
  EXPECT_EQ(g->HBar->Position(), 31);
  // What a script's dump shows.
  const TControlDescription d = DescribeControl(g->HBar);
  bool position = false, skin = false;
  for (const auto& [k, v] : d.Keys) {
    position |= k == "position" && v == "31";
    skin |= k == "skin" && v == "hscrollbar";
  }
  EXPECT_TRUE(position);
  EXPECT_TRUE(skin);
  delete g;
}

}  // namespace
}  // namespace vx::test

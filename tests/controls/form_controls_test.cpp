// The skinned controls the form component creates through its factory: made
// once any skinned control exists, the panel showing only its snapshot, the
// MDI scroll bars with their orientation, range and scroll notice.
#include <memory>

#include "controls/skin_button.h"
#include "controls/skin_form_controls.h"
#include "tests/controls/controls_fixture.h"

namespace vx::test {
namespace {

using FormControlsTest = ControlsTest;

TEST_F(FormControlsTest, SkinnedControlsMakeTheFormsControls) {
  MakeForm();
  new TvxSkinButton(form);  // the first skinned control registers the factory
  using K = TvxFormControlKind;
  std::unique_ptr<TWinControl> panel(CreateFormControl(K::ClientInActivePanel, form));
  ASSERT_NE(dynamic_cast<TvxClientInActivePanel*>(panel.get()), nullptr);
  EXPECT_FALSE(panel->Visible());
  struct Case {
    K kind;
    TScrollBarKind orientation;
  };
  for (const Case c : {Case{K::MDIHorzScrollBar, sbHorizontal}, Case{K::MDIVertScrollBar, sbVertical}}) {
    SCOPED_TRACE(c.orientation);
    std::unique_ptr<TWinControl> made(CreateFormControl(c.kind, form));
    auto* bar = dynamic_cast<TvxMDIScrollBar*>(made.get());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Kind(), c.orientation);
    EXPECT_EQ(bar->SkinDataName(), c.orientation == sbVertical ? "vscrollbar" : "hscrollbar");
    int scrolled = 0;
    bar->SetOnScroll([&] { ++scrolled; });
    bar->SetScrollParams(0, 499, 100, 450);  // kept inside the range with its page, no notice
    EXPECT_EQ(bar->ScrollPosition(), 400);
    EXPECT_EQ(scrolled, 0);
    bar->SetPosition(120);
    EXPECT_EQ(bar->ScrollPosition(), 120);
    EXPECT_EQ(scrolled, 1);
  }
}

TEST_F(FormControlsTest, InactivePanelShowsItsSnapshotOnly) {
  MakeForm();
  auto* panel = new TvxClientInActivePanel(form);
  panel->SetParent(form);
  panel->SetBounds(0, 0, 60, 40);
  auto snapshot = std::make_unique<TvxBitmap>();
  snapshot->SetSize(60, 40);
  snapshot->FillRect(TRect{0, 0, 60, 40}, ColorPixel(RGB(10, 120, 230)));
  panel->SetSnapshot(std::move(snapshot));
  panel->SetVisible(true);
  ShowForm();
  for (const TPoint p : {TPoint{0, 0}, TPoint{30, 20}, TPoint{59, 39}}) EXPECT_EQ(At(panel, p.X, p.Y), RGB(10, 120, 230));
}

}  // namespace
}  // namespace vx::test

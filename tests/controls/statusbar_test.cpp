// TvxSkinStatusBar: the grip sizing the form, its hit test and client area,
// the form component hiding it while maximized, and the skin passed on.
#include "controls/skin_label.h"
#include "controls/skin_statusbar.h"
#include "platform/framework/stdctrls.h"
#include "tests/controls/controls_fixture.h"

namespace vx::test {
namespace {

class StatusBarTest : public ControlsTest {
 protected:
  void MakeBar(bool withVelmora) {
    MakeForm(400, 300, withVelmora);
    bar = new TvxSkinStatusBar(form);
    bar->SetParent(form);
    bar->SetSizeGrip(true);
    panel = new TvxSkinStatusPanel(form);
    panel->SetParent(bar);
    panel->SetAlign(alClient);
    panel->SetCaption("Ready");
  }
  LRESULT HitAt(int x, int y) {
    const TPoint p = bar->ClientToScreen({x, y});
    return SendMessage(bar->Handle(), WM_NCHITTEST, 0, PointToLParam(p));
  }
  TvxSkinStatusBar* bar = nullptr;
  TvxSkinStatusPanel* panel = nullptr;
};

TEST_F(StatusBarTest, TheGripSizesTheFormAndGoesWhenHidden) {
  MakeBar(false);
  ShowForm();
  EXPECT_EQ(bar->Align(), alBottom);
  EXPECT_EQ(bar->Height(), 21);
  const int w = bar->Width();
  EXPECT_EQ(bar->GripRect(), (TRect{w - 21, 0, w, 21}));
  EXPECT_EQ(panel->BoundsRect(), (TRect{0, 0, w - 21, 21}));  // the client lost the grip's width
  struct Case {
    int x;
    LRESULT hit;
  } cases[] = {{w - 1, HTBOTTOMRIGHT}, {w - 21, HTBOTTOMRIGHT}, {w - 22, HTCLIENT}, {5, HTCLIENT}};
  for (const Case& c : cases) EXPECT_EQ(HitAt(c.x, 10), c.hit) << c.x;
  // Dragging the grip sizes the form, not the bar.
  const TSize before{form->Width(), form->Height()};
  screen.Drag(bar->ClientToScreen({w - 5, 15}), bar->ClientToScreen({w + 25, 55}), 4);
  screen.Pump();
  EXPECT_EQ(form->Width(), before.cx + 30);
  EXPECT_EQ(form->Height(), before.cy + 40);
  EXPECT_EQ(bar->Height(), 21);
  // Hidden grip: the whole bar is client, and the panel takes its place.
  bar->SetGripVisible(false);
  EXPECT_EQ(HitAt(bar->Width() - 2, 10), HTCLIENT);
  EXPECT_EQ(panel->Width(), bar->Width());
  EXPECT_TRUE(bar->GripRect().IsEmpty());
  const TSize now{form->Width(), form->Height()};
  screen.Drag(bar->ClientToScreen({bar->Width() - 5, 15}), bar->ClientToScreen({bar->Width() + 25, 55}), 4);
  screen.Pump();
  EXPECT_EQ(form->Width(), now.cx);
  EXPECT_EQ(form->Height(), now.cy);
}

TEST_F(StatusBarTest, TheFormComponentHidesTheGripWhileMaximized) {
  MakeBar(true);
  auto* skin = new TvxSkinData(form);
  LoadFixtureSkin(*skin);
  velmora->SetSkinData(skin);
  bar->SetSkinData(skin);
  EXPECT_EQ(panel->SkinData(), skin);  // passed on to the panels
  velmora->SetStatusBar(bar);
  EXPECT_EQ(velmora->StatusBar(), bar);
  ShowForm();
  EXPECT_TRUE(bar->GripVisible());
  velmora->SetWindowState(wsMaximized);
  screen.Pump();
  EXPECT_FALSE(bar->GripVisible());
  velmora->SetWindowState(wsNormal);
  screen.Pump();
  EXPECT_TRUE(bar->GripVisible());
  // Linked while maximized: hidden at once.
  velmora->SetStatusBar(nullptr);
  velmora->SetWindowState(wsMaximized);
  screen.Pump();
  velmora->SetStatusBar(bar);
  EXPECT_FALSE(bar->GripVisible());
  // Only a status bar can be linked; a bar that goes is forgotten.
  auto* edit = new TEdit(form);
  EXPECT_THROW(velmora->SetStatusBar(edit), EInvalidCast);
  EXPECT_EQ(velmora->StatusBar(), bar);
  delete bar;
  EXPECT_EQ(velmora->StatusBar(), nullptr);
  velmora->SetWindowState(wsNormal);
  screen.Pump();
  WriteScreen("statusbar_fixture");
}

}  // namespace
}  // namespace vx::test

// The panel over the client of an inactive form: made on deactivation over
// the whole client, showing the client faded towards the form's background
// or blurred, kept while the form is inactive, freed when a click on it
// activates the form again.
#include <string>

#include "form/form_controls.h"
#include "platform/framework/extctrls.h"
#include "raster/vx_bitmap.h"
#include "tests/form/form_fixture.h"

namespace vx::test {
namespace {

constexpr TColor kChild = RGB(200, 30, 60);

class InactivePanelTest : public FormFixture {
 protected:
  // A skinned form with a coloured child panel at (40, 30) of 100 x 60 in its
  // client, the effect on.
  void MakePanelForm(TvxClientInActiveEffect type) {
    MakeForm(300, 200);
    LoadFixtureSkin(*AttachSkinData());
    velmora->SetClientInActiveEffect(true);
    velmora->SetClientInActiveEffectType(type);
    child = new TPanel(form);
    child->SetParent(form);
    child->SetBevelOuter(bvNone);
    child->SetColor(kChild);
    child->SetBounds(40, 30, 100, 60);
    ShowForm();
    ASSERT_TRUE(form->Active());
    GetClientAreaInWindow(Wnd(), &client);
  }
  // The client point (x, y) as the window shows it.
  TColor ClientColor(int x, int y) { return WindowColor(client.Left + x, client.Top + y); }
  // Another form becomes the active one, at (x, y) of the screen.
  void Deactivate(int x = 450, int y = 350) {
    other = new TForm(Application);
    other->SetBounds(x, y, 150, 100);
    other->Show();
    screen.Pump();
    ASSERT_FALSE(form->Active());
  }
  static uint8_t Faded(uint8_t background, uint8_t c) { return uint8_t((background * 170 + c * 86) >> 8); }

  TPanel* child = nullptr;
  TForm* other = nullptr;
  TRect client;
};

TEST_F(InactivePanelTest, CoversTheClientWithTheFadedOrBlurredSnapshot) {
  for (TvxClientInActiveEffect type : {vxieSemiTransparent, vxieBlur}) {
    SCOPED_TRACE(type == vxieBlur ? "blur" : "fade");
    MakePanelForm(type);
    EXPECT_EQ(velmora->InactivePanel(), nullptr);
    // The bare background where the child stands, and the child itself.
    child->SetVisible(false);
    const TColor bg = ClientColor(90, 60);
    child->SetVisible(true);
    ASSERT_EQ(ClientColor(90, 60), kChild);

    // The form that takes the activation covers the child on the screen: the
    // snapshot is what the form paints, not what the screen shows.
    const TPoint p = ScreenAt(client.Left + 90, client.Top + 60);
    Deactivate(p.X - 20, p.Y - 20);
    TWinControl* panel = velmora->InactivePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(dynamic_cast<IvxClientInActivePanel*>(panel), nullptr);
    EXPECT_EQ(panel->Parent(), form);
    EXPECT_TRUE(panel->Visible());
    EXPECT_EQ(panel->BoundsRect(), (TRect{0, 0, client.Width(), client.Height()}));
    const TColor shown = ClientColor(90, 60);
    const TvxBitmap* snapshot = dynamic_cast<IvxClientInActivePanel*>(panel)->Snapshot();
    ASSERT_NE(snapshot, nullptr);
    EXPECT_EQ(PixelColor(snapshot->Pixel(90, 60)), shown);
    if (type == vxieSemiTransparent) {
      // Every pixel moves 170/256 of the way to the background.
      EXPECT_EQ(GetRValue(shown), Faded(GetRValue(bg), GetRValue(kChild)));
      EXPECT_EQ(GetGValue(shown), Faded(GetGValue(bg), GetGValue(kChild)));
      EXPECT_EQ(GetBValue(shown), Faded(GetBValue(bg), GetBValue(kChild)));
    } else {
      // Inside a flat area the blur changes nothing; across the child's edge
      // it mixes the two sides.
      EXPECT_EQ(shown, kChild);
      const TColor edge = ClientColor(40, 60);
      EXPECT_NE(edge, kChild);
      EXPECT_NE(edge, bg);
    }
    // The snapshot stays what it was: changes made meanwhile do not show.
    child->SetColor(RGB(0, 0, 255));
    screen.Pump();
    EXPECT_EQ(ClientColor(90, 60), shown);
    delete other;
    delete form;
  }
}

TEST_F(InactivePanelTest, ClickOnThePanelActivatesTheFormAndFreesIt) {
  MakePanelForm(vxieSemiTransparent);
  Deactivate();
  TWeakRef<TWinControl> panel = velmora->InactivePanel();
  ASSERT_NE(panel.get(), nullptr);
  // The activating click lands on the panel, which goes once its own
  // handling of the click has returned.
  screen.Click(ScreenAt(client.Left + 200, client.Top + 120));
  screen.Pump();
  EXPECT_TRUE(form->Active());
  EXPECT_EQ(velmora->InactivePanel(), nullptr);
  EXPECT_EQ(panel.get(), nullptr);
  EXPECT_EQ(ClientColor(90, 60), kChild);
  // Each deactivation makes a new one.
  Deactivate();
  EXPECT_NE(velmora->InactivePanel(), nullptr);
  velmora->SetClientInActiveEffect(false);
  EXPECT_EQ(velmora->InactivePanel(), nullptr);
  screen.Pump();
  EXPECT_EQ(ClientColor(90, 60), kChild);
}

TEST_F(InactivePanelTest, RolledUpFormWithoutClientGetsNoPanel) {
  MakePanelForm(vxieSemiTransparent);
  velmora->SetRollUp(true);
  screen.Pump();
  TRect c;
  GetClientAreaInWindow(Wnd(), &c);
  ASSERT_TRUE(c.IsEmpty());
  Deactivate();
  EXPECT_EQ(velmora->InactivePanel(), nullptr);
  EXPECT_EQ(child->Parent(), form);
}

TEST_F(InactivePanelTest, OffTheFormShowsItsControlsWhileInactive) {
  MakePanelForm(vxieSemiTransparent);
  velmora->SetClientInActiveEffect(false);
  Deactivate();
  EXPECT_EQ(velmora->InactivePanel(), nullptr);
  EXPECT_EQ(ClientColor(90, 60), kChild);
}

}  // namespace
}  // namespace vx::test

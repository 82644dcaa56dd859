// The caption objects of each built-in skin on a real form: every working
// object lights up under the pointer and goes back to normal when left, and a
// press dragged off any button runs no command.
#include "tests/form/form_fixture.h"
#include "tests/form/objects_util.h"
#include "menus/skin_menu.h"
#include "platform/win/modal.h"
#include "platform/framework/icons.h"
#include "tests/support/picture.h"

namespace vx::test {
namespace {

TEST_F(ObjectsTest, BuiltinSkinObjectsFollowThePointer) {
  for (int skin = 0; skin < BuiltinSkinCount(); ++skin) {
    SCOPED_TRACE(skin);
    MakeForm(500, 300);
    auto* sd = new TvxSkinData(form);
    LoadBuiltinSkin(*sd, skin);
    Use(sd);
    ShowForm();
    ASSERT_TRUE(velmora->SkinInUse());
    ASSERT_GT(Objects().Count(), 0);
    int lit = 0;
    for (int i = 0; i < Objects().Count(); ++i) {
      TvxActiveSkinObject* o = Objects().Object(i);
      if (!o->Visible || !o->Enabled || o->IsCaption()) continue;
      const TRect r = o->ObjectRect;
      const int cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
      if (!o->InObject(cx - r.Left, cy - r.Top)) continue;
      SCOPED_TRACE(o->IDName());
      screen.MoveTo(ScreenAt(cx, cy));
      screen.RunFor(200);
      EXPECT_EQ(Objects().HotIndex(), i);
      EXPECT_TRUE(o->MouseInside);
      ++lit;
      screen.Down();
      screen.Pump();
      screen.MoveTo(ScreenAt(250, 200));
      screen.RunFor(200);
      screen.Up();
      screen.Pump();
      // The system menu opened by the press stays open and keeps its button
      // down until it closes.
      if (TvxSkinMenu* menu = velmora->SkinMenu(); menu->Visible()) {
        menu->CloseMenu();
        screen.RunFor(200);
      }
      EXPECT_FALSE(o->MouseInside);
      EXPECT_EQ(o->Morph.Factor(), 0);
      EXPECT_EQ(Objects().PressedIndex(), -1);
      EXPECT_EQ(form->WindowState(), wsNormal);
      EXPECT_TRUE(form->Visible());
      EXPECT_FALSE(velmora->RolledUp());
    }
    EXPECT_GE(lit, 3);  // close, maximize, minimize at least
    delete form;
  }
}

// The system-menu button of each built-in skin is a caption object at the
// left end of the caption, just before the caption text: the pointer there
// lights it (an object, not the caption one drags the window by), a click
// opens the system menu. With ShowIcon it shows the form's icon (this form
// has none: the platform's default) at the small-icon size, and the caption
// text moves up to it; ShowIcon off again gives the same picture back.
TEST_F(ObjectsTest, BuiltinSystemMenuButton) {
  for (int skin = 0; skin < BuiltinSkinCount(); ++skin) {
    SCOPED_TRACE(skin);
    MakeForm(500, 300);
    auto* sd = new TvxSkinData(form);
    LoadBuiltinSkin(*sd, skin);
    Use(sd);
    ShowForm();
    auto* sys = dynamic_cast<TvxSkinStdButtonObject*>(Obj("sysmenubutton"));
    ASSERT_NE(sys, nullptr);
    EXPECT_TRUE(sys->skinrectinapicture);
    EXPECT_EQ(sys->ObjectRect, (TRect{8, 7, 29, 23}));
    EXPECT_EQ(RectOf("caption").Left, 29);
    int index = -1;
    for (int i = 0; i < Objects().Count(); ++i)
      if (Objects().Object(i) == sys) index = i;

    for (const bool icon : {false, true}) {
      SCOPED_TRACE(icon ? "icon" : "glyph");
      velmora->SetShowIcon(icon);
      screen.Pump();
      const TPoint centre = CentreOf("sysmenubutton");
      screen.MoveTo(centre);
      screen.RunFor(200);
      EXPECT_EQ(Objects().HotIndex(), index);
      EXPECT_EQ(SendMessage(form->Handle(), WM_NCHITTEST, 0, MAKELPARAM(centre.X, centre.Y)), LRESULT(HTOBJECT));
      screen.Down();
      screen.Pump();
      screen.Up();
      screen.Pump();
      ASSERT_TRUE(velmora->SkinMenu()->Visible());
      // Escape through the application's pump, where the menu takes the keys.
      screen.Press(VK_ESCAPE);
      TModalLoop().RunFor(50);
      EXPECT_FALSE(velmora->SkinMenu()->Visible());
      screen.MoveTo(ScreenAt(250, 200));
      screen.RunFor(300);
      EXPECT_EQ(Objects().PressedIndex(), -1);
    }

    velmora->SetShowIcon(false);
    const std::vector<uint32_t> glyph = WindowPixels();
    velmora->SetShowIcon(true);
    const TSize small = velmora->SmallIconSize();
    ASSERT_EQ(small, (TSize{16, 16}));
    EXPECT_EQ(sys->ObjectRect, (TRect{8, 7, 24, 23}));
    EXPECT_EQ(RectOf("caption").Left, 24);
    screen.Pump();
    const TSurfacePtr img = ComposeWindowImage(form->Handle());
    ASSERT_TRUE(img);
    const TIconShown shown = IconShown(*img, 8, 7, *DefaultApplicationIcon().ForSize(16));
    EXPECT_GT(shown.Opaque, 150);
    EXPECT_EQ(shown.Shown, shown.Opaque);
    velmora->SetShowIcon(false);
    EXPECT_TRUE(WindowPixels() == glyph);
    delete form;
  }
}

}  // namespace
}  // namespace vx::test

// The demonstration program's main window, made headless the way the program
// makes it: skinned before its first show, centred in the work area, its
// system-menu options, and pictures of it maximized and rolled up in each
// built-in skin (VX_TEST_OUT_DIR/demo/*.png).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "controls/skin_label.h"
#include "controls/skin_statusbar.h"
#include "demo/Unit1.h"
#include "form/caption_objects.h"
#include "form/velmora.h"
#include "menus/skin_menu.h"
#include "platform/win/modal.h"
#include "platform/backend/headless/headless.h"
#include "platform/framework/menus.h"
#include "platform/win/compositor.h"
#include "platform/win/display.h"
#include "skin/vxSkinData.h"
#include "tests/support/desktop.h"
#include "tests/support/picture.h"

namespace vx::test {
namespace {

class DemoWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    form = Application->CreateForm<demo::TForm1>();
  }
  void TearDown() override {
    ResetDesktop();
  }
  // Shows the window and lets the fade on show finish.
  void Show() {
    form->Show();
    screen.RunFor(300);
  }
  std::vector<uint32_t> WindowImage() {
    screen.Pump();
    std::vector<uint32_t> px;
    TSurfacePtr img = ComposeWindowImage(form->Handle());
    if (!img) return px;
    for (int y = 0; y < img->Height(); ++y)
      for (int x = 0; x < img->Width(); ++x) px.push_back(img->GetPixel(x, y));
    return px;
  }
  std::vector<uint32_t> ScreenPixels() {
    screen.Pump();
    const TSurfacePtr& s = ComposeScreen();
    std::vector<uint32_t> px;
    for (int y = 0; y < s->Height(); ++y)
      for (int x = 0; x < s->Width(); ++x) px.push_back(s->GetPixel(x, y));
    return px;
  }
  std::string OutPath(const std::string& name) {
    const std::string dir = std::string(VX_TEST_OUT_DIR) + "/demo";
    std::filesystem::create_directories(dir);
    return dir + "/" + name + ".png";
  }

  THeadlessScreen screen{1024, 720};
  demo::TForm1* form = nullptr;
};

TEST_F(DemoWindow, SkinnedAndCentredInTheWorkAreaOnFirstShow) {
  // Skinned while its components are made, before it is shown.
  EXPECT_EQ(form->vxSkinData1->SkinName, "Office2010_Silver");
  EXPECT_TRUE(form->vxVelmora1->SkinInUse());
  EXPECT_EQ(form->ClientWidth(), 617);
  EXPECT_EQ(form->ClientHeight(), 443);
  const TSize size{form->Width(), form->Height()};
  Show();
  // Not at its stored position (296, 208): centred in the 1024 x 680 work area.
  EXPECT_EQ(form->Left(), 512 - size.cx / 2);
  EXPECT_EQ(form->Top(), 340 - size.cy / 2);
  EXPECT_EQ(form->Width(), size.cx);
  EXPECT_EQ(form->ClientWidth(), 617);
  EXPECT_EQ(form->ClientHeight(), 443);
  // The fade on show of AnimationForAllWindows is over.
  EXPECT_FALSE(GetWindowLong(form->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED);
}

TEST_F(DemoWindow, SystemMenuOptions) {
  Show();
  // The options start as the skin data stores them.
  EXPECT_FALSE(form->Showicon1->Checked());
  EXPECT_EQ(form->Showlayeredborders1->Checked(), form->vxSkinData1->ShowLayeredBorders());
  EXPECT_EQ(form->AeroBlureffects1->Checked(), form->vxSkinData1->AeroBlurEnabled());
  EXPECT_TRUE(form->Showlayeredborders1->Checked());
  EXPECT_FALSE(form->Options1->Enabled());

  // "Show icon" twice gives the first picture back (ShowIconInEachSkin
  // looks at the icon itself).
  const std::vector<uint32_t> first = WindowImage();
  form->Showicon1->Click();
  EXPECT_TRUE(form->Showicon1->Checked());
  EXPECT_TRUE(form->vxVelmora1->ShowIcon());
  form->Showicon1->Click();
  EXPECT_FALSE(form->vxVelmora1->ShowIcon());
  EXPECT_EQ(WindowImage(), first);

  // The two skin data switches follow their check marks.
  form->Showlayeredborders1->Click();
  EXPECT_FALSE(form->Showlayeredborders1->Checked());
  EXPECT_FALSE(form->vxSkinData1->ShowLayeredBorders());
  form->AeroBlureffects1->Click();
  EXPECT_FALSE(form->AeroBlureffects1->Checked());
  EXPECT_FALSE(form->vxSkinData1->AeroBlurEnabled());
  form->AeroBlureffects1->Click();
  EXPECT_TRUE(form->vxSkinData1->AeroBlurEnabled());
}

// The program has an icon of its own (16 and 32 pixels), which its window
// hands to the desktop. "Show icon" puts it in the caption in place of the
// system-menu glyph, in each built-in skin; clicked again, the screen is
// back byte for byte.
TEST_F(DemoWindow, ShowIconInEachSkin) {
  ASSERT_EQ(form->Icon().Images().size(), 2u);
  const std::shared_ptr<const TIcon> small = form->Icon().ForSize(16), large = form->Icon().ForSize(32);
  ASSERT_EQ(small->Width(), 16);
  ASSERT_EQ(large->Width(), 32);
  Show();
  const TSurfacePtr windowIcon = GetWindowIcon(form->Handle());
  ASSERT_TRUE(windowIcon);
  ASSERT_EQ(windowIcon->Width(), 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(windowIcon->GetPixel(x, y), large->Pixels()[size_t(y * 32 + x)]);

  for (int skin = 0; skin < 3; ++skin) {
    SCOPED_TRACE(skin);
    form->vxSkinData1->SetSkinIndex(skin);
    screen.RunFor(100);
    const std::vector<uint32_t> first = ScreenPixels();
    form->Showicon1->Click();
    ASSERT_TRUE(form->vxVelmora1->ShowIcon());
    TvxActiveSkinObject* sys = form->vxVelmora1->Objects().FindObject("sysmenubutton");
    ASSERT_NE(sys, nullptr);
    const TRect r = form->vxVelmora1->FrameRectToScreen(sys->ObjectRect);
    EXPECT_EQ(r.Width(), 16);
    screen.Pump();
    const TIconShown shown = IconShown(*ComposeScreen(), r.Left, r.Top, *small);
    EXPECT_GT(shown.Opaque, 150);
    EXPECT_EQ(shown.Shown, shown.Opaque);
    screen.WriteScreenPng(OutPath("demo_" + form->vxSkinData1->SkinName + "_showicon"));
    form->Showicon1->Click();
    ASSERT_FALSE(form->vxVelmora1->ShowIcon());
    EXPECT_TRUE(ScreenPixels() == first);
  }
}

// "Show layered borders" and "AeroBlur effect" change what the screen shows:
// the shadow around the window comes and goes, and a striped window behind
// it shows through the shadow sharp or blurred.
TEST_F(DemoWindow, LayeredBorderAndBlurChangeTheScreen) {
  // Stripes under the whole demo window, put there first so it stays below.
  auto* back = new TForm(Application);
  back->SetBorderStyle(bsNone);
  back->SetBounds(0, 0, 1024, 680);
  back->OnPaint = [back](TObject*) {
    for (int x = 0; x < 1024; x += 4) {
      back->Canvas().Brush().SetColor(x % 8 ? clWhite : clBlack);
      back->Canvas().FillRect(TRect{x, 0, x + 4, 680});
    }
  };
  back->Show();
  Show();
  const TRect f = form->BoundsRect();
  // The band just left of the window, where the shadow lies.
  const TRect band{f.Left - 6, f.Top + 100, f.Left - 1, f.Top + 140};
  auto capture = [&] {
    screen.RunFor(50);
    const TSurfacePtr& s = screen.Screenshot();
    std::vector<uint32_t> px;
    for (int y = band.Top; y < band.Bottom; ++y)
      for (int x = band.Left; x < band.Right; ++x) px.push_back(s->GetPixel(x, y));
    return px;
  };
  screen.WriteScreenPng(OutPath("demo_layered_blur"));
  const auto blurred = capture();
  form->AeroBlureffects1->Click();
  const auto sharp = capture();
  screen.WriteScreenPng(OutPath("demo_layered_sharp"));
  form->Showlayeredborders1->Click();
  const auto bare = capture();
  screen.WriteScreenPng(OutPath("demo_layered_none"));
  EXPECT_NE(blurred, sharp);
  EXPECT_NE(sharp, bare);
  // Without the border the stripes show as painted.
  for (size_t i = 0; i < bare.size(); ++i) {
    const int x = band.Left + int(i) % band.Width();
    ASSERT_EQ(bare[i] & 0xFFFFFF, (x % 8) < 4 ? 0u : 0xFFFFFFu) << x;
  }
  // Both back: the picture is the first one again.
  form->Showlayeredborders1->Click();
  form->AeroBlureffects1->Click();
  EXPECT_EQ(capture(), blurred);
}

// Alt+Space opens the skinned system menu: the window commands that apply,
// the demo's options, then Close; "Show icon" chosen from it runs its handler.
TEST_F(DemoWindow, SystemMenuShowsTheOptionsBetweenTheWindowCommands) {
  Show();
  auto appRun = [](uint32_t ms) {
    TModalLoop loop;
    loop.RunFor(ms);
  };
  auto shown = [&] {
    std::vector<std::string> out;
    TvxSkinPopupWindow* p = form->vxVelmora1->SkinMenu()->Popup(0);
    for (int i = 0; p && i < p->ItemCount(); ++i) out.push_back(p->Items(i)->SourceItem()->Caption());
    return out;
  };
  screen.KeyDown(VK_MENU);
  screen.Press(VK_SPACE);
  screen.KeyUp(VK_MENU);
  appRun(1);
  ASSERT_TRUE(form->vxVelmora1->SkinMenu()->Visible());
  EXPECT_EQ(shown(), (std::vector<std::string>{"Mi&nimize", "Ma&ximize", "-Options-", "Show icon",
                                               "Show layered borders", "AeroBlur effect", "-", "Select skin...",
                                               "-", "&Close"}));
  screen.WriteScreenPng(OutPath("demo_system_menu"));
  // Opened by the keyboard, the first item is selected; Down twice passes the
  // header to "Show icon", then Enter.
  for (int i = 0; i < 2; ++i) {
    screen.Press(VK_DOWN);
    appRun(1);
  }
  screen.Press(VK_RETURN);
  appRun(1);
  EXPECT_FALSE(form->vxVelmora1->SkinMenu()->Visible());
  EXPECT_TRUE(form->Showicon1->Checked());
  EXPECT_TRUE(form->vxVelmora1->ShowIcon());
}

// A skin switch of the shown window repaints all of it: the screen equals the
// one of a window shown in that skin from the start, for each switch 0 to 1
// to 2 and back to 0.
TEST_F(DemoWindow, SkinSwitchGivesThePictureOfAWindowShownInThatSkin) {
  auto screenPixels = [&] {
    screen.Pump();
    const TSurfacePtr& s = ComposeScreen();
    std::vector<uint32_t> px;
    for (int y = 0; y < s->Height(); ++y)
      for (int x = 0; x < s->Width(); ++x) px.push_back(s->GetPixel(x, y));
    return px;
  };
  std::vector<std::vector<uint32_t>> fresh;
  for (int skin = 0; skin < 3; ++skin) {
    TearDown();
    form = Application->CreateForm<demo::TForm1>();
    form->vxSkinData1->SetSkinIndex(skin);
    Show();
    fresh.push_back(screenPixels());
  }
  TearDown();
  form = Application->CreateForm<demo::TForm1>();
  Show();
  for (int skin : {1, 2, 0}) {
    SCOPED_TRACE(skin);
    form->vxSkinData1->SetSkinIndex(skin);
    EXPECT_TRUE(screenPixels() == fresh[size_t(skin)]);
  }
}

// Maximized by a caption double click, restored, then rolled up, in each
// built-in skin.
TEST_F(DemoWindow, MaximizedAndRolledUpInEachSkin) {
  // These pictures are for looking at.
  Show();
  const TRect normal = form->BoundsRect();
  const TPoint caption{normal.Left + normal.Width() / 2, normal.Top + 8};
  for (int skin = 0; skin < 3; ++skin) {
    SCOPED_TRACE(skin);
    form->vxSkinData1->SetSkinIndex(skin);
    screen.RunFor(100);
    const std::string name = form->vxSkinData1->SkinName;
    screen.DoubleClick(caption);
    screen.RunFor(100);
    EXPECT_EQ(form->vxVelmora1->WindowState(), wsMaximized);
    EXPECT_EQ(form->BoundsRect(), (TRect{0, 0, 1024, 680}));
    screen.WriteScreenPng(OutPath("demo_" + name + "_maximized"));
    screen.DoubleClick({512, 8});
    screen.RunFor(100);
    EXPECT_EQ(form->BoundsRect(), normal);

    // The demo offers no roll-up button; the window itself rolls up all the same.
    form->vxVelmora1->SetBorderIcons(form->vxVelmora1->BorderIcons() | biRollUp);
    form->vxVelmora1->SetRollUp(true);
    screen.RunFor(100);
    EXPECT_EQ(form->Height(), form->vxVelmora1->GetMinHeight());
    screen.WriteScreenPng(OutPath("demo_" + name + "_rolledup"));
    form->vxVelmora1->SetRollUp(false);
    form->vxVelmora1->SetBorderIcons(biSystemMenu | biMinimize | biMaximize);
    screen.RunFor(100);
    EXPECT_EQ(form->BoundsRect(), normal);
  }
}

// The status bar at the bottom with its two panels and the size grip, in each
// built-in skin; the grip sizes the window and goes while it is maximized.
TEST_F(DemoWindow, StatusBarInEachSkin) {
  Show();
  TvxSkinStatusBar* bar = form->vxSkinStatusBar1;
  ASSERT_EQ(form->vxVelmora1->StatusBar(), bar);
  for (int skin = 0; skin < 3; ++skin) {
    SCOPED_TRACE(skin);
    form->vxSkinData1->SetSkinIndex(skin);
    screen.RunFor(100);
    EXPECT_NE(bar->DefIndex(), -1);
    EXPECT_NE(form->vxSkinStatusPanel1->DefIndex(), -1);
    EXPECT_EQ(bar->Align(), alBottom);
    EXPECT_EQ(bar->Height(), 21);
    EXPECT_EQ(bar->BoundsRect(), (TRect{0, form->ClientHeight() - 21, form->ClientWidth(), form->ClientHeight()}));
    EXPECT_EQ(form->vxSkinStatusPanel1->Width(), 120);
    EXPECT_EQ(form->vxSkinStatusPanel1->Left(), bar->ClientRect().Left);
    // The second panel fills the rest, up to the grip.
    const TRect grip = bar->GripRect();
    ASSERT_FALSE(grip.IsEmpty());
    EXPECT_EQ(form->vxSkinStatusPanel2->BoundsRect().Right, grip.Left);
    EXPECT_EQ(form->vxSkinStatusPanel2->BoundsRect().Left, form->vxSkinStatusPanel1->BoundsRect().Right);
    screen.WriteScreenPng(OutPath("demo_" + form->vxSkinData1->SkinName));
  }
  // The grip sizes the window.
  const TSize before{form->Width(), form->Height()};
  const TRect grip = bar->GripRect();
  const TPoint from = bar->ClientToScreen({grip.Left + grip.Width() / 2, grip.Top + grip.Height() / 2});
  screen.Drag(from, {from.X - 40, from.Y - 30}, 4);
  screen.RunFor(50);
  EXPECT_EQ(form->Width(), before.cx - 40);
  EXPECT_EQ(form->Height(), before.cy - 30);
  // Maximized: no grip; restored: the grip again.
  form->vxVelmora1->SetWindowState(wsMaximized);
  screen.RunFor(100);
  EXPECT_FALSE(bar->GripVisible());
  EXPECT_TRUE(bar->GripRect().IsEmpty());
  form->vxVelmora1->SetWindowState(wsNormal);
  screen.RunFor(100);
  EXPECT_TRUE(bar->GripVisible());
}

}  // namespace
}  // namespace vx::test

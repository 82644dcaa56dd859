// TvxSkinMenuButton: the menu zone, opening the popup and images menus and
// coming up again when they close, keys, and the plain look's two parts.
#include <string>
#include <vector>

#include "controls/skin_menubutton.h"
#include "menus/images_menu.h"
#include "menus/popup_menu.h"
#include "menus/skin_menu.h"
#include "platform/framework/menus.h"
#include "tests/controls/controls_fixture.h"

namespace vx::test {
namespace {

class MenuButtonTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    MakeForm(500, 400, true);
    skin = new TvxSkinData(form);
    velmora->SetSkinData(skin);
    menu = new TvxSkinPopupMenu(form);
    for (const char* c : {"One", "Two", "Three"}) {
      auto* it = new TMenuItem(form);
      it->SetCaption(c);
      menu->Items()->Add(it);
    }
  }
  // Each button adds to clicks on a click and appends "show" or "hide" to events as its menu opens
  // and closes, so tests can check both that opening is not a click and the order of the two
  // notices.
  TvxSkinMenuButton* NewButton(int x, int y, int w = 90, int h = 25) {
    auto* b = new TvxSkinMenuButton(form);
    b->SetParent(form);
    b->SetBounds(x, y, w, h);
    b->SetCaption("Menu");
    b->OnClick = [this](TObject*) { ++clicks; };
    b->OnShowTrackMenu = [this](TObject*) { events.push_back("show"); };
    b->OnHideTrackMenu = [this](TObject*) { events.push_back("hide"); };
    return b;
  }
  // The skin menu of the form's menu host; tests read its visibility, opener and popup windows
  // from it and close the menu through it.
  TvxSkinMenu* Engine() { return FindSkinMenuHost(form)->SkinMenu(); }
  TvxSkinData* skin = nullptr;
  TvxSkinPopupMenu* menu = nullptr;
  int clicks = 0;
  std::vector<std::string> events;
};

// Each case builds a fresh 90-pixel-wide button and asks InMenuZone about one x at y 10. In the
// plain track cases the zone is the right 15 pixels, so 90 - 15 = 75 is inside, 74 is outside, and
// the right edge at 90 still counts.
TEST_F(MenuButtonTest, MenuZone) {
  // The sectioned cases need the built-in skin loaded into the fixture's skin data before they
  // name "toolbutton" or "toolmenutrackbutton".
  LoadBuiltinSkin(*skin, 0);
  struct Case {
    const char* name;
    const char* section;  // nullptr: unskinned
    bool track;
    bool menu;
    int x;
    bool in;
  } cases[] = {
      {"no menu", nullptr, false, false, 45, false},
      {"the whole button without track mode", nullptr, false, true, 5, true},
      {"plain: the right 15 pixels", nullptr, true, true, 75, true},
      {"plain: left of them", nullptr, true, true, 74, false},
      {"plain: the right edge counts", nullptr, true, true, 90, true},
      {"tool section: the right 15 pixels", "toolbutton", true, true, 75, true},
      {"skinned: the track rectangle at the right end", "toolmenutrackbutton", true, true, 80, true},
      {"skinned: left of it", "toolmenutrackbutton", true, true, 70, false},
  };
  // The plain cases: a skin data of the button's own without a skin (else
  // it would follow the form's).
  auto* noSkin = new TvxSkinData(form);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* b = NewButton(10, 10);
    // Skinned cases set the skin section name before assigning the skin data, and set the bounds
    // again after both, with a height of 22.
    if (c.section) {
      b->SetSkinDataName(c.section);
      b->SetSkinData(skin);
      b->SetBounds(10, 10, 90, 22);
    } else {
      b->SetSkinData(noSkin);
    }
    b->SetTrackButtonMode(c.track);
    if (c.menu) b->SetSkinPopupMenu(menu);
    EXPECT_EQ(b->InMenuZone(c.x, 10), c.in);
    // Deleting each button before the next case keeps one case's button from sharing the form with
    // the next.
    delete b;
  }
}

// Without track mode the whole button is the menu zone, so a press at x 20 opens the menu instead
// of clicking.
TEST_F(MenuButtonTest, TheMenuOpensBelowAndTheButtonComesUpWhenItCloses) {
  auto* b = NewButton(20, 20);
  b->SetSkinPopupMenu(menu);
  ShowForm();
  screen.Click(ScreenOf(b, 20, 12));
  screen.Pump();
  ASSERT_TRUE(Engine()->Visible());
  EXPECT_EQ(Engine()->Opener(), b);
  EXPECT_TRUE(b->MenuTracking());
  EXPECT_TRUE(b->Down());
  EXPECT_TRUE(b->DroppedDown());
  TRect wr;
  GetWindowRect(Engine()->Popup(0)->Handle(), &wr);
  // The popup's top must sit exactly on the button's bottom edge: the button's screen top plus its
  // height.
  EXPECT_EQ(wr.Top, b->ClientToScreen({0, 0}).Y + b->Height());
  EXPECT_EQ(clicks, 0);  // opening is no click
  Engine()->CloseMenu();
  // Pumping after CloseMenu lets the close reach the button, which then clears its tracking, down
  // and dropped-down states and fires OnHideTrackMenu.
  screen.Pump();
  EXPECT_FALSE(b->MenuTracking());
  EXPECT_FALSE(b->Down());
  EXPECT_FALSE(b->DroppedDown());
  EXPECT_EQ(events, (std::vector<std::string>{"show", "hide"}));
}

// With track mode on, the button is 90 wide and the track part spans x 75 to 90. A press at 20 is
// therefore a plain click, and a press at 84 opens the menu without adding a click.
TEST_F(MenuButtonTest, InTrackModeAPressBesideTheTrackPartIsAPlainClick) {
  auto* b = NewButton(20, 20);
  b->SetSkinPopupMenu(menu);
  b->SetTrackButtonMode(true);
  ShowForm();
  screen.Click(ScreenOf(b, 20, 12));
  screen.Pump();
  EXPECT_FALSE(Engine()->Visible());
  EXPECT_EQ(clicks, 1);
  screen.Click(ScreenOf(b, 84, 12));
  screen.Pump();
  EXPECT_TRUE(Engine()->Visible());
  EXPECT_EQ(clicks, 1);
  Engine()->CloseMenu();
}

TEST_F(MenuButtonTest, SpaceOpensTheMenu) {
  auto* b = NewButton(20, 20);
  b->SetSkinPopupMenu(menu);
  ShowForm();
  b->SetFocus();
  // Space opens the menu just as a press in the menu zone does.
  screen.Press(VK_SPACE, U' ');
  screen.Pump();
  ASSERT_TRUE(Engine()->Visible());
  EXPECT_TRUE(b->MenuTracking());
  Engine()->CloseMenu();
  screen.Pump();
  // Enter clicks the button without opening anything.
  screen.Press(VK_RETURN, U'\r');
  screen.Pump();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(Engine()->Visible());
}

// The popup here has no items, so opening fails, and the button must not stay down or tracking.
TEST_F(MenuButtonTest, AMenuThatCannotOpenLeavesTheButtonUp) {
  auto* empty = new TvxSkinPopupMenu(form);
  auto* b = NewButton(20, 20);
  b->SetSkinPopupMenu(empty);
  ShowForm();
  screen.Click(ScreenOf(b, 20, 12));
  screen.Pump();
  EXPECT_FALSE(b->MenuTracking());
  EXPECT_FALSE(b->Down());
}

TEST_F(MenuButtonTest, ImagesMenuSelectionShowsOnTheButton) {
  // A 32 x 16 strip added to a 16 x 16 image list yields two images: the left half as image 0 and
  // the right half as image 1.
  TImageList images(16, 16);
  TBitmap strip(32, 16);
  strip.Canvas().Brush().SetColor(RGB(200, 30, 30));
  strip.Canvas().FillRect({0, 0, 16, 16});
  strip.Canvas().Brush().SetColor(RGB(30, 30, 200));
  strip.Canvas().FillRect({16, 0, 32, 16});
  images.Add(strip);
  auto* im = new TvxSkinImagesMenu(form);
  im->SetImages(&images);
  for (int i = 0; i < 2; ++i) im->AddItem()->SetImageIndex(i);
  // Item 1 is selected before the button is shown, so the button first draws the right-hand image.
  im->SetItemIndex(1);
  auto* b = NewButton(20, 20, 60, 30);
  b->SetCaption("");
  b->SetSkinImagesMenu(im);
  b->SetUseImagesMenuImage(true);
  ShowForm();
  // The 16 x 16 image is centred in the 60 x 30 button. Its left column is (60 - 16) / 2 = 22 and
  // its rows run from (30 - 16) / 2 = 7 to 22, so (22, 15) lies inside it.
  EXPECT_EQ(At(b, 22, 15), RGB(30, 30, 200));  // the selected image, centred
  screen.Click(ScreenOf(b, 20, 12));
  screen.Pump();
  ASSERT_NE(im->PopupWindow(), nullptr);
  EXPECT_TRUE(b->MenuTracking());
  im->SetItemIndex(0);
  // Changing the selection to 0 and then closing the popup must redraw the button with image 0 and
  // release it.
  im->ClosePopup(true);
  screen.Pump();
  EXPECT_FALSE(b->MenuTracking());
  EXPECT_FALSE(b->Down());
  EXPECT_EQ(At(b, 22, 15), RGB(200, 30, 30));
  // The images menu is detached before it is deleted, so the button no longer refers to it.
  b->SetSkinImagesMenu(nullptr);
  delete im;
}

// The plain look splits the 90-pixel button at x 75. (30, 3) samples the main part and (80, 3)
// samples the track part; both read the face colour when idle and the hot colour under the mouse.
TEST_F(MenuButtonTest, PlainTrackModeFillsItsTwoParts) {
  auto* b = NewButton(20, 20);
  b->SetSkinPopupMenu(menu);
  b->SetTrackButtonMode(true);
  b->SetCanFocused(false);  // a focused button looks hot
  ShowForm();
  const TColor face = ColorToRGB(clBtnFace), hot = 0x00D2BDB6, down = 0x00B59385;
  EXPECT_EQ(At(b, 30, 3), face);
  EXPECT_EQ(At(b, 80, 3), face);
  screen.MoveTo(ScreenOf(b, 30, 12));
  screen.Pump();
  EXPECT_EQ(At(b, 30, 3), hot);
  EXPECT_EQ(At(b, 80, 3), hot);
  // The top-left pixel of the track part carries its own frame colour while the button is hot.
  EXPECT_EQ(At(b, 75, 0), ColorToRGB(0x800000));  // the track part framed on its own
  // A press in the track part shows only that part in the down colour; the main part stays hot.
  screen.Click(ScreenOf(b, 84, 12));
  screen.Pump();
  EXPECT_EQ(At(b, 30, 3), hot);
  EXPECT_EQ(At(b, 80, 3), down);
  Engine()->CloseMenu();
}

}  // namespace
}  // namespace vx::test

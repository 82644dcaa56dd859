// The press behaviour both skin button kinds share (TvxSkinButton, windowed,
// and TvxSkinSpeedButton, windowless): a click handler that frees its button
// at each point where the press clicks, and groups that stay within a kind;
// the menu part of their menu variants with either menu, and a handler that
// frees the button while its menu opens or closes.
#include <string>
#include <type_traits>
#include <vector>

#include "controls/skin_button.h"
#include "controls/skin_menubutton.h"
#include "controls/skin_speedbutton.h"
#include "menus/images_menu.h"
#include "menus/popup_menu.h"
#include "menus/skin_menu.h"
#include "platform/framework/menus.h"
#include "tests/controls/controls_fixture.h"

namespace vx::test {
namespace {

template <class B>
class PressTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    MakeForm();
  }
  B* NewButton(int x, int y) {
    auto* b = new B(form);
    b->SetParent(form);
    b->SetBounds(x, y, 75, 25);
    return b;
  }
  TPoint Center(TControl* c) { return ScreenOf(c, c->Width() / 2, c->Height() / 2); }
};

using ButtonKinds = ::testing::Types<TvxSkinButton, TvxSkinSpeedButton>;
TYPED_TEST_SUITE(PressTest, ButtonKinds);

// Each way a press clicks, with a handler that frees the button: the press
// stops there, the button goes, and the form goes on taking input.
TYPED_TEST(PressTest, AClickThatFreesItsButtonEndsThePress) {
  struct Case {
    std::string name;
    void (*setup)(TypeParam* b);
    int runMs;         // held this long before the release
    bool freedOnDown;  // the click comes with the press itself
  };
  const std::vector<Case> cases = {
      {"plain: the release clicks", [](TypeParam*) {}, 0, false},
      {"toggle: the press that checks clicks", [](TypeParam* b) { b->SetCheckedMode(true); }, 0, true},
      {"toggle: the release that unchecks clicks",
       [](TypeParam* b) {
         b->SetCheckedMode(true);
         b->SetDown(true);
       },
       0, false},
      {"grouped: the press clicks", [](TypeParam* b) { b->SetGroupIndex(1); }, 0, true},
      {"grouped with all up: the release of a down button clicks",
       [](TypeParam* b) {
         b->SetGroupIndex(1);
         b->SetAllowAllUp(true);
         b->SetDown(true);
       },
       0, false},
      {"repeat: the first repeat clicks while held",
       [](TypeParam* b) {
         b->SetRepeatMode(true);
         b->SetRepeatInterval(50);
       },
       600, true},
  };
  this->ShowForm();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto* b = this->NewButton(20, 20);
    k.setup(b);
    int clicks = 0;
    b->OnClick = [&clicks](TObject* sender) {
      ++clicks;
      static_cast<TComponent*>(sender)->Free();
    };
    const TWeakRef<TypeParam> weak(b);
    this->screen.MoveTo(this->Center(b));
    this->screen.Down();
    this->screen.Pump();
    if (k.runMs) this->screen.RunFor(uint32_t(k.runMs));
    EXPECT_EQ(weak.get() == nullptr, k.freedOnDown);
    this->screen.Up();
    this->screen.Pump();
    this->screen.RunFor(700);  // no repeat tick of a freed button
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_EQ(clicks, 1);
  }
  // The form still presses a button of the kind.
  auto* last = this->NewButton(20, 60);
  int clicks = 0;
  last->OnClick = [&clicks](TObject*) { ++clicks; };
  this->screen.Click(this->Center(last));
  this->screen.Pump();
  EXPECT_EQ(clicks, 1);
}

// A group releases the down buttons of its own kind only; toggles and plain
// buttons are no members of any group.
TYPED_TEST(PressTest, AGroupReleasesOnlyItsOwnKindOfButton) {
  using Other = std::conditional_t<std::is_same_v<TypeParam, TvxSkinButton>, TvxSkinSpeedButton, TvxSkinButton>;
  auto* a = this->NewButton(20, 20);
  auto* b = this->NewButton(20, 60);
  auto* other = new Other(this->form);
  other->SetParent(this->form);
  other->SetBounds(120, 20, 75, 25);
  auto* toggle = this->NewButton(20, 100);
  for (auto* x : {a, b}) x->SetGroupIndex(1);
  other->SetGroupIndex(1);
  toggle->SetCheckedMode(true);
  this->ShowForm();
  a->SetDown(true);
  other->SetDown(true);
  toggle->SetDown(true);
  this->screen.Click(this->Center(b));
  this->screen.Pump();
  EXPECT_TRUE(b->Down());
  EXPECT_FALSE(a->Down());
  EXPECT_TRUE(other->Down());
  EXPECT_TRUE(toggle->Down());
  // SetDown releases the group just as a press does.
  a->SetDown(true);
  EXPECT_FALSE(b->Down());
  EXPECT_TRUE(other->Down());
}

template <class B>
class MenuPartTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    MakeForm(500, 400, true);
    velmora->SetSkinData(new TvxSkinData(form));
    popup = new TvxSkinPopupMenu(form);
    for (const char* c : {"One", "Two"}) {
      auto* it = new TMenuItem(form);
      it->SetCaption(c);
      popup->Items()->Add(it);
    }
    images = new TvxSkinImagesMenu(form);
    imageList = new TImageList(16, 16);
    TBitmap strip(32, 16);
    imageList->Add(strip);
    images->SetImages(imageList);
    for (int i = 0; i < 2; ++i) images->AddItem()->SetImageIndex(i);
  }
  void TearDown() override {
    ControlsTest::TearDown();
    delete imageList;
  }
  B* NewButton() {
    auto* b = new B(form);
    b->SetParent(form);
    b->SetBounds(20, 20, 90, 25);
    return b;
  }
  // Whether the menu the button opened is shown.
  bool MenuShown(bool byImages) {
    if (byImages) return images->PopupWindow() != nullptr;
    TvxSkinMenu* engine = FindSkinMenuHost(form)->SkinMenu();
    return engine->Visible();
  }
  void CloseMenu(bool byImages) {
    if (byImages) {
      images->ClosePopup(true);
    } else {
      FindSkinMenuHost(form)->SkinMenu()->CloseMenu();
    }
    screen.Pump();
  }
  TvxSkinPopupMenu* popup = nullptr;
  TvxSkinImagesMenu* images = nullptr;
  TImageList* imageList = nullptr;
};

using MenuButtonKinds = ::testing::Types<TvxSkinMenuButton, TvxSkinMenuSpeedButton>;
TYPED_TEST_SUITE(MenuPartTest, MenuButtonKinds);

// Either menu opens below the button, which stays down while the menu is
// shown and comes up, with its hide event, when it closes.
TYPED_TEST(MenuPartTest, TheButtonStaysDownWhileEitherMenuIsShown) {
  this->ShowForm();
  for (bool byImages : {false, true}) {
    SCOPED_TRACE(byImages ? "images menu" : "popup menu");
    auto* b = this->NewButton();
    if (byImages) {
      b->SetSkinImagesMenu(this->images);
    } else {
      b->SetSkinPopupMenu(this->popup);
    }
    std::vector<std::string> events;
    b->OnShowTrackMenu = [&](TObject*) { events.push_back("show"); };
    b->OnHideTrackMenu = [&](TObject*) { events.push_back("hide"); };
    int clicks = 0;
    b->OnClick = [&](TObject*) { ++clicks; };
    this->screen.Click(this->ScreenOf(b, 30, 12));
    this->screen.Pump();
    EXPECT_TRUE(this->MenuShown(byImages));
    EXPECT_TRUE(b->MenuTracking());
    EXPECT_TRUE(b->Down());
    EXPECT_TRUE(b->DroppedDown());
    this->CloseMenu(byImages);
    EXPECT_FALSE(b->MenuTracking());
    EXPECT_FALSE(b->Down());
    EXPECT_FALSE(b->DroppedDown());
    EXPECT_EQ(events, (std::vector<std::string>{"show", "hide"}));
    EXPECT_EQ(clicks, 0);  // opening a menu is no click
    if (byImages) b->SetSkinImagesMenu(nullptr);
    delete b;
  }
}

// A handler that frees the button while its menu opens or closes: the menu
// part stops there and nothing more reaches the button.
TYPED_TEST(MenuPartTest, AHandlerThatFreesTheButtonEndsTheMenuPart) {
  this->ShowForm();
  for (bool byImages : {false, true}) {
    for (bool onShow : {true, false}) {
      SCOPED_TRACE(std::string(byImages ? "images menu, " : "popup menu, ") + (onShow ? "on show" : "on hide"));
      auto* b = this->NewButton();
      if (byImages) {
        b->SetSkinImagesMenu(this->images);
      } else {
        b->SetSkinPopupMenu(this->popup);
      }
      auto freeIt = [](TObject* sender) { static_cast<TComponent*>(sender)->Free(); };
      (onShow ? b->OnShowTrackMenu : b->OnHideTrackMenu) = freeIt;
      const TWeakRef<TypeParam> weak(b);
      this->screen.Click(this->ScreenOf(b, 30, 12));
      this->screen.Pump();
      EXPECT_EQ(weak.get() == nullptr, onShow);
      if (onShow) {
        // Freed as it opened: no menu is shown for it.
        EXPECT_FALSE(this->MenuShown(byImages));
      } else {
        ASSERT_TRUE(this->MenuShown(byImages));
        this->CloseMenu(byImages);
      }
      EXPECT_EQ(weak.get(), nullptr);
      this->screen.MoveTo({300, 300});
      this->screen.Pump();
    }
  }
}

}  // namespace
}  // namespace vx::test

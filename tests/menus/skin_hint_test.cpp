// The skinned hint: line separators, the cursor height, size and placement in
// the work area, the skinned frame, rich hints, alpha, direct hints on the
// manual clock, and which component's settings a hint window uses.
#include <memory>

#include "menus/skin_hint.h"
#include "platform/gfx/imagelist.h"
#include "platform/gfx/font.h"
#include "tests/menus/menu_fixture.h"
#include "tests/support/picture.h"

namespace vx::test {
namespace {

TEST(HintText, SeparatorsBecomeLineBreaksInOnePass) {
  struct Case {
    const char* text;
    const char* separator;
    const char* expected;
  };
  const Case cases[] = {
      {"First@Second", "@", "First\n\rSecond"},
      {"a@@b@", "@", "a\n\r\n\rb\n\r"},
      {"no separator", "@", "no separator"},
      {"a@b", "", "a@b"},             // empty: none
      {"a\nb\nc", "\n", "a\n\rb\n\rc"},  // holds a line feed: one pass, no endless loop
      {"a\rb", "\r", "a\n\rb"},
      {"x--y----z", "--", "x\n\ry\n\r\n\rz"},
  };
  for (const Case& c : cases) EXPECT_EQ(PrepareHintText(c.text, c.separator), c.expected) << c.text;
}

TEST(HintText, CursorShapeHeight) {
  THeadlessScreen screen(800, 600);
  const int system = GetSystemMetrics(SM_CYCURSOR);
  // 32 x 32 AND mask (4 bytes a row), optionally with a 32-row XOR image below.
  auto mask = [](int opaqueRows, int xorRows, bool withXor, int hotY) {
    TvxCursorMask m;
    m.Width = 32;
    m.Height = withXor ? 64 : 32;
    m.BytesPerRow = 4;
    m.HotSpotY = hotY;
    m.Bits.assign(size_t(4 * m.Height), 0x00);
    for (int y = 0; y < 32; ++y)
      for (int b = 0; b < 4; ++b) m.Bits[size_t(y * 4 + b)] = y < opaqueRows ? (b == 0 ? 0x0F : 0xFF) : 0xFF;
    for (int y = 0; withXor && y < 32; ++y)
      for (int b = 0; b < 4; ++b) m.Bits[size_t((32 + y) * 4 + b)] = y < xorRows ? 0x80 : 0x00;
    return m;
  };
  struct Case {
    const char* name;
    TvxCursorMask m;
    int expected;
  };
  TvxCursorMask shortBits = mask(20, 0, false, 0);
  shortBits.Bits.resize(10);
  const Case cases[] = {
      {"AND rows 0..19 opaque", mask(20, 0, false, 0), 19},
      {"hot spot subtracts", mask(20, 0, false, 5), 14},
      {"transparent AND, XOR rows 0..9", mask(0, 10, true, 2), 7},
      {"nothing visible", mask(0, 0, true, 0), system},
      {"transparent AND without XOR", mask(0, 0, false, 0), system},
      {"short mask data", shortBits, system},
  };
  for (const Case& c : cases) EXPECT_EQ(CursorShapeHeightOf(&c.m), c.expected) << c.name;
  EXPECT_EQ(CursorShapeHeightOf(nullptr), system);
}

class HintTest : public MenuTest {
 protected:
  void MakeHintForm() {
    MakeForm();
    Application->SetMainForm(form);
    hint = new TvxSkinHint(form);
    window = hint->HintWindow();
  }
  TRect WindowRect() {
    TRect r;
    GetWindowRect(window->Handle(), &r);
    return r;
  }
  TvxSkinHint* hint = nullptr;
  TvxSkinHintWindow* window = nullptr;
};

// Test font, height 13: 6 pixels a character, 13 a line.
TEST_F(HintTest, TwoLineHintAndItsFlipAtTheScreenCorner) {
  MakeHintForm();
  struct Case {
    const char* name;
    TPoint at;
    TRect expected;
  };
  // "First" and "Second" on two lines: 36 x 26, plus 4 for the plain frame.
  const Case cases[] = {
      {"room", {100, 100}, {100, 100, 140, 130}},
      {"bottom-right corner", {790, 550}, {748, 518, 788, 548}},
      {"right edge", {780, 100}, {738, 100, 778, 130}},
      {"bottom edge", {100, 540}, {100, 508, 140, 538}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window->ActivateHint({c.at.X, c.at.Y, c.at.X, c.at.Y}, "First@Second");
    screen.Pump();
    EXPECT_TRUE(window->Showing());
    EXPECT_EQ(window->Caption(), "First\n\rSecond");
    EXPECT_EQ(WindowRect(), c.expected);
    EXPECT_FALSE(window->RichLayout());
  }
  // The two lines are drawn one below the other.
  const TRect r = WindowRect();
  EXPECT_NE(ScreenColor({r.Left + 3, r.Top + 2 + 6}), ColorToRGB(clInfoBk));
  EXPECT_NE(ScreenColor({r.Left + 3, r.Top + 2 + 13 + 6}), ColorToRGB(clInfoBk));
  EXPECT_EQ(ScreenColor({r.Left, r.Top}), ColorToRGB(clBtnShadow));
}

TEST_F(HintTest, SkinnedSizeAndNarrowPictures) {
  MakeHintForm();
  TvxSkinData* sd = UseFixtureSkin();
  hint->SetSkinData(sd);
  // Fixture hint picture 30 x 30, client 4..26, corners at 4 and 26: text
  // "Hi" (12 x 13) gives 12 + 4 + 4 + 5 by 13 + 4 + 4.
  window->ActivateHint({100, 100, 100, 100}, "Hi");
  ASSERT_NE(window->Def(), nullptr);
  EXPECT_EQ(WindowRect(), (TRect{100, 100, 125, 121}));
  EXPECT_EQ(window->HintClientRect(), (TRect{4, 4, 21, 17}));
  EXPECT_EQ(window->NewRTPoint(), (TPoint{21, 4}));
  // A narrow picture (right corners at 8): the window grows until the right
  // corners do not cross the left ones.
  sd->HintWindow.righttoppoint.X = 8;
  sd->HintWindow.rightbottompoint.X = 8;
  window->ActivateHint({100, 100, 100, 100}, "i");
  EXPECT_GE(window->NewRTPoint().X, window->NewLTPoint().X);
  EXPECT_GE(window->NewRBPoint().X, window->NewLBPoint().X);
  EXPECT_EQ(window->NewRTPoint().X, 4);
  // A skin without a hint picture gives the plain look.
  sd->HintWindow.windowpictureindex = -1;
  window->ActivateHint({100, 100, 100, 100}, "Hi");
  EXPECT_EQ(window->Def(), nullptr);
  EXPECT_EQ(WindowRect(), (TRect{100, 100, 116, 117}));
}

TEST_F(HintTest, RichHintWithTitleAndImage) {
  MakeHintForm();
  TImageList images(16, 16);
  TBitmap b;
  b.SetSize(16, 16);
  b.Canvas().Brush().SetColor(RGB(200, 30, 30));
  b.Canvas().FillRect({0, 0, 16, 16});
  images.Add(b);
  struct Case {
    const char* name;
    const char* title;
    int index;
    bool rich;
    TSize size;
  };
  // Body "Body" 24 x 13; title "Title" 30 x 13.
  const Case cases[] = {
      {"title and image", "Title", 0, true, {30 + 26 + 4, 36 + 4}},
      {"title only", "Title", -1, true, {30 + 4, 36 + 4}},
      {"image only", "", 0, true, {24 + 26 + 4, 16 + 5 + 4}},
      {"bad image index", "", 7, false, {24 + 4, 13 + 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hint->SetTitle(c.title, &images, c.index);
    window->ActivateHint({100, 100, 100, 100}, "Body");
    EXPECT_EQ(window->RichLayout(), c.rich);
    const TRect r = WindowRect();
    EXPECT_EQ(r.Width(), c.size.cx);
    EXPECT_EQ(r.Height(), c.size.cy);
  }
  hint->SetTitle("Title", &images, 0);
  window->ActivateHint({100, 100, 100, 100}, "Body");
  EXPECT_EQ(ScreenColor({100 + 2 + 4, 100 + 2 + 13 + 5 + 4}), RGB(200, 30, 30));  // the image under the title
}

TEST_F(HintTest, AlphaSettings) {
  MakeHintForm();
  struct Case {
    bool blend, animation;
    int value;
    bool layered;
    int alpha;
  };
  for (const Case c : {Case{true, false, 0, true, 0}, Case{true, true, 180, true, 180}, Case{false, false, 0, false, 255},
                       Case{true, false, 90, true, 90}}) {
    SCOPED_TRACE(std::to_string(c.blend) + " " + std::to_string(c.animation) + " " + std::to_string(c.value));
    hint->SetAlphaBlend(c.blend);
    hint->SetAlphaBlendAnimation(c.animation);
    hint->SetAlphaBlendValue(uint8_t(c.value));
    window->ActivateHint({100, 100, 100, 100}, "Hi");
    EXPECT_EQ(window->Layered(), c.layered);
    EXPECT_EQ((GetWindowLong(window->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED) != 0, c.layered);
    if (c.layered) {
      BYTE a = 0;
      ASSERT_TRUE(GetLayeredWindowAttributes(window->Handle(), nullptr, &a, nullptr));
      EXPECT_EQ(a, c.alpha);
    }
  }
}

TEST_F(HintTest, DirectHintsFollowThePausesAndFreeTheirTimer) {
  MakeHintForm();
  Application->SetHintPause(500);
  Application->SetHintHidePause(2500);
  screen.MoveTo({300, 200});
  Run(10);
  hint->ShowHintText("First");
  Run(300);
  hint->ShowHintText("Tip");  // replaces the pending one
  Run(450);
  EXPECT_FALSE(window->Showing());
  Run(100);
  ASSERT_TRUE(window->Showing());
  EXPECT_EQ(window->Caption(), "Tip");
  EXPECT_EQ(WindowRect().TopLeft(), (TPoint{300, 200 + CursorShapeHeight()}));
  hint->SetTitle("T", nullptr, -1);
  Run(2400);
  EXPECT_TRUE(window->Showing());
  Run(200);  // the hide tick frees its own timer
  EXPECT_FALSE(window->Showing());
  EXPECT_FALSE(hint->HintTimerActive());
  EXPECT_EQ(hint->Title(), "");
  // Freed while a direct hint is pending: nothing fires afterwards.
  hint->ShowHintText("Later");
  delete hint;
  Run(1000);
}

TEST_F(HintTest, OnlyAnActiveHintOfTheMainFormIsUsed) {
  MakeHintForm();
  auto* second = new TvxSkinHint(form);
  // The newest active one is the application's handler; switching it on
  // switches the others off.
  second->SetActive(false);
  hint->SetActive(true);
  EXPECT_FALSE(second->Active());
  EXPECT_EQ(TvxSkinHint::FindActive(), hint);
  second->SetActive(true);
  EXPECT_FALSE(hint->Active());
  EXPECT_EQ(TvxSkinHint::FindActive(), second);
  // The application's hint window is a skinned one; with no active component
  // it shows nothing.
  auto* appWindow = dynamic_cast<TvxSkinHintWindow*>(Application->HintWindow());
  ASSERT_NE(appWindow, nullptr);
  second->SetActive(false);
  appWindow->ActivateHint({100, 100, 100, 100}, "Nothing");
  EXPECT_FALSE(appWindow->Showing());
  Application->SetMainForm(nullptr);
  second->SetActive(true);
  appWindow->ActivateHint({100, 100, 100, 100}, "Nothing");
  EXPECT_FALSE(appWindow->Showing());
  // When the last one goes the application gets its plain hint window back.
  delete second;
  delete hint;
  EXPECT_EQ(dynamic_cast<TvxSkinHintWindow*>(Application->HintWindow()), nullptr);
}

// The application's own hints: the control's title comes through the
// component's handler, then the user's OnShowHint runs.
TEST_F(HintTest, ApplicationHintsTakeTheControlsTitle) {
  MakeHintForm();
  class TTitled : public TCustomControl, public IvxHintSource {
   public:
    using TCustomControl::TCustomControl;
    std::string HintTitle() const override { return "Title"; }
    int HintImageIndex() const override { return -1; }
    TImageList* HintImageList() const override { return nullptr; }
  };
  auto* c = new TTitled(form);
  c->SetParent(form);
  c->SetBounds(50, 50, 100, 40);
  c->SetHint("Body@Second");
  c->SetShowHint(true);
  int userCalls = 0;
  hint->OnShowHint = [&](std::string& text, bool&, THintInfo& info) {
    ++userCalls;
    EXPECT_EQ(info.HintControl, c);
    EXPECT_EQ(text, "Body@Second");
  };
  screen.MoveTo(c->ClientToScreen({10, 10}));
  Run(Application->HintPause() + 50);
  auto* w = dynamic_cast<TvxSkinHintWindow*>(Application->HintWindow());
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->Showing());
  EXPECT_EQ(userCalls, 1);
  EXPECT_TRUE(w->RichLayout());
  EXPECT_EQ(w->Caption(), "Body\n\rSecond");
  EXPECT_EQ(hint->Title(), "Title");
}

TEST_F(HintTest, ScreenshotOfATwoLineHint) {
  SetTestFontForAll(false);  // pictures to look at: the installed fonts
  for (int skin = 0; skin < BuiltinSkinCount(); ++skin) {
    MakeHintForm();
    hint->SetSkinData(UseBuiltinSkin(skin));
    window->ActivateHint({200, 200, 200, 200}, "You can add any count of buttons!@Use TvxRibbon.Buttons property");
    Shot("hint-builtin-" + std::to_string(skin));
    // The text stands on two lines inside the skinned client, and the frame
    // around it is drawn from the skin, not left in one colour.
    SCOPED_TRACE(skin);
    const TRect w = WindowRect();
    const TRect client = window->HintClientRect().Offset(w.Left, w.Top);
    const std::vector<TInkBand> lines = InkBands(*screen.Screenshot(), client);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_GE(lines[1].Top - lines[0].Bottom, 1);
    EXPECT_GT(DistinctColors(*screen.Screenshot(), {w.Left, w.Top, w.Right, client.Top}), 1);
    delete form;
  }
}

}  // namespace
}  // namespace vx::test

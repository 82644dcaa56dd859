// The quick buttons on the top window of a full-border form (the example skin
// examples/skins/fullborder): their rectangles on the top strip, pressing and
// releasing across them, the click's sender, a disabled button, presses that
// must not drag the form, the hint, the menu below a button, the border going
// inactive, the right button and the row's pixels keeping the strip's alpha.
#include <functional>

#include "form/caption_objects.h"
#include "form/layer_border.h"
#include "form/quick_buttons.h"
#include "menus/popup_menu.h"
#include "menus/skin_hint.h"
#include "menus/skin_menu.h"
#include "platform/framework/imglist.h"
#include "platform/framework/menus.h"
#include "platform/win/window.h"
#include "raster/vx_bitmap.h"
#include "skin/vxSkinData.h"
#include "tests/form/form_fixture.h"

namespace vx::test {
namespace {

constexpr TColor kImage[3] = {RGB(200, 40, 40), RGB(40, 180, 40), RGB(40, 40, 200)};
constexpr TColor kKey = RGB(255, 0, 255);

// The form stands at (100, 100) with 300 x 200; the top window covers
// (90, 64)-(410, 100) and the caption starts at 10 on it, so the row of
// 16 x 16 images starts at 15 and y = 6 + 15 - 8 - 2 = 11.
class FullBorderQuickTest : public FormFixture {
 public:
  // Items: 0 (image 1, hint "Hint1"), 1 (image 0, disabled), 2 (image 2).
  // The images are flat colours with their left 4 columns clear.
  void Make() {
    MakeForm(300, 200);
    sd = AttachSkinData();
    sd->LoadFromFile(std::string(VX_SOURCE_DIR) + "/examples/skins/fullborder/skin.ini");
    images = new TCustomImageList(form, 16, 16);
    for (TColor c : kImage) {
      TBitmap b;
      b.SetSize(16, 16);
      b.Canvas().Brush().SetColor(kKey);
      b.Canvas().FillRect({0, 0, 16, 16});
      b.Canvas().Brush().SetColor(c);
      b.Canvas().FillRect({4, 0, 16, 16});
      images->AddMasked(b, kKey);
    }
    TvxQuickButtonItems& items = velmora->QuickButtons();
    items.BeginUpdate();
    items.Add()->SetImageIndex(1);
    items.Items(0)->SetHint("Hint1");
    items.Add()->SetImageIndex(0);
    items.Items(1)->SetEnabled(false);
    items.Add()->SetImageIndex(2);
    items.EndUpdate();
    for (int i = 0; i < 3; ++i)
      items.Items(i)->OnClick = [this, i](TvxSkinCaptionObject* sender) {
        clicks.push_back(i);
        senders.push_back(sender);
      };
    velmora->SetQuickImageList(images);
    ShowForm();
    ASSERT_TRUE(form->Active());
    ASSERT_TRUE(velmora->FullBorderMode());
    cap = velmora->CaptionObject();
    ASSERT_NE(cap, nullptr);
  }
  TvxFormLayerBorder& Border() { return velmora->LayerBorder(); }
  TvxQuickButtonItem* Item(int i) { return velmora->QuickButtons().Items(i); }
  TRect Top() {
    TRect r;
    GetWindowRect(Border().Window(lkTop), &r);
    return r;
  }
  // Screen points: a button's centre, the caption right of the row, the client.
  TPoint At(const std::string& where) {
    const TRect top = Top();
    if (where == "caption") return {top.Left + 150, top.Top + 21};
    if (where == "client") return {250, 200};
    if (where == "outside") return {700, 500};
    const TRect r = Item(where[0] - '0')->ItemRect;
    return {top.Left + (r.Left + r.Right) / 2, top.Top + (r.Top + r.Bottom) / 2};
  }
  void MoveTo(const std::string& where) {
    screen.MoveTo(At(where));
    screen.Pump();
  }

  TvxSkinData* sd = nullptr;
  TCustomImageList* images = nullptr;
  TvxSkinCaptionObject* cap = nullptr;
  std::vector<int> clicks;
  std::vector<TvxSkinCaptionObject*> senders;
};

TEST_F(FullBorderQuickTest, RowOnTheTopStripAndWhereTheCaptionDrags) {
  struct Case {
    const char* name;
    std::function<void(FullBorderQuickTest&)> change;
    TRect first, third;
    int rowEnd;  // the first top-strip column that drags the form
  } cases[] = {
      {"three buttons 5 pixels in", {}, {15, 11, 35, 31}, {63, 11, 83, 31}, 83},
      {"the middle one hidden", [](FullBorderQuickTest& t) { t.Item(1)->SetVisible(false); },
       {15, 11, 35, 31}, {39, 11, 59, 31}, 59},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Make();
    if (c.change) c.change(*this);
    screen.Pump();
    EXPECT_EQ(Item(0)->ItemRect, c.first);
    EXPECT_EQ(Item(2)->ItemRect, c.third);
    EXPECT_EQ(cap->QuickRowRight(true), c.rowEnd);
    // The caption answers the caption code on the row too.
    const TRect top = Top();
    EXPECT_EQ(Border().HitCode(lkTop, {top.Left + 20, top.Top + 20}), lhCaption);
    // A drag from the row moves nothing, one from right of it moves the form.
    for (int x : {c.first.Left + 1, c.rowEnd - 1, c.rowEnd + 1}) {
      SCOPED_TRACE(x);
      const TRect before = form->BoundsRect();
      screen.Drag({top.Left + x, top.Top + 20}, {top.Left + x + 30, top.Top + 40});
      screen.Pump();
      const bool moved = form->BoundsRect() != before;
      EXPECT_EQ(moved, x >= c.rowEnd);
      if (moved) form->SetBounds(100, 100, 300, 200);
      screen.Pump();
    }
    // No drag leaves a press behind.
    EXPECT_EQ(Border().PressedIndex(), -1);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Item(i)->Down) << i;
    delete form;
    form = nullptr;
    screen.Pump();
  }
}

TEST_F(FullBorderQuickTest, PressAndReleaseAcrossButtons) {
  struct Case {
    const char* name;
    const char* press;
    std::vector<const char*> moves;
    std::vector<int> clicks;
  } cases[] = {
      {"click", "0", {}, {0}},
      {"click the third", "2", {}, {2}},
      {"released over another button", "0", {"2"}, {}},
      {"off every button and released", "0", {"caption"}, {}},
      {"off the window and released", "0", {"outside"}, {}},
      {"off the window and back", "0", {"outside", "0"}, {0}},
      {"a disabled button", "1", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Make();
    const int pressed = c.press[0] - '0';
    const bool enabled = Item(pressed)->Enabled();
    MoveTo(c.press);
    EXPECT_EQ(Item(pressed)->Hot, enabled);
    screen.Down();
    screen.Pump();
    EXPECT_EQ(Item(pressed)->Down, enabled);
    // A held button keeps the mouse on the top window until its release.
    if (enabled) {
      EXPECT_EQ(GetCapture(), Border().Window(lkTop));
    }
    for (const char* move : c.moves) {
      MoveTo(move);
      EXPECT_EQ(Item(pressed)->Hot, std::string(move) == c.press) << move;
      EXPECT_TRUE(Item(pressed)->Down) << move;
      for (int i = 0; i < 3; ++i) {
        if (i != pressed) {
          EXPECT_FALSE(Item(i)->Hot) << move;
        }
      }
    }
    screen.Up();
    screen.Pump();
    EXPECT_EQ(clicks, c.clicks);
    for (TvxSkinCaptionObject* s : senders) EXPECT_EQ(s, cap);
    EXPECT_NE(GetCapture(), Border().Window(lkTop));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Item(i)->Down) << i;
    EXPECT_EQ(Item(pressed)->Hot, !c.clicks.empty());
    EXPECT_EQ(Border().PressedIndex(), -1);
    EXPECT_EQ(form->BoundsRect(), TRect(100, 100, 400, 300));
    clicks.clear();
    senders.clear();
    delete form;
    form = nullptr;
    screen.Pump();
  }
}

TEST_F(FullBorderQuickTest, DoubleClickOnAButtonIsTwoClicksNotAMaximize) {
  Make();
  screen.DoubleClick(At("0"));
  screen.Pump();
  EXPECT_EQ(velmora->WindowState(), wsNormal);
  EXPECT_EQ(clicks, (std::vector<int>{0, 0}));
  // Right of the row the caption still maximizes.
  screen.DoubleClick(At("caption"));
  screen.Pump();
  EXPECT_EQ(velmora->WindowState(), wsMaximized);
}

TEST_F(FullBorderQuickTest, HintShowsForTheHotButton) {
  Make();
  auto* hint = new TvxSkinHint(form);
  velmora->SetSkinHint(hint);
  velmora->SetQuickButtonsShowHint(true);
  const struct {
    const char* over;
    bool shown;
  } cases[] = {{"0", true}, {"2", false}, {"1", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.over);
    MoveTo("client");
    MoveTo(c.over);
    screen.RunFor(Application->HintPause() + 100);
    EXPECT_EQ(hint->HintWindow()->Showing(), c.shown);
    if (c.shown) {
      EXPECT_EQ(hint->HintWindow()->Caption(), "Hint1");
      MoveTo("caption");
      EXPECT_FALSE(hint->HintWindow()->Showing());
    }
  }
}

TEST_F(FullBorderQuickTest, MenuDropsBelowTheButtonOnTheTopWindow) {
  Make();
  auto* menu = new TvxSkinPopupMenu(form);
  for (const char* caption : {"First", "Second"}) {
    auto* mi = new TMenuItem(menu);
    mi->SetCaption(caption);
    menu->Items()->Add(mi);
  }
  Item(2)->SetPopupMenu(menu);
  MoveTo("2");
  screen.Down();
  screen.Pump();
  TvxSkinMenu* engine = velmora->SkinMenu();
  ASSERT_TRUE(engine->Visible());
  TRect popup;
  GetWindowRect(engine->Popup(0)->Handle(), &popup);
  EXPECT_EQ(popup.Left, Top().Left + Item(2)->ItemRect.Left);
  EXPECT_EQ(popup.Top, Top().Top + Item(2)->ItemRect.Bottom);
  EXPECT_EQ(cap->QuickMenuIndex, 2);
  EXPECT_NE(GetCapture(), Border().Window(lkTop));
  screen.Up();
  screen.Pump();
  EXPECT_TRUE(Item(2)->Down);
  EXPECT_EQ(form->BoundsRect(), TRect(100, 100, 400, 300));
}

TEST_F(FullBorderQuickTest, InactiveBorderLeavesNoButtonHotOrHeld) {
  Make();
  MoveTo("0");
  screen.Down();
  screen.Pump();
  ASSERT_TRUE(Item(0)->Down);
  Border().SetActive(false, false);
  EXPECT_FALSE(Item(0)->Hot);
  EXPECT_FALSE(Item(0)->Down);
  EXPECT_EQ(Border().PressedIndex(), -1);
  EXPECT_NE(GetCapture(), Border().Window(lkTop));
  screen.Up();
  screen.Pump();
  EXPECT_TRUE(clicks.empty());
  // Back active, the buttons work again.
  Border().SetActive(true, false);
  MoveTo("caption");
  screen.Click(At("2"));
  screen.Pump();
  EXPECT_EQ(clicks, std::vector<int>{2});
}

TEST_F(FullBorderQuickTest, RightReleaseOpensTheSystemMenuOnlyRightOfAHotButton) {
  const struct {
    const char* where;
    bool menu;
  } cases[] = {{"caption", true}, {"0", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    Make();
    MoveTo(c.where);
    screen.Click(At(c.where), TMouseButton::Right);
    screen.Pump();
    EXPECT_EQ(velmora->SkinMenu()->Visible(), c.menu);
    EXPECT_EQ(Border().PressedIndex(), -1);
    EXPECT_TRUE(clicks.empty());
    delete form;
    form = nullptr;
    screen.Pump();
  }
}

TEST_F(FullBorderQuickTest, RowKeepsTheAlphaOfAClearStrip) {
  Make();
  MoveTo("2");
  ASSERT_TRUE(Item(2)->Hot);
  // The top strip's objects painted over a clear strip of the same size.
  TvxBitmap strip(Border().Strip(lkTop)->Width(), Border().Strip(lkTop)->Height());
  strip.FillRect(strip.BoundsRect(), 0);
  Border().PaintObjects(strip);
  const TRect r0 = Item(0)->ItemRect, r2 = Item(2)->ItemRect;
  // An image: opaque where it is drawn, clear in its clear columns.
  const int ix = r0.Left + 2, iy = r0.Top + 2;  // the image's top-left
  EXPECT_EQ(strip.Pixel(ix + 8, iy + 8) >> 24, 255u);
  EXPECT_EQ(PixelColor(strip.Pixel(ix + 8, iy + 8)), kImage[1]);
  EXPECT_EQ(strip.Pixel(ix + 1, iy + 8), 0u);
  // The hot button's background is opaque but in its key-coloured corners.
  EXPECT_EQ(strip.Pixel(r2.Left + 3, r2.Top + 1) >> 24, 255u);
  EXPECT_EQ(strip.Pixel(r2.Left, r2.Top), 0u);
  // The disabled image is drawn; between buttons the strip stays clear.
  EXPECT_NE(strip.Pixel(Item(1)->ItemRect.Left + 12, Item(1)->ItemRect.Top + 10) >> 24, 0u);
  EXPECT_EQ(strip.Pixel(r0.Right + 1, r0.Top + 10), 0u);
  // The title is right of the row: nothing opaque between the row and it
  // but the title's own pixels, and some there.
  int title = 0, firstTitle = strip.Width();
  const TRect capRect = cap->ObjectRect;
  for (int y = capRect.Top; y < capRect.Bottom; ++y)
    for (int x = r2.Right; x < capRect.Right; ++x)
      if (strip.Pixel(x, y) >> 24 != 0) {
        ++title;
        firstTitle = std::min(firstTitle, x);
      }
  EXPECT_GT(title, 20);
  EXPECT_GE(firstTitle, r2.Right);
}

}  // namespace
}  // namespace vx::test

// The quick buttons at the left end of the caption: their rectangles beside
// the divider, where the caption starts to move the window, pressing and
// releasing across buttons, the click's sender, disabled buttons, the hint,
// the menu below a button, what the frame shows of each state, and painting
// onto a 32-bit surface at its edges.
#include "tests/form/objects_util.h"

#include <functional>

#include "form/caption_internal.h"
#include "form/quick_buttons.h"
#include "menus/popup_menu.h"
#include "menus/skin_hint.h"
#include "menus/skin_menu.h"
#include "platform/framework/imglist.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/pixel_core.h"
#include "platform/win/modal.h"
#include "skin/vxSkinControlsButtons.h"

namespace vx::test {
namespace {

using Defs = std::vector<std::unique_ptr<TvxDataSkinObject>>;

constexpr TColor kImage[3] = {RGB(200, 40, 40), RGB(40, 180, 40), RGB(40, 40, 200)};
constexpr TColor kHotBack = RGB(250, 220, 120), kDownBack = RGB(240, 150, 40);
constexpr TRect kDivider{0, 20, 4, 36};  // in the caption's picture (sheet row below the cells)

class QuickButtonsTest : public ObjectsTest {
 public:
  // A 300 x 150 form whose caption is (0, 0)-(180, 25), a divider picture of 4 x 16, three items with 16 x 16 images of flat colours:
  // item 0 image 1 hint "Hint1"; item 1 image 0 disabled; item 2 image 2.
  void MakeQuickForm(std::function<void(TvxDataSkinCaption&)> setup = {}, int iw = 16, int ih = 16) {
    MakeForm(300, 150);
    Defs defs;
    auto cap = std::make_unique<TvxDataSkinCaption>("caption");
    cap->activepictureindex = 0;
    cap->skinrectinapicture = false;
    cap->skinrect = {0, 0, 180, 25};
    cap->textrect = {10, 0, 150, 25};
    cap->fontname = "Tahoma";
    cap->fontheight = 10;
    cap->fontcolor = cap->activefontcolor = RGB(250, 250, 250);
    cap->dividerrect = kDivider;
    if (setup) setup(*cap);
    defs.push_back(std::move(cap));
    TvxSkinData* sd = BuildSkin({}, std::move(defs));
    // The sheet grows a row for the divider (a flat colour of its own).
    TvxBitmap& sheet = *sd->ActivePictures[0];
    TvxBitmap grown(sheet.Width(), 40);
    sheet.DrawTo(grown, 0, 0);
    grown.FillRect(kDivider, ObjPixelOf(kDividerColor));
    sheet.Assign(grown);
    // The buttons' background: a picture with the hot and the pressed state.
    auto back = std::make_unique<TvxBitmap>(40, 20);
    back->FillRect({0, 0, 20, 20}, ObjPixelOf(kHotBack));
    back->FillRect({20, 0, 40, 20}, ObjPixelOf(kDownBack));
    sd->ActivePictures.push_back(std::move(back));
    auto def = std::make_unique<TvxDataSkinButtonControl>("officequickbutton");
    def->pictureindex = int(sd->ActivePictures.size()) - 1;
    def->skinrect = def->activeskinrect = {0, 0, 20, 20};
    def->downskinrect = {20, 0, 40, 20};
    def->clientrect = {4, 4, 16, 16};
    sd->ControlList.push_back(std::move(def));
    Use(sd);

    images = new TCustomImageList(form, iw, ih);
    for (TColor c : {kImage[0], kImage[1], kImage[2]}) {
      TBitmap b;
      b.SetSize(iw, ih);
      b.Canvas().Brush().SetColor(c);
      b.Canvas().FillRect({0, 0, iw, ih});
      images->Add(b);
    }
    TvxQuickButtonItems& items = velmora->QuickButtons();
    items.BeginUpdate();
    TvxQuickButtonItem* a = items.Add();
    a->SetImageIndex(1);
    a->SetHint("Hint1");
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
    cap_ = velmora->CaptionObject();
    ASSERT_NE(cap_, nullptr);
    ASSERT_EQ(cap_->ObjectRect, (TRect{0, 0, 180, 25}));
  }

  TvxQuickButtonItem* Item(int i) { return velmora->QuickButtons().Items(i); }
  TRect ItemRect(int i) { return Item(i)->ItemRect; }
  TPoint CentreOfItem(int i) {
    const TRect r = ItemRect(i);
    return ScreenAt((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  // The pointer over a button (or "client", "outside"), seen by the tracking timer.
  void MoveTo(const std::string& where) {
    screen.MoveTo(At(where));
    screen.RunFor(60);
  }
  TPoint At(const std::string& where) {
    if (where == "client") return ScreenAt(150, 80);
    if (where == "outside") return {700, 500};
    if (where == "caption") return ScreenAt(150, 12);
    return CentreOfItem(where[0] - '0');
  }
  int HitAt(int x, int y) {
    const TPoint s = ScreenAt(x, y);
    return int(SendMessage(form->Handle(), WM_NCHITTEST, 0, MAKELPARAM(WORD(s.X), WORD(s.Y))));
  }

  static constexpr TColor kDividerColor = RGB(10, 120, 130);
  TCustomImageList* images = nullptr;
  TvxSkinCaptionObject* cap_ = nullptr;
  std::vector<int> clicks;
  std::vector<TvxSkinCaptionObject*> senders;
};

// ---- layout and hit testing -------------------------------------------------------------

TEST_F(QuickButtonsTest, RectanglesBesideTheDividerAndTheCaptionsMovingPart) {
  // The caption is (0,0)-(180,25): y = 12 - 8 - 2 = 2 for 16 high images.
  struct Case {
    const char* name;
    std::function<void(QuickButtonsTest&)> change;
    TRect first, second, third;  // empty: not shown
    int rowEnd;                  // the first pixel that moves the window
  } cases[] = {
      {"divider: 4 + 6 before the first button", {}, {10, 2, 30, 22}, {34, 2, 54, 22}, {58, 2, 78, 22}, 78},
      {"no divider: from the caption's left",
       [](QuickButtonsTest& t) { t.velmora->SetQuickButtonsShowDivider(false); },
       {0, 2, 20, 22}, {24, 2, 44, 22}, {48, 2, 68, 22}, 68},
      {"an invisible button takes no place",
       [](QuickButtonsTest& t) { t.Item(1)->SetVisible(false); },
       {10, 2, 30, 22}, {}, {34, 2, 54, 22}, 54},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeQuickForm();
    if (c.change) c.change(*this);
    screen.Pump();
    EXPECT_EQ(ItemRect(0), c.first);
    EXPECT_EQ(ItemRect(1), c.second);
    EXPECT_EQ(ItemRect(2), c.third);
    // Every pixel of the painted row (the last ones included) is the
    // buttons'; the caption moves the window right of it.
    EXPECT_EQ(HitAt(c.rowEnd - 1, 12), HTOBJECT);
    EXPECT_EQ(HitAt(c.third.Right - 1, c.third.Bottom - 1), HTOBJECT);
    EXPECT_EQ(HitAt(c.rowEnd, 12), HTCAPTION);
    EXPECT_EQ(HitAt(150, 12), HTCAPTION);
    delete form;
  }
}

TEST_F(QuickButtonsTest, ImagesWiderThanHighGiveWiderButtons) {
  MakeQuickForm({}, 20, 12);
  // y = 12 - 6 - 2 = 4; each button 24 x 16, one every 28 pixels.
  EXPECT_EQ(ItemRect(0), (TRect{10, 4, 34, 20}));
  EXPECT_EQ(ItemRect(1), (TRect{38, 4, 62, 20}));
  EXPECT_EQ(ItemRect(2), (TRect{66, 4, 90, 20}));
}

TEST_F(QuickButtonsTest, WithoutAnImageListNothingIsShownNorReduced) {
  MakeQuickForm();
  velmora->SetQuickImageList(nullptr);
  screen.Pump();
  EXPECT_FALSE(cap_->QuickButtonsShown());
  EXPECT_EQ(HitAt(5, 12), HTCAPTION);
  EXPECT_EQ(HitAt(20, 12), HTCAPTION);
  EXPECT_EQ(WindowColor(20, 12), kFrameColor);
  MoveTo("caption");
  screen.Click(ScreenAt(20, 12));
  screen.Pump();
  EXPECT_TRUE(clicks.empty());
  // An image list that goes takes the buttons with it.
  velmora->SetQuickImageList(images);
  EXPECT_TRUE(cap_->QuickButtonsShown());
  delete images;
  EXPECT_EQ(velmora->QuickImageList(), nullptr);
  screen.Pump();
  EXPECT_EQ(HitAt(20, 12), HTCAPTION);
}

// ---- what the frame shows ----------------------------------------------------------------

TEST_F(QuickButtonsTest, FrameShowsDividerImagesAndEachButtonState) {
  MakeQuickForm();
  MoveTo("client");
  // The divider at (3, 12 - 8) and the images in the middle of their buttons.
  EXPECT_EQ(WindowColor(4, 10), kDividerColor);
  EXPECT_EQ(WindowColor(20, 12), kImage[1]);
  EXPECT_EQ(WindowColor(68, 12), kImage[2]);
  // A disabled image is grey: (255 + luminance) / 2 in every channel.
  const TColor disabled = WindowColor(44, 12);
  EXPECT_EQ(GetRValue(disabled), GetGValue(disabled));
  EXPECT_EQ(GetGValue(disabled), GetBValue(disabled));
  EXPECT_GT(GetRValue(disabled), 127);

  struct State {
    const char* name;
    std::function<void()> enter;
    TColor corner;  // the button's top-left pixel
  } states[] = {
      {"normal", [] {}, kFrameColor},
      {"hot", [&] { MoveTo("0"); }, kHotBack},
      {"pressed", [&] {
         MoveTo("0");
         screen.Down();
         screen.Pump();
       }, kDownBack},
      {"pressed, the mouse away", [&] {
         MoveTo("0");
         screen.Down();
         screen.Pump();
         MoveTo("caption");
       }, kFrameColor},
  };
  for (const State& s : states) {
    SCOPED_TRACE(s.name);
    s.enter();
    EXPECT_EQ(WindowColor(ItemRect(0).Left + 1, ItemRect(0).Top + 1), s.corner);
    EXPECT_EQ(WindowColor(20, 12), kImage[1]);
    screen.MoveTo(At("client"));
    screen.Up();
    screen.RunFor(60);
  }
  // Hiding the divider moves the row left (the first button now at 0).
  velmora->SetQuickButtonsShowDivider(false);
  screen.Pump();
  EXPECT_EQ(ItemRect(0).Left, 0);
  EXPECT_EQ(WindowColor(3, 12), kImage[1]);
  int dividerPixels = 0;
  for (int x = 0; x < 100; ++x) dividerPixels += WindowColor(x, 12) == kDividerColor;
  EXPECT_EQ(dividerPixels, 0);
}

// ---- the mouse ---------------------------------------------------------------------------------

TEST_F(QuickButtonsTest, PressAndReleaseAcrossButtons) {
  struct Case {
    const char* name;
    const char* press;
    std::vector<const char*> moves;  // a trailing '!' releases before the timer saw the move
    std::vector<int> clicks;
  } cases[] = {
      {"click", "0", {}, {0}},
      {"click the third", "2", {}, {2}},
      {"released over another button", "0", {"2"}, {}},
      {"released over another at once", "0", {"2!"}, {}},
      {"off every button and released", "0", {"caption"}, {}},
      {"off the window and released", "0", {"outside"}, {}},
      {"off the window and back", "0", {"outside", "0"}, {0}},
      {"off and back at once", "0", {"client", "0!"}, {0}},
      {"a disabled button", "1", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeQuickForm();
    const int pressed = c.press[0] - '0';
    MoveTo(c.press);
    EXPECT_EQ(Item(pressed)->Hot, Item(pressed)->Enabled());
    screen.Down();
    screen.Pump();
    EXPECT_EQ(Item(pressed)->Down, Item(pressed)->Enabled());
    // A held button keeps the mouse until its release.
    if (Item(pressed)->Enabled()) {
      EXPECT_EQ(GetCapture(), form->Handle());
    }
    for (const char* move : c.moves) {
      std::string m = move;
      const bool atOnce = m.back() == '!';
      if (atOnce) m.pop_back();
      screen.MoveTo(At(m));
      if (atOnce) break;
      screen.RunFor(60);
      EXPECT_EQ(Item(pressed)->Hot, m == c.press) << m;
      EXPECT_TRUE(Item(pressed)->Down) << m;
      // While one is held no other button lights up.
      for (int i = 0; i < 3; ++i) {
        if (i != pressed) {
          EXPECT_FALSE(Item(i)->Hot) << m;
        }
      }
    }
    screen.Up();
    screen.Pump();
    EXPECT_EQ(clicks, c.clicks);
    for (TvxSkinCaptionObject* s : senders) EXPECT_EQ(s, cap_);
    EXPECT_NE(GetCapture(), form->Handle());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Item(i)->Down) << i;
    // A click leaves its button hot; a release away leaves none.
    EXPECT_EQ(Item(pressed)->Hot, !c.clicks.empty());
    EXPECT_EQ(Objects().PressedIndex(), -1);
    clicks.clear();
    senders.clear();
    delete form;
  }
}

TEST_F(QuickButtonsTest, DisabledButtonNeverTurnsHotAndDoesNotMoveTheWindow) {
  MakeQuickForm();
  MoveTo("1");
  EXPECT_FALSE(Item(1)->Hot);
  EXPECT_EQ(cap_->QuickHotIndex, -1);
  const TRect r = ItemRect(1);
  EXPECT_EQ(HitAt(r.Left + 2, r.Top + 2), HTOBJECT);
  TRect before;
  GetWindowRect(form->Handle(), &before);
  screen.Drag(CentreOfItem(1), {CentreOfItem(1).X + 40, CentreOfItem(1).Y + 30});
  screen.Pump();
  TRect after;
  GetWindowRect(form->Handle(), &after);
  EXPECT_EQ(after, before);
  EXPECT_TRUE(clicks.empty());
  // Enabled again it works.
  Item(1)->SetEnabled(true);
  screen.Click(CentreOfItem(1));
  screen.Pump();
  EXPECT_EQ(clicks, std::vector<int>{1});
}

TEST_F(QuickButtonsTest, DeactivationClearsTheButtons) {
  MakeQuickForm();
  MoveTo("0");
  screen.Down();
  screen.Pump();
  ASSERT_TRUE(Item(0)->Down);
  auto* other = new TForm(Application);
  other->SetBounds(400, 300, 200, 100);
  other->Show();
  screen.Pump();
  EXPECT_FALSE(form->Active());
  EXPECT_FALSE(Item(0)->Hot);
  EXPECT_FALSE(Item(0)->Down);
  screen.Up();
  screen.Pump();
  EXPECT_TRUE(clicks.empty());
  delete other;
}

TEST_F(QuickButtonsTest, HintShowsThroughTheSkinnedHint) {
  MakeQuickForm();
  auto* hint = new TvxSkinHint(form);
  velmora->SetSkinHint(hint);
  struct Case {
    bool showHint;
    const char* over;
    bool shown;
  } cases[] = {
      {false, "0", false},  // the switch is off
      {true, "0", true},
      {true, "2", false},   // a button without a hint
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.over) + (c.showHint ? " on" : " off"));
    velmora->SetQuickButtonsShowHint(c.showHint);
    MoveTo("client");
    MoveTo(c.over);
    screen.RunFor(Application->HintPause() + 100);
    EXPECT_EQ(hint->HintWindow()->Showing(), c.shown);
    if (c.shown) {
      EXPECT_EQ(hint->HintWindow()->Caption(), "Hint1");
      // Leaving the buttons hides it at once.
      MoveTo("caption");
      EXPECT_FALSE(hint->HintWindow()->Showing());
    }
  }
}

TEST_F(QuickButtonsTest, MenuDropsBelowTheButtonAndReleasesItWhenItCloses) {
  MakeQuickForm();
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
  const TPoint below = ScreenAt(ItemRect(2).Left, ItemRect(2).Bottom);
  EXPECT_EQ(popup.Left, below.X);
  EXPECT_EQ(popup.Top, below.Y);
  EXPECT_EQ(cap_->QuickMenuIndex, 2);
  // No capture: the menu has the mouse now.
  EXPECT_NE(GetCapture(), form->Handle());
  screen.Up();
  screen.Pump();
  // While the menu is open the button stays pressed, whatever the mouse does.
  MoveTo("caption");
  EXPECT_TRUE(Item(2)->Hot);
  EXPECT_TRUE(Item(2)->Down);
  EXPECT_EQ(WindowColor(ItemRect(2).Left + 1, ItemRect(2).Top + 1), kDownBack);
  // The release over the button is its click as well.
  EXPECT_EQ(clicks, std::vector<int>{2});
  screen.Press(VK_ESCAPE);
  TModalLoop().RunFor(1);  // the menu's keys come through the application's pump
  EXPECT_FALSE(engine->Visible());
  EXPECT_EQ(cap_->QuickMenuIndex, -1);
  EXPECT_FALSE(Item(2)->Hot);
  EXPECT_FALSE(Item(2)->Down);
  EXPECT_EQ(WindowColor(ItemRect(2).Left + 1, ItemRect(2).Top + 1), kFrameColor);
  // A menu that goes leaves the item.
  delete menu;
  EXPECT_EQ(Item(2)->PopupMenu(), nullptr);
  screen.Click(CentreOfItem(2));
  screen.Pump();
  EXPECT_EQ(clicks, (std::vector<int>{2, 2}));
  EXPECT_FALSE(engine->Visible());
}

TEST_F(QuickButtonsTest, TextIsCentredRightOfTheRow) {
  // A left-aligned caption text moves to the middle of what the row leaves.
  MakeQuickForm([](TvxDataSkinCaption& c) { c.alignment = taLeftJustify; });
  const TRect area = cap_->TextArea();
  EXPECT_GE(area.Left, ItemRect(2).Right);
  // Items without an image list still centre the text.
  velmora->SetQuickImageList(nullptr);
  EXPECT_EQ(cap_->TextArea().Left, 10);
}

// ---- a 32-bit surface --------------------------------------------------------------------------

TEST_F(QuickButtonsTest, AlphaRowKeepsTheSurfaceAndStopsAtItsEdges) {
  MakeQuickForm();
  // A surface of 40 x 14, half transparent (premultiplied grey at alpha 128):
  // the row runs past its right and bottom edges.
  TvxBitmap target(40, 14);
  target.FillRect(target.BoundsRect(), 0x80404040u);
  Item(0)->Hot = true;
  TCanvas& c = target.Canvas();
  cap_->PaintQuickButtonsAlpha(c, target);
  // On the surface the row starts 5 pixels in (no divider is drawn there).
  EXPECT_EQ(ItemRect(0), (TRect{10, 2, 30, 22}));
  // The image is opaque; between images the surface keeps its alpha; the hot
  // background (no mask picture) is opaque.
  EXPECT_EQ(target.Pixel(20, 12) >> 24, 0xFFu);
  EXPECT_EQ(ObjPixelColor(target.Pixel(20, 12)), kImage[1]);
  EXPECT_EQ(target.Pixel(11, 3), ObjPixelOf(kHotBack));
  EXPECT_EQ(target.Pixel(5, 5), 0x80404040u);
  EXPECT_EQ(target.Pixel(32, 5), 0x80404040u);
  // Without a divider picture the row starts 5 pixels in; the switch that
  // hides the divider in the frame does not move it here.
  velmora->SetQuickButtonsShowDivider(false);
  cap_->PaintQuickButtonsAlpha(c, target);
  EXPECT_EQ(ItemRect(0).Left, 10);
  cap_->dividerrect = {};
  cap_->PaintQuickButtonsAlpha(c, target);
  EXPECT_EQ(ItemRect(0), (TRect{5, 2, 25, 22}));
}

TEST_F(QuickButtonsTest, AlphaTextOnlyMakesItsOwnPixelsOpaqueEvenAtTheEdges) {
  MakeQuickForm();
  TFont font;
  font.SetName("Tahoma");
  font.SetHeight(10);
  struct Case {
    const char* name;
    TRect text;
    bool effect;
  } cases[] = {
      {"inside", {10, 5, 40, 15}, false},
      {"past the top-left corner", {-4, -3, 20, 8}, false},
      {"glow at the top-left corner", {0, 0, 20, 10}, true},
      {"glow at the bottom-right corner", {40, 10, 60, 20}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TvxBitmap target(60, 20);
    target.FillRect(target.BoundsRect(), 0);
    caption_detail::DrawTextKeepingAlpha(target, font, c.text, c.effect, [&](TCanvas& cv, const TRect& in, bool mask) {
      cv.Font().SetColor(mask ? clWhite : clRed);
      cv.TextOut(in.Left, in.Top, "ab");
    });
    int opaque = 0, stray = 0;
    const TRect grown = c.effect ? c.text.Inflate(6, 6) : c.text;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 60; ++x) {
        const uint32_t px = target.Pixel(x, y);
        if (px >> 24 == 0xFF) ++opaque;
        if (!grown.Contains({x, y}) && px != 0) ++stray;
      }
    EXPECT_GT(opaque, 0);
    EXPECT_EQ(stray, 0);
  }
}

TEST_F(QuickButtonsTest, LayeredCaptionKeepsTheSurfaceAroundDividerButtonsAndText) {
  MakeQuickForm();
  constexpr uint32_t kHalf = 0x80404040u;  // premultiplied grey at alpha 128
  TvxBitmap target(200, 30);
  target.FillRect(target.BoundsRect(), kHalf);
  cap_->PaintAlpha(target.Canvas(), target);
  // The divider at (3, 4) takes the surface's alpha, its colour premultiplied.
  const uint32_t divider = target.Pixel(4, 10);
  EXPECT_EQ(divider >> 24, 0x80u);
  EXPECT_EQ(divider, pixel::Premultiply((ObjPixelOf(kDividerColor) & 0x00FFFFFFu) | 0x80000000u));
  // The buttons follow the divider and its 6 pixels; their images are opaque.
  EXPECT_EQ(ItemRect(0), (TRect{10, 2, 30, 22}));
  EXPECT_EQ(target.Pixel(20, 12), ObjPixelOf(kImage[1]));
  // The text is opaque where it is, right of the row; elsewhere the surface is untouched.
  int textPixels = 0, firstText = 200;
  for (int y = 0; y < 25; ++y)
    for (int x = 80; x < 180; ++x)
      if (target.Pixel(x, y) >> 24 == 0xFF) {
        ++textPixels;
        firstText = std::min(firstText, x);
      }
  EXPECT_GT(textPixels, 0);
  EXPECT_GE(firstText, 82);  // 4 + 3 x 24 + 6
  EXPECT_EQ(target.Pixel(185, 12), kHalf);
  EXPECT_EQ(target.Pixel(81, 1), kHalf);
  EXPECT_EQ(target.Pixel(5, 27), kHalf);
}

}  // namespace
}  // namespace vx::test

// TvxScrollStrip turned by 90 degrees (the tool bar's tests drive it
// sideways): the buttons at the top and the bottom with their hit codes, the
// client height they take, the content under them hidden, paging, growing
// back, and the look of each state.
#include <vector>

#include "controls/scroll_strip.h"
#include "controls/skin_control.h"
#include "platform/framework/extctrls.h"
#include "platform/win/compositor.h"
#include "raster/vx_bitmap.h"
#include "skin/vxSkinControlsButtons.h"
#include "skin/vxSkinData.h"
#include "tests/controls/controls_fixture.h"

namespace vx::test {
namespace {

// A plain container that scrolls its children vertically, the way a
// vertically scrolling page holds its strip.
class Page : public TCustomControl {
 public:
  explicit Page(TComponent* owner) : TCustomControl(owner) {}
  TvxScrollStrip strip{*this, TvxScrollStrip::soVertical};

  void SetBounds(int left, int top, int width, int height) override {
    const int oldW = width_, oldH = height_;
    TCustomControl::SetBounds(left, top, width, height);
    if (HasState(csDestroying) || (oldW == width_ && oldH == height_)) return;
    strip.Resized(oldW, oldH);
    strip.UpdateScroll();
  }
  void AdjustClientRect(TRect& r) override {
    TCustomControl::AdjustClientRect(r);
    strip.AdjustClientRect(r);
  }
  void WndProc(TMessage& m) override {
    if (!strip.HandleMessage(m, [this](TMessage& msg) { TCustomControl::WndProc(msg); })) TCustomControl::WndProc(m);
  }

 protected:
  void DestroyWnd() override {
    strip.WindowGone();
    TCustomControl::DestroyWnd();
  }
};

class ScrollStripTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    MakeForm(400, 400);
  }
  // A page at (20, 20) of 100 x h holding n red panels of 25 pixels one below
  // the other, shown before it may scroll.
  Page* NewPage(int h, int n) {
    page = new Page(form);
    page->SetParent(form);
    page->SetBounds(20, 20, 100, h);
    for (int i = 0; i < n; ++i) {
      auto* p = new TPanel(form);
      p->SetParent(page);
      p->SetBounds(0, i * 25, 80, 25);
      p->SetColor(clRed);
    }
    ShowForm();
    page->strip.SetCanScroll(true);
    return page;
  }
  TPoint WindowPoint(int windowY) {
    TRect wr;
    GetWindowRect(page->Handle(), &wr);
    return {wr.Left + 10, wr.Top + windowY};
  }
  Page* page = nullptr;
};

TEST_F(ScrollStripTest, VerticalButtonsTakeTheTopAndBottomAndPageTheContent) {
  NewPage(100, 8);  // 200 pixels of content in a view of 76
  TvxScrollStrip& s = page->strip;
  ASSERT_TRUE(s.ButtonsVisible());
  EXPECT_EQ(page->ClientHeight(), 76);
  EXPECT_EQ(page->ClientWidth(), 100);
  EXPECT_EQ(s.ContentExtent(), 199);
  EXPECT_EQ(s.ViewSize(), 76);
  EXPECT_EQ(s.ButtonRect(TvxScrollStrip::sbBack), (TRect{0, 0, 100, 12}));
  EXPECT_EQ(s.ButtonRect(TvxScrollStrip::sbForward), (TRect{0, 88, 100, 100}));
  struct Case {
    int y;
    LRESULT hit;
  } cases[] = {{0, HTSCROLLLEFT}, {11, HTSCROLLLEFT}, {12, HTCLIENT}, {87, HTCLIENT}, {88, HTSCROLLRIGHT},
               {99, HTSCROLLRIGHT}};
  for (const Case& c : cases)
    EXPECT_EQ(SendMessage(page->Handle(), WM_NCHITTEST, 0, PointToLParam(WindowPoint(c.y))), c.hit) << c.y;
  {
    // The panel that was painted where the forward button came does not show
    // through it: on screen the button looks as it paints itself.
    screen.Pump();
    TvxBitmap b(100, 100);
    s.PaintButtonsTo(b.DC());
    const TPoint p = WindowPoint(95);
    EXPECT_NE(PixelColor(b.Pixel(10, 95)), clRed);
    EXPECT_EQ(PixelColor(ComposeScreen()->GetPixel(p.X, p.Y)), PixelColor(b.Pixel(10, 95)));
  }

  s.SetScrollTimerInterval(40);
  TControl* first = page->Controls(0);
  screen.MoveTo(WindowPoint(95));
  screen.Down();
  screen.Pump();
  EXPECT_EQ(s.PressedButton(), TvxScrollStrip::sbForward);
  EXPECT_EQ(s.ScrollPos(), 0);  // the first step comes from the timer
  screen.RunFor(40);
  EXPECT_EQ(s.ScrollPos(), 76);  // one client height a tick
  EXPECT_EQ(first->Top(), -76);
  EXPECT_EQ(first->Left(), 0);
  screen.Up();
  screen.Pump();
  EXPECT_EQ(s.ScrollPos(), 124);  // one more page at the release, up to the content's end
  EXPECT_EQ(first->Top(), -124);
  // Growing by 20 brings back 20 pixels of the content's start.
  page->SetHeight(120);
  EXPECT_EQ(s.ScrollPos(), 104);
  EXPECT_EQ(first->Top(), -104);
  // Back by ScrollOffset, never before the start.
  s.SetScrollOffset(60);
  s.ScrollPage(TvxScrollStrip::sbBack);
  EXPECT_EQ(s.ScrollPos(), 44);
  s.ScrollPage(TvxScrollStrip::sbBack);
  EXPECT_EQ(s.ScrollPos(), 0);
  EXPECT_EQ(first->Top(), 0);
  // Taller than the content: the buttons go and the client is whole again.
  page->SetHeight(260);
  EXPECT_FALSE(s.ButtonsVisible());
  EXPECT_EQ(page->ClientHeight(), 260);
}

TEST_F(ScrollStripTest, EachStateWearsItsPictureAndThePlainLookWithoutOne) {
  NewPage(100, 8);
  TvxScrollStrip& s = page->strip;
  auto* skin = new TvxSkinData(form);
  MemSkin m(*skin);
  constexpr TColor kNormal = RGB(200, 0, 0), kActive = RGB(0, 200, 0), kDown = RGB(0, 0, 200);
  const int pic = m.AddPicture(36, 12, [&](int x, int) { return x < 12 ? kNormal : x < 24 ? kActive : kDown; });
  auto& d = m.Add<TvxDataSkinButtonControl>("resizetoolbutton");
  SetNine(d, pic, {0, 0, 12, 12}, 3, 3, 3, 3);
  d.activeskinrect = {12, 0, 24, 12};
  d.downskinrect = {24, 0, 36, 12};
  m.Commit();
  bool skinned = true;
  s.ButtonSkin = [&](const TvxSkinContent*& sc) -> const TvxDataSkinButtonControl* {
    sc = skin;
    return skinned ? &d : nullptr;
  };
  // The colour of the forward button's corner pixel after painting.
  auto corner = [&] {
    TvxBitmap b(100, 100);
    s.PaintButtonsTo(b.DC());
    return PixelColor(b.Pixel(1, 89));
  };
  const HWND h = page->Handle();
  const LPARAM at = PointToLParam(WindowPoint(95));
  struct Case {
    const char* name;
    bool skinned, hotScroll, hot, pressed;
    TColor expect;
  } cases[] = {
      {"idle", true, false, false, false, kNormal},
      {"hot", true, false, true, false, kActive},
      {"hot with hot scroll", true, true, true, false, kDown},
      {"pressed", true, false, true, true, kDown},
      {"plain idle", false, false, false, false, ColorToRGB(clBtnFace)},
      {"plain hot", false, false, true, false, kPlainHotFill},
      {"plain pressed", false, false, true, true, kPlainDownFill},
      {"plain hot with hot scroll", false, true, true, false, kPlainDownFill},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    skinned = c.skinned;
    s.SetHotScroll(c.hotScroll);
    if (c.hot) SendMessage(h, WM_NCMOUSEMOVE, HTSCROLLRIGHT, at);
    if (c.pressed) SendMessage(h, WM_NCLBUTTONDOWN, HTSCROLLRIGHT, at);
    EXPECT_EQ(corner(), c.expect);
    if (c.pressed) SendMessage(h, WM_NCLBUTTONUP, HTSCROLLRIGHT, at);
    s.SetHotScroll(false);
    SendMessage(h, WM_MOUSEMOVE, 0, 0);  // over the client: nothing hot
    screen.Pump();
  }
}

}  // namespace
}  // namespace vx::test

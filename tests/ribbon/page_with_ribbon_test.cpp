// Pages on a real ribbon: the page area it forces, the background modes
// from its skin and the weak link to it.
#include "platform/framework/extctrls.h"
#include "ribbon/ribbon.h"
#include "ribbon/ribbon_page.h"
#include "skin/vxSkinControls.h"
#include "tests/form/form_fixture.h"
#include "tests/support/mem_skin.h"

namespace vx::test {
namespace {

constexpr TColor kClient = RGB(10, 200, 10), kFrame = RGB(200, 10, 10), kBg = RGB(10, 10, 200),
                 kBgEdge = RGB(200, 200, 10), kButton = RGB(10, 200, 200), kButtonHot = RGB(200, 10, 200);

class RibbonPageOnRibbon : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    MakeForm(500, 300);
    ribbon = new TvxRibbon(form);
    ribbon->SetParent(form);
    page = new TvxRibbonPage(form);
    page->SetParent(form);
    page->SetRibbon(ribbon);
    ribbon->Tabs().Add()->SetPage(page);
  }
  // A tab section "officetab": frame colour outside clientrect, kClient
  // inside; a 4 x 4 background picture with its first column kBgEdge; with
  // buttons a "resizetoolbutton" section (kButton, hot kButtonHot), or one
  // of another class under that name.
  enum TButtons { kNoButtons, kButtonSection, kWrongClass };
  TvxSkinData* TabSkin(bool background, bool stretch, TButtons buttons = kNoButtons) {
    auto* skin = new TvxSkinData(form);
    MemSkin m(*skin);
    const int pic = m.AddPicture(40, 40, [](int x, int y) { return x >= 5 && x < 35 && y >= 25 && y < 35 ? kClient : kFrame; });
    const int bg = m.AddPicture(4, 4, [](int x, int) { return x == 0 ? kBgEdge : kBg; });
    auto& d = m.Add<TvxDataSkinTabControl>("officetab");
    d.pictureindex = pic;
    d.skinrect = {0, 0, 40, 40};
    d.clientrect = {5, 25, 35, 35};
    d.bgpictureindex = background ? bg : -1;
    d.stretcheffect = stretch;
    d.stretchtype = vxstFull;
    if (buttons == kButtonSection) {
      const int bp = m.AddPicture(24, 12, [](int x, int) { return x < 12 ? kButton : kButtonHot; });
      auto& b = m.Add<TvxDataSkinButtonControl>("resizetoolbutton");
      SetNine(b, bp, {0, 0, 12, 12}, 2, 2, 2, 2);
      b.activeskinrect = {12, 0, 24, 12};
    } else if (buttons == kWrongClass) {
      const int bp = m.AddPicture(12, 12, [](int, int) { return kButton; });
      SetNine(m.Add<TvxDataSkinPanelControl>("resizetoolbutton"), bp, {0, 0, 12, 12}, 2, 2, 2, 2);
    }
    m.Commit();
    return skin;
  }
  TColor PageColor(int x, int y) {
    TvxBitmap b(page->Width(), page->Height());
    page->DrawBackground(b.DC());
    return PixelColor(b.Pixel(x, y));
  }
  TvxRibbon* ribbon = nullptr;
  TvxRibbonPage* page = nullptr;
};

TEST_F(RibbonPageOnRibbon, PageTakesTheRibbonsPageArea) {
  ShowForm();
  page->SetBounds(0, 0, 10, 10);
  const TRect b = ribbon->GetPageBounds();
  EXPECT_EQ(page->BoundsRect(), b);
}

TEST_F(RibbonPageOnRibbon, BackgroundComesFromTheRibbonsSkin) {
  struct Case {
    const char* name;
    bool skinned, background, stretch;
    TColor color;
  } cases[] = {
      {"plain ribbon", false, false, false, ColorToRGB(clBtnFace)},
      {"background picture", true, true, false, kBg},
      {"client piece tiled", true, false, false, kClient},
      {"client piece stretched", true, false, true, kClient},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ribbon->SetSkinData(c.skinned ? TabSkin(c.background, c.stretch) : nullptr);
    ShowForm();
    EXPECT_EQ(PageColor(1, 1), c.color);
    EXPECT_EQ(PageColor(page->Width() - 2, page->Height() - 2), c.color);
  }
  // Tiles start at the page's own origin.
  ribbon->SetSkinData(TabSkin(true, false));
  EXPECT_EQ(PageColor(0, 0), kBgEdge);
  EXPECT_EQ(PageColor(4, 3), kBgEdge);
  EXPECT_EQ(PageColor(5, 3), kBg);
}

TEST_F(RibbonPageOnRibbon, ScrollButtonsWearTheResizeToolButtonSection) {
  auto* child = new TPanel(form);
  child->SetParent(page);
  child->SetBounds(0, 0, 3000, 20);
  struct Case {
    const char* name;
    TButtons buttons;
    TColor face;
  } cases[] = {
      {"button section", kButtonSection, kButton},
      {"section of another class", kWrongClass, ColorToRGB(clBtnFace)},
      {"no section", kNoButtons, ColorToRGB(clBtnFace)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ribbon->SetSkinData(TabSkin(false, false, c.buttons));
    ShowForm();
    page->UpdateScroll();
    ASSERT_TRUE(page->ButtonsShown());
    TvxBitmap b(page->Width(), page->Height());
    page->DrawScrollButton(b.Canvas(), 0);
    EXPECT_EQ(PixelColor(b.Pixel(3, 3)), c.face);
  }
}

TEST_F(RibbonPageOnRibbon, FreedRibbonIsNeverCalled) {
  // The ribbon shows its pages as its children; one taken off it outlives it.
  ASSERT_EQ(page->Parent(), ribbon);
  page->SetParent(form);
  delete ribbon;
  EXPECT_EQ(page->Ribbon(), nullptr);
  page->SetCaption("Home");  // no ribbon to repaint
  page->SetBounds(5, 5, 200, 60);
  EXPECT_EQ(page->BoundsRect(), (TRect{5, 5, 205, 65}));
}

// After a scroll step the background under the content is the page's own,
// whether the skin's piece changes along x (painted anew) or not (the moved
// pixels are already right).
TEST_F(RibbonPageOnRibbon, ScrolledStretchedBackgroundStaysInPlace) {
  struct Case {
    const char* name;
    bool varies;
  } const cases[] = {{"piece changes along x", true}, {"rows of one colour", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* skin = new TvxSkinData(form);
    MemSkin m(*skin);
    const bool varies = c.varies;
    const int pic = m.AddPicture(40, 40, [varies](int x, int y) {
      if (y < 25 || y >= 35 || x < 5 || x >= 35) return kFrame;
      return varies && x >= 20 ? kBg : kClient;
    });
    auto& d = m.Add<TvxDataSkinTabControl>("officetab");
    d.pictureindex = pic;
    d.skinrect = {0, 0, 40, 40};
    d.clientrect = {5, 25, 35, 35};
    d.bgpictureindex = -1;
    d.stretcheffect = true;
    d.stretchtype = vxstFull;
    m.Commit();
    ribbon->SetSkinData(skin);
    ShowForm();
    ribbon->SetTabIndex(0);
    // A strip of content along the top, wider than the page.
    auto* strip = new TPanel(form);
    strip->SetParent(page);
    strip->SetBounds(0, 0, page->Width() + 200, 6);
    page->UpdateScroll();
    screen.Pump();
    ASSERT_TRUE(page->ButtonsShown());
    page->SetScrollOffset(37);
    const int before = page->ScrollPos();
    page->ScrollStep(true);
    screen.Pump();
    ASSERT_EQ(page->ScrollPos(), before + 37);
    for (int x : {2, page->ClientWidth() / 2 - 3, page->ClientWidth() / 2 + 3, page->ClientWidth() - 3}) {
      SCOPED_TRACE(x);
      const TPoint at = page->ClientToScreen({x, 20});
      EXPECT_EQ(PixelColor(screen.Screenshot()->GetPixel(at.X, at.Y)), PageColor(x, 20));
    }
    delete strip;
    ribbon->SetSkinData(nullptr);
    delete skin;
  }
}

}  // namespace
}  // namespace vx::test

// Pages on a real ribbon: the page area it forces, the background modes
// from its skin and the weak link to it.
#include "ribbon/ribbon.h"
#include "ribbon/ribbon_page.h"
#include "skin/vxSkinControls.h"
#include "tests/form/form_fixture.h"
#include "tests/support/mem_skin.h"

namespace vx::test {
namespace {

constexpr TColor kClient = RGB(10, 200, 10), kFrame = RGB(200, 10, 10), kBg = RGB(10, 10, 200);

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
  // A tab section "officetab": frame colour outside clientrect, kClient inside; a 4 x 4 kBg picture.
  TvxSkinData* TabSkin(bool background, bool stretch) {
    auto* skin = new TvxSkinData(form);
    MemSkin m(*skin);
    const int pic = m.AddPicture(40, 40, [](int x, int y) { return x >= 5 && x < 35 && y >= 25 && y < 35 ? kClient : kFrame; });
    const int bg = m.AddPicture(4, 4, [](int, int) { return kBg; });
    auto& d = m.Add<TvxDataSkinTabControl>("officetab");
    d.pictureindex = pic;
    d.skinrect = {0, 0, 40, 40};
    d.clientrect = {5, 25, 35, 35};
    d.bgpictureindex = background ? bg : -1;
    d.stretcheffect = stretch;
    d.stretchtype = vxstFull;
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

}  // namespace
}  // namespace vx::test

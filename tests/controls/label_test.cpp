// The labels: auto width, the shadow colour, the embossed disabled look, the
// link label's URL and the glow label's auto size.
#include <string>
#include <vector>

#include "controls/skin_label.h"
#include "controls/skin_textlabel.h"
#include "platform/core/shell.h"
#include "raster/glow_layer.h"
#include "tests/controls/controls_fixture.h"

namespace vx::test {
namespace {

// Fixture for the label tests: a 500 by 400 form filled with RGB(200, 210, 220), so a transparent
// label's pixels can be compared against that colour.
class LabelTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    MakeForm(500, 400);
    form->SetColor(RGB(200, 210, 220));
  }
  // True when some pixel of the control's area shows colour c.
  bool Shows(TControl* control, TColor c) {
    // Scans the control row by row and returns at the first matching pixel; a control of zero
    // width or height shows nothing, so the result is false.
    for (int y = 0; y < control->Height(); ++y)
      for (int x = 0; x < control->Width(); ++x)
        if (At(control, x, y) == c) return true;
    return false;
  }
  // Width of a text in the test font of height 13 (every character 6 pixels).
  static int TextW(const std::string& s) { return 6 * int(s.size()); }
};

// Auto size only resizes a label whose Align is alNone; an aligned label keeps the width it had
// before AutoSize was switched on.
TEST_F(LabelTest, AutoWidthGrowsOnceToTheText) {
  auto* skin = new TvxSkinData(form);
  LoadFixtureSkin(*skin);
  struct Case {
    const char* name;
    bool skinned;
    TAlign align;
    int width;  // after the caption is set
  } cases[] = {
      {"plain", false, alNone, TextW("A longer caption") + 4},
      {"skinned: client area (2 each side) as wide as the text", true, alNone, TextW("A longer caption") + 4},
      {"aligned to the top", false, alTop, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* l = new TvxSkinLabel(form);
    l->SetParent(form);
    l->SetBounds(10, 10, 40, 21);
    if (c.skinned) l->SetSkinData(skin);
    l->SetAlign(c.align);
    const int before = l->Width();
    l->SetAutoSize(true);
    l->SetCaption("A longer caption");
    // An aligned label must still have its width of 40 from SetBounds.
    EXPECT_EQ(l->Width(), c.align == alNone ? c.width : before);
    if (c.skinned) {
      EXPECT_EQ(l->NewClRect().Width(), TextW("A longer caption"));
    }
    // And back: a shorter caption makes it narrower.
    l->SetCaption("Short");
    if (c.align == alNone) {
      // Auto size also shrinks: 5 x 6 + 4 = 34.
      EXPECT_EQ(l->Width(), TextW("Short") + 4);
    }
    delete l;
  }
}

TEST_F(LabelTest, SkinnedShadowIsTheSkinsButtonFaceDarkened) {
  auto* skin = new TvxSkinData(form);
  LoadBuiltinSkin(*skin, 0);
  // The expected shadow comes from the skin's button face darkened by 70. It applies only while
  // the skin's font colour is used; otherwise the red set on the label must appear.
  const TColor darkened = DarkenColor(skin->SkinColors.cbtnface, 70);
  for (bool skinColors : {true, false}) {
    SCOPED_TRACE(skinColors);
    auto* l = new TvxSkinLabel(form);
    l->SetParent(form);
    l->SetBounds(10, 10, 120, 30);
    l->SetSkinData(skin);
    l->SetUseSkinFontColor(skinColors);
    l->SetShadowEffect(true);
    l->SetShadowSize(0);  // a sharp shadow: its pixels have exactly its colour
    l->SetShadowOffset(3);
    l->SetShadowColor(RGB(255, 0, 0));
    l->SetCaption("WWWW");
    ShowForm();
    // The two checks are exclusive: exactly one of the skin's shadow and the label's own red
    // shadow shows in each case.
    EXPECT_EQ(Shows(l, darkened), skinColors);
    EXPECT_EQ(Shows(l, RGB(255, 0, 0)), !skinColors);
    delete l;
  }
}

TEST_F(LabelTest, DisabledTextLabelsAreEmbossed) {
  auto* skin = new TvxSkinData(form);
  LoadBuiltinSkin(*skin, 0);
  for (bool skinned : {false, true}) {
    SCOPED_TRACE(skinned);
    // Both label kinds go on the same form, 30 pixels apart, so a single ShowForm paints both of
    // them disabled.
    std::vector<TvxSkinTextLabel*> labels{new TvxSkinStdLabel(form), new TvxSkinLinkLabel(form)};
    int y = 10;
    for (auto* l : labels) {
      l->SetParent(form);
      l->SetLeft(10);
      l->SetTop(y);
      y += 30;
      l->SetCaption("X");
      if (skinned) l->SetSkinData(skin);
      l->SetEnabled(false);
    }
    ShowForm();
    // Skinned labels take the embossing colours from the skin; plain labels take the system button
    // colours, converted to RGB so they can be compared with pixels.
    const TColor hi = skinned ? skin->SkinColors.cbtnhighlight : ColorToRGB(clBtnHighlight);
    const TColor sh = skinned ? skin->SkinColors.cbtnshadow : ColorToRGB(clBtnShadow);
    for (auto* l : labels) {
      // The block glyph of "X" covers columns 0..4 from row 1: the shadow in
      // place, the highlight one pixel right of it.
      EXPECT_EQ(At(l, 2, 5), sh) << l->ClassName();
      EXPECT_EQ(At(l, 5, 5), hi) << l->ClassName();
      delete l;
    }
  }
}

TEST_F(LabelTest, StdLabelTakesTheSkinsFontColour) {
  auto* skin = new TvxSkinData(form);
  LoadBuiltinSkin(*skin, 0);
  auto* l = new TvxSkinStdLabel(form);
  l->SetParent(form);
  l->SetBounds(10, 10, 100, 20);
  l->SetCaption("X");
  l->SetSkinData(skin);
  // This assertion must hold before the lookup below, because a DefIndex of -1 cast to size_t
  // would index far outside ControlList.
  ASSERT_NE(l->DefIndex(), -1);
  ShowForm();
  const auto* d = dynamic_cast<const TvxDataSkinStdLabelControl*>(skin->ControlList[size_t(l->DefIndex())].get());
  EXPECT_EQ(At(l, 2, 5), d->fontcolor);
  // With the skin colour switched off, the font's own colour paints the glyph.
  l->SetUseSkinColor(false);
  l->Font().SetColor(RGB(0, 0, 255));
  EXPECT_EQ(At(l, 2, 5), RGB(0, 0, 255));
  EXPECT_EQ(At(l, 40, 5), RGB(200, 210, 220));  // transparent: the form shows
}

TEST_F(LabelTest, LinkLabelOpensItsUrlAfterTheClick) {
  std::vector<std::string> opened, order;
  // The hook records each URL in place of opening it; returning true reports success. The previous
  // hook is restored at the end of the test.
  const TShellOpenHook previous = SetShellOpenHook([&](const std::string& t) {
    opened.push_back(t);
    order.push_back("open");
    return true;
  });
  auto* l = new TvxSkinLinkLabel(form);
  l->SetParent(form);
  l->SetBounds(10, 10, 100, 20);
  l->SetCaption("Home page");
  l->OnClick = [&](TObject*) { order.push_back("click"); };
  ShowForm();
  screen.Click(ScreenOf(l, 3, 5));
  screen.Pump();
  EXPECT_TRUE(opened.empty());  // no URL: only the click
  EXPECT_TRUE(l->Hot());
  l->SetURL("https://example.org/");
  screen.Click(ScreenOf(l, 3, 5));
  screen.Pump();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/"}));
  // Both clicks run OnClick. The URL opens only on the second click, once a URL is set, and only
  // after that click's handler has run.
  EXPECT_EQ(order, (std::vector<std::string>{"click", "click", "open"}));
  EXPECT_EQ(l->Cursor(), HCURSOR(IDC_HAND));
  SetShellOpenHook(previous);
}

TEST_F(LabelTest, GlowLabelAutoSizeKeepsTheRightEdgeOfRightAlignedText) {
  auto* g = new TvxSkinVistaGlowLabel(form);
  g->SetParent(form);
  g->Font().SetHeight(13);
  g->SetCaption("");
  // An empty caption: one space, plus 2 x 10 + 8.
  EXPECT_EQ(g->Width(), TextW(" ") + 28);
  // The height is the font height 13 plus the same 28-pixel margin.
  EXPECT_EQ(g->Height(), 13 + 28);
  g->SetAlignment(taRightJustify);
  g->SetBounds(200, 50, g->Width(), g->Height());
  // The caption is one space, so the width is 6 + 28 = 34 and the right edge is 200 + 34 = 234.
  const int right = g->Left() + g->Width();
  g->SetCaption("Glowing caption");
  // 15 characters give 90 + 28 = 118, so Left must move to 116 to keep the right edge at 234.
  EXPECT_EQ(g->Width(), TextW("Glowing caption") + 28);
  EXPECT_EQ(g->Left() + g->Width(), right);
  g->SetCaption("Hi");
  EXPECT_EQ(g->Left() + g->Width(), right);
  // Left-aligned text keeps its left edge.
  g->SetAlignment(taLeftJustify);
  const int left = g->Left();
  g->SetCaption("Glowing caption");
  EXPECT_EQ(g->Left(), left);
}

TEST_F(LabelTest, StatusPanelMakesRoomForItsGlyph) {
  auto* p = new TvxSkinStatusPanel(form);
  p->SetParent(form);
  p->SetBounds(10, 10, 30, 21);
  // A 32-pixel-wide strip split into two glyphs makes each glyph 16 pixels wide.
  TBitmap glyph(32, 16);  // two cells of 16
  p->SetGlyph(glyph);
  p->SetNumGlyphs(2);
  p->SetAutoSize(true);
  p->SetCaption("Ready");
  // "Ready" is 30 pixels of text plus a 4-pixel margin, one 16-pixel glyph cell and a 3-pixel gap,
  // for 53 in all.
  EXPECT_EQ(p->Width(), TextW("Ready") + 4 + 16 + 3);
}

}  // namespace
}  // namespace vx::test

// The menu picture (items, marks, the main menu bar) and the popup and hint
// windows with their masks.
#include "skins/gen_generator.h"

#include "skins/gen_glyphs.h"

namespace vx::skins::gen {

// Lays out every menu tile on one sheet, left to right, with NewRow starting a fresh row. Each
// rectangle is kept in a member for the definitions, and the sheet becomes the menu picture at the
// end.
void Generator::DrawMenus() {
  Sheet s(120);
  const int col = 26;  // image column
  // Paints an item background: white, the image column in the menu column colour, and a one-pixel
  // line at x = col that mixes the column and border colours.
  auto itemBg = [&](const TRect& r) {
    s.Fill(r, kWhite);
    s.Fill({r.Left, r.Top, r.Left + col, r.Bottom}, p_.MenuColumn);
    s.VLine(r.Left + col, r.Top, r.Bottom, Mix(p_.MenuColumn, p_.MenuBorder, 1, 2));
  };
  menuItem_ = s.Alloc(60, 22);
  // The left inset of 28 exceeds the 26-pixel column plus its line, so both sit in the fixed left
  // slice and only the white area stretches.
  Nine(s, menuItem_, 28, 0, 5, 0, [&] { itemBg(menuItem_); });
  menuItemHot_ = s.Alloc(60, 22);
  Nine(s, menuItemHot_, 28, 0, 5, 0, [&] {
    itemBg(menuItemHot_);
    DrawBox(s, {menuItemHot_.Left + 2, menuItemHot_.Top + 1, menuItemHot_.Right - 2, menuItemHot_.Bottom - 1},
            ButtonColors(State::Hot), 2, kWhite);
  });
  s.NewRow();
  menuDivider_ = s.Alloc(60, 5);
  // The left inset of 30 matches where the divider line starts (col + 4), so the gap before it
  // stays fixed. The line runs at Top + 2, the middle row of the 5-pixel tile.
  Nine(s, menuDivider_, 30, 0, 2, 0, [&] {
    itemBg(menuDivider_);
    s.HLine(menuDivider_.Left + col + 4, menuDivider_.Right, menuDivider_.Top + 2, Mix(p_.MenuBorder, kWhite, 1, 3));
  });
  s.NewRow();
  // Check and radio marks on the menu column colour. The hot variant sits in a pressed box, the
  // plain one in a hot box.
  auto glyphOn = [&](TRect& r, bool hot, std::initializer_list<const char*> g) {
    r = GlyphTile(s, 16, 16, p_.MenuColumn, [&](const TRect& t) {
      if (hot) DrawBox(s, t, ButtonColors(State::Down), 2, p_.MenuColumn);
      else DrawBox(s, t, ButtonColors(State::Hot), 2, p_.MenuColumn);
      s.GlyphIn(t, g, Hex(0x2B2B2B));
    });
  };
  glyphOn(menuCheck_, false, GLYPH_CHECK);
  glyphOn(menuCheckHot_, true, GLYPH_CHECK);
  glyphOn(menuRadio_, false, GLYPH_DOT);
  glyphOn(menuRadioHot_, true, GLYPH_DOT);
  // Submenu arrows use the key colour as background, so only the glyph remains once the key is
  // made transparent.
  menuArrow_ = GlyphTile(s, 8, 16, kKey, [&](const TRect& t) { s.GlyphIn(t, GLYPH_ARROW_RIGHT, p_.ControlText); });
  menuArrowHot_ = GlyphTile(s, 8, 16, kKey, [&](const TRect& t) { s.GlyphIn(t, GLYPH_ARROW_RIGHT, Hex(0x000000)); });
  s.NewRow();
  // Main menu bar: background and item states.
  barBg_ = s.Alloc(30, 22);
  Tile(s, barBg_, [&] { s.VGrad(barBg_, p_.FrameBottom, Darker(p_.FrameBottom, 3)); });
  barItem_ = s.Alloc(30, 22);
  Nine(s, barItem_, 3, 0, 3, 0, [&] { s.VGrad(barItem_, p_.FrameBottom, Darker(p_.FrameBottom, 3)); });
  barItemHot_ = s.Alloc(30, 22);
  Nine(s, barItemHot_, 3, 0, 3, 0, [&] { DrawBox(s, barItemHot_, ButtonColors(State::Hot), 2, p_.FrameBottom); });
  s.NewRow();
  barItemDown_ = s.Alloc(30, 22);
  Nine(s, barItemDown_, 3, 0, 3, 0, [&] { DrawBox(s, barItemDown_, ButtonColors(State::Down), 2, p_.FrameBottom); });
  menuHeader_ = s.Alloc(40, 20);
  Nine(s, menuHeader_, 2, 2, 2, 2, [&] {
    s.Fill(menuHeader_, Lighter(p_.MenuColumn, 30));
    s.HLine(menuHeader_.Left, menuHeader_.Right, menuHeader_.Bottom - 1, Mix(p_.MenuColumn, p_.MenuBorder, 1, 2));
  });
  active_[pMenu] = s.ToBmp24();
}

void Generator::DrawPopup() {
  popupSize_ = {40, 40};
  Sheet s(40, 40, kWhite);
  s.SetUsed(40, 40);
  const TRect r{0, 0, 40, 40};
  // An outer border, a near-white inner ring, and the four corner pixels blended towards white.
  // RoundMask then gives the window its rounded shape.
  Nine(s, r, 3, 3, 3, 3, [&] {
    s.Fill(r, kWhite);
    s.Frame(r, p_.MenuBorder);
    s.Frame({1, 1, 39, 39}, Hex(0xFCFCFC));
    for (auto [x, y] : {std::pair{0, 0}, std::pair{39, 0}, std::pair{0, 39}, std::pair{39, 39}})
      s.Set(x, y, Mix(p_.MenuBorder, kWhite, 1, 2));
  });
  active_[pPopup] = s.ToBmp24();
  active_[pPopupMask] = RoundMask(40, 40, 2);
}

void Generator::DrawHint() {
  hintSize_ = {30, 30};
  Sheet s(30, 30, kWhite);
  s.SetUsed(30, 30);
  const TRect r{0, 0, 30, 30};
  Nine(s, r, 4, 4, 4, 4, [&] { DrawBox(s, r, {kWhite, Hex(0xE4E5F0), Hex(0x767676), kWhite}, 2, kWhite); });
  active_[pHint] = s.ToBmp24();
  active_[pHintMask] = RoundMask(30, 30, 2);
}

}  // namespace vx::skins::gen

// The button pictures: push, tool, combo, group, application buttons and
// the menu markers of buttons with a menu.
#include "skins/gen_generator.h"

#include "skins/gen_glyphs.h"

namespace vx::skins::gen {

void Generator::DrawButtons() {
  Sheet s(5 * 54);
  const TColor flat = FlatColor();
  button_ = ButtonStates(s, 40, 22, false, 3, flat);
  tool_ = ButtonStates(s, 30, 22, true, 3, flat);
  bigTool_ = ButtonStates(s, 40, 66, true, 3, flat);
  comboBtn_ = ButtonStates(s, 16, 20, false, 3, kWhite);
  groupBtn_ = ButtonStates(s, 14, 14, true, 3, Darker(p_.PageBottom, 4));
  // The launcher glyph sits in every state of the group button.
  for (const TRect* r : {&groupBtn_.normal, &groupBtn_.hot, &groupBtn_.down, &groupBtn_.focused, &groupBtn_.disabled})
    if (!fixture_) s.GlyphIn(*r, GLYPH_LAUNCHER, r == &groupBtn_.disabled ? Lighter(p_.GroupText, 50) : p_.GroupText);
  appItemBtn_ = ButtonStates(s, 40, 24, true, 3, kWhite);
  // Round corners on the key: the caption shows through them at any height.
  quick_ = ButtonStates(s, 22, 22, true, 3, kKey);
  menuItemBtn_ = ButtonStates(s, 30, 22, true, 3, kWhite);
  editBtn_ = ButtonStates(s, 15, 18, false, 2, kWhite);
  // The blue application button.
  {
    s.NewRow();
    const BoxColors c[5] = {{kFileTop, kFileBottom, kFileBorder, Lighter(kFileTop, 30)},
                            {kFileHotTop, kFileHotBottom, kFileBorder, Lighter(kFileHotTop, 35)},
                            {kFileDownTop, kFileDownBottom, Darker(kFileBorder, 20), Mix(kFileDownTop, kFileDownBottom, 1, 2)},
                            {kFileHotTop, kFileHotBottom, kFileBorder, Lighter(kFileHotTop, 35)},
                            {Lighter(kFileTop, 40), Lighter(kFileBottom, 40), Lighter(kFileBorder, 40), Lighter(kFileTop, 50)}};
    TRect* rects[5] = {&fileBtn_.normal, &fileBtn_.hot, &fileBtn_.down, &fileBtn_.focused, &fileBtn_.disabled};
    for (int i = 0; i < 5; ++i) {
      const TRect r = s.Alloc(54, 24);
      *rects[i] = r;
      Nine(s, r, 4, 4, 4, 4, [&] {
        s.Fill(r, p_.TabRow);
        DrawBox(s, {r.Left, r.Top, r.Right, r.Bottom + 2}, c[i], 2, p_.TabRow);
        s.HLine(r.Left, r.Right, r.Bottom - 1, c[i].border);
      });
    }
  }
  // Menu markers of buttons with a menu: arrows on the key colour.
  s.NewRow();
  TRect* m[4] = {&markerFlat_, &marker_, &markerHot_, &markerDown_};
  for (int i = 0; i < 4; ++i)
    *m[i] = GlyphTile(s, 7, 5, kKey, [&](const TRect& r) {
      s.GlyphIn(r, GLYPH_SMALL_DOWN, i == 0 ? Lighter(p_.ControlText, 40) : p_.ControlText, 0, i == 3 ? 1 : 0);
    });
  active_[pButtons] = s.ToBmp24();
}

}  // namespace vx::skins::gen

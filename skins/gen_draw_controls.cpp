// The controls picture: check and radio images, progress and track bars,
// splitters, up-down and spin buttons, scroll bars, edits, combo and list
// boxes, slider and tree view marks.
#include "skins/gen_generator.h"

#include <cmath>

#include "skins/gen_glyphs.h"

namespace vx::skins::gen {

// Builds the controls sheet one strip at a time: each helper below allocates a rect on the current
// strip, records it in a member and paints it. NewRow starts the next strip. The finished sheet is
// converted once, at the end, into active_[pControls].
void Generator::DrawControls() {
  Sheet s(200);
  const TColor body = p_.PageBottom;
  const TColor line = ButtonBorder();
  const TColor field = Hex(0xABADB3);
  // Check and radio images: unchecked, checked, hot unchecked, hot checked,
  // disabled unchecked, disabled checked, grayed, hot grayed.
  auto checkImage = [&](const TRect& r, int kind, bool radio) {
    // The kind index follows the list above. For example, kind 7 gives hot and grayed but not
    // checked, and kind 4 gives disabled and unchecked. Grayed kinds (6 and 7) are never disabled.
    const bool hot = kind == 2 || kind == 3 || kind == 7, dis = kind == 4 || kind == 5;
    const bool checked = kind == 1 || kind == 3 || kind == 5;
    const bool grayed = kind >= 6;
    s.Fill(r, body);
    // The image box is 13 x 13 from the tile's top-left corner; the tiles below are allocated at
    // exactly that size.
    const TRect b{r.Left, r.Top, r.Left + 13, r.Top + 13};
    // Disabled is tested first, so a disabled kind never takes the hot colours.
    const BoxColors c = dis ? BoxColors{Hex(0xF4F4F4), Hex(0xF4F4F4), Hex(0xC8C8C8), Hex(0xF4F4F4)}
                        : hot ? BoxColors{kHotTop, kHotBottom, kHotBorder, kWhite}
                              : BoxColors{Hex(0xE8EBEF), kWhite, Hex(0x8E8F8F), Hex(0xF4F6F8)};
    if (radio) {
      for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 13; ++x) {
          // This is the distance of the pixel from the centre (6, 6). The fill disc reaches 5.6
          // and the ring covers 5.0 to 6.4, so where they overlap the border, set later, wins.
          // Pixel (1, 6) at d = 5 is fill only, (0, 6) at d = 6 is border only, and corner (0, 0)
          // at about 8.5 keeps the body colour.
          const double d = std::hypot(x - 6.0, y - 6.0);
          // The fill blends from the top colour at row 0 to the bottom colour at row 12.
          if (d <= 5.6) s.Set(b.Left + x, b.Top + y, Mix(c.top, c.bottom, y, 12));
          if (d > 5.0 && d <= 6.4) s.Set(b.Left + x, b.Top + y, c.border);
        }
      if (checked) s.GlyphIn(b, GLYPH_DOT, dis ? Hex(0xA0A0A0) : Hex(0x2B4F8A));
      // A grayed radio shows a 3 x 3 block instead of the dot.
      if (grayed) s.GlyphIn(b, {"###", "###", "###"}, Hex(0x9A9A9A));
    } else {
      // Rounded by one pixel: the corners keep the bar colour, which check
      // images are drawn transparent by (their bottom-left pixel).
      DrawBox(s, b, c, 1, body);
      if (checked) s.GlyphIn(b, GLYPH_CHECK, dis ? Hex(0xA0A0A0) : Hex(0x2B2B2B));
      // The grayed mark is a square inset 3 pixels on each side, 7 x 7 inside the 13-pixel box.
      if (grayed) s.Fill({b.Left + 3, b.Top + 3, b.Right - 3, b.Bottom - 3}, Hex(0x6F8FBF));
    }
  };
  // Tile i holds kind i, so check_ and radio_ share one index order.
  for (int i = 0; i < 8; ++i) check_[i] = GlyphTile(s, 13, 13, body, [&](const TRect& r) { checkImage(r, i, false); });
  s.NewRow();
  for (int i = 0; i < 8; ++i) radio_[i] = GlyphTile(s, 13, 13, body, [&](const TRect& r) { checkImage(r, i, true); });
  s.NewRow();
  // Allocates a w x h rect, stores it in r and paints it through Nine with the same corner size c
  // on all four sides. The draw callback receives the stored rect.
  auto box = [&](TRect& r, int w, int h, int c, const std::function<void(const TRect&)>& draw) {
    r = s.Alloc(w, h);
    Nine(s, r, c, c, c, c, [&] { draw(r); });
  };
  box(checkBg_, 20, 20, 2, [&](const TRect& r) { s.Fill(r, body); });
  // Progress bars.
  auto gaugeFrame = [&](const TRect& r) {
    DrawBox(s, r, {Hex(0xE6E6E6), Hex(0xF6F6F6), Hex(0xB2B2B2), Hex(0xDADADA)}, 1, body);
  };
  // Frames keep 2-pixel corners and the progress fills keep 1. The horizontal fills grade top to
  // bottom and the vertical one left to right, so the shading always runs across the bar's
  // thickness.
  box(gauge_, 40, 14, 2, gaugeFrame);
  box(gaugeProgress_, 20, 12, 1, [&](const TRect& r) { s.VGrad(r, Hex(0x8FE08A), Hex(0x2EA52A)); });
  box(statusGauge_, 40, 12, 2, gaugeFrame);
  box(statusGaugeProgress_, 20, 10, 1, [&](const TRect& r) { s.VGrad(r, Hex(0x8FE08A), Hex(0x2EA52A)); });
  box(vgauge_, 14, 40, 2, gaugeFrame);
  box(vgaugeProgress_, 12, 20, 1, [&](const TRect& r) { s.HGrad(r, Hex(0x8FE08A), Hex(0x2EA52A)); });
  s.NewRow();
  // Track bars: the bar background with the groove, thumbs on the key colour.
  box(track_, 40, 22, 4, [&](const TRect& r) {
    s.Fill(r, body);
    // The groove is 4 pixels tall (rows 9 to 13 of the 22-pixel bar), with a light line on its
    // first inner row.
    s.Frame({r.Left + 2, r.Top + 9, r.Right - 2, r.Top + 13}, line);
    s.HLine(r.Left + 3, r.Right - 3, r.Top + 10, Hex(0xE0E0E0));
  });
  box(trackV_, 22, 40, 4, [&](const TRect& r) {
    s.Fill(r, body);
    s.Frame({r.Left + 9, r.Top + 2, r.Left + 13, r.Bottom - 2}, line);
  });
  // Thumbs are drawn on the key colour, so the pixels the one-pixel rounding leaves outside the
  // box stay key.
  auto thumb = [&](TRect& r, int w, int h, bool hot) {
    r = GlyphTile(s, w, h, kKey, [&](const TRect& t) {
      DrawBox(s, t, hot ? ButtonColors(State::Hot) : ButtonColors(State::Normal), 1, kKey);
    });
  };
  thumb(trackThumb_, 9, 16, false);
  thumb(trackThumbHot_, 9, 16, true);
  thumb(trackVThumb_, 16, 9, false);
  thumb(trackVThumbHot_, 16, 9, true);
  // Splitters with grips.
  box(splitV_, 6, 30, 0, [&](const TRect& r) { s.Fill(r, body); });
  box(splitH_, 30, 6, 0, [&](const TRect& r) { s.Fill(r, body); });
  gripV_ = GlyphTile(s, 5, 8, kKey, [&](const TRect& r) { s.GlyphIn(r, GLYPH_GRIP, line); });
  gripH_ = GlyphTile(s, 8, 2, kKey, [&](const TRect& r) { s.GlyphIn(r, GLYPH_HGRIP, line); });
  s.NewRow();
  // Up-down and spin buttons: up, down, left, right in three states.
  const std::initializer_list<const char*> arrows[4] = {GLYPH_ARROW_UP, GLYPH_ARROW_DOWN, GLYPH_ARROW_LEFT,
                                                        GLYPH_ARROW_RIGHT};
  for (int a = 0; a < 4; ++a)
    for (int st = 0; st < 3; ++st) {
      // Left and right arrows (a = 2, 3) get upright 10 x 15 tiles, and up and down arrows get 15
      // x 10. The state st runs normal, hot, pressed.
      const bool h = a >= 2;
      upDown_[a][st] = s.Alloc(h ? 10 : 15, h ? 15 : 10);
      Tile(s, upDown_[a][st], [&] {
        DrawBox(s, upDown_[a][st], ButtonColors(st == 0 ? State::Normal : st == 1 ? State::Hot : State::Down), 1,
                body);
        s.GlyphIn(upDown_[a][st], arrows[a], p_.ControlText);
      });
    }
  s.NewRow();
  // Spin buttons: a = 0 points up and a = 1 points down. At rest they are plain white with the
  // glyph; only hot and pressed draw a box.
  for (int a = 0; a < 2; ++a)
    for (int st = 0; st < 3; ++st) {
      spinBtn_[a][st] = s.Alloc(15, 9);
      Tile(s, spinBtn_[a][st], [&] {
        s.Fill(spinBtn_[a][st], kWhite);
        if (st > 0) DrawBox(s, spinBtn_[a][st], ButtonColors(st == 1 ? State::Hot : State::Down), 1, kWhite);
        s.GlyphIn(spinBtn_[a][st], a == 0 ? std::initializer_list<const char*>{"..#..", ".###.", "#####"}
                                          : std::initializer_list<const char*>{"#####", ".###.", "..#.."},
                  p_.ControlText);
      });
    }
  s.NewRow();
  // Scroll bars: the bar with its two arrow buttons at rest (the button
  // towards the start at the left or top, the one towards the end at the
  // right or bottom; the horizontal bar of a pair also has the corner square),
  // the buttons' hot and pressed looks, thumbs with their grips.
  auto restButton = [&](const TRect& b, const std::initializer_list<const char*>& glyph) {
    s.Fill(b, Hex(0xF0F1F3));
    s.GlyphIn(b, glyph, Hex(0x606060));
  };
  // The 64 x 17 bar has a 17-pixel rest button at each end, left arrow first and right arrow last.
  box(sbH_, 64, 17, 0, [&](const TRect& r) {
    s.VGrad(r, Hex(0xE9EBEE), Hex(0xF6F7F8));
    s.HLine(r.Left, r.Right, r.Top, Hex(0xDBDDE0));
    restButton({r.Left, r.Top, r.Left + 17, r.Bottom}, arrows[2]);
    restButton({r.Right - 17, r.Top, r.Right, r.Bottom}, arrows[3]);
  });
  box(sbV_, 17, 64, 0, [&](const TRect& r) {
    s.HGrad(r, Hex(0xE9EBEE), Hex(0xF6F7F8));
    s.VLine(r.Left, r.Top, r.Bottom, Hex(0xDBDDE0));
    restButton({r.Left, r.Top, r.Right, r.Top + 17}, arrows[0]);
    restButton({r.Left, r.Bottom - 17, r.Right, r.Bottom}, arrows[1]);
  });
  // The paired bar is 81 = 64 + 17 pixels wide. The last 17 pixels are the corner square in the
  // body colour, so the end button moves in to start 34 pixels from the right.
  box(sbBoth_, 81, 17, 0, [&](const TRect& r) {
    s.VGrad(r, Hex(0xE9EBEE), Hex(0xF6F7F8));
    s.HLine(r.Left, r.Right, r.Top, Hex(0xDBDDE0));
    restButton({r.Left, r.Top, r.Left + 17, r.Bottom}, arrows[2]);
    restButton({r.Right - 34, r.Top, r.Right - 17, r.Bottom}, arrows[3]);
    s.Fill({r.Right - 17, r.Top, r.Right, r.Bottom}, body);
  });
  s.NewRow();
  // The index a follows arrows[]: up, down, left, right.
  for (int a = 0; a < 4; ++a)
    for (int st = 0; st < 3; ++st) {
      sbBtn_[a][st] = s.Alloc(17, 17);
      Tile(s, sbBtn_[a][st], [&] {
        s.Fill(sbBtn_[a][st], Hex(0xF0F1F3));
        if (st > 0) DrawBox(s, sbBtn_[a][st], ButtonColors(st == 1 ? State::Hot : State::Down), 2, Hex(0xF0F1F3));
        s.GlyphIn(sbBtn_[a][st], arrows[a], st == 0 ? Hex(0x606060) : Hex(0x202020));
      });
    }
  s.NewRow();
  for (int st = 0; st < 3; ++st) {
    sbThumbH_[st] = s.Alloc(30, 17);
    // Nine's margins run left, top, right, bottom (see the combo face below). The horizontal thumb
    // therefore keeps 3-pixel ends and stretches over its full height, and its box is inset one
    // pixel top and bottom.
    Nine(s, sbThumbH_[st], 3, 0, 3, 0, [&] {
      s.Fill(sbThumbH_[st], kKey);
      DrawBox(s, {sbThumbH_[st].Left, sbThumbH_[st].Top + 1, sbThumbH_[st].Right, sbThumbH_[st].Bottom - 1},
              ButtonColors(st == 0 ? State::Normal : st == 1 ? State::Hot : State::Down), 2, kKey);
    });
  }
  for (int st = 0; st < 3; ++st) {
    sbThumbV_[st] = s.Alloc(17, 30);
    Nine(s, sbThumbV_[st], 0, 3, 0, 3, [&] {
      s.Fill(sbThumbV_[st], kKey);
      DrawBox(s, {sbThumbV_[st].Left + 1, sbThumbV_[st].Top, sbThumbV_[st].Right - 1, sbThumbV_[st].Bottom},
              ButtonColors(st == 0 ? State::Normal : st == 1 ? State::Hot : State::Down), 2, kKey);
    });
  }
  // Grips are grey at rest; hot and pressed share one darker colour.
  for (int st = 0; st < 3; ++st)
    sbGripH_[st] = GlyphTile(s, 8, 7, kKey, [&](const TRect& r) {
      s.GlyphIn(r, {"#.#.#", "#.#.#", "#.#.#", "#.#.#", "#.#.#"}, st == 0 ? Hex(0x8C8C8C) : Hex(0x7A5A10));
    });
  for (int st = 0; st < 3; ++st)
    sbGripV_[st] = GlyphTile(s, 7, 8, kKey, [&](const TRect& r) {
      s.GlyphIn(r, {"#####", ".....", "#####", ".....", "#####"}, st == 0 ? Hex(0x8C8C8C) : Hex(0x7A5A10));
    });
  s.NewRow();
  // Edits, combo boxes and list boxes on white.
  box(edit_, 40, 20, 2, [&](const TRect& r) {
    s.Fill(r, kWhite);
    s.Frame(r, field);
  });
  box(editHot_, 40, 20, 2, [&](const TRect& r) {
    s.Fill(r, kWhite);
    s.Frame(r, kHotBorder);
  });
  const std::initializer_list<const char*> editGlyph = GLYPH_ELLIPSIS, comboGlyph = GLYPH_SMALL_DOWN;
  // Edit button states: 0 at rest, 1 hot, 2 pressed. State 3 only lightens the glyph and draws no
  // box.
  for (int st = 0; st < 4; ++st) {
    editBtn4_[st] = s.Alloc(15, 18);
    Tile(s, editBtn4_[st], [&] {
      s.Fill(editBtn4_[st], kWhite);
      if (st == 1 || st == 2) DrawBox(s, editBtn4_[st], ButtonColors(st == 1 ? State::Hot : State::Down), 1, kWhite);
      s.GlyphIn(editBtn4_[st], editGlyph, st == 3 ? Hex(0xB0B0B0) : p_.ControlText, 0, 3);
    });
  }
  for (int st = 0; st < 4; ++st) {
    comboBtn4_[st] = s.Alloc(15, 18);
    Tile(s, comboBtn4_[st], [&] {
      s.Fill(comboBtn4_[st], kWhite);
      if (st == 1 || st == 2) DrawBox(s, comboBtn4_[st], ButtonColors(st == 1 ? State::Hot : State::Down), 1, kWhite);
      s.GlyphIn(comboBtn4_[st], comboGlyph, st == 3 ? Hex(0xB0B0B0) : p_.ControlText);
    });
  }
  s.NewRow();
  box(listBox_, 40, 40, 2, [&](const TRect& r) {
    s.Fill(r, kWhite);
    s.Frame(r, field);
  });
  box(listItem_, 40, 18, 2, [&](const TRect& r) { s.Fill(r, kWhite); });
  // Selected list items use the pressed button colours and focused items the hot ones.
  box(listItemActive_, 40, 18, 2, [&](const TRect& r) { DrawBox(s, r, ButtonColors(State::Down), 2, kWhite); });
  box(listItemFocus_, 40, 18, 2, [&](const TRect& r) { DrawBox(s, r, ButtonColors(State::Hot), 2, kWhite); });
  s.NewRow();
  // Slider and tree view marks.
  box(sliderH_, 40, 6, 2, [&](const TRect& r) { DrawBox(s, r, {Hex(0xD5D8DC), Hex(0xEEF0F2), line, Hex(0xC8CBD0)}, 1, body); });
  sliderHThumb_ = GlyphTile(s, 11, 14, body, [&](const TRect& r) { DrawBox(s, r, ButtonColors(State::Normal), 2, body); });
  box(sliderV_, 6, 40, 2, [&](const TRect& r) { DrawBox(s, r, {Hex(0xD5D8DC), Hex(0xEEF0F2), line, Hex(0xC8CBD0)}, 1, body); });
  sliderVThumb_ = GlyphTile(s, 14, 11, body, [&](const TRect& r) { DrawBox(s, r, ButtonColors(State::Normal), 2, body); });
  // The collapsed node shows a right arrow and the expanded node a down arrow.
  treeExpand_ = GlyphTile(s, 9, 9, kWhite, [&](const TRect& r) { s.GlyphIn(r, GLYPH_ARROW_RIGHT, Hex(0x808080)); });
  treeNoExpand_ = GlyphTile(s, 9, 9, kWhite, [&](const TRect& r) { s.GlyphIn(r, GLYPH_ARROW_DOWN, Hex(0x404040)); });
  s.NewRow();
  // The combo box's face: an edit box holding its button at rest in the right
  // corner zone (buttonrect {23, 1, 38, 19} of the face), normal and hot.
  for (int hot = 0; hot < 2; ++hot) {
    // Pass 0 fills comboFace_ and pass 1 fills comboFaceHot_; r refers to the member being filled.
    TRect& r = hot ? comboFaceHot_ : comboFace_;
    r = s.Alloc(40, 20);
    // The right margin is 17 = 40 - 23, so the glyph zone from x = 23 to 38 lies in the
    // unstretched right corner and keeps its place at any width.
    Nine(s, r, 2, 2, 17, 2, [&] {
      s.Fill(r, kWhite);
      s.Frame(r, hot ? kHotBorder : field);
      s.GlyphIn({r.Left + 23, r.Top + 1, r.Left + 38, r.Top + 19}, comboGlyph, p_.ControlText);
    });
  }
  s.NewRow();
  // The caption list box: its face holds the caption buttons at rest (a
  // glyph on the strip); their hot and pressed pictures are tiles.
  const std::initializer_list<const char*> captionGlyphs[3] = {GLYPH_ARROW_UP, GLYPH_ARROW_DOWN, GLYPH_CHECK};
  captionListBox_ = s.Alloc(kListW, kListH);
  // The top margin kListCaption keeps the caption strip unstretched, and the right margin
  // kListRight keeps the strip's buttons in the fixed corner.
  Nine(s, captionListBox_, 2, kListCaption, kListRight, 2, [&] {
    const TRect& r = captionListBox_;
    s.Fill(r, kWhite);
    // The caption gradient sits one pixel inside the frame, and its last row gets the separating
    // line.
    s.VGrad({r.Left + 1, r.Top + 1, r.Right - 1, r.Top + kListCaption - 1}, p_.PageTop, p_.PageBottom);
    s.HLine(r.Left + 1, r.Right - 1, r.Top + kListCaption - 1, field);
    s.Frame(r, field);
    for (int i = 0; i < 3; ++i)
      s.GlyphIn(ListCaptionButton(i).Offset(r.Left, r.Top), captionGlyphs[i], p_.ControlText);
  });
  // Only hot (st = 0) and pressed (st = 1) tiles are made, since the rest look is already on the
  // face.
  for (int i = 0; i < 3; ++i)
    for (int st = 0; st < 2; ++st)
      captionListBtn_[i][st] = GlyphTile(s, kListBtn, kListBtn, p_.PageBottom, [&](const TRect& r) {
        DrawBox(s, r, ButtonColors(st == 0 ? State::Hot : State::Down), 1, p_.PageBottom);
        s.GlyphIn(r, captionGlyphs[i], p_.ControlText);
      });
  // All rects in this sheet are assigned before this conversion, so the bitmap holds every tile
  // recorded above.
  active_[pControls] = s.ToBmp24();
}

}  // namespace vx::skins::gen

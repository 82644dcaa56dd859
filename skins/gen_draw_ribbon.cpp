// The ribbon picture: panels, tabs, the application menu, expandable panel,
// control bar, scroll box and grid cells.
#include "skins/gen_generator.h"

#include "skins/gen_glyphs.h"

namespace vx::skins::gen {

void Generator::DrawRibbon() {
  Sheet s(180);
  const TColor body = p_.PageBottom;
  const TColor line = ButtonBorder();
  auto box = [&](TRect& r, int w, int h, int c, const std::function<void(const TRect&)>& draw) {
    r = s.Alloc(w, h);
    Nine(s, r, c, c, c, c, [&] { draw(r); });
  };
  box(panel_, 24, 24, 2, [&](const TRect& r) {
    s.VGrad(r, p_.PageTop, p_.PageBottom);
    s.Frame(r, line);
  });
  box(toolPanel_, 24, 24, 2, [&](const TRect& r) {
    s.VGrad(r, Lighter(p_.TabRow, 30), p_.TabRow);
    s.HLine(r.Left, r.Right, r.Bottom - 1, line);
  });
  box(groupBox_, 40, 40, 6, [&](const TRect& r) {
    s.Fill(r, body);
    s.Frame({r.Left, r.Top + 8, r.Right, r.Bottom}, line);
    s.Frame({r.Left + 1, r.Top + 9, r.Right - 1, r.Bottom - 1}, Lighter(body, 60));
  });
  box(statusBar_, 30, 22, 2, [&](const TRect& r) {
    s.VGrad(r, p_.FrameTop, p_.FrameBottom);
    s.HLine(r.Left, r.Right, r.Top, Mix(p_.Border, p_.FrameTop, 1, 2));
    s.HLine(r.Left, r.Right, r.Top + 1, Lighter(p_.FrameTop, 50));
  });
  box(officeToolbar_, 30, 24, 3, [&](const TRect& r) {
    DrawBox(s, r, {Lighter(p_.PageTop, 40), p_.PageBottom, line, kWhite}, 2, body);
  });
  s.NewRow();
  box(officeGroup_, 60, 90, 0, [&](const TRect& r) {
    s.VGrad(r, p_.PageTop, p_.PageBottom);
    const TRect cap{r.Left + 2, r.Bottom - 18, r.Right - 2, r.Bottom - 2};
    s.VGrad(cap, Mix(p_.PageBottom, p_.TabRow, 1, 2), Darker(p_.PageBottom, 5));
    s.HLine(cap.Left, cap.Right, cap.Top - 1, Mix(line, p_.PageBottom, 1, 2));
    // Group separator on the right: a dark line with a light one beside it.
    s.VLine(r.Right - 2, r.Top + 3, r.Bottom - 3, line);
    s.VLine(r.Right - 1, r.Top + 3, r.Bottom - 3, Lighter(p_.PageTop, 70));
  });
  box(menuPagePanel_, 30, 30, 2, [&](const TRect& r) { s.VGrad(r, kWhite, Lighter(p_.MenuColumn, 20)); });
  // The application menu's page frame: a thin border round a white page.
  box(appMenuBg_, 60, 60, 4, [&](const TRect& r) {
    s.Fill(r, kWhite);
    s.Frame(r, p_.MenuBorder);
  });
  // Tabs: the row background, normal (the row itself), hot and active.
  s.NewRow();
  box(tabsBg_, 20, 24, 0, [&](const TRect& r) { s.VGrad(r, Lighter(p_.TabRow, 20), p_.TabRow); });
  tabNormal_ = s.Alloc(40, 24);
  Nine(s, tabNormal_, 4, 4, 4, 4, [&] { s.VGrad(tabNormal_, Lighter(p_.TabRow, 20), p_.TabRow); });
  tabHot_ = s.Alloc(40, 24);
  Nine(s, tabHot_, 4, 4, 4, 4, [&] {
    s.VGrad(tabHot_, Lighter(p_.TabRow, 20), p_.TabRow);
    DrawBox(s, {tabHot_.Left, tabHot_.Top + 1, tabHot_.Right, tabHot_.Bottom + 2},
            {Lighter(p_.PageTop, 20), Mix(p_.PageTop, kHotTop, 1, 3), Mix(line, kHotBorder, 1, 2), kWhite}, 2,
            Lighter(p_.TabRow, 20));
  });
  tabActive_ = s.Alloc(40, 24);
  Nine(s, tabActive_, 4, 4, 4, 4, [&] {
    s.VGrad(tabActive_, Lighter(p_.TabRow, 20), p_.TabRow);
    DrawBox(s, {tabActive_.Left, tabActive_.Top + 1, tabActive_.Right, tabActive_.Bottom + 2},
            {p_.PageTop, p_.PageTop, line, kWhite}, 2, Lighter(p_.TabRow, 20));
    s.HLine(tabActive_.Left + 1, tabActive_.Right - 1, tabActive_.Bottom - 1, p_.PageTop);
  });
  s.NewRow();
  box(tabBody_, 40, 40, 3, [&](const TRect& r) {
    s.VGrad(r, p_.PageTop, p_.PageBottom);
    s.Frame(r, line);
    s.HLine(r.Left + 1, r.Right - 1, r.Top + 1, Lighter(p_.PageTop, 60));
  });
  for (int i = 0; i < 3; ++i)
    tabClose_[i] = GlyphTile(s, 12, 12, kKey, [&](const TRect& r) {
      if (i > 0) DrawBox(s, r, ButtonColors(i == 1 ? State::Hot : State::Down), 1, kKey);
      s.GlyphIn(r, GLYPH_SMALL_CLOSE, p_.ControlText);
    });
  // The MDI window buttons of the tab row (close, restore, minimize; normal,
  // hot, pressed) and the groups' dialog launcher: glyphs on the key colour,
  // a button box behind them when hot or pressed.
  const std::initializer_list<const char*> mdiGlyphs[3] = {GLYPH_CLOSE, GLYPH_RESTORE, GLYPH_MIN};
  s.NewRow();
  for (int b = 0; b < 3; ++b)
    for (int st = 0; st < 3; ++st)
      tabMDI_[b][st] = GlyphTile(s, 24, 22, kKey, [&](const TRect& r) {
        if (st > 0) DrawBox(s, r, ButtonColors(st == 1 ? State::Hot : State::Down), 2, kKey);
        s.GlyphIn(r, mdiGlyphs[b], p_.ControlText);
      });
  for (int st = 0; st < 3; ++st)
    groupLauncher_[st] = GlyphTile(s, 14, 14, kKey, [&](const TRect& r) {
      if (st > 0) DrawBox(s, r, ButtonColors(st == 1 ? State::Hot : State::Down), 1, kKey);
      s.GlyphIn(r, GLYPH_LAUNCHER, p_.GroupText);
    });
  tabDivider_ = GlyphTile(s, 2, 16, kKey, [&](const TRect& r) {
    s.VLine(r.Left, r.Top, r.Bottom, line);
    s.VLine(r.Left + 1, r.Top, r.Bottom, Lighter(p_.PageTop, 60));
  });
  box(statusPanel_, 30, 22, 3, [&](const TRect& r) {
    s.VGrad(r, p_.FrameTop, p_.FrameBottom);
    s.VLine(r.Right - 2, r.Top + 3, r.Bottom - 3, Mix(p_.Border, p_.FrameBottom, 1, 2));
    s.VLine(r.Right - 1, r.Top + 3, r.Bottom - 3, Lighter(p_.FrameTop, 50));
  });
  box(label_, 20, 20, 2, [&](const TRect& r) { s.Fill(r, body); });
  // Application menu rows on the menu's background: a hot command row, a hot
  // page row (a light tint of the accent) and the active page's row (a
  // stronger, more saturated one). Both accents lean towards the File
  // button's blue, so that a grey accent (the dark look's) still gives the
  // active row a colour of its own. The rounded corners blend with the
  // background's upper part, where the rows are.
  s.NewRow();
  const TColor rowOutside = Mix(AppMenuTop(), AppMenuBottom(), 1, 4);
  const TColor hotAccent = Mix(p_.Accent, kFileTop, 1, 3), activeAccent = Mix(p_.Accent, kFileTop, 2, 3);
  box(appItem_, 60, kAppItemH, 3, [&](const TRect& r) { DrawBox(s, r, ButtonColors(State::Hot), 2, rowOutside); });
  box(appPageItem_, 60, kAppPageItemH, 3, [&](const TRect& r) {
    DrawBox(s, r, {Lighter(hotAccent, 88), Lighter(hotAccent, 72), Lighter(hotAccent, 35), Lighter(hotAccent, 95)},
            2, rowOutside);
  });
  box(appPageItemActive_, 60, kAppPageItemActiveH, 3, [&](const TRect& r) {
    DrawBox(s, r,
            {Lighter(activeAccent, 55), Lighter(activeAccent, 30), Darker(activeAccent, 10),
             Lighter(activeAccent, 75)},
            2, rowOutside);
  });
  s.NewRow();
  // The size grip fills the 10 x 10 corner that sizes the form.
  appGripper_ = GlyphTile(s, 10, 10, kKey, [&](const TRect& r) {
    s.Glyph(r.Left + 1, r.Top + 1, GLYPH_SIZEGRIP, Mix(p_.CaptionText, AppMenuBottom(), 1, 2));
  });
  appTopLine_ = s.Alloc(20, 3);
  Tile(s, appTopLine_, [&] { s.VGrad(appTopLine_, kFileTop, kFileBottom); });
  // Expandable panel: body with a caption band, rolled bands, small buttons.
  box(expanel_, 60, 60, 0, [&](const TRect& r) {
    s.Fill(r, body);
    s.VGrad({r.Left, r.Top, r.Right, r.Top + 20}, Lighter(p_.TabRow, 40), p_.TabRow);
    s.Frame(r, line);
    s.HLine(r.Left, r.Right, r.Top + 20, line);
  });
  expanelRollH_ = s.Alloc(60, 20);
  Nine(s, expanelRollH_, 3, 3, 3, 3, [&] {
    s.VGrad(expanelRollH_, Lighter(p_.TabRow, 40), p_.TabRow);
    s.Frame(expanelRollH_, line);
  });
  expanelRollV_ = s.Alloc(20, 60);
  Nine(s, expanelRollV_, 3, 3, 3, 3, [&] {
    s.HGrad(expanelRollV_, Lighter(p_.TabRow, 40), p_.TabRow);
    s.Frame(expanelRollV_, line);
  });
  s.NewRow();
  const std::initializer_list<const char*> exGlyphs[5] = {GLYPH_SMALL_CLOSE, GLYPH_ARROW_LEFT, GLYPH_ARROW_RIGHT,
                                                          GLYPH_ARROW_UP, GLYPH_ARROW_DOWN};
  for (int b = 0; b < 5; ++b)
    for (int st = 0; st < 3; ++st)
      exBtn_[b][st] = GlyphTile(s, 14, 14, kKey, [&](const TRect& r) {
        if (st > 0) DrawBox(s, r, ButtonColors(st == 1 ? State::Hot : State::Down), 1, kKey);
        s.GlyphIn(r, exGlyphs[b], p_.ControlText);
      });
  // Control bar, scroll box, grid cells.
  s.NewRow();
  box(controlBar_, 30, 30, 2, [&](const TRect& r) { s.VGrad(r, Lighter(p_.TabRow, 30), p_.TabRow); });
  box(controlBarItem_, 40, 26, 3, [&](const TRect& r) {
    DrawBox(s, r, {Lighter(p_.PageTop, 40), p_.PageBottom, line, kWhite}, 2, p_.TabRow);
  });
  controlBarHGrip_ = GlyphTile(s, 5, 16, kKey, [&](const TRect& r) { s.GlyphIn(r, GLYPH_GRIP, line); });
  controlBarVGrip_ = GlyphTile(s, 16, 5, kKey, [&](const TRect& r) {
    s.GlyphIn(r, {"##.##.##.##.##", "##.##.##.##.##"}, line);
  });
  box(scrollBox_, 20, 20, 2, [&](const TRect& r) {
    s.Fill(r, body);
    s.Frame(r, line);
  });
  s.NewRow();
  box(gridFixed_, 30, 20, 2, [&](const TRect& r) {
    s.VGrad(r, Lighter(p_.PageTop, 50), p_.PageBottom);
    s.HLine(r.Left, r.Right, r.Bottom - 1, line);
    s.VLine(r.Right - 1, r.Top + 2, r.Bottom - 2, line);
  });
  box(gridSelect_, 30, 20, 2, [&](const TRect& r) { DrawBox(s, r, ButtonColors(State::Down), 0, kWhite); });
  box(gridFocus_, 30, 20, 2, [&](const TRect& r) { DrawBox(s, r, ButtonColors(State::Hot), 0, kWhite); });
  active_[pRibbon] = s.ToBmp24();
}

// The application menu's background: a vertical gradient, stretched over the
// whole menu, so it looks the same at any size and item column width.
void Generator::DrawAppMenuBackground() {
  Sheet s(16, 256);
  const TRect r = s.Alloc(16, 256);
  Tile(s, r, [&] { s.VGrad(r, AppMenuTop(), AppMenuBottom()); });
  active_[pAppMenuBg] = s.ToBmp24();
}

}  // namespace vx::skins::gen

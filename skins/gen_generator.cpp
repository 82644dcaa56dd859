/*
 * Shared drawing helpers and the run that drives the whole generator. Nine and Tile either call
 * the real drawing or, in fixture mode, fill flat colours from Piece, whose counter advances on
 * every slice, so fixture colours depend on the exact order of calls. DrawBox paints the button
 * look from a BoxColors set that ButtonColors picks per State. Run draws every picture, collects
 * them into the output, then builds the definitions and the INI text.
 */
#include "skins/gen_generator.h"

#include <array>

namespace vx::skins::gen {

void Generator::Nine(Sheet& s, const TRect& r, int l, int t, int rr, int b, const std::function<void()>& draw) {
  if (!fixture_) {
    draw();
    return;
  }
  // Slice edges: for r = {0,0,60,22} with insets 28,0,5,0, xs = 0,28,55,60 and ys = 0,0,22,22. The
  // top row has zero height, but Piece is still called nine times per element, row by row.
  const int xs[4] = {r.Left, r.Left + l, r.Right - rr, r.Right};
  const int ys[4] = {r.Top, r.Top + t, r.Bottom - b, r.Bottom};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) s.Fill({xs[i], ys[j], xs[i + 1], ys[j + 1]}, Piece());
}

void Generator::Tile(Sheet& s, const TRect& r, const std::function<void()>& draw) {
  if (fixture_) s.Fill(r, Piece());
  else draw();
}

BoxColors Generator::ButtonColors(State st) const {
  switch (st) {
    case State::Hot: return {kHotTop, kHotBottom, kHotBorder, Lighter(kHotTop, 55)};
    case State::Down: return {kDownTop, kDownBottom, kDownBorder, Mix(kDownTop, kHotTop, 1, 2)};
    case State::Focused:
      return {Lighter(p_.PageTop, 60), Darker(p_.PageBottom, 3), p_.Accent, kWhite};
    case State::Disabled:
      // Disabled drops the inner highlight: the last two fields set hasBorder true and hasInner
      // false.
      return {Lighter(p_.PageTop, 40), Lighter(p_.PageBottom, 30), Lighter(ButtonBorder(), 45), kWhite, true, false};
    default: return {Lighter(p_.PageTop, 70), Darker(p_.PageBottom, 4), ButtonBorder(), kWhite};
  }
}

void Generator::DrawBox(Sheet& s, const TRect& r, const BoxColors& c, int radius, TColor outside) {
  s.VGrad(r, c.top, c.bottom);
  if (c.hasInner) {
    const TRect in{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    s.HLine(in.Left, in.Right, in.Top, c.inner);
    s.VLine(in.Left, in.Top, in.Bottom, Mix(c.inner, c.bottom, 1, 2));
    s.VLine(in.Right - 1, in.Top, in.Bottom, Mix(c.inner, c.bottom, 1, 2));
  }
  if (!c.hasBorder) return;
  s.Frame(r, c.border);
  if (radius <= 0) return;
  const int x0 = r.Left, x1 = r.Right - 1, y0 = r.Top, y1 = r.Bottom - 1;
  // Each corner with its inward direction (sx, sy). Radius 1 only changes the corner pixel. Radius
  // 2 sets it to outside, blends its two edge neighbours and gives the diagonal one the border
  // colour: at (0,0), (0,0) is outside, (1,0) and (0,1) are blended, and (1,1) is border.
  for (auto [x, y, sx, sy] : {std::array{x0, y0, 1, 1}, std::array{x1, y0, -1, 1}, std::array{x0, y1, 1, -1},
                              std::array{x1, y1, -1, -1}}) {
    // Outside on the transparent key colour nothing is blended with it: a
    // blend would show as a tinted pixel once the key is taken out.
    const bool key = outside == kKey;
    s.Set(x, y, radius >= 2 || key ? outside : Mix(c.border, outside, 2, 3));
    if (radius >= 2) {
      s.Set(x + sx, y, key ? c.border : Mix(c.border, outside, 1, 2));
      s.Set(x, y + sy, key ? c.border : Mix(c.border, outside, 1, 2));
      s.Set(x + sx, y + sy, c.border);
    }
  }
}

TRect Generator::StateBox(Sheet& s, int w, int h, State st, bool flat, int corner, TColor outside) {
  const TRect r = s.Alloc(w, h);
  Nine(s, r, corner, corner, corner, corner, [&] {
    // Flat styles show no box at rest or when disabled, only the outside colour.
    if (flat && (st == State::Normal || st == State::Disabled)) {
      s.Fill(r, outside);
      return;
    }
    DrawBox(s, r, ButtonColors(st), 2, outside);
  });
  return r;
}

Generator::States Generator::ButtonStates(Sheet& s, int w, int h, bool flat, int corner, TColor outside) {
  s.NewRow();
  States st;
  st.normal = StateBox(s, w, h, State::Normal, flat, corner, outside);
  st.hot = StateBox(s, w, h, State::Hot, flat, corner, outside);
  st.down = StateBox(s, w, h, State::Down, flat, corner, outside);
  // Flat buttons reuse the hot look for focus.
  st.focused = StateBox(s, w, h, flat ? State::Hot : State::Focused, flat, corner, outside);
  st.disabled = StateBox(s, w, h, State::Disabled, flat, corner, outside);
  return st;
}

TvxGeneratedSkin Generator::Run() {
  DrawFrame();
  DrawCaptionButtons();
  DrawButtons();
  DrawMenus();
  DrawPopup();
  DrawHint();
  DrawLayerFrame();
  DrawRibbon();
  DrawControls();
  DrawAppMenuBackground();
  const char* names[pCount] = {"captionbuttons.bmp", "buttons.bmp", "menu.bmp",     "popup.bmp",  "popupmask.bmp",
                               "hint.bmp",           "hintmask.bmp", "layer.bmp",   "layeralpha.bmp", "layerblur.bmp",
                               "ribbon.bmp",         "controls.bmp", "appmenubg.bmp", "buttonalpha.bmp"};
  // The caption-button alpha mask is only needed on a full layered border.
  const int count = (fixture_ && opt_.FullBorder) ? pCount : pButtonAlpha;
  for (int i = 0; i < count; ++i) {
    out_.ActiveNames.push_back(names[i]);
    out_.Active.push_back(active_[i]);
  }
  // The definitions come after drawing because they read the rectangles the Draw calls stored in
  // members.
  DefineObjects();
  DefineControls();
  TMemIniFile ini;
  WriteIni(ini);
  out_.IniText = ini.GetText();
  return std::move(out_);
}

}  // namespace vx::skins::gen

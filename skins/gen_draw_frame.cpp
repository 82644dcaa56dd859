// The frame picture and its mask, the caption buttons (with the bar buttons
// of a main menu bar) and the layered border around the frame.
#include "skins/gen_generator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "skins/gen_glyphs.h"

namespace vx::skins::gen {

// ---- frame ----

void Generator::DrawFrame() {
  Sheet s(kW, kH, p_.FrameBottom);
  s.SetUsed(kW, kH);
  frameMask_.assign(size_t(kW) * kH, 0);
  const int ltx = 30, rtx = kW - 12, by = kH - 12;
  if (fixture_) {
    const int xs[4] = {0, ltx, rtx, kW};
    const int ys[4] = {0, kCaption, by, kH};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) s.Fill({xs[i], ys[j], xs[i + 1], ys[j + 1]}, Piece());
  } else {
    s.VGrad({0, 0, kW, kCaption}, p_.FrameTop, p_.FrameBottom);
    // The client and the line around it.
    const TRect client{kBorder, kCaption, kW - kBorder, kH - kBorder};
    s.Fill(client, p_.PageBottom);
    const TColor clientLine = Mix(p_.Border, p_.FrameBottom, 1, 3);
    s.VLine(kBorder - 1, kCaption, kH - kBorder + 1, clientLine);
    s.VLine(kW - kBorder, kCaption, kH - kBorder + 1, clientLine);
    s.HLine(kBorder - 1, kW - kBorder + 1, kH - kBorder, clientLine);
    // Outer line with a highlight inside it.
    const TColor hi = Lighter(p_.FrameTop, 45);
    s.HLine(1, kW - 1, 1, hi);
    s.VLine(1, 1, kH - 1, Mix(hi, p_.FrameBottom, 1, 2));
    s.VLine(kW - 2, 1, kH - 1, Mix(hi, p_.FrameBottom, 2, 3));
    s.Frame({0, 0, kW, kH}, p_.Border);
  }
  // Rounded corners: radius 6 at the top, 2 at the bottom; outside pixels are
  // cut by the mask, the arc itself is the border colour.
  auto corner = [&](int cx, int cy, int r, int sx, int sy) {
    for (int dy = 0; dy < r; ++dy)
      for (int dx = 0; dx < r; ++dx) {
        const double fx = r - 0.5 - dx, fy = r - 0.5 - dy;
        const double d = std::sqrt(fx * fx + fy * fy);
        const int x = cx + sx * dx, y = cy + sy * dy;
        if (d > r) {
          frameMask_[size_t(y) * kW + x] = 255;
          if (!fixture_) s.Set(x, y, p_.Border);
        } else if (d > r - 1.1 && !fixture_) {
          s.Set(x, y, p_.Border);
        } else if (d > r - 2.1 && !fixture_ && sy > 0) {
          s.Set(x, y, Lighter(p_.FrameTop, 45));
        }
      }
  };
  corner(0, 0, 6, 1, 1);
  corner(kW - 1, 0, 6, -1, 1);
  corner(0, kH - 1, 2, 1, -1);
  corner(kW - 1, kH - 1, 2, -1, -1);
  // The fixture skins keep the system menu glyph in the frame picture; the
  // built-in skins draw it through the system-menu button (caption buttons
  // picture), which shows the form's icon instead when asked to.
  sysIconInFrame_ = Bounds(8, 7, 16, 16);
  if (fixture_) s.Fill(sysIconInFrame_, Piece());
  out_.Picture = s.ToBmp24();
  out_.PictureName = "frame.bmp";
  if (opt_.Mask || !fixture_) {
    out_.Mask = GreyImage(kW, kH, 8, frameMask_);
    out_.MaskName = "framemask.bmp";
  }
}

// ---- caption buttons and the bar buttons of a main menu bar ----

// The system menu glyph at rest in the 16 x 16 box G on caption row 7: a small
// page with three lines.
void Generator::DrawSysMenuGlyph(Sheet& s, const TRect& g) {
  DrawBox(s, {g.Left + 1, g.Top + 1, g.Right - 1, g.Bottom - 1},
          {Lighter(kFileTop, 20), kFileBottom, kFileBorder, Lighter(kFileTop, 40)}, 1, CaptionColor(7));
  s.HLine(g.Left + 4, g.Right - 4, g.Top + 5, kWhite);
  s.HLine(g.Left + 4, g.Right - 4, g.Top + 8, kWhite);
  s.HLine(g.Left + 4, g.Right - 6, g.Top + 11, kWhite);
}

void Generator::DrawCaptionButtons() {
  Sheet s(4 * kCapBtnW);
  auto row = [&](CapRow& cr, std::initializer_list<const char*> glyph, int w, int h, bool bar) {
    s.NewRow();
    TRect* rects[4] = {&cr.normal, &cr.hot, &cr.down, &cr.inactive};
    for (int st = 0; st < 4; ++st) {
      const TRect r = s.Alloc(w, h);
      *rects[st] = r;
      Tile(s, r, [&] {
        const TColor bg = bar ? p_.FrameBottom : kKey;
        // Row 0 of a caption button lies on caption row 2 (buttonsrect).
        for (int y = r.Top; y < r.Bottom; ++y) s.HLine(r.Left, r.Right, y, bar ? bg : CaptionColor(y - r.Top + 2));
        TColor ink = p_.CaptionText;
        if (st == 1 || st == 2) {
          DrawBox(s, r, ButtonColors(st == 1 ? State::Hot : State::Down), 2, bar ? bg : CaptionColor(2));
          ink = Hex(0x3B3B3B);
        } else if (st == 3) {
          ink = Mix(p_.CaptionText, p_.FrameBottom, 1, 2);
        }
        s.GlyphIn(r, glyph, ink, 0, st == 2 ? 1 : 0);
      });
    }
  };
  row(capClose_, GLYPH_CLOSE, kCapBtnW, kCapBtnH, false);
  row(capMax_, GLYPH_MAX, kCapBtnW, kCapBtnH, false);
  row(capRestore_, GLYPH_RESTORE, kCapBtnW, kCapBtnH, false);
  row(capMin_, GLYPH_MIN, kCapBtnW, kCapBtnH, false);
  row(capRollUp_, GLYPH_ROLLUP, kCapBtnW, kCapBtnH, false);
  row(capRollDown_, GLYPH_ROLLDOWN, kCapBtnW, kCapBtnH, false);
  row(capTray_, GLYPH_TRAY, kCapBtnW, kCapBtnH, false);
  // System menu states: the glyph on the caption rows it covers (its top on
  // caption row 7), hot and pressed frames around it. The built-in skins' row
  // reaches up to the caption object (kSysMenuW): its right part is plain caption.
  {
    s.NewRow();
    TRect* rects[4] = {&capSys_.normal, &capSys_.hot, &capSys_.down, &capSys_.inactive};
    const int w = fixture_ ? 16 : kSysMenuW;
    for (int st = 0; st < 4; ++st) {
      const TRect r = s.Alloc(w, 16);
      *rects[st] = r;
      Tile(s, r, [&] {
        for (int y = r.Top; y < r.Bottom; ++y) s.HLine(r.Left, r.Right, y, CaptionColor(y - r.Top + 7));
        const TRect g{r.Left, r.Top, r.Left + 16, r.Bottom};
        if (st == 0) {
          DrawSysMenuGlyph(s, g);
          return;
        }
        if (st == 1 || st == 2) DrawBox(s, g, ButtonColors(st == 1 ? State::Hot : State::Down), 1, CaptionColor(7));
        const TRect in{g.Left + 2, g.Top + 2, g.Right - 2, g.Bottom - 2};
        const bool dim = st == 3;
        DrawBox(s, in, {Lighter(kFileTop, dim ? 50 : 20), dim ? Lighter(kFileBottom, 45) : kFileBottom,
                        dim ? Lighter(kFileBorder, 45) : kFileBorder, Lighter(kFileTop, 40)},
                1, s.Get(in.Left, in.Top));
        s.HLine(in.Left + 3, in.Right - 3, in.Top + 4, kWhite);
        s.HLine(in.Left + 3, in.Right - 3, in.Top + 6, kWhite);
        s.HLine(in.Left + 3, in.Right - 5, in.Top + 8, kWhite);
      });
    }
  }
  // The divider between the quick buttons and the caption text: an etched
  // line (a shade and a light) that fades out at both ends into the caption
  // rows it is drawn on (centred in the caption); the rest is the key.
  if (!fixture_) {
    s.NewRow();
    const int h = kDividerH, top = kCaption / 2 - h / 2;
    for (int state = 0; state < 2; ++state) {
      const TRect r = s.Alloc(4, h);
      (state == 0 ? capDivider_ : capDividerInactive_) = r;
      const TColor fb = p_.FrameBottom;
      const bool dark = (GetRValue(fb) * 77 + GetGValue(fb) * 150 + GetBValue(fb) * 29) / 256 < 128;
      for (int y = 0; y < h; ++y) {
        const TColor bg = CaptionColor(top + y);
        const TColor shade = dark ? Darker(bg, state == 0 ? 45 : 25) : Darker(bg, state == 0 ? 24 : 12);
        const TColor light = dark ? Lighter(bg, state == 0 ? 16 : 8) : Lighter(bg, state == 0 ? 70 : 40);
        const int f = std::min({y + 1, h - y, 6});
        s.Set(r.Left + 1, r.Top + y, Mix(bg, shade, f, 6));
        s.Set(r.Left + 2, r.Top + y, Mix(bg, light, f, 6));
      }
    }
  }
  row(barClose_, GLYPH_SMALL_CLOSE, 16, 14, true);
  row(barMin_, GLYPH_SMALL_MIN, 16, 14, true);
  row(barMax_, GLYPH_SMALL_MAX, 16, 14, true);
  row(barRestore_, GLYPH_RESTORE, 16, 14, true);
  row(barSys_, GLYPH_SMALL_DOWN, 16, 14, true);
  active_[pCaptionButtons] = s.ToBmp24();
}

// ---- layered border ----

// The layered border: a soft shadow around the frame. The picture is the
// shadow colour, the 8-bit mask its opacity (0 over the form), the blur mask
// black where the window behind may be blurred (the shadow band).
void Generator::DrawLayerFrame() {
  const int n = 48, edge = 8;
  layerSize_ = {n, n};
  Sheet s(n, n, Darker(p_.Border, 40));
  s.SetUsed(n, n);
  std::vector<uint8_t> alpha(size_t(n) * n, 0), blur(size_t(n) * n, 255);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const int d = std::min({x, y, n - 1 - x, n - 1 - y});  // distance from the outer edge
      if (d < edge) alpha[size_t(y) * n + x] = uint8_t(6 + d * d * 70 / ((edge - 1) * (edge - 1)));
      if (d < edge) blur[size_t(y) * n + x] = 0;
    }
  if (fixture_) {
    const int xs[4] = {0, edge + 2, n - edge - 2, n};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) s.Fill({xs[i], xs[j], xs[i + 1], xs[j + 1]}, Piece());
  }
  active_[pLayer] = s.ToBmp24();
  active_[pLayerAlpha] = GreyImage(n, n, 8, alpha);
  active_[pLayerBlur] = GreyImage(n, n, 1, blur);
  // Alpha mask of caption buttons on a full layered border: rounded, opaque.
  std::vector<uint8_t> ba(size_t(kCapBtnW) * kCapBtnH, 255);
  for (auto [x, y] : {std::pair{0, 0}, std::pair{kCapBtnW - 1, 0}, std::pair{0, kCapBtnH - 1},
                      std::pair{kCapBtnW - 1, kCapBtnH - 1}})
    ba[size_t(y) * kCapBtnW + x] = 96;
  active_[pButtonAlpha] = GreyImage(kCapBtnW, kCapBtnH, 8, ba);
}

}  // namespace vx::skins::gen

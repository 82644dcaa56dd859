// The pictures themselves. Small icons are laid out on whole pixels so their
// edges stay sharp; the large ones share the page, folder and window bodies.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "demo/pictures/demo_pictures.h"
#include "demo/pictures/picture_raster.h"

namespace demo::pictures {

namespace {

// The colours of the set.
const TRgba kBorder = Hex(0x6F819B);
const TRgba kPaperTop = Hex(0xFFFFFF);
const TRgba kPaperBottom = Hex(0xE6ECF4);
const TRgba kText = Hex(0x9AA8BC);
const TRgba kBlueDark = Hex(0x1E5AA8);
const TRgba kBlue = Hex(0x3A7BD5);
const TRgba kBlueLight = Hex(0x83B8F2);
const TRgba kGreen = Hex(0x2E9A4C);
const TRgba kGreenLight = Hex(0x6CCB7E);
const TRgba kOrange = Hex(0xE9822A);
const TRgba kOrangeLight = Hex(0xF6B462);
const TRgba kRed = Hex(0xD23C33);
const TRgba kRedLight = Hex(0xF07A66);
const TRgba kYellow = Hex(0xF4C542);
const TRgba kYellowDark = Hex(0xC98F16);
const TRgba kPurple = Hex(0x8656B8);
const TRgba kWhite = Hex(0xFFFFFF);
const TRgba kGrey = Hex(0x8B96A5);
const TRgba kGreyDark = Hex(0x4E5866);

// A sheet of paper with its top right corner folded, framed by `b` units.
void Page(TPicture& p, double x0, double y0, double x1, double y1, double fold, double b) {
  p.Fill(Polygon({{x0, y0}, {x1 - fold, y0}, {x1, y0 + fold}, {x1, y1}, {x0, y1}}), kBorder);
  p.Fill(Polygon({{x0 + b, y0 + b},
                  {x1 - fold - b * 0.4, y0 + b},
                  {x1 - b, y0 + fold + b * 0.4},
                  {x1 - b, y1 - b},
                  {x0 + b, y1 - b}}),
         Vertical(y0, kPaperTop, y1, kPaperBottom));
  // The folded corner is painted last, over the paper: a border-coloured triangle, then a lighter
  // triangle inset inside it.
  p.Fill(Polygon({{x1 - fold, y0}, {x1 - fold, y0 + fold}, {x1, y0 + fold}}), kBorder);
  p.Fill(Polygon({{x1 - fold + b, y0 + b * 2.4}, {x1 - fold + b, y0 + fold - b}, {x1 - b * 2.4, y0 + fold - b}}),
         Hex(0xDDE5EF));
}

// Uses the same outline as Page, so callers pass the same rectangle and fold and call it before
// Page to keep the shadow underneath.
void PageShadow(TPicture& p, double x0, double y0, double x1, double y1, double fold, double dy) {
  p.Shadow(Polygon({{x0, y0}, {x1 - fold, y0}, {x1, y0 + fold}, {x1, y1}, {x0, y1}}), dy, 0.22f);
}

// Text lines from y, `step` apart, between x0 and x1; every `shortEvery`th shorter.
void TextLines(TPicture& p, double x0, double x1, double y, double step, int count, double h, const TRgba& c) {
  // Every third line (i = 2, 5, ...) stops at 65% of the width whatever count is. In Letter64 (x0
  // 18, x1 46) the short lines end at 36.2; a radius of h / 2 rounds each line into a pill.
  for (int i = 0; i < count; ++i) {
    const double end = (i % 3 == 2) ? x0 + (x1 - x0) * 0.65 : x1;
    p.Fill(RoundRect(x0, y + step * i, end, y + step * i + h, h / 2), c);
  }
}

// A folder: the back with its tab, a sheet, and the front, open by `open`.
void Folder(TPicture& p, double x0, double y0, double x1, double y1, double tab, double r, bool sheet) {
  // The back is a union of the tab (42% of the width, 2 tab high) and the body starting one tab
  // lower. The optional white sheet goes on top, then the front trapezoid, which starts 36% down
  // and leans so it is narrower at the top. For Open16 (h 12) the front starts at y 6.32.
  const double h = y1 - y0;
  p.Fill(Union({RoundRect(x0, y0, x0 + (x1 - x0) * 0.42, y0 + tab * 2, r),
                RoundRect(x0, y0 + tab, x1, y1, r)}),
         Vertical(y0, kYellowDark, y1, Hex(0xB07A10)));
  if (sheet) p.Fill(RoundRect(x0 + (x1 - x0) * 0.12, y0 + tab * 1.6, x1 - (x1 - x0) * 0.1, y1 - h * 0.2, r), kWhite);
  const double top = y0 + h * 0.36;
  p.Fill(Polygon({{x0 + (x1 - x0) * 0.1, top}, {x1, top}, {x1 - (x1 - x0) * 0.08, y1}, {x0, y1}}),
         Vertical(top, Hex(0xFFE08A), y1, kYellow));
}

// ---- 16 x 16: the commands ----

void Document16(TPicture& p) {
  Page(p, 3, 1, 13, 15, 4, 1);
  // Four text rows at y 6, 8, 10, 12; the last ends at 9 instead of 11.
  for (int i = 0; i < 4; ++i) p.Fill(RoundRect(5, 6 + 2 * i, i == 3 ? 9 : 11, 7 + 2 * i, 0), kText);
}

void Open16(TPicture& p) { Folder(p, 1, 2, 15, 14, 2, 1, true); }

void Save16(TPicture& p) {
  p.Framed(1, 1, 15, 15, 2, 1, kBlueDark, Vertical(1, kBlueLight, 15, kBlue));
  p.Fill(RoundRect(4, 2, 12, 7, 0.5), kWhite);
  p.Fill(RoundRect(4, 5, 12, 6, 0), Hex(0xC9D7EA));
  p.Fill(RoundRect(5, 10, 11, 15, 0.5), Hex(0xDCE6F3));
  p.Fill(RoundRect(6, 11, 8, 14, 0), kBlueDark);
}

void Printer16(TPicture& p) {
  p.Framed(4, 1, 12, 7, 0, 1, kBorder, Solid(kWhite));
  p.Framed(1, 5, 15, 12, 2, 1, kGreyDark, Vertical(5, Hex(0xC7CED8), 12, Hex(0x8A95A4)));
  p.Framed(4, 10, 12, 15, 0, 1, kBorder, Solid(kWhite));
  p.Fill(RoundRect(5, 12, 11, 13, 0), kText);
  p.Fill(Disc(12.5, 7.5, 1), kGreen);
}

void Preview16(TPicture& p) {
  Page(p, 1, 1, 11, 14, 3, 1);
  for (int i = 0; i < 3; ++i) p.Fill(RoundRect(3, 5 + 2 * i, 8, 6 + 2 * i, 0), kText);
  // The handle is filled before the lens ring, so the ring covers its inner end.
  p.Fill(Line(10.5, 10.5, 14.5, 14.5, 2.4), kGreyDark);
  p.Fill(Disc(8.5, 8.5, 4.2), kGreyDark);
  p.Fill(Disc(8.5, 8.5, 3.0), Gradient(6, 6, Hex(0xE8F3FF), 11, 11, kBlueLight));
}

// A curved arrow: over the top from right to left, the head pointing down
// at the left end (undo), or mirrored (redo).
void Arrow16(TPicture& p, bool redo) {
  // For redo every x is mirrored about 16, so the arc's centre 9.5 becomes 6.5 and the head moves
  // to the right side.
  auto fx = [redo](double x) { return redo ? 16 - x : x; };
  p.Fill(Arc(fx(9.5), 10, 2.6, 5, 0, 180), Vertical(5, kBlueLight, 11, kBlue));
  p.Fill(Polygon({{fx(0.8), 9}, {fx(8.2), 9}, {fx(4.5), 14}}), kBlueDark);
}

void Palette16(TPicture& p) {
  // The thumb hole in the border shape is smaller than the one cut from the inner fill (1.8
  // against 2.8), so the hole also gets a dark rim.
  const TShape body = Minus(Ellipse(8, 8, 7, 6.5), Disc(11, 11, 1.8));
  p.Fill(body, kGreyDark);
  p.Fill(Minus(Ellipse(8, 8, 6, 5.5), Disc(11, 11, 2.8)), Vertical(2, Hex(0xFBF4E4), 14, Hex(0xE8D9B8)));
  p.Fill(Disc(5, 6, 1.4), kRed);
  p.Fill(Disc(8.5, 4.5, 1.4), kYellow);
  p.Fill(Disc(11.8, 6.5, 1.4), kGreen);
  p.Fill(Disc(4.8, 9.8, 1.4), kBlue);
}

void Gear(TPicture& p, double cx, double cy, double r, const TRgba& dark, const TRgba& light) {
  std::vector<TPt> teeth;
  // Thirty-two points, pi / 16 apart, make one full turn. (i / 2) % 2 keeps two points at r and
  // the next two at 0.78 r, giving eight teeth. The pi / 32 offset turns the gear by half a step.
  // For Options16 (r 7.5) the roots sit at 5.85 and the hole's radius is 2.25.
  for (int i = 0; i < 32; ++i) {
    const double a = i * std::numbers::pi / 16;
    const double rr = (i / 2) % 2 == 0 ? r : r * 0.78;
    teeth.push_back({cx + rr * std::cos(a + std::numbers::pi / 32), cy + rr * std::sin(a + std::numbers::pi / 32)});
  }
  p.Fill(Minus(Polygon(teeth), Disc(cx, cy, r * 0.3)), Gradient(cx - r, cy - r, light, cx + r, cy + r, dark));
}

void Options16(TPicture& p) { Gear(p, 8, 8, 7.5, kGreyDark, Hex(0xB8C2CF)); }

void Exit16(TPicture& p) {
  p.Fill(Disc(8, 8, 7.5), Hex(0xA82A22));
  p.Fill(Disc(8, 8, 6.5), Vertical(1, kRedLight, 15, kRed));
  // The ring covers 270 degrees, from -225 to 45. The bar drawn next sits in the 90-degree gap
  // that is left open.
  p.Fill(Arc(8, 8.5, 2.9, 4.3, -225 + 360 - 360, 45), kWhite);
  p.Fill(RoundRect(7.3, 3, 8.7, 8.5, 0.7), kWhite);
}

// A question mark of height h centred at (cx, cy).
void Question(TPicture& p, double cx, double cy, double h, const TRgba& c) {
  // For Help16 (h 10): r 2.4, stroke w 1.6, the hook's centre at y 6.2, and a dot of radius 1.12
  // at y 11.88.
  const double r = h * 0.24, w = h * 0.16;
  const double top = cy - h / 2 + r + w / 2;
  p.Fill(Arc(cx, top, r - w / 2, r + w / 2, -60, 180), c);
  p.Fill(Line(cx + r * 0.5, top + r * 0.87, cx, top + r * 1.6, w), c);
  p.Fill(Line(cx, top + r * 1.6, cx, top + r * 2.0, w), c);
  p.Fill(Disc(cx, cy + h / 2 - w * 0.7, w * 0.7), c);
}

void Help16(TPicture& p) {
  p.Fill(Disc(8, 8, 7.5), kBlueDark);
  p.Fill(Disc(8, 8, 6.5), Vertical(1, kBlueLight, 15, kBlue));
  Question(p, 8, 8, 10, kWhite);
}

// ---- 24 x 24: the File button ----

void AppGlyph24(TPicture& p) {
  PageShadow(p, 4, 2, 20, 22, 5, 1);
  Page(p, 4, 2, 20, 22, 5, 1);
  p.Fill(RoundRect(7, 8, 17, 11, 0.5), kBlue);
  TextLines(p, 7, 17, 13, 2.5, 3, 1, kText);
}

// ---- 48 x 48: the skins, each a window in its colours ----

struct TWindowColours {
  uint32_t frameTop, frameBottom, border, band, caption;
};

void Window48(TPicture& p, const TWindowColours& c) {
  // The same outline is used for the shadow and for the border fill, and the frame is inset by one
  // unit inside it.
  const TShape outer = RoundRect(3, 5, 45, 43, 4);
  p.Shadow(outer, 2, 0.3f);
  p.Fill(outer, Hex(c.border));
  p.Fill(RoundRect(4, 6, 44, 42, 3), Vertical(6, Hex(c.frameTop), 42, Hex(c.frameBottom)));
  // the caption: an icon and three buttons
  p.Fill(RoundRect(7, 9, 11, 13, 1), kBlue);
  p.Fill(RoundRect(14, 10, 28, 12, 1), Hex(c.caption, 0.8f));
  p.Fill(RoundRect(31, 9, 35, 13, 1), Hex(c.caption, 0.55f));
  p.Fill(RoundRect(36, 9, 40, 13, 1), Hex(c.caption, 0.55f));
  // The red close button is drawn last in the caption and overlaps the button before it (36 to
  // 40).
  p.Fill(RoundRect(38.5, 8.5, 42.5, 13.5, 1), kRed);
  // the ribbon band with two groups
  p.Fill(RoundRect(6, 16, 42, 24, 1), Hex(c.band));
  p.Fill(RoundRect(8, 18, 12, 22, 1), kOrange);
  p.Fill(RoundRect(14, 18, 18, 22, 1), kGreen);
  p.Fill(RoundRect(21, 17, 21.8, 23, 0), Hex(c.border, 0.5f));
  p.Fill(RoundRect(24, 18, 28, 22, 1), kBlue);
  // the document
  p.Framed(10, 26, 38, 41, 0.5, 1, Hex(0xB4C0CF), Solid(kWhite));
  TextLines(p, 13, 35, 29, 3, 4, 1.2, kText);
}

// Each skin differs only in the five colours passed here; the layout is shared.
void Silver48(TPicture& p) { Window48(p, {0xF2F4F7, 0xC9D1DC, 0x7E8A99, 0xFBFCFD, 0x3B4350}); }
void Blue48(TPicture& p) { Window48(p, {0xDDEBFB, 0x9BBDE6, 0x4E76A8, 0xF3F8FE, 0x1E3F6E}); }
void Black48(TPicture& p) { Window48(p, {0x6A6E74, 0x2B2D31, 0x141517, 0xD9DCE0, 0xF2F2F2}); }

// ---- 64 x 64: the pages of the application menu and the images menu ----

void Styles64(TPicture& p) {
  // Cards at -18, 0 and 18 degrees, centred at x 21.2, 32 and 42.8. They are filled left to right,
  // so each later card is painted after the one before it.
  const TRgba cards[3][2] = {{kBlueLight, kBlue}, {kGreenLight, kGreen}, {kOrangeLight, kOrange}};
  const double angles[3] = {-18, 0, 18};
  for (int i = 0; i < 3; ++i) {
    const double a = angles[i] * std::numbers::pi / 180, cx = 32 + angles[i] * 0.6, cy = 34;
    // Rotates a point given relative to the card's centre by a, then moves it to (cx, cy), so
    // every shape on the card tilts with it.
    auto at = [&](double x, double y) {
      return TPt{cx + x * std::cos(a) - y * std::sin(a), cy + x * std::sin(a) + y * std::cos(a)};
    };
    const std::vector<TPt> card = {at(-12, -24), at(12, -24), at(12, 24), at(-12, 24)};
    p.Shadow(Polygon(card), 2, 0.25f);
    p.Fill(Polygon(card), kWhite);
    p.Fill(Polygon({at(-10, -22), at(10, -22), at(10, 8), at(-10, 8)}), Gradient(cx, cy - 22, cards[i][0], cx, cy + 8, cards[i][1]));
    p.Fill(Polygon({at(-10, 12), at(6, 12), at(6, 15), at(-10, 15)}), kText);
    p.Fill(Polygon({at(-10, 18), at(2, 18), at(2, 21), at(-10, 21)}), kText);
  }
}

void BulletList64(TPicture& p) {
  PageShadow(p, 10, 4, 54, 60, 12, 2);
  Page(p, 10, 4, 54, 60, 12, 2);
  const TRgba bullets[4] = {kBlue, kGreen, kOrange, kRed};
  for (int i = 0; i < 4; ++i) {
    // Rows at y 18, 28, 38, 48; the odd rows' text ends at 40 instead of 46.
    const double y = 18 + i * 10;
    p.Fill(Disc(19, y + 1.5, 3), bullets[i]);
    p.Fill(RoundRect(26, y, i % 2 ? 40 : 46, y + 3, 1.5), kText);
  }
}

void Controls64(TPicture& p) {
  const TShape win = RoundRect(4, 8, 60, 56, 4);
  p.Shadow(win, 2, 0.3f);
  p.Fill(win, kBorder);
  p.Fill(RoundRect(5, 9, 59, 55, 3), Vertical(9, Hex(0xEEF3F9), 55, Hex(0xD4DEEA)));
  p.Fill(RoundRect(5, 9, 59, 18, 3), Vertical(9, kBlueLight, 18, kBlue));
  p.Fill(RoundRect(52, 11, 57, 16, 1), kRed);
  // a check box, ticked
  p.Framed(10, 23, 18, 31, 1.5, 1, kBorder, Solid(kWhite));
  // The tick is two strokes joined into one shape at (13.8, 29.2), filled in a single pass.
  p.Fill(Union({Line(11.8, 27, 13.8, 29.2, 1.8), Line(13.8, 29.2, 16.6, 24.6, 1.8)}), kGreen);
  p.Fill(RoundRect(22, 25.5, 44, 28.5, 1.5), kText);
  // a slider
  p.Fill(RoundRect(10, 37, 54, 39, 1), kGrey);
  // The filled part of the track ends at 34, where the knob sits, so the knob covers the join.
  p.Fill(RoundRect(10, 37, 34, 39, 1), kBlue);
  p.Fill(Disc(34, 38, 3.5), kBlueDark);
  p.Fill(Disc(34, 38, 2.3), kWhite);
  // a button
  p.Framed(32, 44, 54, 52, 2, 1, kBorder, Vertical(44, kWhite, 52, Hex(0xD7E3F1)));
  p.Fill(RoundRect(38, 47, 48, 49, 1), kGreyDark);
}

void Chart64(TPicture& p) {
  p.Shadow(RoundRect(6, 6, 58, 58, 4), 2, 0.25f);
  p.Framed(6, 6, 58, 58, 4, 1.5, kBorder, Vertical(6, kWhite, 58, kPaperBottom));
  for (int i = 0; i < 4; ++i) p.Fill(RoundRect(12, 14 + i * 10, 52, 14.8 + i * 10, 0), Hex(0xD3DBE6));
  const double heights[4] = {16, 28, 22, 36};
  const TRgba tops[4] = {kBlueLight, kGreenLight, kOrangeLight, kRedLight};
  const TRgba bottoms[4] = {kBlue, kGreen, kOrange, kRed};
  for (int i = 0; i < 4; ++i) {
    // Bars start at x 14, 24, 34 and 44, are 7 wide and stand on y 50. The tallest (36) reaches y
    // 14.
    const double x = 14 + i * 10;
    p.Fill(RoundRect(x, 50 - heights[i], x + 7, 50, 1), Vertical(50 - heights[i], tops[i], 50, bottoms[i]));
  }
  p.Fill(RoundRect(11, 50, 53, 51.5, 0), kGreyDark);
}

void Folder64(TPicture& p) {
  p.Shadow(RoundRect(4, 12, 60, 56, 4), 2, 0.25f);
  Folder(p, 4, 10, 60, 56, 6, 3, true);
  p.Fill(RoundRect(18, 16, 48, 18, 1), kText);
  p.Fill(RoundRect(18, 21, 42, 23, 1), kText);
}

void Landscape64(TPicture& p) {
  p.Shadow(RoundRect(4, 10, 60, 54, 3), 2, 0.3f);
  p.Framed(4, 10, 60, 54, 3, 3, Hex(0xF7F9FB), Vertical(13, Hex(0x7FB9F2), 51, Hex(0xCFE6FB)));
  p.Fill(RoundRect(4, 10, 60, 54, 3), Solid(Hex(0x000000, 0.0f)));
  p.Fill(Disc(45, 22, 5), kYellow);
  p.Fill(Polygon({{7, 51}, {24, 28}, {37, 44}, {44, 36}, {57, 51}}), Vertical(28, kGreenLight, 51, kGreen));
  p.Fill(Polygon({{24, 28}, {20.5, 32.7}, {24, 31}, {27.5, 33}}), kWhite);
  // Re-fills the ring between the outer shape and the 3-unit inset, so the sun and hills cannot
  // bleed into the frame. The next fill then draws a one-unit outline over the ring's outer edge.
  p.Fill(Minus(RoundRect(4, 10, 60, 54, 3), RoundRect(7, 13, 57, 51, 1)), Hex(0xF7F9FB));
  p.Fill(Minus(RoundRect(4, 10, 60, 54, 3), RoundRect(5, 11, 59, 53, 2)), Hex(0xAAB6C5));
}

void Mail64(TPicture& p) {
  const TShape body = RoundRect(4, 14, 60, 52, 3);
  p.Shadow(body, 2, 0.25f);
  p.Fill(body, kBorder);
  p.Fill(RoundRect(5.5, 15.5, 58.5, 50.5, 2), Vertical(15, kWhite, 51, Hex(0xE3EAF3)));
  // The lower flap creases are drawn before the top flap, so the flap covers their upper ends.
  p.Fill(Union({Line(6, 49, 26, 32, 1.6), Line(58, 49, 38, 32, 1.6)}), Hex(0xB3BFCE));
  p.Fill(Polygon({{5.5, 16}, {58.5, 16}, {32, 38}}), Vertical(16, Hex(0xF2F6FB), 38, Hex(0xD5DFEB)));
  p.Fill(Union({Line(6, 16.5, 32, 37.5, 1.6), Line(58, 16.5, 32, 37.5, 1.6)}), kBorder);
  p.Fill(Disc(50, 46, 7), kRed);
  p.Fill(Disc(50, 46, 5.6), Vertical(40, kRedLight, 52, kRed));
  // The badge mark is a bar above a dot: 41.5 to 46.5, then a dot at 49.
  p.Fill(RoundRect(49, 41.5, 51, 46.5, 1), kWhite);
  p.Fill(Disc(50, 49, 1.1), kWhite);
}

// ---- 64 x 64: the documents ----

void BigPage(TPicture& p) {
  PageShadow(p, 12, 4, 52, 60, 12, 2);
  Page(p, 12, 4, 52, 60, 12, 2);
}

void Blank64(TPicture& p) {
  BigPage(p);
  // A plus sign centred at (32, 35), made as a union of a vertical and a horizontal bar.
  p.Fill(Union({RoundRect(30.5, 26, 33.5, 44, 1), RoundRect(23, 33.5, 41, 36.5, 1)}), Hex(0xB9C6D6));
}

void Letter64(TPicture& p) {
  BigPage(p);
  p.Fill(RoundRect(18, 14, 34, 19, 1.5), kBlue);
  TextLines(p, 18, 46, 25, 5, 6, 2.4, kText);
}

void Table64(TPicture& p) {
  BigPage(p);
  p.Fill(RoundRect(18, 16, 46, 22, 0.5), kGreen);
  // Five rows and three columns at a 9.5 by 6 pitch, each cell 8.5 by 5. The last column ends at
  // 45.5, inside the 46 header. Rows alternate between two shades.
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 3; ++c)
      p.Fill(RoundRect(18 + c * 9.5, 23 + r * 6, 18 + c * 9.5 + 8.5, 23 + r * 6 + 5, 0),
             r % 2 ? Hex(0xE3F3E7) : Hex(0xCDEBD5));
}

void Slides64(TPicture& p) {
  const TShape slide = RoundRect(4, 10, 60, 48, 3);
  p.Shadow(slide, 2, 0.25f);
  p.Framed(4, 10, 60, 48, 3, 1.5, Hex(0xB0581A), Vertical(10, Hex(0xFFF7EE), 48, Hex(0xF7E3CC)));
  p.Fill(RoundRect(5.5, 11.5, 58.5, 19, 1.5), Vertical(11, kOrangeLight, 19, kOrange));
  p.Fill(Disc(22, 33, 10), Hex(0xE2D2BE));
  // The two slices (-30 to 90 and 90 to 200) cover only part of the disc, so the rest keeps the
  // lighter base colour.
  p.Fill(Arc(22, 33, 0, 10, -30, 90), kOrange);
  p.Fill(Arc(22, 33, 0, 10, 90, 200), kBlue);
  TextLines(p, 36, 54, 27, 5, 3, 2.4, Hex(0xC59B73));
  p.Fill(Union({Line(32, 48, 24, 59, 2.4), Line(32, 48, 40, 59, 2.4), Line(32, 48, 32, 57, 2.4)}), kGreyDark);
}

void Report64(TPicture& p) {
  BigPage(p);
  p.Fill(RoundRect(18, 14, 38, 18, 1.5), kGreyDark);
  const double h[4] = {10, 16, 12, 20};
  for (int i = 0; i < 4; ++i)
    p.Fill(RoundRect(19 + i * 7, 44 - h[i], 24 + i * 7, 44, 0.5), Vertical(44 - h[i], kBlueLight, 44, kBlue));
  p.Fill(RoundRect(18, 44, 47, 45, 0), kGrey);
  TextLines(p, 18, 46, 49, 4.5, 2, 2.2, kText);
}

void Calendar64(TPicture& p) {
  const TShape body = RoundRect(8, 10, 56, 58, 4);
  p.Shadow(body, 2, 0.25f);
  p.Framed(8, 10, 56, 58, 4, 1.5, kBorder, Vertical(10, kWhite, 58, kPaperBottom));
  p.Fill(RoundRect(9.5, 11.5, 54.5, 23, 3), Vertical(11, kRedLight, 23, kRed));
  p.Fill(RoundRect(9.5, 19, 54.5, 23, 0), kRed);
  for (double x : {20.0, 44.0}) {
    p.Fill(RoundRect(x - 2.5, 6, x + 2.5, 16, 2.5), kGreyDark);
    p.Fill(RoundRect(x - 1.2, 7.2, x + 1.2, 14.8, 1.2), Hex(0xC7CED8));
  }
  // A 4 by 5 grid. Only the cell at row 1, column 3 (x 36.8 to 42.3, y 34.2 to 39.2) is coloured
  // as today.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 5; ++c) {
      const bool today = r == 1 && c == 3;
      p.Fill(RoundRect(14 + c * 7.6, 27 + r * 7.2, 19.5 + c * 7.6, 32 + r * 7.2, 1),
             today ? kBlue : Hex(0xCAD3DF));
    }
}

void Contact64(TPicture& p) {
  const TShape card = RoundRect(4, 12, 60, 52, 4);
  p.Shadow(card, 2, 0.25f);
  p.Framed(4, 12, 60, 52, 4, 1.5, kBorder, Vertical(12, kWhite, 52, kPaperBottom));
  p.Fill(RoundRect(10, 18, 30, 44, 2), Vertical(18, Hex(0xDDEBFB), 44, Hex(0xB9D4F3)));
  // The body is the upper half of an ellipse: everything at y 44 and below is removed.
  const TShape person = Union({Disc(20, 27, 5), Minus(Ellipse(20, 44, 9, 9), RoundRect(0, 44, 64, 64, 0))});
  // Subtracting everything outside the portrait frame clips the head and body to that frame.
  p.Fill(Minus(person, Minus(RoundRect(0, 0, 64, 64, 0), RoundRect(10, 18, 30, 44, 2))), kBlue);
  TextLines(p, 35, 54, 21, 6, 4, 2.6, kText);
  p.Fill(RoundRect(35, 21, 50, 23.6, 1.3), kGreyDark);
}

void Notes64(TPicture& p) {
  // A square with its lower right corner cut off. That corner is then covered by the fold triangle
  // at (56,44), (44,44), (44,56).
  const std::vector<TPt> note = {{8, 8}, {56, 8}, {56, 44}, {44, 56}, {8, 56}};
  p.Shadow(Polygon(note), 2, 0.25f);
  p.Fill(Polygon(note), kYellowDark);
  p.Fill(Polygon({{9.5, 9.5}, {54.5, 9.5}, {54.5, 43.4}, {43.4, 54.5}, {9.5, 54.5}}), Vertical(8, Hex(0xFFF1A8), 56, Hex(0xFAD65A)));
  p.Fill(Polygon({{56, 44}, {44, 44}, {44, 56}}), Hex(0xE0AE2C));
  p.Fill(RoundRect(9.5, 9.5, 54.5, 16, 0), Hex(0xF4C542, 0.8f));
  for (int i = 0; i < 4; ++i) p.Fill(RoundRect(15, 23 + i * 7, i == 3 ? 36 : 48, 24.4 + i * 7, 0.7), Hex(0xC49A2A));
}

// ---- the program's icon, 16 x 16 and 32 x 32 ----

// A blue tile with a window on it whose caption shows the three skins
// (silver, blue, black). Laid out in 16ths, so both sizes land on whole pixels.
void ProgramIcon(TPicture& p) {
  // One unit is width / 16. At 16 pixels it is 1 and at 32 it is 2, so the shadow and text lines,
  // drawn only when u >= 2, appear only in the larger icon.
  const double u = p.Width() / 16.0;
  p.Framed(0, 0, 16 * u, 16 * u, 3 * u, u, kBlueDark, Vertical(u, kBlueLight, 15 * u, kBlue));
  // the window: a white client below a caption in three colours
  const double x0 = 3 * u, x1 = 13 * u, y0 = 4 * u, cap = 7 * u, y1 = 12 * u;
  if (u >= 2) p.Fill(RoundRect(x0 - u / 2, y0 + u / 2, x1 + u / 2, y1 + u, u), Hex(0x0B2F63, 0.35f));
  p.Fill(RoundRect(x0, y0, x1, y1, u / 2), kWhite);
  // The caption is split into three equal parts, one for each skin colour; x1 - x0 is 10 u, so
  // each part is 10 u / 3 wide.
  const double third = (x1 - x0) / 3;
  p.Fill(RoundRect(x0, y0, x0 + third, cap, 0), Hex(0xC9D1DC));
  p.Fill(RoundRect(x0 + third, y0, x0 + 2 * third, cap, 0), Hex(0x6F9FD8));
  p.Fill(RoundRect(x0 + 2 * third, y0, x1, cap, 0), Hex(0x2B2D31));
  if (u >= 2) TextLines(p, x0 + 2 * u, x1 - 2 * u, cap + 1.5 * u, 2 * u, 2, u, kText);
}

using TDraw = void (*)(TPicture&);

// size is the width and height in pixels of every picture in the list; pictures pairs each name
// with the function that draws it.
struct TList {
  int size;
  std::vector<std::pair<const char*, TDraw>> pictures;
};

const std::vector<TList>& Lists() {
  // Built once, on the first call. Entry 0 is empty and has size 0. The sizes of entries 1 to 5
  // (24, 64, 64, 16, 48) match the sizes noted for vxPngImageList1 to vxPngImageList5 in the form,
  // so a list number here lines up with that image list's number.
  static const std::vector<TList> lists = {
      {0, {}},
      {24, {{"file", AppGlyph24}}},
      {64,
       {{"styles", Styles64},
        {"list", BulletList64},
        {"controls", Controls64},
        {"chart", Chart64},
        {"folder", Folder64},
        {"picture", Landscape64},
        {"mail", Mail64}}},
      {64,
       {{"blank", Blank64},
        {"letter", Letter64},
        {"table", Table64},
        {"slides", Slides64},
        {"report", Report64},
        {"calendar", Calendar64},
        {"contact", Contact64},
        {"notes", Notes64}}},
      {16,
       {{"document", Document16},
        {"open", Open16},
        {"save", Save16},
        {"print", Printer16},
        {"preview", Preview16},
        {"undo", [](TPicture& p) { Arrow16(p, false); }},
        {"redo", [](TPicture& p) { Arrow16(p, true); }},
        {"palette", Palette16},
        {"options", Options16},
        {"exit", Exit16},
        {"help", Help16}}},
      {48, {{"silver", Silver48}, {"blue", Blue48}, {"black", Black48}}},
  };
  return lists;
}

}  // namespace

const std::vector<TListPictures>& ListPictures() {
  // Copies only each list's size and names, in the same order as Lists(). Indices taken from this
  // result can therefore be passed straight to DrawPicture. It is computed once and shared by
  // every caller.
  static const std::vector<TListPictures> lists = [] {
    std::vector<TListPictures> out;
    for (const TList& l : Lists()) {
      TListPictures s{l.size, {}};
      for (const auto& [name, draw] : l.pictures) s.Names.push_back(name);
      out.push_back(std::move(s));
    }
    return out;
  }();
  return lists;
}

const std::vector<int>& IconSizes() {
  // The sizes DrawIcon is meant for; ProgramIcon lands on whole pixels at both.
  static const std::vector<int> sizes = {16, 32};
  return sizes;
}

std::vector<uint8_t> DrawIcon(int size) {
  // Any size is accepted; the layout scales by size / 16.
  TPicture p(size, size);
  ProgramIcon(p);
  return p.Rgba();
}

std::vector<uint8_t> DrawPicture(int list, int index) {
  // at() throws std::out_of_range for a list or index out of range; a negative int becomes a huge
  // size_t, so it throws as well. List 0 has no pictures, so every index throws there, after a 0
  // by 0 picture has been made.
  const TList& l = Lists().at(size_t(list));
  TPicture p(l.size, l.size);
  l.pictures.at(size_t(index)).second(p);
  return p.Rgba();
}

}  // namespace demo::pictures

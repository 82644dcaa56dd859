/*
 * Drawing helpers for the skin generator. They provide rounded colour mixing, a sheet that hands
 * out rectangles row by row and paints gradients, frames and character-pattern glyphs into them,
 * and builders of 1-bit and 8-bit grey masks. ToBmp24 exports only the extent that Alloc has
 * covered or SetUsed has set.
 */
#include "skins/gen_atlas.h"

#include <algorithm>
#include <string>

#include "platform/core/exceptions.h"

namespace vx::skins::gen {

TColor Mix(TColor a, TColor b, int num, int den) {
  if (den <= 0) return a;
  // Adding half of den in the direction of change makes the truncating division round to nearest.
  // From 0 to 255 at 1/2 this gives (255 + 1) / 2 = 128, and from 255 to 0 it gives 127.
  auto ch = [&](int ca, int cb) { return uint8_t(ca + ((cb - ca) * num + (cb >= ca ? den / 2 : -den / 2)) / den); };
  return RGB(ch(GetRValue(a), GetRValue(b)), ch(GetGValue(a), GetGValue(b)), ch(GetBValue(a), GetBValue(b)));
}

TRect Sheet::Alloc(int w, int h) {
  // An element too wide for the rest of the row wraps below the row's tallest element. It then
  // throws if it is wider than the sheet or runs past the sheet's height.
  if (x_ + w > maxW_) {
    x_ = 0;
    y_ += rowH_;
    rowH_ = 0;
  }
  if (w > maxW_ || y_ + h > maxH_) throw Exception("skin generator: an element does not fit its picture");
  const TRect r = Bounds(x_, y_, w, h);
  x_ += w;
  rowH_ = std::max(rowH_, h);
  usedW_ = std::max(usedW_, int(r.Right));
  usedH_ = std::max(usedH_, int(r.Bottom));
  return r;
}

void Sheet::VGrad(const TRect& r, TColor top, TColor bottom) {
  const int h = r.Bottom - r.Top;
  for (int y = r.Top; y < r.Bottom; ++y) {
    // Dividing by h - 1 makes the first row exactly top and the last row exactly bottom; the max
    // avoids a division by zero for a one-row rectangle.
    const TColor c = Mix(top, bottom, y - r.Top, std::max(1, h - 1));
    for (int x = r.Left; x < r.Right; ++x) Set(x, y, c);
  }
}

void Sheet::HGrad(const TRect& r, TColor left, TColor right) {
  const int w = r.Right - r.Left;
  for (int x = r.Left; x < r.Right; ++x) {
    const TColor c = Mix(left, right, x - r.Left, std::max(1, w - 1));
    for (int y = r.Top; y < r.Bottom; ++y) Set(x, y, c);
  }
}

void Sheet::Frame(const TRect& r, TColor c) {
  HLine(r.Left, r.Right, r.Top, c);
  HLine(r.Left, r.Right, r.Bottom - 1, c);
  VLine(r.Left, r.Top, r.Bottom, c);
  VLine(r.Right - 1, r.Top, r.Bottom, c);
}

void Sheet::Glyph(int x, int y, std::initializer_list<const char*> rows, TColor c) {
  int dy = 0;
  for (const char* row : rows) {
    // '#' paints c, '+' blends c half-and-half into the pixel already there, and any other
    // character leaves the pixel alone.
    for (int dx = 0; row[dx] != 0; ++dx)
      if (row[dx] == '#') Set(x + dx, y + dy, c);
      else if (row[dx] == '+') Set(x + dx, y + dy, Mix(Get(x + dx, y + dy), c, 1, 2));
    ++dy;
  }
}

void Sheet::GlyphIn(const TRect& r, std::initializer_list<const char*> rows, TColor c, int dx, int dy) {
  const TSize s = GlyphSize(rows);
  // A 7-wide glyph in a 17-wide rectangle starts (17 - 7) / 2 = 5 pixels in, before the shift by
  // dx.
  Glyph(r.Left + (r.Right - r.Left - s.cx) / 2 + dx, r.Top + (r.Bottom - r.Top - s.cy) / 2 + dy, rows, c);
}

TBmpImage Sheet::ToBmp24() const {
  std::vector<uint8_t> bgra(size_t(usedW_) * usedH_ * 4);
  for (int y = 0; y < usedH_; ++y)
    for (int x = 0; x < usedW_; ++x) {
      const TColor c = Get(x, y);
      uint8_t* p = &bgra[(size_t(y) * usedW_ + x) * 4];
      p[0] = GetBValue(c);
      p[1] = GetGValue(c);
      p[2] = GetRValue(c);
      p[3] = 255;
    }
  return TBmpImage::FromBGRA(usedW_, usedH_, bgra.data(), 24);
}

TBmpImage GreyImage(int w, int h, int bitCount, const std::vector<uint8_t>& levels) {
  TBmpImage img = TBmpImage::Create(w, h, bitCount);
  if (bitCount == 1) {
    img.Palette[0] = TRGBQuad{0, 0, 0, 0};
    img.Palette[1] = TRGBQuad{255, 255, 255, 0};
    // Levels from 128 up set the pixel's bit, which is white in the palette. Bits are packed high
    // bit first, so x = 10 sets 0x20 in byte 1.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (levels[size_t(y) * w + x] >= 128) img.Row(y)[x / 8] = uint8_t(img.Row(y)[x / 8] | (0x80 >> (x % 8)));
  } else {
    for (int i = 0; i < 256; ++i) img.Palette[i] = TRGBQuad{uint8_t(i), uint8_t(i), uint8_t(i), 0};
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) img.Row(y)[x] = levels[size_t(y) * w + x];
  }
  return img;
}

TBmpImage RoundMask(int w, int h, int radius) {
  std::vector<uint8_t> m(size_t(w) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // dx and dy are the depth into a corner square, reaching radius at the outer edge; pixels
      // beyond the circle plus 1 turn white, which is outside the frame. With radius 4, (0,0)
      // gives 16 + 16 = 32 > 17 and is cut, while (2,2) gives 8 and stays inside.
      const int dx = x < radius ? radius - x : (x >= w - radius ? x - (w - radius - 1) : 0);
      const int dy = y < radius ? radius - y : (y >= h - radius ? y - (h - radius - 1) : 0);
      if (dx > 0 && dy > 0 && dx * dx + dy * dy > radius * radius + 1) m[size_t(y) * w + x] = 255;
    }
  return GreyImage(w, h, 1, m);
}

}  // namespace vx::skins::gen

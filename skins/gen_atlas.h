// The drawing ground of the skin generator: colour helpers, the sheet that
// places elements left to right and row by row on one picture (an atlas of
// the skin's pieces), and the grey-level images of masks.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/codecs/bmp.h"
#include "platform/core/color.h"
#include "platform/core/geometry.h"

namespace vx::skins::gen {

// 0xRRGGBB as written in colour tables -> the platform's 0x00BBGGRR.
constexpr TColor Hex(uint32_t rgb) { return RGB(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)); }

constexpr TColor kKey = RGB(127, 0, 127);  // transparent key of marker, glyph and thumb tiles
constexpr TColor kWhite = RGB(255, 255, 255);
constexpr TColor kBlack = RGB(0, 0, 0);

// Colour interpolation for drawing gradients and soft edges: a + (b - a) * num / den per channel.
TColor Mix(TColor a, TColor b, int num, int den);
inline TColor Lighter(TColor c, int percent) { return Mix(c, kWhite, percent, 100); }
inline TColor Darker(TColor c, int percent) { return Mix(c, kBlack, percent, 100); }

// Shared state colours.
constexpr TColor kHotTop = Hex(0xFFF6D2), kHotBottom = Hex(0xFFE28A), kHotBorder = Hex(0xE6C86E);
constexpr TColor kDownTop = Hex(0xFDD984), kDownBottom = Hex(0xF7B54C), kDownBorder = Hex(0xC48B2F);
constexpr TColor kFileTop = Hex(0x3C7DD0), kFileBottom = Hex(0x1B56A8), kFileBorder = Hex(0x174A8F);
constexpr TColor kFileHotTop = Hex(0x5694E0), kFileHotBottom = Hex(0x2466BD);
constexpr TColor kFileDownTop = Hex(0x1D4F96), kFileDownBottom = Hex(0x2A62AD);

// ---- one drawing surface that grows as elements are placed on it ----

class Sheet {
 public:
  explicit Sheet(int maxWidth, int maxHeight = 1024, TColor background = kKey)
      : maxW_(maxWidth), maxH_(maxHeight), px_(size_t(maxWidth) * maxHeight, background) {}

  // Places a w x h element: left to right, a new row when the width is used up.
  TRect Alloc(int w, int h);
  // Starts a new row for the next element.
  void NewRow() {
    if (x_ == 0) return;
    x_ = 0;
    y_ += rowH_;
    rowH_ = 0;
  }

  void Set(int x, int y, TColor c) {
    if (x >= 0 && y >= 0 && x < maxW_ && y < maxH_) px_[size_t(y) * maxW_ + x] = c;
  }
  TColor Get(int x, int y) const { return px_[size_t(y) * maxW_ + x]; }
  void Fill(const TRect& r, TColor c) {
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) Set(x, y, c);
  }
  void VGrad(const TRect& r, TColor top, TColor bottom);
  void HGrad(const TRect& r, TColor left, TColor right);
  void HLine(int x0, int x1, int y, TColor c) {
    for (int x = x0; x < x1; ++x) Set(x, y, c);
  }
  void VLine(int x, int y0, int y1, TColor c) {
    for (int y = y0; y < y1; ++y) Set(x, y, c);
  }
  void Frame(const TRect& r, TColor c);
  // Pixels marked '#' in rows (all the same length), at (x, y).
  void Glyph(int x, int y, std::initializer_list<const char*> rows, TColor c);
  static TSize GlyphSize(std::initializer_list<const char*> rows) {
    return {int(std::char_traits<char>::length(*rows.begin())), int(rows.size())};
  }
  // The glyph centred in r.
  void GlyphIn(const TRect& r, std::initializer_list<const char*> rows, TColor c, int dx = 0, int dy = 0);

  int UsedWidth() const { return usedW_; }
  int UsedHeight() const { return usedH_; }

  // The used part as a 24-bit bitmap.
  TBmpImage ToBmp24() const;
  void SetUsed(int w, int h) {
    usedW_ = w;
    usedH_ = h;
  }

 private:
  int maxW_, maxH_;
  std::vector<TColor> px_;
  int x_ = 0, y_ = 0, rowH_ = 0, usedW_ = 0, usedH_ = 0;
};

// A grey-level image: 1 bit (0 black = inside, 1 white) or 8 bits (grey ramp).
TBmpImage GreyImage(int w, int h, int bitCount, const std::vector<uint8_t>& levels);

// A whole-picture frame with rounded corners, its 1-bit mask (black inside).
TBmpImage RoundMask(int w, int h, int radius);

}  // namespace vx::skins::gen

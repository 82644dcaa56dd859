// Device-independent bitmap files (BI_RGB, 1, 4, 8, 24 and 32 bits per pixel,
// bottom-up or top-down, with colour tables).
//
// A TBmpImage keeps what the file holds: bit depth, colour table and rows
// (palette indexes for 1 to 8 bits), so a picture read and written back is
// pixel-identical at the same depth. ToBGRA converts to 32-bit B, G, R, A rows.
//
// Extent of one bitmap file in a stream: it starts at the stream position and
// ends bfSize bytes later (the file header's size field); when bfSize is 0 it
// ends where the pixel rows end (bfOffBits + row bytes). ReadBmp leaves the
// stream right after that end, so the next field of a container starts there.
// biSizeImage is ignored on reading. Every size and dimension is checked
// against the caps below and against the bytes that remain before anything
// large is allocated; a violation throws EInvalidGraphic.
#pragma once

#include <cstdint>
#include <vector>

namespace vx {

class TStream;

struct TRGBQuad {
  uint8_t rgbBlue = 0;
  uint8_t rgbGreen = 0;
  uint8_t rgbRed = 0;
  uint8_t rgbReserved = 0;
  friend bool operator==(const TRGBQuad&, const TRGBQuad&) = default;
};

constexpr int32_t kBmpMaxDimension = 32768;
// Cap on the bytes of the rows as stored and of their 32-bit form alike.
constexpr int64_t kBmpMaxPixelBytes = int64_t(256) << 20;

struct TBmpImage;

// A bitmap file read in place, or the rows of a TBmpImage: header fields and
// where the rows and the colour table lie, in memory the view does not own.
struct TBmpView {
  int32_t Width = 0;
  int32_t Height = 0;
  uint16_t BitCount = 24;
  bool TopDown = false;      // row order in the file
  const uint8_t* Palette = nullptr;  // Colors entries of B, G, R, reserved
  int32_t Colors = 0;
  const uint8_t* Top = nullptr;  // the top row
  int64_t Step = 0;              // from a row to the one below it (negative bottom-up)
  int64_t Stride = 0;            // bytes per row, 4-byte aligned
  int64_t PixelsAt = 0;          // the rows' offset in the file
  // 32-bit bit fields: the red, green, blue and alpha masks of the pixels.
  bool BitFields = false;
  uint32_t Masks[4] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u};
  int32_t XPelsPerMeter = 0;
  int32_t YPelsPerMeter = 0;
  uint32_t ColorsImportant = 0;

  bool Empty() const { return Width == 0 || Height == 0; }
  // Row y counted from the top.
  const uint8_t* Row(int32_t y) const { return Top + int64_t(y) * Step; }
  // The image as ReadBmp gives it: rows copied top-down, bit fields made plain.
  TBmpImage ToImage() const;
  // As TBmpImage::ToBGRA.
  void ToBGRA(uint8_t* dest, int64_t destStride) const;
};

struct TBmpImage {
  int32_t Width = 0;
  int32_t Height = 0;  // always >= 0; see TopDown
  uint16_t BitCount = 24;  // 1, 4, 8, 24 or 32
  bool TopDown = false;    // row order in the file; rows in Pixels are always top-down
  std::vector<TRGBQuad> Palette;
  // Rows top-down, Stride() bytes each (4-byte aligned, as in the file).
  std::vector<uint8_t> Pixels;
  int32_t XPelsPerMeter = 0;
  int32_t YPelsPerMeter = 0;
  uint32_t ColorsImportant = 0;

  static int64_t StrideFor(int32_t width, int bitCount) { return ((int64_t(width) * bitCount + 31) / 32) * 4; }
  int64_t Stride() const { return StrideFor(Width, BitCount); }
  bool Empty() const { return Width == 0 || Height == 0; }
  uint8_t* Row(int32_t y) { return Pixels.data() + int64_t(y) * Stride(); }
  const uint8_t* Row(int32_t y) const { return Pixels.data() + int64_t(y) * Stride(); }

  // Width*Height pixels, 4 bytes each (B, G, R, A), top-down. Palette indexes
  // beyond the colour table give black. Alpha is 255 except for 32-bit images,
  // whose fourth byte is the alpha, unless it is 0 in every pixel (the usual
  // unused byte), in which case the image is opaque.
  std::vector<uint8_t> ToBGRA() const;
  // The same pixels written straight into rows of destStride bytes each.
  void ToBGRA(uint8_t* dest, int64_t destStride) const;
  // A view of the rows and colour table, valid while the image is unchanged.
  TBmpView View() const;
  // A 24- or 32-bit image of B, G, R, A pixels (24 bits drop the alpha).
  static TBmpImage FromBGRA(int32_t width, int32_t height, const uint8_t* bgra, int bitCount = 32);
  // An empty image of the given depth with zeroed rows and, up to 8 bits, a
  // zeroed colour table of 2^bitCount entries.
  static TBmpImage Create(int32_t width, int32_t height, int bitCount);
};

// Reads one bitmap file at the stream's position (see above).
TBmpImage ReadBmp(TStream& stream);
// Reads one bitmap file at data, with size bytes before the container ends, in
// place: the same checks and errors as ReadBmp, nothing copied. Returns the
// file's extent in bytes.
int64_t ReadBmpView(const uint8_t* data, int64_t size, TBmpView& view);
// Writes one bitmap file (14-byte file header, 40-byte info header, colour
// table, rows in the image's TopDown order) and returns its size in bytes.
// Throws EInvalidGraphic for an image that is not self-consistent.
int64_t WriteBmp(TStream& stream, const TBmpImage& image);

}  // namespace vx

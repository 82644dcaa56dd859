#include "platform/codecs/bmp.h"

#include <algorithm>
#include <bit>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif
#include <cstring>
#include <string>

#include "platform/core/exceptions.h"
#include "platform/core/streams.h"

namespace vx {

namespace {

constexpr int64_t kFileHeaderSize = 14;
constexpr int64_t kInfoHeaderSize = 40;

[[noreturn]] void Invalid(const std::string& what) { throw EInvalidGraphic("Invalid bitmap: " + what); }

uint32_t U32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
void Put32(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
  p[2] = uint8_t(v >> 16);
  p[3] = uint8_t(v >> 24);
}
void Put16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}

bool SupportedDepth(int bpp) { return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24 || bpp == 32; }
// Largest colour table accepted: a full table up to 8 bits, and an optional
// table of up to 256 entries for 24 and 32 bits.
int64_t MaxColors(int bpp) { return bpp <= 8 ? (int64_t(1) << bpp) : 256; }

constexpr uint32_t kBiBitFields = 3, kBiAlphaBitFields = 6;

// One channel of a bit-field pixel: where its mask starts and how wide it is
// (the lowest run of set bits; a mask of no bits gives 0).
struct TChannel {
  int Shift = 0;
  int Bits = 0;
  uint32_t Mask = 0;
  uint8_t Of(uint32_t pixel) const {
    if (Bits == 0) return 0;
    const uint32_t v = (pixel & Mask) >> Shift;
    if (Bits == 8) return uint8_t(v);
    const uint32_t top = (Bits >= 32 ? 0xFFFFFFFFu : (1u << Bits) - 1);
    return uint8_t((uint64_t(v) * 255 + top / 2) / top);
  }
};

TChannel ChannelOf(uint32_t mask) {
  TChannel c;
  if (mask == 0) return c;
  c.Shift = std::countr_zero(mask);
  c.Bits = std::countr_one(mask >> c.Shift);
  c.Mask = c.Bits >= 32 ? 0xFFFFFFFFu : ((1u << c.Bits) - 1) << c.Shift;
  return c;
}

// Rewrites 32-bit bit-field rows as plain B, G, R, A bytes; without an alpha
// mask the fourth byte is 0, as in a plain 32-bit picture with no alpha.
void NormalizeBitFields(TBmpImage& img, const uint32_t masks[4]) {
  if (masks[0] == 0x00FF0000u && masks[1] == 0x0000FF00u && masks[2] == 0x000000FFu &&
      masks[3] == 0xFF000000u)
    return;  // the plain layout already
  const TChannel r = ChannelOf(masks[0]), g = ChannelOf(masks[1]), b = ChannelOf(masks[2]),
                 a = ChannelOf(masks[3]);
  for (int32_t y = 0; y < img.Height; ++y) {
    uint8_t* p = img.Row(y);
    for (int32_t x = 0; x < img.Width; ++x, p += 4) {
      uint32_t v;
      std::memcpy(&v, p, 4);
      p[0] = b.Of(v);
      p[1] = g.Of(v);
      p[2] = r.Of(v);
      p[3] = a.Of(v);
    }
  }
}

}  // namespace

namespace {

// The most header bytes a valid file has before its rows: file header, the
// largest info header, four bit field masks and a 256-entry colour table.
constexpr int64_t kMaxHeadBytes = kFileHeaderSize + 124 + 16 + 256 * 4;

// Reads the headers of a bitmap file from head (its first headBytes bytes;
// at least min(remaining, kMaxHeadBytes)) and checks them against the
// remaining bytes of the container. Fills everything of the view but the
// palette and row pointers; returns the file's extent in bytes and sets
// paletteAt to where the colour table starts.
int64_t ParseHeaders(const uint8_t* head, int64_t remaining, TBmpView& v, int64_t& paletteAt) {
  auto need = [&](int64_t upTo, const char* what) {
    if (upTo > remaining) {
      Invalid(std::string(what) + " truncated: " + std::to_string(upTo) + " bytes needed, " +
              std::to_string(remaining) + " remain");
    }
  };

  need(kFileHeaderSize + 4, "file header");
  const uint8_t* fh = head;
  if (fh[0] != 'B' || fh[1] != 'M') Invalid("missing \"BM\" signature");
  const uint32_t bfSize = U32(fh + 2);
  const uint32_t bfOffBits = U32(fh + 10);
  const uint32_t biSize = U32(fh + 14);
  if (biSize != 40 && biSize != 52 && biSize != 56 && biSize != 108 && biSize != 124) {
    Invalid("unsupported info header size " + std::to_string(biSize));
  }
  need(kFileHeaderSize + biSize, "info header");
  const uint8_t* ih = head + kFileHeaderSize;

  const int32_t width = int32_t(U32(ih + 4));
  const int32_t rawHeight = int32_t(U32(ih + 8));
  const uint16_t bpp = U16(ih + 14);
  const uint32_t compression = U32(ih + 16);
  uint32_t clrUsed = U32(ih + 32);
  if (width < 0 || width > kBmpMaxDimension) Invalid("width " + std::to_string(width) + " out of range");
  if (rawHeight < -kBmpMaxDimension || rawHeight > kBmpMaxDimension) {
    Invalid("height " + std::to_string(rawHeight) + " out of range");
  }
  if (!SupportedDepth(bpp)) Invalid("unsupported bit depth " + std::to_string(bpp));
  // Bit fields: 32-bit pixels whose channels the masks place (the form image
  // editors write); they are read into the plain B, G, R, A layout.
  const bool bitFields = compression == kBiBitFields || compression == kBiAlphaBitFields;
  if (compression != 0 && !(bitFields && bpp == 32)) {
    Invalid("unsupported compression " + std::to_string(compression) +
            (bitFields ? " at " + std::to_string(bpp) + " bits (bit fields only at 32 bits)"
                       : std::string(" (only BI_RGB and 32-bit BI_BITFIELDS)")));
  }
  // The masks follow a 40-byte header (three, or four with alpha); larger
  // headers hold them.
  const int64_t maskBytes = bitFields && biSize == 40 ? (compression == kBiAlphaBitFields ? 16 : 12) : 0;
  v.BitFields = bitFields;
  v.Masks[0] = 0x00FF0000u;
  v.Masks[1] = 0x0000FF00u;
  v.Masks[2] = 0x000000FFu;
  v.Masks[3] = 0xFF000000u;
  if (bitFields) {
    uint8_t m[16] = {};
    if (maskBytes > 0) {
      need(kFileHeaderSize + biSize + maskBytes, "bit field masks");
      std::memcpy(m, ih + biSize, size_t(maskBytes));
    } else {
      std::memcpy(m, ih + 40, size_t(std::min<uint32_t>(biSize - 40, 16)));
    }
    for (int i = 0; i < 4; ++i) v.Masks[i] = U32(m + 4 * i);
    if (compression == kBiBitFields && biSize < 56) v.Masks[3] = 0;
  }
  v.Width = width;
  v.Height = rawHeight < 0 ? -rawHeight : rawHeight;
  v.TopDown = rawHeight < 0;
  v.BitCount = bpp;
  v.XPelsPerMeter = int32_t(U32(ih + 24));
  v.YPelsPerMeter = int32_t(U32(ih + 28));
  v.ColorsImportant = U32(ih + 36);

  int64_t colors = clrUsed != 0 ? int64_t(clrUsed) : (bpp <= 8 ? (int64_t(1) << bpp) : 0);
  if (colors > MaxColors(bpp)) Invalid("colour table of " + std::to_string(clrUsed) + " entries is too large");
  v.Colors = int32_t(colors);
  paletteAt = kFileHeaderSize + biSize + maskBytes;
  const int64_t headersEnd = paletteAt + colors * 4;
  const int64_t stride = TBmpImage::StrideFor(v.Width, bpp);
  const int64_t imageBytes = stride * v.Height;
  // Both the stored rows and their 32-bit form must stay under the cap, so that
  // every image read can also be converted.
  if (imageBytes > kBmpMaxPixelBytes || int64_t(v.Width) * v.Height * 4 > kBmpMaxPixelBytes) {
    Invalid("pixel data of " + std::to_string(v.Width) + "x" + std::to_string(v.Height) + " at " +
            std::to_string(bpp) + " bits exceeds the cap of " + std::to_string(kBmpMaxPixelBytes) + " bytes");
  }
  if (bfOffBits < headersEnd) {
    Invalid("pixel data offset " + std::to_string(bfOffBits) + " lies inside the headers (" +
            std::to_string(headersEnd) + " bytes)");
  }
  const int64_t pixelsEnd = int64_t(bfOffBits) + imageBytes;
  const int64_t fileSize = bfSize != 0 ? int64_t(bfSize) : pixelsEnd;
  if (fileSize < pixelsEnd) {
    Invalid("declared file size " + std::to_string(bfSize) + " is smaller than its pixel data end " +
            std::to_string(pixelsEnd));
  }
  need(fileSize, "bitmap file");
  v.Stride = stride;
  v.PixelsAt = bfOffBits;
  return fileSize;
}

void CopyPalette(const uint8_t* table, int32_t colors, std::vector<TRGBQuad>& palette) {
  palette.resize(size_t(colors));
  for (int32_t i = 0; i < colors; ++i, table += 4) palette[size_t(i)] = TRGBQuad{table[0], table[1], table[2], table[3]};
}

}  // namespace

int64_t ReadBmpView(const uint8_t* data, int64_t size, TBmpView& view) {
  int64_t paletteAt = 0;
  view = TBmpView{};
  const int64_t fileSize = ParseHeaders(data, size, view, paletteAt);
  view.Palette = data + paletteAt;
  view.Top = data + view.PixelsAt + (view.TopDown || view.Height == 0 ? 0 : (view.Height - 1) * view.Stride);
  view.Step = view.TopDown ? view.Stride : -view.Stride;
  return fileSize;
}

TBmpImage TBmpView::ToImage() const {
  TBmpImage img;
  img.Width = Width;
  img.Height = Height;
  img.TopDown = TopDown;
  img.BitCount = BitCount;
  img.XPelsPerMeter = XPelsPerMeter;
  img.YPelsPerMeter = YPelsPerMeter;
  img.ColorsImportant = ColorsImportant;
  CopyPalette(Palette, Colors, img.Palette);
  img.Pixels.reserve(size_t(Stride * Height));
  for (int32_t y = 0; y < Height; ++y) img.Pixels.insert(img.Pixels.end(), Row(y), Row(y) + Stride);
  if (BitFields) NormalizeBitFields(img, Masks);
  return img;
}

TBmpImage ReadBmp(TStream& stream) {
  const int64_t start = stream.Position();
  const int64_t remaining = stream.Remaining();
  if (auto* memory = dynamic_cast<TMemoryStream*>(&stream)) {
    // Straight from the stream's bytes, without zeroing the rows first.
    TBmpView view;
    const int64_t fileSize = ReadBmpView(memory->Memory() + start, remaining, view);
    TBmpImage img = view.ToImage();
    stream.SetPosition(start + fileSize);
    return img;
  }
  uint8_t head[kMaxHeadBytes];
  const int64_t headBytes = std::min(remaining, kMaxHeadBytes);
  stream.ReadBuffer(head, headBytes);
  TBmpView view;
  int64_t paletteAt = 0;
  const int64_t fileSize = ParseHeaders(head, remaining, view, paletteAt);
  TBmpImage img;
  img.Width = view.Width;
  img.Height = view.Height;
  img.TopDown = view.TopDown;
  img.BitCount = view.BitCount;
  img.XPelsPerMeter = view.XPelsPerMeter;
  img.YPelsPerMeter = view.YPelsPerMeter;
  img.ColorsImportant = view.ColorsImportant;
  CopyPalette(head + paletteAt, view.Colors, img.Palette);
  stream.SetPosition(start + view.PixelsAt);
  const int64_t imageBytes = view.Stride * view.Height;
  img.Pixels.resize(size_t(imageBytes));
  if (img.TopDown) {
    stream.ReadBuffer(img.Pixels.data(), imageBytes);
  } else {
    for (int32_t y = img.Height - 1; y >= 0; --y) stream.ReadBuffer(img.Row(y), view.Stride);
  }
  stream.SetPosition(start + fileSize);
  if (view.BitFields) NormalizeBitFields(img, view.Masks);
  return img;
}

int64_t WriteBmp(TStream& stream, const TBmpImage& img) {
  if (!SupportedDepth(img.BitCount)) Invalid("cannot write bit depth " + std::to_string(img.BitCount));
  if (img.Width < 0 || img.Width > kBmpMaxDimension || img.Height < 0 || img.Height > kBmpMaxDimension) {
    Invalid("cannot write dimensions " + std::to_string(img.Width) + "x" + std::to_string(img.Height));
  }
  const int64_t stride = img.Stride();
  const int64_t imageBytes = stride * img.Height;
  if (int64_t(img.Pixels.size()) != imageBytes) {
    Invalid("pixel buffer holds " + std::to_string(img.Pixels.size()) + " bytes, " + std::to_string(imageBytes) +
            " expected");
  }
  const int64_t colors = int64_t(img.Palette.size());
  if (colors > MaxColors(img.BitCount)) Invalid("colour table too large to write");
  const int64_t offBits = kFileHeaderSize + kInfoHeaderSize + colors * 4;
  const int64_t fileSize = offBits + imageBytes;

  uint8_t h[kFileHeaderSize + kInfoHeaderSize] = {};
  h[0] = 'B';
  h[1] = 'M';
  Put32(h + 2, uint32_t(fileSize));
  Put32(h + 10, uint32_t(offBits));
  uint8_t* ih = h + kFileHeaderSize;
  Put32(ih, uint32_t(kInfoHeaderSize));
  Put32(ih + 4, uint32_t(img.Width));
  Put32(ih + 8, uint32_t(img.TopDown ? -img.Height : img.Height));
  Put16(ih + 12, 1);
  Put16(ih + 14, img.BitCount);
  Put32(ih + 20, uint32_t(imageBytes));
  Put32(ih + 24, uint32_t(img.XPelsPerMeter));
  Put32(ih + 28, uint32_t(img.YPelsPerMeter));
  // A full table up to 8 bits is written with the count 0, as is customary.
  bool full = img.BitCount <= 8 && colors == (int64_t(1) << img.BitCount);
  Put32(ih + 32, full ? 0u : uint32_t(colors));
  Put32(ih + 36, img.ColorsImportant);
  if (!full && img.BitCount <= 8 && colors == 0) Invalid("a palette image needs a colour table");
  stream.WriteBuffer(h, sizeof h);
  for (const auto& q : img.Palette) {
    uint8_t b[4] = {q.rgbBlue, q.rgbGreen, q.rgbRed, q.rgbReserved};
    stream.WriteBuffer(b, 4);
  }
  if (img.TopDown) {
    stream.WriteBuffer(img.Pixels.data(), imageBytes);
  } else {
    for (int32_t y = img.Height - 1; y >= 0; --y) stream.WriteBuffer(img.Row(y), stride);
  }
  return fileSize;
}

std::vector<uint8_t> TBmpImage::ToBGRA() const {
  std::vector<uint8_t> out(size_t(int64_t(Width) * Height * 4));
  if (!Empty()) ToBGRA(out.data(), int64_t(Width) * 4);
  return out;
}

namespace {

inline uint32_t PackBGRA(uint8_t b, uint8_t g, uint8_t r, uint8_t a) {
  return uint32_t(b) | (uint32_t(g) << 8) | (uint32_t(r) << 16) | (uint32_t(a) << 24);
}

inline void Store32(uint8_t* d, uint32_t v) { std::memcpy(d, &v, 4); }

static_assert(std::endian::native == std::endian::little, "pixels are packed as little-endian words");

#if defined(__x86_64__) || defined(__i386__)
bool HasSsse3() {
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
}

// Expands B, G, R triples to opaque B, G, R, A pixels, four a step, while 16
// source bytes can be loaded; returns how many pixels it did.
__attribute__((target("ssse3"))) int32_t ExpandBgrRowSsse3(const uint8_t* s, uint8_t* d, int32_t w) {
  const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  const __m128i opaque = _mm_set1_epi32(int32_t(0xFF000000u));
  int32_t x = 0;
  // The last load reads 16 bytes for 12 used: stop while 16 remain in the row.
  for (; x + 6 <= w; x += 4) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 3 * x));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 4 * x), _mm_or_si128(_mm_shuffle_epi8(v, spread), opaque));
  }
  return x;
}
#else
bool HasSsse3() { return false; }
int32_t ExpandBgrRowSsse3(const uint8_t*, uint8_t*, int32_t) { return 0; }
#endif

// Palette rows: each index through the table, a whole source byte a step.
// The stores are memcpy: dest rows need not be aligned for 32-bit words.
void ExpandIndexes8(const uint8_t* s, uint8_t* d, int32_t w, const uint32_t* table) {
  int32_t x = 0;
  for (; x + 4 <= w; x += 4) {
    const uint32_t px[4] = {table[s[x]], table[s[x + 1]], table[s[x + 2]], table[s[x + 3]]};
    std::memcpy(d + 4 * x, px, sizeof px);
  }
  for (; x < w; ++x) Store32(d + 4 * x, table[s[x]]);
}

void ExpandIndexes4(const uint8_t* s, uint8_t* d, int32_t w, const uint32_t* table) {
  int32_t x = 0;
  for (; x + 2 <= w; x += 2, ++s) {
    const uint32_t px[2] = {table[*s >> 4], table[*s & 0x0F]};
    std::memcpy(d + 4 * x, px, sizeof px);
  }
  if (x < w) Store32(d + 4 * x, table[*s >> 4]);
}

void ExpandIndexes1(const uint8_t* s, uint8_t* d, int32_t w, const uint32_t* table) {
  int32_t x = 0;
  for (; x + 8 <= w; x += 8, ++s) {
    const uint8_t bits = *s;
    uint32_t px[8];
    for (int i = 0; i < 8; ++i) px[i] = table[(bits >> (7 - i)) & 1];
    std::memcpy(d + 4 * x, px, sizeof px);
  }
  for (int i = 0; x < w; ++x, ++i) Store32(d + 4 * x, table[(*s >> (7 - i)) & 1]);
}

}  // namespace

TBmpView TBmpImage::View() const {
  TBmpView v;
  v.Width = Width;
  v.Height = Height;
  v.BitCount = BitCount;
  v.TopDown = TopDown;
  static_assert(sizeof(TRGBQuad) == 4, "a colour table entry is four bytes");
  v.Palette = reinterpret_cast<const uint8_t*>(Palette.data());
  v.Colors = int32_t(Palette.size());
  v.Top = Pixels.data();
  v.Stride = Stride();
  v.Step = v.Stride;
  v.XPelsPerMeter = XPelsPerMeter;
  v.YPelsPerMeter = YPelsPerMeter;
  v.ColorsImportant = ColorsImportant;
  return v;
}

void TBmpImage::ToBGRA(uint8_t* dest, int64_t destStride) const { View().ToBGRA(dest, destStride); }

void TBmpView::ToBGRA(uint8_t* dest, int64_t destStride) const {
  if (Empty()) return;
  if (BitFields) {
    // Rare: channels placed by masks are made plain first.
    ToImage().ToBGRA(dest, destStride);
    return;
  }
  const int32_t w = Width;
  if (BitCount == 32) {
    bool alphaUsed = false;
    for (int32_t y = 0; y < Height && !alphaUsed; ++y) {
      const uint8_t* s = Row(y);
      for (int32_t x = 0; x < w; ++x) {
        if (s[x * 4 + 3] != 0) {
          alphaUsed = true;
          break;
        }
      }
    }
    for (int32_t y = 0; y < Height; ++y) {
      uint8_t* d = dest + y * destStride;
      std::memcpy(d, Row(y), size_t(w) * 4);
      if (!alphaUsed)
        for (int32_t x = 0; x < w; ++x) d[x * 4 + 3] = 255;
    }
    return;
  }
  if (BitCount == 24) {
    const bool shuffle = HasSsse3();
    for (int32_t y = 0; y < Height; ++y) {
      const uint8_t* s = Row(y);
      uint8_t* d = dest + y * destStride;
      int32_t x = shuffle ? ExpandBgrRowSsse3(s, d, w) : 0;
      s += 3 * x;
      d += 4 * x;
      // Four pixels from three little-endian words at a time.
      for (; x + 4 <= w; x += 4, s += 12, d += 16) {
        uint32_t a, b, c;
        std::memcpy(&a, s, 4);
        std::memcpy(&b, s + 4, 4);
        std::memcpy(&c, s + 8, 4);
        Store32(d, a | 0xFF000000u);
        Store32(d + 4, (a >> 24) | (b << 8) | 0xFF000000u);
        Store32(d + 8, (b >> 16) | (c << 16) | 0xFF000000u);
        Store32(d + 12, (c >> 8) | 0xFF000000u);
      }
      for (; x < w; ++x, s += 3, d += 4) Store32(d, PackBGRA(s[0], s[1], s[2], 255));
    }
    return;
  }
  // Palette depths: one table of every index the depth can hold; indexes
  // beyond the colour table give opaque black.
  uint32_t table[256];
  const int32_t entries = 1 << BitCount;
  for (int32_t i = 0; i < entries; ++i) {
    const uint8_t* q = Palette + 4 * i;
    table[i] = i < Colors ? PackBGRA(q[0], q[1], q[2], 255) : PackBGRA(0, 0, 0, 255);
  }
  for (int32_t y = 0; y < Height; ++y) {
    const uint8_t* s = Row(y);
    uint8_t* d = dest + y * destStride;
    switch (BitCount) {
      case 8:
        ExpandIndexes8(s, d, w, table);
        break;
      case 4:
        ExpandIndexes4(s, d, w, table);
        break;
      default:
        ExpandIndexes1(s, d, w, table);
        break;
    }
  }
}

TBmpImage TBmpImage::Create(int32_t width, int32_t height, int bitCount) {
  if (!SupportedDepth(bitCount)) Invalid("unsupported bit depth " + std::to_string(bitCount));
  if (width < 0 || width > kBmpMaxDimension || height < 0 || height > kBmpMaxDimension) {
    Invalid("dimensions " + std::to_string(width) + "x" + std::to_string(height) + " out of range");
  }
  TBmpImage img;
  img.Width = width;
  img.Height = height;
  img.BitCount = uint16_t(bitCount);
  if (img.Stride() * height > kBmpMaxPixelBytes || int64_t(width) * height * 4 > kBmpMaxPixelBytes) {
    Invalid("pixel data exceeds the cap");
  }
  img.Pixels.assign(size_t(img.Stride() * height), 0);
  if (bitCount <= 8) img.Palette.assign(size_t(1) << bitCount, TRGBQuad{});
  return img;
}

TBmpImage TBmpImage::FromBGRA(int32_t width, int32_t height, const uint8_t* bgra, int bitCount) {
  if (bitCount != 24 && bitCount != 32) Invalid("FromBGRA makes 24- or 32-bit images only");
  TBmpImage img = Create(width, height, bitCount);
  const int bytes = bitCount / 8;
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* s = bgra + int64_t(y) * width * 4;
    uint8_t* d = img.Row(y);
    for (int32_t x = 0; x < width; ++x) std::memcpy(d + x * bytes, s + x * 4, size_t(bytes));
  }
  return img;
}

}  // namespace vx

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

TBmpImage ReadBmp(TStream& stream) {
  const int64_t start = stream.Position();
  const int64_t remaining = stream.Remaining();
  auto need = [&](int64_t upTo, const char* what) {
    if (upTo > remaining) {
      Invalid(std::string(what) + " truncated: " + std::to_string(upTo) + " bytes needed, " +
              std::to_string(remaining) + " remain");
    }
  };

  need(kFileHeaderSize + 4, "file header");
  uint8_t fh[kFileHeaderSize + 4];
  stream.ReadBuffer(fh, sizeof fh);
  if (fh[0] != 'B' || fh[1] != 'M') Invalid("missing \"BM\" signature");
  const uint32_t bfSize = U32(fh + 2);
  const uint32_t bfOffBits = U32(fh + 10);
  const uint32_t biSize = U32(fh + 14);
  if (biSize != 40 && biSize != 52 && biSize != 56 && biSize != 108 && biSize != 124) {
    Invalid("unsupported info header size " + std::to_string(biSize));
  }
  need(kFileHeaderSize + biSize, "info header");
  uint8_t ih[124];
  std::memcpy(ih, fh + 14, 4);
  stream.ReadBuffer(ih + 4, biSize - 4);

  TBmpImage img;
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
  uint32_t masks[4] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u};
  if (bitFields) {
    uint8_t m[16] = {};
    if (maskBytes > 0) {
      need(kFileHeaderSize + biSize + maskBytes, "bit field masks");
      stream.ReadBuffer(m, maskBytes);
    } else {
      std::memcpy(m, ih + 40, size_t(std::min<uint32_t>(biSize - 40, 16)));
    }
    for (int i = 0; i < 4; ++i) masks[i] = U32(m + 4 * i);
    if (compression == kBiBitFields && biSize < 56) masks[3] = 0;
  }
  img.Width = width;
  img.Height = rawHeight < 0 ? -rawHeight : rawHeight;
  img.TopDown = rawHeight < 0;
  img.BitCount = bpp;
  img.XPelsPerMeter = int32_t(U32(ih + 24));
  img.YPelsPerMeter = int32_t(U32(ih + 28));
  img.ColorsImportant = U32(ih + 36);

  int64_t colors = clrUsed != 0 ? int64_t(clrUsed) : (bpp <= 8 ? (int64_t(1) << bpp) : 0);
  if (colors > MaxColors(bpp)) Invalid("colour table of " + std::to_string(clrUsed) + " entries is too large");
  const int64_t headersEnd = kFileHeaderSize + biSize + maskBytes + colors * 4;
  const int64_t stride = img.Stride();
  const int64_t imageBytes = stride * img.Height;
  // Both the stored rows and their 32-bit form must stay under the cap, so that
  // every image read can also be converted.
  if (imageBytes > kBmpMaxPixelBytes || int64_t(img.Width) * img.Height * 4 > kBmpMaxPixelBytes) {
    Invalid("pixel data of " + std::to_string(img.Width) + "x" + std::to_string(img.Height) + " at " +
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

  img.Palette.resize(size_t(colors));
  for (auto& q : img.Palette) {
    uint8_t b[4];
    stream.ReadBuffer(b, 4);
    q = TRGBQuad{b[0], b[1], b[2], b[3]};
  }
  stream.SetPosition(start + bfOffBits);
  if (auto* memory = dynamic_cast<TMemoryStream*>(&stream)) {
    // Straight from the stream's bytes (checked above to be there), without
    // zeroing the rows first.
    const uint8_t* base = memory->Memory() + (start + bfOffBits);
    img.Pixels.clear();
    img.Pixels.reserve(size_t(imageBytes));
    if (img.TopDown) {
      img.Pixels.assign(base, base + imageBytes);
    } else {
      for (int32_t y = img.Height - 1; y >= 0; --y)
        img.Pixels.insert(img.Pixels.end(), base + int64_t(y) * stride, base + int64_t(y + 1) * stride);
    }
  } else {
    img.Pixels.resize(size_t(imageBytes));
    if (img.TopDown) {
      stream.ReadBuffer(img.Pixels.data(), imageBytes);
    } else {
      for (int32_t y = img.Height - 1; y >= 0; --y) stream.ReadBuffer(img.Row(y), stride);
    }
  }
  stream.SetPosition(start + fileSize);
  if (bitFields) NormalizeBitFields(img, masks);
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

}  // namespace

void TBmpImage::ToBGRA(uint8_t* dest, int64_t destStride) const {
  if (Empty()) return;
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
  const size_t entries = size_t(1) << BitCount;
  for (size_t i = 0; i < entries && i < 256; ++i)
    table[i] = i < Palette.size()
                   ? PackBGRA(Palette[i].rgbBlue, Palette[i].rgbGreen, Palette[i].rgbRed, 255)
                   : PackBGRA(0, 0, 0, 255);
  for (int32_t y = 0; y < Height; ++y) {
    const uint8_t* s = Row(y);
    uint8_t* d = dest + y * destStride;
    switch (BitCount) {
      case 8:
        for (int32_t x = 0; x < w; ++x) Store32(d + x * 4, table[s[x]]);
        break;
      case 4:
        for (int32_t x = 0; x < w; ++x)
          Store32(d + x * 4, table[(x & 1) ? (s[x >> 1] & 0x0F) : (s[x >> 1] >> 4)]);
        break;
      default:
        for (int32_t x = 0; x < w; ++x) Store32(d + x * 4, table[(s[x >> 3] >> (7 - (x & 7))) & 1]);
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

#include "platform/gfx/pixel_core.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/gfx/pixel_kernels.h"

namespace vx::pixel {
namespace {

// Per-byte reference of the blend rule.
uint32_t BlendReference(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  if (a == 255) return s;
  if (a == 0) return d;
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t sb = (s >> shift) & 0xFF, db = (d >> shift) & 0xFF;
    out |= (((sb * a + db * (256 - a)) >> 8) & 0xFF) << shift;
  }
  return out;
}

TEST(PixelBlend, MatchesPerByteReferenceOverAlphaAndExtremes) {
  const uint32_t colours[] = {0x00000000u, 0x00FFFFFFu, 0x00C8C8C8u, 0x00123456u, 0x00FF00FFu};
  const uint32_t dests[] = {0x00000000u, 0xFFFFFFFFu, 0x64646464u, 0x80FF0001u};
  for (uint32_t a = 0; a < 256; ++a)
    for (uint32_t c : colours)
      for (uint32_t d : dests) {
        const uint32_t s = (a << 24) | c;
        ASSERT_EQ(Blend(s, d), BlendReference(s, d)) << std::hex << s << " over " << d;
      }
}

TEST(PixelBlend, RowMatchesPixelRuleOnEveryLengthAndMix) {
  // Rows mixing opaque, clear and partial alphas, at lengths that leave every
  // remainder of a four-pixel step.
  uint32_t seed = 12345;
  auto next = [&seed] { seed = seed * 1664525u + 1013904223u; return seed; };
  for (size_t n = 0; n < 19; ++n)
    for (int round = 0; round < 40; ++round) {
      std::vector<uint32_t> src(n), dst(n), expected(n);
      for (size_t i = 0; i < n; ++i) {
        const uint32_t kind = next() % 4;
        const uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : (next() >> 24);
        src[i] = (a << 24) | (next() & 0x00FFFFFFu);
        dst[i] = next();
        expected[i] = BlendReference(src[i], dst[i]);
      }
      BlendRow(dst.data(), src.data(), n);
      ASSERT_EQ(dst, expected) << "length " << n;
    }
}

// The masked row blend against the pixel rule, for every implementation this
// processor runs and the chosen one, at every length up to past two
// thirty-two-pixel steps, with masks made of runs of 0 and 255 (whole steps of
// sixteen and thirty-two and broken ones) and partial values, key pixels of
// any alpha, and with the frame written over the before row or the before row
// being the after row itself.
TEST(PixelBlend, MaskedRowMatchesPixelRule) {
  std::vector<detail::MaskBlendRowKernel> kernels = detail::MaskBlendRowKernels();
  kernels.push_back({"chosen", MaskBlendRow});
  enum Alias { kNone, kFrameIsBefore, kBeforeIsAfter };
  for (const detail::MaskBlendRowKernel& k : kernels) {
    SCOPED_TRACE(k.name);
    uint32_t seed = 777;
    auto next = [&seed] { seed = seed * 1664525u + 1013904223u; return seed >> 8; };
    for (Alias alias : {kNone, kFrameIsBefore, kBeforeIsAfter})
      for (size_t n = 0; n < 80; ++n)
        for (int round = 0; round < 30; ++round) {
          std::vector<uint8_t> mask(n);
          std::vector<uint32_t> after(n), before(n), frame(n, 0xDEADBEEFu);
          const uint32_t style = next() % 5;  // runs of 0, runs of 255, mixed runs of 16 or 32, anything
          for (size_t i = 0; i < n; ++i) {
            const uint32_t r = next() % 16;
            mask[i] = style == 0 ? (r == 0 ? uint8_t(next()) : 0)
                    : style == 1 ? (r == 0 ? uint8_t(next()) : 255)
                    : style == 2 ? ((i / 16 + round) % 2 ? 255 : 0)
                    : style == 3 ? ((i / 32 + round) % 2 ? 255 : 0)
                                 : (r < 4 ? 0 : r < 8 ? 255 : uint8_t(next()));
            after[i] = next() % 5 == 0 ? (next() << 24) | kKeyColor : next() | (next() << 24);
            before[i] = next() | (next() << 24);
          }
          std::vector<uint32_t> wantAfter(n), wantFrame(n);
          for (size_t i = 0; i < n; ++i) {
            const uint32_t d = alias == kBeforeIsAfter ? after[i] : before[i];
            wantAfter[i] = (after[i] & 0x00FFFFFFu) | (IsKey(after[i]) ? 0u : uint32_t(mask[i]) << 24);
            wantFrame[i] = BlendReference(wantAfter[i], d);
          }
          if (alias == kNone) {
            k.fn(after.data(), mask.data(), before.data(), frame.data(), n);
          } else if (alias == kFrameIsBefore) {
            k.fn(after.data(), mask.data(), before.data(), before.data(), n);
            frame = before;
          } else {
            k.fn(after.data(), mask.data(), after.data(), frame.data(), n);
          }
          ASSERT_EQ(after, wantAfter) << "length " << n << " alias " << alias << " style " << style;
          ASSERT_EQ(frame, wantFrame) << "length " << n << " alias " << alias << " style " << style;
        }
  }
}

TEST(PixelBlend, VisiblePrefixStopsAtTheFirstClearPixel) {
  // Every length up to past a few four-pixel steps, the clear pixel at every
  // place or nowhere, next to pixels whose alpha is 1 (not clear).
  for (size_t n = 0; n < 14; ++n)
    for (size_t clear = 0; clear <= n; ++clear) {
      std::vector<uint32_t> row(n, 0x01FFFFFFu);
      if (clear < n) row[clear] = 0x00FFFFFFu;
      EXPECT_EQ(VisiblePrefix(row.data(), n), clear) << "length " << n;
    }
}

// Every length up to past two eight-pixel steps, the pixel of the other kind
// at every place or nowhere; black pixels with any alpha, and not-black ones
// whose only colour bit is in each of the three colour bytes.
TEST(PixelMask, BlackRunStopsAtThePixelOfTheOtherKind) {
  const uint32_t blacks[] = {0x00000000u, 0xFF000000u, 0x80000000u};
  const uint32_t others[] = {0x00000001u, 0xFF000100u, 0x00010000u, 0x00FFFFFFu};
  for (const bool black : {true, false})
    for (size_t n = 0; n < 22; ++n)
      for (size_t stop = 0; stop <= n; ++stop) {
        std::vector<uint32_t> row(n);
        for (size_t i = 0; i < n; ++i) {
          const bool isBlack = (i < stop) == black;
          row[i] = isBlack ? blacks[i % 3] : others[i % 4];
        }
        EXPECT_EQ(BlackRun(row.data(), n, black), stop) << "length " << n << " black " << black;
        EXPECT_EQ(detail::BlackRunPlain(row.data(), n, black), stop) << "length " << n << " black " << black;
      }
}

TEST(PixelBlend, HalfAlphaExample) {
  // (200 * 128 + 100 * 128) >> 8 = 150 on the colour bytes; alpha (128 * 128 + 100 * 128) >> 8 = 114.
  EXPECT_EQ(Blend(0x80C8C8C8u, 0x64646464u), 0x72969696u);
}

// Every implementation of the row blend this processor runs, against the
// per-byte rule: every pair of colour bytes under every alpha, then rows of
// every length up to past two eight-pixel steps whose pixels are opaque, clear
// or partial, alone or in whole steps (the copy and skip shortcuts).
TEST(PixelBlend, EveryRowKernelMatchesTheRule) {
  std::vector<uint32_t> src(256), dst(256), want(256);
  for (const detail::BlendRowKernel& k : detail::BlendRowKernels()) {
    SCOPED_TRACE(k.name);
    for (uint32_t a = 0; a < 256; ++a)
      for (uint32_t c = 0; c < 256; ++c) {
        for (uint32_t x = 0; x < 256; ++x) {
          src[x] = (a << 24) | (c << 16) | ((255 - c) << 8) | (c ^ 0x5Au);
          dst[x] = (x << 24) | (x << 16) | ((x ^ 0xA5u) << 8) | (255 - x);
          want[x] = BlendReference(src[x], dst[x]);
        }
        k.fn(dst.data(), src.data(), 256);
        ASSERT_EQ(dst, want) << "alpha " << a << " colour " << c;
      }
    uint32_t seed = 99;
    auto next = [&seed] { seed = seed * 1664525u + 1013904223u; return seed >> 8 | (seed << 24); };
    for (size_t n = 0; n < 41; ++n)
      for (int round = 0; round < 60; ++round) {
        std::vector<uint32_t> s(n), d(n), w(n);
        const uint32_t style = uint32_t(round) % 3;  // single pixels, runs of 8, runs of 4
        for (size_t i = 0; i < n; ++i) {
          const size_t group = style == 0 ? i : style == 1 ? i / 8 : i / 4;
          const uint32_t kind = style == 0 ? next() % 4 : uint32_t(group * 7 + size_t(round)) % 4;
          const uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : (next() >> 24);
          s[i] = (a << 24) | (next() & 0x00FFFFFFu);
          d[i] = next();
          w[i] = BlendReference(s[i], d[i]);
        }
        k.fn(d.data(), s.data(), n);
        ASSERT_EQ(d, w) << "length " << n << " style " << style;
      }
  }
}

// The lane division of the vector blur, modelled as the lanes compute it
// (logical shift, high half of the 16 x 16-bit product, logical shift), gives
// the true quotient for every sum a radius can reach.
TEST(PixelBlur, LaneDivisionIsExactForEverySum) {
  for (int r = 1; r <= detail::kBlurLaneRadius; ++r) {
    const detail::BlurDivisor d = detail::BlurDivisorFor(r);
    const uint32_t div = uint32_t(r + 1) * uint32_t(r + 1);
    ASSERT_LE(255 * div, 0xFFFFu) << "r " << r;
    for (uint32_t s = 0; s <= 255 * div; ++s)
      ASSERT_EQ((((s >> d.pre) * d.mul) >> 16) >> d.post, s / div) << "r " << r << " sum " << s;
  }
}

TEST(Pixel255, Div255IsTheNearestQuotientOverItsRange) {
  for (uint32_t v = 0; v <= 255 * 255; ++v) ASSERT_EQ(Div255(v), (2 * v + 255) / 510) << v;
}

// Each byte of the packed forms against the rule written per byte: every
// byte pair under every factor, the pair placed in each byte position.
TEST(Pixel255, ScaleAndLerpMatchTheRulePerByte) {
  for (uint32_t k = 0; k < 256; ++k)
    for (uint32_t s = 0; s < 256; ++s)
      for (uint32_t d = 0; d < 256; ++d) {
        const uint32_t sp = s * 0x01010101u ^ 0x00FF00FFu, dp = d * 0x01010101u ^ 0xFF00FF00u;
        uint32_t scaled = 0, mixed = 0;
        for (int sh = 0; sh < 32; sh += 8) {
          const uint32_t sb = (sp >> sh) & 0xFF, db = (dp >> sh) & 0xFF;
          scaled |= ((sb * k + 127) / 255) << sh;
          mixed |= ((sb * k + db * (255 - k) + 127) / 255) << sh;
        }
        ASSERT_EQ(Scale(sp, k), scaled) << k << " " << s;
        ASSERT_EQ(Lerp255(sp, dp, k), mixed) << k << " " << s << " " << d;
      }
}

// The constant-alpha row against Lerp255 of the opaque source: every colour
// byte pair under every factor in rows of 256, the source's alpha byte
// anything (it counts as 255), then every length past two four-pixel steps.
TEST(Pixel255, ConstAlphaRowMixesTheOpaqueSource) {
  std::vector<uint32_t> src(256), dst(256), want(256);
  for (uint32_t k = 0; k < 256; ++k)
    for (uint32_t s = 0; s < 256; ++s) {
      for (uint32_t d = 0; d < 256; ++d) {
        src[d] = ((d * 37) << 24) | (s << 16) | ((255 - s) << 8) | (s ^ 0x5Au);
        dst[d] = (d << 24) | ((255 - d) << 16) | (d << 8) | (d ^ 0xA5u);
        want[d] = Lerp255(src[d] | 0xFF000000u, dst[d], k);
      }
      ConstAlphaRow(dst.data(), src.data(), dst.size(), k);
      ASSERT_EQ(dst, want) << "factor " << k << " colour " << s;
    }
  for (size_t n = 0; n < 11; ++n) {
    std::vector<uint32_t> d(n), w(n);
    for (size_t i = 0; i < n; ++i) {
      d[i] = uint32_t(i) * 0x1F3D5B79u;
      w[i] = Lerp255(src[i] | 0xFF000000u, d[i], 77);
    }
    ConstAlphaRow(d.data(), src.data(), n, 77);
    ASSERT_EQ(d, w) << "length " << n;
  }
}

TEST(Pixel255, PremultiplyAndItsInverse) {
  std::vector<uint32_t> row(256), rowWant(256);
  for (uint32_t a = 0; a < 256; ++a) {
    for (uint32_t c = 0; c < 256; ++c) {
      const uint32_t p = (a << 24) | (c << 16) | ((255 - c) << 8) | (c ^ 0x5Au);
      uint32_t want = a << 24;
      for (int sh = 0; sh < 24; sh += 8) want |= ((((p >> sh) & 0xFF) * a + 127) / 255) << sh;
      ASSERT_EQ(Premultiply(p), want) << std::hex << p;
      row[c] = p;
      rowWant[c] = want;

      // Straight colour back: the plain formula, and for every validly
      // premultiplied byte (c <= a) premultiplying it again gives c.
      const uint32_t q = (a << 24) | (c << 16) | (c << 8) | c;
      const uint32_t un = a == 0 ? 0 : std::min<uint32_t>(255, (c * 255 + a / 2) / a);
      ASSERT_EQ(Unpremultiply(q), a == 0 ? 0 : (a << 24) | un * 0x010101u) << std::hex << q;
      if (c <= a) {
        ASSERT_EQ(Premultiply(Unpremultiply(q)), q) << std::hex << q;
      }
    }
    PremultiplyRow(row.data(), row.data(), row.size());
    ASSERT_EQ(row, rowWant) << a;
  }
}

// Premultiplied over per byte: s' = div255(s * k), then
// min(255, s' + div255(d * (255 - alpha(s')))).
uint32_t OverPremulReference(uint32_t s, uint32_t d, uint32_t k) {
  uint32_t sp = 0;
  for (int sh = 0; sh < 32; sh += 8) sp |= ((((s >> sh) & 0xFF) * k + 127) / 255) << sh;
  const uint32_t a = sp >> 24;
  uint32_t out = 0;
  for (int sh = 0; sh < 32; sh += 8)
    out |= std::min<uint32_t>(255, ((sp >> sh) & 0xFF) + (((d >> sh) & 0xFF) * (255 - a) + 127) / 255) << sh;
  return out;
}

// Every alpha, colour and destination byte at full constant alpha, and rows
// of every length past two eight-pixel steps with random pixels (some not
// validly premultiplied, some four- or eight-pixel steps all zero or all
// opaque) under several constant alphas, the row path against the pixel rule.
TEST(Pixel255, PremultipliedOver) {
  for (uint32_t a = 0; a < 256; ++a)
    for (uint32_t c = 0; c < 256; ++c)
      for (uint32_t d = 0; d < 256; ++d) {
        const uint32_t s = (a << 24) | (c << 16) | (std::min(c, a) << 8) | (c * 7 & 0xFF);
        const uint32_t dp = (d << 24) | (d << 16) | ((255 - d) << 8) | (d ^ 0x33u);
        ASSERT_EQ(OverPremul(s, dp, 255), OverPremulReference(s, dp, 255)) << std::hex << s << " " << dp;
      }
  uint32_t seed = 5;
  auto next = [&seed] { seed = seed * 1664525u + 1013904223u; return seed >> 8 | (seed << 24); };
  for (uint32_t k : {255u, 254u, 128u, 1u, 0u})
    for (size_t n = 0; n < 21; ++n)
      for (int round = 0; round < 40; ++round) {
        std::vector<uint32_t> s(n), d(n), w(n);
        uint32_t r = 0;
        for (size_t i = 0; i < n; ++i) {
          // Odd rounds keep one kind for each four (every other one: eight)
          // pixels: whole steps of zero or of opaque pixels.
          const size_t step = round % 4 == 1 ? 8 : 4;
          if (round % 2 == 0 || i % step == 0) r = next() % 6;
          s[i] = r == 0 ? 0 : r == 1 ? next() | 0xFF000000u : next();
          d[i] = next();
          w[i] = OverPremulReference(s[i], d[i], k);
        }
        OverPremulRow(d.data(), s.data(), n, k);
        ASSERT_EQ(d, w) << "k " << k << " length " << n;
      }
}

TEST(PixelKey, KeyRowSkipsKeyPixelsWhateverTheirAlpha) {
  std::vector<uint32_t> dst = {1, 2, 3, 4};
  const std::vector<uint32_t> src = {0x007F007Fu, 0xFF7F007Fu, 0x00112233u, 0x807F0080u};
  KeyRow(dst.data(), src.data(), dst.size());
  EXPECT_EQ(dst, (std::vector<uint32_t>{1, 2, 0xFF112233u, 0xFF7F0080u}));
}

TEST(PixelKey, ClearKeyAlpha) {
  std::vector<uint32_t> p = {0xFF7F007Fu, 0xFF7F007Eu};
  ClearKeyAlpha(p.data(), p.size());
  EXPECT_EQ(p, (std::vector<uint32_t>{0x007F007Fu, 0xFF7F007Eu}));
  // Every length and offset of the four-pixel steps, against the rule per pixel.
  const uint32_t kinds[] = {0xFF7F007Fu, 0x807F007Fu, 0x007F007Fu, 0xFF7F017Fu, 0xFFFF007Fu, 0x12345678u};
  for (size_t n = 0; n < 19; ++n) {
    std::vector<uint32_t> row(n), want(n);
    for (size_t i = 0; i < n; ++i) {
      row[i] = kinds[(i * 7 + n) % 6];
      want[i] = IsKey(row[i]) ? row[i] & 0x00FFFFFFu : row[i];
    }
    ClearKeyAlpha(row.data(), n);
    EXPECT_EQ(row, want) << n;
  }
}

struct MapCase {
  int destLeft, destLen, srcLeft, srcLen;
  std::vector<int> expected;  // for x = destLeft .. destLeft + destLen - 1
};

class NearestMapping : public ::testing::TestWithParam<MapCase> {};

TEST_P(NearestMapping, SourceIndexes) {
  const MapCase& c = GetParam();
  std::vector<int> map(static_cast<size_t>(c.destLen));
  NearestMap(map.data(), c.destLeft, c.destLen, c.destLeft, c.destLen, c.srcLeft, c.srcLen);
  EXPECT_EQ(map, c.expected);
  for (int i = 0; i < c.destLen; ++i)
    EXPECT_EQ(NearestSource(c.destLeft + i, c.destLeft, c.destLen, c.srcLeft, c.srcLen), c.expected[size_t(i)]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NearestMapping,
    ::testing::Values(
        // Identity.
        MapCase{0, 4, 0, 4, {0, 1, 2, 3}},
        // Enlarge 2 -> 5: x * 1 / 4 = 0, .25, .5 (even: 0), .75, 1.
        MapCase{0, 5, 0, 2, {0, 0, 0, 1, 1}},
        // Enlarge 3 -> 5 with offsets: x * 2 / 4 = 0, .5 (0), 1, 1.5 (2), 2.
        MapCase{10, 5, 7, 3, {7, 7, 8, 9, 9}},
        // Shrink 5 -> 3: x * 4 / 2 = 0, 2, 4.
        MapCase{0, 3, 0, 5, {0, 2, 4}},
        // One destination pixel takes the middle of the source: (2 * 3 + 4 - 1) div 2 = 4.
        MapCase{0, 1, 3, 4, {4}}));

TEST(NearestMapping, ClippedStartMatchesFullMap) {
  std::vector<int> full(37), part(20);
  NearestMap(full.data(), 5, 37, 5, 37, 2, 11);
  NearestMap(part.data(), 15, 20, 5, 37, 2, 11);
  for (size_t i = 0; i < part.size(); ++i) EXPECT_EQ(part[i], full[i + 10]);
}

}  // namespace
}  // namespace vx::pixel

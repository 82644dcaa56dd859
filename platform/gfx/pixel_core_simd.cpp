// The vector implementations of the row functions of pixel_core.h and the
// run-time choice among them. SSE2 is part of every x86-64 processor; the
// AVX2 loop is compiled for that instruction set by a function attribute
// (the rest of the file stays baseline) and runs only where the processor
// reports it (the row blend and the masked row blend). Other processors run
// the plain loops of pixel_core.cpp.
#include <cstdint>
#include <cstring>

#include "platform/gfx/pixel_core.h"
#include "platform/gfx/pixel_kernels.h"

#if defined(__SSE2__)
#include <immintrin.h>
#define VX_PIXEL_X86 1
#define VX_AVX2 __attribute__((target("avx2")))
#endif

namespace vx::pixel {

#if defined(VX_PIXEL_X86)
bool detail::HasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}

namespace {

// ---- BlendRow ----
//
// The vector paths use (s * a + d * (256 - a)) >> 8 = d + ((s - d) * a >> 8),
// the shift arithmetic (rounding down). (s - d) * 128 fits a signed 16-bit
// lane, and the high half of its product with 2 * a is exactly
// ((s - d) * a) >> 8: one multiplication per byte. a = 0 gives d from the
// formula; a = 255 takes the source, as Blend does (selected, or by
// multiplying by 512 instead, see Blend4).

// Two pixels of eight 16-bit lanes: s16, d16 the bytes, a2 twice the alpha of
// each lane's pixel.
inline __m128i BlendPair(__m128i s16, __m128i d16, __m128i a2) {
  return _mm_add_epi16(d16, _mm_mulhi_epi16(_mm_slli_epi16(_mm_sub_epi16(s16, d16), 7), a2));
}

// Four pixels without unpacking: bytes 0 and 2 of each pixel are the low
// bytes of its two 16-bit lanes, bytes 1 and 3 their high bytes, so a mask and
// a shift give two sets of 16-bit lanes that the same multiplication blends.
// The multiplier is twice the alpha in both lanes of a pixel, or 512 for alpha
// 255 (full holds -1 in those pixels' lanes): then the formula gives
// d + (s - d) = s exactly, and no selection of the source is needed.
inline __m128i Blend4(__m128i s, __m128i d, __m128i full) {
  const __m128i low = _mm_set1_epi16(0x00FF);
  const __m128i sag = _mm_srli_epi16(s, 8);
  // The alpha (lane 1 of each pixel after the shift) in both of its lanes.
  const __m128i aa = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sag, _MM_SHUFFLE(3, 3, 1, 1)), _MM_SHUFFLE(3, 3, 1, 1));
  const __m128i a1 = _mm_sub_epi16(aa, full);
  const __m128i a2 = _mm_add_epi16(a1, a1);
  const __m128i rb = BlendPair(_mm_and_si128(s, low), _mm_and_si128(d, low), a2);
  const __m128i ag = BlendPair(sag, _mm_srli_epi16(d, 8), a2);
  return _mm_or_si128(rb, _mm_slli_epi16(ag, 8));
}

// Eight pixels a step, as two groups of four; a step whose source is all
// opaque is copied, one all clear is skipped.
void BlendRowSse2(uint32_t* dst, const uint32_t* src, size_t n) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaBits = _mm_set1_epi32(int(0xFF000000u));
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m128i s0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i s1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i + 4));
    const __m128i sa0 = _mm_and_si128(s0, alphaBits), sa1 = _mm_and_si128(s1, alphaBits);
    const __m128i full0 = _mm_cmpeq_epi32(sa0, alphaBits), full1 = _mm_cmpeq_epi32(sa1, alphaBits);
    if (_mm_movemask_epi8(_mm_and_si128(full0, full1)) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s0);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 4), s1);
      continue;
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(sa0, sa1), zero)) == 0xFFFF) continue;
    const __m128i d0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i d1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i + 4));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), Blend4(s0, d0, full0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 4), Blend4(s1, d1, full1));
  }
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i sa = _mm_and_si128(s, alphaBits);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), Blend4(s, d, _mm_cmpeq_epi32(sa, alphaBits)));
  }
  detail::BlendRowPlain(dst + i, src + i, n - i);
}

VX_AVX2 inline __m256i BlendPair8(__m256i s16, __m256i d16, __m256i a2) {
  return _mm256_add_epi16(d16, _mm256_mulhi_epi16(_mm256_slli_epi16(_mm256_sub_epi16(s16, d16), 7), a2));
}

// Eight pixels a step; the unpacks and the pack work within each 128-bit half,
// so pixels 0, 1, 4, 5 go through the low pair and 2, 3, 6, 7 the high pair.
VX_AVX2 void BlendRowAvx2(uint32_t* dst, const uint32_t* src, size_t n) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i alphaBits = _mm256_set1_epi32(int(0xFF000000u));
  // Byte picks copying a pixel's 2 * alpha (the low two bytes of its 32-bit
  // lane after the shift) into its four 16-bit lanes.
  const __m256i pickLo = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5,  //
                                          0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5);
  const __m256i pickHi = _mm256_setr_epi8(8, 9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13,  //
                                          8, 9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13);
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    const __m256i sa = _mm256_and_si256(s, alphaBits);
    const __m256i full = _mm256_cmpeq_epi32(sa, alphaBits);
    if (_mm256_movemask_epi8(full) == -1) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
      continue;
    }
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(sa, zero)) == -1) continue;
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    const __m256i a2 = _mm256_srli_epi32(sa, 23);
    const __m256i lo = BlendPair8(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero),
                                  _mm256_shuffle_epi8(a2, pickLo));
    const __m256i hi = BlendPair8(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero),
                                  _mm256_shuffle_epi8(a2, pickHi));
    const __m256i r = _mm256_blendv_epi8(_mm256_packus_epi16(lo, hi), s, full);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), r);
  }
  BlendRowSse2(dst + i, src + i, n - i);
}

detail::BlendRowFn ChooseBlendRow() { return detail::HasAvx2() ? BlendRowAvx2 : BlendRowSse2; }

// ---- MaskBlendRow ----

// Blend of two source pixels (16-bit lanes) over two destination pixels.
// s * a + d * (256 - a) <= 255 * 256, so the sum fits an unsigned 16-bit lane.
inline __m128i BlendLanes(__m128i s16, __m128i d16) {
  __m128i a = _mm_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3));
  a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
  const __m128i na = _mm_sub_epi16(_mm_set1_epi16(256), a);
  const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(s16, a), _mm_mullo_epi16(d16, na));
  return _mm_srli_epi16(sum, 8);
}

// Four pixels of MaskBlendRow; m32 holds their mask bytes in the low byte of
// each 32-bit lane.
inline void MaskBlend4(uint32_t* after, __m128i m32, const uint32_t* before, uint32_t* frame) {
  const __m128i rgb = _mm_set1_epi32(0x00FFFFFF), key = _mm_set1_epi32(int(kKeyColor));
  const __m128i zero = _mm_setzero_si128();
  const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(after));
  const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(before));
  const __m128i colour = _mm_and_si128(a, rgb);
  const __m128i isKey = _mm_cmpeq_epi32(colour, key);
  const __m128i alpha = _mm_andnot_si128(isKey, m32);
  const __m128i s = _mm_or_si128(colour, _mm_slli_epi32(alpha, 24));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(after), s);
  const __m128i lo = BlendLanes(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
  const __m128i hi = BlendLanes(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
  const __m128i full = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
  const __m128i r = _mm_or_si128(_mm_and_si128(full, s), _mm_andnot_si128(full, _mm_packus_epi16(lo, hi)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(frame), r);
}

// ---- OverPremulRow ----

// Div255 of eight 16-bit lanes, each <= 255 * 255: the rounding of Div255.
inline __m128i Div255x8(__m128i x) {
  x = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Two pixels in eight 16-bit lanes: s' + Div255(d * (255 - alpha(s'))).
inline __m128i OverPremul2(__m128i s16, __m128i d16) {
  const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
  const __m128i na = _mm_sub_epi16(_mm_set1_epi16(255), a);
  return _mm_add_epi16(s16, Div255x8(_mm_mullo_epi16(d16, na)));
}

// Sixteen pixels a step: a step whose sixteen mask bytes are all 0 (all 255)
// clears (sets) the alpha and copies the before (after) pixels, key pixels
// keeping the before pixel; any other step blends four pixels at a time.
void MaskBlendRowSse2(uint32_t* after, const uint8_t* mask, const uint32_t* before, uint32_t* frame, size_t n) {
  const __m128i zero = _mm_setzero_si128(), ones = _mm_set1_epi8(-1);
  const __m128i rgb = _mm_set1_epi32(0x00FFFFFF), key = _mm_set1_epi32(int(kKeyColor));
  const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
  size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + i));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(m, zero)) == 0xFFFF) {
      for (size_t j = i; j < i + 16; j += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(after + j));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(before + j));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(after + j), _mm_and_si128(a, rgb));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(frame + j), d);
      }
      continue;
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(m, ones)) == 0xFFFF) {
      for (size_t j = i; j < i + 16; j += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(after + j));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(before + j));
        const __m128i colour = _mm_and_si128(a, rgb);
        const __m128i isKey = _mm_cmpeq_epi32(colour, key);
        const __m128i s = _mm_or_si128(colour, _mm_andnot_si128(isKey, opaque));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(after + j), s);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(frame + j),
                         _mm_or_si128(_mm_and_si128(isKey, d), _mm_andnot_si128(isKey, s)));
      }
      continue;
    }
    const __m128i m16lo = _mm_unpacklo_epi8(m, zero), m16hi = _mm_unpackhi_epi8(m, zero);
    MaskBlend4(after + i, _mm_unpacklo_epi16(m16lo, zero), before + i, frame + i);
    MaskBlend4(after + i + 4, _mm_unpackhi_epi16(m16lo, zero), before + i + 4, frame + i + 4);
    MaskBlend4(after + i + 8, _mm_unpacklo_epi16(m16hi, zero), before + i + 8, frame + i + 8);
    MaskBlend4(after + i + 12, _mm_unpackhi_epi16(m16hi, zero), before + i + 12, frame + i + 12);
  }
  for (; i + 4 <= n; i += 4) {
    uint32_t bytes;
    std::memcpy(&bytes, mask + i, 4);
    const __m128i m16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(bytes)), zero);
    MaskBlend4(after + i, _mm_unpacklo_epi16(m16, zero), before + i, frame + i);
  }
  detail::MaskBlendRowPlain(after + i, mask + i, before + i, frame + i, n - i);
}


// ---- MaskBlendRow, AVX2 ----

// BlendLanes on four pixels (two in each 128-bit half).
VX_AVX2 inline __m256i BlendLanes8(__m256i s16, __m256i d16) {
  const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
  const __m256i na = _mm256_sub_epi16(_mm256_set1_epi16(256), a);
  return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(s16, a), _mm256_mullo_epi16(d16, na)), 8);
}

// Eight pixels of MaskBlendRow in 256-bit registers; m32 holds their mask
// bytes in the low byte of each 32-bit lane. The unpacks and the pack work
// within each 128-bit half, so pixels 0, 1, 4, 5 and 2, 3, 6, 7 are blended
// as two sets of 16-bit lanes, by the rule of MaskBlend4.
VX_AVX2 inline void MaskBlend8(uint32_t* after, __m256i m32, const uint32_t* before, uint32_t* frame) {
  const __m256i rgb = _mm256_set1_epi32(0x00FFFFFF), key = _mm256_set1_epi32(int(kKeyColor));
  const __m256i zero = _mm256_setzero_si256();
  const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(after));
  const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(before));
  const __m256i colour = _mm256_and_si256(a, rgb);
  const __m256i isKey = _mm256_cmpeq_epi32(colour, key);
  const __m256i alpha = _mm256_andnot_si256(isKey, m32);
  const __m256i s = _mm256_or_si256(colour, _mm256_slli_epi32(alpha, 24));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(after), s);
  const __m256i lo = BlendLanes8(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero));
  const __m256i hi = BlendLanes8(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero));
  const __m256i full = _mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(255));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(frame), _mm256_blendv_epi8(_mm256_packus_epi16(lo, hi), s, full));
}

// Thirty-two pixels a step: a step whose mask bytes are all 0 (all 255) clears
// (sets) the alpha and copies the before (after) pixels, key pixels keeping
// the before pixel; any other step blends eight pixels at a time. The rest of
// the row goes to the SSE2 loop.
VX_AVX2 void MaskBlendRowAvx2(uint32_t* after, const uint8_t* mask, const uint32_t* before, uint32_t* frame, size_t n) {
  const __m256i zero = _mm256_setzero_si256(), ones = _mm256_set1_epi8(-1);
  const __m256i rgb = _mm256_set1_epi32(0x00FFFFFF), key = _mm256_set1_epi32(int(kKeyColor));
  const __m256i opaque = _mm256_set1_epi32(int(0xFF000000u));
  size_t i = 0;
  for (; i + 32 <= n; i += 32) {
    const __m256i m = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(mask + i));
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(m, zero)) == -1) {
      for (size_t j = i; j < i + 32; j += 8) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(after + j));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(before + j));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(after + j), _mm256_and_si256(a, rgb));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(frame + j), d);
      }
      continue;
    }
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(m, ones)) == -1) {
      for (size_t j = i; j < i + 32; j += 8) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(after + j));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(before + j));
        const __m256i colour = _mm256_and_si256(a, rgb);
        const __m256i isKey = _mm256_cmpeq_epi32(colour, key);
        const __m256i s = _mm256_or_si256(colour, _mm256_andnot_si256(isKey, opaque));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(after + j), s);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(frame + j), _mm256_blendv_epi8(s, d, isKey));
      }
      continue;
    }
    for (size_t j = i; j < i + 32; j += 8) {
      const __m256i m32 = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(mask + j)));
      MaskBlend8(after + j, m32, before + j, frame + j);
    }
  }
  for (; i + 8 <= n; i += 8) {
    const __m256i m32 = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(mask + i)));
    MaskBlend8(after + i, m32, before + i, frame + i);
  }
  MaskBlendRowSse2(after + i, mask + i, before + i, frame + i, n - i);
}

}  // namespace

void BlendRow(uint32_t* dst, const uint32_t* src, size_t n) {
  static const detail::BlendRowFn row = ChooseBlendRow();
  row(dst, src, n);
}

void MaskBlendRow(uint32_t* after, const uint8_t* mask, const uint32_t* before, uint32_t* frame, size_t n) {
  static const detail::MaskBlendRowFn row = detail::HasAvx2() ? MaskBlendRowAvx2 : MaskBlendRowSse2;
  row(after, mask, before, frame, n);
}

size_t VisiblePrefix(const uint32_t* p, size_t n) {
  const __m128i alpha = _mm_set1_epi32(int(0xFF000000u)), zero = _mm_setzero_si128();
  size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(v, alpha), zero));
    if (clear != 0) return i + size_t(__builtin_ctz(unsigned(clear))) / 4;
  }
  return i + detail::VisiblePrefixPlain(p + i, n - i);
}

// Eight pixels a step: a compare per pixel, the sixteen-bit masks of two
// groups of four joined, and the first pixel of the other kind found by its
// lowest set bit.
size_t BlackRun(const uint32_t* p, size_t n, bool black) {
  const __m128i colour = _mm_set1_epi32(0x00FFFFFF), zero = _mm_setzero_si128();
  const uint32_t flip = black ? 0xFFFFFFFFu : 0u;
  auto blackBits = [&](size_t i) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    return uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(v, colour), zero)));
  };
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const uint32_t other = (blackBits(i) | blackBits(i + 4) << 16) ^ flip;
    if (other != 0) return i + size_t(__builtin_ctz(other)) / 4;
  }
  for (; i + 4 <= n; i += 4) {
    const uint32_t other = (blackBits(i) ^ flip) & 0xFFFFu;
    if (other != 0) return i + size_t(__builtin_ctz(other)) / 4;
  }
  return i + detail::BlackRunPlain(p + i, n - i, black);
}

// Four pixels a step: where the colour bytes equal the key, clear the alpha
// byte; the same test as IsKey, without a branch per pixel.
void ClearKeyAlpha(uint32_t* p, size_t n) {
  const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
  const __m128i key = _mm_set1_epi32(int(kKeyColor));
  const __m128i alpha = _mm_set1_epi32(int(0xFF000000u));
  size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const __m128i isKey = _mm_cmpeq_epi32(_mm_and_si128(v, colour), key);
    v = _mm_andnot_si128(_mm_and_si128(isKey, alpha), v);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), v);
  }
  detail::ClearKeyAlphaPlain(p + i, n - i);
}

// Four pixels a step. The packing saturates unsigned: a lane above 255
// (a source that is not validly premultiplied) gives 255, as OverPremul does.
namespace {

void OverPremulRowSse2(uint32_t* dst, const uint32_t* src, size_t n, uint32_t k) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i kk = _mm_set1_epi16(int16_t(k));
  size_t i = 0;
  const __m128i alphaMask = _mm_set1_epi32(int(0xFF000000u));
  for (; i + 4 <= n; i += 4) {
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    if (k == 255) {
      // Four opaque pixels are the result as they are; four zero ones leave
      // the destination: what the blend below gives for them.
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(sv, alphaMask), alphaMask)) == 0xFFFF) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), sv);
        continue;
      }
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(sv, zero)) == 0xFFFF) continue;
    }
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    __m128i slo = _mm_unpacklo_epi8(sv, zero), shi = _mm_unpackhi_epi8(sv, zero);
    if (k != 255) {
      slo = Div255x8(_mm_mullo_epi16(slo, kk));
      shi = Div255x8(_mm_mullo_epi16(shi, kk));
    }
    const __m128i lo = OverPremul2(slo, _mm_unpacklo_epi8(dv, zero));
    const __m128i hi = OverPremul2(shi, _mm_unpackhi_epi8(dv, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
  }
  detail::OverPremulRowPlain(dst + i, src + i, n - i, k);
}

// OverPremul2 on four pixels (two in each 128-bit half).
VX_AVX2 inline __m256i OverPremul4(__m256i s16, __m256i d16) {
  const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
  __m256i x = _mm256_add_epi16(_mm256_mullo_epi16(d16, _mm256_sub_epi16(_mm256_set1_epi16(255), a)),
                               _mm256_set1_epi16(128));
  x = _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
  return _mm256_add_epi16(s16, x);
}

// At full constant alpha, eight pixels a step: eight opaque ones are the
// result, eight zero ones leave the destination, any others are blended
// (pixels 0, 1, 4, 5 and 2, 3, 6, 7 as two sets of 16-bit lanes; the
// unsigned saturation of the pack as in the four-pixel loop).
VX_AVX2 void OverPremulOpaqueRowAvx2(uint32_t* dst, const uint32_t* src, size_t n) {
  const __m256i alphaMask = _mm256_set1_epi32(int(0xFF000000u)), zero = _mm256_setzero_si256();
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(sv, alphaMask), alphaMask)) == -1) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), sv);
      continue;
    }
    if (_mm256_testz_si256(sv, sv)) continue;
    const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    const __m256i lo = OverPremul4(_mm256_unpacklo_epi8(sv, zero), _mm256_unpacklo_epi8(dv, zero));
    const __m256i hi = OverPremul4(_mm256_unpackhi_epi8(sv, zero), _mm256_unpackhi_epi8(dv, zero));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_packus_epi16(lo, hi));
  }
  OverPremulRowSse2(dst + i, src + i, n - i, 255);
}

}  // namespace

void OverPremulRow(uint32_t* dst, const uint32_t* src, size_t n, uint32_t k) {
  static const bool avx2 = detail::HasAvx2();
  if (k == 255 && avx2) OverPremulOpaqueRowAvx2(dst, src, n);
  else OverPremulRowSse2(dst, src, n, k);
}

// Four pixels a step: Div255(s * k + d * (255 - k)) per byte, the source's
// alpha byte taken as 255. Each sum is at most 255 * 255, so it fits an
// unsigned 16-bit lane.
void ConstAlphaRow(uint32_t* dst, const uint32_t* src, size_t n, uint32_t k) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i kk = _mm_set1_epi16(int16_t(k)), nk = _mm_set1_epi16(int16_t(255 - k));
  const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
  size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i sv = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), opaque);
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i lo = Div255x8(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(sv, zero), kk),
                                              _mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), nk)));
    const __m128i hi = Div255x8(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(sv, zero), kk),
                                              _mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), nk)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
  }
  detail::ConstAlphaRowPlain(dst + i, src + i, n - i, k);
}

std::vector<detail::BlendRowKernel> detail::BlendRowKernels() {
  std::vector<BlendRowKernel> k{{"plain", BlendRowPlain}, {"sse2", BlendRowSse2}};
  if (HasAvx2()) k.push_back({"avx2", BlendRowAvx2});
  return k;
}

std::vector<detail::MaskBlendRowKernel> detail::MaskBlendRowKernels() {
  std::vector<MaskBlendRowKernel> k{{"plain", MaskBlendRowPlain}, {"sse2", MaskBlendRowSse2}};
  if (HasAvx2()) k.push_back({"avx2", MaskBlendRowAvx2});
  return k;
}

#else  // no vector paths

void BlendRow(uint32_t* dst, const uint32_t* src, size_t n) { detail::BlendRowPlain(dst, src, n); }
void MaskBlendRow(uint32_t* after, const uint8_t* mask, const uint32_t* before, uint32_t* frame, size_t n) {
  detail::MaskBlendRowPlain(after, mask, before, frame, n);
}
size_t VisiblePrefix(const uint32_t* p, size_t n) { return detail::VisiblePrefixPlain(p, n); }
size_t BlackRun(const uint32_t* p, size_t n, bool black) { return detail::BlackRunPlain(p, n, black); }
void ClearKeyAlpha(uint32_t* p, size_t n) { detail::ClearKeyAlphaPlain(p, n); }
void OverPremulRow(uint32_t* dst, const uint32_t* src, size_t n, uint32_t k) {
  detail::OverPremulRowPlain(dst, src, n, k);
}
void ConstAlphaRow(uint32_t* dst, const uint32_t* src, size_t n, uint32_t k) {
  detail::ConstAlphaRowPlain(dst, src, n, k);
}
std::vector<detail::BlendRowKernel> detail::BlendRowKernels() { return {{"plain", BlendRowPlain}}; }
std::vector<detail::MaskBlendRowKernel> detail::MaskBlendRowKernels() { return {{"plain", MaskBlendRowPlain}}; }

#endif

}  // namespace vx::pixel

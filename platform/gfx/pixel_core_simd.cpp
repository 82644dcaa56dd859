// The vector implementations of the row functions of pixel_core.h (SSE2, part
// of every x86-64 processor). Other processors run the plain loops of
// pixel_core.cpp.
#include <cstdint>
#include <cstring>

#include "platform/gfx/pixel_core.h"
#include "platform/gfx/pixel_kernels.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#define VX_PIXEL_X86 1
#endif

namespace vx::pixel {

#if defined(VX_PIXEL_X86)
namespace {

// ---- BlendRow and MaskBlendRow ----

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

}  // namespace

// Four pixels a step with the same integer formula as Blend: a = 0 comes out of
// the formula as d itself, a = 255 is selected from the source.
void BlendRow(uint32_t* dst, const uint32_t* src, size_t n) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i opaque = _mm_set1_epi32(255);
  size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i alpha = _mm_srli_epi32(s, 24);
    const int full = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, opaque));
    if (full == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
      continue;
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i lo = BlendLanes(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    const __m128i hi = BlendLanes(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    __m128i r = _mm_packus_epi16(lo, hi);
    if (full != 0) {
      const __m128i keep = _mm_cmpeq_epi32(alpha, opaque);
      r = _mm_or_si128(_mm_and_si128(keep, s), _mm_andnot_si128(keep, r));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), r);
  }
  detail::BlendRowPlain(dst + i, src + i, n - i);
}

// Sixteen pixels a step: a step whose sixteen mask bytes are all 0 (all 255)
// clears (sets) the alpha and copies the before (after) pixels, key pixels
// keeping the before pixel; any other step blends four pixels at a time.
void MaskBlendRow(uint32_t* after, const uint8_t* mask, const uint32_t* before, uint32_t* frame, size_t n) {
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
void OverPremulRow(uint32_t* dst, const uint32_t* src, size_t n, uint32_t k) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i kk = _mm_set1_epi16(int16_t(k));
  size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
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

#else  // no vector paths

void BlendRow(uint32_t* dst, const uint32_t* src, size_t n) { detail::BlendRowPlain(dst, src, n); }
void MaskBlendRow(uint32_t* after, const uint8_t* mask, const uint32_t* before, uint32_t* frame, size_t n) {
  detail::MaskBlendRowPlain(after, mask, before, frame, n);
}
size_t VisiblePrefix(const uint32_t* p, size_t n) { return detail::VisiblePrefixPlain(p, n); }
void ClearKeyAlpha(uint32_t* p, size_t n) { detail::ClearKeyAlphaPlain(p, n); }
void OverPremulRow(uint32_t* dst, const uint32_t* src, size_t n, uint32_t k) {
  detail::OverPremulRowPlain(dst, src, n, k);
}

#endif

}  // namespace vx::pixel

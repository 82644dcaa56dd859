// The vector stack blur behind pixel::StackBlur and the run-time choice of
// its instruction set, as for the row functions (pixel_core_simd.cpp): the
// loops of pixel_blur_lanes.inc are compiled once for SSE2 and once for AVX2.
// Sums live in 16-bit lanes, so radii up to kBlurLaneRadius run here and
// larger ones, as other processors, run the plain loops (pixel_core.cpp).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/gfx/pixel_core.h"
#include "platform/gfx/pixel_kernels.h"

#if defined(__SSE2__)
#include <immintrin.h>
#define VX_BLUR_X86 1
#define VX_AVX2 __attribute__((target("avx2")))
#endif

namespace vx::pixel {

#if defined(VX_BLUR_X86)
namespace {

// Quads lo .. hi - 1 of a line of the horizontal pass (see
// pixel_blur_lanes.inc) from the four rows src (w pixels each) to line: four
// pixels of each row at a time, transposed so that each pixel's four rows lie
// together, then widened to 16-bit lanes; the edge pixels repeated past the
// edges (lo may be negative, hi past w).
void LoadLine(const uint32_t* const rows[4], int w, int lo, int hi, uint16_t* line) {
  // Local, so that the stores (through a type that may alias anything) do not
  // make the loop reload them.
  const uint32_t* const src[4] = {rows[0], rows[1], rows[2], rows[3]};
  uint16_t* p = line - static_cast<ptrdiff_t>(lo) * 16;  // quad x at p + 16x
  const __m128i zero = _mm_setzero_si128();
  const int end = std::min(hi, w);
  int x = std::max(lo, 0);
  for (; x + 4 <= end; x += 4) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src[0] + x));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src[1] + x));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src[2] + x));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src[3] + x));
    // Pixels 0 and 1 of rows 0 and 1, of rows 2 and 3; then pixels 2 and 3.
    const __m128i ab01 = _mm_unpacklo_epi32(a, b), cd01 = _mm_unpacklo_epi32(c, d);
    const __m128i ab23 = _mm_unpackhi_epi32(a, b), cd23 = _mm_unpackhi_epi32(c, d);
    const __m128i quads[8] = {_mm_unpacklo_epi8(ab01, zero), _mm_unpacklo_epi8(cd01, zero),
                              _mm_unpackhi_epi8(ab01, zero), _mm_unpackhi_epi8(cd01, zero),
                              _mm_unpacklo_epi8(ab23, zero), _mm_unpacklo_epi8(cd23, zero),
                              _mm_unpackhi_epi8(ab23, zero), _mm_unpackhi_epi8(cd23, zero)};
    __m128i* q = reinterpret_cast<__m128i*>(p + static_cast<ptrdiff_t>(x) * 16);
    for (int k = 0; k < 8; ++k) _mm_storeu_si128(q + k, quads[k]);
  }
  for (; x < end; ++x)
    for (int k = 0; k < 4; ++k)
      for (int c = 0; c < 4; ++c) p[x * 16 + k * 4 + c] = uint16_t((src[k][x] >> (8 * c)) & 0xFF);
  if (lo < 0) {
    uint16_t first[16];
    for (int k = 0; k < 4; ++k)
      for (int c = 0; c < 4; ++c) first[k * 4 + c] = uint16_t((src[k][0] >> (8 * c)) & 0xFF);
    for (x = lo; x < std::min(0, hi); ++x) std::memcpy(p + static_cast<ptrdiff_t>(x) * 16, first, 32);
  }
  if (hi > w) {
    uint16_t last[16];
    for (int k = 0; k < 4; ++k)
      for (int c = 0; c < 4; ++c) last[k * 4 + c] = uint16_t((src[k][w - 1] >> (8 * c)) & 0xFF);
    for (x = std::max(w, lo); x < hi; ++x) std::memcpy(p + static_cast<ptrdiff_t>(x) * 16, last, 32);
  }
}

// The forms of the lane division (Ops::Quot): one shift (a power of two),
// multiplication and shift, shift, multiplication and shift.
constexpr int kDivShift = 0, kDivMul = 1, kDivFull = 2;

namespace sse2 {

// A quad as two halves of eight lanes.
struct Ops {
  struct Quad {
    __m128i a, b;
  };
  // The shift counts and multiplier of a BlurDivisor; whole = pre + 1, the
  // one shift a multiplier of 2^15 with no shift after comes to.
  struct Div {
    __m128i pre, mul, post, whole;
  };
  static Div MakeDiv(detail::BlurDivisor d) {
    return {_mm_cvtsi32_si128(d.pre), _mm_set1_epi16(int16_t(d.mul)), _mm_cvtsi32_si128(d.post),
            _mm_cvtsi32_si128(d.pre + 1)};
  }
  static void LoadLine(const uint32_t* const rows[4], int w, int lo, int hi, uint16_t* line) {
    pixel::LoadLine(rows, w, lo, hi, line);
  }
  static Quad Load(const uint16_t* p) {
    return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8))};
  }
  static void Store(uint16_t* p, Quad q) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), q.a);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 8), q.b);
  }
  static Quad Add(Quad x, Quad y) { return {_mm_add_epi16(x.a, y.a), _mm_add_epi16(x.b, y.b)}; }
  static Quad Sub(Quad x, Quad y) { return {_mm_sub_epi16(x.a, y.a), _mm_sub_epi16(x.b, y.b)}; }
  template <int kDiv>
  static __m128i Quot(__m128i s, const Div& d) {
    if constexpr (kDiv == kDivShift) return _mm_srl_epi16(s, d.whole);
    if constexpr (kDiv == kDivMul) return _mm_srl_epi16(_mm_mulhi_epu16(s, d.mul), d.post);
    return _mm_srl_epi16(_mm_mulhi_epu16(_mm_srl_epi16(s, d.pre), d.mul), d.post);
  }
  template <int kDiv>
  static Quad Quot(Quad s, const Div& d) {
    return {Quot<kDiv>(s.a, d), Quot<kDiv>(s.b, d)};
  }
  // Sixteen bytes (four pixels) widened to a quad.
  static Quad Widen(const uint8_t* p) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), zero = _mm_setzero_si128();
    return {_mm_unpacklo_epi8(v, zero), _mm_unpackhi_epi8(v, zero)};
  }
  // Quotients (each at most 255) of four pixels of a line, q0 .. q3, as four
  // pixels of each row: a pack gives pixel pairs of two rows, the 32-bit
  // shuffle groups each row's pair, and the 64-bit unpacks join the pairs.
  static void StoreRows4(Quad q0, Quad q1, Quad q2, Quad q3, uint8_t* const out[4], size_t at) {
    constexpr int kPairs = _MM_SHUFFLE(3, 1, 2, 0);
    const __m128i p01a = _mm_shuffle_epi32(_mm_packus_epi16(q0.a, q1.a), kPairs);
    const __m128i p23a = _mm_shuffle_epi32(_mm_packus_epi16(q2.a, q3.a), kPairs);
    const __m128i p01b = _mm_shuffle_epi32(_mm_packus_epi16(q0.b, q1.b), kPairs);
    const __m128i p23b = _mm_shuffle_epi32(_mm_packus_epi16(q2.b, q3.b), kPairs);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out[0] + at), _mm_unpacklo_epi64(p01a, p23a));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out[1] + at), _mm_unpackhi_epi64(p01a, p23a));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out[2] + at), _mm_unpacklo_epi64(p01b, p23b));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out[3] + at), _mm_unpackhi_epi64(p01b, p23b));
  }
  // Eight pixels of quotients (each at most 255) as bytes, alpha 255.
  // The vertical pass goes down one quad of pixels at a time: two would take
  // more than the sixteen registers.
  static constexpr int kGroup = 1;
  static void PackGroup(const Quad (&q)[kGroup], uint32_t* out) {
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_or_si128(_mm_packus_epi16(q[0].a, q[0].b), opaque));
  }
};

#define VX_BLUR_TARGET
#include "platform/gfx/pixel_blur_lanes.inc"
#undef VX_BLUR_TARGET

}  // namespace sse2

namespace avx2 {

// A quad in one register.
struct Ops {
  using Quad = __m256i;
  struct Div {
    __m128i pre;
    __m256i mul;
    __m128i post, whole;
  };
  VX_AVX2 static Div MakeDiv(detail::BlurDivisor d) {
    return {_mm_cvtsi32_si128(d.pre), _mm256_set1_epi16(int16_t(d.mul)), _mm_cvtsi32_si128(d.post),
            _mm_cvtsi32_si128(d.pre + 1)};
  }
  // LoadLine eight pixels of each row at a time: the 32-bit unpacks give
  // pixel pairs of two rows in each 128-bit half (pixels 0, 1 and 4, 5, or
  // 2, 3 and 6, 7), the byte unpacks widen them, and the half permutations
  // join rows 0, 1 and rows 2, 3 of a pixel. The edges and the last pixels go
  // through the SSE2 loop.
  VX_AVX2 static void LoadLine(const uint32_t* const rows[4], int w, int lo, int hi, uint16_t* line) {
    const uint32_t* const src[4] = {rows[0], rows[1], rows[2], rows[3]};
    int x = std::max(lo, 0);
    if (lo < x) pixel::LoadLine(rows, w, lo, std::min(x, hi), line);
    uint16_t* p = line - static_cast<ptrdiff_t>(lo) * 16;  // quad x at p + 16x
    const __m256i zero = _mm256_setzero_si256();
    const int end = std::min(hi, w);
    for (; x + 8 <= end; x += 8) {
      const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src[0] + x));
      const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src[1] + x));
      const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src[2] + x));
      const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src[3] + x));
      const __m256i ab0 = _mm256_unpacklo_epi32(a, b), cd0 = _mm256_unpacklo_epi32(c, d);
      const __m256i ab1 = _mm256_unpackhi_epi32(a, b), cd1 = _mm256_unpackhi_epi32(c, d);
      // Rows 0, 1 (and 2, 3) of pixels k and k + 4, for k = 0 .. 3.
      const __m256i ab[4] = {_mm256_unpacklo_epi8(ab0, zero), _mm256_unpackhi_epi8(ab0, zero),
                             _mm256_unpacklo_epi8(ab1, zero), _mm256_unpackhi_epi8(ab1, zero)};
      const __m256i cd[4] = {_mm256_unpacklo_epi8(cd0, zero), _mm256_unpackhi_epi8(cd0, zero),
                             _mm256_unpacklo_epi8(cd1, zero), _mm256_unpackhi_epi8(cd1, zero)};
      __m256i* q = reinterpret_cast<__m256i*>(p + static_cast<ptrdiff_t>(x) * 16);
      for (int k = 0; k < 4; ++k) {
        _mm256_storeu_si256(q + k, _mm256_permute2x128_si256(ab[k], cd[k], 0x20));
        _mm256_storeu_si256(q + k + 4, _mm256_permute2x128_si256(ab[k], cd[k], 0x31));
      }
    }
    if (x < hi) pixel::LoadLine(rows, w, x, hi, p + static_cast<ptrdiff_t>(x) * 16);
  }
  VX_AVX2 static Quad Load(const uint16_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
  VX_AVX2 static void Store(uint16_t* p, Quad q) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), q); }
  VX_AVX2 static Quad Add(Quad x, Quad y) { return _mm256_add_epi16(x, y); }
  VX_AVX2 static Quad Sub(Quad x, Quad y) { return _mm256_sub_epi16(x, y); }
  template <int kDiv>
  VX_AVX2 static Quad Quot(Quad s, const Div& d) {
    if constexpr (kDiv == kDivShift) return _mm256_srl_epi16(s, d.whole);
    if constexpr (kDiv == kDivMul) return _mm256_srl_epi16(_mm256_mulhi_epu16(s, d.mul), d.post);
    return _mm256_srl_epi16(_mm256_mulhi_epu16(_mm256_srl_epi16(s, d.pre), d.mul), d.post);
  }
  VX_AVX2 static Quad Widen(const uint8_t* p) {
    return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
  }
  // As the SSE2 one, rows 0 and 1 in the low halves, 2 and 3 in the high ones.
  VX_AVX2 static void StoreRows4(Quad q0, Quad q1, Quad q2, Quad q3, uint8_t* const out[4], size_t at) {
    constexpr int kPairs = _MM_SHUFFLE(3, 1, 2, 0);
    const __m256i p01 = _mm256_shuffle_epi32(_mm256_packus_epi16(q0, q1), kPairs);
    const __m256i p23 = _mm256_shuffle_epi32(_mm256_packus_epi16(q2, q3), kPairs);
    const __m256i even = _mm256_unpacklo_epi64(p01, p23), odd = _mm256_unpackhi_epi64(p01, p23);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out[0] + at), _mm256_castsi256_si128(even));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out[1] + at), _mm256_castsi256_si128(odd));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out[2] + at), _mm256_extracti128_si256(even, 1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out[3] + at), _mm256_extracti128_si256(odd, 1));
  }
  // The vertical pass goes down two quads of pixels at a time.
  static constexpr int kGroup = 2;
  // The pack works within each 128-bit half (pixels 0, 1, 4, 5, 2, 3, 6, 7);
  // the permutation puts the pixels back in order.
  VX_AVX2 static void PackGroup(const Quad (&q)[kGroup], uint32_t* out) {
    const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(q[0], q[1]), _MM_SHUFFLE(3, 1, 2, 0));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_or_si256(packed, _mm256_set1_epi32(int(0xFF000000u))));
  }
};

#define VX_BLUR_TARGET VX_AVX2
#include "platform/gfx/pixel_blur_lanes.inc"
#undef VX_BLUR_TARGET

}  // namespace avx2

void StackBlurSse2(uint32_t* p, int w, int h, int r) {
  if (r <= 0 || w <= 0 || h <= 0) return;
  if (r > detail::kBlurLaneRadius) return detail::StackBlurPlain(p, w, h, r);
  sse2::Blur(p, w, h, r);
}

void StackBlurAvx2(uint32_t* p, int w, int h, int r) {
  if (r <= 0 || w <= 0 || h <= 0) return;
  if (r > detail::kBlurLaneRadius) return detail::StackBlurPlain(p, w, h, r);
  avx2::Blur(p, w, h, r);
}

}  // namespace

void StackBlur(uint32_t* p, int w, int h, int r) {
  static const detail::StackBlurFn blur = detail::HasAvx2() ? StackBlurAvx2 : StackBlurSse2;
  blur(p, w, h, r);
}

std::vector<detail::StackBlurKernel> detail::StackBlurKernels() {
  std::vector<StackBlurKernel> k{{"plain", StackBlurPlain}, {"sse2", StackBlurSse2}};
  if (HasAvx2()) k.push_back({"avx2", StackBlurAvx2});
  return k;
}

#else  // no vector paths

void StackBlur(uint32_t* p, int w, int h, int r) { detail::StackBlurPlain(p, w, h, r); }
std::vector<detail::StackBlurKernel> detail::StackBlurKernels() { return {{"plain", StackBlurPlain}}; }

#endif

}  // namespace vx::pixel

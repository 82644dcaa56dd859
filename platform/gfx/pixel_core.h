// The pixel arithmetic of the toolkit, kept in one place: the blend of the
// 32-bit buffers (skin pixel buffers, the transition library's bitmap), the
// key test, the nearest-neighbour mapping, and the 255-based rules of the
// device contexts and the window system (div255 rounding, premultiply and its
// inverse, premultiplied over, constant-alpha mix). Pixels are 0xAARRGGBB
// values (bytes B, G, R, A). The row functions pick a vector implementation
// for the processor at run time (pixel_core_simd.cpp); every one gives the
// bytes of the pixel rule next to it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vx::pixel {

// Colour part of the transparent key pixel: RGB(127, 0, 127).
constexpr uint32_t kKeyColor = 0x007F007Fu;

constexpr bool IsKey(uint32_t p) { return (p & 0x00FFFFFFu) == kKeyColor; }

// Blend of source s over destination d by the source's alpha a: a = 255 gives s,
// a = 0 leaves d, otherwise each of the four bytes becomes
// (s * a + d * (256 - a)) >> 8, exactly in integers.
constexpr uint32_t Blend(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  if (a == 255) return s;
  if (a == 0) return d;
  const uint32_t na = 256 - a;
  // Two lanes at a time: bytes 0 and 2, then bytes 1 and 3. Each lane product
  // stays below 2^16, so the lanes never carry into each other.
  const uint32_t rb = (((s & 0x00FF00FFu) * a + (d & 0x00FF00FFu) * na) >> 8) & 0x00FF00FFu;
  const uint32_t ag = ((((s >> 8) & 0x00FF00FFu) * a + ((d >> 8) & 0x00FF00FFu) * na)) & 0xFF00FF00u;
  return rb | ag;
}

// The nearest integer to v / 255, for v <= 255 * 255 (the quotient is never
// half-way, 255 being odd).
constexpr uint32_t Div255(uint32_t v) { return (v + 128 + ((v + 128) >> 8)) >> 8; }

// Div255 of both 16-bit halves of x, each at most 255 * 255: two bytes of a
// pixel at a time (bytes 0 and 2, or 1 and 3), no half carrying into the other.
constexpr uint32_t Div255Lanes(uint32_t x) {
  x += 0x00800080u;
  return ((x + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// Div255(p * k) of each of the four bytes of p, for k <= 255.
constexpr uint32_t Scale(uint32_t p, uint32_t k) {
  return Div255Lanes((p & 0x00FF00FFu) * k) | (Div255Lanes(((p >> 8) & 0x00FF00FFu) * k) << 8);
}

// Div255(s * k + d * (255 - k)) of each of the four bytes, for k <= 255.
constexpr uint32_t Lerp255(uint32_t s, uint32_t d, uint32_t k) {
  const uint32_t nk = 255 - k;
  return Div255Lanes((s & 0x00FF00FFu) * k + (d & 0x00FF00FFu) * nk) |
         (Div255Lanes(((s >> 8) & 0x00FF00FFu) * k + ((d >> 8) & 0x00FF00FFu) * nk) << 8);
}

// Straight alpha to premultiplied: each colour byte c becomes Div255(c * a)
// with a the alpha byte, which is kept (a = 255 leaves p, a = 0 gives 0).
constexpr uint32_t Premultiply(uint32_t p) { return (p & 0xFF000000u) | (Scale(p, p >> 24) & 0x00FFFFFFu); }

// Premultiplied to straight alpha: each colour byte c becomes
// min(255, (c * 255 + a / 2) / a) in integers; alpha kept; a = 0 gives 0.
constexpr uint32_t Unpremultiply(uint32_t p) {
  const uint32_t a = p >> 24;
  if (a == 0) return 0;
  auto un = [a](uint32_t c) {
    const uint32_t v = (c * 255 + a / 2) / a;
    return v < 255 ? v : 255;
  };
  return (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
}

// Premultiplied source s over destination d, with a constant alpha k applied
// to the source first: s' = Scale(s, k) (k = 255: s itself), then each byte
// becomes min(255, s' + Div255(d * (255 - alpha(s')))). The minimum only acts
// on sources that are not validly premultiplied (a colour above its alpha).
constexpr uint32_t OverPremul(uint32_t s, uint32_t d, uint32_t k) {
  if (k != 255) s = Scale(s, k);
  const uint32_t a = s >> 24;
  if (a == 255) return s;
  if (s == 0) return d;
  // Lanes above 255 become 255.
  auto saturate = [](uint32_t x) {
    const uint32_t over = x & 0x01000100u;
    return (x | (over - (over >> 8))) & 0x00FF00FFu;
  };
  const uint32_t sd = Scale(d, 255 - a);
  return saturate((s & 0x00FF00FFu) + (sd & 0x00FF00FFu)) |
         (saturate(((s >> 8) & 0x00FF00FFu) + ((sd >> 8) & 0x00FF00FFu)) << 8);
}

// dst[i] = Blend(src[i], dst[i]).
void BlendRow(uint32_t* dst, const uint32_t* src, size_t n);

// Masked blend of one row: after[i] gets the alpha mask[i] (0 when its colour
// is the key, colour kept), then frame[i] = Blend(after[i], before[i]). Runs of
// mask 0 or 255 are copied instead of blended, with the same result. frame may
// be before, and before may be after (each pixel is read before it is written).
void MaskBlendRow(uint32_t* after, const uint8_t* mask, const uint32_t* before, uint32_t* frame, size_t n);

// dst[i] = Premultiply(src[i]); dst may be src.
void PremultiplyRow(uint32_t* dst, const uint32_t* src, size_t n);

// dst[i] = OverPremul(src[i], dst[i], k).
void OverPremulRow(uint32_t* dst, const uint32_t* src, size_t n, uint32_t k);

// dst[i] = Lerp255(src[i] with alpha 255, dst[i], k): the source taken as
// opaque, mixed in by the constant alpha k.
void ConstAlphaRow(uint32_t* dst, const uint32_t* src, size_t n, uint32_t k);

// dst[i] = src[i] with alpha 255: an opaque copy whatever the source's alpha
// bytes are.
void OpaqueCopyRow(uint32_t* dst, const uint32_t* src, size_t n);

// The number of leading pixels of p[0 .. n) whose alpha is not 0.
size_t VisiblePrefix(const uint32_t* p, size_t n);

// The number of leading pixels of p[0 .. n) whose colour part (the low 24 bits)
// is 0 when black is true, not 0 when black is false: the run a mask scan
// steps over.
size_t BlackRun(const uint32_t* p, size_t n, bool black);

// Every source pixel that is not the key is written with alpha 255; key pixels
// leave the destination as it was.
void KeyRow(uint32_t* dst, const uint32_t* src, size_t n);

// Every pixel whose colour part is the key gets alpha 0 (colour kept).
void ClearKeyAlpha(uint32_t* p, size_t n);

// Nearest-neighbour stretch rule. For destination index x of a destination span
// [destLeft, destLeft + destLen) mapped onto the source span [srcLeft, srcLeft + srcLen):
//   destLen >= 2: srcLeft + nearest((x - destLeft) * (srcLen - 1) / (destLen - 1)),
//                 the quotient rounded to the nearest integer, halves to even;
//   destLen <  2: (2 * srcLeft + srcLen - 1) div 2, the middle of the source span.
int NearestSource(int x, int destLeft, int destLen, int srcLeft, int srcLen);

// Fills map[i] = NearestSource(from + i, destLeft, destLen, srcLeft, srcLen) for
// i in [0, count), incrementally (no division per entry).
void NearestMap(int* map, int from, int count, int destLeft, int destLen, int srcLeft, int srcLen);

// Stack blur of the w x h pixels at p (rows of w pixels, one after another)
// with radius r: a horizontal then a vertical pass of the triangular kernel of
// weights r + 1 - |k|, k = -r..r, samples beyond an edge repeating the edge
// pixel. Each pass divides every byte's sum by (r + 1)^2, rounding down. Red,
// green and blue are blurred; every pixel gets alpha 255. r <= 0 does nothing.
void StackBlur(uint32_t* p, int w, int h, int r);

}  // namespace vx::pixel

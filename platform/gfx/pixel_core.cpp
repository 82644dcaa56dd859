#include "platform/gfx/pixel_core.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/gfx/pixel_kernels.h"

namespace vx::pixel {

namespace detail {

void BlendRowPlain(uint32_t* dst, const uint32_t* src, size_t n) {
  for (size_t i = 0; i < n; ++i) dst[i] = Blend(src[i], dst[i]);
}

void MaskBlendRowPlain(uint32_t* after, const uint8_t* mask, const uint32_t* before, uint32_t* frame, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const uint32_t a = after[i], d = before[i];
    const uint32_t s = (a & 0x00FFFFFFu) | (uint32_t(IsKey(a) ? 0 : mask[i]) << 24);
    after[i] = s;
    frame[i] = Blend(s, d);
  }
}

size_t VisiblePrefixPlain(const uint32_t* p, size_t n) {
  size_t i = 0;
  while (i < n && (p[i] >> 24) != 0) ++i;
  return i;
}

size_t BlackRunPlain(const uint32_t* p, size_t n, bool black) {
  size_t i = 0;
  while (i < n && ((p[i] & 0x00FFFFFFu) == 0) == black) ++i;
  return i;
}

void ClearKeyAlphaPlain(uint32_t* p, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (IsKey(p[i])) p[i] &= 0x00FFFFFFu;
}

void OverPremulRowPlain(uint32_t* dst, const uint32_t* src, size_t n, uint32_t k) {
  for (size_t i = 0; i < n; ++i) dst[i] = OverPremul(src[i], dst[i], k);
}

void ConstAlphaRowPlain(uint32_t* dst, const uint32_t* src, size_t n, uint32_t k) {
  for (size_t i = 0; i < n; ++i) dst[i] = Lerp255(src[i] | 0xFF000000u, dst[i], k);
}


// ---- StackBlur, plain ----
//
// A triangular kernel of weights r + 1 - |k|, k = -r..r, summed with a sliding
// window (sum, incoming half, outgoing half) so that each pixel costs the same
// whatever the radius. Samples beyond an edge repeat the edge pixel. Sums are
// divided by (r + 1)^2 through a table of quotients while the table stays
// small, and by plain division otherwise: the quotient is the same.

namespace {

template <typename Sum>
struct Divider {
  Sum div;
  std::vector<uint8_t> table;
  explicit Divider(Sum d) : div(d) {
    const uint64_t size = uint64_t(256) * d;
    if (size <= (uint64_t(1) << 22)) {
      table.resize(size);
      for (uint64_t i = 0; i < size; ++i) table[i] = static_cast<uint8_t>(i / d);
    }
  }
  uint8_t operator()(Sum s) const { return table.empty() ? static_cast<uint8_t>(s / div) : table[s]; }
};

// One pass over `count` lines of `len` samples. Sample i of line j is at
// base + j * lineStep + i * sampleStep (in pixels); the result goes to out with
// the same layout. in and out must not overlap.
template <typename Sum>
void BlurLines(const uint32_t* in, uint32_t* out, int count, int len, ptrdiff_t lineStep, ptrdiff_t sampleStep,
               int r, const Divider<Sum>& dv) {
  const int last = len - 1;
  auto at = [&](const uint32_t* line, int i) { return line[static_cast<ptrdiff_t>(std::clamp(i, 0, last)) * sampleStep]; };
  for (int j = 0; j < count; ++j) {
    const uint32_t* src = in + j * lineStep;
    uint32_t* dst = out + j * lineStep;
    Sum sum[3] = {0, 0, 0}, sin[3] = {0, 0, 0}, sout[3] = {0, 0, 0};
    for (int k = -r; k <= r; ++k) {
      const uint32_t p = at(src, k);
      const Sum w = static_cast<Sum>(r + 1 - std::abs(k));
      for (int c = 0; c < 3; ++c) {
        const Sum v = (p >> (8 * c)) & 0xFF;
        sum[c] += v * w;
        if (k <= 0) sout[c] += v;
        else sin[c] += v;
      }
    }
    // sout = samples i - r .. i, sin = samples i + 1 .. i + r + 1.
    {
      const uint32_t p = at(src, r + 1);
      for (int c = 0; c < 3; ++c) sin[c] += (p >> (8 * c)) & 0xFF;
    }
    for (int i = 0; i < len; ++i) {
      dst[static_cast<ptrdiff_t>(i) * sampleStep] =
          0xFF000000u | (uint32_t(dv(sum[2])) << 16) | (uint32_t(dv(sum[1])) << 8) | dv(sum[0]);
      const uint32_t leave = at(src, i - r);
      const uint32_t mid = at(src, i + 1);
      const uint32_t enter = at(src, i + r + 2);
      for (int c = 0; c < 3; ++c) {
        const int sh = 8 * c;
        sum[c] += sin[c] - sout[c];
        sout[c] += ((mid >> sh) & 0xFF);
        sout[c] -= ((leave >> sh) & 0xFF);
        sin[c] += ((enter >> sh) & 0xFF);
        sin[c] -= ((mid >> sh) & 0xFF);
      }
    }
  }
}

// The vertical pass walks whole rows at once so that memory is read in order:
// per column sums live in arrays and every row update touches one row in, one
// row leaving and one row entering.
template <typename Sum>
void BlurColumns(const uint32_t* in, uint32_t* out, int w, int h, int r, const Divider<Sum>& dv) {
  const int last = h - 1;
  auto row = [&](int y) { return in + static_cast<ptrdiff_t>(std::clamp(y, 0, last)) * w; };
  const size_t n = static_cast<size_t>(w) * 3;
  std::vector<Sum> sum(n, 0), sin(n, 0), sout(n, 0);
  for (int k = -r; k <= r + 1; ++k) {
    const uint32_t* p = row(k);
    const Sum wgt = k <= r ? static_cast<Sum>(r + 1 - std::abs(k)) : 0;
    for (int x = 0; x < w; ++x) {
      for (int c = 0; c < 3; ++c) {
        const Sum v = (p[x] >> (8 * c)) & 0xFF;
        const size_t i = static_cast<size_t>(x) * 3 + c;
        sum[i] += v * wgt;
        if (k <= 0) sout[i] += v;
        else sin[i] += v;
      }
    }
  }
  for (int y = 0; y < h; ++y) {
    uint32_t* d = out + static_cast<ptrdiff_t>(y) * w;
    const uint32_t* leave = row(y - r);
    const uint32_t* mid = row(y + 1);
    const uint32_t* enter = row(y + r + 2);
    for (int x = 0; x < w; ++x) {
      Sum* s = &sum[static_cast<size_t>(x) * 3];
      Sum* si = &sin[static_cast<size_t>(x) * 3];
      Sum* so = &sout[static_cast<size_t>(x) * 3];
      d[x] = 0xFF000000u | (uint32_t(dv(s[2])) << 16) | (uint32_t(dv(s[1])) << 8) | dv(s[0]);
      for (int c = 0; c < 3; ++c) {
        const int sh = 8 * c;
        const Sum m = (mid[x] >> sh) & 0xFF;
        s[c] += si[c] - so[c];
        so[c] += m - ((leave[x] >> sh) & 0xFF);
        si[c] += ((enter[x] >> sh) & 0xFF) - m;
      }
    }
  }
}

template <typename Sum>
void StackBlurImpl(uint32_t* bits, int w, int h, int r) {
  const Divider<Sum> dv(static_cast<Sum>(r + 1) * static_cast<Sum>(r + 1));
  std::vector<uint32_t> tmp(static_cast<size_t>(w) * h);
  BlurLines<Sum>(bits, tmp.data(), h, w, w, 1, r, dv);
  BlurColumns<Sum>(tmp.data(), bits, w, h, r, dv);
}

}  // namespace

// Per radius: a power of two (r + 1 = 2, 4, 8, 16) shifts, halving by the
// multiplication by 2^15; other divisors drop their factors of two first so
// that a 16-bit multiplier exists. The unit tests check every sum of every
// radius.
BlurDivisor BlurDivisorFor(int r) {
  static constexpr BlurDivisor kTable[kBlurLaneRadius] = {
      {1, 32768, 0}, {0, 58255, 3}, {3, 32768, 0}, {0, 41944, 4}, {2, 58255, 3},
      {0, 42800, 5}, {5, 32768, 0}, {0, 51782, 6}, {2, 41944, 4}, {0, 34664, 6},
      {4, 58255, 3}, {0, 49637, 7}, {2, 42800, 5}, {0, 37283, 7}, {7, 32768, 0}};
  return kTable[r - 1];
}

void StackBlurPlain(uint32_t* bits, int w, int h, int r) {
  if (r <= 0 || w <= 0 || h <= 0) return;
  // 255 * (r + 1)^2 must fit the sums; wider sums past that.
  if (r < 4000)
    StackBlurImpl<uint32_t>(bits, w, h, r);
  else
    StackBlurImpl<uint64_t>(bits, w, h, r);
}

}  // namespace detail

void KeyRow(uint32_t* dst, const uint32_t* src, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const uint32_t s = src[i];
    if (!IsKey(s)) dst[i] = s | 0xFF000000u;
  }
}

void PremultiplyRow(uint32_t* dst, const uint32_t* src, size_t n) {
  for (size_t i = 0; i < n; ++i) dst[i] = Premultiply(src[i]);
}

void OpaqueCopyRow(uint32_t* dst, const uint32_t* src, size_t n) {
  for (size_t i = 0; i < n; ++i) dst[i] = src[i] | 0xFF000000u;
}

namespace {
// Nearest integer of num / den for num >= 0, den > 0, halves to even.
int64_t DivNearestEven(int64_t num, int64_t den) {
  int64_t q = num / den;
  const int64_t r2 = 2 * (num % den);
  if (r2 > den || (r2 == den && (q & 1))) ++q;
  return q;
}
}  // namespace

int NearestSource(int x, int destLeft, int destLen, int srcLeft, int srcLen) {
  if (destLen < 2) return int((2 * int64_t(srcLeft) + srcLen - 1) / 2);
  const int64_t num = int64_t(x - destLeft) * (srcLen - 1);
  if (num < 0) return int(srcLeft - DivNearestEven(-num, destLen - 1));
  return int(srcLeft + DivNearestEven(num, destLen - 1));
}

void NearestMap(int* map, int from, int count, int destLeft, int destLen, int srcLeft, int srcLen) {
  if (count <= 0) return;
  if (destLen < 2 || srcLen < 1 || from < destLeft) {
    for (int i = 0; i < count; ++i) map[i] = NearestSource(from + i, destLeft, destLen, srcLeft, srcLen);
    return;
  }
  // Walk num = (x - destLeft) * (srcLen - 1) as quotient and remainder of destLen - 1.
  const int64_t den = destLen - 1;
  const int64_t step = srcLen - 1;
  const int64_t stepQ = step / den, stepR = step % den;  // srcLen >= 1, so step >= 0
  const int64_t num0 = int64_t(from - destLeft) * step;
  int64_t q = num0 / den, r = num0 % den;
  for (int i = 0; i < count; ++i) {
    const int64_t r2 = 2 * r;
    const int64_t n = q + ((r2 > den || (r2 == den && (q & 1))) ? 1 : 0);
    map[i] = int(srcLeft + n);
    q += stepQ;
    r += stepR;
    if (r >= den) { r -= den; ++q; }
  }
}

}  // namespace vx::pixel

// The implementations behind the row functions of pixel_core.h: the plain
// loops (the reference every vector path must match byte for byte) and the
// list of BlendRow implementations this processor can run, for tests and
// benchmarks. Not for other callers: they use pixel_core.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vx::pixel::detail {

void BlendRowPlain(uint32_t* dst, const uint32_t* src, size_t n);
void MaskBlendRowPlain(uint32_t* after, const uint8_t* mask, const uint32_t* before, uint32_t* frame, size_t n);
size_t VisiblePrefixPlain(const uint32_t* p, size_t n);
size_t BlackRunPlain(const uint32_t* p, size_t n, bool black);
void ClearKeyAlphaPlain(uint32_t* p, size_t n);
void OverPremulRowPlain(uint32_t* dst, const uint32_t* src, size_t n, uint32_t k);
void ConstAlphaRowPlain(uint32_t* dst, const uint32_t* src, size_t n, uint32_t k);
void StackBlurPlain(uint32_t* p, int w, int h, int r);

// Whether the processor runs AVX2 (x86 builds only).
bool HasAvx2();

using BlendRowFn = void (*)(uint32_t* dst, const uint32_t* src, size_t n);
struct BlendRowKernel {
  const char* name;
  BlendRowFn fn;
};
// Plain first; BlendRow runs the last one.
std::vector<BlendRowKernel> BlendRowKernels();

using MaskBlendRowFn = void (*)(uint32_t* after, const uint8_t* mask, const uint32_t* before, uint32_t* frame,
                               size_t n);
struct MaskBlendRowKernel {
  const char* name;
  MaskBlendRowFn fn;
};
// Plain first; MaskBlendRow runs the last one.
std::vector<MaskBlendRowKernel> MaskBlendRowKernels();

using StackBlurFn = void (*)(uint32_t* p, int w, int h, int r);
struct StackBlurKernel {
  const char* name;
  StackBlurFn fn;
};
// Plain first; StackBlur runs the last one (for the radii it takes to vectors).
std::vector<StackBlurKernel> StackBlurKernels();

// The vector blur keeps sums in 16-bit lanes: 255 * (r + 1)^2 fits them up to
// this radius. Larger radii take the plain path.
constexpr int kBlurLaneRadius = 15;

// Division of a lane sum s <= 255 * (r + 1)^2 by (r + 1)^2 without a divide:
// s / (r + 1)^2 = (((s >> pre) * mul) >> 16) >> post, in integers.
struct BlurDivisor {
  uint16_t pre, mul, post;
};
// For 1 <= r <= kBlurLaneRadius.
BlurDivisor BlurDivisorFor(int r);

}  // namespace vx::pixel::detail

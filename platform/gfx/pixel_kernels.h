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

using BlendRowFn = void (*)(uint32_t* dst, const uint32_t* src, size_t n);
struct BlendRowKernel {
  const char* name;
  BlendRowFn fn;
};
// Plain first; BlendRow runs the last one.
std::vector<BlendRowKernel> BlendRowKernels();

}  // namespace vx::pixel::detail

// The plain loops behind the row functions of pixel_core.h, the reference
// every vector path matches byte for byte, and the tail of each vector loop.
// Not for other callers: they use pixel_core.h.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vx::pixel::detail {

void BlendRowPlain(uint32_t* dst, const uint32_t* src, size_t n);
void MaskBlendRowPlain(uint32_t* after, const uint8_t* mask, const uint32_t* before, uint32_t* frame, size_t n);
size_t VisiblePrefixPlain(const uint32_t* p, size_t n);
void ClearKeyAlphaPlain(uint32_t* p, size_t n);
void OverPremulRowPlain(uint32_t* dst, const uint32_t* src, size_t n, uint32_t k);

}  // namespace vx::pixel::detail

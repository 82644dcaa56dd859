/*
 * Creates and frees pixel surfaces and converts between their stored bytes and 0xAARRGGBB pixels.
 * Create checks side and byte limits, then allocates its own memory, zeroed or left raw;
 * CreateOver wraps caller memory and keeps a release callback. The destructor runs that callback
 * when set, otherwise frees the bits. The pixel and span calls branch on format: 32-bit rows are
 * used as words, 24-bit rows are split into or built from B, G, R bytes.
 */
#include "platform/gfx/surface.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "platform/core/exceptions.h"

namespace vx {

std::shared_ptr<TSurface> TSurface::Create(int width, int height, TPixelFormat format, TSurfaceFill fill) {
  if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide)
    throw EOutOfResources("Invalid surface size " + std::to_string(width) + " x " + std::to_string(height));
  const size_t bpp = format == TPixelFormat::pf32bit ? 4 : 3;
  // Rows round up to 4 bytes: width 5 at 24-bit gives 15 bytes, and (15 + 3) & ~3 = 16.
  const size_t stride = (size_t(width) * bpp + 3) & ~size_t(3);
  const size_t bytes = stride * size_t(height);
  if (bytes > kMaxBytes) throw EOutOfResources("Surface too large: " + std::to_string(bytes) + " bytes");
  uint8_t* bits = nullptr;
  // A zero side gives zero bytes and a null bits pointer, which std::free accepts in the
  // destructor.
  if (bytes > 0) {
    bits = static_cast<uint8_t*>(fill == TSurfaceFill::Zero ? std::calloc(bytes, 1) : std::malloc(bytes));
    if (!bits) throw EOutOfResources("Out of memory for a " + std::to_string(width) + " x " +
                                     std::to_string(height) + " surface");
  }
  return std::shared_ptr<TSurface>(new TSurface(width, height, format, stride, bits));
}

std::shared_ptr<TSurface> TSurface::CreateOver(int width, int height, uint8_t* bits, std::function<void()> release) {
  // Null bits are accepted only when a side is zero.
  if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide || size_t(width) * size_t(height) * 4 > kMaxBytes ||
      (!bits && width > 0 && height > 0))
    throw EOutOfResources("Invalid surface size " + std::to_string(width) + " x " + std::to_string(height));
  std::shared_ptr<TSurface> s(new TSurface(width, height, TPixelFormat::pf32bit, size_t(width) * 4, bits));
  s->release_ = std::move(release);
  return s;
}

TSurface::TSurface(int width, int height, TPixelFormat format, size_t stride, uint8_t* bits)
    : width_(width), height_(height), format_(format), stride_(stride), bits_(bits) {}

TSurface::~TSurface() {
  // A set release means the memory is the caller's, so it is never freed here.
  if (release_)
    release_();
  else
    std::free(bits_);
}

uint32_t TSurface::GetPixel(int x, int y) const {
  if (format_ == TPixelFormat::pf32bit) return Row32(y)[x];
  const uint8_t* p = Row(y) + size_t(x) * 3;
  return 0xFF000000u | uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
}

void TSurface::SetPixel(int x, int y, uint32_t pixel) {
  if (format_ == TPixelFormat::pf32bit) {
    Row32(y)[x] = pixel;
    return;
  }
  uint8_t* p = Row(y) + size_t(x) * 3;
  p[0] = uint8_t(pixel);
  p[1] = uint8_t(pixel >> 8);
  p[2] = uint8_t(pixel >> 16);
}

const uint32_t* TSurface::ReadSpan(int x, int y, int n, uint32_t* out) const {
  // The pointer goes straight into the row; out and n are not used for 32-bit surfaces.
  if (format_ == TPixelFormat::pf32bit) return Row32(y) + x;
  const uint8_t* p = Row(y) + size_t(x) * 3;
  for (int i = 0; i < n; ++i, p += 3)
    out[i] = 0xFF000000u | uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
  return out;
}

void TSurface::WriteSpan(int x, int y, int n, const uint32_t* px) {
  if (format_ == TPixelFormat::pf32bit) {
    uint32_t* d = Row32(y) + x;
    // Skips the copy when px already is the row, as ReadSpan returns it; memmove also allows
    // overlapping spans.
    if (d != px) std::memmove(d, px, size_t(n) * 4);
    return;
  }
  uint8_t* p = Row(y) + size_t(x) * 3;
  for (int i = 0; i < n; ++i, p += 3) {
    p[0] = uint8_t(px[i]);
    p[1] = uint8_t(px[i] >> 8);
    p[2] = uint8_t(px[i] >> 16);
  }
}

uint32_t ColorToPixel(TColor color) {
  const uint32_t c = uint32_t(ColorToRGB(color));
  // Swaps the low and high colour bytes: with colours as 0x00BBGGRR, 0x000000FF becomes
  // 0xFFFF0000.
  return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

}  // namespace vx

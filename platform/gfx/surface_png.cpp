/*
 * Copies the surface pixel by pixel into a byte buffer, lowest byte first, so each 32-bit value
 * becomes four bytes in B, G, R, A order. It then writes that buffer to a newly created file as a
 * PNG in that order.
 */
#include "platform/gfx/surface_png.h"

#include "platform/codecs/png_codec.h"
#include "platform/core/streams.h"

namespace vx {

void WriteSurfacePng(const TSurface& s, const std::string& path) {
  TPngImage img;
  img.Width = s.Width();
  img.Height = s.Height();
  // Four bytes per pixel; the size_t products keep width times height from overflowing int.
  img.Pixels.resize(size_t(img.Width) * size_t(img.Height) * 4);
  uint8_t* out = img.Pixels.data();
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      const uint32_t p = s.GetPixel(x, y);
      *out++ = uint8_t(p);        // B
      *out++ = uint8_t(p >> 8);   // G
      *out++ = uint8_t(p >> 16);  // R
      *out++ = uint8_t(p >> 24);  // A
    }
  }
  TFileStream f(path, fmCreate);
  WritePng(f, img, TPngOrder::BGRA);
}

}  // namespace vx

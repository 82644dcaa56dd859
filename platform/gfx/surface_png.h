// A 32-bit surface written as a PNG file: for screenshots of any backend and
// the tools.
#pragma once

#include <string>

#include "platform/gfx/surface.h"

namespace vx {

// Writes a 32-bit surface (0xAARRGGBB) as an RGBA PNG file. Throws
// EFOpenError / EWriteError when the file cannot be written.
void WriteSurfacePng(const TSurface& surface, const std::string& path);

}  // namespace vx

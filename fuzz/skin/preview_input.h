// The input of the preview fuzz target, shared with the program that writes
// its seeds:
//
//   byte 0  flags (kPreview...)
//   byte 1  window width code, byte 2 window height code (PreviewSide)
//   byte 3  with kPreviewWholeContent clear: which built-in skin's pictures
//           the INI text is drawn with (modulo their count)
//   rest    the INI text of a skin, or with kPreviewWholeContent the whole
//           inflated package content (pictures and INI text)
//
// The INI form lets the fuzzer change values without rewriting pictures; the
// whole-content form reaches odd picture counts, sizes and depths.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vx::fuzz {

constexpr uint8_t kPreviewInactive = 1;
constexpr uint8_t kPreviewMaximized = 2;
constexpr uint8_t kPreviewWholeContent = 4;
constexpr size_t kPreviewHeaderSize = 4;

// A side of 1 to 256 pixels: from degenerate windows to ones larger than the
// built-in skins' frame pictures (240x140), so that tiled and stretched
// borders are reached, and small enough that every input is drawn quickly.
inline int PreviewSide(uint8_t code) { return 1 + int(code); }
// The code of the largest side up to side (at least 1, at most 256).
inline uint8_t PreviewSideCode(int side) { return uint8_t(side <= 1 ? 0 : side >= 256 ? 255 : side - 1); }

}  // namespace vx::fuzz

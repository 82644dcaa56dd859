// The colours of the three built-in looks.
#include "skins/gen_atlas.h"
#include "skins/skin_gen.h"

namespace vx::skins {

using gen::Hex;

// The list is built once, on the first call, as a function-local static, so every caller gets a
// reference to the same three entries. Each entry is a name followed by twelve colours, in the
// field order of TvxSkinPalette.
const std::vector<TvxSkinPalette>& BuiltinPalettes() {
  static const std::vector<TvxSkinPalette> palettes = [] {
    std::vector<TvxSkinPalette> v(3);
    v[0] = {"Office2010_Silver", Hex(0xF3F5F8), Hex(0xE2E6EB), Hex(0xA7B0BB), Hex(0x3B3B3B), Hex(0xE9ECF0),
            Hex(0xFFFFFF), Hex(0xEEF1F5), Hex(0x5C6573), Hex(0x3B3B3B), Hex(0xEEF0F3), Hex(0xA7ABB0), Hex(0x6B8BC0)};
    v[1] = {"Office2010_Blue", Hex(0xDFE9F5), Hex(0xC4D7EE), Hex(0x8AA0BD), Hex(0x1E395B), Hex(0xDCE7F5),
            Hex(0xFFFFFF), Hex(0xE4EDF9), Hex(0x3E6AAA), Hex(0x1E395B), Hex(0xE9EEF6), Hex(0x97A9C2), Hex(0x5B86C5)};
    v[2] = {"Office2010_Black", Hex(0x575757), Hex(0x2E2E2E), Hex(0x1C1C1C), Hex(0xF0F0F0), Hex(0x4A4A4A),
            Hex(0xEBEBEB), Hex(0xD6D6D6), Hex(0x505050), Hex(0x262626), Hex(0xEDEDED), Hex(0x868686), Hex(0x707070)};
    return v;
  }();
  return palettes;
}

}  // namespace vx::skins

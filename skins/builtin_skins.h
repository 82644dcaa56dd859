// The built-in skin packages, compiled into the program: the bytes of each
// .skn file, in the order the demonstration program offers them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "skin/vxSkinSource.h"

namespace vx {

class TvxSkinData;

struct TvxBuiltinSkin {
  const char* Name;      // "Office2010_Silver", "Office2010_Blue", "Office2010_Black"
  const uint8_t* Data;   // a whole package file: outer version, length, zlib stream
  size_t Size;
};

// The three packages: Silver, Blue, Black.
std::span<const TvxBuiltinSkin> BuiltinSkins();

// True when a built-in skin has that name (letter case ignored, as for skin
// names and keys everywhere: "office2010_blue" is not taken for a file name).
bool IsBuiltinSkin(std::string_view name);

// The built-in skin of that name (letter case ignored) as a skin source for
// LoadSkin or SkinForm. Throws EReadError naming the built-in skins when there
// is none of that name.
TvxSkinSource BuiltinSkin(std::string_view name);

// Loads the built-in skin of that name into skinData (LoadSkin of BuiltinSkin).
void LoadBuiltinSkin(TvxSkinData& skinData, std::string_view name);

}  // namespace vx

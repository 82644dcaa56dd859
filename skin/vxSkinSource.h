// Where a skin comes from, as one value: a skin folder's INI file, a package
// file, or a whole package in memory (a built-in skin, see
// skins/builtin_skins.h). LoadSkin loads any of them into a skin data
// component and says clearly when the source holds no skin.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace vx {

class TvxSkinData;

struct TvxSkinSource {
  std::string Name;                  // for messages: the file, or the built-in skin's name
  std::string FileName;              // a skin folder, its .ini file or a .skn package; empty for Package
  std::span<const uint8_t> Package;  // a whole package file in memory, not owned
};

// A skin folder, a skin folder's INI file (extension ".ini") or a package
// file (any other extension).
TvxSkinSource SkinFile(const std::string& fileName);

// The INI file of a skin folder: its skin.ini, else its only .ini file.
// Throws EReadError when it has none or several.
std::string SkinFolderIniFile(const std::string& folder);

// Loads source into skinData. Throws EReadError when the source holds no skin
// (an INI file without the five skin sections, a package of a version this
// toolkit does not read, an empty package), and the loaders' exceptions for a
// file that cannot be read or a malformed skin; skinData then keeps the skin
// it had.
void LoadSkin(TvxSkinData& skinData, const TvxSkinSource& source);

}  // namespace vx

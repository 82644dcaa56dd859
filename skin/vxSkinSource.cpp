/*
 * Resolves a skin source to one file or an in-memory package and loads it into TvxSkinData. A
 * folder is first reduced to a single INI file by SkinFolderIniFile. An INI file is checked for
 * the skin sections and handed to LoadFromFile. Anything else goes through
 * TvxCompressedStoredSkin, and an empty result after loading means no readable package.
 */
#include "skin/vxSkinSource.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/core/exceptions.h"
#include "platform/core/inifiles.h"
#include "platform/core/streams.h"
#include "platform/core/strings.h"
#include "platform/core/sysutils.h"
#include "skin/vxSkinData.h"
#include "skin/vxSkinPackage.h"
#include "skin/vxStoredSkin.h"

namespace vx {

TvxSkinSource SkinFile(const std::string& fileName) { return {fileName, fileName, {}}; }

std::string SkinFolderIniFile(const std::string& folder) {
  namespace fs = std::filesystem;
  const fs::path dir(folder);
  // skin.ini wins even when other .ini files sit beside it.
  if (fs::exists(dir / "skin.ini")) return (dir / "skin.ini").string();
  std::vector<std::string> inis;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (entry.is_regular_file() && SameText(entry.path().extension().string(), ".ini"))
      inis.push_back(entry.path().string());
  // The iterator reports failure through ec instead of throwing, so the check comes after the
  // loop.
  if (ec) throw EReadError("cannot read the folder '" + folder + "': " + ec.message());
  // Directory order is unspecified, so sorting keeps the result and the names in the error message
  // the same on every run.
  std::sort(inis.begin(), inis.end());
  if (inis.size() == 1) return inis.front();
  if (inis.empty()) throw EReadError("'" + folder + "' holds no INI file of a skin");
  std::string names;
  for (const std::string& n : inis) names += (names.empty() ? "" : ", ") + fs::path(n).filename().string();
  throw EReadError("'" + folder + "' holds several INI files (" + names + "); give the one to use");
}

void LoadSkin(TvxSkinData& skinData, const TvxSkinSource& source) {
  std::error_code ec;
  // A failing directory check only sets ec, and the name is then treated as a file.
  const std::string file = !source.FileName.empty() && std::filesystem::is_directory(source.FileName, ec)
                               ? SkinFolderIniFile(source.FileName)
                               : source.FileName;
  // The loaders ignore a source without a skin; here that is an error.
  if (!file.empty() && SameText(ExtractFileExt(file), ".ini")) {
    TStringList lines;
    lines.LoadFromFile(file);
    // The sections are checked before skinData.LoadFromFile is called, so a non-skin INI file
    // throws before anything reaches skinData.
    const std::vector<std::string> missing = MissingSkinSections(TMemIniFile(lines));
    if (!missing.empty()) {
      std::string names;
      for (const std::string& m : missing) names += (names.empty() ? "[" : ", [") + m + "]";
      throw EReadError("'" + file + "' is not a skin: it lacks " + names);
    }
    skinData.LoadFromFile(file);
    return;
  }
  TvxCompressedStoredSkin stored(nullptr);
  if (!source.FileName.empty()) {
    stored.LoadFromCompressedFile(source.FileName);
  } else {
    // TMemoryStream is built from a vector, so the bytes of the non-owned span are copied into
    // one.
    TMemoryStream bytes(std::vector<uint8_t>(source.Package.begin(), source.Package.end()));
    stored.LoadFromCompressedStream(bytes);
  }
  if (stored.IsEmpty())
    throw EReadError("'" + source.Name + "' holds no skin package of a version this toolkit reads");
  skinData.LoadCompressedStoredSkin(&stored);
}

}  // namespace vx

/*
 * Looks up the compiled-in skin packages by name, ignoring letter case, and turns a match into a
 * skin source for loading.
 */
#include "skins/builtin_skins.h"

#include <string>

#include "platform/core/exceptions.h"
#include "platform/core/sysutils.h"

namespace vx {

bool IsBuiltinSkin(std::string_view name) {
  for (const TvxBuiltinSkin& skin : BuiltinSkins())
    if (SameText(name, skin.Name)) return true;
  return false;
}

TvxSkinSource BuiltinSkin(std::string_view name) {
  // The names are gathered while scanning and used only in the error, which lists every built-in
  // name separated by commas.
  std::string names;
  for (const TvxBuiltinSkin& skin : BuiltinSkins()) {
    if (SameText(name, skin.Name)) return {skin.Name, {}, {skin.Data, skin.Size}};
    names += (names.empty() ? "" : ", ") + std::string(skin.Name);
  }
  throw EReadError("there is no built-in skin named '" + std::string(name) + "' (built-in skins: " + names + ")");
}

void LoadBuiltinSkin(TvxSkinData& skinData, std::string_view name) { LoadSkin(skinData, BuiltinSkin(name)); }

}  // namespace vx

// The entry points of the skin generator: a built-in skin from its palette,
// and a generated skin written as a folder. The generator itself is in the
// gen_*.cpp files (see gen_generator.h).
#include "skins/skin_gen.h"

#include <filesystem>

#include "platform/core/streams.h"
#include "skins/gen_generator.h"

namespace vx::skins {

TvxGeneratedSkin GenerateSkin(const TvxSkinPalette& palette) { return gen::Generator(palette, false, {}).Run(); }

std::string WriteSkinFolder(const TvxGeneratedSkin& skin, const std::string& folder, const std::string& iniName) {
  namespace fs = std::filesystem;
  fs::create_directories(folder);
  auto bmp = [&](const std::string& name, const TBmpImage& img) {
    if (name.empty()) return;
    TFileStream f((fs::path(folder) / name).string(), fmCreate);
    WriteBmp(f, img);
  };
  bmp(skin.PictureName, skin.Picture);
  bmp(skin.MaskName, skin.Mask);
  for (size_t i = 0; i < skin.Active.size(); ++i) bmp(skin.ActiveNames[i], skin.Active[i]);
  const std::string ini = (fs::path(folder) / iniName).string();
  TFileStream f(ini, fmCreate);
  f.WriteBuffer(skin.IniText.data(), int64_t(skin.IniText.size()));
  return ini;
}

}  // namespace vx::skins

// Build step of the fuzz configuration: writes the seeds of the skin fuzz
// targets from the built-in skins and the fixture skin variants.
//
//   vx_fuzz_skin_seeds <preview-seed-folder> <package-seed-folder>
//
// Preview seeds: each built-in skin's INI text over its own pictures, active,
// inactive and maximized, and each fixture variant as whole content. Package
// seeds: each built-in package file, as the package target reads it.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "fuzz/skin/preview_input.h"
#include "platform/core/exceptions.h"
#include "platform/core/streams.h"
#include "skin/vxSkinPackage.h"
#include "skin/vxStoredSkin.h"
#include "skins/builtin_skins.h"
#include "skins/skin_gen.h"

namespace fs = std::filesystem;

namespace {

void WriteSeed(const fs::path& path, const std::vector<uint8_t>& header, const void* body, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(header.data()), std::streamsize(header.size()));
  out.write(static_cast<const char*>(body), std::streamsize(size));
  if (!out) throw vx::EWriteError("cannot write '" + path.string() + "'");
}

std::vector<uint8_t> PreviewHeader(uint8_t flags, int width, int height, int base) {
  using namespace vx::fuzz;
  return {flags, PreviewSideCode(width), PreviewSideCode(height), uint8_t(base)};
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vx::fuzz;
  if (argc != 3) {
    std::cerr << "usage: vx_fuzz_skin_seeds <preview-seed-folder> <package-seed-folder>\n";
    return 2;
  }
  try {
    const fs::path previewDir = argv[1], packageDir = argv[2];
    fs::create_directories(previewDir);
    fs::create_directories(packageDir);
    int index = 0;
    for (const vx::TvxBuiltinSkin& skin : vx::BuiltinSkins()) {
      const std::string name = skin.Name;
      // The package target's first byte 0 reads the rest as a package file.
      WriteSeed(packageDir / ("builtin_" + name), {0}, skin.Data, skin.Size);
      vx::TMemoryStream in(std::vector<uint8_t>(skin.Data, skin.Data + skin.Size));
      vx::TvxCompressedStoredSkin stored(nullptr);
      stored.LoadFromCompressedStream(in);
      const std::string ini = stored.ReadContent().IniText;
      const struct {
        const char* suffix;
        uint8_t flags;
      } states[] = {{"", 0}, {"_inactive", kPreviewInactive}, {"_maximized", kPreviewMaximized}};
      for (const auto& state : states)
        WriteSeed(previewDir / ("ini_" + name + state.suffix), PreviewHeader(state.flags, 480, 320, index),
                  ini.data(), ini.size());
      ++index;
    }
    const struct {
      const char* name;
      vx::skins::TvxFixtureOptions options;
    } fixtures[] = {{"plain", {}}, {"layerframe", {true, true, false}}, {"fullborder", {true, true, true}}};
    for (const auto& fixture : fixtures) {
      const fs::path folder = previewDir / ("fixture-folder-" + std::string(fixture.name));
      const std::string ini = vx::skins::WriteFixtureSkin(folder.string(), fixture.options);
      vx::TMemoryStream content;
      vx::WriteSkinContent(content, vx::ReadSkinFolder(ini));
      fs::remove_all(folder);
      WriteSeed(previewDir / ("content_fixture_" + std::string(fixture.name)),
                PreviewHeader(kPreviewWholeContent, 200, 120, 0), content.Bytes().data(), content.Bytes().size());
    }
  } catch (const std::exception& e) {
    std::cerr << "vx_fuzz_skin_seeds: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

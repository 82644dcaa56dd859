// Build step of the fuzz configuration: writes the seeds of the skin fuzz
// targets from the built-in skins and the fixture skin variants.
//
//   vx_fuzz_skin_seeds <preview-seed-folder> <package-seed-folder>
//
// Preview seeds are small, so that the fuzzer runs many of them a second:
//  - frame seeds: a built-in skin's single sections (all but the object
//    and control sections) with the caption and caption button objects, over
//    that skin's pictures, active, inactive and maximized;
//  - a menus seed: the single sections with the other objects (menu items,
//    menu bar buttons);
//  - control seeds: the sections of the window frame and a few control
//    sections each, together every control section of the skin, in a small
//    window;
//  - content seeds: each fixture variant's frame sections as whole content
//    with every picture cut to its top left 16x16 pixels.
// Package seeds: each built-in package file, as the package target reads it.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/skin/preview_input.h"
#include "platform/codecs/bmp.h"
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

// A skin's INI text as its sections in order: the name and the text from the
// header line to the next header.
struct Section {
  std::string Name;
  std::string Text;
};

std::vector<Section> SplitSections(std::string_view ini) {
  std::vector<Section> sections;
  size_t pos = 0;
  while (pos < ini.size()) {
    size_t end = ini.find('\n', pos);
    end = end == std::string_view::npos ? ini.size() : end + 1;
    const std::string_view line = ini.substr(pos, end - pos);
    if (line.starts_with('[') && line.find(']') != std::string_view::npos)
      sections.push_back({std::string(line.substr(1, line.find(']') - 1)), {}});
    if (!sections.empty()) sections.back().Text += line;
    pos = end;
  }
  return sections;
}

// The entries of a list section as written ("name:type"), in order.
std::vector<std::string> ListEntries(const Section& list) {
  std::vector<std::string> entries;
  size_t pos = list.Text.find('\n');
  while (pos != std::string::npos && pos + 1 < list.Text.size()) {
    const size_t start = pos + 1;
    pos = list.Text.find('\n', start);
    std::string line = list.Text.substr(start, pos == std::string::npos ? std::string::npos : pos - start);
    if (line.ends_with('\r')) line.pop_back();
    const size_t eq = line.find('=');
    if (eq != std::string::npos && line.compare(0, eq, "count") != 0) entries.push_back(line.substr(eq + 1));
  }
  return entries;
}

// A list section holding the given entries, numbered from 0.
std::string ListSection(const std::string& name, const std::vector<std::string>& entries) {
  std::string text = "[" + name + "]\ncount=" + std::to_string(entries.size()) + "\n";
  for (size_t i = 0; i < entries.size(); ++i) text += std::to_string(i) + "=" + entries[i] + "\n";
  return text + "\n";
}

// The skin's INI text split for seeds: Frame is the single sections with the
// caption object and the caption buttons; Menus the single sections with the
// other objects (menu items, menu bar buttons); Window only the sections of
// the window frame (version, pictures, frame, colours; both lists empty);
// Controls are the control sections with their list entries.
struct SplitSkin {
  std::string Frame, Menus, Window;
  std::vector<std::string> ControlEntries, ControlTexts;

  // The window sections with the controls from..to of the skin.
  std::string WithControls(size_t from, size_t to) const {
    std::string text = Window;
    const size_t list = text.find("[SKINCONTROLS]");
    const size_t listEnd = text.find("\n\n", list) + 2;
    text.replace(list, listEnd - list,
                 ListSection("SKINCONTROLS", {ControlEntries.begin() + from, ControlEntries.begin() + to}));
    for (size_t i = from; i < to; ++i) text += ControlTexts[i];
    return text;
  }
};

bool CaptionObject(const std::string& entry) {
  const std::string type = entry.substr(entry.find(':') + 1);
  return type == "caption" || type == "stdbutton";
}

SplitSkin Split(const std::string& ini) {
  const std::vector<Section> sections = SplitSections(ini);
  SplitSkin split;
  std::vector<std::string> objects;
  for (const Section& s : sections) {
    if (s.Name == "SKINCONTROLS") split.ControlEntries = ListEntries(s);
    if (s.Name == "SKINOBJECTS") objects = ListEntries(s);
  }
  std::vector<std::string> captionObjects, menuObjects;
  for (const std::string& entry : objects) (CaptionObject(entry) ? captionObjects : menuObjects).push_back(entry);
  split.ControlTexts.resize(split.ControlEntries.size());
  const auto listed = [&](const std::vector<std::string>& entries, const std::string& name) {
    return std::find_if(entries.begin(), entries.end(),
                        [&](const std::string& e) { return e.substr(0, e.find(':')) == name; });
  };
  std::string captionTexts, menuTexts, single;
  for (const Section& s : sections) {
    const auto control = listed(split.ControlEntries, s.Name);
    if (s.Name == "SKINCONTROLS" || s.Name == "SKINOBJECTS") {
      // Both lists stand last among the single sections; filled in below.
    } else if (control != split.ControlEntries.end()) {
      split.ControlTexts[size_t(control - split.ControlEntries.begin())] += s.Text;
    } else if (listed(captionObjects, s.Name) != captionObjects.end()) {
      captionTexts += s.Text;
    } else if (listed(menuObjects, s.Name) != menuObjects.end()) {
      menuTexts += s.Text;
    } else if (s.Name == "POPUPWINDOW" || s.Name == "HINTWINDOW" || s.Name == "LAYERFRAME") {
      single += s.Text;
    } else {
      split.Window += s.Text;
    }
  }
  single = split.Window + single;
  const std::string noControls = ListSection("SKINCONTROLS", {});
  split.Frame = single + ListSection("SKINOBJECTS", captionObjects) + noControls + captionTexts;
  split.Menus = single + ListSection("SKINOBJECTS", menuObjects) + noControls + menuTexts;
  split.Window += ListSection("SKINOBJECTS", {}) + noControls;
  return split;
}

// At most the top left side x side pixels of an image, as a 24-bit image.
vx::TBmpImage Cut(const vx::TBmpImage& image, int side) {
  if (image.Empty()) return image;
  const std::vector<uint8_t> bgra = image.ToBGRA();
  const int w = std::min(image.Width, side), h = std::min(image.Height, side);
  std::vector<uint8_t> cut(size_t(w) * size_t(h) * 4);
  for (int y = 0; y < h; ++y)
    std::copy_n(bgra.begin() + ptrdiff_t(y) * image.Width * 4, size_t(w) * 4, cut.begin() + ptrdiff_t(y) * w * 4);
  return vx::TBmpImage::FromBGRA(w, h, cut.data(), 24);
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
    // Control seeds hold this many control sections each.
    constexpr size_t kControlsPerSeed = 4;
    int index = 0;
    for (const vx::TvxBuiltinSkin& skin : vx::BuiltinSkins()) {
      const std::string name = skin.Name;
      // The package target's first byte 0 reads the rest as a package file.
      WriteSeed(packageDir / ("builtin_" + name), {0}, skin.Data, skin.Size);
      vx::TMemoryStream in(std::vector<uint8_t>(skin.Data, skin.Data + skin.Size));
      vx::TvxCompressedStoredSkin stored(nullptr);
      stored.LoadFromCompressedStream(in);
      const SplitSkin split = Split(stored.ReadContent().IniText);
      // The active window larger than the frame picture, so that its borders
      // stretch; the others smaller, as they are drawn more often.
      const struct {
        const char* suffix;
        uint8_t flags;
        int width, height;
      } states[] = {{"", 0, 256, 160}, {"_inactive", kPreviewInactive, 128, 80}, {"_maximized", kPreviewMaximized, 128, 80}};
      for (const auto& state : states)
        WriteSeed(previewDir / ("frame_" + name + state.suffix),
                  PreviewHeader(state.flags, state.width, state.height, index), split.Frame.data(), split.Frame.size());
      // The built-in skins share their sections; the first one's menus and
      // controls are enough.
      if (index == 0) {
        WriteSeed(previewDir / ("menus_" + name), PreviewHeader(0, 64, 48, index), split.Menus.data(),
                  split.Menus.size());
        for (size_t from = 0; from < split.ControlEntries.size(); from += kControlsPerSeed) {
          const size_t to = std::min(from + kControlsPerSeed, split.ControlEntries.size());
          const std::string text = split.WithControls(from, to);
          WriteSeed(previewDir / ("controls_" + name + "_" + std::to_string(from)), PreviewHeader(0, 64, 48, index),
                    text.data(), text.size());
        }
      }
      ++index;
    }
    const struct {
      const char* name;
      vx::skins::TvxFixtureOptions options;
    } fixtures[] = {{"plain", {}}, {"layerframe", {true, true, false}}, {"fullborder", {true, true, true}}};
    for (const auto& fixture : fixtures) {
      const fs::path folder = previewDir / ("fixture-folder-" + std::string(fixture.name));
      const std::string ini = vx::skins::WriteFixtureSkin(folder.string(), fixture.options);
      vx::TvxSkinPackageContent content = vx::ReadSkinFolder(ini);
      fs::remove_all(folder);
      content.IniText = Split(content.IniText).Frame;
      constexpr int kSide = 16;
      content.Picture = Cut(content.Picture, kSide);
      content.InactivePicture = Cut(content.InactivePicture, kSide);
      content.MaskPicture = Cut(content.MaskPicture, kSide);
      for (vx::TBmpImage& picture : content.ActivePictures) picture = Cut(picture, kSide);
      vx::TMemoryStream bytes;
      vx::WriteSkinContent(bytes, content);
      WriteSeed(previewDir / ("content_fixture_" + std::string(fixture.name)),
                PreviewHeader(kPreviewWholeContent, 200, 120, 0), bytes.Bytes().data(), bytes.Bytes().size());
    }
  } catch (const std::exception& e) {
    std::cerr << "vx_fuzz_skin_seeds: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

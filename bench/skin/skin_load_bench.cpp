// Loading skin packages into a skin data component, next to zlib inflating
// the same package alone: the three built-in skins, and a generated package of
// their size (about 60 kB of INI text, a main picture, a mask and 12 active
// pictures of every bit depth).
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/codecs/bmp.h"
#include "platform/core/inifiles.h"
#include "platform/core/streams.h"
#include "platform/core/strings.h"
#include "skin/vxSkinControls.h"
#include "skin/vxSkinData.h"
#include "skin/vxSkinObjects.h"
#include "skin/vxStoredSkin.h"
#include "skins/builtin_skins.h"

namespace vx {
namespace {

// Writes the string's bytes unchanged, so the \r\n line ends built below reach the file as they
// are, through a stream opened with fmCreate.
void WriteFile(const std::string& path, const std::string& text) {
  TFileStream f(path, fmCreate);
  f.WriteBuffer(text.data(), int64_t(text.size()));
}

// A picture with smooth gradients and a few hard edges, like skin artwork.
TBmpImage Picture(int w, int h, int bitCount, int seed) {
  TBmpImage img = TBmpImage::Create(w, h, bitCount);
  for (size_t i = 0; i < img.Palette.size(); ++i)
    img.Palette[i] = TRGBQuad{uint8_t(i * 17), uint8_t(i * 5 + seed), uint8_t(255 - i * 3), 0};
  // Bytes of pixel data in one row, rounded up to whole bytes: a 160-pixel row at 1 bit gives (160
  // + 7) / 8 = 20, and 320 pixels at 24 bits give 960. Bytes past this count in a row are left as
  // Create made them.
  const int64_t used = (int64_t(w) * bitCount + 7) / 8;
  // Each byte is a slow ramp plus 60 on alternate tiles of 40 bytes by 25 rows, which gives the
  // hard edges; the sum wraps in uint8_t. For x = 40, y = 0, seed 1: (120 + 1) / 5 = 24, tile (1 +
  // 0) % 2 = 1, so 84.
  for (int y = 0; y < h; ++y)
    for (int64_t x = 0; x < used; ++x)
      img.Row(y)[x] = uint8_t((x * 3 + y * 2 + seed) / 5 + ((x / 40 + y / 25) % 2) * 60);
  return img;
}

void WriteBmpFile(const std::string& path, const TBmpImage& img) {
  TFileStream f(path, fmCreate);
  WriteBmp(f, img);
}

// Writes every key of a definition with a value other than its default.
void AddSection(TMemIniFile& ini, const std::string& section, const std::function<void(TCustomIniFile&)>& save) {
  // The definition saves into an empty INI first, so ReadSection lists just the keys it wrote
  // under section; keys it writes under any other section are not copied.
  TMemIniFile defaults;
  save(defaults);
  TStringList keys;
  defaults.ReadSection(section, keys);
  for (int i = 0; i < keys.Count(); ++i) {
    std::string v = defaults.ReadString(section, keys[i], "");
    // Zero rectangles, points and numbers get varied values from the key's position i. At i = 3,
    // "0,0,0,0" becomes "3,4,43,30"; at i = 10, "0,0" becomes "2,5"; "0" becomes 1 when i is a
    // multiple of 3, else 9868950. Any other value is copied unchanged.
    if (v == "0,0,0,0") v = std::to_string(i) + ",4," + std::to_string(i + 40) + ",30";
    else if (v == "0,0") v = std::to_string(i % 9 + 1) + ",5";
    else if (v == "0") v = std::to_string(i % 3 ? 9868950 : 1);
    ini.WriteString(section, keys[i], v);
  }
}

// Built once: pictures and skin.ini go into a temporary directory, the package is loaded into
// stored, and the directory is removed. iniBytes is the INI text's length and inflatedBytes the
// decompressed package's size.
struct PackageFixture {
  TvxCompressedStoredSkin stored{nullptr};
  size_t iniBytes = 0;
  size_t inflatedBytes = 0;

  PackageFixture() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vx_skin_bench";
    // Clearing the directory first means the package is built only from files written here.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string d = dir.string() + "/";
    WriteBmpFile(d + "main.bmp", Picture(320, 240, 24, 1));
    WriteBmpFile(d + "mask.bmp", Picture(320, 240, 8, 2));
    std::string pictures = "[PICTURES]\r\npicture=main.bmp\r\ninactivepicture=\r\nmask=mask.bmp\r\n";
    pictures += "activepicturescount=12\r\n";
    for (int i = 0; i < 12; ++i) {
      // Pictures 0 to 7 are 24-bit, 8 and 9 are 4-bit, and 10 and 11 are 1-bit. Widths go up by 8,
      // from 160 to 248.
      const int bits = i < 8 ? 24 : (i < 10 ? 4 : 1);
      const std::string name = "active" + std::to_string(i) + ".bmp";
      WriteBmpFile(d + name, Picture(160 + i * 8, 96, bits, i + 3));
      pictures += std::to_string(i) + "=" + name + "\r\n";
    }

    TMemIniFile ini;
    const char* objects[] = {"stdbutton", "stdbutton", "stdbutton", "stdbutton", "caption", "menuitem",
                             "mainmenubaritem", "mainmenubarbutton", "mainmenubarbutton", "button", "animate"};
    // One "index=name:type" line per definition. The counts written here (11 objects, 72 controls)
    // are the ones BM_LoadSkinPackage checks after loading.
    std::string list = "[SKINOBJECTS]\r\ncount=11\r\n";
    for (int i = 0; i < 11; ++i) {
      const std::string name = "object" + std::to_string(i);
      std::shared_ptr<TvxDataSkinObject> def = CreateSkinObjectDefinition(objects[i], name);
      AddSection(ini, name, [def](TCustomIniFile& f) { def->SaveToFile(f); });
      list += std::to_string(i) + "=" + name + ":" + objects[i] + "\r\n";
    }
    const char* controls[] = {"panel",    "expanel",  "menubutton", "button",   "checkradio", "gauge",
                              "splitter", "trackbar", "label",      "stdlabel", "updown",     "grid",
                              "tab",      "mainmenubar", "controlbar", "appmenu", "memo",     "edit",
                              "checklistbox", "listbox", "combobox", "scrollbar", "spinedit", "scrollbox",
                              "treeview", "bevel",    "slider",     "listview", "richedit"};
    list += "[SKINCONTROLS]\r\ncount=72\r\n";
    for (int i = 0; i < 72; ++i) {
      // The 72 controls cycle through the 29 types (72 = 2 × 29 + 14), so control29 is a panel
      // again. The first 14 types appear three times, the rest twice.
      const char* type = controls[i % 29];
      const std::string name = "control" + std::to_string(i);
      std::shared_ptr<TvxDataSkinControl> def = CreateSkinControlDefinition(type, name);
      AddSection(ini, name, [def](TCustomIniFile& f) { def->SaveToFile(f); });
      list += std::to_string(i) + "=" + name + ":" + type + "\r\n";
    }
    std::string text =
        "[VERSION]\r\nver=3\r\nskinname=Bench\r\n" + pictures +
        "[FORMINFO]\r\nlefttoppoint=9,27\r\nrighttoppoint=300,27\r\nleftbottompoint=9,230\r\n"
        "rightbottompoint=300,230\r\nclientrect=4,26,316,236\r\nmaskrectarea=0,0,320,30\r\n"
        "[LAYERFRAME]\r\npictureindex=0\r\nmaskpictureindex=8\r\nfullborder=1\r\n" +
        list;
    TStringList lines;
    ini.GetStrings(lines);
    // The generated definition sections come after the fixed header text and the two index lists.
    text += lines.Text();
    iniBytes = text.size();
    WriteFile(d + "skin.ini", text);
    // The INI names its pictures by bare file names, so loading has to happen while the directory
    // still exists. It is removed only after loading and decompressing.
    stored.LoadFromIniFile(d + "skin.ini");
    TMemoryStream inflated;
    // Decompressing once here gives the exact output size the zlib reference needs for its buffer.
    stored.DecompressToStream(inflated);
    inflatedBytes = size_t(inflated.Size());
    std::filesystem::remove_all(dir);
  }
};

PackageFixture& Fixture() {
  // A function-local static: whichever benchmark calls first builds the package, outside its timed
  // loop, and both benchmarks then share it.
  static PackageFixture fixture;
  return fixture;
}

void SetCounters(benchmark::State& state) {
  PackageFixture& f = Fixture();
  state.counters["ini_bytes"] = double(f.iniBytes);
  state.counters["inflated_bytes"] = double(f.inflatedBytes);
  // package_bytes is the compressed size, to set against ini_bytes and inflated_bytes.
  state.counters["package_bytes"] = double(f.stored.CompressedData().Bytes().size());
}

void BM_LoadSkinPackage(benchmark::State& state) {
  PackageFixture& f = Fixture();
  TvxSkinData skinData(nullptr);
  for (auto _ : state) {
    // Every iteration loads into the same skinData object.
    skinData.LoadCompressedStoredSkin(&f.stored);
    benchmark::DoNotOptimize(skinData.ControlList.data());
  }
  // Checked once after the loop, against the counts the fixture wrote.
  if (skinData.ControlList.size() != 72 || skinData.ObjectList.size() != 11 || skinData.ActivePictures.size() != 12)
    state.SkipWithError("the generated skin did not load completely");
  SetCounters(state);
}
BENCHMARK(BM_LoadSkinPackage)->Unit(benchmark::kMillisecond);

// The reference: zlib inflating the same package, nothing else.
void BM_ZlibInflateSamePackage(benchmark::State& state) {
  PackageFixture& f = Fixture();
  // The reference runs zlib's uncompress straight on the stored compressed bytes, into a buffer of
  // exactly inflatedBytes.
  const std::vector<uint8_t>& packed = f.stored.CompressedData().Bytes();
  std::vector<uint8_t> out(f.inflatedBytes);
  for (auto _ : state) {
    // size is reset on every pass because uncompress overwrites it with the count produced. A
    // result of any other length, or a buffer that is too small (not Z_OK), is reported as a
    // failure.
    uLongf size = uLongf(out.size());
    if (uncompress(out.data(), &size, packed.data(), uLong(packed.size())) != Z_OK || size != out.size())
      state.SkipWithError("inflate failed");
    benchmark::DoNotOptimize(out.data());
  }
  SetCounters(state);
}
BENCHMARK(BM_ZlibInflateSamePackage)->Unit(benchmark::kMillisecond);

// The built-in packages, by index (0 Silver, 1 Blue, 2 Black).
TvxCompressedStoredSkin& Builtin(int index) {
  // Built on the first call: each built-in package's bytes are copied into a memory stream and
  // loaded as a compressed stored skin. Later calls return the same objects.
  static std::vector<std::unique_ptr<TvxCompressedStoredSkin>> skins = [] {
    std::vector<std::unique_ptr<TvxCompressedStoredSkin>> out;
    for (const TvxBuiltinSkin& skin : BuiltinSkins()) {
      auto stored = std::make_unique<TvxCompressedStoredSkin>(nullptr);
      TMemoryStream bytes(std::vector<uint8_t>(skin.Data, skin.Data + skin.Size));
      stored->LoadFromCompressedStream(bytes);
      out.push_back(std::move(stored));
    }
    return out;
  }();
  // at throws std::out_of_range for an index past the built-in list.
  return *skins.at(size_t(index));
}

void BM_LoadBuiltinSkin(benchmark::State& state) {
  TvxCompressedStoredSkin& stored = Builtin(int(state.range(0)));
  TvxSkinData skinData(nullptr);
  for (auto _ : state) {
    skinData.LoadCompressedStoredSkin(&stored);
    benchmark::DoNotOptimize(skinData.ControlList.data());
  }
  // Empty is checked only once the timed loop has finished.
  if (skinData.Empty) state.SkipWithError("the built-in skin did not load");
  state.counters["package_bytes"] = double(stored.CompressedData().Bytes().size());
}
// DenseRange(0, 2) registers three runs, with range(0) taking 0, 1 and 2.
BENCHMARK(BM_LoadBuiltinSkin)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_ZlibInflateBuiltinSkin(benchmark::State& state) {
  TvxCompressedStoredSkin& stored = Builtin(int(state.range(0)));
  TMemoryStream inflated;
  // Decompressed once, outside the loop, only to learn the size for out.
  stored.DecompressToStream(inflated);
  const std::vector<uint8_t>& packed = stored.CompressedData().Bytes();
  std::vector<uint8_t> out(size_t(inflated.Size()));
  for (auto _ : state) {
    uLongf size = uLongf(out.size());
    if (uncompress(out.data(), &size, packed.data(), uLong(packed.size())) != Z_OK || size != out.size())
      state.SkipWithError("inflate failed");
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["inflated_bytes"] = double(out.size());
}
BENCHMARK(BM_ZlibInflateBuiltinSkin)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vx

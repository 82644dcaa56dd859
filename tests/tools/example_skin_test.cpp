// The minimal example skin (examples/skins/minimal): it validates without an
// error or warning, packs, and previews with its buttons where the layout
// puts them; its script makes exactly the pictures that are in the folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include <unistd.h>

#include "platform/codecs/bmp.h"
#include "platform/codecs/png_codec.h"
#include "platform/core/streams.h"
#include "tools/skintool.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

const std::string kSkin = std::string(VX_SOURCE_DIR) + "/examples/skins/minimal";

std::string ReadFile(const std::string& path) {
  TMemoryStream m;
  m.LoadFromFile(path);
  return std::string(reinterpret_cast<const char*>(m.Memory()), size_t(m.Size()));
}

class ExampleSkin : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::string(VX_TEST_OUT_DIR) + "/tools/example-" + std::to_string(getpid()) + "/";
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  int Tool(const std::vector<std::string>& args, std::string* out = nullptr) {
    std::ostringstream o, e;
    const int status = skintool::Run(args, o, e);
    if (out) *out = o.str() + e.str();
    return status;
  }
  std::string dir_;
};

TEST_F(ExampleSkin, ValidatesPacksAndPreviewsWithItsButtonsInPlace) {
  std::string out;
  EXPECT_EQ(Tool({"validate", kSkin, "--strict"}, &out), 0) << out;
  EXPECT_NE(out.find(": 0 errors, 0 warnings"), std::string::npos) << out;
  ASSERT_EQ(Tool({"pack", kSkin, dir_ + "minimal.skn"}, &out), 0) << out;
  ASSERT_EQ(Tool({"preview", dir_ + "minimal.skn", dir_ + "preview.png", "--size", "300x120"}, &out), 0) << out;

  TMemoryStream png;
  png.LoadFromFile(dir_ + "preview.png");
  const TPngImage window = ReadPng(png);
  TFileStream bmp(kSkin + "/buttons.bmp", fmOpenRead);
  const TBmpImage buttons = ReadBmp(bmp);
  const std::vector<uint8_t> px = buttons.ToBGRA();
  // buttonsrect 128,5,194,23 in a 200 wide frame: its right end moves with the
  // window's right edge, and the buttons line up from there, close first.
  const int right = 194 + (300 - 200);
  const struct {
    const char* name;
    int row, x;
  } expected[] = {{"close", 0, right - 22}, {"maximize", 1, right - 44}, {"minimize", 3, right - 66}};
  for (const auto& e : expected) {
    SCOPED_TRACE(e.name);
    int differing = 0;
    for (int y = 0; y < 18; ++y)
      for (int x = 0; x < 22; ++x) {
        const uint8_t* b = &px[(size_t(e.row * 18 + y) * buttons.Width + x) * 4];
        const uint8_t* w = &window.Pixels[(size_t(5 + y) * window.Width + e.x + x) * 4];
        if (w[0] != b[2] || w[1] != b[1] || w[2] != b[0]) ++differing;
      }
    EXPECT_EQ(differing, 0);
  }
}

TEST_F(ExampleSkin, ScriptMakesThePicturesOfTheFolder) {
  if (std::system("python3 --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  fs::copy_file(kSkin + "/make_pictures.py", dir_ + "make_pictures.py");
  ASSERT_EQ(std::system(("cd '" + dir_ + "' && python3 make_pictures.py >/dev/null").c_str()), 0);
  for (const char* picture : {"frame.bmp", "buttons.bmp"}) {
    SCOPED_TRACE(picture);
    EXPECT_TRUE(ReadFile(dir_ + picture) == ReadFile(kSkin + "/" + picture));
  }
}

}  // namespace
}  // namespace vx

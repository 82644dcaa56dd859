// skintool preview: the window alone, at the size asked for, in the skin's own
// pixels; bad options and skins fail with a status.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>

#include <unistd.h>

#include "platform/codecs/png_codec.h"
#include "platform/core/inifiles.h"
#include "platform/core/streams.h"
#include "skins/skin_gen.h"
#include "tools/skintool.h"

using namespace vx;

namespace {

TPngImage ReadPngFile(const std::string& path) {
  TMemoryStream s;
  s.LoadFromFile(path);
  return ReadPng(s);
}

// RGBA bytes of a PNG pixel as 0xRRGGBB.
uint32_t Rgb(const TPngImage& img, int x, int y) {
  const uint8_t* p = &img.Pixels[(size_t(y) * img.Width + x) * 4];
  return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}
uint8_t Alpha(const TPngImage& img, int x, int y) { return img.Pixels[(size_t(y) * img.Width + x) * 4 + 3]; }

// The fixture picture's pixel as 0xRRGGBB.
uint32_t PictureRgb(const TBmpImage& picture, int x, int y) {
  const std::vector<uint8_t> px = picture.ToBGRA();
  const uint8_t* p = &px[(size_t(y) * picture.Width + x) * 4];
  return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

int RunTool(const std::vector<std::string>& args, std::string* errText = nullptr) {
  std::ostringstream out, err;
  const int rc = skintool::Run(args, out, err);
  if (errText) *errText = err.str();
  return rc;
}

class SkintoolPreview : public ::testing::Test {
 protected:
  void SetUp() override {
    // Test cases run as parallel processes: each writes its own folder.
    dir_ = std::string(VX_TEST_OUT_DIR) + "/tools/preview-" + std::to_string(getpid());
    ini_ = skins::WriteFixtureSkin(dir_);
    skin_ = skins::GenerateFixtureSkin({});
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string dir_, ini_;
  skins::TvxGeneratedSkin skin_;
};

TEST_F(SkintoolPreview, WritesTheWindowAtTheAskedSizeWithTheSkinCornerAndShape) {
  const std::string png = dir_ + "/normal.png";
  ASSERT_EQ(RunTool({"preview", ini_, png, "--size", "321x203"}), 0);
  const TPngImage img = ReadPngFile(png);
  ASSERT_EQ(img.Width, 321);
  ASSERT_EQ(img.Height, 203);
  // The top-left corner is the picture's, cut by the mask: black mask pixels
  // are the window, others are outside its shape.
  const std::vector<uint8_t> mask = skin_.Mask.ToBGRA();
  int inside = 0, outside = 0;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      const uint8_t* m = &mask[(size_t(y) * skin_.Mask.Width + x) * 4];
      if (m[0] == 0 && m[1] == 0 && m[2] == 0) {
        ++inside;
        EXPECT_EQ(Rgb(img, x, y), PictureRgb(skin_.Picture, x, y)) << x << "," << y;
        EXPECT_EQ(Alpha(img, x, y), 255);
      } else {
        ++outside;
        EXPECT_EQ(Alpha(img, x, y), 0) << x << "," << y;
      }
    }
  EXPECT_GT(inside, 0);
}

TEST_F(SkintoolPreview, MaximizedFillsTheScreen) {
  const std::string max = dir_ + "/max.png";
  ASSERT_EQ(RunTool({"preview", ini_, max, "--maximized", "--size", "400x300"}), 0);
  const TPngImage img = ReadPngFile(max);
  EXPECT_EQ(img.Width, 400);
  EXPECT_EQ(img.Height, 300);
}

TEST_F(SkintoolPreview, InactiveFrameDiffersFromTheActiveOne) {
  const std::string active = dir_ + "/active.png", inactive = dir_ + "/inactive.png";
  ASSERT_EQ(RunTool({"preview", ini_, active}), 0);
  ASSERT_EQ(RunTool({"preview", ini_, inactive, "--inactive"}), 0);
  const TPngImage a = ReadPngFile(active), i = ReadPngFile(inactive);
  ASSERT_EQ(a.Width, 480);
  ASSERT_EQ(i.Width, 480);
  ASSERT_EQ(a.Height, i.Height);
  EXPECT_NE(a.Pixels, i.Pixels);
}

// render's frame is the window that preview draws: the same caption buttons
// (a roll-up button included), the same caption alignment, on the sheet.
TEST_F(SkintoolPreview, RenderShowsTheFrameThatPreviewDraws) {
  const std::string sheet = dir_ + "/sheet.png", window = dir_ + "/window.png";
  ASSERT_EQ(RunTool({"render", ini_, sheet}), 0);
  ASSERT_EQ(RunTool({"preview", ini_, window, "--size", "300x150"}), 0);
  const TPngImage s = ReadPngFile(sheet), w = ReadPngFile(window);
  // Where the window's opaque pixels all match: search the sheet's top part.
  auto matchesAt = [&](int ox, int oy) {
    for (int y = 0; y < w.Height; ++y)
      for (int x = 0; x < w.Width; ++x)
        if (Alpha(w, x, y) == 255 && Rgb(w, x, y) != Rgb(s, ox + x, oy + y)) return false;
    return true;
  };
  bool found = false;
  for (int oy = 0; oy + w.Height <= std::min(s.Height, 400) && !found; ++oy)
    for (int ox = 0; ox + w.Width <= s.Width && !found; ++ox)
      found = Rgb(w, 40, 40) == Rgb(s, ox + 40, oy + 40) && matchesAt(ox, oy);
  EXPECT_TRUE(found) << "the 300x150 active frame of " << sheet << " is not the window of " << window;
}

// A preview still draws what it can, but says when the skin has errors
// (the checks of validate) and when the window could not take the asked size.
TEST_F(SkintoolPreview, SaysWhatItCouldNotDrawAsAsked) {
  const std::string broken = dir_ + "/broken";
  const std::string brokenIni = skins::WriteFixtureSkin(broken);
  {
    TMemIniFile ini(brokenIni);
    ini.WriteString("button", "activeskinrect", "0,0,9999,22");
    ini.UpdateFile();
  }
  const std::string png = dir_ + "/said.png";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> said;  // parts of the error output; none: it is empty
    int width;                      // of the picture written
  } cases[] = {
      {"clean", {"preview", ini_, png, "--size", "321x203"}, {}, 321},
      {"skin with an error",
       {"preview", brokenIni, png, "--size", "321x203"},
       {"[button] activeskinrect: rectangle 0,0,9999,22 is not inside", "has 1 error; the preview shows it as loaded"},
       321},
      {"smaller than the skin allows",
       {"preview", ini_, png, "--size", "60x20"},
       {"--size 60x20 is smaller than the smallest window of this skin"},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string err;
    ASSERT_EQ(RunTool(c.args, &err), 0) << err;
    if (c.said.empty()) {
      EXPECT_EQ(err, "");
    }
    for (const std::string& part : c.said) EXPECT_NE(err.find(part), std::string::npos) << part << " in\n" << err;
    const TPngImage img = ReadPngFile(png);
    EXPECT_EQ(img.Width, c.width != 0 ? c.width : int(img.Width));
    EXPECT_GT(img.Width, 60);
  }
}

TEST_F(SkintoolPreview, BadOptionsAndSkinsFail) {
  const std::string png = dir_ + "/bad.png";
  struct Case {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{"preview", ini_}, 2},
      {{"preview", ini_, png, "--size"}, 2},
      {{"preview", ini_, png, "--size", "0x10"}, 2},
      {{"preview", ini_, png, "--size", "10x"}, 2},
      {{"preview", ini_, png, "--size", "99999x10"}, 2},
      {{"preview", ini_, png, "--shiny"}, 2},
      {{"preview", dir_ + "/missing.skn", png}, 1},
      {{"preview", dir_ + "/missing.ini", png}, 1},
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_EQ(RunTool(c.args, &err), c.status) << c.args.back();
    EXPECT_FALSE(err.empty());
  }
}

}  // namespace

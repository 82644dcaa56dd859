// skintool end to end: a generated folder skin packs, unpacks to the same INI
// bytes and pixels, and packs again to the same content; every error gives a
// message and a non-zero status without leaving files behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/codecs/bmp.h"
#include "platform/codecs/zlib_codec.h"
#include "platform/core/streams.h"
#include "skin/vxSkinPackage.h"
#include "skin/vxStoredSkin.h"
#include "tests/skin/skin_fixture.h"
#include "tools/skintool.h"

namespace vx {
namespace {

using namespace vx::testing;
namespace fs = std::filesystem;

struct Result {
  int status;
  std::string out, err;
};

Result Tool(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int status = skintool::Run(args, out, err);
  return {status, out.str(), err.str()};
}

// Inflates a package to the content bytes inside it, so that two packages can be compared by
// content rather than by their compressed file bytes.
std::vector<uint8_t> InflatedPackage(const std::string& path) {
  TvxCompressedStoredSkin stored(nullptr);
  stored.LoadFromCompressedFile(path);
  TMemoryStream m;
  stored.DecompressToStream(m);
  return m.Bytes();
}

TBmpImage ReadBmpFile(const std::string& path) {
  TFileStream f(path, fmOpenRead);
  return ReadBmp(f);
}

// A package file holding the given content (whose INI text names the pictures).
void WritePackage(const std::string& path, const TvxSkinPackageContent& content, int32_t version = 3) {
  // The file layout is a 32-bit version, then the 32-bit length of the compressed data, then that
  // data as ZCompress gives it at level 9.
  TMemoryStream raw;
  WriteSkinContent(raw, content);
  const std::vector<uint8_t> z = ZCompress(raw.Memory(), size_t(raw.Size()), 9);
  TFileStream f(path, fmCreate);
  // The default version 3 is one that unpack reads, and the error test writes 4 to see it refused.
  f.WriteInt32(version);
  f.WriteInt32(int32_t(z.size()));
  f.WriteBuffer(z.data(), int64_t(z.size()));
}

TEST(SkinTool, PackUnpackPackKeepsEveryByteOfContent) {
  const std::string dir = FreshDir();
  fs::create_directories(dir + "src");
  const TestSkin skin = WriteTestSkin(dir + "src/");

  // The test skin declares sections it lacks: packed by force.
  Result r = Tool({"pack", skin.iniPath, dir + "a.skn", "--force"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Unpacking to a folder that does not yet exist must succeed and print nothing on standard
  // error.
  r = Tool({"unpack", dir + "a.skn", dir + "out"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");

  // The INI text must come back byte for byte, and every picture must come back with the same
  // pixels as written.
  EXPECT_EQ(ReadTextFile(dir + "out/skin.ini"), skin.iniText);
  ExpectSameImage(ReadBmpFile(dir + "out/frame.bmp"), skin.picture);
  ExpectSameImage(ReadBmpFile(dir + "out/mask.bmp"), skin.mask);
  // The active pictures unpack under the file names their INI text gives them, in this order.
  const char* names[] = {"buttons.bmp", "glyphs4.bmp", "mono.bmp", "alpha.bmp"};
  for (size_t i = 0; i < skin.active.size(); ++i) {
    SCOPED_TRACE(names[i]);
    ExpectSameImage(ReadBmpFile(dir + "out/" + names[i]), skin.active[i]);
  }

  // Repacking the unpacked folder must give the same inflated content, so nothing was lost or
  // reordered on the way out and back.
  r = Tool({"pack", dir + "out/skin.ini", dir + "b.skn", "--force"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(InflatedPackage(dir + "a.skn") == InflatedPackage(dir + "b.skn"));
}

TEST(SkinTool, InfoDescribesPackageAndFolder) {
  const std::string dir = FreshDir();
  const TestSkin skin = WriteTestSkin(dir);
  ASSERT_EQ(Tool({"pack", skin.iniPath, dir + "a.skn", "--force"}).status, 0);

  // The part of info's report shared by package and folder. The package report puts an outer and
  // an inner version line before it, and the folder report is exactly a header line plus this
  // text.
  const std::string common =
      "picture: frame.bmp (7x5, 24-bit)\n"
      "inactivepicture: absent\n"
      "mask: mask.bmp (7x5, 8-bit)\n"
      "active pictures: 4\n"
      "  0: buttons.bmp (9x3, 24-bit)\n"
      "  1: glyphs4.bmp (5x4, 4-bit)\n"
      "  2: mono.bmp (11x2, 1-bit)\n"
      "  3: alpha.bmp (3x3, 32-bit)\n"
      "INI text: " + std::to_string(skin.iniText.size()) + " bytes\n"
      "[SKINOBJECTS] entries: 2\n"
      "[SKINCONTROLS] entries: 3\n";

  Result r = Tool({"info", dir + "a.skn"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("outer version: 3\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("inner version: 3\n" + common), std::string::npos) << r.out;

  r = Tool({"info", skin.iniPath});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "skin folder: " + skin.iniPath + "\n" + common);
}

TEST(SkinTool, ErrorsGiveAMessageAndAStatus) {
  const std::string dir = FreshDir();
  const TestSkin skin = WriteTestSkin(dir);
  std::string notSkin = TestSkinIni();
  // Cutting the text before [SKINCONTROLS] gives an INI file that lacks that section.
  WriteTextFile(dir + "noskin.ini", notSkin.substr(0, notSkin.find("[SKINCONTROLS]")));
  std::string missingPicture = TestSkinIni();
  // One picture is renamed to a file that does not exist.
  WriteTextFile(dir + "missing.ini", missingPicture.replace(missingPicture.find("mono.bmp"), 8, "gone.bmp"));
  WriteTextFile(dir + "garbage.skn", "this is not a skin package");
  TvxSkinPackageContent content;
  content.IniText = "[VERSION]\r\n";
  // Two packages with only a [VERSION] section: one with outer version 4, which unpack refuses,
  // and a valid version 3 from which cut.skn drops the last five bytes.
  WritePackage(dir + "v4.skn", content, 4);
  WritePackage(dir + "v3.skn", content, 3);
  {
    std::string bytes = ReadTextFile(dir + "v3.skn");
    WriteTextFile(dir + "cut.skn", bytes.substr(0, bytes.size() - 5));
  }

  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
  };
  // Status 2 marks a usage error and status 1 a file or skin that fails. Every case must leave
  // standard output empty.
  const Case cases[] = {
      {{}, 2, "usage"},
      {{"frob"}, 2, "unknown command 'frob'"},
      {{"pack", skin.iniPath}, 2, "pack takes 2 arguments"},
      {{"info", "a", "b"}, 2, "usage"},
      {{"pack", dir + "noskin.ini", dir + "x.skn"}, 1, "lacks [SKINCONTROLS]"},
      {{"pack", dir + "nofile.ini", dir + "x.skn"}, 1, "nofile.ini"},
      {{"pack", dir + "missing.ini", dir + "x.skn"}, 1, "gone.bmp"},
      {{"unpack", dir + "nofile.skn", dir + "x"}, 1, "nofile.skn"},
      {{"unpack", dir + "v4.skn", dir + "x"}, 1, "version field is 4"},
      {{"unpack", dir + "cut.skn", dir + "x"}, 1, "only"},
      {{"info", dir + "garbage.skn"}, 1, "skintool: "},
      {{"info", dir + "noskin.ini"}, 1, "lacks [SKINCONTROLS]"},
  };
  for (const auto& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    const Result r = Tool(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
  // None of the failing cases may leave an output file, a temporary .tmp file or an unpack folder
  // behind.
  EXPECT_FALSE(fs::exists(dir + "x.skn"));
  EXPECT_FALSE(fs::exists(dir + "x.skn.tmp"));
  EXPECT_FALSE(fs::exists(dir + "x"));
}

TEST(SkinTool, UnpackRefusesNamesThatLeaveTheFolder) {
  const std::string dir = FreshDir();
  TvxSkinPackageContent content;
  content.ActivePictures = {PatternImage(2, 2, 24, 1)};
  struct Case {
    const char* ini;
    const char* message;
  };
  // The package holds one active picture, and each INI text names it in a way unpack must refuse:
  // outside the folder, over the INI file, with an empty name, with no count, or with an absurd
  // count.
  const Case cases[] = {
      {"[PICTURES]\r\nactivepicturescount=1\r\n0=../escaped.bmp\r\n", "would leave the folder"},
      {"[PICTURES]\r\nactivepicturescount=1\r\n0=sub/../../escaped.bmp\r\n", "would leave the folder"},
      {"[PICTURES]\r\nactivepicturescount=1\r\n0=..\\escaped.bmp\r\n", "would leave the folder"},
      {"[PICTURES]\r\nactivepicturescount=1\r\n0=/tmp/escaped.bmp\r\n", "would leave the folder"},
      {"[PICTURES]\r\nactivepicturescount=1\r\n0=skin.ini\r\n", "name of the INI file"},
      {"[PICTURES]\r\nactivepicturescount=1\r\n0=./skin.ini\r\n", "name of the INI file"},
      {"[PICTURES]\r\nactivepicturescount=1\r\n0=\r\n", "no file name"},
      {"[PICTURES]\r\n", "names only 0"},
      {"[PICTURES]\r\nactivepicturescount=99999999\r\n", "out of range"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ini);
    content.IniText = c.ini;
    WritePackage(dir + "bad.skn", content);
    const Result r = Tool({"unpack", dir + "bad.skn", dir + "out/inner"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // The refusal comes before any folder is made: not even the parent out exists afterwards.
    EXPECT_FALSE(fs::exists(dir + "out"));
    EXPECT_FALSE(fs::exists(dir + "escaped.bmp"));
  }

  // Two different pictures under one file name, however it is spelled.
  content.Picture = PatternImage(3, 3, 8, 9);
  // picture=a.bmp and 0=./a.bmp spell one file in two ways, so the check has to see through the
  // leading "./".
  content.IniText = "[PICTURES]\r\npicture=a.bmp\r\nactivepicturescount=1\r\n0=./a.bmp\r\n";
  WritePackage(dir + "bad.skn", content);
  Result shared = Tool({"unpack", dir + "bad.skn", dir + "out/inner"});
  EXPECT_EQ(shared.status, 1);
  EXPECT_NE(shared.err.find("share the file name"), std::string::npos) << shared.err;
  // Reset so that the link case below has no main picture.
  content.Picture = TBmpImage{};

  // A subfolder that links elsewhere does not carry a picture out either.
  fs::create_directories(dir + "out/inner");
  fs::create_directories(dir + "elsewhere");
  fs::create_symlink(fs::absolute(dir + "elsewhere"), dir + "out/inner/link");
  content.IniText = "[PICTURES]\r\nactivepicturescount=1\r\n0=link/escaped.bmp\r\n";
  WritePackage(dir + "bad.skn", content);
  // --force is needed because out/inner already holds the link. The name stays inside the folder
  // as written but resolves through the link to elsewhere.
  const Result r = Tool({"unpack", dir + "bad.skn", dir + "out/inner", "--force"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("leads out"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(dir + "elsewhere/escaped.bmp"));
}

TEST(SkinTool, SubfoldersInsideTheFolderAreAllowed) {
  // A leading slash or backslash, a drive prefix, and any ".." that climbs out are unsafe,
  // whichever separator they use. A ".." inside a file name, as in a..b.bmp, is allowed.
  const std::pair<const char*, bool> names[] = {
      {"a.bmp", true},      {"pics/a.bmp", true}, {"./a.bmp", true}, {"a..b.bmp", true},
      {"", false},          {"..", false},        {"../a.bmp", false}, {"pics/../../a.bmp", false},
      {"/a.bmp", false},    {"\\a.bmp", false},   {"C:a.bmp", false},  {"pics\\..\\a.bmp", false},
  };
  for (const auto& [name, safe] : names) EXPECT_EQ(skintool::IsSafePictureName(name), safe) << name;
}

// The executable itself: status codes and streams as a shell sees them.
TEST(SkinTool, ExecutableReportsStatus) {
  const std::string dir = FreshDir();
  const TestSkin skin = WriteTestSkin(dir);
  const std::string exe = VX_SKINTOOL_EXE;
  auto run = [&](const std::string& args) {
    // The shell redirects both streams into files so the test can read them afterwards. A run that
    // did not exit normally, such as one ended by a signal, gives -1.
    const int raw = std::system((exe + " " + args + " >" + dir + "out.txt 2>" + dir + "err.txt").c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  };
  EXPECT_EQ(run("pack '" + skin.iniPath + "' '" + dir + "a.skn' --force"), 0);
  EXPECT_EQ(run("info '" + dir + "a.skn'"), 0);
  EXPECT_NE(ReadTextFile(dir + "out.txt").find("active pictures: 4"), std::string::npos);
  EXPECT_EQ(run("unpack '" + dir + "missing.skn' '" + dir + "x'"), 1);
  EXPECT_NE(ReadTextFile(dir + "err.txt").find("missing.skn"), std::string::npos);
  // Running with no arguments at all is a usage error, status 2.
  EXPECT_EQ(run(""), 2);
}

}  // namespace
}  // namespace vx

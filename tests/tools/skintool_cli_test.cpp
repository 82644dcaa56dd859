// skintool as a user meets it: pack takes a folder and refuses a skin that
// would not load, unpack does not write into a folder that holds files, and
// help answers without an error.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/codecs/bmp.h"
#include "platform/core/inifiles.h"
#include "platform/core/streams.h"
#include "skins/skin_gen.h"
#include "tools/skintool.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

struct Result {
  int status;
  std::string out, err;
};

// Runs the tool in-process and keeps standard output and error apart, so each test can check which
// stream a message went to and that the other stayed empty.
Result Tool(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = skintool::Run(args, out, err);
  return {status, out.str(), err.str()};
}

class SkintoolCli : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the folder name keeps test processes that run at once from sharing a
    // folder, and remove_all clears what an earlier run with the same id left.
    dir_ = std::string(VX_TEST_OUT_DIR) + "/tools/cli-" + std::to_string(getpid()) + "/";
    fs::remove_all(dir_);
    ini_ = skins::WriteFixtureSkin(dir_ + "skin", {});
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // Rewrites one key of the fixture's INI file in place, and UpdateFile writes the change to disk
  // before the tool reads it.
  void Set(const char* section, const char* key, const char* value) {
    TMemIniFile ini(ini_);
    ini.WriteString(section, key, value);
    ini.UpdateFile();
  }
  std::string dir_, ini_;
};

TEST_F(SkintoolCli, PackTakesAFolderOrItsIniFile) {
  // Packing by folder and by INI path must give files of the same size; only the size is compared,
  // not the bytes.
  const Result byFolder = Tool({"pack", dir_ + "skin", dir_ + "a.skn"});
  ASSERT_EQ(byFolder.status, 0) << byFolder.err;
  EXPECT_EQ(byFolder.err, "");
  EXPECT_NE(byFolder.out.find("packed '" + ini_ + "'"), std::string::npos) << byFolder.out;
  ASSERT_EQ(Tool({"pack", ini_, dir_ + "b.skn"}).status, 0);
  EXPECT_EQ(fs::file_size(dir_ + "a.skn"), fs::file_size(dir_ + "b.skn"));

  // Without skin.ini a folder's only .ini file is the skin; two are ambiguous.
  fs::rename(ini_, dir_ + "skin/mine.ini");
  // After the rename the folder has no skin.ini and mine.ini is its only .ini file, so packing by
  // folder still succeeds.
  EXPECT_EQ(Tool({"pack", dir_ + "skin", dir_ + "c.skn"}).status, 0);
  fs::copy_file(dir_ + "skin/mine.ini", dir_ + "skin/other.ini");
  // With a second .ini file the folder is ambiguous: status 1, both names listed in order, and no
  // output file.
  const Result two = Tool({"pack", dir_ + "skin", dir_ + "d.skn"});
  EXPECT_EQ(two.status, 1);
  EXPECT_NE(two.err.find("several INI files (mine.ini, other.ini)"), std::string::npos) << two.err;
  EXPECT_FALSE(fs::exists(dir_ + "d.skn"));
}

TEST_F(SkintoolCli, PackRefusesASkinThatWouldNotLoadUnlessForced) {
  struct Case {
    const char* section;
    const char* key;
    const char* value;
    const char* message;
  };
  // Each case breaks one key so that the skin would not load, and the expected message names the
  // section, the key and the value.
  const Case cases[] = {
      {"FORMINFO", "clientrect", "4,30,236", "[FORMINFO] clientrect: '4,30,236' is not a valid rectangle"},
      {"button", "skinrect", "0,0,400,22", "[button] skinrect: rectangle 0,0,400,22 is not inside active picture"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Each case starts from a fresh fixture so that the previous case's broken key does not carry
    // over.
    fs::remove_all(dir_ + "skin");
    ini_ = skins::WriteFixtureSkin(dir_ + "skin", {});
    Set(c.section, c.key, c.value);
    const Result refused = Tool({"pack", ini_, dir_ + "x.skn"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find(c.message), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("not packing"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("(--force packs it anyway)"), std::string::npos) << refused.err;
    EXPECT_EQ(refused.out, "");
    EXPECT_FALSE(fs::exists(dir_ + "x.skn"));

    // With --force the same broken skin packs with status 0, and the file is then removed so that
    // the next case's check for no output starts without it.
    const Result forced = Tool({"pack", ini_, dir_ + "x.skn", "--force"});
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_TRUE(fs::exists(dir_ + "x.skn"));
    fs::remove(dir_ + "x.skn");
  }
  // A warning alone is printed and packs.
  fs::remove_all(dir_ + "skin");
  ini_ = skins::WriteFixtureSkin(dir_ + "skin", {});
  // A misspelt key is only a warning: status 0, with the nearest known key suggested on standard
  // error.
  Set("closebutton", "skinrekt", "1,2,3,4");
  const Result warned = Tool({"pack", ini_, dir_ + "w.skn"});
  EXPECT_EQ(warned.status, 0);
  EXPECT_NE(warned.err.find("warning: [closebutton] skinrekt: unknown key, did you mean skinrect?"),
            std::string::npos)
      << warned.err;
}

TEST_F(SkintoolCli, UnpackRefusesAFolderThatHoldsFilesUnlessForced) {
  ASSERT_EQ(Tool({"pack", ini_, dir_ + "a.skn"}).status, 0);
  fs::create_directories(dir_ + "empty");
  // A folder that exists but is empty is accepted without --force.
  EXPECT_EQ(Tool({"unpack", dir_ + "a.skn", dir_ + "empty"}).status, 0);

  fs::create_directories(dir_ + "full");
  {
    // A four-byte skin.ini makes the folder non-empty, and its size afterwards shows whether
    // unpack overwrote it.
    TFileStream f(dir_ + "full/skin.ini", fmCreate);
    f.WriteBuffer("mine", 4);
  }
  const Result refused = Tool({"unpack", dir_ + "a.skn", dir_ + "full"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("is not empty"), std::string::npos) << refused.err;
  EXPECT_EQ(fs::file_size(dir_ + "full/skin.ini"), 4u);
  // The refused unpack must leave the folder as it was: its first entry is still skin.ini and the
  // file still holds four bytes.
  EXPECT_EQ(fs::directory_iterator(dir_ + "full")->path().filename(), "skin.ini");

  const Result forced = Tool({"unpack", dir_ + "a.skn", dir_ + "full", "--force"});
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_GT(fs::file_size(dir_ + "full/skin.ini"), 4u);

  // Even with --force, a target that is a regular file is refused; here the package itself is
  // named as the folder.
  const Result file = Tool({"unpack", dir_ + "a.skn", dir_ + "a.skn", "--force"});
  EXPECT_EQ(file.status, 1);
  EXPECT_NE(file.err.find("is a file, not a folder"), std::string::npos) << file.err;
}

TEST_F(SkintoolCli, HelpListsTheCommandsAndExplainsEach) {
  // All three spellings of help must print the command list to standard output with status 0, and
  // each command is looked for as a word indented by two spaces and followed by a space.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"help"}}) {
    const Result r = Tool(args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    for (const char* command : {"pack", "unpack", "info", "validate", "render", "preview", "keys", "help"})
      EXPECT_NE(r.out.find(std::string("  ") + command + " "), std::string::npos) << command;
  }
  const std::pair<std::vector<std::string>, const char*> details[] = {
      {{"help", "validate"}, "usage: skintool validate SKIN [--strict]"},
      {{"validate", "--help"}, "usage: skintool validate SKIN [--strict]"},
      {{"help", "pack"}, "--force"},
      {{"unpack", "-h"}, "usage: skintool unpack IN.skn FOLDER [--force]"},
  };
  for (const auto& [args, text] : details) {
    const Result r = Tool(args);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find(text), std::string::npos) << r.out;
  }
  // An unknown command or option is a usage error with status 2, unlike the status 1 of a skin
  // that fails.
  const Result unknown = Tool({"help", "frob"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("unknown command 'frob'"), std::string::npos);
  const Result badFlag = Tool({"validate", ini_, "--strcit"});
  EXPECT_EQ(badFlag.status, 2);
  EXPECT_NE(badFlag.err.find("unknown option '--strcit' of validate"), std::string::npos) << badFlag.err;
}

// A 32-bit bitmap as image editors write it (BI_BITFIELDS) is named with a
// way out, not only with the codec's complaint.
TEST_F(SkintoolCli, AnUnreadableBitmapSaysHowToWriteOneThatIsRead) {
  TMemoryStream m;
  // A valid 4x4 8-bit bitmap, then one byte of it is changed: offset 30 is the compression field
  // of the info header that follows the 14-byte file header.
  WriteBmp(m, TBmpImage::Create(4, 4, 8));
  std::vector<uint8_t> bytes = m.Bytes();
  bytes[30] = 1;  // biCompression = BI_RLE8
  {
    TMemIniFile ini(ini_);
    // The altered bitmap replaces the file named by key 1 of [PICTURES], so validate meets it when
    // it reads that picture.
    const std::string file = ini.ReadString("PICTURES", "1", "");
    TFileStream f(dir_ + "skin/" + file, fmCreate);
    f.WriteBuffer(bytes.data(), int64_t(bytes.size()));
  }
  // validate reports this problem on standard output, not on error, with status 1 and a hint on
  // how to save a file it can read.
  const Result r = Tool({"validate", ini_});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("unsupported compression 1"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("save it as a 24-bit BMP"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace vx

/*
 * Tests the file helpers: MatchesMask wildcard matching, FindFiles directory listing,
 * DirectoryExists and ExecutablePath. A fixture fills a temporary directory with differently cased
 * files, a hidden file, a subdirectory, a working link and a dangling link, and gives one file a
 * fixed timestamp. The FindFiles tests check sort order, reported sizes, attributes and times.
 * They also check how errors are reported through the optional int pointer, since an empty result
 * alone cannot tell a failure from no matches.
 */
#include "platform/core/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/core/sysutils.h"
#include "tests/platform/core/temp_dir.h"

namespace vx {
namespace {

TEST(Files, MasksMatchStarsAndQuestionMarksIgnoringAsciiCase) {
  struct {
    const char* name;
    const char* mask;
    bool want;
  } cases[] = {
      {"skin.skn", "*.skn", true},
      {"SKIN.SKN", "*.skn", true},
      {"Skin.Skn", "*.SKN", true},
      {"skin.sknx", "*.skn", false},
      {"skin.skn.bak", "*.skn", false},
      {".skn", "*.skn", true},  // '*' also stands for nothing
      {".hidden", "*", true},   // a leading dot is an ordinary character
      {"a.skn", "?.skn", true},
      {"ab.skn", "?.skn", false},
      {".skn", "?.skn", false},
      {"abcabd", "*ab?", true},
      {"aaab", "*aab", true},  // the star has to give back characters
      {"aaaa", "*aab", false},
      {"mississippi", "m*iss*ppi", true},
      {"mississippi", "m*iss*x", false},
      {"a", "a*b", false},
      {"ab", "***a**b**", true},
      {"", "", true},
      {"a", "", false},
      {"", "*", true},
      {"", "?", false},
      {"\xC3\x84.skn", "\xC3\xA4.skn", false},  // only ASCII letters fold
      {"[a].skn", "[a].skn", true},            // no character sets
      {"a.skn", "[a].skn", false},
  };
  // The whole name must match, so "skin.skn.bak" fails "*.skn": the mask is anchored at both ends.
  for (const auto& c : cases) EXPECT_EQ(MatchesMask(c.name, c.mask), c.want) << c.name << " ~ " << c.mask;
}

// Keeps the listing's order, so comparing against a literal vector also checks the sorting.
std::vector<std::string> Names(const std::vector<TSearchRec>& recs) {
  std::vector<std::string> out;
  for (const TSearchRec& r : recs) out.push_back(r.Name);
  return out;
}

// Returns a pointer into recs, which stays valid only while that vector lives; it returns null
// when the name is absent.
const TSearchRec* Find(const std::vector<TSearchRec>& recs, const std::string& name) {
  for (const TSearchRec& r : recs)
    if (r.Name == name) return &r;
  return nullptr;
}

// b.skn (3 bytes, fixed time), A.SKN and a.SKN (5 and 1 bytes), c.txt, a
// directory sub.skn, a hidden .x.skn, a link to b.skn and a dangling link.
class FindFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string b = dir.Write("b.skn", "bbb");
    dir.Write("A.SKN", "AAAAA");
    dir.Write("a.SKN", "a");
    dir.Write("c.txt", "c");
    dir.Write(".x.skn", "");
    ASSERT_EQ(::mkdir((dir / "sub.skn").c_str(), 0700), 0);
    // The link target is relative, so it resolves against the link's own directory.
    ASSERT_EQ(::symlink("b.skn", (dir / "link.skn").c_str()), 0);
    ASSERT_EQ(::symlink("nowhere", (dir / "dead.skn").c_str()), 0);
    // Access and modification times both get the same fixed value in seconds, with zero
    // nanoseconds.
    const timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, b.c_str(), times, 0), 0);
  }
  TTempDir dir;
};

TEST_F(FindFilesTest, ListsMatchingEntriesSortedWithSizesKindsAndTimes) {
  // Start err at -1 so the test proves FindFiles writes 0 on success.
  int err = -1;
  const auto recs = FindFiles(dir.Path(), "*.skn", &err);
  EXPECT_EQ(err, 0);
  // Case ignored, ties in byte order; c.txt does not match.
  EXPECT_EQ(Names(recs),
            (std::vector<std::string>{".x.skn", "A.SKN", "a.SKN", "b.skn", "dead.skn", "link.skn", "sub.skn"}));
  // dead.skn is left out because only its missing directory bit is checked below.
  struct {
    const char* name;
    int64_t size;
    uint32_t attr;
  } want[] = {
      {".x.skn", 0, 0}, {"A.SKN", 5, 0}, {"a.SKN", 1, 0}, {"b.skn", 3, 0}, {"link.skn", 3, 0}, {"sub.skn", 0, faDirectory},
  };
  for (const auto& w : want) {
    const TSearchRec* r = Find(recs, w.name);
    ASSERT_NE(r, nullptr) << w.name;
    EXPECT_EQ(r->Size, w.size) << w.name;
    EXPECT_EQ(r->Attr, w.attr) << w.name;
  }
  EXPECT_EQ(Find(recs, "b.skn")->Time, 1000000000);
  // A link reports the size and time of its target, not of the link itself.
  EXPECT_EQ(Find(recs, "link.skn")->Time, 1000000000);  // the target's
  EXPECT_EQ(Find(recs, "dead.skn")->Attr & faDirectory, 0u);
  // sub.skn was created during SetUp, so its time is later than the fixed one.
  EXPECT_GT(Find(recs, "sub.skn")->Time, 1000000000);
}

TEST_F(FindFilesTest, NeverListsTheDotEntries) {
  // "*" gives 8 entries: seven .skn names plus c.txt. "?" would match "." if dot entries were
  // listed, so an empty result shows they are skipped.
  EXPECT_EQ(Names(FindFiles(dir.Path(), ".*")), (std::vector<std::string>{".x.skn"}));
  EXPECT_EQ(FindFiles(dir.Path(), "*").size(), 8u);
  EXPECT_TRUE(FindFiles(dir.Path(), "?").empty());
}

TEST_F(FindFilesTest, EmptyDirectoryNameIsTheCurrentDirectory) {
  char cwd[4096];
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  // chdir changes the whole process's directory, so it is restored before any expectation runs.
  ASSERT_EQ(::chdir(dir.Path().c_str()), 0);
  int err = -1;
  const auto recs = FindFiles("", "*.txt", &err);
  ASSERT_EQ(::chdir(cwd), 0);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(Names(recs), (std::vector<std::string>{"c.txt"}));
}

// An empty listing and a failure both give an empty list; only the error tells.
TEST_F(FindFilesTest, FailureIsReportedThroughTheErrorCode) {
  ASSERT_EQ(::mkdir((dir / "locked").c_str(), 0700), 0);
  dir.Write("locked/inside.skn", "x");
  // Mode 0 makes the directory unreadable, so listing it should fail with EACCES.
  ASSERT_EQ(::chmod((dir / "locked").c_str(), 0), 0);
  struct {
    std::string directory;
    int error;
  } cases[] = {
      {dir.Path(), 0},  // nothing matches: not a failure
      {dir / "missing", ENOENT},
      {dir / "c.txt", ENOTDIR},
      {dir / "dead.skn", ENOENT},
      {dir / "locked", EACCES},
  };
  // The superuser can read a mode-0 directory, so the EACCES case is skipped in that case.
  const bool root = ::geteuid() == 0;  // reads every directory whatever its mode
  for (const auto& c : cases) {
    if (root && c.error == EACCES) continue;
    int err = -1;
    // "*.none" matches nothing, so only err separates success from each failure.
    EXPECT_TRUE(FindFiles(c.directory, "*.none", &err).empty()) << c.directory;
    EXPECT_EQ(err, c.error) << c.directory;
    if (c.error != 0) {
      // Without an error pointer, failure must still give an empty list.
      EXPECT_TRUE(FindFiles(c.directory, "*").empty()) << c.directory;  // also without an error pointer
    }
  }
}

TEST_F(FindFilesTest, DirectoryExistsFollowsLinks) {
  ASSERT_EQ(::symlink("sub.skn", (dir / "dirlink").c_str()), 0);
  struct {
    std::string path;
    bool want;
  } cases[] = {
      {dir.Path(), true},       {dir / "sub.skn", true}, {dir / "dirlink", true}, {dir / "b.skn", false},
      {dir / "missing", false}, {dir / "dead.skn", false}, {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(DirectoryExists(c.path), c.want) << c.path;
}

TEST(Files, ExecutablePathIsThisProgram) {
  const std::string exe = ExecutablePath();
  ASSERT_FALSE(exe.empty());
  EXPECT_EQ(exe[0], '/');
  EXPECT_EQ(ExtractFileName(exe), "vx_core_tests");
  EXPECT_TRUE(DirectoryExists(ExtractFileDir(exe)));
  struct stat a, b;
  ASSERT_EQ(::stat(exe.c_str(), &a), 0);
  // The path must name the same file as /proc/self/exe, which is checked by comparing inode and
  // device.
  ASSERT_EQ(::stat("/proc/self/exe", &b), 0);
  EXPECT_EQ(a.st_ino, b.st_ino);
  EXPECT_EQ(a.st_dev, b.st_dev);
}

}  // namespace
}  // namespace vx

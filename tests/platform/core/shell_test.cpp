#include "platform/core/shell.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/sysutils.h"
#include "tests/platform/core/temp_dir.h"

namespace vx {
namespace {

TEST(ShellOpen, HookReceivesEveryCallVerbatim) {
  std::vector<std::string> calls;
  bool answer = true;
  TShellOpenHook previous = SetShellOpenHook([&](const std::string& target) {
    calls.push_back(target);
    return answer;
  });
  EXPECT_FALSE(previous);  // the real opener is the default
  EXPECT_TRUE(ShellOpen("https://example.org/a b?x=1&y=2"));
  EXPECT_TRUE(ShellOpen("-v"));  // not rewritten for the hook
  answer = false;
  EXPECT_FALSE(ShellOpen("mailto:someone@example.org"));
  EXPECT_FALSE(ShellOpen(""));
  EXPECT_EQ(calls, (std::vector<std::string>{"https://example.org/a b?x=1&y=2", "-v", "mailto:someone@example.org", ""}));
  EXPECT_TRUE(SetShellOpenHook(previous));  // hands back the recorder
}

bool NoChildren() {
  errno = 0;
  return ::waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

bool WaitFor(const std::string& file) {
  for (int i = 0; i < 400; ++i) {
    if (FileExists(file)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  return false;
}

std::string ReadFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// PATH names only the fixture's directories, so the real opener is never run.
class ShellOpenPath : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* p = std::getenv("PATH");
    hadPath_ = p != nullptr;
    if (p) oldPath_ = p;
    ASSERT_EQ(::mkdir((dir / "empty").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir((dir / "noexec").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir((dir / "bin").c_str(), 0700), 0);
    dir.Write("noexec/xdg-open", "#!/bin/sh\n: > \"" + (dir / "noexec-ran") + "\"\n");
    ASSERT_EQ(::chmod((dir / "noexec/xdg-open").c_str(), 0600), 0);
    // Records its arguments, then waits to be released (at most ten seconds).
    const std::string d = dir.Path();
    dir.Write("bin/xdg-open",
              "#!/bin/sh\n"
              "PATH=/usr/bin:/bin\n"
              "printf '%s\\n' \"$#\" \"$1\" > '" + d + "/args.tmp' && mv '" + d + "/args.tmp' '" + d + "/args'\n"
              "i=0\n"
              "while [ ! -e '" + d + "/release' ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done\n"
              ": > '" + d + "/done'\n");
    ASSERT_EQ(::chmod((dir / "bin/xdg-open").c_str(), 0700), 0);
    ASSERT_TRUE(NoChildren());
  }
  void TearDown() override {
    if (hadPath_) {
      ::setenv("PATH", oldPath_.c_str(), 1);
    } else {
      ::unsetenv("PATH");
    }
  }
  void SetPath(const std::string& path) { ::setenv("PATH", path.c_str(), 1); }

  TTempDir dir;
  std::string oldPath_;
  bool hadPath_ = false;
};

// The target reaches the opener as one argument that no shell has read; the
// call returns while the opener still runs, and leaves no child to reap. The
// PATH search goes on past a directory without it and a file that cannot run.
TEST_F(ShellOpenPath, StartsTheOpenerDetachedWithTheTargetAsOneArgument) {
  SetPath((dir / "empty") + ":" + (dir / "noexec") + ":" + (dir / "bin"));
  const std::string url = "https://example.org/a b?x=1&y=$(id) `id` 'q' \"w\"; exit 3";
  const std::string mail = "mailto:someone@example.org?subject=Hello there";
  struct {
    std::string target, arg;
  } cases[] = {
      {url, url},
      {mail, mail},
      {"-v", "./-v"},  // cannot read as an option
  };
  for (const auto& c : cases) {
    for (const char* f : {"args", "release", "done"}) ::unlink((dir / f).c_str());
    EXPECT_TRUE(ShellOpen(c.target)) << c.target;
    EXPECT_FALSE(FileExists(dir / "done")) << "the call waited for the opener: " << c.target;
    EXPECT_TRUE(NoChildren()) << c.target;
    ASSERT_TRUE(WaitFor(dir / "args")) << c.target;
    EXPECT_EQ(ReadFile(dir / "args"), "1\n" + c.arg + "\n");
    dir.Write("release", "");
    ASSERT_TRUE(WaitFor(dir / "done")) << c.target;
  }
  EXPECT_FALSE(FileExists(dir / "noexec-ran"));
}

TEST_F(ShellOpenPath, FailsWhenTheOpenerCannotBeStarted) {
  struct {
    std::string path;
  } cases[] = {
      {dir / "empty"},
      {dir / "noexec"},
      {(dir / "empty") + "::" + (dir / "missing")},  // an empty entry is the current directory
  };
  for (const auto& c : cases) {
    SetPath(c.path);
    EXPECT_FALSE(ShellOpen("https://example.org/")) << c.path;
    EXPECT_TRUE(NoChildren()) << c.path;
  }
  SetPath(dir / "bin");
  EXPECT_FALSE(ShellOpen(""));  // nothing to open
  EXPECT_TRUE(NoChildren());
  EXPECT_FALSE(FileExists(dir / "args"));
}

}  // namespace
}  // namespace vx

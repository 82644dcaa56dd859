// Choosing where a program runs: the options that conflict, and what happens
// without an X11 display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/backend/app/app_main.h"

namespace vx::test {
namespace {

// Sets an environment variable for a scope (nullopt: unset) and puts it back.
class TEnv {
 public:
  TEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* v = std::getenv(name)) old_ = v;
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  ~TEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

int RunWith(std::vector<std::string> args, bool* created = nullptr) {
  TProgram p;
  p.Name = "prog";
  p.CreateForms = [created] {
    if (created) *created = true;
  };
  std::vector<char*> argv{const_cast<char*>("prog")};
  for (std::string& a : args) argv.push_back(a.data());
  return RunProgram(int(argv.size()), argv.data(), p);
}

bool Built(const std::string& backend) {
  const auto names = OnScreenBackendNames();
  return std::find(names.begin(), names.end(), backend) != names.end();
}

TEST(ProgramOptions, WhereTheProgramRuns) {
  struct Case {
    std::vector<std::string> args;
    std::optional<std::string> display, wayland;
    int status;
    const char* says;  // part of what goes to stderr
    const char* needs = nullptr;  // the backend the case is about (not built: skipped)
  } cases[] = {
      {{"--virtual-screen", "--png", "x.png"}, ":99", {}, 2, "--virtual-screen applies"},
      {{"--script", "s.txt", "--virtual-screen"}, ":99", {}, 2, "--virtual-screen applies"},
      {{}, {}, {}, 1, "no display"},
      {{"--virtual-screen"}, {}, {}, 1, "no display"},
      // A Wayland session without its X11 server: said, not guessed.
      {{}, {}, "wayland-0", 1, "Xwayland", "x11"},
      // An X server that does not answer.
      {{}, ":7777", {}, 1, "cannot open the display :7777", "x11"},
  };
  for (const Case& c : cases) {
    if (c.needs && !Built(c.needs)) continue;
    TEnv d("DISPLAY", c.display), w("WAYLAND_DISPLAY", c.wayland);
    bool created = false;
    testing::internal::CaptureStderr();
    const int status = RunWith(c.args, &created);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, c.status) << c.says;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    EXPECT_FALSE(created) << c.says;
  }
}

// A program built without a backend of the kind asked for says so and what
// it can do instead.
TEST(ProgramOptions, MissingBackendsAreNamed) {
  struct Case {
    std::vector<std::string> args;
    bool applies;
    const char* says;
  } cases[] = {
      {{}, OnScreenBackendNames().empty(), "built without a display backend (X11 or SDL2)"},
      {{"--virtual-screen"}, !Built("sdl2") && !OnScreenBackendNames().empty(), "built without the virtual screen"},
  };
  for (const Case& c : cases) {
    if (!c.applies) continue;
    TEnv d("DISPLAY", ":7777"), w("WAYLAND_DISPLAY", std::nullopt);
    bool created = false;
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunWith(c.args, &created), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    EXPECT_FALSE(created);
  }
}

}  // namespace
}  // namespace vx::test

// The demonstration program under a long random script: moves, clicks, double
// clicks, drags, the wheel, keys (Alt+Space, Escape, now and then Alt+F4) and
// typing, on the frame and on the workspace (the ribbon's tabs and buttons,
// the File menu and its pages, the gallery's drop-down, the combos, the skin
// buttons and the dialogs they open), generated from a seed around the window's place and run through
// `Project1 --script` as its own process, so that the sanitizers of the test
// build report at its exit. Every run must end with status 0 and nothing on
// stderr (no sanitizer report, no leak, no exception); a run either reaches
// its final dump, which must list the main window, or ends through a command
// that can close the program, and the rest of the script then runs in a new
// process.
//
// VX_SOAK_EVENTS=N and VX_SOAK_SEED=S run a longer soak by hand:
//   VX_SOAK_EVENTS=10000 build/test/tests/demo/vx_demo_soak_tests
// The scripts and outputs stay in VX_TEST_OUT_DIR/soak/ for a failing run.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct TRectI {
  int L = 0, T = 0, R = 0, B = 0;
};

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The script generator. Points fall mostly on and around the window (its
// caption, buttons, edges and corners, where the frame does its work), some
// on the caption of the maximized window, some anywhere; clicks in the
// task-bar strip fall mostly on the program's button at its left end, which
// brings a minimized program back (and minimizes the active one). The program stays alive
// most of the time: the close button is no target, typed text has no 'c' (the
// system menu's "&Close"), double clicks miss the system-menu icons, and Alt+F4
// comes about once in 10000 events. Some events are short sequences: a press,
// move and release; a choice from the system menu.
class TSoakScript {
 public:
  TSoakScript(uint32_t seed, int screenW, int screenH, int taskBar, TRectI window)
      : rng_(seed), w_(screenW), h_(screenH), bar_(taskBar), win_(window) {}

  std::vector<std::string> Generate(int events, const std::string& dir) {
    std::vector<std::string> out;
    for (int i = 0; i < events; ++i) Event(out, dir);
    return out;
  }

 private:
  int Int(int lo, int hi) { return lo + int(rng_() % uint32_t(hi - lo + 1)); }
  bool Chance(int perThousand) { return Int(0, 999) < perThousand; }
  template <class T, size_t N>
  const T& Pick(const T (&a)[N]) {
    return a[size_t(Int(0, int(N) - 1))];
  }

  static std::string Xy(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
  // Each number is drawn in a statement of its own (the order of function
  // arguments is unspecified), so that a seed gives the same script whatever
  // the compiler.
  std::string PtIn(int l, int t, int r, int b) {
    const int x = Int(l, r);
    const int y = Int(t, b);
    return Xy(x, y);
  }

  // `quiet`: no point on the system-menu icons, where a double click closes
  // the window.
  std::string Pt(bool quiet = false) {
    const int k = Int(0, 99);
    int x = 0, y = 0;
    const TRectI& r = win_;
    if (k < 25) {
      // The frame's working places of the window as first shown.
      const int cy = r.T + 12;
      const std::pair<int, int> spots[] = {
          {r.L + 15, r.T + 14},               // system-menu icon
          {Int(r.R - 100, r.R - 34), cy},     // minimize and maximize buttons
          {(r.L + r.R) / 2, cy},              // caption
          {r.L, (r.T + r.B) / 2},             // edges
          {r.R - 1, (r.T + r.B) / 2},
          {(r.L + r.R) / 2, r.B - 1},
          {r.L, r.T},                         // corners
          {r.R - 1, r.B - 1},
          {r.L, r.B - 1},
      };
      std::tie(x, y) = spots[Int(quiet ? 1 : 0, int(std::size(spots)) - 1)];
      x += Int(-3, 3);
      y += Int(-3, 3);
    } else if (k < 50) {
      // The workspace's controls, relative to the window as first shown: the
      // File button, the tabs, the right-end buttons, the skin buttons, the
      // group's dialog button, the animation buttons, the gallery and its drop
      // button, the combos, the images menu's arrow, the File menu's items
      // and its page area.
      static const std::pair<int, int> kWorkspace[] = {
          {40, 43},   {108, 43},  {175, 43},  {270, 43},  {586, 43},  {608, 43},  {47, 98},
          {119, 98},  {191, 98},  {224, 146}, {341, 78},  {340, 118}, {236, 125}, {46, 96},
          {150, 96},  {320, 83},  {465, 83},  {155, 143}, {60, 100},  {40, 76},   {40, 115},
          {40, 157},  {40, 199},  {40, 238},  {40, 266},  {40, 305},  {40, 344},  {40, 372},
          {300, 130}, {380, 200}, {450, 300}, {250, 420}};
      const auto& [dx, dy] = Pick(kWorkspace);
      x = r.L + dx + Int(-4, 4);
      y = r.T + dy + Int(-4, 4);
    } else if (k < 70) {
      x = Int(r.L - 10, r.R + 10);
      y = Int(r.T - 10, r.B + 10);
    } else if (k < 85) {
      // The caption of the maximized window, short of its close button.
      x = Int(quiet ? 40 : 0, w_ - 40);
      y = Int(0, 28);
    } else {
      x = Int(-20, w_ + 20);
      y = Int(-20, h_ + 20);
    }
    return Xy(x, y);
  }

  void Event(std::vector<std::string>& out, const std::string& dir) {
    static const char* const kKeys[] = {
        "Escape", "Escape", "Enter",  "Up",      "Down",     "Down",  "Left", "Right", "Home",
        "End",    "PageUp", "PageDown", "Tab",   "Shift+Tab", "Space", "F10",  "Shift+F10", "F1",
        "N",      "X",      "S",      "A",       "7",        "Backspace", "Delete", "Alt+N", "Alt+X",
        "Ctrl+F4", "Ctrl+Tab", "Alt+Down",
    };
    static const int kWaits[] = {1, 10, 50, 100, 300, 600, 1000};
    static const char* const kWheel[] = {"120", "-120", "240", "-360", "1", "-1"};
    static const char kChars[] = "abdefXYZ 012#!@";
    const int k = Int(0, 999);
    if (k < 220) {
      out.push_back("move " + Pt());
    } else if (k < 340) {
      out.push_back("click " + Pt());
    } else if (k < 380) {
      out.push_back("click " + Pt() + " right");
    } else if (k < 390) {
      out.push_back("click " + Pt() + " middle");
    } else if (k < 430) {
      out.push_back("dblclick " + Pt(true));
    } else if (k < 500) {
      const std::string from = Pt(), to = Pt();
      out.push_back("drag " + from + " " + to + " " + std::to_string(Int(1, 12)));
    } else if (k < 520) {
      // A press, a move and a release; a key between them reaches the move /
      // size loop when the press was on the frame.
      static const char* const kLoopKeys[] = {"Escape", "Enter", "Left", "Right", "Up", "Down"};
      const char* b = Chance(500) ? "left" : "right";
      out.push_back(std::string("down ") + b);
      out.push_back("move " + Pt());
      if (Chance(300)) out.push_back(std::string("key ") + Pick(kLoopKeys));
      out.push_back(std::string("up ") + b);
    } else if (k < 526) {
      // A press or a release alone: the buttons need not come in pairs.
      static const char* const kButtonOps[] = {"down left", "down right", "up left", "up right", "down middle"};
      out.push_back(Pick(kButtonOps));
    } else if (k < 560) {
      out.push_back(std::string("wheel ") + Pick(kWheel));
    } else if (k < 580) {
      out.push_back("key Alt+Space");
    } else if (k < 620) {
      // A choice from the system menu: its window commands and the demo's
      // options. Down passes the disabled header and the separators; going
      // no further than five items keeps clear of Close in the normal state.
      out.push_back("key Alt+Space");
      for (int n = Int(0, 5); n > 0; --n) out.push_back("key Down");
      const int how = Int(0, 9);
      if (how < 6) out.push_back("key Enter");
      else if (how < 8) out.push_back("key Escape");
      else out.push_back("click " + PtIn(win_.L + 20, win_.T + 26, win_.L + 200, win_.T + 180));
    } else if (k < 780) {
      out.push_back(std::string("key ") + (Int(0, 1599) == 0 ? "Alt+F4" : Pick(kKeys)));
    } else if (k < 820) {
      std::string text;
      for (int n = Int(1, 8); n > 0; --n) text += kChars[Int(0, int(sizeof kChars) - 2)];
      out.push_back("type " + text);
    } else if (k < 950) {
      out.push_back("wait " + std::to_string(Pick(kWaits)));
    } else if (k < 985) {
      out.push_back("click " + (Chance(800) ? PtIn(4, h_ - bar_ + 4, 170, h_ - 5) : PtIn(0, h_ - bar_, w_ - 1, h_ - 1)));
    } else if (k < 997) {
      out.push_back("dump " + dir + "/mid.txt");
    } else {
      out.push_back("shot " + dir + "/mid.png");
    }
  }

  std::mt19937 rng_;
  int w_, h_, bar_;
  TRectI win_;
};

struct TRun {
  int Status = -1;  // exit status, or -1 when it did not exit normally
  int Signal = 0;
  bool TimedOut = false;
  std::string Out, Err;
};

// Runs Project1 with the script and waits at most `limit`.
TRun RunProject1(const fs::path& script, const std::string& size, const fs::path& outBase,
                 std::chrono::seconds limit) {
  TRun run;
  const std::string outFile = outBase.string() + ".out", errFile = outBase.string() + ".err";
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The leak check runs at exit whatever the caller's sanitizer options say.
  std::vector<std::string> env;
  std::string asan = "ASAN_OPTIONS=detect_leaks=1";
  for (char** e = environ; *e; ++e) {
    const std::string v = *e;
    if (v.rfind("ASAN_OPTIONS=", 0) == 0) asan = v + ":detect_leaks=1";
    else env.push_back(v);
  }
  env.push_back(asan);
  std::vector<char*> envp;
  for (std::string& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::string prog = VX_PROJECT1, a1 = "--script", a2 = script.string(), a3 = "--size", a4 = size;
  char* argv[] = {prog.data(), a1.data(), a2.data(), a3.data(), a4.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, prog.c_str(), &fa, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) {
    run.Err = "cannot start " + prog + ": " + std::strerror(rc);
    return run;
  }
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int st = 0;
  for (;;) {
    const pid_t w = waitpid(pid, &st, WNOHANG);
    if (w == pid) break;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &st, 0);
      run.TimedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (!run.TimedOut && WIFEXITED(st)) run.Status = WEXITSTATUS(st);
  if (WIFSIGNALED(st)) run.Signal = WTERMSIG(st);
  run.Out = ReadFile(outFile);
  run.Err = ReadFile(errFile);
  return run;
}

// The rectangle of the first top-level line of a dump naming the demo's form.
bool MainWindowRect(const std::string& dump, TRectI& r) {
  for (const std::string& line : Lines(dump)) {
    if (line.rfind("TForm1 ", 0) != 0) continue;
    const size_t q = line.find("\" ");
    if (q == std::string::npos) return false;
    return std::sscanf(line.c_str() + q + 2, "%d,%d,%d,%d", &r.L, &r.T, &r.R, &r.B) == 4;
  }
  return false;
}

int EnvInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

struct TSoakCase {
  const char* name;
  uint32_t seed;
  int width, height;
  int events;
};

void PrintTo(const TSoakCase& c, std::ostream* os) { *os << c.name; }

class DemoSoak : public ::testing::TestWithParam<TSoakCase> {};

TEST_P(DemoSoak, RandomInputLeavesTheProgramSound) {
  const TSoakCase& c = GetParam();
  const int events = EnvInt("VX_SOAK_EVENTS", c.events);
  const uint32_t seed = uint32_t(EnvInt("VX_SOAK_SEED", int(c.seed)));
  const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
  const fs::path dir = fs::path(VX_TEST_OUT_DIR) / "soak" / c.name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  const auto started = std::chrono::steady_clock::now();

  // Where the window shows first: the generator aims at its frame.
  std::ofstream(dir / "probe.txt") << "dump " << (dir / "probe_dump.txt").string() << "\n";
  const TRun probe = RunProject1(dir / "probe.txt", size, dir / "probe", std::chrono::seconds(120));
  ASSERT_EQ(probe.Status, 0) << probe.Err;
  TRectI window;
  ASSERT_TRUE(MainWindowRect(ReadFile(dir / "probe_dump.txt"), window)) << ReadFile(dir / "probe_dump.txt");

  const std::string finalDump = (dir / "final.txt").string();
  std::vector<std::string> script = TSoakScript(seed, c.width, c.height, 40, window).Generate(events, dir.string());
  script.push_back("dump " + finalDump);

  // The commands through which the program can end: a closing click or key,
  // a press completing a double click on the system-menu icon, typed
  // accelerators of an open menu.
  auto canClose = [](const std::string& cmd) {
    for (const char* quiet : {"move ", "wheel ", "wait ", "dump ", "shot "})
      if (cmd.rfind(quiet, 0) == 0) return false;
    return true;
  };

  size_t from = 0;
  int runs = 0, closes = 0;
  while (from < script.size()) {
    ++runs;
    const fs::path part = dir / ("run" + std::to_string(runs) + ".txt");
    {
      std::ofstream s(part);
      for (size_t i = from; i < script.size(); ++i) s << script[i] << "\n";
    }
    const size_t left = script.size() - from;
    const TRun run = RunProject1(part, size, dir / ("run" + std::to_string(runs)),
                                 std::chrono::seconds(120 + left / 20));
    const std::string where = "script " + part.string() + " (seed " + std::to_string(seed) + ")";
    ASSERT_FALSE(run.TimedOut) << "hangs: " << where;
    ASSERT_EQ(run.Signal, 0) << "killed by signal " << run.Signal << ": " << where << "\n" << run.Err;
    ASSERT_EQ(run.Status, 0) << where << "\n" << run.Err;
    ASSERT_EQ(run.Err, "") << where;
    const std::vector<std::string> out = Lines(run.Out);
    ASSERT_FALSE(out.empty()) << where;
    int line = 0;
    if (std::sscanf(out.back().c_str(), "application ended at line %d", &line) == 1) {
      ASSERT_GE(line, 1) << where;
      ASSERT_LE(size_t(line), left) << where;
      const std::string& cmd = script[from + size_t(line) - 1];
      ASSERT_TRUE(canClose(cmd)) << "ended at '" << cmd << "', line " << line << " of " << where;
      ++closes;
      from += size_t(line);
      continue;
    }
    // It reached the end: the final dump answered and lists the main window.
    ASSERT_EQ(out.back(), finalDump) << where;
    TRectI r;
    EXPECT_TRUE(MainWindowRect(ReadFile(finalDump), r)) << ReadFile(finalDump);
    break;
  }
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("soak %s: %d events, seed %u, %s: %d run(s), %d ended by a close, %.1f s\n", c.name, events, seed,
              size.c_str(), runs, closes, secs);
  // A soak that keeps closing the program tests little; the generator is
  // made to keep it alive most of the time.
  EXPECT_LE(closes, 3 + events / 400) << "the program ended too often";
}

// The window fits the screen; on 640 x 480 it is larger than the work area.
INSTANTIATE_TEST_SUITE_P(Demo, DemoSoak,
                         ::testing::Values(TSoakCase{"screen1024", 1601, 1024, 720, 3000},
                                           TSoakCase{"screen640", 2417, 640, 480, 2000}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

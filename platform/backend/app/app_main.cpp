#include "platform/backend/app/app_main.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/backend/app/dump.h"
#include "platform/backend/app/script.h"
#include "platform/backend/headless/headless.h"
#include "platform/core/exceptions.h"
#include "platform/framework/forms.h"
#ifdef VX_HAVE_SDL
#include "platform/backend/sdl/sdl_backend.h"
#endif

namespace vx {

namespace {

constexpr const char* kCommonHelp =
    "  --png FILE            render headless: show the main window and write the screen as PNG\n"
    "  --script FILE         run an input script headless on the manual clock, then close\n"
    "  --size WxH            screen size of headless runs (default 1024x720)\n"
    "  --help                this text\n"
    "Without --png or --script the program opens on the display.\n";

void PrintHelp(const TProgram& p) {
  std::printf("usage: %s [options]\n%s%s", p.Name.c_str(), kCommonHelp, p.OptionsHelp.c_str());
}

int Usage(const TProgram& p, const std::string& what) {
  std::fprintf(stderr, "%s: %s\n(try %s --help)\n", p.Name.c_str(), what.c_str(), p.Name.c_str());
  return 2;
}

bool ParseSize(const std::string& s, int& w, int& h) {
  const size_t x = s.find_first_of("xX");
  if (x == std::string::npos) return false;
  char* end = nullptr;
  const long a = std::strtol(s.c_str(), &end, 10);
  if (end != s.c_str() + x) return false;
  const long b = std::strtol(s.c_str() + x + 1, &end, 10);
  if (*end != 0 || x + 1 == s.size()) return false;
  if (a < 64 || b < 64 || a > 8192 || b > 8192) return false;
  w = int(a);
  h = int(b);
  return true;
}

// Frees what the program left: every form, then the main-form mark.
void CloseProgram() {
  while (Screen->FormCount() > 0) delete Screen->Forms(0);
  Application->SetMainForm(nullptr);
}

void PostCloseMainForm() {
  TCustomForm* f = Application->MainForm();
  if (f && f->HandleAllocated()) PostMessage(f->Handle(), WM_CLOSE);
  else Application->Terminate();
}

// The screen's task-bar strip: inside a monitor, below (or beside) its work
// area.
bool InTaskBarStrip(TPoint p) {
  MONITORINFO mi;
  const HMONITOR mon = MonitorFromPoint(p, MONITOR_DEFAULTTONULL);
  if (!mon || !GetMonitorInfo(mon, &mi)) return false;
  return mi.rcMonitor.Contains(p) && !mi.rcWork.Contains(p);
}

// A left click in the task-bar strip while the program is minimized brings it
// back, as a click on its task-bar button does; without it nothing in a script
// could restore a minimized program.
void RestoreFromTaskBar(const TScriptCommand& c) {
  const bool leftClick = (c.Op == TScriptOp::Click && c.Button == 0) || c.Op == TScriptOp::DblClick;
  if (!leftClick || !InTaskBarStrip(c.P1) || !Application->IsMinimized()) return;
  TCustomForm* f = Application->MainForm();
  if (f && f->HandleAllocated()) PostMessage(f->Handle(), WM_SYSCOMMAND, SC_RESTORE);
}

// How long a --png run lets the shown program run before the picture.
constexpr uint32_t kPngSettleMs = 500;

int RunPng(const std::string& png, const TProgram& p, int w, int h) {
  THeadlessScreen screen(w, h);
  p.CreateForms();
  if (TCustomForm* f = Application->MainForm()) f->Show();
  // Let what runs on showing (a fade-in) finish on the manual clock.
  screen.RunFor(kPngSettleMs);
  if (p.PngScene) p.PngScene(screen);
  screen.Pump();
  int status = 0;
  try {
    screen.WriteScreenPng(png);
    std::printf("wrote %s\n", png.c_str());
  } catch (const Exception& e) {
    std::fprintf(stderr, "%s: %s\n", p.Name.c_str(), e.Message().c_str());
    status = 1;
  }
  CloseProgram();
  return status;
}

#ifdef VX_HAVE_SDL
TSdlBackend* g_onScreen = nullptr;
#endif

int RunOnScreen(const TProgram& p) {
  const char* x11 = std::getenv("DISPLAY");
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  if ((!x11 || !*x11) && (!wl || !*wl)) {
    std::fprintf(stderr,
                 "%s: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set);\n"
                 "run it with --png FILE to render it headless, or --script FILE\n",
                 p.Name.c_str());
    return 1;
  }
#ifdef VX_HAVE_SDL
  TSdlBackend sdl(p.Name, p.Width, p.Height);
  if (!sdl.Ok()) {
    std::fprintf(stderr, "%s: cannot open a window: %s\n", p.Name.c_str(), sdl.Error().c_str());
    return 1;
  }
  g_onScreen = &sdl;
  p.CreateForms();
  if (p.OnScreenStarted) p.OnScreenStarted();
  Application->Run();
  CloseProgram();
  g_onScreen = nullptr;
  return 0;
#else
  std::fprintf(stderr, "%s: built without a display backend; use --png FILE or --script FILE\n", p.Name.c_str());
  return 1;
#endif
}

}  // namespace

bool WriteHostWindowPng(const std::string& path) {
#ifdef VX_HAVE_SDL
  if (!g_onScreen) return false;
  g_onScreen->Present();
  return g_onScreen->SaveWindowPng(path);
#else
  (void)path;
  return false;
#endif
}

int RunScriptFile(const std::string& file, const TProgram& p, int w, int h) {
  std::vector<TScriptCommand> cmds;
  try {
    cmds = LoadScript(file);
  } catch (const EScriptError& e) {
    std::fprintf(stderr, "%s\n", e.Message().c_str());
    return 2;
  }
  THeadlessScreen screen(w, h);
  p.CreateForms();
  size_t next = 0;
  int lastLine = 0;
  bool closing = false;
  int status = 0;
  // The script advances whenever the program is idle: everything pending is
  // done, inside whichever loop runs (a menu's, a modal form's). Each step
  // queues the input of one command; shot and dump happen at once.
  SetWaitHook([&]() -> bool {
    if (status != 0) return false;
    while (next < cmds.size()) {
      const TScriptCommand& c = cmds[next++];
      lastLine = c.Line;
      if (c.Op == TScriptOp::Shot || c.Op == TScriptOp::Dump) {
        try {
          if (c.Op == TScriptOp::Shot) {
            screen.WriteScreenPng(c.Text);
          } else {
            std::ofstream out(c.Text, std::ios::binary);
            if (!out) throw EFOpenError("Cannot create file \"" + c.Text + "\"");
            WriteScreenDump(out);
            if (!out) throw EWriteError("Cannot write file \"" + c.Text + "\"");
          }
          std::printf("%s\n", c.Text.c_str());
          std::fflush(stdout);
        } catch (const Exception& e) {
          std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), c.Line, e.Message().c_str());
          status = 1;
          return false;
        }
        continue;
      }
      InjectScriptCommand(c);
      RestoreFromTaskBar(c);
      return true;
    }
    if (!closing) {
      closing = true;
      PostCloseMainForm();
      return true;
    }
    return false;
  });
  Application->Run();
  SetWaitHook([] { return false; });
  if (status == 0 && !closing) std::printf("application ended at line %d\n", lastLine);
  CloseProgram();
  return status;
}

int RunProgram(int argc, char** argv, const TProgram& p) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string png, script;
  int w = 1024, h = 720;
  bool sizeGiven = false;
  for (size_t i = 0; i < args.size();) {
    const std::string& a = args[i];
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size()) return nullptr;
      (void)what;
      return &args[i + 1];
    };
    if (a == "--help" || a == "-h") {
      PrintHelp(p);
      return 0;
    }
    if (a == "--png" || a == "--script" || a == "--size") {
      const std::string* v = value(a.c_str());
      if (!v) return Usage(p, a + " needs a value");
      if (a == "--png") png = *v;
      else if (a == "--script") script = *v;
      else if (!ParseSize(*v, w, h)) return Usage(p, "--size takes WxH, 64 to 8192 each (e.g. 1024x720)");
      else sizeGiven = true;
      i += 2;
      continue;
    }
    if (p.Option) {
      const int used = p.Option(std::vector<std::string>(args.begin() + long(i), args.end()));
      if (used > 0) {
        i += size_t(used);
        continue;
      }
    }
    return Usage(p, "unknown option '" + a + "'");
  }
  if (!png.empty() && !script.empty()) return Usage(p, "--png and --script cannot be combined");
  if (!sizeGiven && png.empty() && script.empty()) {
    w = p.Width;
    h = p.Height;
  }
  if (!script.empty()) return RunScriptFile(script, p, w, h);
  if (!png.empty()) return RunPng(png, p, sizeGiven ? w : p.Width, sizeGiven ? h : p.Height);
  if (sizeGiven) return Usage(p, "--size applies to --png and --script");
  return RunOnScreen(p);
}

}  // namespace vx

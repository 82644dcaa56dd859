#include "platform/backend/app/app_main.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend/app/dump.h"
#include "platform/backend/app/script.h"
#include "platform/backend/headless/headless.h"
#include "platform/core/exceptions.h"
#include "platform/framework/forms.h"
#include "platform/gfx/surface_png.h"
#ifdef VX_HAVE_SDL
#include <SDL.h>

#include "platform/backend/sdl/sdl_backend.h"
#endif
#ifdef VX_HAVE_X11
#include "platform/backend/x11/x11_backend.h"
#endif

namespace vx {

namespace {

constexpr const char* kCommonHelp =
    "  --png FILE            render headless: show the main window and write the screen as PNG\n"
    "  --script FILE         run an input script headless on the manual clock, then close\n"
    "  --size WxH            screen size of headless runs (default 1024x720)\n"
    "  --virtual-screen      on the display: every window inside one window (a virtual screen)\n"
    "  --help                this text\n"
    "Without --png or --script the program opens its windows on the X11 display ($DISPLAY).\n";

void PrintHelp(const TProgram& p) {
  std::string built;
  for (const std::string& name : OnScreenBackendNames()) built += (built.empty() ? "" : ", ") + name;
  std::printf("usage: %s [options]\n%s%s", p.Name.c_str(), kCommonHelp, p.OptionsHelp.c_str());
  std::printf("Display backends built: %s\n", built.empty() ? "none (headless runs only)" : built.c_str());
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

// How long a --png run lets the shown program run before the picture.
constexpr uint32_t kPngSettleMs = 500;

// Creates the program's forms; a form that cannot be made (a skin that does
// not load, say) ends the program with its message and status 1 instead of
// an uncaught exception.
bool CreateForms(const TProgram& p) {
  try {
    p.CreateForms();
    return true;
  } catch (const Exception& e) {
    std::fprintf(stderr, "%s: %s\n", p.Name.c_str(), e.Message().c_str());
  }
  CloseProgram();
  return false;
}

int RunPng(const std::string& png, const TProgram& p, int w, int h) {
  THeadlessScreen screen(w, h);
  if (!CreateForms(p)) return 1;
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

// Runs the program's forms on the installed backend until the application
// ends; false when they could not be made.
bool RunForms(const TProgram& p) {
  if (!CreateForms(p)) return false;
  if (p.OnScreenStarted) p.OnScreenStarted();
  Application->Run();
  CloseProgram();
  return true;
}

// What the running backend shows, as PNG (WriteHostWindowPng); empty when no
// backend shows the program.
std::function<bool(const std::string&)> g_hostPng;

// While a backend runs the program, WriteHostWindowPng asks it.
struct THostPng {
  explicit THostPng(std::function<bool(const std::string&)> write) { g_hostPng = std::move(write); }
  ~THostPng() { g_hostPng = nullptr; }
};

#ifdef VX_HAVE_X11
// Every window of the program a window of the X11 display.
int RunOnX11(const TProgram& p, const std::function<bool()>& runForms) {
  const char* display = std::getenv("DISPLAY");
  TX11Options options;
  options.ClassName = p.Name;
  TX11Backend x(options);
  if (!x.Ok()) {
    std::fprintf(stderr,
                 "%s: cannot open the display %s: %s;\nrun it with --png FILE to render it headless, or "
                 "--script FILE\n",
                 p.Name.c_str(), display ? display : "", x.Error().c_str());
    return 1;
  }
  // What the X server shows of the main form's rectangle.
  THostPng png([&x](const std::string& path) {
    FlushDisplay();
    x.Sync();
    TSurfacePtr screen = x.CaptureScreen();
    TCustomForm* f = Application->MainForm();
    TRect r{0, 0, screen ? screen->Width() : 0, screen ? screen->Height() : 0};
    if (f && f->HandleAllocated()) {
      TRect wr;
      GetWindowRect(f->Handle(), &wr);
      r = IntersectRect(r, wr);
    }
    if (!screen || r.IsEmpty()) return false;
    auto part = TSurface::Create(r.Width(), r.Height(), TPixelFormat::pf32bit);
    for (int y = 0; y < r.Height(); ++y)
      std::copy(screen->Row32(r.Top + y) + r.Left, screen->Row32(r.Top + y) + r.Right, part->Row32(y));
    try {
      WriteSurfacePng(*part, path);
    } catch (const Exception&) {
      return false;
    }
    return true;
  });
  const bool ran = runForms();
  return ran && x.Connected() ? 0 : 1;
}
#endif

#ifdef VX_HAVE_SDL
// Every window of the program inside one window (the virtual screen).
int RunOnSdl(const TProgram& p, const std::function<bool()>& runForms) {
  TSdlBackend sdl(p.Name, p.Width, p.Height);
  if (!sdl.Ok()) {
    std::fprintf(stderr, "%s: cannot open a window: %s\n", p.Name.c_str(), sdl.Error().c_str());
    return 1;
  }
  // When no display server answers, SDL falls back to a driver that draws
  // nowhere ("offscreen"): the program would run unseen for ever. Only a
  // driver the user asked for by SDL_VIDEODRIVER is taken as it is.
  const char* x11 = std::getenv("DISPLAY");
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const std::string got = driver ? driver : "";
  if ((!asked || !*asked) && got != "x11" && got != "wayland") {
    std::fprintf(stderr,
                 "%s: no display server answered (DISPLAY=%s, WAYLAND_DISPLAY=%s; SDL found only its '%s' "
                 "driver);\nrun it with --png FILE to render it headless, or --script FILE\n",
                 p.Name.c_str(), x11 ? x11 : "", wl ? wl : "", got.c_str());
    return 1;
  }
  THostPng png([&sdl](const std::string& path) {
    sdl.Present();
    return sdl.SaveWindowPng(path);
  });
  return runForms() ? 0 : 1;
}
#endif

// The backends that show a program on a display, as built: the first one of
// the kind asked for runs it.
struct TOnScreenBackend {
  const char* Name;
  // Every window inside one host window (else each window of the program is a
  // window of the display, which needs an X11 display).
  bool VirtualScreen;
  // Runs the program (runForms runs its forms on the installed backend);
  // returns the exit status.
  int (*Run)(const TProgram& p, const std::function<bool()>& runForms);
};

const std::vector<TOnScreenBackend>& OnScreenBackends() {
  static const std::vector<TOnScreenBackend> backends{
#ifdef VX_HAVE_X11
      {"x11", false, RunOnX11},
#endif
#ifdef VX_HAVE_SDL
      {"sdl2", true, RunOnSdl},
#endif
  };
  return backends;
}

// The backend for a run on the display: of the kind asked for; a program
// built without the X11 backend shows its windows on the virtual screen.
const TOnScreenBackend* ChooseBackend(bool virtualScreen) {
  const TOnScreenBackend* other = nullptr;
  for (const TOnScreenBackend& b : OnScreenBackends()) {
    if (b.VirtualScreen == virtualScreen) return &b;
    if (!other && b.VirtualScreen) other = &b;
  }
  return virtualScreen ? nullptr : other;
}

int RunOnScreen(const TProgram& p, bool virtualScreen) {
  const char* x11 = std::getenv("DISPLAY");
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  const bool hasX11 = x11 && *x11, hasWayland = wl && *wl;
  if (!hasX11 && !hasWayland) {
    std::fprintf(stderr,
                 "%s: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set);\n"
                 "run it with --png FILE to render it headless, or --script FILE\n",
                 p.Name.c_str());
    return 1;
  }
  const TOnScreenBackend* backend = ChooseBackend(virtualScreen);
  if (!backend) {
    if (virtualScreen && !OnScreenBackends().empty())
      std::fprintf(stderr, "%s: built without the virtual screen (SDL2); run it without --virtual-screen\n",
                   p.Name.c_str());
    else
      std::fprintf(stderr,
                   "%s: built without a display backend (X11 or SDL2);\n"
                   "run it with --png FILE to render it headless, or --script FILE\n",
                   p.Name.c_str());
    return 1;
  }
  if (!backend->VirtualScreen && !hasX11) {
    std::fprintf(stderr,
                 "%s: DISPLAY is not set: the program's windows need an X11 display; a Wayland session\n"
                 "offers one through its X11 compatibility server (Xwayland), which sets DISPLAY.\n"
                 "Use --virtual-screen to show every window inside one window instead, or run it\n"
                 "with --png FILE to render it headless, or --script FILE\n",
                 p.Name.c_str());
    return 1;
  }
  return backend->Run(p, [&p] { return RunForms(p); });
}

}  // namespace

std::vector<std::string> OnScreenBackendNames() {
  std::vector<std::string> names;
  for (const TOnScreenBackend& b : OnScreenBackends()) names.push_back(b.Name);
  return names;
}

bool WriteHostWindowPng(const std::string& path) { return g_hostPng && g_hostPng(path); }

int RunScriptFile(const std::string& file, const TProgram& p, int w, int h) {
  std::vector<TScriptCommand> cmds;
  try {
    cmds = LoadScript(file);
  } catch (const EScriptError& e) {
    std::fprintf(stderr, "%s\n", e.Message().c_str());
    return 2;
  }
  THeadlessScreen screen(w, h);
  if (!CreateForms(p)) return 1;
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
  bool sizeGiven = false, virtualScreen = false;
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
    if (a == "--virtual-screen") {
      virtualScreen = true;
      ++i;
      continue;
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
  if (virtualScreen && (!png.empty() || !script.empty()))
    return Usage(p, "--virtual-screen applies to runs on the display, not to --png or --script");
  if (!sizeGiven && png.empty() && script.empty()) {
    w = p.Width;
    h = p.Height;
  }
  if (!script.empty()) return RunScriptFile(script, p, w, h);
  if (!png.empty()) return RunPng(png, p, sizeGiven ? w : p.Width, sizeGiven ? h : p.Height);
  if (sizeGiven) return Usage(p, "--size applies to --png and --script");
  return RunOnScreen(p, virtualScreen);
}

}  // namespace vx

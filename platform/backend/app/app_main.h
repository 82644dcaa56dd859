// The one entry of every program of the project (the demonstration program
// and the examples): the same options for all of them.
//
//   PROGRAM                          on the X11 display: every window of the
//                                    program is a window of the desktop
//   PROGRAM --virtual-screen         on the display, every window inside one
//                                    window (the SDL2 virtual screen)
//   PROGRAM --png FILE               headless: shows the main form, writes the screen
//   PROGRAM --script FILE [--size WxH]
//                                    headless on the manual clock (screen 1024x720
//                                    by default): runs the script, then closes the
//                                    program normally; the screen's task bar
//                                    (window buttons, notification icons) takes
//                                    the clicks in its strip
//   PROGRAM --help
//
// Programs may add options of their own through TProgram::Option.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vx {

class THeadlessScreen;

struct TProgram {
  std::string Name;              // used in messages and as the window title
  int Width = 1024, Height = 720;  // screen size of headless runs, host window size on screen
  // Creates the program's forms (the first one becomes the main form).
  std::function<void()> CreateForms;
  // --png only: runs after the main form is shown and before the screen is written.
  std::function<void(THeadlessScreen& screen)> PngScene;
  // An option the common ones do not know: `args` are the remaining words,
  // args[0] the option. Returns how many words it used, 0 when unknown.
  std::function<int(const std::vector<std::string>& args)> Option;
  // Lines added to --help for the program's own options.
  std::string OptionsHelp;
  // On screen: runs after the main form is shown (e.g. a timed screenshot).
  std::function<void()> OnScreenStarted;
};

// Parses the options, runs the program and returns the exit status: 0, 1 for
// a failure (no display, a file that cannot be written), 2 for a usage or
// script error.
int RunProgram(int argc, char** argv, const TProgram& program);

// On screen: presents the screen and writes what the display shows as PNG
// (the virtual screen's window, or on X11 the main form's rectangle of the
// screen). False when the program is not on screen or the file cannot be written.
bool WriteHostWindowPng(const std::string& path);

// The display backends the program was built with, in the order they are
// chosen ("x11", "sdl2"); headless runs need none.
std::vector<std::string> OnScreenBackendNames();

// Runs a parsed script against the current headless desktop while the
// application's loop runs; returns the exit status. Exposed for tests.
int RunScriptFile(const std::string& scriptFile, const TProgram& program, int width, int height);

}  // namespace vx

// The one modal loop of the toolkit: every place that keeps processing
// messages until something happens (a modal form, a menu, the move / size
// loop, waiting for an animation or a fade) runs a TModalLoop.
//
// A loop ends when Exit is called, when the application ends (WM_QUIT, which
// is posted again so that every enclosing loop ends too), when nothing can
// ever arrive (a headless desktop whose input is used up, with nothing to
// paint or time), when its window is destroyed, and, when asked, on
// WM_CANCELMODE to its window or when its window's root loses activation.
// Loops nest; ending an outer loop ends the inner ones first.
//
// Guards release what a loop holds (mouse capture, message filters) on every
// exit path, exceptions included.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/win/wintypes.h"

namespace vx {

// Exit codes of the loop's own reasons; Exit(code) may use any other value.
enum : int {
  kModalTerminated = -1,   // the application ended
  kModalNoInput = -2,      // nothing can ever arrive
  kModalCancelMode = -3,   // WM_CANCELMODE reached the loop's window
  kModalDeactivated = -4,  // the loop's window lost activation
  kModalWindowGone = -5,   // the loop's window was destroyed
  kModalOuterExit = -6,    // an enclosing loop ended
  kModalTimeout = -7,      // RunFor: the time is up
};

struct TModalLoopOptions {
  // The window the loop belongs to (a menu's popup, a modal form, the window
  // being moved). Its destruction ends the loop.
  HWND Window = nullptr;
  bool ExitOnCancelMode = false;
  bool ExitOnDeactivate = false;
};

class TModalLoop {
 public:
  explicit TModalLoop(TModalLoopOptions options = {});
  ~TModalLoop();
  TModalLoop(const TModalLoop&) = delete;
  TModalLoop& operator=(const TModalLoop&) = delete;

  // Sees every retrieved message before it is processed; true consumes it.
  // An exception thrown here leaves Run (the guards unwind).
  std::function<bool(MSG& msg)> OnMessage;
  // Called before each message is taken; may call Exit.
  std::function<void()> OnIdle;

  // Processes messages until the loop ends; returns the exit code. A loop
  // runs once at a time; Run of a running loop returns kModalOuterExit.
  int Run();
  // Processes messages for `ms` milliseconds of the clock (kModalTimeout), or
  // until the loop ends for another reason. When nothing is pending it waits
  // for the next timer or the deadline, so on the manual clock time moves on
  // and the wait always ends.
  int RunFor(uint32_t ms);
  // Ends the loop with `code` once the message being processed is done.
  // Before Run, the next Run returns at once.
  void Exit(int code);
  bool Running() const { return running_; }
  bool ExitRequested() const { return exitRequested_; }
  int ExitCode() const { return exitCode_; }
  const TModalLoopOptions& Options() const { return options_; }

  // The innermost running loop, or nullptr; how many loops run.
  static TModalLoop* Innermost();
  static int Depth();

 private:
  int RunUntil(int64_t deadline);
  bool ShouldStop();
  void InstallWindowHook();
  void RemoveWindowHook();

  TModalLoopOptions options_;
  bool running_ = false;
  bool exitRequested_ = false;
  int exitCode_ = 0;
  TModalLoop* outer_ = nullptr;
  HWND hookedWindow_ = nullptr;
  HWND hookedRoot_ = nullptr;
  uint64_t windowHook_ = 0;
  uint64_t rootHook_ = 0;
};

// How a loop processes a message it did not consume: by default
// TranslateMessage and DispatchMessage. The framework's application object
// installs its own (its message filters, shortcuts, exception reporting).
using TMessagePump = std::function<void(MSG& msg)>;
void SetMessagePump(TMessagePump pump);
// Processes one retrieved message the way the loops do.
void PumpMessage(MSG& msg);
// Whether the application has ended; by default QuitRequested(). The
// framework installs its own.
void SetTerminatedQuery(std::function<bool()> query);
bool ApplicationTerminated();

// Holds the mouse capture for a window while it lives; gives it back (if the
// window still has it) when it goes, on every exit path.
class TCaptureGuard {
 public:
  explicit TCaptureGuard(HWND hwnd);
  ~TCaptureGuard();
  TCaptureGuard(const TCaptureGuard&) = delete;
  TCaptureGuard& operator=(const TCaptureGuard&) = delete;
  // Gives the capture back now.
  void Release();
  HWND Window() const { return hwnd_; }

 private:
  HWND hwnd_;
};

}  // namespace vx

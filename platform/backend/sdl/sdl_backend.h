// The SDL2 backend: shows the virtual screen in one host window and feeds the
// host's mouse, wheel and keyboard to the window system as injected input.
// With the environment variable VX_SDL_TRACE set, every host event type is
// printed to stderr (for checking input under a virtual X server).
#pragma once

#include <string>

#include "platform/win/display.h"
#include "platform/win/window.h"

namespace vx {

class TSdlBackend final : public TDisplayBackend {
 public:
  // Opens a host window of width x height and starts a desktop of that size.
  // The window system then waits through this backend (real clock).
  TSdlBackend(const std::string& title, int width, int height);
  ~TSdlBackend() override;
  TSdlBackend(const TSdlBackend&) = delete;
  TSdlBackend& operator=(const TSdlBackend&) = delete;

  bool Ok() const { return ok_; }
  const std::string& Error() const { return error_; }

  // Copies what changed on the virtual screen to the host window.
  void Present();
  // The display backend: Flush presents, Wait handles host events up to the
  // timeout (at most 50 ms at a time).
  void Flush() override { Present(); }
  bool Wait(int timeoutMs) override;
  // Handles pending host events without waiting (the window system's wait
  // hook calls it with a timeout up to the next timer).
  void PumpEvents(int timeoutMs = 0);
  // Writes what the host window shows, read back from its surface, as PNG.
  bool SaveWindowPng(const std::string& path);

  // Virtual-key code of an SDL key symbol (0 when unknown).
  static UINT KeyToVk(int sdlKey);

 private:
  void HandleEvent(const void* event);
  void PresentAll();
  struct Impl;
  Impl* impl_ = nullptr;
  bool ok_ = false;
  std::string error_;
  TDisplayBackend* previous_ = nullptr;
};

}  // namespace vx

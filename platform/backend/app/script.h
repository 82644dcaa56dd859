// Input scripts for headless runs: one command a line, '#' starts a comment,
// coordinates are screen pixels.
//
//   move X Y                     pointer to (X, Y)
//   down [left|right|middle]     button down (left by default)
//   up [left|right|middle]
//   click X Y [left|right|middle]
//   dblclick X Y
//   drag X1 Y1 X2 Y2 [STEPS]     press, move in STEPS steps (default 4), release
//   wheel DELTA                  120 is one notch away from the user
//   key COMBO                    press and release; modifiers joined with '+'
//   type TEXT                    the rest of the line, typed as characters
//   wait MS                      MS milliseconds pass on the manual clock
//   shot FILE.png                writes the composed screen
//   dump FILE.txt                writes what is on screen as text
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/exceptions.h"
#include "platform/core/geometry.h"
#include "platform/win/wintypes.h"

namespace vx {

// A line that cannot be read: the message is "FILE:LINE: what is wrong".
class EScriptError : public Exception {
 public:
  using Exception::Exception;
};

enum class TScriptOp { Move, Down, Up, Click, DblClick, Drag, Wheel, Key, Type, Wait, Shot, Dump };

struct TScriptCommand {
  TScriptOp Op = TScriptOp::Move;
  int Line = 0;           // 1-based line in the file
  TPoint P1, P2;          // points of move, click, dblclick, drag
  int Button = 0;         // 0 left, 1 right, 2 middle
  int Steps = 4;          // drag
  int Amount = 0;         // wheel delta, wait milliseconds
  UINT Vk = 0;            // key
  bool Shift = false, Ctrl = false, Alt = false;
  std::string Text;       // type text, shot / dump file name
};

// Reads a whole script; throws EScriptError for the first line it cannot read.
std::vector<TScriptCommand> ParseScript(std::string_view text, const std::string& fileName);
std::vector<TScriptCommand> LoadScript(const std::string& fileName);

// The virtual key of a key name of the script ("A", "7", "Enter", "F5",
// "PageUp"...; letters compare without case), or 0.
UINT ScriptKeyCode(std::string_view name);

// Queues the input of one command (not for shot and dump, which the runner
// carries out itself).
void InjectScriptCommand(const TScriptCommand& c);

}  // namespace vx

// What is on screen, as text: one line per visible top-level window (top of
// the z-order first) and below it that window's controls, two spaces deeper
// per level:
//   <class> "<Name or window text>" L,T,R,B text="<caption>" [key=value ...]
// Rectangles are in screen coordinates; the keys come from DescribeControl.
#pragma once

#include <ostream>
#include <string>

namespace vx {

void WriteScreenDump(std::ostream& out);
std::string ScreenDump();

}  // namespace vx

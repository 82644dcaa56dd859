// Registers, once, the describers that a script's `dump` uses for the office
// controls (their constructors call it).
#pragma once

namespace vx {

void RegisterOfficeDescribers();

}  // namespace vx

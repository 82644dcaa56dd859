// Registers, once, the describers that a script's `dump` uses for the ribbon,
// its pages and groups (their constructors call it).
#pragma once

namespace vx {

void RegisterRibbonDescribers();

}  // namespace vx

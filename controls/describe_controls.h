// Registers, once, the describers that a script's `dump` uses for the skinned
// controls (every control's constructor calls it).
#pragma once

namespace vx {

void RegisterSkinControlDescribers();

}  // namespace vx

// The built-in skin packages loaded into a skin data component, for tests.
#pragma once

namespace vx {
class TvxSkinData;
}

namespace vx::test {

// Loads built-in package i (0 Silver, 1 Blue, 2 Black) into data.
void LoadBuiltinSkin(TvxSkinData& data, int i);
// Number of built-in packages.
int BuiltinSkinCount();

}  // namespace vx::test

// The fixture skins: the built-in geometry with every slice and state
// rectangle in a flat colour of its own.
#include "skins/gen_generator.h"

namespace vx::skins {

TColor FixtureColor(int n) {
  // A walk through a 6 x 6 x 6 grid of levels that avoids 0 and 255 (black,
  // white) and every channel value of the key colour's red (127).
  static const uint8_t levels[6] = {20, 60, 100, 150, 190, 230};
  const int i = n % 216;
  const int r = levels[i % 6], g = levels[(i / 6) % 6], b = levels[(i / 36) % 6];
  const int round = n / 216;  // a further round shifts all channels a little
  return RGB(uint8_t(r + 3 * round), uint8_t(g + 3 * round), uint8_t(b + 3 * round));
}

TvxGeneratedSkin GenerateFixtureSkin(const TvxFixtureOptions& options) {
  TvxSkinPalette p = BuiltinPalettes()[0];
  p.Name = "Fixture";
  return gen::Generator(p, true, options).Run();
}

std::string WriteFixtureSkin(const std::string& folder, const TvxFixtureOptions& options) {
  return WriteSkinFolder(GenerateFixtureSkin(options), folder);
}

}  // namespace vx::skins

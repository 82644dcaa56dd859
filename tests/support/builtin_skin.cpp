/*
 * Unpacks compiled-in skin package i from BuiltinSkins() into a stored skin and loads it into the
 * given skin data component.
 */
#include "tests/support/builtin_skin.h"

#include <vector>

#include "platform/core/streams.h"
#include "skin/vxSkinData.h"
#include "skin/vxStoredSkin.h"
#include "skins/builtin_skins.h"

namespace vx::test {

int BuiltinSkinCount() { return int(BuiltinSkins().size()); }

void LoadBuiltinSkin(TvxSkinData& data, int i) {
  // The index is not checked, so i must lie between 0 and BuiltinSkinCount() - 1.
  const TvxBuiltinSkin& s = BuiltinSkins()[size_t(i)];
  TMemoryStream bytes(std::vector<uint8_t>(s.Data, s.Data + s.Size));
  TvxCompressedStoredSkin stored(nullptr);
  stored.LoadFromCompressedStream(bytes);
  data.LoadCompressedStoredSkin(&stored);
}

}  // namespace vx::test

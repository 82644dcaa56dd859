// Control definitions: one class per [SKINCONTROLS] type keyword. Skinned
// controls find theirs with GetControlIndex and check its class before use;
// a definition of another section by name comes from FindControlDef, which
// checks the class.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "skin/vxSkinControlBase.h"
#include "skin/vxSkinControlsBars.h"
#include "skin/vxSkinControlsButtons.h"
#include "skin/vxSkinControlsLists.h"
#include "skin/vxSkinData.h"

namespace vx {

// The class for a [SKINCONTROLS] type keyword (exact match, the type table
// tried in order), or null when the keyword is not one of them.
std::unique_ptr<TvxDataSkinControl> CreateSkinControlDefinition(const std::string& typeKeyword,
                                                                const std::string& sectionName);
// The [SKINCONTROLS] type keywords, in the order they are tried.
std::vector<std::string> SkinControlTypeKeywords();

// The definition named `name` (GetControlIndex) of a loaded skin when it is a
// T (or derives from it); null for no skin, an empty one, no such section or
// a definition of another class. T must be a complete definition class.
template <class T>
const T* FindControlDef(const TvxSkinData* skin, std::string_view name) {
  if (skin == nullptr || skin->Empty) return nullptr;
  const int i = skin->GetControlIndex(name);
  return i < 0 ? nullptr : dynamic_cast<const T*>(skin->ControlList[size_t(i)].get());
}

}  // namespace vx

// Linked only while the library has no ribbon bar source: the pages refer to
// the ribbon's page area, which the tests built without a ribbon never ask for.
#include "ribbon/ribbon.h"

namespace vx {
TRect TvxRibbon::GetPageBounds() { return {}; }
}  // namespace vx

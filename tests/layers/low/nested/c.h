// Allowed: its parent folder comes first (an installed-style include).
#include <vxskin/low/a.h>

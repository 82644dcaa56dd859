// Allowed: a folder of its own row.
#include "high/b.h"

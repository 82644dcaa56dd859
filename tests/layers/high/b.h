// Allowed: its own layer and the layers above.
#include "peer/e.h"
#include "low/a.h"
#include "ignored/f.h"

// Against the list: high/ comes later.
#include "high/b.h"

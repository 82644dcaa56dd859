// Against the list: low/nested/ comes after low/.
#include "low/nested/c.h"
#include <string>

// Which attempts/Side.h this means depends on which root the include path reaches first.
#include "attempts/Side.h"

int Answer() { return Side(); }

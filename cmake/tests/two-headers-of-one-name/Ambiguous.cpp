// Which Side.h this means depends on the include path.
#include "Side.h"

int Answer() { return Side(); }

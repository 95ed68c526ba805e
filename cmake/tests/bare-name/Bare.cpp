// A bare name says nothing of the folder it comes from.
#include "Side.h"

int Answer() { return Side(); }

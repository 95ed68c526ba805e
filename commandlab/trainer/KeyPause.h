// A pause for the student to read a pop-up: any key goes on.
#pragma once

#include "Lab.h"

// The key is kept in KeyText and never examined.
void WaitForAnyKey(Lab& lab);

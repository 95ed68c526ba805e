#pragma once

#include "Lab.h"

// The whole screen becomes blanks in yellow on blue, the cursor goes to (1, 1).
void ClearToFinalScreen(Lab& lab);
// Both ends of the exercise leave a blank yellow-on-blue screen and exit with 0.
[[noreturn]] void ClearScreenAndExit(Lab& lab);

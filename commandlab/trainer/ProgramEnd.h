#pragma once

#include "trainer/Lab.h"

// Both ends of the exercise leave a blank yellow-on-blue screen and exit with 0.
[[noreturn]] void ClearScreenAndExit(Lab& lab);

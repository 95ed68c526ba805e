// "ENTER" written down a buffer box's right border while the student types into a
// command row, as a reminder of how each field is closed.
#pragma once

#include "Lab.h"

void ShowEnterWord(Lab& lab, int column);

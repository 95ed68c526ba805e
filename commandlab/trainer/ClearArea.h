// Blanks a rectangle of the screen through the console's text window.
#pragma once

#include "Lab.h"

#include <cstdint>

// Columns x1..x2, rows y1..y2 become blanks in `attribute`, which stays the current
// text attribute. The window is set back to the full screen.
void ClearArea(Lab& lab, int x1, int y1, int x2, int y2, std::uint8_t attribute);

// The message area of the issuing program's message frame.
void ClearMessageArea(Lab& lab);

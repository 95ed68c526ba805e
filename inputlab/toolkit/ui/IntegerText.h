// The one rule for every text the trainer takes as a number: the matrix size and the answers the
// student types, and the digits and line numbers the grids hold. A text that breaks it is the
// trainer's one failure.
#pragma once

#include <string>

namespace ui {

// A whole number is an optional + or - sign followed by decimal digits, nothing else (no blanks,
// no hexadecimal), within the 32-bit signed range. An empty or blank text is not one.
// Throws ConversionError for any other text.
int toInteger(const std::string& text);

} // namespace ui

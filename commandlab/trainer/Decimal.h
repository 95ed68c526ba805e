// Whole numbers on screen: decimal, without leading blanks or zeros. The digits are
// ASCII and so the same bytes in CP866.
#pragma once

#include "ScreenKit.h"

#include <string>

inline std::string DecimalText(int value) {
    return std::to_string(value);
}

inline void PutDecimal(ScreenKit& kit, int row, int column, int value, std::uint8_t attribute) {
    kit.PutText(row, column, DecimalText(value), attribute);
}

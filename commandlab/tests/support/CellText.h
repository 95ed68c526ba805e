// Reading the cell screen back in tests: the characters of a run of cells as CP866
// bytes (to compare with "..."_cp866) and their attributes. A run is `length` cells
// from (row, column), in both.
#pragma once

#include "commandlab/cells/TextScreen.h"

#include <cstdint>
#include <string>
#include <vector>

namespace commandlab {

inline std::string CellText(const TextScreen& screen, int row, int column, int length) {
    std::string text;
    for (int i = 0; i < length; ++i) {
        text += static_cast<char>(screen.Character(row, column + i));
    }
    return text;
}

inline std::vector<std::uint8_t> CellAttributes(const TextScreen& screen, int row, int column,
                                                int length) {
    std::vector<std::uint8_t> attributes;
    for (int i = 0; i < length; ++i) {
        attributes.push_back(screen.Attribute(row, column + i));
    }
    return attributes;
}

// `count` times the attribute `a`, to compare with CellAttributes.
inline std::vector<std::uint8_t> Repeated(std::uint8_t a, int count) {
    return std::vector<std::uint8_t>(static_cast<std::size_t>(count), a);
}

} // namespace commandlab

// Reading the cell screen back in tests: the characters of a run of cells as CP866
// bytes (to compare with "..."_cp866) and their attributes.
#pragma once

#include "TextScreen.h"

#include <cstdint>
#include <string>
#include <vector>

// Characters of row `row`, columns from..to inclusive.
inline std::string CellText(const TextScreen& screen, int row, int from, int to) {
    std::string text;
    for (int column = from; column <= to; ++column) {
        text += static_cast<char>(screen.Character(row, column));
    }
    return text;
}

inline std::vector<std::uint8_t> CellAttributes(const TextScreen& screen, int row, int from,
                                                int to) {
    std::vector<std::uint8_t> attributes;
    for (int column = from; column <= to; ++column) {
        attributes.push_back(screen.Attribute(row, column));
    }
    return attributes;
}

// `count` times the attribute `a`, to compare with CellAttributes.
inline std::vector<std::uint8_t> Repeated(std::uint8_t a, int count) {
    return std::vector<std::uint8_t>(static_cast<std::size_t>(count), a);
}

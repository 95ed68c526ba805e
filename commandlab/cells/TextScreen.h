// The 80x25 colour text screen as the PC kept it: 4000 bytes, one character byte
// (CP866) and one attribute byte per cell, row after row.
#pragma once

#include <array>
#include <cstdint>

namespace commandlab {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenBytes = kScreenRows * kScreenColumns * 2;

using ScreenBytes = std::array<std::uint8_t, kScreenBytes>;

class TextScreen {
public:
    // Byte offset of the character of (row, column), both from 1. Not range-checked:
    // column 81 is the next row's column 1, as in video memory.
    static constexpr int Offset(int row, int column) { return row * 160 + column * 2 - 162; }

    void Put(int row, int column, std::uint8_t character, std::uint8_t attribute);
    void PutCharacter(int row, int column, std::uint8_t character);
    void PutAttribute(int row, int column, std::uint8_t attribute);

    // Cells outside the screen read as 0.
    std::uint8_t Character(int row, int column) const;
    std::uint8_t Attribute(int row, int column) const;

    ScreenBytes& Bytes() { return bytes_; }
    const ScreenBytes& Bytes() const { return bytes_; }

private:
    // Writes whose offset falls outside the 4000 bytes are discarded.
    void Store(int offset, std::uint8_t value);
    std::uint8_t Load(int offset) const;

    ScreenBytes bytes_{};
};

} // namespace commandlab

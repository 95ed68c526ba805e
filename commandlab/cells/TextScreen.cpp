/*
 * Turns a row and column into one byte offset and passes it through a single bounds check. That
 * check is on the offset, not on the column: Put(1, 81, ...) writes at 160, which is row 2, column
 * 1, while Put(25, 81, ...) gives 4000 and is dropped.
 */
#include "commandlab/cells/TextScreen.h"

namespace commandlab {

void TextScreen::Store(int offset, std::uint8_t value) {
    if (offset >= 0 && offset < kScreenBytes) {
        bytes_[offset] = value;
    }
}

std::uint8_t TextScreen::Load(int offset) const {
    return offset >= 0 && offset < kScreenBytes ? bytes_[offset] : 0;
}

void TextScreen::Put(int row, int column, std::uint8_t character, std::uint8_t attribute) {
    PutCharacter(row, column, character);
    PutAttribute(row, column, attribute);
}

void TextScreen::PutCharacter(int row, int column, std::uint8_t character) {
    Store(Offset(row, column), character);
}

void TextScreen::PutAttribute(int row, int column, std::uint8_t attribute) {
    Store(Offset(row, column) + 1, attribute);
}

std::uint8_t TextScreen::Character(int row, int column) const {
    return Load(Offset(row, column));
}

std::uint8_t TextScreen::Attribute(int row, int column) const {
    return Load(Offset(row, column) + 1);
}

} // namespace commandlab

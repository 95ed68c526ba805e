/*
 * Compares runs of screen cells with CP866 text and turns a mismatch into a gtest result whose
 * message can be read. TextAt checks the text before the attributes, and CaretAt is the same
 * comparison for one cell.
 */
#include "commandlab/tests/support/ScreenText.h"

#include "commandlab/cells/Cp866.h"
#include "commandlab/screenkit/Widgets.h"
#include "commandlab/tests/support/CellText.h"

#include <cstdio>

namespace commandlab {

namespace screen_text {

std::string Utf8(std::string_view cp866) {
    return cp866::ToUtf8(cp866);
}

::testing::AssertionResult TextAt(const TextScreen& screen, int row, int column,
                                  std::string_view text, std::optional<std::uint8_t> attribute) {
    // CP866 takes one byte per character, so the byte count is also the number of cells.
    const int length = static_cast<int>(text.size());
    const std::string found = CellText(screen, row, column, length);
    if (found != text) {
        return ::testing::AssertionFailure()
               << "at (" << row << ", " << column << ") found \"" << Utf8(found)
               << "\", expected \"" << Utf8(text) << "\"";
    }
    // Without an attribute, colours are ignored; with one, the first differing cell is reported
    // and the rest are skipped.
    if (attribute) {
        for (int i = 0; i < length; ++i) {
            const std::uint8_t a = screen.Attribute(row, column + i);
            if (a != *attribute) {
                char message[80];
                std::snprintf(message, sizeof message,
                              "attribute 0x%02X at (%d, %d), expected 0x%02X", a, row, column + i,
                              *attribute);
                return ::testing::AssertionFailure() << message;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult CaretAt(const TextScreen& screen, int row, int column) {
    return TextAt(screen, row, column, std::string(1, static_cast<char>(kCaret)), kCaretAttribute);
}

} // namespace screen_text

} // namespace commandlab

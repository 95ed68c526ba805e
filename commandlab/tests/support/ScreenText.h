// Reading the cell screen back: a run of cells compared with "..."_cp866 text and,
// where it matters, one attribute for the whole run. Failures show both texts in UTF-8.
#pragma once

#include "commandlab/cells/TextScreen.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>

namespace commandlab {

namespace screen_text {

// CP866 bytes as readable UTF-8, for failure messages.
std::string Utf8(std::string_view cp866);

// The cells from (row, column) hold `text`, and every one of them `attribute` if given.
::testing::AssertionResult TextAt(const TextScreen& screen, int row, int column,
                                  std::string_view text,
                                  std::optional<std::uint8_t> attribute = std::nullopt);

// The ReadNumber caret (character 3 in 0x9E) stands at (row, column): the program is
// waiting for a number there.
::testing::AssertionResult CaretAt(const TextScreen& screen, int row, int column);

} // namespace screen_text

} // namespace commandlab

// The three ways a student answers: a decimal number typed in place, one bit of a
// shown 0/1 array (with arrow-key walking), and a yes/no chooser in its own box.
// Unfitting keys are ignored; range checks belong to the callers.
#pragma once

#include "commandlab/screenkit/ScreenKit.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace commandlab {

// The caret where ReadNumber waits for the next digit: the PC heart, blinking yellow
// on blue.
inline constexpr std::uint8_t kCaret = 3;
inline constexpr std::uint8_t kCaretAttribute = 0x9E;

// Up to maxDigits digits ended with Enter; one digit more is kept, sounds the tone and
// ends the entry at once. digitsTyped counts accepted minus erased digits and is never
// reset here. The entry writes no cell right of lastColumn: digits that would land
// there are ignored, and the caret is not shown there.
std::int16_t ReadNumber(ScreenKit& kit, int row, int column, int maxDigits,
                        std::int16_t& digitsTyped, int lastColumn = kScreenColumns);

// Edits element loopI of `shown` (indexed from 1, elements two columns apart) at
// (row, column). Stepping back decrements loopI; the caller stores the returned bit at
// the loopI it finds after the call.
std::uint8_t ReadBits(ScreenKit& kit, int row, int column, int maxBits, std::uint8_t attribute,
                      std::int16_t& loopI, std::span<const std::int16_t> shown);

// A chooser between labels[0] and labels[1] in a box (x1, y1, x2, y2); returns 'y' for
// the first and 'n' for the second. Leaves the screen, window and cursor as found.
char AskYesNo(ScreenKit& kit, int x1, int y1, int x2, int y2,
              const std::array<std::string_view, 2>& labels);

// The short tone that ends an entry.
void SoundEntryTone(Console& console);

} // namespace commandlab

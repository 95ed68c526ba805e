// What the exercise shows: the screen places and colours its programs share, whole
// numbers and word forms, the request boxes (РВ) and packet-buffer boxes (БПК) with
// their commands, the 0/1 arrays, and cleared areas.
#pragma once

#include "commandlab/trainer/LabData.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace commandlab {

// The boxes stand side by side, one per request, from column 2.
namespace box {
inline constexpr int kPitch = 13; // columns from one box to the next, and a box's width
inline constexpr int kFirstColumn = 2;
inline constexpr int kRequestTop = 7, kRequestBottom = 16;
// A buffer box's top row; command k of its packet is on row kBufferTop + k.
inline constexpr int kBufferTop = 16, kBufferBottom = 25;
inline constexpr int kInnerWidth = 11;
// The first inner column of the first box, where typed commands begin.
inline constexpr int kFirstInnerColumn = kFirstColumn + 1;
} // namespace box

// Colours shared by the programs' frames.
namespace colour {
inline constexpr std::uint8_t kPrompt = 0x1F; // white on blue
inline constexpr std::uint8_t kValue = 0x1E;  // yellow on blue
inline constexpr std::uint8_t kPopup = 0x5F;  // white on magenta
inline constexpr std::uint8_t kPopupValue = 0x5E;
} // namespace colour

// Whole numbers on screen: decimal, without leading blanks or zeros. The digits are
// ASCII and so the same bytes in CP866.
inline std::string DecimalText(int value) {
    return std::to_string(value);
}

inline void PutDecimal(ScreenKit& kit, int row, int column, int value, std::uint8_t attribute) {
    kit.PutText(row, column, DecimalText(value), attribute);
}

// The Russian word form that goes with a count: one, two to four, five and more (the
// trainer's counts stay below 21).
constexpr std::string_view ByCount(int count, std::string_view one, std::string_view few,
                                   std::string_view many) {
    if (count == 1) {
        return one;
    }
    return count >= 2 && count <= 4 ? few : many;
}

// These routines use LoopI, LoopJ, Answer and DigitsTyped as their own loop variables.
void DrawRequestBoxes(Lab& lab);
// The current request's values and the link line of step LoopI.
void ShowRequestStep(Lab& lab);
void DrawBufferBoxes(Lab& lab);
// Every pending packet, filling the buffer boxes from the left.
void ShowPacketStore(Lab& lab);
// Command CommandNo of buffer CurrentBuffer in its box, all in `attribute`.
void ShowCommand(Lab& lab, std::uint8_t attribute);

// "ENTER" written down a buffer box's right border while the student types into a
// command row, as a reminder of how each field is closed.
void ShowEnterWord(Lab& lab, int column);

// The 0/1 arrays the student edits in place (buffer states, request field, unit
// states) are shown as digits two columns apart: element i at column base + 2i.
using BitArray = IndexedArray<std::int16_t, 1, kMaxDevices>;
using BufferBits = IndexedArray<std::int16_t, 1, kBufferCount>;
void ShowBits(Lab& lab, int row, int base, const BufferBits& values, std::uint8_t attribute);
void ShowBits(Lab& lab, int row, int base, const BitArray& values, int length,
              std::uint8_t attribute);
void ShowBits(Lab& lab, int row, int base, std::span<const std::int16_t> values, int length,
              std::uint8_t attribute);

// Columns x1..x2, rows y1..y2 become blanks in `attribute`, which stays the current
// text attribute. The window is set back to the full screen.
void ClearArea(Lab& lab, int x1, int y1, int x2, int y2, std::uint8_t attribute);
// The message area of the issuing program's message frame.
void ClearMessageArea(Lab& lab);

} // namespace commandlab

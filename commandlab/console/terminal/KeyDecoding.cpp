#include "KeyDecoding.h"

#include "Cp866.h"
#include "Keys.h"

#include <array>
#include <curses.h>
#include <utility>

namespace {

struct ScanCodeOf {
    int keyCode;
    std::uint8_t scanCode;
};

// Keypad keys (KEY_A1 ...) and the Find/Select names some terminals give Home and End
// map onto the same PC keys.
const std::array<ScanCodeOf, 26> kExtendedKeys = {{
    {KEY_LEFT, key::scan::kLeft},      {KEY_RIGHT, key::scan::kRight},
    {KEY_UP, key::scan::kUp},          {KEY_DOWN, key::scan::kDown},
    {KEY_HOME, key::scan::kHome},      {KEY_FIND, key::scan::kHome},
    {KEY_A1, key::scan::kHome},        {KEY_END, key::scan::kEnd},
    {KEY_SELECT, key::scan::kEnd},     {KEY_C1, key::scan::kEnd},
    {KEY_PPAGE, key::scan::kPageUp},   {KEY_A3, key::scan::kPageUp},
    {KEY_NPAGE, key::scan::kPageDown}, {KEY_C3, key::scan::kPageDown},
    {KEY_IC, key::scan::kInsert},      {KEY_DC, key::scan::kDelete},
    {KEY_F(1), key::scan::kF1},        {KEY_F(2), key::scan::kF1 + 1},
    {KEY_F(3), key::scan::kF1 + 2},    {KEY_F(4), key::scan::kF1 + 3},
    {KEY_F(5), key::scan::kF1 + 4},    {KEY_F(6), key::scan::kF1 + 5},
    {KEY_F(7), key::scan::kF1 + 6},    {KEY_F(8), key::scan::kF1 + 7},
    {KEY_F(9), key::scan::kF1 + 8},    {KEY_F(10), key::scan::kF1 + 9},
}};

std::string Byte(std::uint8_t value) {
    return std::string(1, static_cast<char>(value));
}

std::string DecodeKeyCode(std::uint32_t code) {
    if (code == KEY_ENTER) {
        return Byte(key::kEnter);
    }
    if (code == KEY_BACKSPACE) {
        return Byte(key::kBackspace);
    }
    for (const auto& [keyCode, scanCode] : kExtendedKeys) {
        if (std::cmp_equal(keyCode, code)) {
            return key::Extended(scanCode);
        }
    }
    return {};
}

std::string DecodeCharacter(std::uint32_t character) {
    switch (character) {
    case '\r':
    case '\n':
        return Byte(key::kEnter);
    case 8:
    case 127:
        return Byte(key::kBackspace);
    case 27:
        return Byte(key::kEscape);
    default:
        break;
    }
    const int code = cp866::FromUnicode(static_cast<char32_t>(character));
    return code == cp866::kNoCode ? std::string{} : Byte(static_cast<std::uint8_t>(code));
}

} // namespace

std::string DecodeKey(TerminalKey key) {
    return key.isKeyCode ? DecodeKeyCode(key.value) : DecodeCharacter(key.value);
}

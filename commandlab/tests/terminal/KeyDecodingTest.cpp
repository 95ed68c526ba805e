#include "KeyDecoding.h"

#include "Cp866.h"
#include "Keys.h"

#include <curses.h>
#include <gtest/gtest.h>

namespace {

struct KeyCase {
    const char* name;
    TerminalKey key;
    std::string expected;
    friend void PrintTo(const KeyCase& k, std::ostream* os) { *os << k.name; }
};

TerminalKey Code(int keyCode) {
    return {true, static_cast<std::uint32_t>(keyCode)};
}
TerminalKey Char(char32_t c) {
    return {false, static_cast<std::uint32_t>(c)};
}
std::string Byte(int b) {
    return std::string(1, static_cast<char>(b));
}

const KeyCase kKeyCases[] = {
    {"Left", Code(KEY_LEFT), key::Extended(75)},
    {"Right", Code(KEY_RIGHT), key::Extended(77)},
    {"Up", Code(KEY_UP), key::Extended(72)},
    {"Down", Code(KEY_DOWN), key::Extended(80)},
    {"Home", Code(KEY_HOME), key::Extended(71)},
    {"KeypadHome", Code(KEY_A1), key::Extended(71)},
    {"End", Code(KEY_END), key::Extended(79)},
    {"KeypadEnd", Code(KEY_C1), key::Extended(79)},
    {"PageUp", Code(KEY_PPAGE), key::Extended(73)},
    {"PageDown", Code(KEY_NPAGE), key::Extended(81)},
    {"Insert", Code(KEY_IC), key::Extended(82)},
    {"Delete", Code(KEY_DC), key::Extended(83)},
    {"F1", Code(KEY_F(1)), key::Extended(59)},
    {"F5", Code(KEY_F(5)), key::Extended(63)},
    {"F10", Code(KEY_F(10)), key::Extended(68)},
    {"KeypadEnter", Code(KEY_ENTER), Byte(13)},
    {"CarriageReturn", Char(U'\r'), Byte(13)},
    {"LineFeed", Char(U'\n'), Byte(13)},
    {"BackspaceKeyCode", Code(KEY_BACKSPACE), Byte(8)},
    {"BackspaceDelete", Char(127), Byte(8)},
    {"BackspaceControlH", Char(8), Byte(8)},
    {"Escape", Char(27), Byte(27)},
    {"Digit", Char(U'7'), Byte('7')},
    {"LatinLetter", Char(U'K'), Byte('K')},
    {"CyrillicCapital", Char(U'Ж'), Byte(0x86)},
    {"CyrillicSmall", Char(U'я'), Byte(0xEF)},
    {"CyrillicYo", Char(U'ё'), Byte(0xF1)},
    {"NumeroSign", Char(U'№'), Byte(0xFC)},
    {"NoCp866Code", Char(U'€'), ""},
    {"Nul", Char(0), ""},
    {"F11", Code(KEY_F(11)), ""},
    {"Mouse", Code(KEY_MOUSE), ""},
};

class DecodeKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(DecodeKeyTest, GivesThePcBytes) {
    EXPECT_EQ(DecodeKey(GetParam().key), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Keys, DecodeKeyTest, testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DecodeKey, EveryCp866LetterComesBackAsItsCode) {
    for (int code = 0x80; code < 0x100; ++code) {
        EXPECT_EQ(DecodeKey(Char(cp866::kToUnicode[code])), Byte(code)) << code;
    }
}

} // namespace

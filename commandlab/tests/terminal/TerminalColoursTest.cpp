#include "TerminalColours.h"

#include <gtest/gtest.h>

namespace {

struct StyleCase {
    std::uint8_t attribute;
    int terminalColours;
    CellStyle expected;
    friend void PrintTo(const StyleCase& c, std::ostream* os) {
        *os << "attribute " << int(c.attribute) << " on " << c.terminalColours << " colours";
    }
};

// Curses colours: 0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white.
const StyleCase kStyleCases[] = {
    {0x70, 256, {0, 7, false, false, false}},  // black on light grey
    {0x71, 256, {4, 7, false, false, false}},  // blue on light grey
    {0x74, 256, {1, 7, false, false, false}},  // red on light grey
    {0x1F, 256, {15, 4, false, false, false}}, // white on blue
    {0x1E, 256, {11, 4, false, false, false}}, // yellow on blue
    {0x9E, 256, {11, 4, false, true, false}},  // blinking yellow on blue
    {0x5F, 16, {15, 5, false, false, false}},  // white on magenta
    {0x2F, 16, {15, 2, false, false, false}},  // white on green
    {0x36, 16, {3, 6, false, false, false}},   // brown on cyan
    {0x7A, 16, {10, 7, false, false, false}},  // light green on light grey
    {0x1F, 8, {7, 4, true, false, false}},     // bright as bold on 8 colours
    {0x0E, 8, {3, 0, true, false, false}},     {0x08, 8, {0, 0, true, false, false}}, // dark grey
    {0xFF, 8, {7, 7, true, true, false}},      {0x07, 8, {7, 0, false, false, false}},
    {0x70, 0, {0, 0, false, false, true}}, // no colour: light background reversed
    {0x0F, 0, {0, 0, true, false, false}},     {0x8F, 0, {0, 0, true, true, false}},
};

class StyleOfTest : public testing::TestWithParam<StyleCase> {};

TEST_P(StyleOfTest, MapsAttributeToTerminalStyle) {
    const StyleCase& c = GetParam();
    const CellStyle got = StyleOf(c.attribute, c.terminalColours);
    EXPECT_EQ(got.foreground, c.expected.foreground);
    EXPECT_EQ(got.background, c.expected.background);
    EXPECT_EQ(got.bold, c.expected.bold);
    EXPECT_EQ(got.blink, c.expected.blink);
    EXPECT_EQ(got.reverse, c.expected.reverse);
}

INSTANTIATE_TEST_SUITE_P(Attributes, StyleOfTest, testing::ValuesIn(kStyleCases));

TEST(StyleOf, EveryPcColourHasItsTerminalColour) {
    // PC order: black blue green cyan red magenta brown grey, then the bright eight.
    const short kTerminal[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int pc = 0; pc < 16; ++pc) {
        EXPECT_EQ(StyleOf(static_cast<std::uint8_t>(pc), 16).foreground, kTerminal[pc]) << pc;
        EXPECT_FALSE(StyleOf(static_cast<std::uint8_t>(pc), 16).bold) << pc;
        if (pc < 8) {
            EXPECT_EQ(StyleOf(static_cast<std::uint8_t>(pc << 4), 16).background, kTerminal[pc])
                << pc;
        }
    }
}

} // namespace

#include "commandlab/console/terminal/TerminalColours.h"

#include <gtest/gtest.h>

namespace commandlab {

namespace {

using enum ColourModel;

struct StyleCase {
    std::uint8_t attribute;
    ColourModel model;
    CellStyle expected;
    friend void PrintTo(const StyleCase& c, std::ostream* os) {
        *os << "attribute " << int(c.attribute) << " in model " << int(c.model);
    }
};

// Curses colours: 0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white.
const StyleCase kStyleCases[] = {
    {0x70, PcPalette, {0, 7, false, false, false}},  // black on light grey
    {0x71, PcPalette, {4, 7, false, false, false}},  // blue on light grey
    {0x74, PcPalette, {1, 7, false, false, false}},  // red on light grey
    {0x1F, PcPalette, {15, 4, false, false, false}}, // white on blue
    {0x1E, PcPalette, {11, 4, false, false, false}}, // yellow on blue
    {0x9E, PcPalette, {11, 4, false, true, false}},  // blinking yellow on blue
    {0x5F, Sixteen, {15, 5, false, false, false}},   // white on magenta
    {0x2F, Sixteen, {0, 2, false, false, false}},    // white on xterm's light green: black
    // Brown on cyan and light green on light grey stand out from nothing in xterm's
    // shades: black instead.
    {0x36, Sixteen, {0, 6, false, false, false}},
    {0x7A, Sixteen, {0, 7, false, false, false}},
    {0x17, Sixteen, {7, 4, false, false, false}}, // light grey on blue stays
    {0x1F, Eight, {7, 4, true, false, false}},    // bright as bold on 8 colours
    {0x0E, Eight, {3, 0, true, false, false}},
    {0x78, Eight, {0, 7, true, false, false}}, // dark grey on light grey
    // The chosen Да/Нет, yellow on light grey, and white on light grey: black instead.
    {0x7E, Eight, {0, 7, false, false, false}},
    {0xFF, Eight, {0, 7, false, true, false}},
    {0x7E, Sixteen, {0, 7, false, false, false}},
    {0x7F, Sixteen, {0, 7, false, false, false}}, // the title frame
    // Red on light grey stands out enough.
    {0x74, Eight, {1, 7, false, false, false}},
    {0x07, Eight, {7, 0, false, false, false}},
    {0x70, None, {0, 0, false, false, true}}, // no colour: light background reversed
    {0x0F, None, {0, 0, true, false, false}},
    {0x8F, None, {0, 0, true, true, false}},
    // The title frame, white on light grey, in the PC's shades.
    {0x7F, Direct, {0xFFFFFF, 0xAAAAAA, false, false, false}},
    {0x9E, Direct, {0xFFFF55, 0x0000AA, false, true, false}},
    {0x36, Direct, {0xAA5500, 0x00AAAA, false, false, false}},
    {0x7F, Palette256, {231, 248, false, false, false}},
    {0x1E, Palette256, {227, 19, false, false, false}},
    {0x08, Palette256, {240, 16, false, false, false}},
};

class StyleOfTest : public testing::TestWithParam<StyleCase> {};

TEST_P(StyleOfTest, MapsAttributeToTerminalStyle) {
    const StyleCase& c = GetParam();
    const CellStyle got = StyleOf(c.attribute, c.model);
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
        // On black or on light grey, wherever it stands out.
        const CellStyle onBlack = StyleOf(static_cast<std::uint8_t>(pc), Sixteen);
        const CellStyle onGrey = StyleOf(static_cast<std::uint8_t>(0x70 | pc), Sixteen);
        EXPECT_TRUE(onBlack.foreground == kTerminal[pc] || onGrey.foreground == kTerminal[pc])
            << pc;
        EXPECT_FALSE(onBlack.bold || onGrey.bold) << pc;
        EXPECT_EQ(SixteenColourOf(pc), kTerminal[pc]) << pc;
        if (pc < 8) {
            EXPECT_EQ(StyleOf(static_cast<std::uint8_t>(pc << 4), Sixteen).background,
                      kTerminal[pc])
                << pc;
        }
    }
}

TEST(PcShade, IsTheColourTextModesShade) {
    const std::uint32_t kShades[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                       0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                       0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    for (int pc = 0; pc < 16; ++pc) {
        EXPECT_EQ(PcShade(pc), kShades[pc]) << pc;
    }
}

TEST(Nearest256, PicksTheClosestEntryOfXtermsPalette) {
    EXPECT_EQ(Nearest256(0x000000), 16);
    EXPECT_EQ(Nearest256(0xFFFFFF), 231);
    EXPECT_EQ(Nearest256(0xAAAAAA), 248); // #A8A8A8
    EXPECT_EQ(Nearest256(0x555555), 240); // #585858
    EXPECT_EQ(Nearest256(0x0000AA), 19);  // #0000AF
    EXPECT_EQ(Nearest256(0xAA5500), 130); // #AF5F00
    EXPECT_EQ(Nearest256(0x5555FF), 63);  // #5F5FFF
    // Light grey and white stay apart, which the title frame needs.
    EXPECT_NE(Nearest256(PcShade(7)), Nearest256(PcShade(15)));
}

// The shades of the terminals' own colours, curses order, bright ones after: xterm's
// as it starts and the VGA's (the Linux console's, PuTTY's).
constexpr std::uint32_t kXterm[16] = {0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD,
                                      0x00CDCD, 0xE5E5E5, 0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00,
                                      0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
constexpr std::uint32_t kVga[16] = {0x000000, 0xAA0000, 0x00AA00, 0xAA5500, 0x0000AA, 0xAA00AA,
                                    0x00AAAA, 0xAAAAAA, 0x555555, 0xFF5555, 0x55FF55, 0xFFFF55,
                                    0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF};

TEST(Contrast, RunsFromOneToTwentyOne) {
    EXPECT_DOUBLE_EQ(Contrast(0x000000, 0xFFFFFF), 21.0);
    EXPECT_DOUBLE_EQ(Contrast(0xFFFFFF, 0x000000), 21.0);
    EXPECT_DOUBLE_EQ(Contrast(0x0000AA, 0x0000AA), 1.0);
    EXPECT_NEAR(Contrast(0xFFFF00, 0xE5E5E5), 1.18, 0.01);
}

struct PairCase {
    const char* name;
    std::uint8_t attribute;
    friend void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }
};

// Every foreground and background pair the trainer's screens use.
const PairCase kTrainerPairs[] = {
    {"Screen", 0x07},      {"ChoiceOff", 0x0E},   {"ChooserFrame", 0x0F}, {"Value", 0x1E},
    {"Prompt", 0x1F},      {"Verdict", 0x2F},     {"StatusBits", 0x31},   {"StatusMark", 0x34},
    {"StatusValue", 0x3E}, {"StatusLabel", 0x3F}, {"PopupValue", 0x5E},   {"Popup", 0x5F},
    {"MenuBar", 0x70},     {"Desktop", 0x71},     {"TitleRed", 0x74},     {"ChoiceOn", 0x7E},
    {"TitleFrame", 0x7F},
};

class ReadablePairTest : public testing::TestWithParam<std::tuple<PairCase, ColourModel>> {};

// On the terminal's own colours text and frames stand out from their background at least as
// much as the floor asks, in both palettes, also where the PC's own shades did less.
TEST_P(ReadablePairTest, StandsOutInTheTerminalsOwnShades) {
    const auto [pair, model] = GetParam();
    const CellStyle style = StyleOf(pair.attribute, model);
    const int foreground = style.foreground + (model == Eight && style.bold ? 8 : 0);
    for (const auto* palette : {kXterm, kVga}) {
        EXPECT_GE(Contrast(palette[foreground], palette[style.background]), 3.0)
            << (palette == kXterm ? "xterm" : "VGA") << ": colour " << foreground << " on "
            << style.background;
    }
}

INSTANTIATE_TEST_SUITE_P(TrainerPairs, ReadablePairTest,
                         testing::Combine(testing::ValuesIn(kTrainerPairs),
                                          testing::Values(Eight, Sixteen)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Eight ? "OnEight" : "OnSixteen");
                         });

struct ModelCase {
    int colours;
    bool canChange;
    bool direct;
    ColourModel expected;
};

TEST(ChooseColourModel, UsesThePcShadesWhereTheTerminalCan) {
    const ModelCase kCases[] = {
        {0, false, false, None},         {8, true, false, Eight},
        {8, false, false, Eight},        {16, false, false, Sixteen},
        {16, true, false, Sixteen},      {256, true, false, PcPalette},
        {256, false, false, Palette256}, {0x1000000, false, true, Direct},
        {256, true, true, Direct},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(ChooseColourModel(c.colours, c.canChange, c.direct), c.expected)
            << c.colours << " colours" << (c.canChange ? ", changeable" : "")
            << (c.direct ? ", direct" : "");
    }
}

} // namespace

} // namespace commandlab

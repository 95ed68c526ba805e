// The backend on a pseudo-terminal: what curses holds as the terminal's contents must
// match the cell screen after every paint, few bytes go out for small changes, and
// keys typed as a terminal sends them arrive as a PC delivered them.
#include "TerminalConsole.h"

#include "Cp866.h"
#include "Keys.h"
#include "PtyCapture.h"
#include "ScreenKit.h"
#include "TerminalColours.h"

#include <chrono>
#include <curses.h>
#include <gtest/gtest.h>
#include <random>
#include <unistd.h>

namespace {

// The type of the pseudo-terminal: xterm with 256 colours, so bright colours are
// colours of their own.
constexpr const char* kTerminalType = "xterm-256color";

// Cells where curses' idea of the terminal differs from the console's cell screen.
std::vector<std::string> MismatchesWith(const Console& console) {
    std::vector<std::string> out;
    for (int row = 1; row <= kScreenRows; ++row) {
        for (int column = 1; column <= kScreenColumns; ++column) {
            const std::uint8_t character = console.Screen().Character(row, column);
            const std::uint8_t attribute = console.Screen().Attribute(row, column);
            cchar_t cell;
            wchar_t glyph[CCHARW_MAX + 1] = {};
            attr_t attributes = 0;
            short pair = 0;
            mvwin_wch(curscr, row - 1, column - 1, &cell);
            getcchar(&cell, glyph, &attributes, &pair, nullptr);
            short foreground = 0, background = 0;
            pair_content(pair, &foreground, &background);
            const CellStyle want = StyleOf(attribute, COLORS);
            const bool same = glyph[0] == static_cast<wchar_t>(cp866::kToUnicode[character]) &&
                              foreground == want.foreground && background == want.background &&
                              ((attributes & A_BOLD) != 0) == want.bold &&
                              ((attributes & A_BLINK) != 0) == want.blink;
            if (!same) {
                out.push_back("(" + std::to_string(row) + "," + std::to_string(column) + ")");
            }
        }
    }
    return out;
}

void DrawTitleScreen(ScreenKit& kit) {
    kit.DrawDesktop();
    kit.OpenFrame(22, 7, 58, 19, 0x7F);
    kit.PutText(9, 31, "Лабораторная работа"_cp866, 0x70);
    kit.DrawButton(17, 37, "  OK  "_cp866);
}

class TerminalConsoleTest : public testing::Test {
protected:
    PtyCapture pty;
    TerminalConsole console{pty.TerminalFd(), pty.TerminalFd(), kTerminalType};
    ScreenKit kit{console};

    void DrawTitleScreen() { ::DrawTitleScreen(kit); }

    std::vector<std::string> Mismatches() { return MismatchesWith(console); }
};

TEST_F(TerminalConsoleTest, TerminalHoldsTheModelAfterRandomChanges) {
    DrawTitleScreen();
    console.Flush();
    const std::size_t firstPaint = pty.TakeOutput().size();
    ASSERT_TRUE(Mismatches().empty());
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        const int changes = 1 + static_cast<int>(random() % 60);
        for (int i = 0; i < changes; ++i) {
            const int row = 1 + static_cast<int>(random() % kScreenRows);
            const int column = 1 + static_cast<int>(random() % kScreenColumns);
            // Sometimes only the attribute or only the character changes.
            const auto bits = random();
            if (bits & 1) {
                console.Screen().PutCharacter(row, column, static_cast<std::uint8_t>(bits >> 8));
            }
            if (bits & 2) {
                console.Screen().PutAttribute(row, column, static_cast<std::uint8_t>(bits >> 16));
            }
        }
        console.Flush();
        const std::vector<std::string> wrong = Mismatches();
        ASSERT_TRUE(wrong.empty()) << "round " << round << ": " << wrong.front();
        EXPECT_LT(pty.TakeOutput().size(), firstPaint) << "round " << round;
    }
}

// An 8-colour terminal has 64 colour pairs and shows bright colours as bold.
TEST(TerminalConsoleOnEightColours, ShowsTheTrainerScreensWithBrightAsBold) {
    PtyCapture pty;
    TerminalConsole console(pty.TerminalFd(), pty.TerminalFd(), "xterm");
    ScreenKit kit(console);
    ASSERT_EQ(COLORS, 8);
    DrawTitleScreen(kit);
    kit.OpenPopup(20, 8, 60, 14);
    kit.PutText(10, 24, "Номер"_cp866, 0x5E);
    console.Screen().Put(11, 43, 3, 0x9E);
    console.Flush();
    EXPECT_TRUE(MismatchesWith(console).empty());
}

TEST_F(TerminalConsoleTest, EveryCodeShowsItsGlyph) {
    for (int code = 0; code < 256; ++code) {
        console.Screen().Put(1 + code / 80, 1 + code % 80, static_cast<std::uint8_t>(code), 0x07);
    }
    console.Flush();
    struct Glyph {
        int code;
        wchar_t glyph;
    };
    const Glyph kSamples[] = {
        {0x00, L' '}, {0x01, L'☺'},      {0x03, L'♥'}, {0x1F, L'▼'}, {0x41, L'A'}, {0x7F, L'⌂'},
        {0x80, L'А'}, {0x9F, L'Я'},      {0xA0, L'а'}, {0xAF, L'п'}, {0xB0, L'░'}, {0xBA, L'║'},
        {0xBB, L'╗'}, {0xBC, L'╝'},      {0xC8, L'╚'}, {0xC9, L'╔'}, {0xCD, L'═'}, {0xDC, L'▄'},
        {0xDF, L'▀'}, {0xE0, L'р'},      {0xEF, L'я'}, {0xF0, L'Ё'}, {0xF1, L'ё'}, {0xFC, L'№'},
        {0xFE, L'■'}, {0xFF, L'\u00A0'},
    };
    for (const auto [code, glyph] : kSamples) {
        cchar_t cell;
        wchar_t shown[CCHARW_MAX + 1] = {};
        attr_t attributes = 0;
        short pair = 0;
        mvwin_wch(curscr, code / 80, code % 80, &cell);
        getcchar(&cell, shown, &attributes, &pair, nullptr);
        EXPECT_EQ(shown[0], glyph) << "code " << code;
    }
    EXPECT_TRUE(Mismatches().empty());
}

TEST_F(TerminalConsoleTest, UnchangedScreenSendsNothing) {
    DrawTitleScreen();
    console.Flush();
    pty.TakeOutput();
    console.Flush();
    EXPECT_EQ(pty.TakeOutput(), "");
}

TEST_F(TerminalConsoleTest, KeystrokeInAPopupSendsFewBytesWithItsGlyphs) {
    DrawTitleScreen();
    kit.OpenPopup(20, 8, 60, 14);
    console.Flush();
    pty.TakeOutput();
    // What ReadNumber does for one digit: the digit, then the caret one column on.
    console.Screen().Put(11, 43, '4', 0x1E);
    console.Screen().Put(11, 44, 3, 0x9E);
    console.Flush();
    const std::string sent = pty.TakeOutput();
    EXPECT_LT(sent.size(), 64u);
    EXPECT_NE(sent.find('4'), std::string::npos);
    EXPECT_NE(sent.find("♥"), std::string::npos);
    EXPECT_TRUE(Mismatches().empty());
}

TEST_F(TerminalConsoleTest, RepaintAllSendsTheWholeScreenAgain) {
    DrawTitleScreen();
    console.Flush();
    const std::string first = pty.TakeOutput();
    console.RepaintAll();
    console.Flush();
    const std::string again = pty.TakeOutput();
    EXPECT_GT(again.size(), first.size() / 2);
    EXPECT_NE(again.find("Лабораторная"), std::string::npos);
    EXPECT_TRUE(Mismatches().empty());
}

struct TypedKey {
    const char* name;
    std::string typed; // as xterm sends it in keypad mode
    std::string delivered;
    friend void PrintTo(const TypedKey& k, std::ostream* os) { *os << k.name; }
};

std::string Byte(int b) {
    return std::string(1, static_cast<char>(b));
}

const TypedKey kTypedKeys[] = {
    {"Left", "\x1bOD", key::Extended(75)},
    {"Right", "\x1bOC", key::Extended(77)},
    {"Up", "\x1bOA", key::Extended(72)},
    {"Down", "\x1bOB", key::Extended(80)},
    {"Home", "\x1bOH", key::Extended(71)},
    {"End", "\x1bOF", key::Extended(79)},
    {"PageUp", "\x1b[5~", key::Extended(73)},
    {"PageDown", "\x1b[6~", key::Extended(81)},
    {"Insert", "\x1b[2~", key::Extended(82)},
    {"Delete", "\x1b[3~", key::Extended(83)},
    {"F1", "\x1bOP", key::Extended(59)},
    {"F10", "\x1b[21~", key::Extended(68)},
    {"Enter", "\r", Byte(13)},
    {"Backspace127", "\x7f", Byte(8)},
    {"BackspaceCtrlH", "\b", Byte(8)},
    {"Digit", "5", Byte('5')},
    {"Cyrillic", "Ж", Byte(0x86)},
    {"CyrillicSmall", "ё", Byte(0xF1)},
    {"EuroIgnored", "€1", Byte('1')},
};

class TypedKeyTest : public TerminalConsoleTest, public testing::WithParamInterface<TypedKey> {};

TEST_P(TypedKeyTest, ArrivesAsThePcKey) {
    pty.Type(GetParam().typed);
    std::string got;
    while (got.size() < GetParam().delivered.size()) {
        got += static_cast<char>(console.ReadKey());
    }
    EXPECT_EQ(got, GetParam().delivered);
}

INSTANTIATE_TEST_SUITE_P(Keys, TypedKeyTest, testing::ValuesIn(kTypedKeys),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TerminalConsoleTest, EscapeArrivesWithoutNoticeableDelay) {
    pty.Type("\x1b");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(console.ReadKey(), 27);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
}

TEST_F(TerminalConsoleTest, ScreenIsShownBeforeTheKeyIsRead) {
    DrawTitleScreen();
    pty.Type("x");
    EXPECT_EQ(console.ReadKey(), 'x');
    EXPECT_NE(pty.TakeOutput().find("Лабораторная"), std::string::npos);
}

TEST_F(TerminalConsoleTest, EndOfInputEndsTheRunWithStatusOne) {
    pty.HangUp();
    try {
        console.ReadKey();
        FAIL() << "ReadKey returned after the terminal was gone";
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.code, 1);
    }
}

TEST(TerminalConsoleWithoutTerminal, RefusesWithStatusOne) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    try {
        TerminalConsole console(fds[0], fds[1], kTerminalType);
        FAIL() << "a pipe was taken for a terminal";
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.code, 1);
    }
    close(fds[0]);
    close(fds[1]);
}

} // namespace

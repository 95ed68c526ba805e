// The backend on a pseudo-terminal: what curses holds as the terminal's contents must
// match the cell screen after every paint, few bytes go out for small changes, and
// keys typed as a terminal sends them arrive as a PC delivered them.
#include "commandlab/console/terminal/TerminalConsole.h"

#include "commandlab/cells/Cp866.h"
#include "commandlab/console/services/Keys.h"
#include "commandlab/console/terminal/TerminalColours.h"
#include "commandlab/screenkit/ScreenKit.h"
#include "commandlab/tests/terminal/PtyCapture.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <curses.h>
#include <gtest/gtest.h>
#include <random>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace commandlab {

namespace {

// The type of the pseudo-terminal: xterm with 256 colours, so bright colours are
// colours of their own, in palette entries set to the PC's shades.
constexpr const char* kTerminalType = "xterm-256color";

// Between two keys of a quick student's, or of a link that brought them close: slower than a
// burst's pace.
constexpr auto kBetweenKeys = std::chrono::milliseconds(25);

// Cells where curses' idea of the terminal differs from the console's cell screen.
std::vector<std::string> MismatchesWith(const Console& console, ColourModel model) {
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
            int foreground = 0, background = 0;
            extended_pair_content(pair, &foreground, &background);
            const CellStyle want = StyleOf(attribute, model);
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

    void DrawTitleScreen() { commandlab::DrawTitleScreen(kit); }

    std::vector<std::string> Mismatches() {
        return MismatchesWith(console, ColourModel::PcPalette);
    }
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
    EXPECT_TRUE(MismatchesWith(console, ColourModel::Eight).empty());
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

// Keys as every terminal type the tests know sends them, PuTTY's and the keypad's in
// application mode included: each gives its PC key, none types a digit it does not show.
class KeysUnderEveryTerminalTest : public testing::TestWithParam<const char*> {};

TEST_P(KeysUnderEveryTerminalTest, KeypadTypesDigitsAndOtherKeysTypeNone) {
    PtyCapture pty;
    TerminalConsole console(pty.TerminalFd(), pty.TerminalFd(), GetParam());
    // Keypad 0..9 and Enter; PuTTY's F1, Home and End; F5, F11 and F12; then the
    // keypad's Enter once more. One at a time, as a student types them.
    std::thread typist([&pty] {
        for (const char* keys :
             {"\x1bOp", "\x1bOq", "\x1bOr", "\x1bOs", "\x1bOt", "\x1bOu", "\x1bOv", "\x1bOw",
              "\x1bOx", "\x1bOy", "\x1bOM", "\x1b[11~", "\x1b[1~", "\x1b[4~", "\x1b[15~",
              "\x1b[23~", "\x1b[24~", "\x1bOM"}) {
            pty.Type(keys);
            std::this_thread::sleep_for(kBetweenKeys);
        }
    });
    const std::string expected =
        "0123456789\r" + key::Extended(59) + key::Extended(71) + key::Extended(79) +
        key::Extended(63) + key::Extended(key::scan::kF11) + key::Extended(key::scan::kF12) + "\r";
    std::string got;
    while (got.size() < expected.size()) {
        got += static_cast<char>(console.ReadKey());
    }
    typist.join();
    EXPECT_EQ(got, expected);
}

INSTANTIATE_TEST_SUITE_P(Terminals, KeysUnderEveryTerminalTest,
                         testing::Values("xterm", "xterm-256color", "screen", "screen-256color",
                                         "tmux-256color", "putty-256color", "linux", "vt220",
                                         "rxvt-unicode-256color"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

// A slow link: every byte of a Delete comes 40 ms after the one before, longer than an
// Esc is waited for. The Esc may count as a key; the "3" must not be typed.
TEST_F(TerminalConsoleTest, DeleteOverASlowLinkTypesNoDigit) {
    std::thread typist([this] {
        for (const char* part : {"\x1b", "[", "3", "~", "\x1b", "[", "1", "5", "~", "x"}) {
            pty.Type(part);
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
    });
    std::string got;
    while (got.empty() || got.back() != 'x') {
        got += static_cast<char>(console.ReadKey());
    }
    typist.join();
    EXPECT_EQ(got.find_first_of("0123456789"), std::string::npos) << got;
}

bool FlowControlOn(int fd) {
    termios modes{};
    tcgetattr(fd, &modes);
    return (modes.c_iflag & IXON) != 0;
}

TEST(TerminalConsoleFlowControl, IsOffWhileRunningAndBackAfterwards) {
    PtyCapture pty;
    ASSERT_TRUE(FlowControlOn(pty.TerminalFd()));
    {
        TerminalConsole console(pty.TerminalFd(), pty.TerminalFd(), kTerminalType);
        EXPECT_FALSE(FlowControlOn(pty.TerminalFd()));
        // Ctrl+S and Ctrl+Q reach the program as they reached it on a PC.
        pty.Type("\x13\x11"
                 "7");
        EXPECT_EQ(console.ReadKey(), 0x13);
        EXPECT_EQ(console.ReadKey(), 0x11);
        EXPECT_EQ(console.ReadKey(), '7');
    }
    EXPECT_TRUE(FlowControlOn(pty.TerminalFd()));
}

// dumb cannot move its cursor; the other type is in no terminfo database.
class RefusedTerminalTest : public testing::TestWithParam<const char*> {};

TEST_P(RefusedTerminalTest, IsRefusedWithStatusOneAndNothingSent) {
    PtyCapture pty;
    try {
        TerminalConsole console(pty.TerminalFd(), pty.TerminalFd(), GetParam());
        FAIL() << GetParam() << " was taken";
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.code, 1);
    }
    EXPECT_EQ(pty.TakeOutput(), "");
}

INSTANTIATE_TEST_SUITE_P(Types, RefusedTerminalTest, testing::Values("dumb", "no-such-terminal"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

constexpr const char* kResizeRequest = "\x1b[8;25;80t";

// 80x24, the default of most terminals: the terminal is asked to grow once, and the
// screen comes as soon as it has.
TEST(TerminalConsoleAt80x24, AsksTheTerminalToGrowAndGoesOnOnceItHas) {
    PtyCapture pty(24, 80);
    TerminalConsole console(pty.TerminalFd(), pty.TerminalFd(), kTerminalType);
    ScreenKit kit(console);
    DrawTitleScreen(kit);
    console.Flush();
    const std::string first = pty.TakeOutput();
    EXPECT_NE(first.find(kResizeRequest), std::string::npos);
    EXPECT_NE(first.find("80x25"), std::string::npos) << "no resize message";
    // The terminal grows, the kernel tells the program.
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    ASSERT_EQ(ioctl(pty.TerminalFd(), TIOCSWINSZ, &size), 0);
    raise(SIGWINCH);
    pty.Type("x");
    EXPECT_EQ(console.ReadKey(), 'x');
    EXPECT_EQ(LINES, 25);
    EXPECT_TRUE(MismatchesWith(console, ColourModel::PcPalette).empty());
    EXPECT_EQ(pty.TakeOutput().find(kResizeRequest), std::string::npos) << "asked twice";
}

TEST_F(TerminalConsoleTest, TerminalOfTheRightSizeIsNotAskedToResize) {
    DrawTitleScreen();
    console.Flush();
    EXPECT_EQ(pty.TakeOutput().find(kResizeRequest), std::string::npos);
}

// A pseudo-terminal that reports no size: LINES and COLUMNS say it, or the PC's 80x25
// is assumed, rather than curses' 80x24 of the terminal type, which would ask to
// enlarge a window that cannot tell its size.
TEST(TerminalConsoleOnAPtyWithoutSize, TakesLinesAndColumnsOrElse80x25) {
    for (const bool fromEnvironment : {true, false}) {
        if (fromEnvironment) {
            setenv("LINES", "30", 1);
            setenv("COLUMNS", "100", 1);
        }
        PtyCapture pty(0, 0);
        TerminalConsole console(pty.TerminalFd(), pty.TerminalFd(), kTerminalType);
        EXPECT_EQ(LINES, fromEnvironment ? 30 : 25);
        EXPECT_EQ(COLS, fromEnvironment ? 100 : 80);
        unsetenv("LINES");
        unsetenv("COLUMNS");
    }
}

// What the title screen's light grey frame is sent as, by terminal type.
struct PaletteCase {
    const char* terminalType;
    const char* sent;
    friend void PrintTo(const PaletteCase& c, std::ostream* os) { *os << c.terminalType; }
};

class PcPaletteTest : public testing::TestWithParam<PaletteCase> {};

TEST_P(PcPaletteTest, TitleFrameGreyIsThePcsGrey) {
    PtyCapture pty;
    {
        TerminalConsole console(pty.TerminalFd(), pty.TerminalFd(), GetParam().terminalType);
        ScreenKit kit(console);
        DrawTitleScreen(kit);
        console.Flush();
        EXPECT_NE(pty.TakeOutput().find(GetParam().sent), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Terminals, PcPaletteTest,
                         testing::Values(PaletteCase{"xterm-256color",
                                                     "\x1b]4;7;rgb:AA/AA/AA\x1b\\"},
                                         PaletteCase{"tmux-256color", "48;5;248m"},
                                         PaletteCase{"xterm-direct", "48:2::170:170:170m"},
                                         // Eight and sixteen colours keep the terminal's
                                         // own light grey, the frame's corner black on it.
                                         PaletteCase{"xterm", "\x1b[30m\x1b[47m\u2554"},
                                         PaletteCase{"xterm-16color", "\x1b[30m\x1b[47m\u2554"}),
                         [](const auto& info) {
                             std::string name = info.param.terminalType;
                             std::erase(name, '-');
                             return name;
                         });

TEST(PcPalette, RedefinedColoursAreGivenBackAtTheEnd) {
    PtyCapture pty;
    {
        TerminalConsole console(pty.TerminalFd(), pty.TerminalFd(), kTerminalType);
        console.Flush();
        pty.TakeOutput();
    }
    EXPECT_NE(pty.TakeOutput().find("\x1b]104\x07"), std::string::npos);
}

} // namespace

} // namespace commandlab

/*
 * Checks the drawing layer cell by cell on a console held in memory: text, desktop, frames with
 * their shadow and close box, popups and buttons. Many tests first fill the screen with a pattern,
 * so that a cell changed by mistake, or one left undrawn, differs from what is expected. The frame
 * test rebuilds the whole expected screen from its own simple model of a frame and compares every
 * cell. The other concern is state that outlives a call: the last frame, which ClearFrame works
 * on, the one saved popup screen, and the console's window, cursor and text colour.
 */
#include "commandlab/screenkit/ScreenKit.h"

#include "commandlab/cells/Cp866.h"
#include "commandlab/console/memory/MemoryConsole.h"
#include "commandlab/tests/support/CellText.h"

#include <gtest/gtest.h>

namespace commandlab {

namespace {

class ScreenKitTest : public ::testing::Test {
protected:
    // A reference to the live screen, so a test that needs the earlier state has to take a copy.
    TextScreen& Screen() { return console.Screen(); }

    // Every cell gets its own attribute, so that a dimmed cell is told from another.
    void FillWithPattern() {
        for (int row = 1; row <= kScreenRows; ++row) {
            for (int column = 1; column <= kScreenColumns; ++column) {
                // Row 1, column 1 gets 'b' with 0x88. Bit 0x80 is set in every cell, so an
                // attribute cut down to its low three bits always differs from the one before.
                Screen().Put(row, column, 'a' + column % 26,
                             static_cast<std::uint8_t>(0x80 | (row * 7 + column) % 0x80));
            }
        }
    }

    MemoryConsole console;
    ScreenKit kit{console};
};

TEST_F(ScreenKitTest, PutTextWritesConsecutiveCells) {
    kit.PutText(4, 10, "Да!"_cp866, 0x1E);
    EXPECT_EQ(CellText(Screen(), 4, 10, 3), "Да!"_cp866);
    EXPECT_EQ(CellAttributes(Screen(), 4, 10, 3), Repeated(0x1E, 3));
    // The cell after the text still has the attribute 0 of a new console.
    EXPECT_EQ(Screen().Attribute(4, 13), 0);
}

// An empty text must not touch even the cell at its starting position.
TEST_F(ScreenKitTest, EmptyPutTextChangesNoCell) {
    FillWithPattern();
    const ScreenBytes before = Screen().Bytes();
    kit.PutText(4, 10, ""_cp866, 0x1E);
    EXPECT_EQ(Screen().Bytes(), before);
}

TEST_F(ScreenKitTest, DesktopHasTitleFillAndTopicLines) {
    // The old pattern makes any cell that DrawDesktop leaves out visible in the comparisons.
    FillWithPattern();
    kit.DrawDesktop();
    const std::string blanks80(80, ' ');

    std::string top = blanks80;
    // String offset 26 is column 27, so the 25 characters of the title take columns 27 to 51.
    top.replace(26, 25, "Лабораторная работа No. 3"_cp866);
    EXPECT_EQ(CellText(Screen(), 1, 1, 80), top);
    EXPECT_EQ(CellAttributes(Screen(), 1, 1, 80), Repeated(0x70, 80));

    // 0xB0 is the light shade character that fills everything between the top and the bottom line.
    for (int row = 2; row <= 24; ++row) {
        EXPECT_EQ(CellText(Screen(), row, 1, 80), std::string(80, '\xB0')) << row;
        EXPECT_EQ(CellAttributes(Screen(), row, 1, 80), Repeated(0x71, 80)) << row;
    }

    std::string bottom = blanks80;
    bottom.replace(2, 33, "Программная организация процессов"_cp866);
    bottom.replace(36, 42, "формирования и выдачи периферийных команд."_cp866);
    EXPECT_EQ(CellText(Screen(), 25, 1, 80), bottom);
    auto bottomAttributes = Repeated(0x70, 80);
    // Only the two texts are red on grey, columns 3 to 35 and 37 to 78; the blank between them and
    // the margins keep 0x70.
    std::fill(bottomAttributes.begin() + 2, bottomAttributes.begin() + 35, 0x74);
    std::fill(bottomAttributes.begin() + 36, bottomAttributes.begin() + 78, 0x74);
    EXPECT_EQ(CellAttributes(Screen(), 25, 1, 80), bottomAttributes);
}

TEST_F(ScreenKitTest, TitleFrameHasCornersEdgesAndCloseBox) {
    kit.DrawDesktop();
    kit.OpenFrame(22, 7, 58, 19, 0x7F);
    const std::string edge{"║"_cp866};
    const std::string inside = edge + std::string(35, ' ') + edge;
    // One byte in CP866, which lets it be repeated by count.
    const char line = "═"_cp866[0];

    // 5 + 31 + 1 = 37 cells, the width from column 22 to 58 with both edges.
    EXPECT_EQ(CellText(Screen(), 7, 22, 37),
              std::string("╔═[■]"_cp866) + std::string(31, line) + std::string("╗"_cp866));
    EXPECT_EQ(CellText(Screen(), 19, 22, 37),
              std::string("╚"_cp866) + std::string(35, line) + std::string("╝"_cp866));
    for (int row = 8; row <= 18; ++row) {
        EXPECT_EQ(CellText(Screen(), row, 22, 37), inside) << row;
        EXPECT_EQ(CellAttributes(Screen(), row, 22, 37), Repeated(0x7F, 37)) << row;
    }
    auto top = Repeated(0x7F, 37);
    top[3] = 0x7A; // the ■ of the close box, at column 25
    EXPECT_EQ(CellAttributes(Screen(), 7, 22, 37), top);
    EXPECT_EQ(CellAttributes(Screen(), 19, 22, 37), Repeated(0x7F, 37));
}

// The mark takes the frame's attribute with the low three bits replaced by 2. 0x7F becomes 0x78 |
// 2 = 0x7A and 0x31 becomes 0x30 | 2 = 0x32, so the background stays and the green is bright only
// if the frame's foreground is.
TEST_F(ScreenKitTest, CloseMarkIsGreenOnTheFrameBackground) {
    const struct {
        std::uint8_t frame, mark;
    } cases[] = {{0x7F, 0x7A}, {0x1F, 0x1A}, {0x31, 0x32}, {0x5F, 0x5A},
                 {0x0F, 0x0A}, {0x70, 0x72}, {0xF7, 0xF2}, {0x9E, 0x9A}};
    for (const auto& c : cases) {
        kit.OpenFrame(10, 5, 30, 9, c.frame);
        EXPECT_EQ(CellText(Screen(), 5, 12, 3), "[■]"_cp866);
        EXPECT_EQ(Screen().Attribute(5, 12), c.frame);
        EXPECT_EQ(Screen().Attribute(5, 13), c.mark) << std::hex << int{c.frame};
        EXPECT_EQ(Screen().Attribute(5, 14), c.frame);
    }
}

// Corners count from 1 and belong to the frame.
struct FrameCase {
    int x1, y1, x2, y2;
    std::uint8_t attribute;
};

void PrintTo(const FrameCase& f, std::ostream* os) {
    *os << f.x1 << "," << f.y1 << "," << f.x2 << "," << f.y2;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base next to the one from ScreenKitTest.
class FrameShadowTest : public ScreenKitTest, public ::testing::WithParamInterface<FrameCase> {};

// The expected character inside a frame, worked out without the kit. It is meant for cells of the
// frame only; the caller checks that first.
std::uint8_t FrameCharacter(const FrameCase& f, int row, int column) {
    const bool top = row == f.y1, bottom = row == f.y2;
    const bool left = column == f.x1, right = column == f.x2;
    // Tested before the edges, because the close box replaces part of the top line. With x1 = 22,
    // columns 24 to 26 give the indexes 0 to 2.
    if (top && column >= f.x1 + 2 && column <= f.x1 + 4) {
        return "[■]"_cp866[column - f.x1 - 2];
    }
    if ((top || bottom) && (left || right)) {
        return top ? (left ? 0xC9 : 0xBB) : (left ? 0xC8 : 0xBC);
    }
    return top || bottom ? 0xCD : left || right ? 0xBA : ' ';
}

// Every cell of the screen: the frame as drawn, the shadow dimmed to its low three bits
// with the character kept, clipped at column 80 and row 25, the rest untouched.
TEST_P(FrameShadowTest, FrameAndShadowChangeOnlyTheirOwnCells) {
    const FrameCase f = GetParam();
    FillWithPattern();
    // A copy by value; a reference would show the frame once it is drawn and the comparison would
    // prove nothing.
    const TextScreen before = Screen();
    kit.OpenFrame(f.x1, f.y1, f.x2, f.y2, f.attribute);

    for (int row = 1; row <= kScreenRows; ++row) {
        for (int column = 1; column <= kScreenColumns; ++column) {
            const bool inFrame = column >= f.x1 && column <= f.x2 && row >= f.y1 && row <= f.y2;
            // The shadow lies two columns to the right and one row below. For the frame 22, 7, 58,
            // 19 it is row 20 from column 24 to 60 and columns 59 and 60 from row 8 to 20. Parts
            // beyond column 80 or row 25 drop out because the loops do not go there.
            const bool shadow =
                (row == f.y2 + 1 && column >= f.x1 + 2 && column <= f.x2 + 2) ||
                (row >= f.y1 + 1 && row <= f.y2 + 1 && (column == f.x2 + 1 || column == f.x2 + 2));
            std::uint8_t character = before.Character(row, column);
            std::uint8_t attribute = before.Attribute(row, column);
            if (inFrame) {
                character = FrameCharacter(f, row, column);
                // The middle cell of the close box, three columns from the left edge, has the
                // green mark colour.
                attribute =
                    row == f.y1 && column == f.x1 + 3 ? (f.attribute & 0xF8) | 2 : f.attribute;
            } else if (shadow) {
                attribute &= 7;
            }
            // ASSERT stops at the first wrong cell instead of reporting up to 2000 of them.
            ASSERT_EQ(Screen().Character(row, column), character) << row << "," << column;
            ASSERT_EQ(Screen().Attribute(row, column), attribute) << row << "," << column;
        }
    }
}

// A right edge at 79 leaves one shadow column, 80, and one at 80 leaves none. A bottom at row 25
// has no row left for the lower shadow, but its right side is still dimmed from row 21 to 25.
INSTANTIATE_TEST_SUITE_P(Frames, FrameShadowTest,
                         ::testing::Values(FrameCase{22, 7, 58, 19, 0x7F},
                                           // right edge in column 79 and 80: clipped, not
                                           // wrapped onto the next row's first columns
                                           FrameCase{67, 3, 79, 8, 0x1F},
                                           FrameCase{51, 12, 79, 22, 0x1F},
                                           FrameCase{60, 3, 80, 8, 0x31},
                                           // bottom rows: the shadow falls off the screen
                                           FrameCase{10, 20, 30, 25, 0x5F},
                                           FrameCase{45, 18, 79, 24, 0x0F}));

TEST_F(ScreenKitTest, OpenFrameLeavesFullWindowAndKeepsTextAttribute) {
    console.Window(5, 5, 40, 20);
    console.GotoXY(3, 3);
    console.TextAttr = 0x42;
    kit.OpenFrame(10, 8, 30, 12, 0x1F);
    EXPECT_EQ(console.WindMin(), 0x0000);
    // Row 0x18 = 24 and column 0x4F = 79, counted from zero: the whole screen. The small window
    // set above is not brought back by OpenFrame.
    EXPECT_EQ(console.WindMax(), 0x184F);
    EXPECT_EQ(console.WhereX(), 1);
    EXPECT_EQ(console.WhereY(), 1);
    EXPECT_EQ(console.TextAttr, 0x42);
    EXPECT_EQ(kit.LastFrame().left, 10);
    EXPECT_EQ(kit.LastFrame().bottom, 12);
}

TEST_F(ScreenKitTest, ClearFrameBlanksExactlyTheInsideOfTheLastFrame) {
    FillWithPattern();
    // This earlier frame must survive, since ClearFrame works on the last one opened.
    kit.OpenFrame(5, 5, 9, 9, 0x7F);
    kit.OpenFrame(20, 6, 50, 14, 0x1F);
    kit.PutText(8, 25, "текст внутри"_cp866, 0x9E);
    console.TextAttr = 0x42;
    // Copied after the text was written, so the edges, the shadow and the first frame are compared
    // with their finished state.
    const TextScreen framed = Screen();
    kit.ClearFrame(0x3E);

    for (int row = 1; row <= kScreenRows; ++row) {
        for (int column = 1; column <= kScreenColumns; ++column) {
            // Strict comparisons leave out the border: columns 21 to 49 and rows 7 to 13 are
            // blanked.
            const bool inside = column > 20 && column < 50 && row > 6 && row < 14;
            ASSERT_EQ(Screen().Character(row, column), inside ? ' ' : framed.Character(row, column))
                << row << "," << column;
            ASSERT_EQ(Screen().Attribute(row, column),
                      inside ? 0x3E : framed.Attribute(row, column))
                << row << "," << column;
        }
    }
    EXPECT_EQ(console.TextAttr, 0x42);
    EXPECT_EQ(console.WindMax(), 0x184F);
}

TEST_F(ScreenKitTest, PopupRestoresScreenWindowAndCursor) {
    FillWithPattern();
    console.Window(5, 3, 70, 20);
    console.GotoXY(7, 4);
    const ScreenBytes before = Screen().Bytes();

    kit.OpenPopup(20, 5, 60, 15);
    EXPECT_TRUE(kit.PopupOpen());
    EXPECT_EQ(CellText(Screen(), 5, 20, 5), "╔═[■]"_cp866);
    EXPECT_EQ(Screen().Attribute(5, 20), 0x5F);
    EXPECT_EQ(Screen().Attribute(10, 40), 0x5F);
    EXPECT_EQ(Screen().Attribute(5, 23), 0x5A);

    kit.PutText(8, 22, "Введите ПК-"_cp866, 0x5E);
    // Overwrites the whole screen and then moves the window and cursor, so ClosePopup can succeed
    // only from what OpenPopup saved.
    kit.OpenFrame(1, 1, 80, 25, 0x07);
    kit.DrawDesktop();
    console.Window(30, 10, 50, 12);
    console.GotoXY(2, 2);
    kit.ClosePopup();

    EXPECT_FALSE(kit.PopupOpen());
    EXPECT_EQ(kit.UnpairedPopupCalls(), 0);
    EXPECT_EQ(Screen().Bytes(), before);
    // Window(5, 3, 70, 20) counted from zero, with the row in the high byte.
    EXPECT_EQ(console.WindMin(), (2 << 8) | 4);
    EXPECT_EQ(console.WindMax(), (19 << 8) | 69);
    EXPECT_EQ(console.WhereX(), 7);
    EXPECT_EQ(console.WhereY(), 4);
}

// There is room for one saved screen. Closing without a popup changes nothing, and a second
// OpenPopup must not replace the save, or the single ClosePopup would bring back a screen with the
// first popup on it. Each of these two calls counts as unpaired.
TEST_F(ScreenKitTest, UnpairedPopupCallsKeepTheFirstSaveAndAreCounted) {
    FillWithPattern();
    const ScreenBytes before = Screen().Bytes();
    kit.ClosePopup();
    EXPECT_EQ(Screen().Bytes(), before);
    kit.OpenPopup(20, 5, 60, 15);
    kit.OpenPopup(30, 8, 50, 12);
    kit.ClosePopup();
    EXPECT_EQ(Screen().Bytes(), before);
    EXPECT_EQ(kit.UnpairedPopupCalls(), 2);
}

TEST_F(ScreenKitTest, ButtonHasShadowRightAndBelow) {
    kit.DrawDesktop();
    kit.OpenFrame(22, 7, 58, 19, 0x7F);
    kit.DrawButton(17, 37, "  OK  "_cp866);
    // The nine cells start one column before the button: a blank, six cells of text in columns 37
    // to 42, then 0xDC, the lower half block, as the shadow at column 43.
    EXPECT_EQ(CellText(Screen(), 17, 36, 9), " " + std::string("  OK  ") + "\xDC ");
    auto row17 = Repeated(0x7F, 9);
    std::fill(row17.begin() + 1, row17.begin() + 7, 0x2F);
    row17[7] = 0x70;
    EXPECT_EQ(CellAttributes(Screen(), 17, 36, 9), row17);
    EXPECT_EQ(CellText(Screen(), 18, 36, 9), "  ▀▀▀▀▀▀ "_cp866);
    auto row18 = Repeated(0x7F, 9);
    // The lower shadow is shifted one column to the right, columns 38 to 43. Its upper half blocks
    // meet the lower half block of the row above at column 43.
    std::fill(row18.begin() + 2, row18.begin() + 8, 0x70);
    EXPECT_EQ(CellAttributes(Screen(), 18, 36, 9), row18);
}

} // namespace

} // namespace commandlab

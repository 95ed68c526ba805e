/*
 * Drives a MemoryConsole through window, cursor, clearing and line output and reads the results
 * from its screen. The window is set in one-based screen coordinates; GotoXY, WhereX and WhereY
 * then count from its corner, while Screen() keeps absolute positions. Clearing, wrapping and
 * scrolling stay inside the window and take their colour from TextAttr.
 */
#include "commandlab/cells/Cp866.h"
#include "commandlab/console/memory/MemoryConsole.h"
#include "commandlab/tests/support/CellText.h"

#include <gtest/gtest.h>

namespace commandlab {

namespace {

struct Rectangle {
    int x1, y1, x2, y2;
};

TEST(ConsoleWindow, CornersAreKeptZeroBasedColumnLowRowHigh) {
    MemoryConsole console;
    EXPECT_EQ(console.WindMin(), 0x0000);
    EXPECT_EQ(console.WindMax(), 0x184F);
    // Each corner packs row - 1 in the high byte and column - 1 in the low byte: column 25, row 9
    // gives 24 and 8, so 0x0818.
    const struct {
        Rectangle window;
        std::uint16_t min, max;
    } cases[] = {{{1, 1, 80, 25}, 0x0000, 0x184F},
                 {{25, 9, 54, 11}, 0x0818, 0x0A35},
                 {{80, 25, 80, 25}, 0x184F, 0x184F},
                 {{3, 2, 3, 2}, 0x0102, 0x0102}};
    for (const auto& c : cases) {
        console.Window(c.window.x1, c.window.y1, c.window.x2, c.window.y2);
        EXPECT_EQ(console.WindMin(), c.min) << c.window.x1 << "," << c.window.y1;
        EXPECT_EQ(console.WindMax(), c.max) << c.window.x2 << "," << c.window.y2;
    }
}

TEST(ConsoleWindow, InvertedOrOffScreenWindowIsIgnored) {
    // The first two are inverted in one direction each; the others leave the screen by at least
    // one edge. Such a window is refused whole, not clipped to the screen.
    const Rectangle ignored[] = {{30, 5, 29, 10}, {10, 12, 20, 11}, {0, 1, 80, 25},
                                 {1, 0, 80, 25},  {1, 1, 81, 25},   {1, 1, 80, 26},
                                 {-5, 3, 10, 4},  {70, 20, 90, 30}};
    for (const auto& r : ignored) {
        MemoryConsole console;
        // Window and cursor start away from their defaults, so a call that reset either one would
        // show.
        console.Window(10, 5, 40, 15);
        console.GotoXY(4, 3);
        console.Window(r.x1, r.y1, r.x2, r.y2);
        EXPECT_EQ(console.WindMin(), (4 << 8) | 9) << r.x1 << "," << r.y1 << "," << r.x2;
        EXPECT_EQ(console.WindMax(), (14 << 8) | 39);
        // The cursor stays where it was, too.
        EXPECT_EQ(console.WhereX(), 4);
        EXPECT_EQ(console.WhereY(), 3);
    }
}

TEST(ConsoleWindow, SettingTheWindowMovesTheCursorToItsCorner) {
    MemoryConsole console;
    // Column 50, row 20 would lie outside the new 31 by 11 window, so the old numbers cannot
    // simply be kept.
    console.GotoXY(50, 20);
    console.Window(10, 5, 40, 15);
    EXPECT_EQ(console.WhereX(), 1);
    EXPECT_EQ(console.WhereY(), 1);
    console.TextAttr = 0x2A;
    console.WriteLine("x");
    EXPECT_EQ(console.Screen().Character(5, 10), 'x');
}

TEST(ConsoleCursor, GotoXYIsRelativeToTheWindowAndIgnoresPositionsOutside) {
    MemoryConsole console;
    console.Window(10, 5, 40, 15);
    console.GotoXY(3, 2);
    EXPECT_EQ(console.WhereX(), 3);
    EXPECT_EQ(console.WhereY(), 2);
    console.WriteLine("a");
    // Window column 3 is screen column 10 + 3 - 1 = 12, and window row 2 is screen row 5 + 2 - 1 =
    // 6.
    EXPECT_EQ(console.Screen().Character(6, 12), 'a');

    console.GotoXY(31, 11); // the window's bottom-right corner
    EXPECT_EQ(console.WhereX(), 31);
    EXPECT_EQ(console.WhereY(), 11);
    // The limits are the window's, 31 by 11, so even (80, 25), a valid cell of the full screen, is
    // refused.
    const struct { int x, y; } outside[] = {{0, 1}, {1, 0}, {32, 1}, {1, 12}, {-1, -1}, {80, 25}};
    for (const auto& p : outside) {
        console.GotoXY(p.x, p.y);
        EXPECT_EQ(console.WhereX(), 31) << p.x << "," << p.y;
        EXPECT_EQ(console.WhereY(), 11) << p.x << "," << p.y;
    }
}

TEST(ConsoleClear, ClrScrBlanksOnlyTheWindowInTheTextAttribute) {
    MemoryConsole console;
    // The fill puts '#' in the attribute bytes too, so a stray write of either byte outside the
    // window is caught.
    console.Screen().Bytes().fill('#');
    console.Window(20, 6, 50, 14);
    console.GotoXY(5, 5);
    console.TextAttr = 0x1E;
    console.ClrScr();
    for (int row = 1; row <= kScreenRows; ++row) {
        for (int column = 1; column <= kScreenColumns; ++column) {
            const bool inside = column >= 20 && column <= 50 && row >= 6 && row <= 14;
            ASSERT_EQ(console.Screen().Character(row, column), inside ? ' ' : '#');
            ASSERT_EQ(console.Screen().Attribute(row, column), inside ? 0x1E : '#');
        }
    }
    EXPECT_EQ(console.WhereX(), 1);
    EXPECT_EQ(console.WhereY(), 1);
}

TEST(ConsoleWriteLine, WritesInTheTextAttributeAndEndsTheLine) {
    MemoryConsole console;
    console.Screen().Bytes().fill(0);
    console.TextAttr = 0x8F;
    console.GotoXY(27, 15);
    console.WriteLine("НАЖМИТЕ < ENTER >"_cp866);
    EXPECT_EQ(CellText(console.Screen(), 15, 27, 17), "НАЖМИТЕ < ENTER >"_cp866);
    EXPECT_EQ(CellAttributes(console.Screen(), 15, 27, 17), Repeated(0x8F, 17));
    // Column 27 + 17 = 44 is the first one past the text: it must not be padded or coloured.
    EXPECT_EQ(console.Screen().Attribute(15, 44), 0);
    EXPECT_EQ(console.WhereX(), 1);
    EXPECT_EQ(console.WhereY(), 16);
}

TEST(ConsoleWriteLine, EmptyLineOnlyMovesTheCursor) {
    MemoryConsole console;
    const ScreenBytes before = console.Screen().Bytes();
    console.GotoXY(10, 3);
    console.WriteLine(""_cp866);
    EXPECT_EQ(console.Screen().Bytes(), before);
    EXPECT_EQ(console.WhereX(), 1);
    EXPECT_EQ(console.WhereY(), 4);
}

TEST(ConsoleWriteLine, LongTextWrapsAtTheWindowEdge) {
    MemoryConsole console;
    console.Window(10, 5, 14, 8);
    console.TextAttr = 0x1F;
    // Five columns split the seven letters into 5 + 2; the line end after the second part then
    // leaves the cursor on row 3.
    console.WriteLine("abcdefg");
    EXPECT_EQ(CellText(console.Screen(), 5, 10, 5), "abcde");
    EXPECT_EQ(CellText(console.Screen(), 6, 10, 2), "fg");
    EXPECT_EQ(console.Screen().Character(5, 15), 0);
    EXPECT_EQ(console.WhereX(), 1);
    EXPECT_EQ(console.WhereY(), 3);
}

TEST(ConsoleWriteLine, LastRowScrollsTheWindowUp) {
    MemoryConsole console;
    console.Screen().Bytes().fill('#');
    console.Window(10, 5, 14, 7);
    console.TextAttr = 0x1F;
    console.WriteLine("one");
    console.WriteLine("two");
    // Ending this line on the third and last row pushes "one" out of the window and leaves a blank
    // row under the cursor.
    console.WriteLine("six");
    // The cursor was on the last row: the window scrolled, the text outside did not.
    EXPECT_EQ(CellText(console.Screen(), 5, 9, 7), "#two###");
    EXPECT_EQ(CellText(console.Screen(), 6, 9, 7), "#six###");
    EXPECT_EQ(CellText(console.Screen(), 7, 9, 7), "#     #");
    // The row that scrolling opens takes the text attribute, here 0x1F.
    EXPECT_EQ(CellAttributes(console.Screen(), 7, 10, 5), Repeated(0x1F, 5));
    EXPECT_EQ(CellText(console.Screen(), 4, 10, 5), "#####");
    EXPECT_EQ(CellText(console.Screen(), 8, 10, 5), "#####");
    EXPECT_EQ(console.WhereX(), 1);
    EXPECT_EQ(console.WhereY(), 3);
}

} // namespace

} // namespace commandlab

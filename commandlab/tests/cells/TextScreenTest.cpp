/*
 * Pins down how a one-based row and column select a character byte and the attribute byte after it
 * in the 4000-byte screen. The tests use both the raw bytes and the cell accessors, so the two
 * views must agree. A position is judged by the offset it gives, which lets a column run over into
 * the next row.
 */
#include "commandlab/cells/TextScreen.h"

#include <gtest/gtest.h>

namespace commandlab {

namespace {

struct OffsetCase {
    int row, column, offset;
};

TEST(TextScreen, CellOffsetsFollowVideoMemory) {
    // The offset is ((row - 1) * 80 + column - 1) * 2: row 13, column 40 gives (960 + 39) * 2 =
    // 1998.
    const OffsetCase cases[] = {
        {1, 1, 0},
        {1, 2, 2},
        {1, 80, 158},
        {2, 1, 160},
        {13, 40, 1998},
        {25, 80, 3998},
        // Not range-checked: column 81 is the next row's column 1.
        {1, 81, 160},
        {24, 82, 3842},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextScreen::Offset(c.row, c.column), c.offset) << c.row << "," << c.column;
        TextScreen screen;
        screen.Put(c.row, c.column, 0xAB, 0xCD);
        EXPECT_EQ(screen.Bytes()[c.offset], 0xAB);
        EXPECT_EQ(screen.Bytes()[c.offset + 1], 0xCD);
    }
}

TEST(TextScreen, ColumnPastTheRowContinuesOnTheNextRow) {
    TextScreen screen;
    screen.Put(3, 81, 'x', 0x1F);
    screen.Put(3, 82, 'y', 0x2F);
    EXPECT_EQ(screen.Character(4, 1), 'x');
    EXPECT_EQ(screen.Attribute(4, 1), 0x1F);
    EXPECT_EQ(screen.Character(4, 2), 'y');
    EXPECT_EQ(screen.Attribute(4, 2), 0x2F);
}

TEST(TextScreen, WritesOutsideTheFourThousandBytesAreDiscarded) {
    TextScreen screen;
    // The fill is non-zero so that the zeros read back below cannot have come from the buffer.
    screen.Bytes().fill(0x55);
    const ScreenBytes before = screen.Bytes();
    // Both ends are tried at the nearest cell: row 25, column 81 gives offset 4000, and row 1,
    // column 0 gives -2.
    const struct {
        int row, column;
    } outside[] = {{26, 1}, {25, 81}, {1, 0}, {0, 80}, {0, 1}, {-3, 5}, {40, 40}};
    for (const auto& cell : outside) {
        screen.Put(cell.row, cell.column, 'z', 0x99);
        screen.PutCharacter(cell.row, cell.column, 'z');
        screen.PutAttribute(cell.row, cell.column, 0x99);
        EXPECT_EQ(screen.Character(cell.row, cell.column), 0);
        EXPECT_EQ(screen.Attribute(cell.row, cell.column), 0);
    }
    EXPECT_EQ(screen.Bytes(), before);
}

TEST(TextScreen, CharacterAndAttributeAreWrittenSeparately) {
    TextScreen screen;
    screen.Put(5, 7, 'a', 0x1E);
    screen.PutCharacter(5, 7, 'b');
    EXPECT_EQ(screen.Attribute(5, 7), 0x1E);
    screen.PutAttribute(5, 7, 0x70);
    EXPECT_EQ(screen.Character(5, 7), 'b');
    EXPECT_EQ(screen.Attribute(5, 7), 0x70);
}

} // namespace

} // namespace commandlab

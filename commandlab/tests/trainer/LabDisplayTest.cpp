/*
 * Checks the trainer's drawing routines by running them on a console held in memory and reading
 * characters and colour attributes back from its screen. The fixture starts from initialised lab
 * data; a test then sets the fields a routine reads, calls it and looks at fixed cells, row first
 * and column second. Requests, buffers, commands and fields are numbered from 1. Drawing adds to
 * what is already on the screen, so the order of calls matters where boxes share a row.
 */
#include "commandlab/trainer/LabDisplay.h"

#include "commandlab/cells/Cp866.h"
#include "commandlab/console/memory/MemoryConsole.h"
#include "commandlab/tests/support/ScreenText.h"
#include "commandlab/trainer/LabTables.h"

#include <gtest/gtest.h>

namespace commandlab {

namespace {

using screen_text::TextAt;

// The double-line corners ╔ ╗ ╚ ╝ as their single bytes in code page 866.
constexpr std::uint8_t kTopLeft = 0xC9, kTopRight = 0xBB, kBottomLeft = 0xC8, kBottomRight = 0xBC;

class LabDisplay : public ::testing::Test {
protected:
    // The members are already built when this body runs, so the data is reset before a test sets
    // its own fields.
    LabDisplay() { InitLabData(lab.data); }

    const TextScreen& Screen() const { return con.Screen(); }

    // Buffer `buffer` holds `length` commands: command k has the fields fields[k - 1].
    void Store(int buffer, const std::vector<std::array<std::int16_t, 5>>& commands) {
        // The store counts commands and fields from 1 and the vectors from 0, hence the two
        // subtractions. Entries beyond the given commands keep what they held.
        for (int k = 1; k <= static_cast<int>(commands.size()); ++k) {
            for (int f = 1; f <= kCommandFields; ++f) {
                lab.data.PacketStore[buffer][f][k] = commands[k - 1][f - 1];
            }
        }
    }

    // Request r's packet, pending or not, in buffer `buffer`.
    void FormRequest(int r, int buffer, const std::vector<std::array<std::int16_t, 5>>& commands,
                     bool pending) {
        Store(buffer, commands);
        // The request finds its commands through this buffer number, and the length beside it
        // tells how many of them belong to the packet.
        lab.data.RequestBufferNo[r] = static_cast<std::int16_t>(buffer);
        lab.data.RequestLength[r] = static_cast<std::int16_t>(commands.size());
        lab.data.PacketPending[r] = pending ? 1 : 0;
    }

    // Must stay declared before the lab, which is built from it: members are constructed in the
    // order of declaration.
    MemoryConsole con;
    Lab lab{con};
};

TEST_F(LabDisplay, SixRequestBoxesThirteenColumnsApartTheLastReachingColumn79) {
    lab.data.RequestCount = 6;
    DrawRequestBoxes(lab);
    for (int r = 1; r <= 6; ++r) {
        // A box covers columns x to x + 12, so neighbours touch without a gap: the first is 2 to
        // 14, the second starts at 15, the sixth is 67 to 79.
        const int x = 2 + 13 * (r - 1);
        SCOPED_TRACE(r);
        EXPECT_EQ(Screen().Character(7, x), kTopLeft);
        EXPECT_EQ(Screen().Character(7, x + 12), kTopRight);
        EXPECT_EQ(Screen().Character(16, x), kBottomLeft);
        EXPECT_EQ(Screen().Character(16, x + 12), kBottomRight);
        EXPECT_EQ(Screen().Attribute(12, x + 6), 0x31);
        // The conversion to code page 866 gives one byte for each Cyrillic letter, so a byte of
        // the text matches one screen column.
        EXPECT_TRUE(
            TextAt(Screen(), 7, x + 5, std::string(" РВ-"_cp866) + std::to_string(r) + " ", 0x3E));
        EXPECT_TRUE(TextAt(Screen(), 8, x + 3, " ЭОВ= "_cp866, 0x3F));
        EXPECT_TRUE(TextAt(Screen(), 9, x + 2, " АК-А= "_cp866, 0x3F));
    }
    EXPECT_EQ(Screen().Character(7, 79), kTopRight);
}

TEST_F(LabDisplay, NoRequestBoxesForACountOfZero) {
    // Comparing the whole screen catches a stray cell anywhere, not only where a box would be.
    const ScreenBytes before = Screen().Bytes();
    lab.data.RequestCount = 0;
    DrawRequestBoxes(lab);
    DrawBufferBoxes(lab);
    EXPECT_EQ(Screen().Bytes(), before);
}

TEST_F(LabDisplay, BufferBoxesTakeOverTheRequestBoxesBottomRow) {
    lab.data.RequestCount = 2;
    DrawRequestBoxes(lab);
    // Has to come after the request boxes: both kinds use row 16, and the later drawing wins
    // there.
    DrawBufferBoxes(lab);
    for (const int x : {2, 15}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(Screen().Character(16, x), kTopLeft);
        EXPECT_EQ(Screen().Attribute(16, x), 0x1F);
        EXPECT_EQ(Screen().Character(25, x + 12), kBottomRight);
        EXPECT_TRUE(TextAt(Screen(), 16, x + 5, " БПК  "_cp866, 0x1E));
        EXPECT_EQ(Screen().Character(7, x), kTopLeft); // the request box stays above
    }
}

TEST_F(LabDisplay, ShowCommandPutsEachCommaRightAfterItsNumberInTheSameAttribute) {
    FormRequest(1, 4, {{1, 1, 2, 3, 16}, {0, 1, 12, 3, 4}}, true);
    lab.data.CurrentBuffer = 4;
    // The row follows the command number, 16 + 2 = 18 here, and the first number starts in this
    // column. The two-digit 12 fills columns 20 and 21, which puts the last number in column 25.
    lab.data.PacketColumn = 16;
    lab.data.CommandNo = 2;
    ShowCommand(lab, 0x1E);
    // Numbers at b, b + 2, b + 4, b + 7, b + 9; commas at b + 1, b + 3, b + 6, b + 8.
    EXPECT_TRUE(TextAt(Screen(), 18, 16, "0,1,12,3,4"_cp866, 0x1E));
    EXPECT_EQ(Screen().Character(18, 26), 0); // nothing after the last number
    EXPECT_EQ(Screen().Character(17, 16), 0); // only the one command
    EXPECT_EQ(lab.data.DigitsTyped, 1);

    lab.data.CommandNo = 1;
    ShowCommand(lab, 0xDE);
    EXPECT_TRUE(TextAt(Screen(), 17, 16, "1,1,2,3,16"_cp866, 0xDE));
    EXPECT_EQ(lab.data.DigitsTyped, 2); // the width of the last number printed
}

TEST_F(LabDisplay, ShowPacketStorePrintsNumbersIn1EAndCommasIn1F) {
    lab.data.RequestCount = 1;
    FormRequest(1, 10, {{0, 1, 12, 3, 4}}, true);
    ShowPacketStore(lab);
    EXPECT_TRUE(TextAt(Screen(), 16, 11, "10"_cp866, 0x1E));
    EXPECT_TRUE(TextAt(Screen(), 17, 3, "0,1,12,3,4"_cp866));
    // Column 8 is the second digit of 12, so both digits must carry the number's attribute.
    for (const int column : {3, 5, 7, 8, 10, 12}) {
        EXPECT_EQ(Screen().Attribute(17, column), 0x1E) << column;
    }
    for (const int column : {4, 6, 9, 11}) {
        EXPECT_EQ(Screen().Attribute(17, column), 0x1F) << column;
    }
}

TEST_F(LabDisplay, ShowPacketStoreFillsTheBoxesFromTheLeftWithPendingPacketsOnly) {
    lab.data.RequestCount = 3;
    // This packet is stored but not pending. It must be passed over without leaving a gap, so
    // request 2's buffer number appears in column 11 and not in 24.
    FormRequest(1, 2, {{1, 1, 1, 1, 1}}, false);
    FormRequest(2, 7, {{1, 0, 5, 2, 3}, {1, 1, 6, 1, 2}}, true);
    FormRequest(3, 9, {{0, 0, 1, 8, 9}}, true);
    ShowPacketStore(lab);
    // Request 2 in the leftmost box, request 3 in the next; the third box stays empty.
    EXPECT_TRUE(TextAt(Screen(), 16, 11, "7"_cp866, 0x1E));
    EXPECT_TRUE(TextAt(Screen(), 17, 3, "1,0,5,2,3"_cp866));
    EXPECT_TRUE(TextAt(Screen(), 18, 3, "1,1,6,1,2"_cp866));
    EXPECT_TRUE(TextAt(Screen(), 16, 24, "9"_cp866, 0x1E));
    EXPECT_TRUE(TextAt(Screen(), 17, 16, "0,0,1,8,9"_cp866));
    // The third box would have its buffer number in column 11 + 26 = 37 and its commands from
    // column 3 + 26 = 29.
    EXPECT_EQ(Screen().Character(16, 37), 0);
    EXPECT_EQ(Screen().Character(17, 29), 0);
    EXPECT_EQ(Screen().Character(19, 3), 0); // request 2 has two commands only
}

struct StepCase {
    int stage;
    bool secondSubscriber; // the АК-Б line
};

// The fixture already derives from the test base class, so the parameter comes in through the
// interface class alone.
class RequestStep : public LabDisplay, public ::testing::WithParamInterface<StepCase> {};

TEST_P(RequestStep, ShowsTheRequestTheLinkLineAndForStages3To5TheSecondSubscriber) {
    const StepCase c = GetParam();
    LabData& d = lab.data;
    d.RequestCount = 2;
    DrawRequestBoxes(lab);
    d.CurrentRequest = 2;
    // The values of the first box start in column 11, and the second box lies 13 columns further
    // right, which gives 24.
    d.RequestColumn = 11 + 13;
    d.LinkRowBase = 10;
    d.RequestInput[2] = 37;
    d.RequestStage[2] = static_cast<std::int16_t>(c.stage);
    d.CallStage = static_cast<std::int16_t>(c.stage);
    d.InputB = 12;
    d.LoopI = 1;
    d.SetNumber = 3;
    d.Answer = 14;
    // Taken after the boxes are drawn, so that a later difference can come only from the step
    // itself.
    const ScreenBytes before = Screen().Bytes();
    ShowRequestStep(lab);

    const int v = 24;
    EXPECT_TRUE(TextAt(Screen(), 9, v, "37"_cp866, 0x34));
    EXPECT_TRUE(TextAt(Screen(), 8, v, std::to_string(c.stage), 0x34));
    // The label, with the set number on the blank before its equals sign.
    std::string line(StepLabels(c.stage, 1));
    // The label starts in column 17, so index 6 is column 23: the set number goes there, the
    // equals sign stays in 24 and the answer follows from 25. The attributes checked below change
    // at the same columns.
    line.replace(6, 1, "3");
    EXPECT_TRUE(TextAt(Screen(), 11, v - 7, line + "14"));
    EXPECT_EQ(Screen().Attribute(11, v - 7), 0x3F);
    EXPECT_EQ(Screen().Attribute(11, v - 1), 0x34);
    EXPECT_EQ(Screen().Attribute(11, v), 0x3F);
    EXPECT_EQ(Screen().Attribute(11, v + 1), 0x34);
    if (c.secondSubscriber) {
        EXPECT_TRUE(TextAt(Screen(), 10, v - 7, " АК-Б= "_cp866, 0x3F));
        EXPECT_TRUE(TextAt(Screen(), 10, v, "12"_cp866, 0x34));
    } else {
        // Without the second subscriber, row 10 must still show the characters it had once the
        // boxes were drawn.
        for (int column = v - 7; column <= v + 1; ++column) {
            EXPECT_EQ(Screen().Character(10, column), before[TextScreen::Offset(10, column)])
                << column;
        }
    }
}

// Stages 2 and 6 lie just outside the range that shows the second subscriber, so both of its ends
// are tested.
INSTANTIATE_TEST_SUITE_P(Stages, RequestStep,
                         ::testing::Values(StepCase{1, false}, StepCase{2, false},
                                           StepCase{3, true}, StepCase{4, true}, StepCase{5, true},
                                           StepCase{6, false}));

} // namespace

} // namespace commandlab

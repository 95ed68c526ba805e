// Placing a composed packet: the first free buffer, the state edit, the length, the
// typed commands and the request field edit.
#include "commandlab/trainer/BufferEntry.h"

#include "commandlab/cells/Cp866.h"
#include "commandlab/console/services/Keys.h"
#include "commandlab/tests/support/ScenarioSupport.h"
#include "commandlab/tests/support/ScriptedStudent.h"
#include "commandlab/trainer/PacketForming.h"

#include <string>

namespace commandlab {

namespace {

// The packet of the worked example: ЭОВ 1, АК-А 6, КПН on output 5, КСГ on output 2.
const std::vector<Fields> kPacket = {
    {1, 1, 2, 2, 3}, {1, 1, 5, 1, 2}, {1, 1, 2, 2, 1}, {1, 1, 3, 2, 2}};

// Builds the keys for one command: a space for the pop-up, then the five values in field order.
std::string CommandKeys(const Fields& f) {
    std::string keys = " "; // the pop-up before the command
    for (const int value : f) {
        keys += Typed(value);
    }
    return keys;
}

// Prepares one composed packet for placing and builds the keys for the stages of the entry. Tests
// that need no check on the way put their keys straight into the console; the others use Feed,
// whose pairs hold keys and a check. A check sees the screen as it stands before its own keys are
// typed, and nullptr means no check.
class BufferEntryTest : public LabTest {
protected:
    void SetUp() override {
        SetNetwork({4, 3, 2, 2});
        lab.data.RequestCount = 1;
        SetUpPacketForming(lab);
        lab.data.CurrentRequest = 1;
        // Free buffers read 1, so the state row starts as 0 1 0 1 1 0 1 1 0 1.
        SetFreeBuffers({2, 4, 5, 7, 8, 10});
        LoadPacket(kPacket);
    }

    // Replaces the composed packet, turning zero-based lists into the one-based
    // Packet[field][command]: the 5 in the second command of kPacket lands in Packet[3][2].
    // Commands past the new count are not cleared, so CommandCount decides how many are valid.
    void LoadPacket(const std::vector<Fields>& commands) {
        lab.data.CommandCount = static_cast<std::int16_t>(commands.size());
        for (std::size_t c = 0; c < commands.size(); ++c) {
            for (int f = 1; f <= 5; ++f) {
                lab.data.Packet[f][static_cast<int>(c) + 1] =
                    static_cast<std::int16_t>(commands[c][f - 1]);
            }
        }
    }

    // Gives -2 when the script carries the entry through the request field edit, and -1 when the
    // keys run out first.
    int Enter() {
        return Run([this] { EnterPacket(lab); });
    }

    // Buffer 2 chosen and its state edited rightly: up to the length question.
    static std::string ChooseBufferTwo() {
        // The space passes the instruction; the ten digits then set one element each, with no
        // Enter. Only the second differs from the shown 0101101101, because buffer 2 becomes busy.
        return "2\r"
               " "
               "0001101101";
    }
    static std::string FieldEdit() {
        // One digit per buffer again: the 1 in second place marks buffer 2 in the request field.
        return " "
               "0100000000";
    }

    // The banner for a wrong answer waits for a key, so the scripts follow a mistake with a space.
    static void ExpectBanner(const TextScreen& s) {
        EXPECT_EQ(CellText(s, 1, 5, 14), " НЕПРАВИЛЪНО !"_cp866);
    }
};

TEST_F(BufferEntryTest, FirstFreeIsTheLowestFreeBufferAndAWrongOneIsAskedAgainInThePopup) {
    // Buffer 5 is free here too, but 3 is lower, so answering 5 is a mistake.
    SetFreeBuffers({3, 5, 6, 7, 9, 10});
    Feed({
        {"5\r",
         [](const TextScreen& s) { EXPECT_EQ(CellText(s, 3, 55, 19), "0 0 1 0 1 1 1 0 1 1"); }},
        {" ", ExpectBanner},
        {"3\r",
         [](const TextScreen& s) {
             EXPECT_EQ(CellText(s, 11, 6, 24), "Введите номер 1-ого БПК,"_cp866);
             EXPECT_EQ(s.Attribute(11, 6), 0x5F);
         }},
    });
    EXPECT_EQ(Enter(), -1); // the script ends at the instruction
    EXPECT_EQ(lab.data.ErrorCount, 1);
    // ErrorStep tells the stage of the mistake: 2 is the buffer number, 3 the state edit, 4 the
    // length, 5 a command and 6 the request field edit.
    EXPECT_EQ(lab.data.ErrorStep, 2);
    EXPECT_EQ(lab.data.CurrentBuffer, 3);
    // The program's own state is already busy, although the student has not yet edited the copy on
    // the screen.
    EXPECT_EQ(lab.data.BufferState[3], 0);
    EXPECT_EQ(CellText(Screen(), 12, 21, 40), "Внесите изменения в массив состояний БПК"_cp866);
}

TEST_F(BufferEntryTest, UnchangedStateEditIsWrongAndTheBufferStaysBusy) {
    // A plain M moves right and keeps the element, so ten of them reach the end with nothing
    // changed. The retry starts at element 1 again, with no second instruction to pass.
    Feed({
        {"2\r M" + std::string(9, 'M'), nullptr},
        {" ", ExpectBanner},
        // The copy is shown again: buffer 2 still reads free there.
        {"0001101101",
         [this](const TextScreen& s) {
             EXPECT_EQ(CellText(s, 3, 55, 19), "0 1 0 1 1 0 1 1 0 1");
             EXPECT_EQ(lab.data.BufferState[2], 0);
         }},
    });
    EXPECT_EQ(Enter(), -1); // at the length question
    EXPECT_EQ(lab.data.ErrorCount, 1);
    EXPECT_EQ(lab.data.ErrorStep, 3);
    EXPECT_EQ(CellText(Screen(), 3, 55, 19), "0 0 0 1 1 0 1 1 0 1");
    EXPECT_EQ(CellText(Screen(), 16, 11, 1), "2");
    // The length is stored before the student has answered the question about it.
    EXPECT_EQ(lab.data.PacketLength[2], 4);
}

TEST_F(BufferEntryTest, SteppingBackInsideAnEditReentersFromThereAndEndsAtTheLastElement) {
    // A wrong 1 at element 2, then back from element 4 to element 2 and on to the end.
    con.AddKeys(std::string("2\r ") + "010"
                                      "KK"
                                      "0"
                                      "01101101");
    // The first digits give 0 1 0, K twice steps back to element 2, which becomes 0, and the last
    // eight fill elements 3 to 10. The passing wrong 1 costs nothing, because the edit is judged
    // at its end.
    EXPECT_EQ(Enter(), -1);
    EXPECT_EQ(lab.data.ErrorCount, 0);
    EXPECT_EQ(CellText(Screen(), 3, 55, 19), "0 0 0 1 1 0 1 1 0 1");
    EXPECT_EQ(Screen().Character(19, 10), 3); // the length question's caret
}

TEST_F(BufferEntryTest, CommandsTypedInReverseOrderAreAcceptedAndStoredInComposedOrder) {
    std::string keys = ChooseBufferTwo() + "4\r";
    // Typed last to first, the commands appear on rows 17 to 20 in typed order but must be stored
    // in composed order.
    for (auto it = kPacket.rbegin(); it != kPacket.rend(); ++it) {
        keys += CommandKeys(*it);
    }
    con.AddKeys(keys + FieldEdit());
    EXPECT_EQ(Enter(), -2);
    EXPECT_EQ(lab.data.ErrorCount, 0);
    EXPECT_EQ(CellText(Screen(), 17, 3, 9), "1,1,3,2,2");
    EXPECT_EQ(CellText(Screen(), 20, 3, 9), "1,1,2,2,3");
    EXPECT_EQ(CellText(Screen(), 25, 3, 11), "Длина ППК 4"_cp866);
    for (int k = 1; k <= 4; ++k) {
        // These two fields read (2, 3), (5, 2), (2, 1) and (3, 2) for the four commands, all
        // different, so a wrong order would show.
        EXPECT_EQ(lab.data.PacketStore[2][field::kDevice][k], kPacket[k - 1][2]);
        EXPECT_EQ(lab.data.PacketStore[2][field::kX][k], kPacket[k - 1][4]);
    }
    EXPECT_EQ(lab.data.RequestBufferNo[1], 2);
    EXPECT_EQ(lab.data.RequestLength[1], 4);
    EXPECT_EQ(lab.data.RequestField[2], 1);
    EXPECT_EQ(CellText(Screen(), 4, 55, 19), "0 1 0 0 0 0 0 0 0 0");
    // The column moves on by 13 for the next request's box, from 3 to 16.
    EXPECT_EQ(lab.data.PacketColumn, 16);
}

TEST_F(BufferEntryTest, WrongLengthIsAskedAgainFromItsLabels) {
    Feed({
        {ChooseBufferTwo() + "2\r", nullptr},
        {" ", ExpectBanner},
        {"4\r",
         [](const TextScreen& s) {
             EXPECT_EQ(CellText(s, 17, 3, 10), " Длина ППК"_cp866);
             EXPECT_EQ(s.Character(19, 10), 3);
             EXPECT_EQ(CellText(s, 19, 11, 2), "  "); // the wrong 2 is blanked
         }},
    });
    EXPECT_EQ(Enter(), -1);
    EXPECT_EQ(lab.data.ErrorStep, 4);
    EXPECT_EQ(lab.data.ErrorCount, 1);
}

TEST_F(BufferEntryTest, CommandTypedTwiceWhenItOccursOnceIsWrongTheSecondTime) {
    // The first command uses up its single occurrence, so the same keys are refused next. The
    // question asked again is still the one for the second command, and the other three then
    // complete the packet.
    Feed({
        {ChooseBufferTwo() + "4\r" + CommandKeys(kPacket[0]) + CommandKeys(kPacket[0]), nullptr},
        {" ", ExpectBanner},
        {CommandKeys(kPacket[1]) + CommandKeys(kPacket[2]) + CommandKeys(kPacket[3]) + FieldEdit(),
         [](const TextScreen& s) { EXPECT_EQ(CellText(s, 12, 15, 12), "Введите ПК-2"_cp866); }},
    });
    EXPECT_EQ(Enter(), -2);
    EXPECT_EQ(lab.data.ErrorCount, 1);
    EXPECT_EQ(lab.data.ErrorStep, 5);
    EXPECT_EQ(CellText(Screen(), 18, 3, 9), "1,1,5,1,2");
}

TEST_F(BufferEntryTest, CommandThatOccursTwiceIsTypedTwice) {
    // Equal commands are counted, not merged: each typing uses up one occurrence, and the right
    // length is 2.
    LoadPacket({{1, 1, 2, 2, 3}, {1, 1, 2, 2, 3}});
    con.AddKeys(ChooseBufferTwo() + "2\r" + CommandKeys({1, 1, 2, 2, 3}) +
                CommandKeys({1, 1, 2, 2, 3}) + FieldEdit());
    EXPECT_EQ(Enter(), -2);
    EXPECT_EQ(lab.data.ErrorCount, 0);
}

TEST_F(BufferEntryTest, UnchangedFieldEditIsWrongAndTheRequestStaysSet) {
    std::string keys = ChooseBufferTwo() + "4\r";
    for (const Fields& f : kPacket) {
        keys += CommandKeys(f);
    }
    // Ten M keys leave the shown request field as it was, with 0 for buffer 2, while
    // RequestField[2] is already 1.
    Feed({
        {keys + " " + std::string(10, 'M'), nullptr},
        {" ", ExpectBanner},
        {"0100000000",
         [this](const TextScreen& s) {
             EXPECT_EQ(CellText(s, 4, 55, 3), "0 0");
             EXPECT_EQ(lab.data.RequestField[2], 1);
         }},
    });
    EXPECT_EQ(Enter(), -2);
    EXPECT_EQ(lab.data.ErrorStep, 6);
    EXPECT_EQ(lab.data.ErrorCount, 1);
}

// An arrow at the pause before an edit is taken whole: its scan code does not confirm
// element 1, which is the one to change here.
TEST_F(BufferEntryTest, ArrowAtAPauseBeforeAnEditCostsNoError) {
    // With buffer 1 free the row begins with 1; a stray M would keep that 1 and make the edit
    // wrong.
    SetFreeBuffers({1, 4, 5, 7, 8, 10});
    const std::string arrow = key::Extended(key::scan::kRight);
    // Elements stand two columns apart, so 55 is the first and 57 the second. Before its edit, row
    // 3 shows 1 for the free buffer and row 4 shows 0 for its request. The caret's 0x9E is the
    // plain 0x1E with the top bit set.
    const auto caretOnElementOne = [](int row) {
        return [row](const TextScreen& s) {
            EXPECT_EQ(s.Character(row, 55), row == 3 ? '1' : '0');
            EXPECT_EQ(s.Attribute(row, 55), 0x9E) << "the caret is still on element 1";
            EXPECT_EQ(s.Attribute(row, 57), 0x1E);
        };
    };
    Feed({
        {"1\r", nullptr},
        {arrow, nullptr}, // the state-edit instruction
        {"0001101101", caretOnElementOne(3)},
        {"4\r", nullptr},
        {arrow + "1\r1\r3\r2\r2\r", nullptr},
        {arrow + "1\r1\r2\r2\r1\r", nullptr},
        {arrow + "1\r1\r5\r1\r2\r", nullptr},
        {arrow + "1\r1\r2\r2\r3\r", nullptr},
        {arrow, nullptr}, // the request-field instruction
        {"1000000000", caretOnElementOne(4)},
    });
    EXPECT_EQ(Enter(), -2);
    EXPECT_EQ(lab.data.ErrorCount, 0);
    EXPECT_EQ(lab.data.RequestField[1], 1);
}

// A command row typed too long stays inside its box's inner columns, also in the last
// box, and the re-ask gives back the screen as the entry found it.
TEST_F(BufferEntryTest, OverLongCommandStaysInsideItsBoxAndTheReaskRestoresIt) {
    // Enter places one packet, so the sixth box is chosen by hand: its column is 3 + 5 * 13 = 68.
    // The inner columns run from 68 to 78, and the border is in 79.
    lab.data.RequestCount = 6;
    SetUpPacketForming(lab);
    lab.data.CurrentRequest = 6;
    lab.data.PacketColumn = 68;
    // The checks hold this by reference, so it has to live until Enter returns. It is filled just
    // before the over-long keys are typed.
    TextScreen entryFound;
    std::string keys;
    for (int f = 0; f < 5; ++f) {
        keys += "9999\r";
    }
    Feed({
        {ChooseBufferTwo(), nullptr},
        {"4\r", nullptr},
        {" ", nullptr},
        {keys, [&entryFound](const TextScreen& s) { entryFound = s; }},
        {" ",
         [&entryFound](const TextScreen& s) {
             EXPECT_EQ(CellText(s, 17, 68, 11), "999,9,9,9,9");
             // Row 1 is left out because the banner appears there, and the typed command's own
             // cells are skipped.
             for (int row = 2; row <= 25; ++row) {
                 for (int column = 1; column <= 80; ++column) {
                     if (row == 17 && column >= 68 && column <= 78) {
                         continue;
                     }
                     EXPECT_EQ(s.Character(row, column), entryFound.Character(row, column))
                         << row << "," << column;
                     EXPECT_EQ(s.Attribute(row, column), entryFound.Attribute(row, column))
                         << row << "," << column;
                 }
             }
             EXPECT_EQ(s.Character(17, 79), 0xBA);
         }},
        {" ", nullptr}, // the pop-up of the same command
        {"",
         [&entryFound](const TextScreen& s) {
             // The whole screen is compared this time, row 1 included, so the banner must be gone
             // too.
             EXPECT_TRUE(s.Bytes() == entryFound.Bytes()) << "the re-ask restores the screen";
         }},
    });
    EXPECT_EQ(Enter(), -1);
    EXPECT_EQ(lab.data.ErrorCount, 1);
    EXPECT_EQ(lab.data.ErrorStep, 5);
}

// The widest right command, 11 characters, leaves the box's border alone.
TEST_F(BufferEntryTest, WidestCommandKeepsTheBorder) {
    // The text 1,1,16,16,8 takes columns 3 to 13, right up to the border in 14. It is loaded first
    // but typed second, so that it lands on row 18, where the border carries a letter.
    LoadPacket({{1, 1, 16, 16, 8}, {1, 1, 9, 8, 8}});
    Feed({
        {ChooseBufferTwo(), nullptr},
        {"2\r", nullptr},
        {" 1\r1\r9\r8\r8\r", nullptr},
        {" 1\r1\r16\r16\r8\r",
         [](const TextScreen& s) { EXPECT_EQ(CellText(s, 17, 3, 9), "1,1,9,8,8"); }},
        {" ",
         [](const TextScreen& s) {
             EXPECT_EQ(CellText(s, 18, 3, 11), "1,1,16,16,8");
             EXPECT_EQ(s.Character(18, 14), 'E') << "the ENTER letter on the border stays";
             EXPECT_EQ(s.Attribute(18, 14), 0x1E);
             EXPECT_EQ(s.Character(18, 15), 0xB0) << "the desktop beside the box stays";
         }},
    });
    // There are no keys for the request field edit, so the run ends there with both commands
    // accepted.
    EXPECT_EQ(Enter(), -1);
    EXPECT_EQ(lab.data.ErrorCount, 0);
}

TEST_F(BufferEntryTest, SixRequestsUseSixBuffers) {
    lab.data.RequestCount = 6;
    for (int kind = 1; kind <= 7; ++kind) {
        SetSets(kind, {kind % 6 + 1});
    }
    // As many buffers are free as there are requests, so the sixth request takes the last one and
    // no state is left at 1.
    SetFreeBuffers({1, 3, 4, 6, 8, 9});
    std::vector<RequestPlan> plans;
    for (int stage = 1; stage <= 6; ++stage) {
        plans.push_back({stage, stage, 9 - stage});
    }
    ScriptedStudent student(WorldOf(lab.data), plans);
    student.stopAtIssuing = true;
    Attach(student);
    // This runs the forming of all six packets, not a single entry; the student stops at issuing,
    // hence -1.
    EXPECT_EQ(Run([this] { RunPacketForming(lab); }), -1);
    EXPECT_EQ(lab.data.ErrorCount, 0);
    const std::vector<int> buffers = {1, 3, 4, 6, 8, 9};
    // Taking the lowest free buffer each time gives ascending numbers: request 3 gets buffer 4,
    // since 1 and 3 are busy by then.
    for (int r = 1; r <= 6; ++r) {
        EXPECT_EQ(lab.data.RequestBufferNo[r], buffers[r - 1]);
        EXPECT_EQ(lab.data.RequestField[buffers[r - 1]], 1);
    }
    for (const std::int16_t state : lab.data.BufferState) {
        EXPECT_EQ(state, 0);
    }
    // The issuing program shows the six packets' field.
    EXPECT_EQ(CellText(Screen(), 3, 17, 19), "1 0 1 1 0 1 0 1 1 0");
}

} // namespace

} // namespace commandlab

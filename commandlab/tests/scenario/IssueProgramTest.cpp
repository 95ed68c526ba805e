// The command-issuing program on packets set up directly.
#include "commandlab/trainer/IssueProgram.h"

#include "commandlab/cells/Cp866.h"
#include "commandlab/console/services/Keys.h"
#include "commandlab/tests/support/ScenarioSupport.h"
#include "commandlab/tests/support/ScriptedStudent.h"

#include <string>
#include <vector>

namespace commandlab {

namespace {

// Plays the command-issuing program on packets written straight into LabData. A run takes the
// buffers marked in RequestField, asks for each command whether it is needed and possible, then
// for its new pending mark and the unit states, and after a buffer's commands whether its mark can
// be withdrawn. A unit taken in a run stays busy until the next one, so a command that finds it
// busy waits for a later run. The tests either feed keys with screen checks or let a
// ScriptedStudent answer and then inspect the screens it saw.
class IssueProgramTest : public LabTest {
protected:
    // Packet of request r (in forming order) in buffer b.
    void StorePacket(int r, int b, const std::vector<Fields>& commands) {
        LabData& d = lab.data;
        // RequestCount becomes r, so packets must be stored in ascending request order. The length
        // is kept twice, by request and by buffer.
        d.RequestCount = static_cast<std::int16_t>(r);
        d.RequestBufferNo[r] = static_cast<std::int16_t>(b);
        d.RequestLength[r] = d.PacketLength[b] = static_cast<std::int16_t>(commands.size());
        d.RequestField[b] = 1;
        for (std::size_t k = 0; k < commands.size(); ++k) {
            for (int f = 1; f <= 5; ++f) {
                d.PacketStore[b][f][static_cast<int>(k) + 1] =
                    static_cast<std::int16_t>(commands[k][f - 1]);
            }
        }
    }

    int Issue() {
        return Run([this] { RunIssueProgram(lab); });
    }

    static void ExpectBanner(const TextScreen& s) {
        EXPECT_EQ(CellText(s, 1, 5, 14), " НЕПРАВИЛЪНО !"_cp866);
    }
};

// KA 2 and MA 2: four units. Buffer 3 addresses units 1 and 3, buffer 4 units 1 and 4.
class TwoRunExampleTest : public IssueProgramTest {
protected:
    void SetUp() override {
        SetNetwork({2, 2, 2, 2});
        StorePacket(1, 3, {{1, 1, 1, 1, 1}, {1, 1, 3, 1, 1}});
        StorePacket(2, 4, {{1, 0, 1, 2, 2}, {1, 0, 4, 2, 2}});
    }

    // The answers that issue one command: needed, possible, pending mark 0, then one digit per
    // unit without Enter.
    static std::string Issued(const std::string& units) {
        return YesKeys() + YesKeys() + "0\r" + units;
    }

    // Run 1 up to the possibility question of buffer 4's first command.
    std::vector<Piece> FirstRunToTheBusyUnit() {
        // Buffer 3 takes units 1 and 3, so 1111 becomes 0111 and then 0101. Buffer 4's first
        // command then wants unit 1, which is busy. The last piece has no keys: a test sets its
        // own answer through pieces.back().keys.
        return {
            {"3\r4\r",
             [](const TextScreen& s) {
                 EXPECT_EQ(CellText(s, 2, 9, 32), "1 -Й ЗАПУCК ПРОГРАММЫ ВЫДАЧИ ПК "_cp866);
                 EXPECT_EQ(CellText(s, 3, 17, 19), "0 0 1 1 0 0 0 0 0 0");
             }},
            {Issued("0111"),
             [](const TextScreen& s) {
                 EXPECT_EQ(CellText(s, 3, 14, 24), "**** ПРОСМОТР БПК-3 ****"_cp866);
                 EXPECT_EQ(CellText(s, 5, 3, 35), " Есть ли необходимость выдачи ПК-1 "_cp866);
                 EXPECT_EQ(s.Attribute(17, 3), 0xDE);
             }},
            {Issued("0101"), nullptr},
            {YesKeys(),
             [](const TextScreen& s) {
                 EXPECT_EQ(CellText(s, 12, 4, 53),
                           " Следует ли снять заявку на выдачу команд из БПК-3 ? "_cp866);
             }},
            {"0001000000", nullptr},
            {YesKeys(),
             [](const TextScreen& s) {
                 EXPECT_EQ(CellText(s, 3, 14, 24), "**** ПРОСМОТР БПК-4 ****"_cp866);
             }},
            {"",
             [](const TextScreen& s) {
                 EXPECT_EQ(CellText(s, 5, 47, 7), "0 1 0 1");
                 EXPECT_EQ(CellText(s, 7, 3, 32), " Есть ли возможность выдачи ПК-1"_cp866);
             }},
        };
    }
};

TEST_F(TwoRunExampleTest, SecondRunIssuesTheCommandThatWaitedAndEndsInTheVerdict) {
    std::vector<Piece> pieces = FirstRunToTheBusyUnit();
    // The first command must wait, while the second takes unit 4 and turns 0101 into 0100. Buffer
    // 4 therefore keeps its mark, and a restart is needed.
    pieces.back().keys = NoKeys() + Issued("0100") + NoKeys() + YesKeys();
    pieces.push_back({"4\r", [](const TextScreen& s) {
                          EXPECT_EQ(CellText(s, 2, 9, 3), "2 -");
                          EXPECT_EQ(CellText(s, 3, 17, 19), "0 0 0 1 0 0 0 0 0 0");
                          // Only the pending packet is shown, in the first box.
                          EXPECT_EQ(CellText(s, 16, 11, 1), "4");
                          EXPECT_EQ(CellText(s, 17, 3, 9), "1,0,1,2,2");
                          // This command went out in run 1, so its first field, the pending mark,
                          // is now 0.
                          EXPECT_EQ(CellText(s, 18, 3, 9), "0,0,4,2,2");
                      }});
    // The units are free again when a run starts, so taking unit 1 gives 0111 and does not build
    // on 0100.
    pieces.push_back({Issued("0111"), nullptr});
    pieces.push_back({NoKeys() + YesKeys() + "0000000000" + NoKeys(), [](const TextScreen& s) {
                          EXPECT_EQ(CellText(s, 5, 26, 11), "выдачи ПК-2"_cp866);
                      }});
    pieces.push_back({" ", [](const TextScreen& s) {
                          EXPECT_EQ(CellText(s, 10, 23, 20), " ОШИБОК НЕ БЫЛО !!! "_cp866);
                      }});
    Feed(pieces);
    EXPECT_EQ(Issue(), 0);
    EXPECT_EQ(lab.data.ErrorCount, 0);
    EXPECT_EQ(lab.data.IssueRun, 2);
    EXPECT_EQ(con.KeysLeft(), 0u);
    for (const int b : {3, 4}) {
        EXPECT_EQ(lab.data.RequestField[b], 0);
        EXPECT_EQ(lab.data.PacketStore[b][field::kPending][1], 0);
        EXPECT_EQ(lab.data.PacketStore[b][field::kPending][2], 0);
    }
}

TEST_F(TwoRunExampleTest, UnitBusyForALaterCommandInALaterBufferIsNotPossible) {
    std::vector<Piece> pieces = FirstRunToTheBusyUnit();
    // Yes is wrong because unit 1 is 0 in 0 1 0 1. After the right No, the mark and unit questions
    // are skipped for this command.
    pieces.back().keys = YesKeys();
    pieces.push_back({" ", ExpectBanner});
    pieces.push_back({NoKeys(), nullptr});
    // The next command of the same buffer can still go out.
    pieces.push_back({"", [](const TextScreen& s) {
                          EXPECT_EQ(CellText(s, 5, 3, 35),
                                    " Есть ли необходимость выдачи ПК-2 "_cp866);
                      }});
    Feed(pieces);
    EXPECT_EQ(Issue(), -1);
    EXPECT_EQ(lab.data.ErrorStep, 9);
    EXPECT_EQ(lab.data.ErrorCount, 1);
    EXPECT_TRUE(lab.data.ExpectedAnswer == "n");
}

TEST_F(TwoRunExampleTest, BuffersTypedInAnyOrderButAscendingAreWrong) {
    Feed({
        {"4\r3\r", nullptr},
        {" ", ExpectBanner},
        {"3\r4\r",
         [](const TextScreen& s) {
             EXPECT_EQ(s.Character(8, 6), 3);
             EXPECT_EQ(CellText(s, 8, 7, 31), std::string(31, ' '));
         }},
    });
    EXPECT_EQ(Issue(), -1);
    EXPECT_EQ(lab.data.ErrorStep, 7);
    EXPECT_EQ(lab.data.ErrorCount, 1);
    EXPECT_EQ(CellText(Screen(), 3, 14, 24), "**** ПРОСМОТР БПК-3 ****"_cp866);
}

TEST_F(TwoRunExampleTest, WrongIssueMarkAndUnitEditKeepTheModelsUpdate) {
    // Mark 1 is wrong because an issued command gets 0, and 1111 is wrong because unit 1 must
    // become 0. The checks run before the right answer is typed, so they show that LabData does
    // not depend on what the student enters.
    Feed({
        {"3\r4\r" + YesKeys() + YesKeys() + "1\r", nullptr},
        {" ", ExpectBanner},
        {"0\r1111",
         [this](const TextScreen& s) {
             EXPECT_EQ(lab.data.PacketStore[3][field::kPending][1], 0);
             EXPECT_EQ(CellText(s, 12, 7, 38), "Для отметки о выдаче внести изменения,"_cp866);
         }},
        {" ", ExpectBanner},
        {"0111",
         [this](const TextScreen& s) {
             EXPECT_EQ(lab.data.DeviceState[1], 0);
             EXPECT_EQ(CellText(s, 5, 47, 7), "1 1 1 1"); // the copy again
         }},
    });
    EXPECT_EQ(Issue(), -1);
    EXPECT_EQ(lab.data.ErrorCount, 2);
    EXPECT_EQ(lab.data.ErrorStep, 11);
}

TEST_F(TwoRunExampleTest, RightArrowDismissalMovesTheRepeatedChooserToNo) {
    ScriptedStudent student(WorldOf(lab.data), {});
    student.wrongAnswers = {{8, 1}};
    // The arrow that dismisses the banner also acts on the chooser that comes back, which is why
    // it stands on No.
    student.dismissKey = key::Extended(key::scan::kRight);
    Attach(student);
    EXPECT_EQ(Issue(), 0);
    ASSERT_GE(student.seen[Question::Need].size(), 2u);
    const TextScreen& again = student.seen[Question::Need][1];
    EXPECT_EQ(CellText(again, 10, 41, 7), "< Нет >"_cp866);
    EXPECT_EQ(again.Attribute(10, 41), 0x7E);
    EXPECT_EQ(again.Attribute(10, 33), 0x0E);
    EXPECT_EQ(lab.data.ErrorCount, 1);
}

// One unit serves everything, so every start issues one command: buffer 9 holds eight
// commands and buffer 10 two, and the program runs ten times.
TEST_F(IssueProgramTest, BufferTenAndRunTenPrintTheirSecondDigitInPlace) {
    SetNetwork({1, 1, 1, 1});
    StorePacket(1, 9, std::vector<Fields>(8, {1, 1, 1, 1, 1}));
    StorePacket(2, 10, std::vector<Fields>(2, {1, 0, 1, 1, 1}));
    ScriptedStudent student(WorldOf(lab.data), {});
    Attach(student);
    EXPECT_EQ(Issue(), 0);
    EXPECT_EQ(lab.data.ErrorCount, 0);
    EXPECT_EQ(lab.data.IssueRun, 10);
    ASSERT_EQ(student.seen[Question::PendingList].size(), 10u);
    const TextScreen& tenth = student.seen[Question::PendingList][9];
    // Run 1 prints a blank between the digit and the dash. Here the 0 fills that blank in column
    // 10 and takes the digit's attribute, while the dash in column 11 keeps the text's.
    EXPECT_EQ(CellText(tenth, 2, 9, 32), "10-Й ЗАПУCК ПРОГРАММЫ ВЫДАЧИ ПК "_cp866);
    EXPECT_EQ(tenth.Attribute(2, 10), 0x1E);
    EXPECT_EQ(tenth.Attribute(2, 11), 0x1F);

    // The last withdrawal asked is that of buffer 10. Its second digit replaces the blank that
    // follows a one-digit number, so the heading stays 24 cells wide.
    const TextScreen& withdrawal = student.seen[Question::Withdraw].back();
    EXPECT_EQ(CellText(withdrawal, 3, 14, 24), "**** ПРОСМОТР БПК-10****"_cp866);
    EXPECT_EQ(CellText(withdrawal, 12, 39, 19), "команд из БПК-10 ? "_cp866);
    EXPECT_EQ(withdrawal.Attribute(12, 54), 0x5E);
    EXPECT_EQ(withdrawal.Attribute(12, 55), 0x5F);
}

} // namespace

} // namespace commandlab

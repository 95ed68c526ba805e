// The notices about the record on the cell screen: what they say, that any key (an extended one
// whole) takes them away leaving the screen as it was, and that neither is part of the attempt.
#include "commandlab/attempts/RecordNotice.h"

#include "commandlab/attempts/RecordingConsole.h"
#include "commandlab/cells/Cp866.h"
#include "commandlab/console/memory/MemoryConsole.h"
#include "commandlab/tests/support/CellText.h"
#include "commandlab/trainer/LabDisplay.h"

#include <gtest/gtest.h>

namespace commandlab {

namespace {

class RecordNoticeTest : public ::testing::Test {
protected:
    RecordNoticeTest() : console(recorder) {
        // Something under the notice that must come back.
        for (int row = 1; row <= kScreenRows; ++row) {
            for (int column = 1; column <= kScreenColumns; ++column) {
                console.Screen().Put(row, column, static_cast<std::uint8_t>('a' + row % 26),
                                     static_cast<std::uint8_t>(column));
            }
        }
    }

    AttemptRecorder recorder{"Иванов И."};
    RecordingConsole<MemoryConsole> console;
};

TEST_F(RecordNoticeTest, SaysWhatAndWhyAndGivesTheScreenBackAfterAnyKey) {
    const ScreenBytes before = console.Screen().Bytes();
    // The refill looks at the screen while the notice waits for its key.
    console.SetRefill([this](MemoryConsole& at) {
        const TextScreen& screen = at.Screen();
        EXPECT_EQ(CellText(screen, 8, 7, 58),
                  "Результат этой попытки не будет сохранён: папка недоступна"_cp866);
        // What CP866 cannot show, and control characters, come out as '?'.
        EXPECT_EQ(CellText(screen, 9, 7, 40),
                  std::string("/srv/лаб??: Permission denied"_cp866) + std::string(11, ' '));
        EXPECT_EQ(screen.Attribute(9, 7), colour::kPopupValue);
        EXPECT_EQ(CellText(screen, 11, 7, 31), "Сообщите об этом преподавателю."_cp866);
        EXPECT_NE(CellText(screen, 12, 5, 72).find(" <PRESS ANY KEY> "), std::string::npos);
        at.AddKeys(std::string("\0M", 2)); // an extended key: 0, then its scan code
        return true;
    });
    ShowRecordNotice(console, RecordNotice::FolderNotWritable,
                     "/srv/лаб\x01\xFF: Permission denied",
                     [this] { return console.ReadKeyUnrecorded(); });
    EXPECT_EQ(console.KeysRead(), 2u);
    EXPECT_EQ(console.Screen().Bytes(), before);
    const CommandlabRecord& record = recorder.Finish(false, console.Screen());
    EXPECT_TRUE(record.keys.empty());
    EXPECT_TRUE(record.screens.empty());
}

TEST_F(RecordNoticeTest, ALongReasonTakesUpToFourRowsAndTheEndNoticeSaysTheRecordIsNotSaved) {
    const std::string path = "/srv/" + std::string(300, 'x') + "/commandlab-a.jsonl: No space";
    console.SetRefill([&](MemoryConsole& at) {
        const TextScreen& screen = at.Screen();
        EXPECT_EQ(CellText(screen, 8, 7, 35), "Результат этой попытки не сохранён:"_cp866);
        for (int row = 9; row <= 12; ++row) {
            EXPECT_EQ(CellText(screen, row, 7, 69).substr(row == 9 ? 5 : 0, 60),
                      std::string(60, 'x'))
                << row;
        }
        EXPECT_EQ(CellText(screen, 14, 7, 31), "Сообщите об этом преподавателю."_cp866);
        at.AddKeys(" ");
        return true;
    });
    ShowRecordNotice(console, RecordNotice::RecordNotSaved, path,
                     [this] { return console.ReadKeyUnrecorded(); });
    EXPECT_EQ(console.KeysRead(), 1u);
}

} // namespace

} // namespace commandlab

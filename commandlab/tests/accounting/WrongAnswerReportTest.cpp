/*
 * Checks what a wrong answer does to the screen, the sound and the error count while a question is
 * displayed. The fixture draws the desktop and a question, keeps copies of both, and Report
 * captures the screen and tones at the first key wait before giving the keys. The tests compare
 * that moment, and the state after the key, with the copies. Two of them pass the rest of an arrow
 * key on to the entry widgets, which shows how the report and a repeated question share one key
 * queue.
 */
#include "commandlab/cells/Cp866.h"
#include "commandlab/console/memory/MemoryConsole.h"
#include "commandlab/console/services/Keys.h"
#include "commandlab/screenkit/Widgets.h"
#include "commandlab/tests/support/CellText.h"
#include "commandlab/trainer/ErrorAccounting.h"
#include "commandlab/trainer/LabTables.h"

#include <gtest/gtest.h>

namespace commandlab {

namespace {

// The whole alarm, in order: 1500 hertz, held for 400 milliseconds, then off.
const std::vector<SoundEvent> kAlarm = {{SoundEvent::Kind::Sound, 1500},
                                        {SoundEvent::Kind::Delay, 400},
                                        {SoundEvent::Kind::NoSound, 0}};

// A question on screen when the wrong answer comes in.
class WrongAnswerReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        lab.kit.DrawDesktop();
        // Taken before the question is drawn, as the row that must come back after each report.
        desktopTopRow = CellText(console.Screen(), 1, 1, 80);
        lab.kit.OpenFrame(10, 5, 70, 12, 0x1F);
        lab.kit.PutText(7, 12, " Номер ПЛ-AБ для подключения "_cp866, 0x1E);
        question = console.Screen();
    }

    // Runs the report; at its key wait keeps the screen and the tones, then gives
    // `keys`. A later wait ends the script.
    void Report(const std::string& keys, std::int16_t step = 1) {
        // Captures at the first wait alone, so atWait still holds the report's banner when a tenth
        // error goes on to the failure screen. There the callback returns false and ScriptEnded
        // leaves ReportWrongAnswer.
        console.SetRefill([this, keys, seen = false](MemoryConsole& c) mutable {
            if (seen) {
                return false;
            }
            seen = true;
            atWait = c.Screen();
            eventsAtWait = c.Events();
            c.AddKeys(keys);
            return true;
        });
        ReportWrongAnswer(lab, step);
    }

    MemoryConsole console;
    Lab lab{console};
    std::string desktopTopRow;
    TextScreen question;
    TextScreen atWait;
    std::vector<SoundEvent> eventsAtWait;
};

struct BannerCase {
    std::int16_t countBefore;
    // 25 cells with a gap where the number is written.
    std::string_view phrase;
    std::string number;
};

// GoogleTest finds this overload by argument type and uses it to print the parameter in its
// output.
void PrintTo(const BannerCase& c, std::ostream* os) {
    *os << c.number;
}

class BannerTest : public WrongAnswerReportTest,
                   public ::testing::WithParamInterface<BannerCase> {};

TEST_P(BannerTest, RowOneShowsTheCountWithTheRightWordEnding) {
    const BannerCase& c = GetParam();
    lab.data.ErrorCount = c.countBefore;
    try {
        Report("x");
    } catch (const ScriptEnded&) {
        // The tenth goes on to the failure screen, whose key wait ends the script.
    }
    EXPECT_EQ(lab.data.ErrorCount, c.countBefore + 1);

    std::string phrase{c.phrase};
    // The phrase starts at column 27, so its index 11 is column 38. A two-digit "10" also covers
    // column 39, still inside the gap.
    phrase.replace(11, c.number.size(), c.number); // column 38
    std::string row(80, ' ');
    row.replace(4, 14, " НЕПРАВИЛЪНО !"_cp866);
    row.replace(26, 25, phrase);
    row.replace(59, 17, " <Press Any Key> "_cp866);
    EXPECT_EQ(CellText(atWait, 1, 1, 80), row);

    // The row keeps the desktop's 0x70; the verdict, the number and the key hint blink in 0xF4,
    // while the phrase around the number does not.
    auto attributes = Repeated(0x70, 80);
    std::fill(attributes.begin() + 4, attributes.begin() + 18, 0xF4);
    std::fill(attributes.begin() + 37, attributes.begin() + 37 + c.number.size(), 0xF4);
    std::fill(attributes.begin() + 59, attributes.begin() + 76, 0xF4);
    EXPECT_EQ(CellAttributes(atWait, 1, 1, 80), attributes);
    // Below row 1 nothing changed.
    EXPECT_TRUE(std::equal(atWait.Bytes().begin() + 160, atWait.Bytes().end(),
                           question.Bytes().begin() + 160));
}

// Russian noun endings by count: one form for 1, another for 2 to 4, a third from 5 to 10.
const std::string_view kOne = "    У Вас      ошибка    "_cp866;
const std::string_view kFew = "    У Вас      ошибки    "_cp866;
const std::string_view kMany = "    У Вас      ошибок    "_cp866;

// The counts sit on both sides of each change of ending, 1 to 2 and 4 to 5, and of the change to
// two digits, 9 to 10.
INSTANTIATE_TEST_SUITE_P(Counts, BannerTest,
                         ::testing::Values(BannerCase{0, kOne, "1"}, BannerCase{1, kFew, "2"},
                                           BannerCase{2, kFew, "3"}, BannerCase{3, kFew, "4"},
                                           BannerCase{4, kMany, "5"}, BannerCase{5, kMany, "6"},
                                           BannerCase{8, kMany, "9"}, BannerCase{9, kMany, "10"}));

TEST_F(WrongAnswerReportTest, ToneSoundsBeforeTheKeyWait) {
    Report("x");
    // The list is already complete at the wait, NoSound included, so the tone has stopped before a
    // key is asked for; the second check shows that nothing sounds afterwards.
    EXPECT_EQ(eventsAtWait, kAlarm);
    EXPECT_EQ(console.Events(), kAlarm);
}

TEST_F(WrongAnswerReportTest, AfterTheKeyOnlyRowOneChangedAndItIsTheDesktopsAgain) {
    lab.data.ErrorCount = 3;
    Report("x", 6);
    EXPECT_EQ(lab.data.ErrorCount, 4);
    EXPECT_EQ(lab.data.ErrorStep, 6);
    EXPECT_EQ(CellText(console.Screen(), 1, 1, 80), desktopTopRow);
    EXPECT_EQ(CellAttributes(console.Screen(), 1, 1, 80), Repeated(0x70, 80));
    // The first 160 bytes are row 1, 80 cells of two bytes; everything after them must match the
    // question.
    EXPECT_TRUE(std::equal(console.Screen().Bytes().begin() + 160, console.Screen().Bytes().end(),
                           question.Bytes().begin() + 160))
        << "the question area was repainted";
}

TEST_F(WrongAnswerReportTest, AnyKeyDismissesTheReport) {
    // The seven reports share one lab and bring its count to 7. Ten keys here would reach the
    // error limit and throw.
    for (const std::string keys : {"\r", " ", "a", "\x1b", "7", "\b", "\xA0"}) {
        console.AddKeys(keys);
        ReportWrongAnswer(lab, 5);
        EXPECT_EQ(console.KeysLeft(), 0u);
        EXPECT_EQ(CellText(console.Screen(), 1, 1, 80), desktopTopRow);
    }
}

TEST_F(WrongAnswerReportTest, RightArrowLeavesItsScanCodeForTheRepeatedChooser) {
    // Three bytes are queued: 0, the scan code and Enter. The report takes just the 0, so two
    // remain. The chooser starts on the first label, moves to the second on the scan code, and
    // Enter returns 'n'.
    console.AddKeys(key::Extended(key::scan::kRight) + "\r");
    ReportWrongAnswer(lab, 8);
    EXPECT_EQ(console.KeysLeft(), 2u);
    EXPECT_EQ(AskYesNo(lab.kit, 25, 9, 54, 11, YesNoLabels), 'n');
}

TEST_F(WrongAnswerReportTest, RightArrowLeavesItsScanCodeForTheRepeatedBitEdit) {
    const std::array<std::int16_t, 3> shown = {1, 0, 0};
    console.AddKeys(key::Extended(key::scan::kRight));
    ReportWrongAnswer(lab, 3);
    std::int16_t loopI = 1;
    // The leftover scan code acts as a right arrow: it accepts element 1 as shown, a 1, and with
    // maxBits 0 that single bit ends the entry.
    EXPECT_EQ(ReadBits(lab.kit, 9, 30, 0, 0x1F, loopI, shown), 1);
    EXPECT_EQ(console.KeysLeft(), 0u);
}

TEST_F(WrongAnswerReportTest, CountGoesUpByOneEachTimeAndTheTitleComesBack) {
    // Nine keys for nine reports, one short of the error limit, where the call would no longer
    // return.
    console.AddKeys("abcdefghi");
    for (int n = 1; n <= 9; ++n) {
        ReportWrongAnswer(lab, static_cast<std::int16_t>(n));
        EXPECT_EQ(lab.data.ErrorCount, n);
        EXPECT_EQ(CellText(console.Screen(), 1, 1, 80), desktopTopRow);
    }
    // Events accumulate over the reports: 9 times 3 makes 27.
    EXPECT_EQ(console.Events().size(), 9 * kAlarm.size());
}

} // namespace

} // namespace commandlab

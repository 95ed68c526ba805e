/*
 * Checks the two screens on which the program ends, the verdict and the error limit, cell by cell
 * and up to the ProgramExit they throw. The fixture's refill callback runs whenever the console is
 * out of keys; it stores the screen and cursor at that wait, then supplies the next key. Expected
 * frames are drawn by the real screen kit on a second console, and just the text row is spelled
 * out by hand. Further tests reach the error limit through a tenth wrong answer and check how many
 * key bytes each wait consumes.
 */
#include "commandlab/cells/Cp866.h"
#include "commandlab/console/memory/MemoryConsole.h"
#include "commandlab/console/services/Keys.h"
#include "commandlab/tests/support/CellText.h"
#include "commandlab/trainer/ErrorAccounting.h"

#include <gtest/gtest.h>

namespace commandlab {

namespace {

class ProgramEndsTest : public ::testing::Test {
protected:
    // Fills characters and attributes alike with '#', so a cell that an end screen fails to paint
    // shows up in the comparisons.
    void SetUp() override { console.Screen().Bytes().fill('#'); }

    // Gives one key from `keys` at each wait, keeping the screen as it stood there.
    void AnswerWaitsWith(std::vector<std::string> keys) {
        // The callback keeps its own copy of keys and its position between calls. Returning false
        // once they are used up makes a further wait throw ScriptEnded, so an unexpected extra
        // wait fails the test instead of hanging it.
        console.SetRefill([this, keys, next = std::size_t{0}](MemoryConsole& c) mutable {
            if (next == keys.size()) {
                return false;
            }
            atWait.push_back(c.Screen());
            cursorAtWait.emplace_back(c.WhereX(), c.WhereY());
            c.AddKeys(keys[next++]);
            return true;
        });
    }

    // Catches ProgramExit alone; a ScriptEnded passes through and GoogleTest reports it. A plain
    // return is recorded as a failure, and -1 differs from the code 0 the tests expect.
    template <typename End> int ExitCodeOf(End end) {
        try {
            end(lab);
        } catch (const ProgramExit& e) {
            return e.code;
        }
        ADD_FAILURE() << "the end returned";
        return -1;
    }

    // The desktop with an end frame, as the screen kit draws them.
    static TextScreen DesktopWithFrame(int x2) {
        // A console of its own leaves the one under test, and its stored waits, untouched.
        MemoryConsole reference;
        ScreenKit kit(reference);
        kit.DrawDesktop();
        kit.OpenFrame(18, 8, x2, 13, 0x1F);
        return reference.Screen();
    }

    // Leaves out one row, which the caller checks by itself; a mismatch prints its row number.
    static void ExpectSameApartFromRow(const TextScreen& seen, const TextScreen& expected,
                                       int row) {
        for (int r = 1; r <= kScreenRows; ++r) {
            if (r != row) {
                EXPECT_EQ(CellText(seen, r, 1, 80), CellText(expected, r, 1, 80)) << r;
                EXPECT_EQ(CellAttributes(seen, r, 1, 80), CellAttributes(expected, r, 1, 80)) << r;
            }
        }
    }

    // Expects blanks in 0x1E everywhere, with the prompt in columns 27..43 of promptRow. Rows
    // count from 1, so a promptRow of 0 means no prompt at all.
    void ExpectBlankFinalScreen(const TextScreen& screen, int promptRow) {
        for (int row = 1; row <= kScreenRows; ++row) {
            std::string text(80, ' ');
            auto attributes = Repeated(0x1E, 80);
            if (row == promptRow) {
                text.replace(26, 17, "НАЖМИТЕ < ENTER >"_cp866);
                std::fill(attributes.begin() + 26, attributes.begin() + 43, 0x8F);
            }
            EXPECT_EQ(CellText(screen, row, 1, 80), text) << row;
            EXPECT_EQ(CellAttributes(screen, row, 1, 80), attributes) << row;
        }
    }

    // Must stay before lab, which is constructed from it.
    MemoryConsole console;
    Lab lab{console};
    std::vector<TextScreen> atWait;
    std::vector<std::pair<int, int>> cursorAtWait;
};

// Row 10 inside the verdict frame (columns 19..46): a text at column 23 and, when
// there were errors, the count at column 38.
struct VerdictCase {
    std::int16_t errors;
    std::string_view text;
    // Blinking 0x9E for the text without errors, steady 0x1E for the one with a count.
    std::uint8_t textAttribute;
    std::string count;
};

TEST_F(ProgramEndsTest, VerdictShowsTheErrorCountOrItsAbsence) {
    const VerdictCase cases[] = {{0, " ОШИБОК НЕ БЫЛО !!! "_cp866, 0x9E, ""},
                                 {9, " ЧИСЛО ОШИБОК- "_cp866, 0x1E, "9"},
                                 {1, " ЧИСЛО ОШИБОК- "_cp866, 0x1E, "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.errors);
        // Each case needs the '#' fill again, because the one before left its blank final screen,
        // and an empty atWait, because the checks read element 0.
        SetUp();
        atWait.clear();
        lab.data.ErrorCount = c.errors;
        AnswerWaitsWith({"x"});
        EXPECT_EQ(ExitCodeOf(ShowVerdict), 0);

        ASSERT_EQ(atWait.size(), 1u);
        const TextScreen expected = DesktopWithFrame(47);
        ExpectSameApartFromRow(atWait[0], expected, 10);
        // Takes the frame's own row, columns 18..47, and lays the texts over it: offset 5 is
        // column 23, offset 20 is column 38. The 15 characters of the count's label fill columns
        // 23..37, so the number follows directly.
        std::string row = CellText(expected, 10, 18, 30);
        auto attributes = CellAttributes(expected, 10, 18, 30);
        row.replace(5, c.text.size(), c.text);
        std::fill_n(attributes.begin() + 5, c.text.size(), c.textAttribute);
        row.replace(20, c.count.size(), c.count);
        std::fill_n(attributes.begin() + 20, c.count.size(), 0x9F);
        EXPECT_EQ(CellText(atWait[0], 10, 18, 30), row);
        EXPECT_EQ(CellAttributes(atWait[0], 10, 18, 30), attributes);

        // After the key the whole screen is blank, with the cursor home.
        ExpectBlankFinalScreen(console.Screen(), 0);
        EXPECT_EQ(console.WhereX(), 1);
        EXPECT_EQ(console.WhereY(), 1);
    }
}

TEST_F(ProgramEndsTest, ErrorLimitShowsTheFailureThenThePrompt) {
    lab.data.ErrorCount = 10;
    AnswerWaitsWith({"x", "y"});
    EXPECT_EQ(ExitCodeOf(ShowErrorLimit), 0);

    // One wait under the failure text, one at the prompt.
    ASSERT_EQ(atWait.size(), 2u);
    ExpectSameApartFromRow(atWait[0], DesktopWithFrame(64), 10);
    const std::string edge{"║"_cp866};
    EXPECT_EQ(CellText(atWait[0], 10, 18, 47),
              edge + "  " + std::string("ВЫ НИЧЕГО НЕ ЗНАЕТЕ !!! ОСВОБОДИТЕ МЕСТО"_cp866) + "   " +
                  edge);
    auto attributes = Repeated(0x1F, 47);
    // The 40 characters of the message take offsets 3..42, columns 21..60; the border and the
    // padding keep the frame's colour.
    std::fill(attributes.begin() + 3, attributes.begin() + 43, 0x9E);
    EXPECT_EQ(CellAttributes(atWait[0], 10, 18, 47), attributes);

    ExpectBlankFinalScreen(atWait[1], 15);
    EXPECT_EQ(cursorAtWait[1], std::make_pair(1, 16));
    // The second key changes nothing on screen: the prompt stays, and the cursor is on the row
    // below it.
    ExpectBlankFinalScreen(console.Screen(), 15);
    EXPECT_EQ(console.WhereX(), 1);
    EXPECT_EQ(console.WhereY(), 16);
}

TEST_F(ProgramEndsTest, TenthWrongAnswerReportsThenEndsWithTheFailureScreen) {
    lab.data.ErrorCount = 9;
    AnswerWaitsWith({"a", "b", "c"});
    // The exit is thrown out of ReportWrongAnswer itself, so its caller does not get control back
    // after the tenth error.
    EXPECT_EQ(ExitCodeOf([](Lab& l) { ReportWrongAnswer(l, 14); }), 0);

    EXPECT_EQ(lab.data.ErrorCount, 10);
    // Three waits in order: the report on row 1, the failure screen, the prompt.
    ASSERT_EQ(atWait.size(), 3u);
    EXPECT_EQ(CellText(atWait[0], 1, 38, 2), "10");
    ExpectSameApartFromRow(atWait[1], DesktopWithFrame(64), 10);
    ExpectBlankFinalScreen(atWait[2], 15);
    ExpectBlankFinalScreen(console.Screen(), 15);
    EXPECT_EQ(console.WhereY(), 16);
    // The report's alarm is the complete list, so neither the failure screen nor the prompt adds a
    // sound.
    const std::vector<SoundEvent> alarm = {{SoundEvent::Kind::Sound, 1500},
                                           {SoundEvent::Kind::Delay, 400},
                                           {SoundEvent::Kind::NoSound, 0}};
    EXPECT_EQ(console.Events(), alarm);
}

// Each wait takes one key press of any kind; an extended key is taken whole.
TEST_F(ProgramEndsTest, EveryWaitOfBothEndsTakesAnyKey) {
    // Covers control keys, a byte above 127 and extended keys, which arrive as two bytes, 0 and a
    // scan code.
    const std::string keys[] = {"\r",
                                " ",
                                "z",
                                "\x1b",
                                "\xA0",
                                key::Extended(key::scan::kRight),
                                key::Extended(key::scan::kF1),
                                key::Extended(key::scan::kDelete)};
    for (const auto& k : keys) {
        MemoryConsole fresh;
        Lab end{fresh};
        fresh.AddKeys(k);
        EXPECT_THROW(ShowVerdict(end), ProgramExit);
        EXPECT_EQ(fresh.KeysLeft(), 0u);

        // One press for each of the two waits. No bytes may be left over, which for an extended
        // key means that a wait took both of its bytes.
        fresh.AddKeys(k + k);
        EXPECT_THROW(ShowErrorLimit(end), ProgramExit);
        EXPECT_EQ(fresh.KeysLeft(), 0u);
    }
}

// The single arrow is used up by the first wait, so the prompt finds no key and the script ends
// there. Were the scan code left behind, it would answer the prompt and ProgramExit would come
// instead.
TEST_F(ProgramEndsTest, ArrowAtTheFailureScreenDoesNotAlsoAnswerThePrompt) {
    console.AddKeys(key::Extended(key::scan::kRight));
    EXPECT_THROW(ShowErrorLimit(lab), ScriptEnded);
    ExpectBlankFinalScreen(console.Screen(), 15);
}

} // namespace

} // namespace commandlab

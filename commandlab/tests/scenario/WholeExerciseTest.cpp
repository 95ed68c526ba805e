// Whole exercises from the packet-forming program to one of the two ends, played by
// the scripted student.
#include "commandlab/cells/Cp866.h"
#include "commandlab/console/terminal/TerminalColours.h"
#include "commandlab/tests/support/SixRequestExercise.h"
#include "commandlab/trainer/MainSequence.h"

#include <map>
#include <set>

namespace commandlab {

namespace {

using WholeExerciseTest = SixRequestExercise;

// wrongAnswers is left as constructed, so the student makes no mistake and the exercise has to
// reach the verdict screen without a single error banner on the way.
TEST_F(WholeExerciseTest, NoWrongAnswerEndsWithNoErrors) {
    ScriptedStudent student(WorldOf(lab.data), plans_);
    EXPECT_EQ(Play(student), 0);
    // ASSERT rather than EXPECT, because the next line takes element 0 of the list.
    ASSERT_EQ(student.seen[Question::Verdict].size(), 1u);
    const TextScreen& verdict = student.seen[Question::Verdict][0];
    EXPECT_EQ(CellText(verdict, 10, 23, 20), " ОШИБОК НЕ БЫЛО !!! "_cp866);
    // 0x9E is the blink bit 0x80 with yellow (0xE) on blue (1).
    EXPECT_EQ(verdict.Attribute(10, 23), 0x9E);
    EXPECT_EQ(lab.data.ErrorCount, 0);
    EXPECT_GT(lab.data.IssueRun, 1); // five units for six packets: some commands wait
    EXPECT_TRUE(student.seen[Question::Banner].empty());
}

TEST_F(WholeExerciseTest, NineWrongAnswersOverSeveralStepsEndWithTheirCount) {
    ScriptedStudent student(WorldOf(lab.data), plans_);
    // The second numbers of the pairs add up to nine, the highest count that still ends in a
    // verdict. Both wrongGiven and ErrorCount are compared with it, so an entry the student did
    // not get to use shows up as well as an error the program did not count.
    student.wrongAnswers = {{1, 1}, {2, 1},  {3, 1},  {5, 1}, {6, 1},
                            {8, 1}, {11, 1}, {13, 1}, {14, 1}};
    EXPECT_EQ(Play(student), 0);
    EXPECT_EQ(student.wrongGiven, 9);
    EXPECT_EQ(lab.data.ErrorCount, 9);
    ASSERT_EQ(student.seen[Question::Verdict].size(), 1u);
    const TextScreen& verdict = student.seen[Question::Verdict][0];
    EXPECT_EQ(CellText(verdict, 10, 23, 16), " ЧИСЛО ОШИБОК- 9"_cp866);
    // The 16 characters start at column 23, so the last one, the digit, stands at 23 + 15 = 38. It
    // has its own colour, 0x9F.
    EXPECT_EQ(verdict.Attribute(10, 38), 0x9F);
    // The exam explains nothing and says no mode.
    EXPECT_TRUE(student.seen[Question::Explanation].empty());
    // Columns 19 to 46 cover the place where practice writes its label, columns 27 to 38 of the
    // same row.
    EXPECT_EQ(CellText(verdict, 12, 19, 28), std::string(28, ' '));
}

TEST_F(WholeExerciseTest, TenthWrongAnswerEndsInTheFailureScreen) {
    ScriptedStudent student(WorldOf(lab.data), plans_);
    // The counts are 2 + 1 + 1 + 2 + 1 + 1 + 1 + 1 = 10, which ends the exercise in the failure
    // screen instead of the verdict.
    student.wrongAnswers = {{1, 2}, {2, 1}, {4, 1}, {5, 2}, {7, 1}, {9, 1}, {10, 1}, {12, 1}};
    EXPECT_EQ(Play(student), 0);
    EXPECT_EQ(student.wrongGiven, 10);
    EXPECT_EQ(lab.data.ErrorCount, 10);
    EXPECT_TRUE(student.seen[Question::Verdict].empty());
    ASSERT_EQ(student.seen[Question::Failure].size(), 1u);
    // Banner screens are kept in the order shown, so the last one belongs to the tenth error.
    const TextScreen& tenth = student.seen[Question::Banner].back();
    std::string phrase(" НЕПРАВИЛЪНО !"_cp866);
    EXPECT_EQ(CellText(tenth, 1, 5, 14), phrase);
    phrase = "    У Вас      ошибок    "_cp866;
    // CP866 has one byte per character, so string offsets are cell offsets: the number goes to
    // offsets 11 and 12, columns 38 and 39, and the length stays 25.
    EXPECT_EQ(CellText(tenth, 1, 27, 25), phrase.replace(11, 2, "10"));
    // Only the prompt after the failure screen was still to come.
    EXPECT_EQ(student.asked.back(), Question::FinalPrompt);
}

TEST_F(WholeExerciseTest, FromTheTitleScreenThroughTheOpeningToTheVerdict) {
    ScriptedStudent student(WorldOf(lab.data), plans_);
    student.wrongAnswers = {{1, 1}, {9, 1}};
    // The student is attached by hand and the program started through RunCommandLab, so that the
    // title and the opening are played too, which the tests using Play do not ask for.
    Attach(student);
    EXPECT_EQ(Run([this] { RunCommandLab(lab); }), 0);
    EXPECT_EQ(student.asked.front(), Question::Title);
    EXPECT_EQ(lab.data.RequestCount, 6);
    EXPECT_EQ(lab.data.ErrorCount, 2);
    ASSERT_EQ(student.seen[Question::Verdict].size(), 1u);
    EXPECT_EQ(CellText(student.seen[Question::Verdict][0], 10, 23, 16), " ЧИСЛО ОШИБОК- 2"_cp866);
    // Outside practice the title row stays blank from column 23 to 57, around the place of the
    // practice label at columns 32 to 47.
    EXPECT_EQ(CellText(student.seen[Question::Title][0], 15, 23, 35), std::string(35, ' '));
}

TEST_F(WholeExerciseTest, PracticeSaysSoOnTheTitleAndTheEndScreens) {
    lab.practice = true;
    // The first script makes 1 + 1 = 2 errors and ends in the verdict, the second makes 10 at one
    // step and ends in the failure screen, so both end screens are checked for the label.
    for (const std::map<int, int>& wrong :
         {std::map<int, int>{{1, 1}, {9, 1}}, std::map<int, int>{{1, 10}}}) {
        ScriptedStudent student(WorldOf(lab.data), plans_);
        student.wrongAnswers = wrong;
        Attach(student);
        EXPECT_EQ(Run([this] { RunCommandLab(lab); }), 0);
        ASSERT_EQ(student.seen[Question::Title].size(), 1u);
        EXPECT_EQ(CellText(student.seen[Question::Title][0], 15, 32, 16), "Режим тренировки"_cp866);
        const auto& end =
            student.seen[lab.data.ErrorCount == 10 ? Question::Failure : Question::Verdict];
        ASSERT_EQ(end.size(), 1u);
        EXPECT_EQ(CellText(end[0], 12, 27, 12), " тренировка "_cp866);
        // Practice explains each mistake once: 2 explanations in the first pass, 10 in the second.
        EXPECT_EQ(student.seen[Question::Explanation].size(),
                  static_cast<std::size_t>(lab.data.ErrorCount));
        // GoogleTest calls SetUp once per test, so the second pass needs its data cleared and
        // prepared by hand. lab.practice is not part of lab.data and is not cleared by this
        // assignment.
        lab.data = {};
        SetUp();
    }
}

// Every pair of colours the screens of a whole exercise show (from the title screen to the
// verdict, error banners among them) stands out by the floor on 8 and 16 colours, in xterm's and
// the VGA's shades: frames, prompts and texts alike.
// Practice's explanations and marks among them.
TEST_F(WholeExerciseTest, EveryPairDrawnStandsOutOnEightAndSixteenColours) {
    std::set<std::uint8_t> drawn;
    for (const bool practice : {false, true}) {
        // Each pass starts from fresh data; otherwise the second would begin with the errors of
        // the first. The mode is set after SetUp.
        lab.data = {};
        SetUp();
        lab.practice = practice;
        ScriptedStudent student(WorldOf(lab.data), plans_);
        student.wrongAnswers = {{1, 1}, {2, 1},  {3, 1},  {5, 1}, {6, 1},
                                {8, 1}, {11, 1}, {13, 1}, {14, 1}};
        Attach(student);
        EXPECT_EQ(Run([this] { RunCommandLab(lab); }), 0);
        EXPECT_EQ(student.seen[Question::Explanation].size(), practice ? 9u : 0u);
        for (const auto& [question, screens] : student.seen) {
            for (const TextScreen& screen : screens) {
                for (int row = 1; row <= kScreenRows; ++row) {
                    for (int column = 1; column <= kScreenColumns; ++column) {
                        // The mask drops the blink bit, so 0x9E and 0x1E count as the same pair of
                        // colours.
                        drawn.insert(screen.Attribute(row, column) & 0x7F);
                    }
                }
            }
        }
    }
    // A guard for the loop below, which would pass without checking anything if no colours had
    // been collected.
    EXPECT_GE(drawn.size(), 12u);
    for (const std::uint8_t practiceColour : {0x3F, 0x3E, 0x71}) {
        EXPECT_TRUE(drawn.contains(practiceColour)) << std::hex << int(practiceColour);
    }
    for (const std::uint8_t attribute : drawn) {
        for (const ColourModel model : {ColourModel::Eight, ColourModel::Sixteen}) {
            const CellStyle style = StyleOf(attribute, model);
            // On 8 colours, bold text is measured in its bright shade: foreground 6 with bold
            // counts as 6 + 8 = 14. On 16 colours the foreground is taken as it is.
            const int foreground =
                style.foreground + (model == ColourModel::Eight && style.bold ? 8 : 0);
            // The same colour number has a different shade on the two palettes, so a pair has to
            // reach the floor on both.
            for (const auto shade : {XtermShade, VgaShade}) {
                EXPECT_GE(Contrast(shade(foreground), shade(style.background)), kReadableContrast)
                    << "attribute 0x" << std::hex << int(attribute) << std::dec << " on "
                    << (model == ColourModel::Eight ? 8 : 16) << " colours, "
                    << (shade == XtermShade ? "xterm" : "VGA");
            }
        }
    }
}

} // namespace

} // namespace commandlab

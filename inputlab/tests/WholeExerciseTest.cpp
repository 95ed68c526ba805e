/*
 * Runs the exercise from START to the grade. One test answers everything rightly on a matrix with
 * confirmed, dropped and absent requests and compares the final grids, list and message; the other
 * puts a chosen number of wrong answers in front of the right ones and checks the grade word that
 * follows. Both leave the remaining steps to the diligent helper's finishExercise().
 */
#include "inputlab/tests/support/TrainerTest.h"

#include <QWidget>

namespace {

std::string finalMessage(const std::string& name, const std::string& grade) {
    return name + "\nВы завершили выполнение лабораторной работы\nВаша оценка:\n\t" + grade;
}

class WholeExerciseTest : public TrainerTest {};

} // namespace

TEST_F(WholeExerciseTest, EveryAnswerRightGivesExcellent) {
    // Five lines of six: filed and confirmed, filed and dropped, and lines without requests.
    diligent.queuePolls(
        {"110011", "111111", "000000", "101010", "011110", "100001", "010101", "010010"});
    start({"010010", "111111", "000111", "000000", "101101"}, "  Сидорова А. (гр. 7)");
    diligent.finishExercise();

    EXPECT_EQ(data().errorCount, 0.0f);
    EXPECT_EQ(boxes.shown().back().request.kind, ui::BoxKind::Application);
    EXPECT_EQ(boxes.shown().back().request.text, finalMessage("  Сидорова А. (гр. 7)", "ОТЛИЧНО"));
    EXPECT_EQ(student.row("StringGrid5", 0), "1100001");
    EXPECT_EQ(student.row("StringGrid5", 1), "4101010");
    EXPECT_EQ(student.row("StringGrid5", 2), "5010010");
    EXPECT_EQ(student.row("StringGrid2", 0), "110011");
    EXPECT_EQ(student.row("StringGrid2", 3), "");
    EXPECT_EQ(student.row("StringGrid2", 4), "111111");
    EXPECT_EQ(student.text("Edit9"), "1 6 26 29 ");
    // Nothing left over means the program made exactly the polls that were queued.
    EXPECT_EQ(random.unused(), 0u);
    EXPECT_FALSE(student.visible("Button3"));

    // About and exit still work after the grade.
    boxes.forget();
    student.click("Button4");
    ASSERT_EQ(boxes.shown().size(), 1u);
    // A result of 0 from rfind with position 0 means that the text begins with this heading.
    EXPECT_EQ(boxes.shown()[0].request.text.rfind("Разработал:\n\n", 0), 0u);
    student.click("Button2");
    EXPECT_FALSE(window()->isVisible());
}

struct GradeCase {
    int errors;
    const char* grade;
};

void PrintTo(const GradeCase& given, std::ostream* out) {
    *out << given.errors << " errors";
}

class GradeWordTest : public TrainerTest, public ::testing::WithParamInterface<GradeCase> {};

// Two lines without requests take seven right answers; each error is one more answer.
TEST_P(GradeWordTest, FollowsTheShareOfRightAnswers) {
    const GradeCase& given = GetParam();
    diligent.queuePolls({"00", "01"});
    start({"11", "11"});
    diligent.pressRight();
    for (int error = 0; error < given.errors; ++error) {
        // The old state is 11, so 00 is wrong. A wrong answer leaves the step where it is, which
        // lets the loop repeat the same one.
        student.type("Edit4", "00");
        student.click("Button3");
    }
    diligent.finishExercise();
    EXPECT_EQ(data().answerCount, 7.0f + given.errors);
    EXPECT_EQ(student.text("Label13"), std::to_string(given.errors));
    EXPECT_EQ(boxes.shown().back().request.text, finalMessage(studentName, given.grade));
}

// The share is 7 / (7 + errors): 7/8 is still excellent and 7/9 good, 7/10 good and 7/11
// satisfactory, 7/14 satisfactory and 7/15 not.
INSTANTIATE_TEST_SUITE_P(Thresholds, GradeWordTest,
                         ::testing::Values(GradeCase{0, "ОТЛИЧНО"}, GradeCase{1, "ОТЛИЧНО"},
                                           GradeCase{2, "ХОРОШО"}, GradeCase{3, "ХОРОШО"},
                                           GradeCase{4, "УДОВЛЕТВОРИТЕЛЬНО"},
                                           GradeCase{7, "УДОВЛЕТВОРИТЕЛЬНО"},
                                           GradeCase{8, "НЕУДОВЛЕТВОРИТЕЛЬНО"}));

/*
 * Checks the grade word that gradeWord gives for a number of answers and a number of errors, one
 * test per GradeCase.
 */
#include "inputlab/trainer/Grade.h"

#include <gtest/gtest.h>

namespace {

struct GradeCase {
    float answers;
    float errors;
    const char* grade;
};

void PrintTo(const GradeCase& given, std::ostream* out) {
    *out << given.errors << " of " << given.answers;
}

class GradeTest : public ::testing::TestWithParam<GradeCase> {};

} // namespace

TEST_P(GradeTest, ExactSharesLandOnTheHigherGrade) {
    EXPECT_EQ(gradeWord(GetParam().answers, GetParam().errors), GetParam().grade);
}

// The cases sit on each limit and just past it: 15 of 100 errors is still ОТЛИЧНО and 16 is
// ХОРОШО, 30 is still ХОРОШО, 10 of 20 is still УДОВЛЕТВОРИТЕЛЬНО and 51 of 100 no longer.
INSTANTIATE_TEST_SUITE_P(
    Shares, GradeTest,
    ::testing::Values(GradeCase{20, 3, "ОТЛИЧНО"}, GradeCase{100, 15, "ОТЛИЧНО"},
                      GradeCase{100, 16, "ХОРОШО"}, GradeCase{10, 3, "ХОРОШО"},
                      GradeCase{100, 30, "ХОРОШО"}, GradeCase{100, 31, "УДОВЛЕТВОРИТЕЛЬНО"},
                      GradeCase{10, 4, "УДОВЛЕТВОРИТЕЛЬНО"}, GradeCase{20, 10, "УДОВЛЕТВОРИТЕЛЬНО"},
                      GradeCase{100, 51, "НЕУДОВЛЕТВОРИТЕЛЬНО"},
                      GradeCase{10, 6, "НЕУДОВЛЕТВОРИТЕЛЬНО"}, GradeCase{1, 0, "ОТЛИЧНО"},
                      GradeCase{1, 1, "НЕУДОВЛЕТВОРИТЕЛЬНО"}));

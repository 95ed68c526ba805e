#include "TrainerTest.h"

namespace {

// Two lines of four: line 1 is filed (0001 polled as 0110) and confirmed again (0100); line 2
// of ones has no request. Every judging state comes up on the way.
struct WrongAnswerCase {
    int state;
    const char* box;   // nullptr for a Yes/No question
    const char* wrong; // typed text
    bool emptied;
    int askedFrom; // for a Yes/No question: the state whose press asks it
};

void PrintTo(const WrongAnswerCase& given, std::ostream* out) {
    *out << "state " << given.state;
}

const WrongAnswerCase wrongAnswerCases[] = {
    {1, "Edit4", "0000", true, 0}, {2, "Edit5", "0111", true, 0},   {3, nullptr, "", false, 2},
    {4, "Edit6", "2", true, 0},    {6, nullptr, "", false, 5},      {8, "Edit4", "1111", true, 0},
    {9, "Edit5", "0110", true, 0}, {10, "Edit6", "0000", false, 0}, {11, nullptr, "", false, 10},
    {14, "Edit7", "3", true, 0},   {12, "Edit8", "0001", true, 0},
};

class WrongAnswerTest : public TrainerTest,
                        public ::testing::WithParamInterface<WrongAnswerCase> {};

} // namespace

TEST_P(WrongAnswerTest, CountsOneErrorAndKeepsTheQuestion) {
    const WrongAnswerCase& given = GetParam();
    diligent.queuePolls({"0110", "0000", "0100"});
    start({"0001", "1111"});
    diligent.pressRightUntilStep(given.box ? given.state : given.askedFrom);
    const float answers = data().answerCount;

    if (given.box) {
        student.type(given.box, given.wrong);
        student.click("Button3");
        EXPECT_EQ(data().answerCount, answers + 1);
        EXPECT_EQ(student.text(given.box), given.emptied ? "" : given.wrong);
        EXPECT_TRUE(student.visible(given.box));
    } else {
        boxes.setResponder(
            [this](const std::string& question) { return !diligent.rightYesNo(question); });
        diligent.pressRight();
        boxes.setResponder(
            [this](const std::string& question) { return diligent.rightYesNo(question); });
    }
    EXPECT_EQ(data().step, given.state);
    EXPECT_EQ(data().errorCount, 1.0f);
    EXPECT_EQ(student.text("Label13"), "1");

    // The same question, judged again from the same data, now answered right.
    boxes.forget();
    diligent.pressRight();
    EXPECT_NE(data().step, given.state);
    EXPECT_EQ(data().errorCount, 1.0f);
    if (!given.box) {
        ASSERT_FALSE(boxes.shown().empty());
        EXPECT_EQ(boxes.shown().front().request.buttons, ui::BoxButtons::YesNo);
    }
    diligent.finishExercise();
}

INSTANTIATE_TEST_SUITE_P(PerState, WrongAnswerTest, ::testing::ValuesIn(wrongAnswerCases),
                         [](const auto& info) {
                             return "State" + std::to_string(info.param.state);
                         });

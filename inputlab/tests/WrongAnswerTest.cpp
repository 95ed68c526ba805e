/*
 * Plays the exercise with right answers up to one chosen question, answers that one wrong, and
 * checks that one error is counted while the step stays put. The question is then answered right
 * and the exercise played to its end, so a wrong answer that damaged the data of later steps would
 * show up too.
 */
#include "inputlab/tests/support/TrainerTest.h"

namespace {

// Two lines of four: line 1 is filed (0001 polled as 0110) and confirmed again (0100); line 2
// of ones has no request. Every judging state comes up on the way.
struct WrongAnswerCase {
    Step state;
    const char* box;   // nullptr for a Yes/No question
    const char* wrong; // typed text
    // Whether the box is cleared after the wrong answer; if not, the typed text must still be in
    // it.
    bool emptied;
    Step askedFrom; // for a Yes/No question: the state whose press asks it
};

void PrintTo(const WrongAnswerCase& given, std::ostream* out) {
    *out << "state " << static_cast<int>(given.state);
}

const WrongAnswerCase wrongAnswerCases[] = {
    {Step::JudgeOldState, "Edit4", "0000", true, Step::PollLine},
    {Step::JudgeChangeWord, "Edit5", "0111", true, Step::PollLine},
    {Step::AskForRequest, nullptr, "", false, Step::JudgeChangeWord},
    {Step::FileRequest, "Edit6", "2", true, Step::PollLine},
    {Step::AskForRequests, nullptr, "", false, Step::StartSecondRun},
    {Step::JudgeRequestOldState, "Edit4", "1111", true, Step::PollLine},
    {Step::JudgeRepeatedChangeWord, "Edit5", "0110", true, Step::PollLine},
    {Step::JudgeStabilityWord, "Edit6", "0000", false, Step::PollLine},
    {Step::AskForChanges, nullptr, "", false, Step::JudgeStabilityWord},
    {Step::JudgeSubscribers, "Edit7", "3", true, Step::PollLine},
    {Step::JudgeNewState, "Edit8", "0001", true, Step::PollLine},
};

class WrongAnswerTest : public TrainerTest,
                        public ::testing::WithParamInterface<WrongAnswerCase> {};

} // namespace

TEST_P(WrongAnswerTest, CountsOneErrorAndKeepsTheQuestion) {
    const WrongAnswerCase& given = GetParam();
    diligent.queuePolls({"0110", "0000", "0100"});
    start({"0001", "1111"});
    // A Yes/No question comes up during a press, so the run stops in the state before it.
    diligent.pressRightUntil(given.box ? given.state : given.askedFrom);
    const float answers = data().answerCount;

    if (given.box) {
        student.type(given.box, given.wrong);
        student.click("Button3");
        EXPECT_EQ(data().answerCount, answers + 1);
        EXPECT_EQ(student.text(given.box), given.emptied ? "" : given.wrong);
        EXPECT_TRUE(student.visible(given.box));
    } else {
        // Inverted for a single press; the right responder is back before the question is
        // repeated.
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
        // The boxes were forgotten before this press, so the front one is the repeated question.
        ASSERT_FALSE(boxes.shown().empty());
        EXPECT_EQ(boxes.shown().front().request.buttons, ui::BoxButtons::YesNo);
    }
    diligent.finishExercise();
}

INSTANTIATE_TEST_SUITE_P(PerState, WrongAnswerTest, ::testing::ValuesIn(wrongAnswerCases),
                         [](const auto& info) {
                             return "State" + std::to_string(static_cast<int>(info.param.state));
                         });

/*
 * Checks that practice mode explains a counted wrong answer and that the exam does not. Each
 * HintCase drives the same two-line exercise to one question, answers it wrongly by typed text or
 * in a Yes/No box, and searches the single hint box for the expected values. The exercise is then
 * answered rightly to its end, where the grade text must name the mode. The boxes are recorded in
 * one shared list, so boxes.forget() has to come before each stretch that is judged.
 */
#include "inputlab/tests/support/TrainerTest.h"

#include <QWidget>
#include <string>
#include <vector>

namespace {

// Two lines of four: line 1 is filed (0001 polled as 0110) and confirmed again (0100); line 2
// of ones has no request. Each counted question answered wrongly once: in practice the box
// «Подсказка» follows, naming the values the right answer comes from and ending with it.
struct HintCase {
    Step state;
    const char* box;   // nullptr for a Yes/No question
    const char* wrong; // typed text
    Step askedFrom;    // for a Yes/No question: the state whose press asks it
    std::vector<std::string> shown;
    std::string answer;
};

void PrintTo(const HintCase& given, std::ostream* out) {
    *out << "state " << static_cast<int>(given.state);
}

// The change word keeps only changes from 0 to 1: old 0001 and poll 0110 give 0110, while the
// typed 0111 marks every bit that differs. The stability word is 0110 and 0100 = 0100; its 1 at
// position 2 gives subscriber (1-1)·4 + 2 = 2, and the new state is 0001 + 0100 = 0101.
const HintCase hintCases[] = {
    {Step::JudgeOldState,
     "Edit4",
     "0000",
     Step::PollLine,
     {"линейки 1", "MSKTold, строка 1: 0001"},
     "0001"},
    {Step::JudgeChangeWord,
     "Edit5",
     "0111",
     Step::PollLine,
     {"Старое состояние (MSKTold): 0001", "Результат опроса (COC1): 0110",
      "1 там, где в старом состоянии 0, а опрос дал 1"},
     "0110"},
    {Step::AskForRequest,
     nullptr,
     "",
     Step::JudgeChangeWord,
     {"Слово изменения 0110 содержит 1"},
     "Да"},
    {Step::FileRequest, "Edit6", "2", Step::PollLine, {"заполнено 0", "0 + 1 = 1"}, "1"},
    {Step::AskForRequests,
     nullptr,
     "",
     Step::StartSecondRun,
     {"ждут обслуживания заявок: 1"},
     "Да"},
    {Step::JudgeRequestOldState,
     "Edit4",
     "1111",
     Step::PollLine,
     {"MSKTold, строка 1: 0001"},
     "0001"},
    {Step::JudgeRepeatedChangeWord,
     "Edit5",
     "0110",
     Step::PollLine,
     {"Старое состояние (MSKTold): 0001", "Результат опроса (COC2): 0100"},
     "0100"},
    {Step::JudgeStabilityWord,
     "Edit6",
     "0000",
     Step::PollLine,
     {"из БПЗ (первый опрос): 0110", "повторного опроса: 0100", "1 в обоих словах"},
     "0100"},
    {Step::AskForChanges,
     nullptr,
     "",
     Step::JudgeStabilityWord,
     {"Слово стабильности 0100 содержит 1"},
     "Да"},
    {Step::JudgeSubscribers,
     "Edit7",
     "3",
     Step::PollLine,
     {"Слово стабильности 0100", "(1-1)·4", "позиция 2: 0 + 2 = 2"},
     "2"},
    {Step::JudgeNewState,
     "Edit8",
     "0001",
     Step::PollLine,
     {"Старое состояние (MSKTold): 0001", "Слово стабильности: 0100", "сумма"},
     "0101"},
};

class PracticeTest : public TrainerTest, public ::testing::WithParamInterface<HintCase> {
protected:
    PracticeTest() : TrainerTest(true) {}

    std::vector<std::string> hints() const {
        std::vector<std::string> texts;
        for (const ShownBox& box : boxes.shown()) {
            if (box.request.caption == "Подсказка") {
                texts.push_back(box.request.text);
            }
        }
        return texts;
    }
};

} // namespace

TEST_P(PracticeTest, ACountedWrongAnswerIsExplained) {
    const HintCase& given = GetParam();
    diligent.queuePolls({"0110", "0000", "0100"});
    start({"0001", "1111"});
    diligent.pressRightUntil(given.box ? given.state : given.askedFrom);
    boxes.forget();
    if (given.box) {
        student.type(given.box, given.wrong);
        student.click("Button3");
    } else {
        // The answers are turned round for this one press. The right responder must be back before
        // the exercise goes on, or the repeated question would be answered wrongly again.
        boxes.setResponder(
            [this](const std::string& question) { return !diligent.rightYesNo(question); });
        diligent.pressRight();
        boxes.setResponder(
            [this](const std::string& question) { return diligent.rightYesNo(question); });
    }
    EXPECT_EQ(data().errorCount, 1.0f);
    EXPECT_EQ(data().step, given.state);
    const std::vector<std::string> shown = hints();
    // A fatal check, because shown[0] is read below.
    ASSERT_EQ(shown.size(), 1u);
    // The box comes last, after the count is shown.
    EXPECT_EQ(boxes.shown().back().request.caption, "Подсказка");
    for (const std::string& value : given.shown) {
        EXPECT_NE(shown[0].find(value), std::string::npos) << value << " in:\n" << shown[0];
    }
    EXPECT_TRUE(shown[0].ends_with("\nПравильный ответ: " + given.answer)) << shown[0];

    // A right answer brings no hint.
    boxes.forget();
    diligent.pressRight();
    EXPECT_TRUE(hints().empty());
    diligent.finishExercise();
    EXPECT_NE(boxes.shownTexts().back().find("Ваша оценка (тренировка):\n\t"), std::string::npos)
        << boxes.shownTexts().back();
}

INSTANTIATE_TEST_SUITE_P(PerState, PracticeTest, ::testing::ValuesIn(hintCases),
                         [](const auto& info) {
                             // GoogleTest needs unique names made of letters, digits and
                             // underscores. Each state stands in the table once, so its number is
                             // enough.
                             return "State" + std::to_string(static_cast<int>(info.param.state));
                         });

// A plain TEST_F on the parameterised fixture has no parameter, so GetParam() must not be called
// here.
TEST_F(PracticeTest, TheCaptionAndTheInstructionSayPractice) {
    EXPECT_EQ(window()->windowTitle().toStdString(), "Лабораторная работа — Режим тренировки");
    EXPECT_TRUE(data().practice);
}

// The same start and the same mistake as in the JudgeOldState case, on a fixture built without the
// practice argument: the error still counts, but the grade text must lack «(тренировка)».
TEST_F(TrainerTest, TheExamGivesNoHintAndSaysNoMode) {
    EXPECT_EQ(window()->windowTitle().toStdString(), "Лабораторная работа");
    diligent.queuePolls({"0110", "0000", "0100"});
    start({"0001", "1111"});
    diligent.pressRightUntil(Step::JudgeOldState);
    boxes.forget();
    student.type("Edit4", "0000");
    student.click("Button3");
    EXPECT_EQ(data().errorCount, 1.0f);
    for (const ShownBox& box : boxes.shown()) {
        EXPECT_NE(box.request.caption, "Подсказка");
    }
    diligent.finishExercise();
    EXPECT_NE(boxes.shownTexts().back().find("Ваша оценка:\n\t"), std::string::npos);
}

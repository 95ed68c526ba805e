/*
 * Plays the trainer's first run as a student does, pressing Button3 to move from one step to the
 * next: poll a line, type its old state, type the change word, answer yes or no, type a free cell.
 * Polls come from queued bits and the yes or no from the scripted message boxes, so every right
 * answer is known beforehand. The tests then read the window's controls, the boxes shown, and the
 * step and counters in data(). Later tests let the diligent student answer up to the step they
 * examine.
 */
#include "inputlab/tests/support/TrainerTest.h"

namespace {

const char* const taskControls[] = {"Label14", "Label15", "Label16", "Label17", "Label18",
                                    "Label19", "Label22", "Edit3",   "Edit4",   "Edit5",
                                    "Edit6",   "Edit7",   "Edit8"};

class FirstRunTest : public TrainerTest {
protected:
    void expectTaskBoxClear() {
        for (const char* name : taskControls) {
            EXPECT_FALSE(student.visible(name)) << name;
        }
        // Only these four fields must also be emptied; for Edit7 and Edit8 being hidden is enough.
        for (const char* name : {"Edit3", "Edit4", "Edit5", "Edit6"}) {
            EXPECT_EQ(student.text(name), "") << name;
        }
    }
};

} // namespace

TEST_F(FirstRunTest, PollsJudgesAndFilesTheWorkedCase) {
    start({"0101", "1111"});
    random.queueBits("0110");
    student.click("Button3");

    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].request,
              (ui::MessageBoxRequest{
                  .kind = ui::BoxKind::Plain, .caption = "", .text = "Произошел запуск 1 ПСК"}));
    EXPECT_TRUE(student.visible("GroupBox2"));
    EXPECT_EQ(student.row("StringGrid3", 0), "0110");
    EXPECT_EQ(student.text("Label14"), "Результат опроса 1 линейки:");
    EXPECT_EQ(student.text("Label15"), "Введите информацию для сравнения:");
    EXPECT_EQ(student.text("Edit3"), "0110");
    EXPECT_FALSE(student.visible("Edit5"));

    student.type("Edit4", "0101");
    student.click("Button3");
    EXPECT_TRUE(student.visible("Edit5"));
    EXPECT_EQ(student.text("Label16"), "Слово изменения:");

    boxes.forget();
    // The change word has a one where the poll has 1 and the old state 0: poll 0110 against old
    // 0101 gives 0010. A plain difference of the two would be 0011.
    student.type("Edit5", "0010");
    student.click("Button3");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].request, (ui::MessageBoxRequest{.kind = ui::BoxKind::Plain,
                                                               .caption = "",
                                                               .text = "Есть заявки в БПЗ?",
                                                               .icon = ui::BoxIcon::Question,
                                                               .buttons = ui::BoxButtons::YesNo}));
    EXPECT_EQ(data().expectedYes, 1);
    EXPECT_TRUE(student.visible("Edit6"));
    EXPECT_EQ(student.text("Label17"), "Номер свободной ячейки в БПЗ:");

    student.type("Edit6", "1");
    student.click("Button3");
    // The filed row ends in the change word 0010.
    EXPECT_EQ(student.row("StringGrid5", 0), "10010");
    EXPECT_EQ(student.row("StringGrid5", 1), "");
    expectTaskBoxClear();
    // Four answers count: the old state, the change word, the yes or no, and the free cell. The
    // press that polls the line adds none.
    EXPECT_EQ(data().answerCount, 4.0f);
    EXPECT_EQ(data().errorCount, 0.0f);
    EXPECT_EQ(student.text("Label13"), "0");

    // The second line: no start message again, and an old row of ones never changes.
    boxes.forget();
    random.queueBits("1010");
    student.click("Button3");
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(student.text("Label14"), "Результат опроса 2 линейки:");
    student.type("Edit4", "1111");
    student.click("Button3");
    student.type("Edit5", "0000");
    student.click("Button3");
    EXPECT_EQ(boxes.shownTexts(), std::vector<std::string>{"Есть заявки в БПЗ?"});
    EXPECT_EQ(data().answeredYes, 0);
    // With no request to file, the free cell is not asked for and the line ends at the yes or no.
    EXPECT_EQ(data().step, Step::StartSecondRun);
    expectTaskBoxClear();
    EXPECT_EQ(random.unused(), 0u);
    // Button3 is pressed seven times in this test, and each press accounts for one reseed on top
    // of the first.
    EXPECT_EQ(random.reseeds(), 1 + 7);
}

TEST_F(FirstRunTest, LettersForTheFreeCellShowTheErrorBoxAndCountNothing) {
    diligent.queuePolls({"0110"});
    start({"0101", "1111"});
    diligent.pressRightUntil(Step::FileRequest);
    const float answers = data().answerCount;
    boxes.forget();

    student.type("Edit6", "x");
    student.click("Button3");

    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].request, errorBox("'x' is not a valid integer value."));
    EXPECT_EQ(data().answerCount, answers);
    EXPECT_EQ(data().errorCount, 0.0f);
    // The typed text and the step both stay, so the student can correct the field and press again.
    EXPECT_EQ(student.text("Edit6"), "x");
    EXPECT_EQ(data().step, Step::FileRequest);

    student.type("Edit6", "1");
    student.click("Button3");
    EXPECT_EQ(data().answerCount, answers + 1);
    EXPECT_EQ(student.row("StringGrid5", 0), "10010");
}

TEST_F(FirstRunTest, WrongYesNoIsAskedAgainWithoutTheChangeWord) {
    diligent.queuePolls({"0110"});
    start({"0101", "1111"});
    diligent.pressRightUntil(Step::JudgeChangeWord);
    // The change word 0010 holds a one, so No is the wrong reply. The same press first accepts the
    // word and then asks the question, which is why the step moves on to AskForRequest.
    boxes.setResponder([](const std::string&) { return false; });
    student.type("Edit5", "0010");
    student.click("Button3");
    EXPECT_EQ(data().step, Step::AskForRequest);
    EXPECT_EQ(student.text("Label13"), "1");

    boxes.forget();
    const float answers = data().answerCount;
    boxes.setResponder([](const std::string&) { return true; });
    student.click("Button3");
    EXPECT_EQ(boxes.shownTexts(), std::vector<std::string>{"Есть заявки в БПЗ?"});
    // Only the new reply is counted; the change word, already accepted, is not judged a second
    // time.
    EXPECT_EQ(data().answerCount, answers + 1);
    EXPECT_EQ(data().step, Step::FileRequest);
    EXPECT_EQ(data().errorCount, 1.0f);
}

class OldStateTypedTest : public FirstRunTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(OldStateTypedTest, IsRightOnlyCharacterForCharacter) {
    diligent.queuePolls({"0110"});
    start({"0101", "1111"});
    diligent.pressRightUntil(Step::JudgeOldState);
    student.type("Edit4", GetParam());
    student.click("Button3");
    EXPECT_EQ(data().step, Step::JudgeOldState);
    EXPECT_EQ(data().errorCount, 1.0f);
}

// The right word is 0101. Trimming would let the first two variants pass, and comparing as numbers
// would accept 101; 0110 is the poll itself typed in place of the old state.
INSTANTIATE_TEST_SUITE_P(Variants, OldStateTypedTest,
                         ::testing::Values("0101 ", " 0101", "101", "01010", "0110", "0 1 0 1"));

/*
 * Drives the trainer through its second run, in which a line filed as a request in StringGrid5 is
 * polled again and its change is either confirmed or dropped. The tests queue poll words, start
 * with chosen old states and let the diligent helper answer rightly up to the step of interest;
 * from there they read the boxes, the controls and the record behind data(). Poll words are used
 * up in order, first one for each line of the matrix, then one for each filed request, so a queue
 * has to match both runs.
 */
#include "inputlab/tests/support/TrainerTest.h"

#include <QWidget>

namespace {

const std::string startOfSecondRun[] = {"Конец работы ПСК\nУправление передано диспетчеру",
                                        "Произошел запуск 2 ПСК", "Есть ли заявки в БПЗ?"};
const std::string endOfCycle =
    "Цикл сканирования закончен.\nСформирован буфер запросов на подключение\n";

class SecondRunTest : public TrainerTest {};

} // namespace

TEST_F(SecondRunTest, ConfirmsTheWorkedCaseOfLineThree) {
    diligent.queuePolls({"0000", "0000", "0111"});
    start({"1111", "1111", "0001"});
    diligent.pressRightUntil(Step::StartSecondRun);
    // The first cell is the line number and the rest is the change word: 3, then 0110.
    ASSERT_EQ(student.row("StringGrid5", 0), "30110");

    boxes.forget();
    random.queueBits("0100");
    student.click("Button3");
    EXPECT_EQ(boxes.shownTexts(),
              std::vector<std::string>(std::begin(startOfSecondRun), std::end(startOfSecondRun)));
    EXPECT_EQ(data().expectedYes, 1);
    EXPECT_EQ(student.row("StringGrid4", 2), "0100");
    EXPECT_TRUE(student.visible("Label18"));
    EXPECT_EQ(student.text("Label18"), "Заявка из БПЗ:");
    EXPECT_EQ(student.text("Label14"), "Результат опроса 3 линейки:");
    EXPECT_EQ(student.text("Edit3"), "0100");

    student.type("Edit4", "0001");
    student.click("Button3");
    EXPECT_EQ(student.text("Label16"), "Слово изменения:");
    student.type("Edit5", "0100");
    student.click("Button3");
    EXPECT_EQ(student.text("Label17"), "Слово стабильности изменений:");
    EXPECT_EQ(student.control("Edit6")->width(), 100);

    boxes.forget();
    student.type("Edit6", "0100");
    student.click("Button3");
    EXPECT_EQ(boxes.shownTexts(), std::vector<std::string>{"Есть заявки в БЗО?"});
    EXPECT_EQ(data().answeredYes, 1);
    EXPECT_EQ(student.text("Label19"),
              "Номера абонентов, изменивших состояние:\n(указывать через пробел)");

    student.type("Edit7", "10 ");
    student.click("Button3");
    EXPECT_EQ(data().step, Step::JudgeSubscribers);
    EXPECT_EQ(student.text("Edit7"), "");
    student.type("Edit7", "10");
    student.click("Button3");
    EXPECT_EQ(student.text("Label22"), "Изменения 3 строки");
    EXPECT_EQ(student.text("Edit9"), "10 ");
    EXPECT_TRUE(student.visible("Edit8"));

    student.type("Edit8", "0101");
    student.click("Button3");
    EXPECT_EQ(student.row("StringGrid2", 2), "0101");
    EXPECT_EQ(student.row("StringGrid2", 0), "");
    EXPECT_EQ(student.row("StringGrid2", 1), "");
    EXPECT_EQ(data().step, Step::AskForRequests);
    EXPECT_FALSE(student.visible("Label18"));
    EXPECT_FALSE(student.visible("Edit8"));

    // The buffer holds no further request, so "no" is the right answer here. The one error counted
    // below is the number typed with a blank.
    boxes.setResponder([](const std::string&) { return false; });
    student.click("Button3");
    EXPECT_EQ(data().expectedYes, 0);
    EXPECT_EQ(data().step, Step::Finished);
    EXPECT_EQ(data().errorCount, 1.0f);
}

TEST_F(SecondRunTest, WithoutRequestsTheFirstPressGrades) {
    // Neither poll has a 1 where the old state has a 0, so nothing is filed and a single press
    // runs on to the grade.
    diligent.queuePolls({"0000", "1010"});
    start({"1111", "1111"});
    diligent.pressRightUntil(Step::StartSecondRun);
    boxes.forget();
    student.click("Button3");
    std::vector<std::string> expected(std::begin(startOfSecondRun), std::end(startOfSecondRun));
    expected.push_back(endOfCycle);
    expected.push_back(std::string(studentName) +
                       "\nВы завершили выполнение лабораторной работы\nВаша оценка:\n\tОТЛИЧНО");
    EXPECT_EQ(boxes.shownTexts(), expected);
    EXPECT_EQ(boxes.shown().back().request, applicationBox(expected.back()));
    EXPECT_EQ(data().step, Step::Finished);
    EXPECT_FALSE(student.visible("Button3"));
}

TEST_F(SecondRunTest, ServesRequestsInBufferOrder) {
    diligent.queuePolls({"0000", "1100", "0011", "1000", "0010"});
    start({"1111", "0000", "0000"});
    diligent.pressRightUntil(Step::StartSecondRun);
    ASSERT_EQ(student.cell("StringGrid5", 0, 0), "2");
    ASSERT_EQ(student.cell("StringGrid5", 0, 1), "3");

    diligent.pressRight();
    EXPECT_EQ(student.text("Label14"), "Результат опроса 2 линейки:");
    diligent.pressRightUntil(Step::AskForRequests);
    diligent.pressRightUntil(Step::JudgeRequestOldState);
    EXPECT_EQ(student.text("Label14"), "Результат опроса 3 линейки:");
    diligent.pressRightUntil(Step::AskForRequests);
    boxes.forget();
    diligent.pressRight();
    EXPECT_EQ(boxes.shownTexts().front(), "Есть ли заявки в БПЗ?");
    EXPECT_EQ(data().answeredYes, 0);
    EXPECT_EQ(data().step, Step::Finished);
    EXPECT_EQ(student.row("StringGrid2", 1), "1000");
    EXPECT_EQ(student.row("StringGrid2", 2), "0010");
    EXPECT_EQ(student.text("Edit9"), "5 11 ");
}

TEST_F(SecondRunTest, ChangeNotRepeatedDropsTheRequest) {
    diligent.queuePolls({"1100", "0000", "0011"});
    start({"0000", "1111"});
    diligent.pressRightUntil(Step::JudgeStabilityWord);
    ASSERT_EQ(student.text("Edit5"), "0011");
    ASSERT_EQ(diligent.rightAnswer(), "0000");
    diligent.pressRight();
    EXPECT_EQ(data().answeredYes, 0);
    EXPECT_EQ(data().step, Step::AskForRequests);
    EXPECT_EQ(student.row("StringGrid2", 0), "");
    EXPECT_FALSE(student.visible("Label19"));
    EXPECT_EQ(student.text("Edit9"), "");
    diligent.finishExercise();
    EXPECT_EQ(data().errorCount, 0.0f);
}

class SubscriberNumbersTest : public TrainerTest,
                              public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

TEST_P(SubscriberNumbersTest, AreTypedAscendingWithSingleBlanks) {
    const auto [typed, right] = GetParam();
    diligent.queuePolls({"0000", "1101", "1100"});
    start({"1111", "0010"});
    diligent.pressRightUntil(Step::JudgeSubscribers);
    student.type("Edit7", typed);
    student.click("Button3");
    EXPECT_EQ(data().step, right ? Step::JudgeNewState : Step::JudgeSubscribers);
    // The list in Edit9 ends in a blank of its own, although the same blank is refused when typed.
    EXPECT_EQ(student.text("Edit9"), right ? "5 6 " : "");
}

INSTANTIATE_TEST_SUITE_P(Variants, SubscriberNumbersTest,
                         ::testing::Values(std::pair{"5 6", true}, std::pair{"6 5", false},
                                           std::pair{"5  6", false}, std::pair{"5 6 ", false},
                                           std::pair{" 5 6", false}, std::pair{"56", false},
                                           std::pair{"5", false}));

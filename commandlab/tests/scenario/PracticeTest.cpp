// Practice: after each counted wrong answer a pop-up explains how the right answer follows
// from the data, naming the values it follows from and ending with the right answer; the exam
// shows none of it. The six-request exercise on the network of the worked example (NA 4, MA 3,
// KA 2, MB 2; the first request ЭОВ 1 from АК-А 6, КПН on output 5, КСГ on output 2).
#include "commandlab/cells/Cp866.h"
#include "commandlab/tests/support/ScreenText.h"
#include "commandlab/tests/support/SixRequestExercise.h"
#include "commandlab/trainer/ExplanationPopup.h"
#include "commandlab/trainer/LabDisplay.h"

#include <map>
#include <string>
#include <vector>

namespace commandlab {

namespace {

// The screen's rows as UTF-8, one line each.
std::string ScreenLines(const TextScreen& s, int firstRow = 1, int lastRow = kScreenRows) {
    std::string rows;
    for (int row = firstRow; row <= lastRow; ++row) {
        rows += screen_text::Utf8(CellText(s, row, 1, kScreenColumns)) + "\n";
    }
    return rows;
}

// The inside of the explanation's frame, its rows joined by blanks as a reader hears them.
std::string ExplanationText(const TextScreen& s) {
    const std::string caption(kExplanationCaption);
    for (int row = 2; row <= kScreenRows; ++row) {
        const std::string cells = CellText(s, row, 1, kScreenColumns);
        const std::size_t at = cells.find(caption);
        if (at == std::string::npos) {
            continue;
        }
        // The frame's left border is the corner left of the caption.
        int left = static_cast<int>(at);
        while (left > 1 && s.Character(row, left) != 0xC9) {
            --left;
        }
        int right = left + 1;
        while (right < kScreenColumns && s.Character(row, right) != 0xBB) {
            ++right;
        }
        std::string text;
        for (int inner = row + 1; s.Character(inner, left) == 0xBA; ++inner) {
            std::string line = screen_text::Utf8(CellText(s, inner, left + 2, right - left - 3));
            line.erase(0, line.find_first_not_of(' '));
            line.erase(line.find_last_not_of(' ') + 1);
            text += (text.empty() ? "" : " ") + line;
        }
        return text;
    }
    return {};
}

struct Case {
    int step;
    Question question;
    int occurrence;                 // the n-th time the question is asked is answered wrongly
    std::vector<std::string> shown; // the values and the rule, each in the explanation
    std::string answer;
    int boxLeft; // the box in work, which the pop-up leaves clear; 0 for none
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << "step " << c.step << " at " << c.occurrence;
}

class PracticeTest : public SixRequestExercise, public ::testing::WithParamInterface<Case> {
protected:
    // The explanation seen after the n-th `question` was answered wrongly.
    std::string ExplanationAfter(const Case& c) {
        lab.practice = true;
        ScriptedStudent student(WorldOf(lab.data), plans_);
        std::map<Question, int> asked;
        student.chooseSlip = [&](Question q) {
            return ++asked[q] == c.occurrence && q == c.question ? Slip::Wrong : Slip::None;
        };
        EXPECT_EQ(Play(student), 0);
        EXPECT_EQ(lab.data.ErrorCount, 1);
        EXPECT_EQ(student.wrongGiven, 1);
        const auto& seen = student.seen[Question::Explanation];
        if (seen.size() != 1 || student.seen[Question::Banner].size() != 1) {
            ADD_FAILURE() << "one explanation after one banner expected, " << seen.size();
            return {};
        }
        const TextScreen& before = student.seen[Question::Banner][0];
        const TextScreen& popup = seen[0];
        // The frames at the top and the box in work stay in view.
        const int lastTopRow = c.step <= 6 ? 6 : 9;
        EXPECT_EQ(ScreenLines(popup, 2, lastTopRow), ScreenLines(before, 2, lastTopRow));
        if (c.boxLeft != 0) {
            for (int row = 2; row <= kScreenRows; ++row) {
                EXPECT_EQ(CellText(popup, row, c.boxLeft, box::kPitch),
                          CellText(before, row, c.boxLeft, box::kPitch))
                    << "row " << row << "\n"
                    << ScreenLines(popup);
            }
        }
        return ExplanationText(popup);
    }
};

const Case kCases[] = {
    {1,
     Question::Link,
     1,
     {"АК-А 6", "(6-1) div 4 + 1 = 2", "КПН 1 включён в выход 5", "(5-1) div 2 + 1 = 3",
      "(A-1)·MA + B = (2-1)·3 + 3 = 6"},
     "6",
     2},
    {2,
     Question::FirstFree,
     1,
     {"Массив состояний БПК: 1 0 1 1 0 1 0 1 1 0", "Первая слева 1 стоит на месте 1"},
     "1",
     2},
    {3,
     Question::StateEdit,
     1,
     {"ППК записывается в БПК-1", "Было:  1 0 1 1 0 1 0 1 1 0", "Стало: 0 0 1 1 0 1 0 1 1 0"},
     "0 0 1 1 0 1 0 1 1 0",
     2},
    {4,
     Question::Length,
     1,
     {"ЭОВ 1: 2 шага", "шаги 1 (КПН), 2 (КСГ)", "Длина ППК = 2·2 = 4"},
     "4",
     2},
    // The student types the commands from the last composed one; 0,0,0,0,0 is none.
    {5,
     Question::Command,
     1,
     {"Введено 0,0,0,0,0",
      "1,1,2,2,3 - шаг 1 (КПН), звено А: NПУУ = A = 2, Y = 6-(2-1)·4 = 2, X = B = 3",
      "1,1,5,1,2 - шаг 1 (КПН), звено В: NПУУ = KA+B = 2+3 = 5, Y = 5-(3-1)·2 = 1, X = A = 2",
      "1,1,2,2,1 - шаг 2 (КСГ), звено А",
      "1,1,3,2,2 - шаг 2 (КСГ), звено В: NПУУ = KA+B = 2+1 = 3, Y = 2-(1-1)·2 = 2"},
     "1,1,2,2,3",
     2},
    {6,
     Question::FieldEdit,
     1,
     {"ППК в БПК-1 ждёт выдачи", "Было:  0 0 0 0 0 0 0 0 0 0", "Стало: 1 0 0 0 0 0 0 0 0 0"},
     "1 0 0 0 0 0 0 0 0 0",
     2},
    {7,
     Question::PendingList,
     1,
     {"Поле заявок: 1 0 1 1 0 1 0 1 1 0", "на местах 1, 3, 4, 6, 8, 9", "1-м введено 2"},
     "1, 3, 4, 6, 8, 9",
     0},
    {8, Question::Need, 1, {"В ПК-1 БПК-1 ПВ = 1", "ещё не выдана"}, "Да", 2},
    {9,
     Question::Possible,
     1,
     {"ПК-1 БПК-1 адресована ПУУ 2", "Массив состояний ПУУ: 1 1 1 1 1", "на месте 2 стоит 1"},
     "Да",
     2},
    // Command 3 of БПК-1 wants unit 2, which command 1 took.
    {9,
     Question::Possible,
     3,
     {"ПК-3 БПК-1 адресована ПУУ 2", "Массив состояний ПУУ: 1 0 1 1 0", "на месте 2 стоит 0",
      "уже занят"},
     "Нет",
     2},
    {10, Question::Mark, 1, {"ПК-1 БПК-1 выдана", "ПВ 1 сменяется на 0"}, "0", 2},
    {11,
     Question::UnitEdit,
     1,
     {"ПК-1 БПК-1 выдана в ПУУ 2", "Было:  1 1 1 1 1", "Стало: 1 0 1 1 1"},
     "1 0 1 1 1",
     2},
    {12, Question::Withdraw, 1, {"ПК-3 БПК-1 не выдана (ПВ = 1)", "остаётся"}, "Нет", 2},
    // Run 2: what run 1 issued is not needed again, and БПК-1 is done.
    {8, Question::Need, 30, {"В ПК-2 БПК-1 ПВ = 0", "уже выдана"}, "Нет", 2},
    {12, Question::Withdraw, 7, {"У всех ПК БПК-1 ПВ = 0"}, "Да", 2},
    {13,
     Question::IssueFieldEdit,
     1,
     {"Все ПК БПК-1 выданы", "Было:  1 0 1 1 0 1 0 1 1 0", "Стало: 0 0 1 1 0 1 0 1 1 0",
      "На месте 1 введено 1, а нужно 0"},
     "0 0 1 1 0 1 0 1 1 0",
     2},
    {14, Question::Restart, 1, {"В поле заявок остались 1 на местах 1, 3, 4, 6, 8, 9"}, "Да", 0},
    // The seventh run issues the last commands.
    {14, Question::Restart, 7, {"не осталось ни одной 1"}, "Нет", 0},
};

TEST_P(PracticeTest, TheWrongAnswerIsExplained) {
    const Case& c = GetParam();
    const std::string text = ExplanationAfter(c);
    for (const std::string& value : c.shown) {
        EXPECT_NE(text.find(value), std::string::npos) << value << "\nin: " << text;
    }
    const std::string last = "Правильный ответ: " + c.answer;
    EXPECT_TRUE(text.ends_with(last + " <PRESS ANY KEY>")) << text;
}

INSTANTIATE_TEST_SUITE_P(EveryCountedQuestion, PracticeTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             return "Step" + std::to_string(info.param.step) + "At" +
                                    std::to_string(info.param.occurrence);
                         });

} // namespace

} // namespace commandlab

/*
 * Serves the filed requests in order, each with a repeated poll, and shows the grade once none is
 * waiting. run performs the state in data_.step, and true means the next state follows in the same
 * press. The cycle leads from AskForRequests through the judging states and back through
 * nextRequest, either after the new state is written or right after a stability word without a 1.
 * requestRow picks the buffer row, requestLine the polled line, and currentWord carries the word
 * the next states need, so the states depend on this order.
 */
#include "inputlab/trainer/SecondScanRun.h"

#include "inputlab/toolkit/ui/IntegerText.h"
#include "inputlab/toolkit/ui/StringGrid.h"
#include "inputlab/trainer/Examiner.h"
#include "inputlab/trainer/ExerciseData.h"
#include "inputlab/trainer/Grade.h"
#include "inputlab/trainer/Hints.h"
#include "inputlab/trainer/ScanQuestions.h"
#include "inputlab/trainer/ScanWords.h"
#include "inputlab/trainer/TaskBox.h"

SecondScanRun::SecondScanRun(const ScanRun& with)
    : taskBox_(with.taskBox), grids_(with.grids), data_(with.data), examiner_(with.examiner),
      random_(with.random) {}

bool SecondScanRun::run() {
    switch (data_.step) {
    case Step::StartSecondRun:
        return startSecondRun();
    case Step::AskForRequests:
        return askForRequests();
    case Step::ServeOrGrade:
        return serveOrGrade();
    case Step::JudgeRequestOldState:
        return judgeOldState();
    case Step::JudgeRepeatedChangeWord:
        return judgeChangeWord();
    case Step::JudgeStabilityWord:
        return judgeStabilityWord();
    case Step::AskForChanges:
        return askForChanges();
    case Step::JudgeNewState:
        return judgeNewState();
    case Step::JudgeSubscribers:
        return judgeSubscribers();
    default:
        return false;
    }
}

// The grid row of the line named by the request being served.
int SecondScanRun::servedLineRow() const {
    return data_.requestLine - 1;
}

bool SecondScanRun::startSecondRun() {
    taskBox_.message("Конец работы ПСК\nУправление передано диспетчеру");
    taskBox_.message("Произошел запуск 2 ПСК");
    data_.step = Step::AskForRequests;
    return true;
}

bool SecondScanRun::askForRequests() {
    // The first run leaves the number of filed requests in filledCells and nextRequest lowers it,
    // so here it counts those still waiting.
    data_.expectedYes = data_.filledCells != 0 ? 1 : 0;
    records::FixedText hint;
    if (data_.practice) {
        requestsLeftHint(hint, data_.filledCells);
    }
    if (!examiner_.yesNoAnswer("Есть ли заявки в БПЗ?", hint.View())) {
        return false;
    }
    data_.step = Step::ServeOrGrade;
    return true;
}

bool SecondScanRun::serveOrGrade() {
    // This state follows a right answer to the question about waiting requests, so the grade comes
    // only after the student has correctly said that none is left.
    if (data_.filledCells == 0) {
        showGrade();
        return false;
    }
    // Requests are served in the order they were filed. With three filed, requestRow goes 0, 1, 2
    // while filledCells goes 3, 2, 1, so filledCells cannot serve as the row index.
    data_.requestLine = ui::toInteger(grids_.requests.cell(0, data_.requestRow));
    // Drawn once per request; the change word is later computed from this stored row, so repeated
    // attempts meet the same data.
    const std::string poll =
        fillRandomRow(grids_.secondPoll, servedLineRow(), data_.columnCount, random_);
    taskBox_.showSource("Заявка из БПЗ:");
    taskBox_.showPoll(pollHeading(data_.requestLine), poll, oldStateQuestion);
    data_.step = Step::JudgeRequestOldState;
    return false;
}

void SecondScanRun::showGrade() {
    taskBox_.message("Цикл сканирования закончен.\nСформирован буфер запросов на подключение\n");
    taskBox_.finish(data_.studentName +
                    "\nВы завершили выполнение лабораторной работы\nВаша оценка" +
                    (data_.practice ? " (тренировка)" : "") + ":\n\t" +
                    gradeWord(data_.answerCount, data_.errorCount));
    // run has no case for Finished, so a further call falls to the default and returns false
    // without showing the grade again.
    data_.step = Step::Finished;
}

bool SecondScanRun::judgeOldState() {
    const std::string expected = rowText(grids_.oldStates, servedLineRow(), data_.columnCount);
    records::FixedText hint;
    if (data_.practice) {
        oldStateHint(hint, data_.requestLine, expected);
    }
    if (examiner_.typedAnswer(Question::OldState, expected, WrongTyped::Emptied, hint.View())) {
        data_.step = Step::JudgeRepeatedChangeWord;
        taskBox_.ask(Question::ChangeWord, changeWordQuestion);
    }
    return false;
}

bool SecondScanRun::judgeChangeWord() {
    data_.changeWord2 =
        changeWordOf(grids_.oldStates, grids_.secondPoll, servedLineRow(), data_.columnCount);
    // Kept for judgeStabilityWord, which runs on a later press and multiplies by it.
    data_.currentWord = data_.changeWord2;
    const std::string expected = wordText(data_.changeWord2, data_.columnCount);
    records::FixedText hint;
    if (data_.practice) {
        changeWordHint(hint, rowText(grids_.oldStates, servedLineRow(), data_.columnCount), "COC2",
                       rowText(grids_.secondPoll, servedLineRow(), data_.columnCount), expected);
    }
    if (examiner_.typedAnswer(Question::ChangeWord, expected, WrongTyped::Emptied, hint.View())) {
        data_.step = Step::JudgeStabilityWord;
        taskBox_.ask(Question::StabilityWord, "Слово стабильности изменений:");
    }
    return false;
}

// A position is stable when it changed in the first run and changes again in the repeated poll.
bool SecondScanRun::judgeStabilityWord() {
    // After the first run changeWord holds the word of the last line polled, not of this request,
    // so it is read back from the buffer. Column 0 there is the line number, hence column + 1.
    for (int column = 0; column < data_.columnCount; ++column) {
        data_.changeWord[column] =
            ui::toInteger(grids_.requests.cell(column + 1, data_.requestRow));
    }
    // The filed word 0110 and the repeated word 0100 give 0100. currentWord must still be the
    // repeated change word here; it is replaced only after a right answer, so a further attempt
    // multiplies the same two words.
    data_.stabilityWord = productOf(data_.changeWord, data_.currentWord, data_.columnCount);
    const std::string expected = wordText(data_.stabilityWord, data_.columnCount);
    records::FixedText hint;
    if (data_.practice) {
        stabilityWordHint(hint, data_.changeWord, data_.currentWord, data_.columnCount, expected);
    }
    // Unlike the other typed answers, a wrong one stays in the field, where the student can
    // correct it.
    if (!examiner_.typedAnswer(Question::StabilityWord, expected, WrongTyped::Kept, hint.View())) {
        return false;
    }
    data_.expectedYes = holdsOne(data_.stabilityWord, data_.columnCount) ? 1 : 0;
    // From here until the next request is polled, currentWord is the stability word that
    // askForChanges, judgeSubscribers and judgeNewState read.
    data_.currentWord = data_.stabilityWord;
    data_.step = Step::AskForChanges;
    return true;
}

bool SecondScanRun::askForChanges() {
    records::FixedText hint;
    if (data_.practice) {
        changesHint(hint, data_.currentWord, data_.columnCount, data_.expectedYes == 1);
    }
    if (!examiner_.yesNoAnswer("Есть заявки в БЗО?", hint.View())) {
        return false;
    }
    if (data_.expectedYes == 1) {
        data_.step = Step::JudgeSubscribers;
        taskBox_.ask(Question::Subscribers,
                     "Номера абонентов, изменивших состояние:\n(указывать через пробел)");
        return false;
    }
    // Without a confirmed change the request is dropped and its row in newStates is not written.
    nextRequest();
    return false;
}

// The numbers in ascending order, each followed by one blank; a blank is added to the typed
// text too, so the student types them without a blank after the last.
bool SecondScanRun::judgeSubscribers() {
    std::string expected;
    for (int column = 0; column < data_.columnCount; ++column) {
        if (data_.currentWord[column] != 0) {
            expected +=
                std::to_string(subscriberNumber(data_.requestLine, column, data_.columnCount)) +
                " ";
        }
    }
    // typedAnswer reads the field itself, so the blank has to be written there before judging. A
    // wrong answer empties the field, which keeps blanks from piling up over several attempts.
    taskBox_.setAnswer(Question::Subscribers, taskBox_.answer(Question::Subscribers) + " ");
    records::FixedText hint;
    // This state is entered only when the stability word holds a 1, so expected has at least one
    // number and cutting its last character removes just the blank.
    if (data_.practice) {
        // As typed: without the blank after the last number.
        subscribersHint(hint, data_.requestLine, data_.columnCount, data_.currentWord,
                        std::string_view(expected).substr(0, expected.size() - 1));
    }
    if (examiner_.typedAnswer(Question::Subscribers, expected, WrongTyped::Emptied, hint.View())) {
        taskBox_.appendChangedSubscribers(expected);
        taskBox_.setAnswer(Question::NewState, "");
        taskBox_.ask(Question::NewState,
                     "Изменения " + std::to_string(data_.requestLine) + " строки");
        data_.step = Step::JudgeNewState;
    }
    return false;
}

// The stability word has a 1 only where the old state is 0, so every element stays 0 or 1.
bool SecondScanRun::judgeNewState() {
    for (int column = 0; column < data_.columnCount; ++column) {
        // Old state 0010 plus stability word 0100 gives 0110.
        data_.newLineState[column] = ui::toInteger(grids_.oldStates.cell(column, servedLineRow())) +
                                     data_.currentWord[column];
    }
    const std::string expected = wordText(data_.newLineState, data_.columnCount);
    records::FixedText hint;
    if (data_.practice) {
        newStateHint(hint, rowText(grids_.oldStates, servedLineRow(), data_.columnCount),
                     data_.currentWord, data_.columnCount, expected);
    }
    if (!examiner_.typedAnswer(Question::NewState, expected, WrongTyped::Emptied, hint.View())) {
        return false;
    }
    // Written only after a right answer. The old states stay unchanged, since the new line goes
    // into a grid of its own.
    for (int column = 0; column < data_.columnCount; ++column) {
        grids_.newStates.setCell(column, servedLineRow(),
                                 std::to_string(data_.newLineState[column]));
    }
    nextRequest();
    return false;
}

// Both counters move together, so their sum stays the number of requests filed; changing one alone
// would skip a request or read past the filed rows. The callers return false, so the next question
// waits for another press.
void SecondScanRun::nextRequest() {
    taskBox_.clearQuestions();
    data_.requestRow += 1;
    data_.filledCells -= 1;
    data_.step = Step::AskForRequests;
}

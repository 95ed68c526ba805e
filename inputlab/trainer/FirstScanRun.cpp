/*
 * Polls the lines one after another and takes the student through each: old state, change word,
 * whether there is a request and, if so, the buffer cell it goes into. run performs the state in
 * data_.step; a right change word returns true, so the yes/no question follows in the same press,
 * while the other states return false. A wrong answer leaves step unchanged and the same state is
 * judged again. After the last line step becomes StartSecondRun, which run does not handle.
 */
#include "inputlab/trainer/FirstScanRun.h"

#include "inputlab/toolkit/ui/StringGrid.h"
#include "inputlab/trainer/Examiner.h"
#include "inputlab/trainer/ExerciseData.h"
#include "inputlab/trainer/Hints.h"
#include "inputlab/trainer/ScanQuestions.h"
#include "inputlab/trainer/ScanWords.h"
#include "inputlab/trainer/TaskBox.h"

FirstScanRun::FirstScanRun(const ScanRun& with)
    : taskBox_(with.taskBox), grids_(with.grids), data_(with.data), examiner_(with.examiner),
      random_(with.random) {}

bool FirstScanRun::run() {
    switch (data_.step) {
    case Step::PollLine:
        return pollLine();
    case Step::JudgeOldState:
        return judgeOldState();
    case Step::JudgeChangeWord:
        return judgeChangeWord();
    case Step::AskForRequest:
        return askForRequest();
    case Step::FileRequest:
        return fileRequest();
    default:
        return false;
    }
}

bool FirstScanRun::pollLine() {
    // The flag starts at 1 and is cleared here, so the message appears before the first line only.
    if (data_.firstRunPending == 1) {
        taskBox_.message("Произошел запуск 1 ПСК");
        data_.firstRunPending = 0;
    }
    // The row is drawn once per line. The later states read it back from the grid, so drawing it
    // again between attempts would change the expected change word.
    const std::string poll =
        fillRandomRow(grids_.firstPoll, data_.lineIndex, data_.columnCount, random_);
    taskBox_.showPoll(pollHeading(data_.lineIndex + 1), poll, oldStateQuestion);
    data_.step = Step::JudgeOldState;
    return false;
}

bool FirstScanRun::judgeOldState() {
    const std::string expected = rowText(grids_.oldStates, data_.lineIndex, data_.columnCount);
    records::FixedText hint;
    if (data_.practice) {
        oldStateHint(hint, data_.lineIndex + 1, expected);
    }
    if (examiner_.typedAnswer(Question::OldState, expected, WrongTyped::Emptied, hint.View())) {
        data_.step = Step::JudgeChangeWord;
        taskBox_.ask(Question::ChangeWord, changeWordQuestion);
    }
    return false;
}

bool FirstScanRun::judgeChangeWord() {
    data_.changeWord =
        changeWordOf(grids_.oldStates, grids_.firstPoll, data_.lineIndex, data_.columnCount);
    const std::string expected = wordText(data_.changeWord, data_.columnCount);
    records::FixedText hint;
    if (data_.practice) {
        changeWordHint(hint, rowText(grids_.oldStates, data_.lineIndex, data_.columnCount), "COC1",
                       rowText(grids_.firstPoll, data_.lineIndex, data_.columnCount), expected);
    }
    if (!examiner_.typedAnswer(Question::ChangeWord, expected, WrongTyped::Emptied, hint.View())) {
        return false;
    }
    // Prepared for askForRequest, which compares the yes/no answer with it.
    data_.expectedYes = holdsOne(data_.changeWord, data_.columnCount) ? 1 : 0;
    data_.step = Step::AskForRequest;
    return true;
}

bool FirstScanRun::askForRequest() {
    records::FixedText hint;
    if (data_.practice) {
        requestHint(hint, data_.changeWord, data_.columnCount, data_.expectedYes == 1);
    }
    if (!examiner_.yesNoAnswer("Есть заявки в БПЗ?", hint.View())) {
        return false;
    }
    if (data_.expectedYes == 1) {
        data_.step = Step::FileRequest;
        taskBox_.ask(Question::FreeCell, "Номер свободной ячейки в БПЗ:");
        return false;
    }
    // A change word without a 1 files nothing: filledCells stays as it is and the next line is
    // polled.
    nextLine();
    return false;
}

// Buffer cells are numbered from 1 and filled in order: the free one follows the last filled.
bool FirstScanRun::fileRequest() {
    records::FixedText hint;
    if (data_.practice) {
        freeCellHint(hint, data_.filledCells);
    }
    if (!examiner_.numberAnswer(Question::FreeCell, data_.filledCells + 1, hint.View())) {
        return false;
    }
    // Column 0 takes the line number, so the word moves one column to the right. With lineIndex 2,
    // filledCells 1 and the word 0100, buffer row 1 becomes 3, 0, 1, 0, 0.
    grids_.requests.setCell(0, data_.filledCells, std::to_string(data_.lineIndex + 1));
    for (int column = 0; column < data_.columnCount; ++column) {
        grids_.requests.setCell(column + 1, data_.filledCells,
                                std::to_string(data_.changeWord[column]));
    }
    data_.filledCells += 1;
    nextLine();
    return false;
}

// With rowCount 3, lineIndex passes through 0, 1 and 2, and reaching 3 ends the run. The test is
// for equality, so rowCount must be at least 1.
void FirstScanRun::nextLine() {
    data_.lineIndex += 1;
    data_.step = data_.lineIndex == data_.rowCount ? Step::StartSecondRun : Step::PollLine;
    data_.expectedYes = 0;
    taskBox_.clearQuestions();
}

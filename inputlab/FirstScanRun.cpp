/*
 * Takes the student through the first scan as a state machine over data_.step, one line at a time.
 * A random poll is shown, then the old state, the change word and the question about requests are
 * judged in turn, and a line with a change gets a row in StringGrid5. A wrong answer leaves step
 * alone, so the next press judges the same thing again. After the last line, step 5 ends this part
 * of the exercise.
 */
#include "FirstScanRun.h"

#include "ScanWords.h"
#include "Unit1.h"

FirstScanRun::FirstScanRun(TForm1& form, Examiner& examiner, ui::RandomSource& random)
    : form_(form), data_(form.data), examiner_(examiner), random_(random) {}

bool FirstScanRun::run() {
    switch (data_.step) {
    case 0:
        return pollLine();
    case 1:
        return judgeOldState();
    case 2:
        return judgeChangeWord();
    case 3:
        return askForRequest();
    case 4:
        return fileRequest();
    default:
        return false;
    }
}

bool FirstScanRun::pollLine() {
    if (data_.firstRunPending == 1) {
        examiner_.message("Произошел запуск 1 ПСК");
        data_.firstRunPending = 0;
    }
    // The poll stays in StringGrid3, where judgeChangeWord later compares it with the old state in
    // StringGrid1.
    const std::string poll =
        fillRandomRow(form_.StringGrid3, data_.lineIndex, data_.columnCount, random_);
    examiner_.presentPoll(data_.lineIndex + 1, poll);
    data_.step = 1;
    return false;
}

bool FirstScanRun::judgeOldState() {
    const std::string expected = rowText(form_.StringGrid1, data_.lineIndex, data_.columnCount);
    if (examiner_.typedAnswer(form_.Edit4, expected, WrongTyped::Emptied)) {
        data_.step = 2;
        examiner_.askChangeWord();
    }
    return false;
}

bool FirstScanRun::judgeChangeWord() {
    data_.changeWord =
        changeWordOf(form_.StringGrid1, form_.StringGrid3, data_.lineIndex, data_.columnCount);
    const std::string expected = wordText(data_.changeWord, data_.columnCount);
    if (!examiner_.typedAnswer(form_.Edit5, expected, WrongTyped::Emptied)) {
        return false;
    }
    // Set before true is returned, because the same press goes on to askForRequest, which judges
    // the yes or no against it.
    data_.expectedYes = holdsOne(data_.changeWord, data_.columnCount) ? 1 : 0;
    data_.step = 3;
    return true;
}

bool FirstScanRun::askForRequest() {
    if (!examiner_.yesNoAnswer("Есть заявки в БПЗ?")) {
        return false;
    }
    if (data_.expectedYes == 1) {
        data_.step = 4;
        form_.Label17.setText("Номер свободной ячейки в БПЗ:");
        ui::showAll({&form_.Label17, &form_.Edit6});
        return false;
    }
    nextLine();
    return false;
}

// Buffer cells are numbered from 1 and filled in order: the free one follows the last filled.
bool FirstScanRun::fileRequest() {
    // With two cells filled the right answer is 3, while the row written below is 2, as grid rows
    // count from 0.
    if (!examiner_.numberAnswer(form_.Edit6, data_.filledCells + 1)) {
        return false;
    }
    // Column 0 takes the line number, counted from 1, and the change word starts at column 1.
    // SecondScanRun reads the row back in this layout.
    form_.StringGrid5.setCell(0, data_.filledCells, std::to_string(data_.lineIndex + 1));
    for (int column = 0; column < data_.columnCount; ++column) {
        form_.StringGrid5.setCell(column + 1, data_.filledCells,
                                  std::to_string(data_.changeWord[column]));
    }
    data_.filledCells += 1;
    nextLine();
    return false;
}

void FirstScanRun::nextLine() {
    data_.lineIndex += 1;
    // With four lines, finishing the one at index 3 makes lineIndex 4, which equals rowCount and
    // ends the scan.
    data_.step = data_.lineIndex == data_.rowCount ? 5 : 0;
    data_.expectedYes = 0;
    ui::hideAll({&form_.Label14, &form_.Label15, &form_.Label16, &form_.Label17, &form_.Edit3,
                 &form_.Edit4, &form_.Edit5, &form_.Edit6});
    ui::emptyAll({&form_.Edit3, &form_.Edit4, &form_.Edit5, &form_.Edit6});
}

/*
 * Serves the requests stored in StringGrid5 one by one and then shows the grade. For each, the
 * line is polled again and the student gives its old state, the change word and the stability
 * word; if that last word holds a 1, the subscriber numbers and the new state follow. currentWord
 * carries the word in use from state to state. nextRequest goes back to step 6, and the count of
 * requests left decides between another round and the grade.
 */
#include "SecondScanRun.h"

#include "Grade.h"
#include "ScanWords.h"
#include "Unit1.h"
#include "toolkit/IntegerText.h"

SecondScanRun::SecondScanRun(TForm1& form, Examiner& examiner, ui::RandomSource& random)
    : form_(form), data_(form.data), examiner_(examiner), random_(random) {}

bool SecondScanRun::run() {
    switch (data_.step) {
    case 5:
        return startSecondRun();
    case 6:
        return askForRequests();
    case 7:
        return serveOrGrade();
    case 8:
        return judgeOldState();
    case 9:
        return judgeChangeWord();
    case 10:
        return judgeStabilityWord();
    case 11:
        return askForChanges();
    case 12:
        return judgeNewState();
    case 14:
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
    examiner_.message("Конец работы ПСК\nУправление передано диспетчеру");
    examiner_.message("Произошел запуск 2 ПСК");
    data_.step = 6;
    return true;
}

bool SecondScanRun::askForRequests() {
    // filledCells now counts the requests still to be served. At 0 the right answer is no, and
    // step 7 then leads to the grade.
    data_.expectedYes = data_.filledCells != 0 ? 1 : 0;
    if (!examiner_.yesNoAnswer("Есть ли заявки в БПЗ?")) {
        return false;
    }
    data_.step = 7;
    return true;
}

bool SecondScanRun::serveOrGrade() {
    if (data_.filledCells == 0) {
        showGrade();
        return false;
    }
    // The row comes from requestRow and not from filledCells, which shrinks as requests are
    // served. The cell holds a line number counted from 1: a 3 here means grid row 2.
    data_.requestLine = ui::toInteger(form_.StringGrid5.cell(0, data_.requestRow));
    // The repeated poll goes into StringGrid4, so the first one in StringGrid3 is not overwritten.
    const std::string poll =
        fillRandomRow(form_.StringGrid4, servedLineRow(), data_.columnCount, random_);
    form_.Label18.setText("Заявка из БПЗ:");
    form_.Label18.show();
    examiner_.presentPoll(data_.requestLine, poll);
    data_.step = 8;
    return false;
}

void SecondScanRun::showGrade() {
    examiner_.message("Цикл сканирования закончен.\nСформирован буфер запросов на подключение\n");
    form_.applicationMessage(data_.studentName +
                             "\nВы завершили выполнение лабораторной работы\nВаша оценка:\n\t" +
                             gradeWord(data_.answerCount, data_.errorCount));
    form_.Button3.hide();
    // run() has no case for 13, so a further call does nothing and the grade is not shown twice.
    data_.step = 13;
}

bool SecondScanRun::judgeOldState() {
    const std::string expected = rowText(form_.StringGrid1, servedLineRow(), data_.columnCount);
    if (examiner_.typedAnswer(form_.Edit4, expected, WrongTyped::Emptied)) {
        data_.step = 9;
        examiner_.askChangeWord();
    }
    return false;
}

bool SecondScanRun::judgeChangeWord() {
    data_.changeWord2 =
        changeWordOf(form_.StringGrid1, form_.StringGrid4, servedLineRow(), data_.columnCount);
    // currentWord holds the second change word only until judgeStabilityWord has used it as a
    // factor and replaced it with the product.
    data_.currentWord = data_.changeWord2;
    const std::string expected = wordText(data_.changeWord2, data_.columnCount);
    if (examiner_.typedAnswer(form_.Edit5, expected, WrongTyped::Emptied)) {
        data_.step = 10;
        form_.Label17.setText("Слово стабильности изменений:");
        form_.Edit6.setWidth(100);
        ui::showAll({&form_.Label17, &form_.Edit6});
    }
    return false;
}

// A position is stable when it changed in the first run and changes again in the repeated poll.
bool SecondScanRun::judgeStabilityWord() {
    for (int column = 0; column < data_.columnCount; ++column) {
        // changeWord still holds the word of the last line scanned in the first run, so the one
        // for this request is read back from its buffer row. Column 0 is the line number, hence
        // the + 1.
        data_.changeWord[column] =
            ui::toInteger(form_.StringGrid5.cell(column + 1, data_.requestRow));
    }
    // With 1 0 1 from the first run and 1 1 0 now, only the first position changed both times, so
    // the word is 1 0 0.
    data_.stabilityWord = productOf(data_.changeWord, data_.currentWord, data_.columnCount);
    const std::string expected = wordText(data_.stabilityWord, data_.columnCount);
    if (!examiner_.typedAnswer(form_.Edit6, expected, WrongTyped::Kept)) {
        return false;
    }
    data_.expectedYes = holdsOne(data_.stabilityWord, data_.columnCount) ? 1 : 0;
    // Replaced only after a right answer: another try at this step must multiply by the second
    // change word again. From here on judgeSubscribers and judgeNewState read the stability word
    // from it.
    data_.currentWord = data_.stabilityWord;
    data_.step = 11;
    return true;
}

bool SecondScanRun::askForChanges() {
    if (!examiner_.yesNoAnswer("Есть заявки в БЗО?")) {
        return false;
    }
    if (data_.expectedYes == 1) {
        // The states do not run in numeric order: 14 asks for the subscribers and then sets 12 for
        // the new state.
        data_.step = 14;
        ui::showAll({&form_.Label19, &form_.Edit7});
        form_.Label19.setText("Номера абонентов, изменивших состояние:\n(указывать через пробел)");
        return false;
    }
    nextRequest();
    return false;
}

// The numbers in ascending order, each followed by one blank; a blank is added to the typed
// text too, so the student types them without a blank after the last.
bool SecondScanRun::judgeSubscribers() {
    // If the numbers are 5 and 7, expected is "5 7 ", and a typed "5 7" matches once its blank is
    // added.
    std::string expected;
    for (int column = 0; column < data_.columnCount; ++column) {
        if (data_.currentWord[column] != 0) {
            expected +=
                std::to_string(subscriberNumber(data_.requestLine, column, data_.columnCount)) +
                " ";
        }
    }
    // Blanks do not pile up over several tries, because a wrong answer empties the field.
    form_.Edit7.setText(form_.Edit7.text() + " ");
    if (examiner_.typedAnswer(form_.Edit7, expected, WrongTyped::Emptied)) {
        form_.Label22.setText("Изменения " + std::to_string(data_.requestLine) + " строки");
        // Edit9 gathers the numbers of all requests served so far; nextRequest neither hides nor
        // empties it.
        form_.Edit9.setText(form_.Edit9.text() + expected);
        // Emptied here because nextRequest hides Edit8 but leaves its text, which would otherwise
        // show up again for the next request.
        form_.Edit8.setText("");
        ui::showAll({&form_.Label22, &form_.Edit8});
        data_.step = 12;
    }
    return false;
}

// The stability word has a 1 only where the old state is 0, so every element stays 0 or 1.
bool SecondScanRun::judgeNewState() {
    // An old state of 0 1 0 with a stability word of 1 0 0 gives 1 1 0.
    for (int column = 0; column < data_.columnCount; ++column) {
        data_.newLineState[column] =
            ui::toInteger(form_.StringGrid1.cell(column, servedLineRow())) +
            data_.currentWord[column];
    }
    const std::string expected = wordText(data_.newLineState, data_.columnCount);
    if (!examiner_.typedAnswer(form_.Edit8, expected, WrongTyped::Emptied)) {
        return false;
    }
    for (int column = 0; column < data_.columnCount; ++column) {
        // The new state goes into StringGrid2 and only after a right answer; StringGrid1 keeps the
        // old state.
        form_.StringGrid2.setCell(column, servedLineRow(),
                                  std::to_string(data_.newLineState[column]));
    }
    nextRequest();
    return false;
}

void SecondScanRun::nextRequest() {
    ui::hideAll({&form_.Label14, &form_.Label15, &form_.Label16, &form_.Label17, &form_.Label19,
                 &form_.Label18, &form_.Label22, &form_.Edit3, &form_.Edit4, &form_.Edit5,
                 &form_.Edit6, &form_.Edit7, &form_.Edit8});
    ui::emptyAll({&form_.Edit3, &form_.Edit4, &form_.Edit5, &form_.Edit6, &form_.Edit7});
    // These two move together: with three requests filed, serving the first leaves two, and the
    // next is read one row further down.
    data_.requestRow += 1;
    data_.filledCells -= 1;
    data_.step = 6;
}

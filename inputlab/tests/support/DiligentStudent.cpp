/*
 * Reads the question on screen, derives its answer from the grids and types it before pressing the
 * button. Each press first makes sure that the random source holds the bits of a poll if one is
 * due, because the click itself draws them. The count of served requests is kept here by watching
 * the request heading, and it decides both whether requests are left and whether a poll is due, so
 * presses must go through this class.
 */
#include "inputlab/tests/support/DiligentStudent.h"

#include "inputlab/tests/support/SequenceRandomSource.h"
#include "inputlab/tests/support/Student.h"
#include "inputlab/trainer/ExerciseData.h"

#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

DiligentStudent::DiligentStudent(Student& student, SequenceRandomSource& random,
                                 const ExerciseData& data)
    : student_(student), random_(random), data_(data) {}

void DiligentStudent::queuePolls(const std::vector<std::string>& polls) {
    polls_.insert(polls_.end(), polls.begin(), polls.end());
}

// The first two questions differ by one word only: the first is about the current line's change
// word, the second about requests filed but not yet served. With one filed and none served, the
// second is answered Yes.
bool DiligentStudent::rightYesNo(const std::string& question) const {
    if (question == "Есть заявки в БПЗ?") {
        return changeWord("StringGrid3").find('1') != std::string::npos;
    }
    if (question == "Есть ли заявки в БПЗ?") {
        return filedRequests() > served_;
    }
    if (question == "Есть заявки в БЗО?") {
        return stabilityWord().find('1') != std::string::npos;
    }
    ADD_FAILURE() << "unknown question " << question;
    return false;
}

QString DiligentStudent::answerBox() const {
    QString lowest;
    // Starts below zero so that a box at the very top of its parent still counts.
    int lowestTop = -1;
    for (const QLineEdit* box : student_.control("GroupBox2")->findChildren<QLineEdit*>()) {
        if (box->isVisible() && !box->isReadOnly() && box->y() > lowestTop) {
            lowest = box->objectName();
            lowestTop = box->y();
        }
    }
    return lowest;
}

std::string DiligentStudent::rightAnswer() const {
    const std::string question = student_.caption(answerBox());
    if (question == "Введите информацию для сравнения:") {
        return student_.row("StringGrid1", line() - 1);
    }
    if (question == "Слово изменения:") {
        // Both runs ask this with the same caption; only the request heading tells which poll grid
        // to compare.
        return changeWord(servingARequest() ? "StringGrid4" : "StringGrid3");
    }
    if (question == "Номер свободной ячейки в БПЗ:") {
        // Cells are numbered from 1 and filled from the top: with none filed the free cell is 1,
        // with one filed it is 2.
        return std::to_string(filedRequests() + 1);
    }
    if (question == "Слово стабильности изменений:") {
        return stabilityWord();
    }
    if (question == "Номера абонентов, изменивших состояние:\n(указывать через пробел)") {
        return subscribers();
    }
    if (question.rfind("Изменения ", 0) == 0) {
        return newState();
    }
    ADD_FAILURE() << "unknown question " << question;
    return {};
}

void DiligentStudent::pressRight() {
    // A poll queued for a question answered wrong is still waiting.
    if (pollsThisPress() && random_.unused() == 0) {
        // The assertion leaves the function, so front() is not reached on an empty queue and no
        // press is made.
        ASSERT_FALSE(polls_.empty()) << "the test queued too few polls";
        random_.queueBits(polls_.front());
        polls_.pop_front();
    }
    if (!answerBox().isEmpty()) {
        student_.type(answerBox(), rightAnswer());
    }
    press();
}

// A request is served when its heading "Заявка из БПЗ:" goes away.
void DiligentStudent::press() {
    // Has to be read before the click, which may hide the heading.
    const bool serving = servingARequest();
    student_.click("Button3");
    if (serving && !servingARequest()) {
        ++served_;
    }
}

void DiligentStudent::pressRightUntil(Step step) {
    // Does nothing if the step is already reached. The limit turns an exercise that is stuck into
    // a failed assertion instead of an endless loop.
    for (int press = 0; press < 1000 && data_.step != step; ++press) {
        pressRight();
    }
    ASSERT_EQ(data_.step, step);
}

void DiligentStudent::finishExercise() {
    pressRightUntil(Step::Finished);
}

// The line in the task heading "Результат опроса N линейки:".
int DiligentStudent::line() const {
    const std::string heading = student_.text("Label14");
    const std::string prefix = "Результат опроса ";
    // stoi stops at the first character after the number, so "2 линейки:" gives 2.
    return std::stoi(heading.substr(prefix.size()));
}

int DiligentStudent::columns() const {
    return student_.grid("StringGrid1")->columnCount();
}

// Rows are filled from the top: the buffer's by filing, COC1's by the first run's polls.
int DiligentStudent::filledRows(const QString& grid) const {
    int filled = 0;
    // Only the first column is looked at; the first empty cell there ends the count.
    while (filled < student_.grid(grid)->rowCount() && !student_.cell(grid, 0, filled).empty()) {
        ++filled;
    }
    return filled;
}

int DiligentStudent::filedRequests() const {
    return filledRows("StringGrid5");
}

int DiligentStudent::bufferRow() const {
    // Column 0 of the buffer holds the line number, the columns after it the filed word. If the
    // line is missing, row 0 is returned after the failure so that callers still have a row to
    // read.
    for (int row = 0; row < filedRequests(); ++row) {
        if (student_.cell("StringGrid5", 0, row) == std::to_string(line())) {
            return row;
        }
    }
    ADD_FAILURE() << "line " << line() << " is not in the buffer";
    return 0;
}

// Marks only changes from 0 to 1: state 0001 polled as 0110 gives 0110, the last digit going from
// 1 to 0 and so not counting.
std::string DiligentStudent::changeWord(const QString& pollGrid) const {
    std::string word;
    for (int column = 0; column < columns(); ++column) {
        const bool rose = student_.cell("StringGrid1", column, line() - 1) == "0" &&
                          student_.cell(pollGrid, column, line() - 1) == "1";
        word += rose ? '1' : '0';
    }
    return word;
}

std::string DiligentStudent::stabilityWord() const {
    const std::string repeated = changeWord("StringGrid4");
    std::string word;
    for (int column = 0; column < columns(); ++column) {
        // The buffer is shifted by one column because of the line number. Filed 0110 and repeated
        // 0100 give 0100.
        const bool stable =
            student_.cell("StringGrid5", column + 1, bufferRow()) == "1" && repeated[column] == '1';
        word += stable ? '1' : '0';
    }
    return word;
}

std::string DiligentStudent::subscribers() const {
    const std::string stable = stabilityWord();
    std::string numbers;
    for (int column = 0; column < columns(); ++column) {
        if (stable[column] == '1') {
            numbers += (numbers.empty() ? "" : " ") +
                       std::to_string((line() - 1) * columns() + column + 1);
        }
    }
    return numbers;
}

// Sets the stable digits in the old state and clears none: 0001 with 0100 becomes 0101. Each cell
// must hold one character for string positions to match columns.
std::string DiligentStudent::newState() const {
    std::string state = student_.row("StringGrid1", line() - 1);
    const std::string stable = stabilityWord();
    for (int column = 0; column < columns(); ++column) {
        if (stable[column] == '1') {
            state[column] = '1';
        }
    }
    return state;
}

bool DiligentStudent::servingARequest() const {
    return student_.visible("Label18");
}

// With no question in the task box, the next press polls the next line of the first run or the
// line of the next request.
bool DiligentStudent::pollsThisPress() const {
    return answerBox().isEmpty() &&
           (filledRows("StringGrid3") < student_.grid("StringGrid1")->rowCount() ||
            filedRequests() > served_);
}

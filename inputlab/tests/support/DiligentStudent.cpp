#include "DiligentStudent.h"

#include "ExerciseData.h"
#include "SequenceRandomSource.h"
#include "Student.h"

#include <QTableWidget>
#include <gtest/gtest.h>

DiligentStudent::DiligentStudent(Student& student, SequenceRandomSource& random,
                                 const ExerciseData& data)
    : student_(student), random_(random), data_(data) {}

void DiligentStudent::queuePolls(const std::vector<std::string>& polls) {
    polls_.insert(polls_.end(), polls.begin(), polls.end());
}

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
    switch (data_.step) {
    case 1:
    case 8:
        return "Edit4";
    case 2:
    case 9:
        return "Edit5";
    case 4:
    case 10:
        return "Edit6";
    case 14:
        return "Edit7";
    case 12:
        return "Edit8";
    default:
        return {};
    }
}

std::string DiligentStudent::rightAnswer() const {
    switch (data_.step) {
    case 1:
    case 8:
        return student_.row("StringGrid1", line() - 1);
    case 2:
        return changeWord("StringGrid3");
    case 9:
        return changeWord("StringGrid4");
    case 4:
        return std::to_string(filedRequests() + 1);
    case 10:
        return stabilityWord();
    case 14:
        return subscribers();
    case 12:
        return newState();
    default:
        return {};
    }
}

void DiligentStudent::pressRight() {
    // A poll queued for a question answered wrong is still waiting.
    if (pollsThisPress() && random_.unused() == 0) {
        ASSERT_FALSE(polls_.empty()) << "the test queued too few polls";
        random_.queueBits(polls_.front());
        polls_.pop_front();
    }
    if (!answerBox().isEmpty()) {
        student_.type(answerBox(), rightAnswer());
    }
    press();
}

void DiligentStudent::press() {
    const int before = data_.step;
    student_.click("Button3");
    if (before >= 10 && before <= 12 && data_.step == 6) {
        ++served_;
    }
}

void DiligentStudent::pressRightUntilStep(int step) {
    for (int press = 0; press < 1000 && data_.step != step; ++press) {
        pressRight();
    }
    ASSERT_EQ(data_.step, step);
}

void DiligentStudent::finishExercise() {
    pressRightUntilStep(13);
}

// The line in the task heading "Результат опроса N линейки:".
int DiligentStudent::line() const {
    const std::string heading = student_.text("Label14");
    const std::string prefix = "Результат опроса ";
    return std::stoi(heading.substr(prefix.size()));
}

int DiligentStudent::columns() const {
    return student_.grid("StringGrid1")->columnCount();
}

int DiligentStudent::filedRequests() const {
    int filed = 0;
    while (filed < student_.grid("StringGrid5")->rowCount() &&
           !student_.cell("StringGrid5", 0, filed).empty()) {
        ++filed;
    }
    return filed;
}

int DiligentStudent::bufferRow() const {
    for (int row = 0; row < filedRequests(); ++row) {
        if (student_.cell("StringGrid5", 0, row) == std::to_string(line())) {
            return row;
        }
    }
    ADD_FAILURE() << "line " << line() << " is not in the buffer";
    return 0;
}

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

bool DiligentStudent::pollsThisPress() const {
    return data_.step == 0 || ((data_.step == 5 || data_.step == 6) && filedRequests() > served_);
}

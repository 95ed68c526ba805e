#pragma once

#include <string>

class TForm1;

namespace ui {
class Edit;
}

enum class WrongTyped { Emptied, Kept };

// Judges the student's answers, counts them and the errors, and speaks in the task box.
// A wrong answer only raises the error count: the question stays for the next press.
class Examiner {
public:
    explicit Examiner(TForm1& form);

    // Right only if the text equals the expected one character for character.
    bool typedAnswer(ui::Edit& answer, const std::string& expected, WrongTyped onWrong);
    // A text that is not a whole number throws before anything is counted.
    bool numberAnswer(ui::Edit& answer, int expected);
    // Asks the question, stores the answer in answeredYes and compares it with expectedYes.
    bool yesNoAnswer(const std::string& question);

    void message(const std::string& text);
    // The task heading and the poll result of one line (numbered from 1).
    void presentPoll(int line, const std::string& poll);
    void askChangeWord();

private:
    void countWrong(ui::Edit* emptied);

    TForm1& form_;
};

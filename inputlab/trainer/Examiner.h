#pragma once

#include "inputlab/trainer/TaskBox.h"

#include <functional>
#include <string>

struct ExerciseData;

enum class WrongTyped { Emptied, Kept };

// How the right answer follows from the data: made only when practice shows it.
using Hint = std::function<std::string()>;

// Judges the student's answers and counts them and the errors. A wrong answer only raises the
// error count: the question stays for the next press. In practice the box «Подсказка» then
// says how the right answer follows.
class Examiner {
public:
    Examiner(TaskBox& taskBox, ExerciseData& data);

    // Right only if the text equals the expected one character for character.
    bool typedAnswer(Question question, const std::string& expected, WrongTyped onWrong,
                     const Hint& hint);
    // A text that is not a whole number throws before anything is counted.
    bool numberAnswer(Question question, int expected, const Hint& hint);
    // Asks the question, stores the answer in answeredYes and compares it with expectedYes.
    bool yesNoAnswer(const std::string& question, const Hint& hint);

private:
    void countWrong(const Question* emptied, const Hint& hint);

    TaskBox& taskBox_;
    ExerciseData& data_;
};

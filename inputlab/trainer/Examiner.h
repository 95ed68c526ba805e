// Judging the student's answers, in one place for both scanning runs, so that every question
// counts toward the answers and errors behind the grade in the same way.
#pragma once

#include "inputlab/trainer/TaskBox.h"

#include <string>
#include <string_view>

struct ExerciseData;

enum class WrongTyped { Emptied, Kept };

// How the right answer follows from the data, shown in practice; empty in the exam.
using Hint = std::string_view;

// Judges the student's answers and counts them and the errors. A wrong answer only raises the
// error count: the question stays for the next press. In practice the box «Подсказка» then
// says how the right answer follows.
class Examiner {
public:
    Examiner(TaskBox& taskBox, ExerciseData& data);

    // Right only if the text equals the expected one character for character.
    bool typedAnswer(Question question, const std::string& expected, WrongTyped onWrong, Hint hint);
    // A text that is not a whole number throws before anything is counted.
    bool numberAnswer(Question question, int expected, Hint hint);
    // Asks the question, stores the answer in answeredYes and compares it with expectedYes.
    bool yesNoAnswer(const std::string& question, Hint hint);

private:
    void countWrong(const Question* emptied, Hint hint);

    TaskBox& taskBox_;
    ExerciseData& data_;
};

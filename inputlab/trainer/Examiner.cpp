/*
 * Compares the student's answers with expected values and keeps the two counters the grade is
 * computed from. Each judged press raises answerCount once and a mismatch also goes through
 * countWrong, so a question answered wrong twice and then right adds three answers and two errors.
 */
#include "inputlab/trainer/Examiner.h"

#include "inputlab/toolkit/ui/IntegerText.h"
#include "inputlab/trainer/ExerciseData.h"

Examiner::Examiner(TaskBox& taskBox, ExerciseData& data) : taskBox_(taskBox), data_(data) {}

bool Examiner::typedAnswer(Question question, const std::string& expected, WrongTyped onWrong,
                           Hint hint) {
    data_.answerCount += 1;
    if (taskBox_.answer(question) == expected) {
        return true;
    }
    countWrong(onWrong == WrongTyped::Emptied ? &question : nullptr, hint);
    return false;
}

bool Examiner::numberAnswer(Question question, int expected, Hint hint) {
    // Converted before counting: letters typed again and again must not raise the share of
    // right answers.
    const int typed = ui::toInteger(taskBox_.answer(question));
    data_.answerCount += 1;
    if (typed == expected) {
        return true;
    }
    countWrong(&question, hint);
    return false;
}

bool Examiner::yesNoAnswer(const std::string& question, Hint hint) {
    data_.answerCount += 1;
    data_.answeredYes = taskBox_.askYesNo(question) ? 1 : 0;
    // The caller must set expectedYes before asking; it is compared here as 1 for yes and 0 for
    // no.
    if (data_.answeredYes == data_.expectedYes) {
        return true;
    }
    countWrong(nullptr, hint);
    return false;
}

// A null emptied leaves the typed text alone, as after a yes/no question or with WrongTyped::Kept.
void Examiner::countWrong(const Question* emptied, Hint hint) {
    data_.errorCount += 1;
    taskBox_.showErrorCount(data_.errorCount);
    if (emptied) {
        taskBox_.setAnswer(*emptied, "");
    }
    if (data_.practice) {
        taskBox_.hint(std::string(hint));
    }
}

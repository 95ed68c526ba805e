/*
 * Compares what the student typed or clicked with the expected value and keeps the two tallies
 * used for the grade. Each judged answer raises answerCount, and a wrong one also goes through
 * countWrong, which raises errorCount and refreshes its display. The step of the exercise is not
 * touched here: callers move it on when they get true.
 */
#include "Examiner.h"

#include "Unit1.h"
#include "toolkit/IntegerText.h"

Examiner::Examiner(TForm1& form) : form_(form) {}

bool Examiner::typedAnswer(ui::Edit& answer, const std::string& expected, WrongTyped onWrong) {
    form_.data.answerCount += 1;
    if (answer.text() == expected) {
        return true;
    }
    countWrong(onWrong == WrongTyped::Emptied ? &answer : nullptr);
    return false;
}

bool Examiner::numberAnswer(ui::Edit& answer, int expected) {
    // Converted before counting: letters typed again and again must not raise the share of
    // right answers.
    const int typed = ui::toInteger(answer.text());
    form_.data.answerCount += 1;
    if (typed == expected) {
        return true;
    }
    countWrong(&answer);
    return false;
}

bool Examiner::yesNoAnswer(const std::string& question) {
    form_.data.answerCount += 1;
    const ui::BoxAnswer answer =
        form_.plainMessage("", question, ui::BoxIcon::Question, ui::BoxButtons::YesNo);
    // Any answer but Yes becomes 0. The caller must have set expectedYes to 0 or 1 before asking,
    // since the two are compared directly.
    form_.data.answeredYes = answer == ui::BoxAnswer::Yes ? 1 : 0;
    if (form_.data.answeredYes == form_.data.expectedYes) {
        return true;
    }
    countWrong(nullptr);
    return false;
}

void Examiner::message(const std::string& text) {
    form_.plainMessage("", text, ui::BoxIcon::None, ui::BoxButtons::Ok);
}

void Examiner::presentPoll(int line, const std::string& poll) {
    form_.Label14.setText("Результат опроса " + std::to_string(line) + " линейки:");
    form_.Label15.setText("Введите информацию для сравнения:");
    form_.Edit3.setText(poll);
    ui::showAll({&form_.Label14, &form_.Label15, &form_.Edit3, &form_.Edit4});
}

void Examiner::askChangeWord() {
    ui::showAll({&form_.Label16, &form_.Edit5});
    form_.Label16.setText("Слово изменения:");
}

// Null means that there is no text to clear: a yes/no question, or a field whose wrong text is
// kept.
void Examiner::countWrong(ui::Edit* emptied) {
    form_.data.errorCount += 1;
    form_.showErrorCount();
    if (emptied) {
        emptied->setText("");
    }
}

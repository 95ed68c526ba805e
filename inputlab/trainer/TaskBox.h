// The window as the scanning runs and the examiner see it, so that they depend on what is asked
// and shown, not on the controls that do it.
#pragma once

#include <string>

// The questions whose answer the student types into a box of the task box.
enum class Question { OldState, ChangeWord, FreeCell, StabilityWord, Subscribers, NewState };

// What the scanning runs and the examiner see of the window: the task box with its questions,
// the error count, the БЗО list and the message boxes. TForm1 implements it.
class TaskBox {
public:
    // The poll result of a line under its heading, with the question for the line's old state.
    virtual void showPoll(const std::string& heading, const std::string& poll,
                          const std::string& question) = 0;
    // The line above the poll that says where the line comes from.
    virtual void showSource(const std::string& text) = 0;
    virtual void ask(Question question, const std::string& caption) = 0;
    virtual std::string answer(Question question) const = 0;
    virtual void setAnswer(Question question, const std::string& text) = 0;
    // Hides every question; the poll and every answer but the new state are emptied.
    virtual void clearQuestions() = 0;

    virtual void showErrorCount(float errors) = 0;
    virtual void appendChangedSubscribers(const std::string& numbers) = 0;

    virtual void message(const std::string& text) = 0;
    virtual bool askYesNo(const std::string& question) = 0;
    // Practice: the box «Подсказка» after a counted wrong answer.
    virtual void hint(const std::string& text) = 0;
    // The closing box, from the application; CONTINUE goes away.
    virtual void finish(const std::string& text) = 0;

protected:
    ~TaskBox() = default;
};

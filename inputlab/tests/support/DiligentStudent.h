#pragma once

#include <QString>
#include <deque>
#include <string>
#include <vector>

class ScriptedMessageBoxes;
class SequenceRandomSource;
class Student;
struct ExerciseData;

// Works out every right answer from the cells and texts on screen, as a student who knows the
// scanning program would, and gives it.
class DiligentStudent {
public:
    DiligentStudent(Student& student, SequenceRandomSource& random, const ExerciseData& data);

    // The polls the scanning program will draw, in the order it polls.
    void queuePolls(const std::vector<std::string>& polls);
    bool rightYesNo(const std::string& question) const;
    // The box the current step judges; empty where the step asks nothing to be typed.
    QString answerBox() const;
    std::string rightAnswer() const;

    // CONTINUE with whatever the boxes hold; keeps count of the requests served.
    void press();
    void pressRight();
    void pressRightUntilStep(int step);
    void finishExercise();

private:
    int line() const;
    int columns() const;
    int filedRequests() const;
    int bufferRow() const;
    std::string changeWord(const QString& pollGrid) const;
    std::string stabilityWord() const;
    std::string subscribers() const;
    std::string newState() const;
    bool pollsThisPress() const;

    Student& student_;
    SequenceRandomSource& random_;
    const ExerciseData& data_;
    std::deque<std::string> polls_;
    int served_ = 0;
};

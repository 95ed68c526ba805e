// A student who always answers right, for the tests that must reach a step first or play a whole
// exercise.
#pragma once

#include "inputlab/trainer/ExerciseData.h"

#include <QString>
#include <deque>
#include <string>
#include <vector>

class SequenceRandomSource;
class Student;

// Works out every right answer from the cells and texts on screen, as a student who knows the
// scanning program would, and gives it. What to answer is read from the question shown; the
// step machine's state only says when a test has got where it wants to be.
class DiligentStudent {
public:
    DiligentStudent(Student& student, SequenceRandomSource& random, const ExerciseData& data);

    // The polls the scanning program will draw, in the order it polls.
    void queuePolls(const std::vector<std::string>& polls);
    bool rightYesNo(const std::string& question) const;
    // The box of the question asked last, the lowest on screen in the task box; empty where the
    // task box asks nothing to be typed.
    QString answerBox() const;
    // The right answer to the question of answerBox().
    std::string rightAnswer() const;

    // CONTINUE with whatever the boxes hold; keeps count of the requests served.
    void press();
    void pressRight();
    void pressRightUntil(Step step);
    void finishExercise();

private:
    int line() const;
    int columns() const;
    int filledRows(const QString& grid) const;
    int filedRequests() const;
    bool servingARequest() const;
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

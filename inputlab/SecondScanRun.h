#pragma once

class Examiner;
class TForm1;
struct ExerciseData;

namespace ui {
class RandomSource;
}

// States 5 to 14: every filed request is served in buffer order, then the exercise is graded.
class SecondScanRun {
public:
    SecondScanRun(TForm1& form, Examiner& examiner, ui::RandomSource& random);

    // Runs the state in step; true when the same press goes on with the state it set.
    bool run();

private:
    bool startSecondRun();
    bool askForRequests();
    bool serveOrGrade();
    bool judgeOldState();
    bool judgeChangeWord();
    bool judgeStabilityWord();
    bool askForChanges();
    bool judgeSubscribers();
    bool judgeNewState();
    void showGrade();
    void nextRequest();
    int servedLineRow() const;

    TForm1& form_;
    ExerciseData& data_;
    Examiner& examiner_;
    ui::RandomSource& random_;
};

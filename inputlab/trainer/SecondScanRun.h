// The states of the second scanning run, which the CONTINUE presses step through, and the grade
// at its end.
#pragma once

#include "inputlab/trainer/ScanRun.h"

// Every filed request is served in buffer order, then the exercise is graded.
class SecondScanRun {
public:
    explicit SecondScanRun(const ScanRun& with);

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

    TaskBox& taskBox_;
    const ScanGrids grids_;
    ExerciseData& data_;
    Examiner& examiner_;
    ui::RandomSource& random_;
};

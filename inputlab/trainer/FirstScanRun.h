// The states of the first scanning run, which the CONTINUE presses step through.
#pragma once

#include "inputlab/trainer/ScanRun.h"

// Every line is polled once and a line with a change is filed into БПЗ.
class FirstScanRun {
public:
    explicit FirstScanRun(const ScanRun& with);

    // Runs the state in step; true when the same press goes on with the state it set.
    bool run();

private:
    bool pollLine();
    bool judgeOldState();
    bool judgeChangeWord();
    bool askForRequest();
    bool fileRequest();
    void nextLine();

    TaskBox& taskBox_;
    const ScanGrids grids_;
    ExerciseData& data_;
    Examiner& examiner_;
    ui::RandomSource& random_;
};

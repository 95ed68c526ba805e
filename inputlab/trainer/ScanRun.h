// What the window hands each scanning run, so that a run sees the grids and the task box and
// nothing else of it.
#pragma once

class Examiner;
class TaskBox;
struct ExerciseData;

namespace ui {
class RandomSource;
class StringGrid;
} // namespace ui

// The five grids of the window, which hold the matrices and the request buffer as cell texts.
struct ScanGrids {
    ui::StringGrid& oldStates;  // MSKTold
    ui::StringGrid& newStates;  // MSKTnew
    ui::StringGrid& firstPoll;  // COC1
    ui::StringGrid& secondPoll; // COC2
    // БПЗ: column 0 the line number, then the change word.
    ui::StringGrid& requests;
};

// What both scanning runs work with.
struct ScanRun {
    TaskBox& taskBox;
    ScanGrids grids;
    ExerciseData& data;
    Examiner& examiner;
    ui::RandomSource& random;
};

#pragma once

class Examiner;
class TForm1;
struct ExerciseData;

namespace ui {
class RandomSource;
}

// States 0 to 4: every line is polled once and a line with a change is filed into БПЗ.
class FirstScanRun {
public:
    FirstScanRun(TForm1& form, Examiner& examiner, ui::RandomSource& random);

    // Runs the state in step; true when the same press goes on with the state it set.
    bool run();

private:
    bool pollLine();
    bool judgeOldState();
    bool judgeChangeWord();
    bool askForRequest();
    bool fileRequest();
    void nextLine();

    TForm1& form_;
    ExerciseData& data_;
    Examiner& examiner_;
    ui::RandomSource& random_;
};

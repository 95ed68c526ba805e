// An attempt at the exercise with everything it takes from outside recorded: the trainer's
// window is made through it, and it says at any moment what the attempt's record holds. The
// attempt ends at the grade box, the application's box that CONTINUE brings up.
#pragma once

#include "inputlab/attempts/InputlabRecord.h"
#include "inputlab/toolkit/recording/Recorder.h"
#include "inputlab/toolkit/recording/RecordingControls.h"
#include "inputlab/trainer/ExerciseData.h"

#include <ctime>
#include <string>
#include <vector>

namespace inputlab {

class RecordedAttempt {
public:
    // The attempt starts now, on the platform given.
    RecordedAttempt(ui::ControlFactory& platform, ui::MessageBoxes& boxes,
                    ui::RandomSource& random);

    // What to give the trainer's window.
    ui::ControlFactory& controls() { return controls_; }
    ui::MessageBoxes& boxes() { return recorder_.boxes(); }
    ui::RandomSource& random() { return recorder_.random(); }

    // The attempt goes on from an interrupted attempt's record, taken back now after `inputs`
    // actions: it keeps that attempt's start and interruptions, and one interruption more.
    void resumeFrom(const records::AttemptHeader& kept, std::size_t inputs, std::time_t now);
    // Who a learning-management system names as the learner.
    void setLearner(std::string id, std::string name);
    // The attempt is one of practice.
    void setPractice() { mode_ = records::kPracticeMode; }
    // Where the window keeps its counters; until it is given, they count as 0.
    void watch(const ExerciseData& data) { data_ = &data; }

    ui::recording::RecordingControlFactory& recordingControls() { return controls_; }
    ui::recording::Recorder& recorder() { return recorder_; }

    Outcome outcome() const;
    // The name as typed at START; before START, whatever the name box held at the last press.
    std::string student() const;
    // The record as it stands, ended now.
    InputlabRecord record() const;

private:
    ui::recording::RecordingControlFactory controls_;
    ui::recording::Recorder recorder_;
    const ExerciseData* data_ = nullptr;
    std::string started_;
    std::vector<records::Interruption> interruptions_;
    std::string learnerId_;
    std::string learnerName_;
    std::string mode_;
};

} // namespace inputlab

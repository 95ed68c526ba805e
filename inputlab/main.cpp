#include "commandlab/attempts/AttemptReplay.h"
#include "inputlab/attempts/AttemptSession.h"
#include "inputlab/attempts/InputlabReplay.h"
#include "inputlab/toolkit/memory/MemoryControlFactory.h"
#include "inputlab/toolkit/qt/DesktopSettings.h"
#include "inputlab/toolkit/qt/QtApplication.h"
#include "inputlab/toolkit/qt/QtControlFactory.h"
#include "inputlab/toolkit/qt/QtDisplay.h"
#include "inputlab/toolkit/qt/QtMessageBoxes.h"
#include "inputlab/toolkit/ui/ClockRandomSource.h"
#include "inputlab/trainer/Unit1.h"
#include "records/CheckFiles.h"
#include "records/RecordOptions.h"
#include "records/ResultsPlace.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

namespace {

constexpr const char* programName = inputlab::kTrainerName;

// Replays every record of the files on controls that only keep their state (a check needs no
// display, and says the same as offscreen Qt), one set per worker so that the replays run on
// every core; commandlab's records too, so that one class table holds both trainers.
int checkFiles(const records::RecordOptions& options) {
    const auto makeCheck = [] {
        auto controls = std::make_shared<ui::memory::MemoryControlFactory>();
        return records::ByTrainer({{inputlab::kTrainerName,
                                    [controls](const records::RecordLine& line, int index) {
                                        return inputlab::checkRecord(line, index, *controls);
                                    }},
                                   {commandlab::kTrainerName, commandlab::CheckRecord}});
    };
    return records::CheckRecordFiles(programName, options.checkFiles, makeCheck, options.csv);
}

void warn(const std::string& line) {
    std::cerr << line << std::endl;
}

// The exercise in a window, the name box filled in from --student. With a results folder the
// attempt's record is saved there at the grade, or when the attempt is abandoned. An attempt kept
// from a start that was cut off is offered back first.
int runExercise(const records::RecordOptions& options) {
    const desktop::Environment environment = desktop::ProcessEnvironment();
    const records::ResultsChoice results =
        records::ChooseResultsFolder(options.results, environment);
    if (!ui::qt::displayAvailable()) {
        warn(ui::qt::missingDisplayLine());
        return 1;
    }
    ui::qt::QtApplication application(programName, INPUTLAB_VERSION);
    ui::qt::QtControlFactory controls;
    ui::qt::QtMessageBoxes boxes;
    ui::ClockRandomSource random;
    const ui::qt::DesktopSettings settings(programName, environment);
    const auto keptPath =
        records::KeptAttemptPath(results, programName, records::LoginName(), environment);
    const auto resumed = inputlab::offerKeptAttempt(keptPath, results.folder, boxes);
    inputlab::AttemptSession session(results, controls, boxes, random, warn, keptPath, resumed);
    inputlab::RecordedAttempt& attempt = session.attempt();
    // A resumed attempt goes on in its own mode.
    const bool practice = resumed ? resumed->record.header.Practice() : options.practice;
    if (practice) {
        attempt.setPractice();
    }
    int status = 1;
    {
        TForm1 Form1(attempt.controls(), attempt.boxes(), attempt.random(), settings, practice);
        if (options.student && !resumed) {
            Form1.fillInStudentName(*options.student);
        }
        attempt.watch(Form1.data);
        if (resumed) {
            // Shown first, so that a box the student had not answered yet comes over it.
            Form1.show();
            session.replay();
        }
        status = application.run(Form1);
        session.finish();
    }
    return status;
}

} // namespace

int main(int argc, char** argv) {
    return records::RunWithOptions(programName, true, argc, argv, checkFiles, runExercise);
}

#include "AttemptReplay.h"
#include "AttemptSession.h"
#include "CheckFiles.h"
#include "ClockRandomSource.h"
#include "InputlabReplay.h"
#include "QtApplication.h"
#include "QtControlFactory.h"
#include "QtDisplay.h"
#include "QtMessageBoxes.h"
#include "QtSettings.h"
#include "RecordOptions.h"
#include "ResultsPlace.h"
#include "Unit1.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace {

constexpr char programName[] = "inputlab";

// Replays every record of the files offscreen (a check needs no display), commandlab's too, so
// that one class table holds both trainers.
int checkFiles(const std::vector<std::string>& files, const std::optional<std::string>& csv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ui::qt::QtApplication application(programName, INPUTLAB_VERSION);
    ui::qt::QtControlFactory controls;
    const records::LineCheck check = records::ByTrainer(
        {{inputlab::kTrainerName,
          [&controls](const records::RecordLine& line, int index) {
              return inputlab::CheckRecord(line, index, controls);
          }},
         {kTrainerName, CheckRecord}});
    return records::CheckRecordFiles(programName, files, check, csv);
}

void warn(const std::string& line) {
    std::cerr << line << std::endl;
}

// The exercise in a window. With a results folder the attempt's record is appended there at the
// grade, or when the attempt is abandoned.
int runExercise(const records::RecordOptions& options) {
    const records::ResultsChoice results =
        records::ChooseResultsFolder(options.results, records::ProcessEnvironment());
    if (!results.warning.empty()) {
        warn(inputlab::recordNotSavedLine(results.warning));
    }
    if (!ui::qt::displayAvailable()) {
        warn(ui::qt::missingDisplayLine());
        return 1;
    }
    ui::qt::QtApplication application(programName, INPUTLAB_VERSION);
    ui::qt::QtControlFactory controls;
    ui::qt::QtMessageBoxes boxes;
    ui::ClockRandomSource random;
    const ui::qt::QtSettings settings("switching-labs", programName);
    inputlab::AttemptSession session(results.folder, controls, boxes, random, warn);
    inputlab::RecordedAttempt& attempt = session.attempt();
    int status = 1;
    {
        TForm1 Form1(attempt.controls(), attempt.boxes(), attempt.random(), settings);
        attempt.watch(Form1.data);
        status = application.run(Form1);
        session.finish();
    }
    return status;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
    const records::ParsedOptions parsed = records::ParseRecordOptions(arguments, false);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s: %s\n%s\n", programName, parsed.error.c_str(),
                     records::UsageLine(programName, false).c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::printf("%s\n", records::UsageLine(programName, false).c_str());
        return 0;
    }
    if (!parsed.options.checkFiles.empty()) {
        return checkFiles(parsed.options.checkFiles, parsed.options.csv);
    }
    return runExercise(parsed.options);
}

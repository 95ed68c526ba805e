#include "commandlab/attempts/AttemptReplay.h"
#include "commandlab/attempts/RecordNotice.h"
#include "commandlab/attempts/RecordingConsole.h"
#include "commandlab/console/terminal/StudentMessages.h"
#include "commandlab/console/terminal/TerminalConsole.h"
#include "commandlab/trainer/MainSequence.h"
#include "records/CheckFiles.h"
#include "records/RecordFile.h"
#include "records/RecordOptions.h"
#include "records/ResultsPlace.h"
#include "records/SignalSavedLine.h"

#include <cstdio>
#include <ctime>
#include <exception>
#include <optional>

// The entry point, outside the namespace of what it runs.
using namespace commandlab;

namespace {

using Terminal = RecordingConsole<TerminalConsole>;

// Keeps the line a signal would save up to date with the attempt's record.
class SavedOnSignal : public AttemptProgress {
public:
    SavedOnSignal(records::RecordDestination place, std::string warning)
        : place_(std::move(place)), line_(std::move(warning)) {}

    void Update(const CommandlabRecord& record) override {
        line_.Update(place_, RecordLine(record));
    }
    void Disarm() { line_.Disarm(); }

private:
    records::RecordDestination place_;
    records::SignalSavedLine line_;
};

void Warn(const std::string& problem) {
    if (!problem.empty()) {
        std::fputs(
            MessageLine(StudentMessage::RecordNotSaved, problem, EnvironmentIsUtf8()).c_str(),
            stderr);
    }
}

// Where this attempt's record goes, if anywhere, and what stands in its way now: a folder that
// cannot be written, or one the settings name wrongly.
struct RecordTarget {
    std::optional<records::RecordDestination> destination;
    std::string folderProblem;
};

// The exercise on the terminal, its record saved at the target's destination at the end or by a
// signal that cuts it off. The notices about the record are shown on the screen; what could not be
// saved is left in `saveProblem`. The exit status.
int PlayRecorded(Terminal& console, AttemptRecorder& recorder, const RecordTarget& target,
                 std::string& saveProblem) {
    Lab lab(console);
    recorder.WatchErrors(lab.data.ErrorCount);
    const auto readKey = [&console] { return console.ReadKeyUnrecorded(); };
    std::optional<SavedOnSignal> abandoned;
    if (target.destination) {
        std::string warning =
            MessageLine(StudentMessage::RecordNotSaved,
                        target.destination->path + ": cannot be written", EnvironmentIsUtf8());
        warning.pop_back(); // the saved line brings its own newline
        abandoned.emplace(*target.destination, std::move(warning));
        recorder.SetProgress(&*abandoned);
    }
    if (!target.folderProblem.empty()) {
        ShowRecordNotice(console, RecordNotice::FolderNotWritable, target.folderProblem, readKey);
    }
    int code = 1;
    std::exception_ptr failure;
    try {
        RunCommandLab(lab);
    } catch (const ProgramExit& exit) {
        code = exit.code;
    } catch (...) {
        failure = std::current_exception();
    }
    if (abandoned) {
        abandoned->Disarm();
        const CommandlabRecord& record = recorder.Finish(!failure && code == 0, console.Screen());
        if (!records::SaveRecordLine(*target.destination, RecordLine(record), saveProblem) &&
            !failure) {
            ShowRecordNotice(console, RecordNotice::RecordNotSaved, saveProblem, readKey);
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    return code;
}

int CheckFiles(const records::RecordOptions& options) {
    return records::CheckRecordFiles(
        kTrainerName, options.checkFiles, [] { return records::LineCheck(CheckRecord); },
        options.csv);
}

// The exercise on this terminal. With a results folder its record is saved there at the end,
// or when the attempt is cut off; a record that cannot be saved costs the student nothing but
// a notice on the screen and a line on standard error once the terminal is back.
int RunExercise(const records::RecordOptions& options) {
    const records::ResultsChoice results =
        records::ChooseResultsFolder(options.results, desktop::ProcessEnvironment());
    Warn(results.warning);
    if (!results.notice.empty()) {
        std::fprintf(stderr, "commandlab: %s\n", results.notice.c_str());
    }
    const std::string student = options.student.value_or(records::LoginName());
    RecordTarget target{std::nullopt, results.warning};
    if (results.folder) {
        target.destination = records::NewRecordDestination(
            *results.folder, kTrainerName, student, std::time(nullptr), records::UniqueTag());
        std::string problem;
        target.folderProblem = records::FolderWritable(*results.folder, problem) ? "" : problem;
    }
    AttemptRecorder recorder(student, records::LoginName());
    std::string saveProblem;
    int code = 1;
    // Caught here so that the console is destroyed and the terminal restored first.
    try {
        Terminal console(recorder);
        code = PlayRecorded(console, recorder, target, saveProblem);
    } catch (const ProgramExit& refused) {
        // The terminal was refused, and said why.
        code = refused.code;
    } catch (const std::exception& failure) {
        std::fputs(
            MessageLine(StudentMessage::InternalError, failure.what(), EnvironmentIsUtf8()).c_str(),
            stderr);
    }
    Warn(saveProblem);
    return code;
}

} // namespace

int main(int argc, char** argv) {
    return records::RunWithOptions(kTrainerName, true, argc, argv, CheckFiles, RunExercise);
}

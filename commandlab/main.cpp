#include "commandlab/attempts/AttemptReplay.h"
#include "commandlab/attempts/RecordNotice.h"
#include "commandlab/attempts/RecordingConsole.h"
#include "commandlab/attempts/ReplayingConsole.h"
#include "commandlab/attempts/Resuming.h"
#include "commandlab/console/terminal/StudentMessages.h"
#include "commandlab/console/terminal/TerminalConsole.h"
#include "commandlab/trainer/MainSequence.h"
#include "desktop/StandardErrorText.h"
#include "records/AttemptSaving.h"
#include "records/CheckFiles.h"
#include "records/KeptAttempt.h"
#include "records/RecordFile.h"
#include "records/RecordOptions.h"
#include "records/ResultsPlace.h"
#include "records/WallClock.h"

#include <cstdio>
#include <ctime>
#include <exception>
#include <optional>

// The entry point, outside the namespace of what it runs.
using namespace commandlab;

namespace {

using Terminal = ReplayingConsole<RecordingConsole<TerminalConsole>>;

// Keeps the attempt, and the line a signal would save, up to date with the attempt's record.
class KeptProgress : public AttemptProgress {
public:
    explicit KeptProgress(records::AttemptSaving& saving) : saving_(saving) {}
    void Update(const CommandlabRecord& record) override { saving_.Progress(RecordLine(record)); }

private:
    records::AttemptSaving& saving_;
};

void Warn(const std::string& problem) {
    if (!problem.empty()) {
        std::fputs(
            MessageLine(StudentMessage::RecordNotSaved, problem, desktop::EnvironmentIsUtf8())
                .c_str(),
            stderr);
    }
}

// Where this attempt's record goes and where it is kept as it goes, if anywhere, and what stands
// in the way of the record now (a results folder the settings name wrongly).
struct RecordTarget {
    std::optional<std::string> folder;
    std::string student;
    std::optional<std::string> keptPath;
    std::string folderProblem;
};

// The interrupted attempt kept at the target, if the student may take it back.
struct Interrupted {
    records::KeptAttempt kept;
    CommandlabRecord record;
};
std::optional<Interrupted> InterruptedAttempt(const RecordTarget& target) {
    const auto kept = target.keptPath ? records::ReadKeptAttempt(*target.keptPath) : std::nullopt;
    auto record = kept ? ResumableAttempt(kept->line, records::LoginName()) : std::nullopt;
    if (!record) {
        return std::nullopt;
    }
    return Interrupted{*kept, std::move(*record)};
}

// The exercise on the terminal, its record saved at the target at the end or by a signal that cuts
// it off, and kept as it goes. An interrupted attempt kept there is offered first; taken back, it
// is replayed to where it was left and goes on as the same attempt. The notices about the record
// are shown on the screen; what could not be saved is left in `saveProblem`. The exit status.
int PlayRecorded(Terminal& console, AttemptRecorder& recorder, const RecordTarget& target,
                 bool practice, std::string& saveProblem) {
    const auto readKey = [&console] { return console.ReadKeyUnrecorded(); };
    std::optional<records::RecordDestination> destination;
    if (std::optional<Interrupted> interrupted = InterruptedAttempt(target)) {
        console.SetRecording(false);
        const bool resume = AskToResume(console);
        console.SetRecording(true);
        if (resume) {
            // The attempt goes on in its own mode.
            practice = interrupted->record.header.Practice();
            recorder.Resume(interrupted->record, records::Now());
            console.Replay(interrupted->record);
        }
        if (target.folder && resume && !interrupted->kept.recordFile.empty()) {
            destination =
                records::ResumedRecordDestination(*target.folder, interrupted->kept.recordFile);
        } else if (target.folder && !resume) {
            records::LeaveAbandoned(*target.folder, interrupted->kept);
        }
    }
    if (target.folder && !destination) {
        destination = records::NewRecordDestination(*target.folder, kTrainerName, target.student,
                                                    records::Now(), records::UniqueTag());
    }
    std::string warning =
        MessageLine(StudentMessage::RecordNotSaved, destination ? destination->path : "",
                    desktop::EnvironmentIsUtf8());
    warning.pop_back(); // the reason follows
    records::AttemptSaving saving(destination, target.keptPath, std::move(warning));
    KeptProgress progress(saving);
    Lab lab(console);
    lab.practice = practice;
    recorder.WatchErrors(lab.data.ErrorCount);
    const std::string problem = saving.Start(RecordLine(recorder.Record()));
    recorder.SetProgress(&progress);
    if (const std::string& said = target.folderProblem.empty() ? problem : target.folderProblem;
        !said.empty()) {
        ShowRecordNotice(console, RecordNotice::FolderNotWritable, said, readKey);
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
    const bool reachedEnd = !failure && code == 0;
    const CommandlabRecord& record = recorder.Finish(reachedEnd, console.Screen());
    if (!saving.Finish(RecordLine(record), reachedEnd, saveProblem) && !failure) {
        ShowRecordNotice(console, RecordNotice::RecordNotSaved, saveProblem, readKey);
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
    const RecordTarget target{results.folder, student,
                              records::KeptAttemptPath(results, kTrainerName, records::LoginName(),
                                                       desktop::ProcessEnvironment()),
                              results.warning};
    AttemptRecorder recorder(student, records::LoginName());
    if (options.practice) {
        recorder.SetPractice();
    }
    std::string saveProblem;
    int code = 1;
    // Caught here so that the console is destroyed and the terminal restored first.
    try {
        Terminal console(recorder);
        code = PlayRecorded(console, recorder, target, options.practice, saveProblem);
    } catch (const ProgramExit& refused) {
        // The terminal was refused, and said why.
        code = refused.code;
    } catch (const std::exception& failure) {
        std::fputs(
            MessageLine(StudentMessage::InternalError, failure.what(), desktop::EnvironmentIsUtf8())
                .c_str(),
            stderr);
    }
    Warn(saveProblem);
    return code;
}

} // namespace

int main(int argc, char** argv) {
    return records::RunWithOptions(kTrainerName, true, argc, argv, CheckFiles, RunExercise);
}

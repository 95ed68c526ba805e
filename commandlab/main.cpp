#include "AttemptReplay.h"
#include "CheckFiles.h"
#include "MainSequence.h"
#include "RecordFile.h"
#include "RecordOptions.h"
#include "RecordingConsole.h"
#include "ResultsPlace.h"
#include "SignalSavedLine.h"
#include "StudentMessages.h"
#include "TerminalConsole.h"

#include <cstdio>
#include <exception>
#include <optional>

namespace {

// Keeps the line a signal would save up to date with the attempt's record.
class SavedOnSignal : public AttemptProgress {
public:
    SavedOnSignal(std::string path, std::string warning)
        : path_(std::move(path)), line_(std::move(warning)) {}

    void Update(const CommandlabRecord& record) override {
        line_.Update(path_, RecordLine(record));
    }
    void Disarm() { line_.Disarm(); }

private:
    std::string path_;
    records::SignalSavedLine line_;
};

void Warn(const std::string& problem) {
    if (!problem.empty()) {
        std::fputs(
            MessageLine(StudentMessage::RecordNotSaved, problem, EnvironmentIsUtf8()).c_str(),
            stderr);
    }
}

// The exercise on this terminal. With a results folder its record is appended there at
// the end, or when the attempt is cut off; a record that cannot be saved costs the
// student nothing but a line on standard error once the terminal is back.
int RunExercise(const records::RecordOptions& options) {
    const records::ResultsChoice results =
        records::ChooseResultsFolder(options.results, records::ProcessEnvironment());
    Warn(results.warning);
    const std::string student = options.student.value_or(records::LoginName());
    const std::string path =
        results.folder ? records::RecordFilePath(*results.folder, kTrainerName, student) : "";
    AttemptRecorder recorder(student, records::LoginName());
    std::string saveProblem;
    try {
        RecordingConsole<TerminalConsole> console(recorder);
        Lab lab(console);
        recorder.WatchErrors(lab.data.ErrorCount);
        std::optional<SavedOnSignal> abandoned;
        if (!path.empty()) {
            std::string warning = MessageLine(StudentMessage::RecordNotSaved,
                                              path + ": cannot be written", EnvironmentIsUtf8());
            warning.pop_back(); // the saved line brings its own newline
            abandoned.emplace(path, std::move(warning));
            recorder.SetProgress(&*abandoned);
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
            const CommandlabRecord& record =
                recorder.Finish(!failure && code == 0, console.Screen());
            saveProblem = records::AppendRecordLine(path, RecordLine(record));
        }
        if (failure) {
            std::rethrow_exception(failure);
        }
        throw ProgramExit{code};
    } catch (const ProgramExit& exit) {
        Warn(saveProblem);
        return exit.code;
    } catch (const std::exception& failure) {
        // Caught here so that the console is destroyed and the terminal restored first.
        std::fputs(
            MessageLine(StudentMessage::InternalError, failure.what(), EnvironmentIsUtf8()).c_str(),
            stderr);
        Warn(saveProblem);
        return 1;
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
    const records::ParsedOptions parsed = records::ParseRecordOptions(arguments, true);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "commandlab: %s\n%s\n", parsed.error.c_str(),
                     records::UsageLine("commandlab", true).c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::printf("%s\n", records::UsageLine("commandlab", true).c_str());
        return 0;
    }
    if (!parsed.options.checkFiles.empty()) {
        return records::CheckRecordFiles("commandlab", parsed.options.checkFiles, CheckRecord,
                                         parsed.options.csv);
    }
    return RunExercise(parsed.options);
}

// commandlab in a browser page: the same main sequence as on the terminal. There is no
// shell to return to, so both ends leave their last screen shown and the page offers to
// start again, and the record of the attempt to save. The page hears the record after every
// key and keeps it, and the next start offers to go on with an attempt that was cut off; in a
// lesson of a learning-management system the record names the learner.
// Built twice (LABS_PAGE_TAKES_BACK 0 or 1): the served page fetches the program that can take
// an attempt back, the record's reader and the replay with it, only when one is kept.
#include "commandlab/attempts/RecordingConsole.h"
#include "commandlab/attempts/ReplayingConsole.h"
#include "commandlab/attempts/Resuming.h"
#include "commandlab/console/web/WebConsole.h"
#include "commandlab/trainer/MainSequence.h"
#include "records/LessonPage.h"
#include "records/PageKeptAttempt.h"
#include "records/RecordOffer.h"
#include "records/WallClock.h"

#include <cstdio>
#include <ctime>
#include <emscripten/emscripten.h>
#include <exception>
#include <optional>
#include <string>

// The entry point, outside the namespace of what it runs.
using namespace commandlab;

namespace {

constexpr bool kTakesBack = LABS_PAGE_TAKES_BACK;

// The student's name from the page's address (?student=NAME), "" without one.
EM_JS(int, page_student_name, (char* buffer, int size), {
    const name = new URLSearchParams(location.search).get("student") || "";
    return stringToUTF8(name, buffer, size);
});

class ProgressOnThePage : public AttemptProgress {
public:
    // An attempt is kept from its first key: one kept with none would make the next start
    // fetch the program that takes attempts back, for nothing.
    void Update(const CommandlabRecord& record) override {
        if (!record.keys.empty()) {
            records::ShowProgress(kTrainerName, [&record] { return RecordLine(record); });
        }
    }
};

} // namespace

int main() {
    char address[256] = {};
    page_student_name(address, sizeof address);
    const std::optional<records::Learner> learner = records::LessonLearner();
    // The address names the student; a lesson's learner is the student otherwise.
    const std::string student = address[0] == '\0' && learner ? learner->name : address;
    AttemptRecorder recorder(student);
    bool practice = records::PracticeAsked(learner);
    if (practice) {
        recorder.SetPractice();
    }
    ProgressOnThePage progress;
    recorder.SetProgress(&progress);
    if (learner) {
        recorder.SetLearner(learner->id, learner->name);
    }
    ReplayingConsole<RecordingConsole<WebConsole>> console(recorder);
    // An attempt the page kept when it was cut off (a reload, a closed tab) is offered first;
    // taken back, it is replayed to where it was left and goes on as the same attempt.
    if constexpr (kTakesBack) {
        if (const std::optional<CommandlabRecord> interrupted =
                ResumableAttempt(records::InterruptedAttempt(kTrainerName), "")) {
            console.SetRecording(false);
            const bool resume = AskToResume(console);
            console.SetRecording(true);
            if (resume) {
                // The attempt goes on in its own mode.
                practice = interrupted->header.Practice();
                recorder.Resume(*interrupted, records::Now());
                console.Replay(*interrupted);
            }
            records::TellResumed(kTrainerName, resume);
        }
    }
    Lab lab(console);
    lab.practice = practice;
    recorder.WatchErrors(lab.data.ErrorCount);
    try {
        RunCommandLab(lab);
    } catch (const ProgramExit& exit) {
        const std::string line = RecordLine(recorder.Finish(exit.code == 0, console.Screen()));
        records::OfferRecord(kTrainerName, line, student);
        console.End(exit.code != 0);
        return exit.code;
    } catch (const std::exception& failure) {
        // Piece by piece rather than by printf: the page's console puts the line together.
        std::fputs("commandlab: ", stderr);
        std::fputs(failure.what(), stderr);
        std::fputs("\n", stderr);
        console.End(true);
        return 1;
    }
}

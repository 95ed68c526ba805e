// inputlab in a browser page: the same window as on the desktop, its controls made of the
// page's elements, its boxes modal dialogs over it. The attempt is recorded on the way; at the
// grade box the page offers its record to save, and an attempt whose window is closed before
// the grade offers its record as abandoned, before the page hears of the end. The page hears
// the record after every action and keeps it, and the next start offers to go on with an
// attempt that was cut off; in a lesson of a learning-management system the record names the
// learner. Built twice (LABS_PAGE_TAKES_BACK 0 or 1): the served page fetches the program that
// can take an attempt back, the record's reader and the replay with it, only when one is kept.
#include "inputlab/attempts/InputlabReplay.h"
#include "inputlab/attempts/RecordedAttempt.h"
#include "inputlab/attempts/Resuming.h"
#include "inputlab/toolkit/page/PageApplication.h"
#include "inputlab/toolkit/recording/Recorder.h"
#include "inputlab/toolkit/ui/ClockRandomSource.h"
#include "inputlab/trainer/ApplicationTitle.h"
#include "inputlab/trainer/Unit1.h"
#include "records/LessonPage.h"
#include "records/PageKeptAttempt.h"
#include "records/RecordOffer.h"
#include "records/WallClock.h"

#include <ctime>
#include <optional>

namespace {

constexpr bool kTakesBack = LABS_PAGE_TAKES_BACK;

class RecordOnThePage : private ui::recording::RecorderListener {
public:
    explicit RecordOnThePage(inputlab::RecordedAttempt& attempt) : attempt_(attempt) {
        attempt_.recorder().setListener(this);
    }
    ~RecordOnThePage() { attempt_.recorder().setListener(nullptr); }

    // An attempt taken back is replayed: the page keeps it as it was until the replay is through.
    void replaying(bool on) {
        replaying_ = on;
        if (!on) {
            logChanged();
        }
    }

    // The window has closed.
    void windowClosed() {
        if (!attempt_.recorder().ended()) {
            offer();
        }
    }

private:
    // An attempt is kept from its first action: one kept with none would make the next start
    // fetch the program that takes attempts back, for nothing.
    void logChanged() override {
        const ui::recording::Recorder& recorder = attempt_.recorder();
        if (!replaying_ && !recorder.ended() && !recorder.log().actions.empty()) {
            records::ShowProgress(inputlab::kTrainerName,
                                  [this] { return inputlab::recordLine(attempt_.record()); });
        }
    }
    void endReached() override { offer(); }

    void offer() {
        const inputlab::InputlabRecord record = attempt_.record();
        records::OfferRecord(inputlab::kTrainerName, inputlab::recordLine(record),
                             record.header.student);
    }

    inputlab::RecordedAttempt& attempt_;
    bool replaying_ = false;
};

// The attempt the page kept when it was cut off (a reload, a closed tab), if the student goes
// on with it; asked in the application's box before the window comes.
std::optional<inputlab::InputlabRecord> attemptTakenBack(ui::MessageBoxes& boxes) {
    std::optional<inputlab::InputlabRecord> kept =
        inputlab::resumableAttempt(records::InterruptedAttempt(inputlab::kTrainerName), "");
    if (!kept) {
        return std::nullopt;
    }
    const bool resume = inputlab::askToResume(boxes);
    records::TellResumed(inputlab::kTrainerName, resume);
    return resume ? kept : std::nullopt;
}

} // namespace

int main() {
    ui::page::PageApplication application(applicationTitle);
    ui::ClockRandomSource random;
    const std::optional<inputlab::InputlabRecord> resumed =
        kTakesBack ? attemptTakenBack(application.boxes()) : std::nullopt;
    // Its boxes and draws come from its log first (the window's first boxes too), then live.
    const ui::recording::ActionLog replayed = resumed ? resumed->log : ui::recording::ActionLog{};
    inputlab::ReplayBoxes boxes(replayed, &application.boxes());
    inputlab::ReplayRandom draws(replayed, &random);
    inputlab::RecordedAttempt attempt(application.controls(), boxes, draws);
    if (resumed) {
        attempt.resumeFrom(resumed->header, replayed.actions.size(), records::Now());
    }
    const std::optional<records::Learner> learner = records::LessonLearner();
    if (learner) {
        attempt.setLearner(learner->id, learner->name);
    }
    // An attempt taken back goes on in its own mode.
    const bool practice = resumed ? resumed->header.Practice() : records::PracticeAsked(learner);
    if (practice) {
        attempt.setPractice();
    }
    RecordOnThePage record(attempt);
    record.replaying(resumed.has_value());
    TForm1 Form1(attempt.controls(), attempt.boxes(), attempt.random(), ui::noSettings, practice);
    attempt.watch(Form1.data);
    if (resumed) {
        // Shown first, so that a box the student had not answered yet comes over it; nothing is
        // painted before the message loop runs.
        Form1.show();
        try {
            inputlab::replayPresses(replayed, attempt, boxes);
        } catch (const inputlab::RecordRanOut&) {
            // What came so far stands; the rest is live.
        }
        record.replaying(false);
    }
    const int status = application.run(Form1);
    record.windowClosed();
    application.end(status);
    return status;
}

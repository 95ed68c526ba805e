// inputlab in a browser page: the same window as on the desktop, its controls made of the
// page's elements, its boxes modal dialogs over it. The attempt is recorded on the way; at the
// grade box the page offers its record to save, and an attempt whose window is closed before
// the grade offers its record as abandoned, before the page hears of the end. The page hears
// the record after every action and keeps it; in a lesson of a learning-management system the
// record names the learner.
#include "inputlab/attempts/RecordedAttempt.h"
#include "inputlab/toolkit/page/PageApplication.h"
#include "inputlab/toolkit/ui/ClockRandomSource.h"
#include "inputlab/trainer/ApplicationTitle.h"
#include "inputlab/trainer/Unit1.h"
#include "records/PageKeptAttempt.h"
#include "records/LessonPage.h"
#include "records/RecordOffer.h"

#include <optional>

namespace {

class RecordOnThePage : private ui::recording::RecorderListener {
public:
    explicit RecordOnThePage(inputlab::RecordedAttempt& attempt) : attempt_(attempt) {
        attempt_.recorder().setListener(this);
    }
    ~RecordOnThePage() { attempt_.recorder().setListener(nullptr); }

    // The window has closed.
    void windowClosed() {
        if (!attempt_.recorder().ended()) {
            offer();
        }
    }

private:
    void logChanged() override {
        if (!attempt_.recorder().ended()) {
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
};

} // namespace

int main() {
    ui::page::PageApplication application(applicationTitle);
    ui::ClockRandomSource random;
    inputlab::RecordedAttempt attempt(application.controls(), application.boxes(), random);
    const std::optional<records::Learner> learner = records::LessonLearner();
    if (learner) {
        attempt.setLearner(learner->id, learner->name);
    }
    RecordOnThePage record(attempt);
    TForm1 Form1(attempt.controls(), attempt.boxes(), attempt.random());
    attempt.watch(Form1.data);
    const int status = application.run(Form1);
    record.windowClosed();
    application.end(status);
    return status;
}

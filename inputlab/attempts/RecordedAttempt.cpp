/*
 * Turns the recorder's log and the watched window's counters into an attempt's outcome and record.
 * The recorder is given roleOf to tell which box ends the attempt; once it has ended, outcome()
 * reports the grade instead of an abandoned attempt. record() builds a new record from the current
 * state at each call. resumeFrom() overwrites the mode, so a setPractice() made before it is lost.
 */
#include "inputlab/attempts/RecordedAttempt.h"

#include "records/WallClock.h"

#include <cmath>

namespace inputlab {

namespace {

using BoxRole = ui::recording::Recorder::BoxRole;

constexpr char kContinueButton[] = "Button3";
constexpr char kAboutButton[] = "Button4";
constexpr char kNameBox[] = "Edit10";

// The grade box is the application's box that CONTINUE brings up. The About box names what the
// machine's settings say.
BoxRole roleOf(const std::string& pressing, const ui::MessageBoxRequest& box) {
    if (pressing == kContinueButton && box.kind == ui::BoxKind::Application) {
        return BoxRole::End;
    }
    return pressing == kAboutButton ? BoxRole::Unknown : BoxRole::Seen;
}

// The grade box ends with a tab and the grade word.
std::string gradeShownIn(const ui::MessageBoxRequest& box) {
    // The last tab counts: "a\tb\tХОРОШО" gives "ХОРОШО". A text without a tab is taken whole.
    const auto tab = box.text.rfind('\t');
    return tab == std::string::npos ? box.text : box.text.substr(tab + 1);
}

} // namespace

// recorder_ is built on controls_, so controls_ has to stay declared before it in the class.
RecordedAttempt::RecordedAttempt(ui::ControlFactory& platform, ui::MessageBoxes& boxes,
                                 ui::RandomSource& random)
    : controls_(platform), recorder_(controls_, boxes, random, roleOf),
      started_(records::LocalTimeStamp(records::Now())) {}

void RecordedAttempt::resumeFrom(const records::AttemptHeader& kept, std::size_t inputs,
                                 std::time_t now) {
    // Marked on a copy, since `kept` is const. Only the start, interruptions and mode are taken
    // over; the learner stays as setLearner() left it.
    records::AttemptHeader header = kept;
    records::MarkResumed(header, static_cast<std::int64_t>(inputs), now);
    started_ = header.started;
    interruptions_ = header.interruptions;
    mode_ = header.mode;
}

void RecordedAttempt::setLearner(std::string id, std::string name) {
    learnerId_ = std::move(id);
    learnerName_ = std::move(name);
}

Outcome RecordedAttempt::outcome() const {
    Outcome outcome;
    outcome.end = recorder_.ended() ? kGradeEnd : records::kAbandoned;
    if (data_) {
        // The counters only ever hold whole numbers.
        outcome.errors = static_cast<int>(std::lround(data_->errorCount));
        outcome.answers = static_cast<int>(std::lround(data_->answerCount));
    }
    if (recorder_.ended()) {
        outcome.grade = gradeShownIn(recorder_.endBox());
    }
    return outcome;
}

std::string RecordedAttempt::student() const {
    if (data_ && !data_->studentName.empty()) {
        return data_->studentName;
    }
    const auto& actions = recorder_.log().actions;
    // Newest action first, so the latest text wins: "А" typed for one press and "Б" for a later
    // one give "Б".
    for (auto action = actions.rbegin(); action != actions.rend(); ++action) {
        for (const auto& typed : action->texts) {
            if (typed.edit == kNameBox) {
                return typed.text;
            }
        }
    }
    return {};
}

InputlabRecord RecordedAttempt::record() const {
    InputlabRecord record;
    // Worked out first because the header's `end` is copied from it, which keeps the two equal.
    record.outcome = outcome();
    record.header = {.trainer = kTrainerName,
                     .version = LABS_VERSION,
                     .student = student(),
                     .started = started_,
                     .ended = records::LocalTimeStamp(records::Now()),
                     .end = record.outcome.end,
                     .learnerId = learnerId_,
                     .learnerName = learnerName_,
                     .interruptions = interruptions_,
                     .mode = mode_};
    record.log = recorder_.log();
    return record;
}

} // namespace inputlab

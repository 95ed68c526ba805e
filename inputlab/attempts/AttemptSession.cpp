/*
 * Ties a recorded attempt to its saving. As the recorder's listener, the session passes progress
 * to AttemptSaving after a change in the log and finishes the record once, at the end of the
 * attempt or in finish(). For an attempt taken back, the constructor holds progress until replay()
 * has run through the old log. offerKeptAttempt comes before all this and supplies the Resumed
 * value the constructor takes.
 */
#include "inputlab/attempts/AttemptSession.h"

#include "desktop/StandardErrorText.h"
#include "inputlab/attempts/Resuming.h"
#include "inputlab/trainer/ApplicationTitle.h"
#include "records/KeptAttempt.h"
#include "records/WallClock.h"

namespace inputlab {

// The order of the members matters: replayBoxes_ and replayRandom_ are built from replayed_, and
// attempt_ from both. saving_ comes last because its arguments call record() and place(), which
// read attempt_, login_, resumedFile_, folder_, started_ and unique_.
AttemptSession::AttemptSession(const records::ResultsChoice& results, ui::ControlFactory& platform,
                               ui::MessageBoxes& boxes, ui::RandomSource& random, Warn warn,
                               std::optional<std::string> keptPath, std::optional<Resumed> resumed)
    : folder_(results.folder),
      replayed_(resumed ? resumed->record.log : ui::recording::ActionLog{}),
      resumedFile_(resumed && !resumed->recordFile.empty() ? std::optional(resumed->recordFile)
                                                           : std::nullopt),
      replayBoxes_(replayed_, &boxes), replayRandom_(replayed_, &random),
      attempt_(platform, replayBoxes_, replayRandom_), boxes_(boxes), warn_(std::move(warn)),
      started_(records::Now()), unique_(records::UniqueTag()), login_(records::LoginName()),
      saving_(folder_ ? std::optional(place(record())) : std::nullopt, std::move(keptPath),
              recordNotSavedLine(folder_.value_or(""))) {
    if (!results.notice.empty()) {
        warn_(std::string(kTrainerName) + ": " + results.notice);
    }
    if (resumed) {
        // Its window's first boxes are the replay's too.
        replaying_ = true;
        attempt_.resumeFrom(resumed->record.header, replayed_.actions.size(), records::Now());
    }
    // Set after replaying_, so that a change in the log during a replay finds the flag already up
    // and leaves the kept record alone.
    attempt_.recorder().setListener(this);
    // An attempt taken back is kept as it was until its replay has come as far.
    const std::string unwritable =
        saving_.Start(resumed ? recordLine(resumed->record) : recordLine(record()));
    // With a folder, the problem is what Start reported; without one, it can only be the warning
    // about the settings.
    const std::string& problem = folder_ ? unwritable : results.warning;
    if (!problem.empty()) {
        tell("Результат этой попытки не будет сохранён: папка для результатов недоступна.",
             problem);
    }
}

AttemptSession::~AttemptSession() {
    attempt_.recorder().setListener(nullptr);
}

void AttemptSession::replay() {
    try {
        replayPresses(replayed_, attempt_, replayBoxes_);
    } catch (const RecordRanOut&) {
        // Not for a record the check's replay follows; what came so far stands, the rest is live.
    }
    // Cleared before logChanged, which does nothing while it is set; this call stores the state
    // the replay reached.
    replaying_ = false;
    logChanged();
}

void AttemptSession::finish() {
    if (!saved_) {
        save(false);
    }
}

void AttemptSession::logChanged() {
    if (!saved_ && !replaying_) {
        const InputlabRecord now = record();
        // A new attempt's destination depends on the student in the record, so it is worked out
        // again at each change.
        if (folder_) {
            saving_.MoveTo(place(now));
        }
        saving_.Progress(recordLine(now));
    }
}

void AttemptSession::endReached() {
    save(true);
}

void AttemptSession::save(bool reachedEnd) {
    // Set before anything else, even if Finish then fails: finish() will not save a second time,
    // and later changes in the log no longer go out as progress.
    saved_ = true;
    const InputlabRecord now = record();
    if (folder_) {
        saving_.MoveTo(place(now));
    }
    if (std::string problem; !saving_.Finish(recordLine(now), reachedEnd, problem)) {
        tell("Результат этой попытки не сохранён.", problem);
    }
}

InputlabRecord AttemptSession::record() const {
    InputlabRecord now = attempt_.record();
    now.header.login = login_;
    return now;
}

records::RecordDestination AttemptSession::place(const InputlabRecord& record) const {
    // An attempt taken back goes on in its own file; one that had been saved nowhere gets a new
    // destination like a fresh attempt.
    if (resumedFile_) {
        return records::ResumedRecordDestination(*folder_, *resumedFile_);
    }
    return records::NewRecordDestination(*folder_, kTrainerName, record.header.student, started_,
                                         unique_);
}

// Uses boxes_, not replayBoxes_, so a replay cannot answer this box from the old log.
void AttemptSession::tell(const std::string& line, const std::string& problem) {
    warn_(recordNotSavedLine(problem));
    boxes_.show({.kind = ui::BoxKind::Application,
                 .caption = applicationTitle,
                 .text = line + "\n" + problem + "\nСообщите об этом преподавателю.",
                 .icon = ui::BoxIcon::Error});
}

std::optional<AttemptSession::Resumed> offerKeptAttempt(const std::optional<std::string>& keptPath,
                                                        const std::optional<std::string>& folder,
                                                        ui::MessageBoxes& boxes) {
    // back can hold a value only when kept does, so kept may be dereferenced below once back has
    // been checked.
    const auto kept = keptPath ? records::ReadKeptAttempt(*keptPath) : std::nullopt;
    auto back = kept ? resumableAttempt(kept->line, records::LoginName()) : std::nullopt;
    if (!back) {
        return std::nullopt;
    }
    if (askToResume(boxes)) {
        return AttemptSession::Resumed{std::move(*back), kept->recordFile};
    }
    if (folder) {
        records::LeaveAbandoned(*folder, *kept);
    }
    return std::nullopt;
}

std::string recordNotSavedLine(const std::string& problem) {
    return "inputlab: " + desktop::RecordNotSavedText(problem, desktop::EnvironmentIsUtf8());
}

} // namespace inputlab

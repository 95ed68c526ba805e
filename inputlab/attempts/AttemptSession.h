// The student's attempt on the desktop with an instructor's results folder: its record is saved
// there, in a file of its own, at the grade box, or, for an attempt abandoned before it, when the
// window closes, a signal ends the program or the display goes away. The attempt is kept as it
// goes, for a later start to take back. A folder that cannot be
// written, or a record that could not be saved, costs the student nothing but a message box and
// one line on standard error.
#pragma once

#include "inputlab/attempts/InputlabReplay.h"
#include "inputlab/attempts/RecordedAttempt.h"
#include "inputlab/toolkit/ui/MessageBoxes.h"
#include "records/AttemptSaving.h"
#include "records/ResultsPlace.h"

#include <ctime>
#include <functional>
#include <optional>
#include <string>

namespace inputlab {

class AttemptSession : private ui::recording::RecorderListener {
public:
    using Warn = std::function<void(const std::string& line)>;

    // An interrupted attempt taken back: its record and the file it was saved in.
    struct Resumed {
        InputlabRecord record;
        std::string recordFile; // "" when it was saved nowhere
    };

    // Without a folder no record is written. A folder that cannot be written now, or one the
    // settings name wrongly, is said at once, in a box shown through `boxes` (outside the
    // attempt's record). With `keptPath` the attempt is kept there as it goes. With `resumed`
    // the attempt goes on from that one: call replay() once the window is made.
    AttemptSession(const records::ResultsChoice& results, ui::ControlFactory& platform,
                   ui::MessageBoxes& boxes, ui::RandomSource& random, Warn warn,
                   std::optional<std::string> keptPath = std::nullopt,
                   std::optional<Resumed> resumed = std::nullopt);
    ~AttemptSession();

    RecordedAttempt& attempt() { return attempt_; }

    // The window made through attempt() is shown: the attempt taken back is replayed in it to
    // where it was left, its boxes answered and its numbers drawn from its record, with nothing
    // painted until the message loop runs; from then on the student's boxes and draws are live.
    void replay();

    // The window has closed: an attempt that did not reach the grade is saved as abandoned.
    void finish();

private:
    void logChanged() override;
    void endReached() override;
    void save(bool reachedEnd);
    InputlabRecord record() const;
    records::RecordDestination place(const InputlabRecord& record) const;
    void tell(const std::string& line, const std::string& problem);

    std::optional<std::string> folder_;
    // The log an attempt taken back replays from; empty for a new attempt.
    ui::recording::ActionLog replayed_;
    std::optional<std::string> resumedFile_;
    ReplayBoxes replayBoxes_;
    ReplayRandom replayRandom_;
    RecordedAttempt attempt_;
    ui::MessageBoxes& boxes_;
    Warn warn_;
    std::time_t started_;
    std::string unique_;
    std::string login_;
    records::AttemptSaving saving_;
    bool saved_ = false;
    bool replaying_ = false;
};

// The attempt kept at `keptPath` by a start that was cut off, offered back with the question in
// `boxes`: the attempt to go on from for Yes; for No, or one that may not be taken back, nothing,
// and its record stays in `folder` as it is, abandoned.
std::optional<AttemptSession::Resumed> offerKeptAttempt(const std::optional<std::string>& keptPath,
                                                        const std::optional<std::string>& folder,
                                                        ui::MessageBoxes& boxes);

// "inputlab: результат не сохранён: PROBLEM" in the student's language, the problem shown as the
// terminal can show it.
std::string recordNotSavedLine(const std::string& problem);

} // namespace inputlab

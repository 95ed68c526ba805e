// The student's attempt on the desktop with an instructor's results folder: its record is
// appended there at the grade box, or, for an attempt abandoned before it, when the window
// closes or a signal ends the program. A record that cannot be saved costs the student nothing
// but one line on standard error.
#pragma once

#include "attempts/RecordedAttempt.h"
#include "records/SignalSavedLine.h"

#include <functional>
#include <optional>
#include <string>

namespace inputlab {

class AttemptSession : private ui::recording::RecorderListener {
public:
    using Warn = std::function<void(const std::string& line)>;

    // Without a folder nothing is written.
    AttemptSession(std::optional<std::string> folder, ui::ControlFactory& platform,
                   ui::MessageBoxes& boxes, ui::RandomSource& random, Warn warn);
    ~AttemptSession();

    RecordedAttempt& attempt() { return attempt_; }

    // The window has closed: an attempt that did not reach the grade is saved as abandoned.
    void finish();

private:
    void logChanged() override;
    void endReached() override;
    void save();
    std::string path(const InputlabRecord& record) const;

    std::optional<std::string> folder_;
    RecordedAttempt attempt_;
    Warn warn_;
    std::optional<records::SignalSavedLine> onSignal_;
    bool saved_ = false;
};

// "inputlab: результат не сохранён: PROBLEM" in the student's language.
std::string recordNotSavedLine(const std::string& problem);

} // namespace inputlab

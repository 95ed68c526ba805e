// The record of an attempt that is cut off: by a signal (Ctrl+C, hang-up, SIGTERM, SIGQUIT, an
// abort), or by a library that ends the program with exit() (Qt does when the X server's
// connection breaks at log-out). The line is made ready after every input, outside the handler; the
// handler, a step of the program's end on a signal, only writes it into its new file.
//
// The record is saved once, by whichever comes first: the program's own save at its end, or the
// handler. The own save runs with the ending signals held back, so a hang-up that comes during it
// (a closed terminal sends one just after the program has seen its input end) waits until the
// record lies whole under its name.
#pragma once

#include "desktop/FatalSignals.h"
#include "records/ResultsPlace.h"

#include <string>

namespace records {

// One at a time: the handlers share one saved line.
class SignalSavedLine {
public:
    // `warning` is the line written to standard error when the record cannot be saved; the
    // reason follows it on the line.
    explicit SignalSavedLine(std::string warning);
    ~SignalSavedLine();
    SignalSavedLine(const SignalSavedLine&) = delete;
    SignalSavedLine& operator=(const SignalSavedLine&) = delete;

    // What is saved from now on, as the new file `place` (one line, no newline).
    void Update(const RecordDestination& place, const std::string& line);
    // Saves `line` at `place` now, unless a signal has saved the record already; from then on
    // nothing is saved. False, with `error` set ("path: reason"), when it could not be saved.
    bool Save(const RecordDestination& place, const std::string& line, std::string& error);
    // The attempt is saved otherwise; from now on nothing is saved.
    void Disarm();

private:
    desktop::FatalSignalStep step_;
};

} // namespace records

// The record of an attempt that is cut off: by a signal (Ctrl+C, hang-up, SIGTERM, SIGQUIT, an
// abort), or by a library that ends the program with exit() (Qt does when the X server's
// connection breaks at log-out). The line is made ready after every input, outside the handler; the
// handler, a step of the program's end on a signal, only writes it into its new file.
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
    // The attempt is saved otherwise; from now on nothing is saved.
    void Disarm();

private:
    desktop::FatalSignalStep step_;
};

} // namespace records

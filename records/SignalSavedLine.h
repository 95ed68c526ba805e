// The record of an attempt that a signal cuts off (Ctrl+C, hang-up, SIGTERM, SIGQUIT):
// the line is made ready after every input, outside the handler; the handler only
// appends it, then passes the signal on to the handler that was there before (or its
// default action, which ends the program).
#pragma once

#include <string>

namespace records {

// One at a time: the handlers share one saved line.
class SignalSavedLine {
public:
    // `warning` is the line written to standard error when the record cannot be saved.
    explicit SignalSavedLine(std::string warning);
    // Puts the previous handlers back.
    ~SignalSavedLine();
    SignalSavedLine(const SignalSavedLine&) = delete;
    SignalSavedLine& operator=(const SignalSavedLine&) = delete;

    // What a signal from now on appends to the file at `path` (one line, no newline).
    void Update(const std::string& path, const std::string& line);
    // The attempt is saved otherwise; a signal from now on saves nothing.
    void Disarm();
};

} // namespace records

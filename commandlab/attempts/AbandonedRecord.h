// Saves the record of an attempt that a signal cuts off (Ctrl+C, hang-up, SIGTERM,
// SIGQUIT). The line is made ready after every key, outside the handler; the handler
// only appends it, then passes the signal on to the handler that was there before (the
// terminal's restore), which ends the program.
#pragma once

#include "AttemptRecorder.h"

#include <string>

// One at a time: the handlers share one saved line.
class AbandonedRecord : public AttemptProgress {
public:
    // Records go to the results file at `path`; `warning` is the line written to
    // standard error (newline included) when the record cannot be saved there.
    AbandonedRecord(std::string path, std::string warning);
    // Puts the previous handlers back.
    ~AbandonedRecord() override;
    AbandonedRecord(const AbandonedRecord&) = delete;
    AbandonedRecord& operator=(const AbandonedRecord&) = delete;

    void Update(const CommandlabRecord& record) override;
    // The attempt is saved otherwise; a signal from now on saves nothing.
    void Disarm();
};

// An attempt's record on a desktop from its first input to its end: kept as it goes for a later
// start to take back (records/KeptAttempt.h), made ready for a signal that cuts it off
// (records/SignalSavedLine.h), and saved at the end. Both trainers' programs save through it.
#pragma once

#include "records/KeptAttempt.h"
#include "records/ResultsPlace.h"
#include "records/SignalSavedLine.h"

#include <optional>
#include <string>

namespace records {

class AttemptSaving {
public:
    // `destination`: where the record is saved, nothing without a results folder; `keptPath`:
    // where the attempt is kept, nothing when resuming is off. `warning` is the line that says
    // on standard error that a signal could not save the record; the reason follows it.
    AttemptSaving(std::optional<RecordDestination> destination, std::optional<std::string> keptPath,
                  std::string warning);

    // The record goes elsewhere from now on (inputlab names it by the name typed at START).
    void MoveTo(const RecordDestination& destination);
    const std::optional<RecordDestination>& Destination() const { return destination_; }

    // Before the first input, with the record as it stands: the attempt is kept, synced, which
    // beside the results proves that a record can be written there. Why the results folder
    // cannot be written ("folder: reason"), "" when it can or there is none.
    std::string Start(const std::string& line);
    // After every input: the record as it stands, abandoned.
    void Progress(const std::string& line);

    // The attempt is over, at one of its ends (`reachedEnd`) or abandoned: the record is saved,
    // and a reached end keeps nothing more to take back. False, with `error` set, when the
    // record could not be saved.
    bool Finish(const std::string& line, bool reachedEnd, std::string& error);

private:
    std::optional<RecordDestination> destination_;
    std::optional<AttemptKeeper> kept_;
    std::optional<SignalSavedLine> onSignal_;
    bool finished_ = false;
};

} // namespace records

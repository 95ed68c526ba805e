// The attempt in progress, kept as it goes in a file of its own (records/ResultsPlace.h says
// where), so that the next start can take it back after the program was cut off. It holds the
// record line as it stands, which is all a replay needs, and the name of the record file the
// attempt is saved in, if any. Only the account's own regular file is taken back.
//
// The file: the record file's name (or nothing) on the first line, the record's line on the
// second (records/FORMAT.md).
#pragma once

#include <optional>
#include <string>

namespace records {

struct KeptAttempt {
    std::string recordFile; // a name in the results folder; "" when no record is saved
    std::string line;       // the record as it stood at the last input
};

// Writes `kept` at `path` in place of what was there. The first time (`sync`) it is synced, which
// proves that a record can be written there; later writes, at every input, are not. False, with
// the reason in `error`, when it could not be written.
bool KeepAttempt(const std::string& path, const KeptAttempt& kept, bool sync, std::string& error);

// The attempt kept at `path`; nothing when there is none, or it is not a regular file of this
// account, or not of the form above.
std::optional<KeptAttempt> ReadKeptAttempt(const std::string& path);

// The student chose to start afresh: the interrupted attempt's record stays in `folder` as it is,
// abandoned, and is saved from `kept` only when nothing lies there (the machine lost its power
// before the program could save it).
void LeaveAbandoned(const std::string& folder, const KeptAttempt& kept);

// The attempt reached its end, or the student chose to start afresh: nothing is kept any more.
void DropKeptAttempt(const std::string& path);

} // namespace records

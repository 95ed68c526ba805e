// The attempt in progress, kept as it goes in a file of its own (records/ResultsPlace.h says
// where), so that the next start can take it back after the program was cut off. It holds the
// record line as it stands, which is all a replay needs, and the name of the record file the
// attempt is saved in, if any. Only the account's own regular file is taken back.
//
// The file: the record file's name (or nothing) on the first line, the record's line on the
// second (records/FORMAT.md); anything after the second line is not read.
#pragma once

#include <optional>
#include <string>

namespace records {

struct KeptAttempt {
    std::string recordFile; // a name in the results folder; "" when no record is saved
    std::string line;       // the record as it stood at the last input
};

// Keeps one attempt at a path. The first write makes the file anew, for its owner alone, by way
// of a dot-name renamed over what was there, and syncs it: that proves a record can be written
// there. Later writes, at every input, write over it in place, unsynced, where the cost counts:
// the text only grows, and what a shorter one leaves after it is cut off.
class AttemptKeeper {
public:
    explicit AttemptKeeper(std::string path);
    ~AttemptKeeper();
    AttemptKeeper(const AttemptKeeper&) = delete;
    AttemptKeeper& operator=(const AttemptKeeper&) = delete;

    // False, with the reason in `error`, when it could not be written.
    bool Keep(const KeptAttempt& kept, std::string& error);
    // The attempt reached its end: nothing is kept any more.
    void Drop();

    const std::string& Path() const { return path_; }

private:
    std::string path_;
    int fd_ = -1;
};

// The attempt kept at `path`; nothing when there is none, or it is not a regular file of this
// account, or not of the form above, or it still goes on in another start (its keeper holds a
// lock on the file while it lives).
std::optional<KeptAttempt> ReadKeptAttempt(const std::string& path);

// The student chose to start afresh: the interrupted attempt's record stays in `folder` as it is,
// abandoned, and is saved from `kept` only when nothing lies there (the machine lost its power
// before the program could save it).
void LeaveAbandoned(const std::string& folder, const KeptAttempt& kept);

} // namespace records

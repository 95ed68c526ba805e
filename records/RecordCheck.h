// The report of a check, the same for both trainers: one message per record, whether its
// replay ends as it says, then how many hold, as data that the catalog (CheckWords.h) words.
// What a record says of itself (who, when, the outcome) is kept beside it for the class table.
//
// Failures: a line that cannot be read or replayed is no failure of the check but its
// finding, a RecordCheck that does not hold and says why.
#pragma once

#include "records/AttemptHeader.h"
#include "records/CheckMessage.h"
#include "records/CheckWords.h"
#include "records/RecordLines.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace records {

// What a record that was read says of its attempt.
struct RecordFacts {
    AttemptHeader header;
    Message outcome; // the recorded outcome
    int errors = 0;
    int rank = 0; // the trainer's order of outcomes: the higher, the better
};

struct RecordCheck {
    bool holds = false;
    Message said = {}; // the report on the record
    std::optional<RecordFacts> facts = std::nullopt;
    // Holds although the replay's screens differ: the record was saved by another version.
    bool otherVersion = false;

    // The report in words: one line, no newline, every control character made visible.
    std::string Report(Language language = Language::English) const {
        return Words(said, language);
    }
    // The kind of line it is, for a count of lines alike: "kind-holds", "kind-not-read", ...
    std::string Kind() const;
};

// "record 2 (line 5)": where a report points.
Message RecordPlace(const RecordLine& line, int index);

// The report on a line at `place` that is no record of `trainers` (one or more): "PLACE: not
// a record of TRAINER: WHY".
RecordCheck NotARecord(const Message& place, std::vector<std::string> trainers, Message why);

// What a replay made of a record, beside what the record says.
struct ReplayComparison {
    Message recorded; // the outcome the record gives
    Message replayed; // the outcome the replay reached
    bool sameOutcome = false;
    std::optional<Message> parted; // where the replay left the record, if it did
    // The replay took every input of the record in its order and wanted no other: where it
    // parted, only what was shown differed.
    bool inputFollowed = false;
    int recordedErrors = 0;
    int recordedRank = 0;
};

// The report on a record at `place` that was read and replayed: "PLACE, STUDENT, started
// WHEN: holds: OUTCOME", or "...: DOES NOT HOLD: recorded A, replayed B; the replay parts
// from the record WHERE", with the version that made the record when it is not `version`.
// A record of another version whose replay took its input to the recorded outcome holds
// with "saved by version X: the screens differ from this version's, the outcome follows
// from the input". A record of an attempt taken back after interruptions ends with
// "; resumed after a break: N".
RecordCheck ReplayReport(const Message& place, const AttemptHeader& header,
                         const ReplayComparison& comparison, std::string_view version);

// The check of one line, given the line and its index from 1.
using LineCheck = std::function<RecordCheck(const RecordLine&, int index)>;

// The check of one line by `check`; a line too long for any record is refused here.
RecordCheck CheckLine(const RecordLine& line, int index, const LineCheck& check);
// The check of a line by the check of the trainer that wrote it, found by the record's
// "trainer"; a line of any other fails.
LineCheck ByTrainer(std::map<std::string, LineCheck> checks);
// Checks every line in order with `check`.
std::vector<RecordCheck> CheckLines(const std::vector<RecordLine>& lines, const LineCheck& check);

// The count of a check as it goes, so that nothing of a record is kept once it is reported.
class CheckTally {
public:
    void Add(const RecordCheck& check);
    // A record in a file that belongs to another account than the one that made it.
    void AddAccountMismatch() { ++accountMismatches_; }

    // A record whose file's account cannot be matched to it: it names no account.
    void AddNoAccount() { ++noAccount_; }
    // A name that records give under more than one account.
    void AddSharedName() { ++sharedNames_; }

    // The last line of a check: "N records, M hold", with how many of those were saved by
    // another version, how many records lie in files of another account or name none, and
    // how many names stand under several accounts.
    Message Summary() const;
    // True when there is a record, every one holds, each lies in its own account's file and
    // no name stands under two accounts.
    bool AllHold() const;

private:
    int records_ = 0;
    int holding_ = 0;
    int otherVersion_ = 0;
    int accountMismatches_ = 0;
    int noAccount_ = 0;
    int sharedNames_ = 0;
};

} // namespace records

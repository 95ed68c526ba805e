// The report of a check, the same for both trainers: one line per record, whether its
// replay ends as it says, then how many hold.
#pragma once

#include "records/AttemptHeader.h"
#include "records/RecordLines.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace records {

struct RecordCheck {
    bool holds = false;
    std::string report; // one line, no newline
};

// "record 2 (line 5)": where a report points.
std::string RecordPlace(const RecordLine& line, int index);

// What a replay made of a record, beside what the record says.
struct ReplayComparison {
    std::string recorded; // the outcome the record gives, in words
    std::string replayed; // the outcome the replay reached
    bool sameOutcome = false;
    std::string parted; // where the replay left the record; "" if nowhere
};

// The report on a record at `place` that was read and replayed: "PLACE, STUDENT, started
// WHEN: holds: OUTCOME", or "...: DOES NOT HOLD: recorded A, replayed B; the replay parts
// from the record WHERE", with the version that made the record when it is not `version`.
RecordCheck ReplayReport(const std::string& place, const AttemptHeader& header,
                         const ReplayComparison& comparison, std::string_view version);

// The check of one line, given the line and its index from 1.
using LineCheck = std::function<RecordCheck(const RecordLine&, int index)>;

// Checks every line in order with `check`.
std::vector<RecordCheck> CheckLines(const std::vector<RecordLine>& lines, const LineCheck& check);
// Checks every line in order with the check of the trainer that wrote it, found by the record's
// "trainer"; a line of any other fails.
std::vector<RecordCheck> CheckLinesByTrainer(const std::vector<RecordLine>& lines,
                                             const std::map<std::string, LineCheck>& checks);
// The last line of a check: how many records, how many hold.
std::string CheckSummary(const std::vector<RecordCheck>& checks);
// True when there is a record and every one holds.
bool AllHold(const std::vector<RecordCheck>& checks);

} // namespace records

// The report of a check, the same for both trainers: one line per record, whether its
// replay ends as it says, then how many hold.
#pragma once

#include "RecordLines.h"

#include <functional>
#include <string>
#include <vector>

namespace records {

struct RecordCheck {
    bool holds = false;
    std::string report; // one line, no newline
};

// "record 2 (line 5)": where a report points.
std::string RecordPlace(const RecordLine& line, int index);

// Checks every line in order with `check`, which is given the line and its index from 1.
std::vector<RecordCheck>
CheckLines(const std::vector<RecordLine>& lines,
           const std::function<RecordCheck(const RecordLine&, int index)>& check);
// The last line of a check: how many records, how many hold.
std::string CheckSummary(const std::vector<RecordCheck>& checks);
// True when there is a record and every one holds.
bool AllHold(const std::vector<RecordCheck>& checks);

} // namespace records

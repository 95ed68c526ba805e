// Replays a record on the memory console with its own draws and keys, and says whether
// the replay ends as the record says, and if not, where it parted from it.
#pragma once

#include "CommandlabRecord.h"
#include "RecordLines.h"

#include <string>
#include <string_view>
#include <vector>

struct ReplayResult {
    std::string end; // kVerdictEnd, kErrorLimitEnd, abandoned, or "fault"
    int errors = 0;
    std::string parted; // where it left the record, in the report's words; "" if nowhere
};

ReplayResult ReplayAttempt(const CommandlabRecord& record);

struct RecordCheck {
    bool holds = false;
    std::string report; // one line, no newline
};

// Every record of a results file's text, in order; a line that is no record fails.
std::vector<RecordCheck> CheckRecordLines(const std::vector<records::RecordLine>& lines);
// The last line of a check: how many records, how many hold.
std::string CheckSummary(const std::vector<RecordCheck>& checks);
// True when there is a record and every one holds.
bool AllHold(const std::vector<RecordCheck>& checks);

// Replays a record on the memory console with its own draws and keys, and says whether
// the replay ends as the record says, and if not, where it parted from it.
#pragma once

#include "commandlab/attempts/CommandlabRecord.h"
#include "records/RecordCheck.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace commandlab {

struct ReplayResult {
    std::string end; // kVerdictEnd, kErrorLimitEnd, abandoned, or "fault"
    int errors = 0;
    std::optional<records::Message> parted; // where it left the record, if it did
    // Every key and draw of the record was taken, in order, and no other was wanted.
    bool inputFollowed = false;
};

ReplayResult ReplayAttempt(const CommandlabRecord& record);

// The record on one line of a results file (the index-th record there), read and replayed.
records::RecordCheck CheckRecord(const records::RecordLine& line, int index);
// Every record of a results file's text, in order; a line that is no record fails.
std::vector<records::RecordCheck> CheckRecordLines(const std::vector<records::RecordLine>& lines);

} // namespace commandlab

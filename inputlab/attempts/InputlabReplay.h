// Replays a record on a platform's controls (offscreen on a desktop) with its own draws and
// actions, and says whether the replay ends as the record says and, if not, where it parted.
#pragma once

#include "inputlab/attempts/InputlabRecord.h"
#include "records/RecordCheck.h"

#include <optional>
#include <string>
#include <vector>

namespace ui {
class ControlFactory;
}

namespace inputlab {

struct ReplayResult {
    Outcome outcome;
    std::optional<records::Message> parted; // where it left the record, if it did
    // Every action and draw of the record was taken as it is, and no other.
    bool inputFollowed = false;
};

ReplayResult replayAttempt(const InputlabRecord& record, ui::ControlFactory& platform);

// The record on one line of a results file (the index-th record there), read and replayed.
records::RecordCheck checkRecord(const records::RecordLine& line, int index,
                                 ui::ControlFactory& platform);
// Every record of a results file, in order; a line that is no record fails.
std::vector<records::RecordCheck> checkRecordLines(const std::vector<records::RecordLine>& lines,
                                                   ui::ControlFactory& platform);

} // namespace inputlab

// The lines of a results file: one record each, blank lines skipped, numbered as an
// editor numbers them so that a report can point at one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace records {

struct RecordLine {
    int number; // from 1
    std::string text;
};

std::vector<RecordLine> SplitRecordLines(std::string_view text);

} // namespace records

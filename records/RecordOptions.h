// The command-line options of the records, the same for both trainers:
//   --results DIR    keep a record of each attempt in DIR
//   --student NAME   the student's name (where the trainer does not ask for it)
//   --check FILE...  replay the records in the files (a folder: its *.jsonl files) and say
//                    whether they hold
//   --csv FILE       with --check: also save the class table there
// Values may also follow '='. Anything else is refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace records {

struct RecordOptions {
    std::optional<std::string> results;
    std::optional<std::string> student;
    std::vector<std::string> checkFiles; // not empty: check, run nothing
    std::optional<std::string> csv;
    bool help = false;
};

struct ParsedOptions {
    RecordOptions options;
    std::string error; // "" when the line was understood
};

// `arguments` without the program name.
ParsedOptions ParseRecordOptions(const std::vector<std::string_view>& arguments,
                                 bool studentOption);
// "usage: PROGRAM [--results DIR] [--student NAME] | --check [--csv FILE] FILE|DIR..."
std::string UsageLine(std::string_view program, bool studentOption);

} // namespace records

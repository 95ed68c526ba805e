// The command-line options of the records, the same for both trainers:
//   --results DIR    keep a record of each attempt in DIR
//   --student NAME   the student's name (where the trainer does not ask for it)
//   --practice       practice instead of the exam: each wrong answer is explained
//   --check FILE...  replay the records in the files (a folder: its *.jsonl files) and say
//                    whether they hold
//   --csv FILE       with --check: also save the class table there
// Values may also follow '='. Anything else is refused.
//
// Failures: an empty optional, with the reason in the `error` text the caller passes.
#pragma once

#include <functional>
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
    bool practice = false;
    bool help = false;
};

// `arguments` without the program name; nothing, with `error` set, when the line is not
// understood.
std::optional<RecordOptions> ParseRecordOptions(const std::vector<std::string_view>& arguments,
                                                bool studentOption, std::string& error);
// "usage: PROGRAM [--results DIR] [--student NAME] [--practice] | --check [--csv FILE] FILE|DIR..."
std::string UsageLine(std::string_view program, bool studentOption);

// What either trainer does with its command line: refuses one it does not understand (status 2),
// answers --help, and otherwise checks the named records or plays the exercise; their status.
using OptionsAction = std::function<int(const RecordOptions&)>;
int RunWithOptions(std::string_view program, bool studentOption, int argc, char** argv,
                   const OptionsAction& check, const OptionsAction& exercise);

} // namespace records

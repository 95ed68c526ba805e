// The class table: every record a check read, gathered into one row per student and trainer
// (attempts, the best and the last outcome, errors, time spent, how often an attempt went on
// after a break, whether every record holds),
// shown in the check page and saved as CSV for a spreadsheet.
//
// Failures: a time stamp that is none gives an empty optional (see Json.h for the layer's way).
#pragma once

#include "records/RecordCheck.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace records {

struct ClassRow {
    // The learner id a learning-management system gave, else the name the record gives;
    // control characters made visible.
    std::string student;
    std::string trainer;
    int attempts = 0;
    std::string best;      // the best outcome among the records that hold; "" when none holds
    std::string last;      // the outcome of the attempt started last
    int errors = 0;        // in all attempts together
    long long seconds = 0; // from start to end less the breaks, all attempts together
    int resumed = 0;       // interruptions after which an attempt went on, all attempts together
    bool allHold = true;
};

class ClassTable {
public:
    // A line that was no record of a student is left out: its report says what it was.
    void Add(const RecordCheck& check);
    // By student, then trainer.
    std::vector<ClassRow> Rows() const;

private:
    struct Gathered {
        ClassRow row;
        std::optional<int> bestRank;
        std::optional<long long> lastStarted;
    };
    std::map<std::pair<std::string, std::string>, Gathered> rows_;
};

// Seconds since 1970 of a record's time stamp ("2025-03-14T09:26:53+03:00"); nothing for
// any other text.
std::optional<long long> TimeStampSeconds(std::string_view stamp);

// "1:02:05".
std::string Duration(long long seconds);

// The rows as CSV: UTF-8 with a byte order mark (so that spreadsheets take it as UTF-8),
// a header row, CRLF line ends, every field quoted; a field that a spreadsheet would take
// as a formula starts with an apostrophe.
std::string ClassCsv(const std::vector<ClassRow>& rows);

} // namespace records

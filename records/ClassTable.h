// The class table: every record a check read, gathered into one row per account, student,
// trainer and mode, so that practice never stands for the exam (attempts, the best and the last outcome, errors, time spent, how often an attempt
// went on after a break, whether every record holds), shown in the check page and saved as CSV
// for a spreadsheet. A row belongs to an account, so that records dropped by one student under
// another's name make a row of their own, and a name seen under several accounts is flagged.
//
// Failures: a time stamp that is none gives an empty optional (see Json.h for the layer's way).
#pragma once

#include "records/RecordCheck.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace records {

struct ClassRow {
    // The learner id a learning-management system gave, else the account the check found
    // (on a desktop the file's owner); control characters made visible, as in the next two.
    std::string account;
    std::string student; // the name the records give
    std::string trainer;
    std::string mode; // kExamMode or kPracticeMode
    int attempts = 0;
    std::optional<Message> best; // the best outcome among the records that hold
    // The outcome of the attempt started last, when its record holds; else "does not hold".
    Message last;
    int errors = 0;        // in all attempts together
    long long seconds = 0; // from start to end less the breaks, all attempts together
    int resumed = 0;       // interruptions after which an attempt went on, all attempts together
    bool allHold = true;
    bool sharedName = false; // the same name stands under another account too
};

// A name that records give under more than one account, and those accounts.
struct SharedName {
    std::string student;
    std::vector<std::string> accounts;
};
// "NAME UNDER SEVERAL ACCOUNTS: NAME: A, B", with "—" for a record that names no account.
Message SharedNameMessage(const SharedName& name);

class ClassTable {
public:
    // A line that was no record of a student is left out: its report says what it was.
    // `account` is where the check found the record; a learner id in it comes first.
    void Add(const RecordCheck& check, const std::string& account);
    // By account, then student, then trainer, then mode.
    std::vector<ClassRow> Rows() const;
    // By name; each visible as in the rows.
    std::vector<SharedName> SharedNames() const;

private:
    struct Gathered {
        ClassRow row;
        std::optional<int> bestRank;
        std::optional<long long> lastStarted;
    };
    std::map<std::tuple<std::string, std::string, std::string, std::string>, Gathered> rows_;
};

// Seconds since 1970 of a record's time stamp ("2025-03-14T09:26:53+03:00"); nothing for
// any other text.
std::optional<long long> TimeStampSeconds(std::string_view stamp);

// "1:02:05".
std::string Duration(long long seconds);

// The rows as CSV in the course's language (Russian), the same from the terminal and the
// page: UTF-8 with a byte order mark (so that spreadsheets take it as UTF-8), a header row,
// CRLF after every row, every text quoted; a field that a spreadsheet would take as a
// formula starts with an apostrophe.
std::string ClassCsv(const std::vector<ClassRow>& rows);

} // namespace records

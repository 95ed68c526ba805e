// `--check FILE|DIR...` on a desktop: every record of the files checked, one line each on
// standard output under its file's name and owner, then the summary; with `--csv` the class
// table is saved too. Records are replayed on every core at once and reported in the order
// they were read. Each text that comes from a file is shown with its control characters made
// visible; the words are the catalog's (CheckWords.h), in the locale's language.
//
// Failures: a file that cannot be read is said on standard error and skipped; the status says
// whether everything was read and holds.
#pragma once

#include "records/RecordCheck.h"
#include "records/RecordFileReader.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace records {

// Makes the check of one line for one worker: each worker replays with a check of its own.
using LineCheckMaker = std::function<LineCheck()>;

struct CheckSettings {
    // Nothing: the language the environment's locale gives.
    std::optional<Language> language = std::nullopt;
    // Workers that replay at once; 0: one per core.
    unsigned workers = 0;
    long long maxFileBytes = kMaxFileBytes;
    std::chrono::seconds fileSeconds = kFileSeconds;
};

// 0 only when every file was read, there are records, all hold, each lies in a file of the
// account that made it, no name stands under two accounts, and the table, if asked for, was
// saved; else 1. A file that cannot be read is said on standard error, after "PROGRAM: ".
int CheckRecordFiles(std::string_view program, const std::vector<std::string>& paths,
                     const LineCheckMaker& makeCheck, const std::optional<std::string>& csvPath,
                     const CheckSettings& settings = {});

// What a report adds about the file a record lies in: " (file of OWNER)"; when the record
// names another account, " (ACCOUNTS DIFFER: made by LOGIN, the file belongs to OWNER)"; when
// it names none, " (NO ACCOUNT: ...)". Nothing for a line that was no record.
std::optional<Message> OwnerNote(const RecordCheck& check, const std::string& owner);

// Saves `bytes` as the file `path` for its owner alone: written under a new temporary name
// beside it and renamed into place, so that nothing a student planted there (a link to the
// instructor's files, a file of the student's own) is written into. A symbolic link at
// `path` is refused. False, with `error` set, when it could not be saved.
bool SaveReplacing(const std::string& path, std::string_view bytes, Message& error);

} // namespace records

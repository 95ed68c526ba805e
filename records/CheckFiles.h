// `--check FILE|DIR...` on a desktop: every record of the files checked, one line each on
// standard output under its file's name and owner, then the summary; with `--csv` the class
// table is saved too. Each text that comes from a file is shown with its control characters
// made visible.
//
// Failures: a file that cannot be read is said on standard error and skipped; the status says
// whether everything was read and holds.
#pragma once

#include "records/RecordCheck.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace records {

// 0 only when every file was read, there are records, all hold, each lies in a file of the
// account that made it (where the record names one) and the table, if asked for, was saved;
// else 1. A file that cannot be read is said on standard error, after "PROGRAM: ".
int CheckRecordFiles(std::string_view program, const std::vector<std::string>& paths,
                     const LineCheck& check, const std::optional<std::string>& csvPath);

// What a report adds about the file a record lies in: " (file of OWNER)", or, when the record
// names the account that made it and that is not the owner, " (ACCOUNTS DIFFER: made by
// LOGIN, the file belongs to OWNER)". Empty for a line that was no record.
std::string OwnerNote(const RecordCheck& check, const std::string& owner);

} // namespace records

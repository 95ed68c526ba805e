// `--check FILE...` on a desktop: every record of the files checked, one line each on
// standard output under its file's name, then the summary.
#pragma once

#include "records/RecordCheck.h"

#include <string>
#include <string_view>
#include <vector>

namespace records {

using LinesCheck = std::function<std::vector<RecordCheck>(const std::vector<RecordLine>&)>;

// 0 only when every file was read, there are records and all hold; else 1. A file that
// cannot be read is said on standard error, after "PROGRAM: ".
int CheckRecordFiles(std::string_view program, const std::vector<std::string>& files,
                     const LinesCheck& check);

} // namespace records

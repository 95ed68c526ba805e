#include "records/CheckFiles.h"

#include "records/RecordFile.h"

#include <cstdio>

namespace records {

int CheckRecordFiles(std::string_view program, const std::vector<std::string>& files,
                     const LinesCheck& check) {
    std::vector<RecordCheck> all;
    bool everyFileRead = true;
    for (const std::string& file : files) {
        std::vector<RecordLine> lines;
        std::string error;
        if (!ReadRecordLines(file, lines, error)) {
            std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.size()), program.data(),
                         error.c_str());
            everyFileRead = false;
            continue;
        }
        std::printf("%s:\n", file.c_str());
        for (RecordCheck& result : check(lines)) {
            std::printf("  %s\n", result.report.c_str());
            all.push_back(std::move(result));
        }
    }
    std::printf("%s\n", CheckSummary(all).c_str());
    std::fflush(stdout);
    return everyFileRead && AllHold(all) ? 0 : 1;
}

} // namespace records

/*
 * Runs the check over the paths given and turns the outcome into an exit status. Each path is
 * expanded to files, each file is read line by line, and every line's result goes to the printed
 * report, the tally and the class table. A path or file that fails is reported and passed over,
 * but it is remembered and forces status 1. The summary and the table come last, since they need
 * all the results.
 */
#include "records/CheckFiles.h"

#include "records/ClassTable.h"
#include "records/RecordFileReader.h"
#include "records/VisibleText.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace records {

namespace {

// False when the line was no record or names no login: without a login there is nothing to compare
// with the owner.
bool AccountDiffers(const RecordCheck& check, const std::string& owner) {
    return check.facts && !check.facts->header.login.empty() && check.facts->header.login != owner;
}

// The name is a string_view, which need not end in a null character, so its length is passed with
// it.
void SayProblem(std::string_view program, const std::string& problem) {
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.size()), program.data(),
                 VisibleText(problem).c_str());
}

} // namespace

std::string OwnerNote(const RecordCheck& check, const std::string& owner) {
    if (!check.facts) {
        return {};
    }
    const std::string visibleOwner = VisibleText(owner);
    // The raw names are compared and the visible forms only printed, so two names that merely look
    // alike once made visible still count as different.
    if (AccountDiffers(check, owner)) {
        return " (ACCOUNTS DIFFER: made by " + VisibleText(check.facts->header.login) +
               ", the file belongs to " + visibleOwner + ")";
    }
    return " (file of " + visibleOwner + ")";
}

int CheckRecordFiles(std::string_view program, const std::vector<std::string>& paths,
                     const LineCheck& check, const std::optional<std::string>& csvPath) {
    CheckTally tally;
    ClassTable table;
    bool everyFileRead = true;
    for (const std::string& path : paths) {
        std::string error;
        const auto files = FilesToCheck(path, error);
        if (!files) {
            SayProblem(program, error);
            everyFileRead = false;
            continue;
        }
        for (const FileToCheck& file : *files) {
            auto reader = RecordFileReader::Open(file, error);
            if (!reader) {
                SayProblem(program, error);
                everyFileRead = false;
                continue;
            }
            const std::string& owner = reader->Owner();
            std::printf("%s (file of %s):\n", VisibleText(file.path).c_str(),
                        VisibleText(owner).c_str());
            // Numbering restarts at 1 in each file, so the index names a line's place in its own
            // file.
            int index = 0;
            const bool read = reader->ReadLines(
                [&](const RecordLine& line) {
                    const RecordCheck result = CheckLine(line, ++index, check);
                    std::printf("  %s%s\n", result.report.c_str(),
                                OwnerNote(result, owner).c_str());
                    tally.Add(result);
                    if (AccountDiffers(result, owner)) {
                        tally.AddAccountMismatch();
                    }
                    table.Add(result);
                },
                error);
            // Reading can fail part way. Lines already handed to the callback stay in the tally
            // and the table, and only the status shows that the file was incomplete.
            if (!read) {
                SayProblem(program, error);
                everyFileRead = false;
            }
        }
    }
    std::printf("%s\n", tally.Summary().c_str());
    // Flushed before the table is saved, so that the report is out ahead of any message about the
    // CSV.
    std::fflush(stdout);
    bool saved = true;
    if (csvPath) {
        std::ofstream csv(*csvPath, std::ios::binary | std::ios::trunc);
        csv << ClassCsv(table.Rows());
        // Closing writes out what is still buffered; testing the stream only afterwards also
        // catches a failure in that last write.
        csv.close();
        if (!csv) {
            SayProblem(program, *csvPath + ": " + std::strerror(errno));
            saved = false;
        }
    }
    return everyFileRead && saved && tally.AllHold() ? 0 : 1;
}

} // namespace records

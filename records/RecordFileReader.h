// The results files a check reads, which students hand in and may have made hostile: each is
// opened without blocking (a FIFO must not hang the check) and read only when it is a regular
// file, a piece at a time, so that the check holds one line however large the file. A folder
// stands for its "*.jsonl" files.
//
// Failures: an empty optional (or false), with the reason in the `error` text the caller passes.
#pragma once

#include "records/RecordLines.h"

#include <optional>
#include <string>
#include <vector>

namespace records {

struct FileToCheck {
    std::string path;
    // Found in a folder rather than named: a symbolic link there is not followed, so that a
    // link to another's record does not pass as one's own.
    bool inFolder = false;
};

// `path` as the files to check: a folder gives its regular-looking "*.jsonl" entries whose
// names do not start with a dot, sorted by name; anything else is itself. Nothing, with
// `error` set, when the folder cannot be listed.
std::optional<std::vector<FileToCheck>> FilesToCheck(const std::string& path, std::string& error);

// One results file, open for reading.
class RecordFileReader {
public:
    // Nothing, with `error` set ("PATH: why"), when the file cannot be opened or is no
    // regular file.
    static std::optional<RecordFileReader> Open(const FileToCheck& file, std::string& error);

    RecordFileReader(RecordFileReader&& other) noexcept;
    RecordFileReader& operator=(RecordFileReader&&) = delete;
    ~RecordFileReader();

    // The login name of the file's owner (its number when the account has no name).
    const std::string& Owner() const { return owner_; }
    // Hands each record line to `take` as it is read. False, with `error` set, when a read fails.
    bool ReadLines(const RecordLineSplitter::Take& take, std::string& error);

private:
    RecordFileReader(std::string path, int fd, std::string owner);

    std::string path_;
    int fd_;
    std::string owner_;
};

// The non-blank lines of the results file at `path`, read as above.
bool ReadRecordLines(const std::string& path, std::vector<RecordLine>& lines, std::string& error);

} // namespace records

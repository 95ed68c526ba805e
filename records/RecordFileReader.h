// The results files a check reads, which students hand in and may have made hostile: each is
// opened without blocking (a FIFO must not hang the check) and without following a symbolic
// link (one to another's record must not pass as one's own), and read only when it is a
// regular file no larger than any results file can be (a sparse file of terabytes takes no
// disk but hours to read), a piece at a time, so that the check holds one line however large
// the file, and for a bounded time. A folder stands for its "*.jsonl" files.
//
// Failures: an empty optional (or false), with the reason in the `error` message the caller
// passes.
#pragma once

#include "records/CheckMessage.h"
#include "records/RecordLines.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace records {

// A results file holds one attempt, or, written by older versions, a class's attempts one a
// line: a few megabytes. This is far above that.
inline constexpr long long kMaxFileBytes = 64LL << 20;
// Reading and checking one file never takes longer than this by default.
inline constexpr std::chrono::seconds kFileSeconds{60};

// `path` as the files to check: a folder gives its "*.jsonl" entries whose names do not start
// with a dot, sorted by name; anything else is itself. Nothing, with `error` set, when the
// folder cannot be listed.
std::optional<std::vector<std::string>> FilesToCheck(const std::string& path, Message& error);

// One results file, open for reading.
class RecordFileReader {
public:
    // Nothing, with `error` set, when the file cannot be opened, is a symbolic link, no
    // regular file, or larger than `maxBytes`.
    static std::optional<RecordFileReader> Open(const std::string& path, Message& error,
                                                long long maxBytes = kMaxFileBytes);

    RecordFileReader(RecordFileReader&& other) noexcept;
    RecordFileReader& operator=(RecordFileReader&&) = delete;
    ~RecordFileReader();

    // The login name of the file's owner (its number when the account has no name).
    const std::string& Owner() const { return owner_; }
    // Hands each record line to `take` as it is read. False, with `error` set, when a read
    // fails or `limit` has passed since the file was opened, and then the rest is not read.
    bool ReadLines(const RecordLineSplitter::Take& take, Message& error,
                   std::chrono::seconds limit = kFileSeconds);
    // When the time to read and check the file runs out.
    std::chrono::steady_clock::time_point Deadline(std::chrono::seconds limit) const {
        return opened_ + limit;
    }

private:
    RecordFileReader(std::string path, int fd, std::string owner);

    std::string path_;
    int fd_;
    std::string owner_;
    std::chrono::steady_clock::time_point opened_ = std::chrono::steady_clock::now();
};

// The non-blank lines of the results file at `path`, read as above.
bool ReadRecordLines(const std::string& path, std::vector<RecordLine>& lines, std::string& error);

} // namespace records

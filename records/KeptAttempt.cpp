/*
 * Carries an unfinished attempt from one program start to the next through a two-line file, with
 * the file lock telling a live attempt from an interrupted one. The first Keep creates the file,
 * then opens and locks it; later calls rewrite it through that descriptor. Drop removes the file,
 * while mere destruction leaves it for ReadKeptAttempt in a later start. What that returns can go
 * to LeaveAbandoned, which relies on the record name having been checked.
 */
#include "records/KeptAttempt.h"

#include "records/RecordFile.h"
#include "records/ResultsPlace.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace records {

namespace {

// Far beyond a whole attempt's record (about 25 KB); a planted huge file is not read.
constexpr off_t kMaxKeptBytes = 4 << 20;

// Empty passes, meaning no record is saved. "a.jsonl" passes with 7 characters against the
// suffix's 6; "../a.jsonl" fails, so a name read back cannot lead out of the results folder.
bool PlainRecordFileName(const std::string& name) {
    constexpr std::string_view kSuffix = ".jsonl";
    return name.empty() || (name.find('/') == std::string::npos && name[0] != '.' &&
                            name.size() > kSuffix.size() && name.ends_with(kSuffix));
}

} // namespace

AttemptKeeper::AttemptKeeper(std::string path) : path_(std::move(path)) {}

// Closing gives up the lock but leaves the file, so an attempt that was not dropped can be taken
// back.
AttemptKeeper::~AttemptKeeper() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

bool AttemptKeeper::Keep(const KeptAttempt& kept, std::string& error) {
    const std::string text = kept.recordFile + "\n" + kept.line + "\n";
    if (fd_ < 0) {
        // The same temporary name each time: a first version cut off half-written is replaced.
        const std::string temporary = path_ + ".new";
        unlink(temporary.c_str());
        const int failure = WriteNewFile(temporary.c_str(), path_.c_str(), 0600, text.data(),
                                         text.size(), kReplace);
        if (failure != 0) {
            error = std::strerror(failure);
            return false;
        }
        // If this open fails, fd_ stays -1 and the next Keep replaces the whole file again.
        fd_ = open(path_.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
        // Held while the attempt runs: another start of the same account finds it going on.
        if (fd_ >= 0) {
            flock(fd_, LOCK_EX | LOCK_NB);
        }
        return true;
    }
    // Rewriting the same file keeps the lock on what path_ names; a rename here would put an
    // unlocked file in its place.
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n =
            pwrite(fd_, text.data() + written, text.size() - written, static_cast<off_t>(written));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A write of 0 bytes sets no errno, so it is reported as a full disk.
            error = std::strerror(n < 0 ? errno : ENOSPC);
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    if (ftruncate(fd_, static_cast<off_t>(text.size())) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

void AttemptKeeper::Drop() {
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
    unlink(path_.c_str());
}

std::optional<KeptAttempt> ReadKeptAttempt(const std::string& path) {
    // O_NONBLOCK: a FIFO planted there does not stall the start.
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat status {};
    std::string text;
    // An attempt still going on in another start is not offered.
    const bool goingOn = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    // The checks look at the opened descriptor, not the path, so they hold for the very file that
    // is read. If one fails, text stays empty and the search for newlines below returns nothing.
    if (!goingOn && fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
        status.st_uid == geteuid() && status.st_size <= kMaxKeptBytes) {
        text.resize(static_cast<std::size_t>(status.st_size));
        std::size_t got = 0;
        while (got < text.size()) {
            const ssize_t n = read(fd, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                break;
            }
            got += static_cast<std::size_t>(n);
        }
        text.resize(got);
    }
    close(fd);
    const std::size_t first = text.find('\n');
    // For "a.jsonl\n{}\n", first is 7 and second is 10, so the line is the 2 characters from 8. A
    // missing second newline or an empty record line is refused.
    const std::size_t second = first == std::string::npos ? first : text.find('\n', first + 1);
    if (second == std::string::npos || second == first + 1) {
        return std::nullopt;
    }
    KeptAttempt kept{text.substr(0, first), text.substr(first + 1, second - first - 1)};
    if (!PlainRecordFileName(kept.recordFile)) {
        return std::nullopt;
    }
    return kept;
}

void LeaveAbandoned(const std::string& folder, const KeptAttempt& kept) {
    if (kept.recordFile.empty()) {
        return;
    }
    RecordDestination place = ResumedRecordDestination(folder, kept.recordFile);
    place.replaces = false;
    std::string ignored;
    SaveRecordLine(place, kept.line, ignored);
}

} // namespace records

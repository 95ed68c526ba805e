#include "records/KeptAttempt.h"

#include "records/RecordFile.h"
#include "records/ResultsPlace.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace records {

namespace {

// Far beyond a whole attempt's record (about 25 KB); a planted huge file is not read.
constexpr off_t kMaxKeptBytes = 4 << 20;

bool PlainRecordFileName(const std::string& name) {
    constexpr std::string_view kSuffix = ".jsonl";
    return name.empty() || (name.find('/') == std::string::npos && name[0] != '.' &&
                            name.size() > kSuffix.size() && name.ends_with(kSuffix));
}

} // namespace

bool KeepAttempt(const std::string& path, const KeptAttempt& kept, bool sync, std::string& error) {
    // The same temporary name each time: a version cut off half-written is replaced by the next.
    const std::string temporary = path + ".new";
    unlink(temporary.c_str());
    std::string text = kept.recordFile + "\n" + kept.line + "\n";
    const int failure = WriteNewFile(temporary.c_str(), path.c_str(), 0600, text.data(),
                                     text.size(), kReplace | (sync ? 0u : kNoSync));
    if (failure != 0) {
        error = std::strerror(failure);
        return false;
    }
    return true;
}

std::optional<KeptAttempt> ReadKeptAttempt(const std::string& path) {
    // O_NONBLOCK: a FIFO planted there does not stall the start.
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat status {};
    std::string text;
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == geteuid() &&
        status.st_size <= kMaxKeptBytes) {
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
    if (first == std::string::npos || text.size() < first + 2 || text.back() != '\n' ||
        text.find('\n', first + 1) != text.size() - 1) {
        return std::nullopt;
    }
    KeptAttempt kept{text.substr(0, first), text.substr(first + 1, text.size() - first - 2)};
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

void DropKeptAttempt(const std::string& path) {
    unlink(path.c_str());
}

} // namespace records

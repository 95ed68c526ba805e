/*
 * Finds the results files behind a path and reads them through a descriptor that RecordFileReader
 * owns. FilesToCheck names the files, Open opens one and examines it, and ReadLines feeds its
 * bytes to a RecordLineSplitter up to the end. Reading moves the descriptor's position, so a
 * reader gives its lines once. ReadRecordLines does this for one named file and, unlike ReadLines,
 * keeps every line in memory.
 */
#include "records/RecordFileReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace records {

namespace {

// `found->pw_name` points into `names`, so it is copied into the returned string before that
// buffer goes away. A lookup that fails for whatever reason falls back to the number.
std::string OwnerName(uid_t uid) {
    passwd account{};
    passwd* found = nullptr;
    char names[1024];
    if (getpwuid_r(uid, &account, names, sizeof names, &found) == 0 && found != nullptr &&
        found->pw_name != nullptr) {
        return found->pw_name;
    }
    return std::to_string(uid);
}

bool IsRecordFileName(const std::string& name) {
    constexpr std::string_view kSuffix = ".jsonl";
    return name.size() > kSuffix.size() && name.front() != '.' &&
           name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0;
}

} // namespace

std::optional<std::vector<FileToCheck>> FilesToCheck(const std::string& path, std::string& error) {
    struct stat status {};
    // A path that cannot be examined is passed on as a file, so that the reason comes out when
    // Open tries it. stat follows links: a named link to a folder counts as the folder.
    if (stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        return std::vector<FileToCheck>{{path, false}};
    }
    DIR* folder = opendir(path.c_str());
    if (folder == nullptr) {
        error = path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::vector<std::string> names;
    while (const dirent* entry = readdir(folder)) {
        if (IsRecordFileName(entry->d_name)) {
            names.emplace_back(entry->d_name);
        }
    }
    closedir(folder);
    // readdir promises no order; sorting keeps the order of the reports the same from run to run.
    std::sort(names.begin(), names.end());
    std::vector<FileToCheck> files;
    // "runs" becomes "runs/", while "runs/" stays as it is.
    const std::string prefix = path.empty() || path.back() == '/' ? path : path + "/";
    for (const std::string& name : names) {
        files.push_back({prefix + name, true});
    }
    return files;
}

RecordFileReader::RecordFileReader(std::string path, int fd, std::string owner)
    : path_(std::move(path)), fd_(fd), owner_(std::move(owner)) {}

RecordFileReader::RecordFileReader(RecordFileReader&& other) noexcept
    : path_(std::move(other.path_)), fd_(other.fd_), owner_(std::move(other.owner_)) {
    // The destructor skips -1, so the moved-from reader does not close the descriptor under its
    // new owner.
    other.fd_ = -1;
}

RecordFileReader::~RecordFileReader() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

std::optional<RecordFileReader> RecordFileReader::Open(const FileToCheck& file,
                                                       std::string& error) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer that never comes.
    const int flags =
        O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (file.inFolder ? O_NOFOLLOW : 0);
    const int fd = open(file.path.c_str(), flags);
    if (fd < 0) {
        // With O_NOFOLLOW, a link as the last part of the path fails with ELOOP. For a named file
        // ELOOP means too many links in a row and keeps the system's text.
        error =
            file.path + ": " +
            (errno == ELOOP && file.inFolder ? "a symbolic link, skipped" : std::strerror(errno));
        return std::nullopt;
    }
    // From here the reader owns `fd`, so the early returns below close it.
    RecordFileReader reader(file.path, fd, {});
    struct stat status {};
    // Asks about the file already open, not the path, which could name another file by now.
    if (fstat(fd, &status) != 0) {
        error = file.path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        error = file.path + ": not a regular file, skipped";
        return std::nullopt;
    }
    reader.owner_ = OwnerName(status.st_uid);
    return reader;
}

bool RecordFileReader::ReadLines(const RecordLineSplitter::Take& take, std::string& error) {
    RecordLineSplitter splitter(take);
    char piece[1 << 16];
    for (;;) {
        const ssize_t got = read(fd_, piece, sizeof piece);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error = path_ + ": " + std::strerror(errno);
            return false;
        }
        if (got == 0) {
            break;
        }
        splitter.Feed(std::string_view(piece, static_cast<std::size_t>(got)));
    }
    // Reached only at the end of the file: after a failed read, the completed lines have been
    // handed over but a partial last one is not.
    splitter.Finish();
    return true;
}

bool ReadRecordLines(const std::string& path, std::vector<RecordLine>& lines, std::string& error) {
    lines.clear();
    auto reader = RecordFileReader::Open({path, false}, error);
    return reader &&
           reader->ReadLines([&lines](const RecordLine& line) { lines.push_back(line); }, error);
}

} // namespace records

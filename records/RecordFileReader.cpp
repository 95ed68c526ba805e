/*
 * Lists the files a path stands for, opens one, and streams it through a RecordLineSplitter to the
 * caller. Open tests the descriptor it has just opened and returns a reader that owns it and
 * closes it when destroyed. ReadLines goes on from where the descriptor stands, so a reader goes
 * through its file once. The clock starts in Open and also covers the time the caller spends on
 * the lines.
 */
#include "records/RecordFileReader.h"

#include "records/CheckWords.h"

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

std::string OwnerName(uid_t uid) {
    passwd account{};
    passwd* found = nullptr;
    char names[1024];
    // The name found points into the local buffer, so the return copies it out. An entry too big
    // for that buffer gives the number instead.
    if (getpwuid_r(uid, &account, names, sizeof names, &found) == 0 && found != nullptr &&
        found->pw_name != nullptr) {
        return found->pw_name;
    }
    return std::to_string(uid);
}

bool IsRecordFileName(const std::string& name) {
    constexpr std::string_view kSuffix = ".jsonl";
    // Leaves out the dot-names under which records are still being written.
    return name.size() > kSuffix.size() && name.front() != '.' &&
           name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0;
}

} // namespace

std::optional<std::vector<std::string>> FilesToCheck(const std::string& path, Message& error) {
    struct stat status {};
    // A path that stat cannot examine is passed on as a file, so that its error comes from Open.
    if (stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        return std::vector<std::string>{path};
    }
    DIR* folder = opendir(path.c_str());
    if (folder == nullptr) {
        error = {"file-failed", {}, {path, std::strerror(errno)}};
        return std::nullopt;
    }
    std::vector<std::string> names;
    while (const dirent* entry = readdir(folder)) {
        if (IsRecordFileName(entry->d_name)) {
            names.emplace_back(entry->d_name);
        }
    }
    closedir(folder);
    std::sort(names.begin(), names.end());
    // Both "in" and "in/" lead to "in/a.jsonl".
    const std::string prefix = path.empty() || path.back() == '/' ? path : path + "/";
    for (std::string& name : names) {
        name.insert(0, prefix);
    }
    return names;
}

RecordFileReader::RecordFileReader(std::string path, int fd, std::string owner)
    : path_(std::move(path)), fd_(fd), owner_(std::move(owner)) {}

RecordFileReader::RecordFileReader(RecordFileReader&& other) noexcept
    : path_(std::move(other.path_)), fd_(other.fd_), owner_(std::move(other.owner_)),
      opened_(other.opened_) {
    // The destructor of the emptied reader must not close the descriptor, which now belongs to
    // this one.
    other.fd_ = -1;
}

RecordFileReader::~RecordFileReader() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

std::optional<RecordFileReader> RecordFileReader::Open(const std::string& path, Message& error,
                                                       long long maxBytes) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer that never comes.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
    if (fd < 0) {
        error = errno == ELOOP ? Message{"symbolic-link", {}, {path}}
                               : Message{"file-failed", {}, {path, std::strerror(errno)}};
        return std::nullopt;
    }
    // Owns the descriptor from here on, so that the failures below close it.
    RecordFileReader reader(path, fd, {});
    struct stat status {};
    // Asks about the open file rather than the path, which may name another file by now.
    if (fstat(fd, &status) != 0) {
        error = {"file-failed", {}, {path, std::strerror(errno)}};
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        error = {"not-regular", {}, {path}};
        return std::nullopt;
    }
    if (status.st_size > maxBytes) {
        error = {"too-large", {static_cast<long long>(status.st_size), maxBytes}, {path}};
        return std::nullopt;
    }
    reader.owner_ = OwnerName(status.st_uid);
    return reader;
}

bool RecordFileReader::ReadLines(const RecordLineSplitter::Take& take, Message& error,
                                 std::chrono::seconds limit) {
    int lines = 0;
    RecordLineSplitter splitter([&](const RecordLine& line) {
        lines = line.number;
        take(line);
    });
    char piece[1 << 16];
    for (;;) {
        const ssize_t got = read(fd_, piece, sizeof piece);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error = {"file-failed", {}, {path_, std::strerror(errno)}};
            return false;
        }
        if (got == 0) {
            break;
        }
        splitter.Feed(std::string_view(piece, static_cast<std::size_t>(got)));
        if (std::chrono::steady_clock::now() >= Deadline(limit)) {
            error = {"out-of-time", {limit.count(), lines + 1}, {path_}};
            return false;
        }
    }
    // Reached at the end of the file only: after a failure the unfinished last line is not handed
    // over, though earlier ones already were.
    splitter.Finish();
    return true;
}

bool ReadRecordLines(const std::string& path, std::vector<RecordLine>& lines, std::string& error) {
    lines.clear();
    Message why;
    auto reader = RecordFileReader::Open(path, why);
    if (reader &&
        reader->ReadLines([&lines](const RecordLine& line) { lines.push_back(line); }, why)) {
        return true;
    }
    // After a failed read the caller's vector still holds the lines that came before it.
    error = Words(why, Language::English);
    return false;
}

} // namespace records

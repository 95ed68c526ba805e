#include "records/RecordFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace records {

namespace {

// A class's records for a term stay far below this; a bigger file is not ours.
constexpr std::streamoff kMaxFileBytes = 256 << 20;

// Renames without replacing a file someone put at `path`. Where the file system cannot rename
// so, a hard link does the same; the random part of the name makes a clash unlikely anyway.
int RenameToNewName(const char* temporary, const char* path) {
    if (renameat2(AT_FDCWD, temporary, AT_FDCWD, path, RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
    if (link(temporary, path) != 0) {
        return errno;
    }
    unlink(temporary);
    return 0;
}

} // namespace

int WriteNewFile(const char* temporary, const char* path, unsigned mode, const char* data,
                 std::size_t size) {
    const int fd = open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return errno;
    }
    // Whatever the umask: the group of a drop box reads what its students hand in.
    int failure = fchmod(fd, mode) == 0 ? 0 : errno;
    std::size_t written = 0;
    while (written < size && failure == 0) {
        const ssize_t n = write(fd, data + written, size - written);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
        } else if (n == 0) {
            failure = ENOSPC;
        } else if (errno != EINTR) {
            failure = errno;
        }
    }
    if (failure == 0 && fsync(fd) != 0) {
        failure = errno;
    }
    if (close(fd) != 0 && failure == 0) {
        failure = errno;
    }
    if (failure == 0) {
        failure = RenameToNewName(temporary, path);
    }
    if (failure != 0) {
        unlink(temporary);
    }
    return failure;
}

std::string SaveRecordLine(const RecordDestination& place, std::string_view line) {
    std::string whole(line);
    whole += '\n';
    const int failure = WriteNewFile(place.temporary.c_str(), place.path.c_str(), place.mode,
                                     whole.data(), whole.size());
    return failure == 0 ? std::string() : place.path + ": " + std::strerror(failure);
}

std::string FolderProblem(const std::string& folder) {
    const RecordDestination probe =
        NewRecordDestination(folder, "probe", "", std::time(nullptr), UniqueTag());
    const int fd =
        open(probe.temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return folder + ": " + std::strerror(errno);
    }
    close(fd);
    unlink(probe.temporary.c_str());
    return {};
}

bool ReadRecordLines(const std::string& path, std::vector<RecordLine>& lines, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || size > kMaxFileBytes) {
        error = path + ": not a results file (too large)";
        return false;
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(text.data(), size)) {
        error = path + ": cannot be read";
        return false;
    }
    lines = SplitRecordLines(text);
    return true;
}

} // namespace records

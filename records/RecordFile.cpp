#include "records/RecordFile.h"

#include "records/WallClock.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace records {

namespace {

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
                 std::size_t size, unsigned flags) {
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
    if (failure == 0 && (flags & kNoSync) == 0 && fsync(fd) != 0) {
        failure = errno;
    }
    if (close(fd) != 0 && failure == 0) {
        failure = errno;
    }
    if (failure == 0) {
        failure = (flags & kReplace) != 0 ? (rename(temporary, path) == 0 ? 0 : errno)
                                          : RenameToNewName(temporary, path);
    }
    if (failure != 0) {
        unlink(temporary);
    }
    return failure;
}

bool SaveRecordLine(const RecordDestination& place, std::string_view line, std::string& error) {
    std::string whole(line);
    whole += '\n';
    const int failure =
        WriteNewFile(place.temporary.c_str(), place.path.c_str(), place.mode, whole.data(),
                     whole.size(), place.replaces ? kReplace : kNewName);
    if (failure != 0) {
        error = place.path + ": " + std::strerror(failure);
        return false;
    }
    return true;
}

bool FolderWritable(const std::string& folder, std::string& error) {
    const RecordDestination probe = NewRecordDestination(folder, "probe", "", Now(), UniqueTag());
    // About what a short record takes.
    const std::string block(4096, '\n');
    const int failure = WriteNewFile(probe.temporary.c_str(), probe.temporary.c_str(), 0600,
                                     block.data(), block.size(), kReplace);
    if (failure != 0) {
        error = folder + ": " + std::strerror(failure);
        return false;
    }
    unlink(probe.temporary.c_str());
    return true;
}

} // namespace records

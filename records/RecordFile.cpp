#include "RecordFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace records {

int AppendWhole(const char* path, const char* line, std::size_t size) {
    const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
        return errno;
    }
    struct stat before {};
    const bool sized = fstat(fd, &before) == 0;
    ssize_t written;
    do {
        written = write(fd, line, size);
    } while (written < 0 && errno == EINTR);
    int failure = written < 0 ? errno : 0;
    if (written >= 0 && static_cast<std::size_t>(written) != size) {
        failure = ENOSPC;
        if (sized) {
            // Only our own line can follow the size seen before it: the file is ours.
            (void)!ftruncate(fd, before.st_size);
        }
    }
    if (close(fd) != 0 && failure == 0) {
        failure = errno;
    }
    return failure;
}

std::string AppendRecordLine(const std::string& path, std::string_view line) {
    std::string whole(line);
    whole += '\n';
    const int failure = AppendWhole(path.c_str(), whole.data(), whole.size());
    return failure == 0 ? std::string() : path + ": " + std::strerror(failure);
}

} // namespace records

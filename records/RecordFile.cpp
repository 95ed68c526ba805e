#include "records/RecordFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace records {

namespace {

// A class's records for a term stay far below this; a bigger file is not ours.
constexpr std::streamoff kMaxFileBytes = 256 << 20;

} // namespace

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

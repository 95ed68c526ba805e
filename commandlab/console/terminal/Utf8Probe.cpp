#include "commandlab/console/terminal/Utf8Probe.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <optional>
#include <poll.h>
#include <string>
#include <string_view>
#include <termios.h>
#include <unistd.h>
#include <utility>

namespace commandlab {

namespace {

// A terminal across a slow link answers late: its first answer is waited for this long,
// and the second as long again as the first took, at least kNextAnswerWait. An answer that
// comes later still is taken for no key (see KeyDecoding).
constexpr std::chrono::milliseconds kFirstAnswerWait{2000};
constexpr std::chrono::milliseconds kNextAnswerWait{400};

// Saved cursor, its column, "ж" (two bytes, both printable in any 8-bit charset), the
// column again.
constexpr std::string_view kProbe = "\x1b"
                                    "7\x1b[6n\xd0\xb6\x1b[6n";
// Back to the saved cursor, the line right of it cleared.
constexpr std::string_view kErase = "\x1b"
                                    "8\x1b[K";

void WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

// The column of the first cursor position report ("ESC [ row ; column R") in `text`,
// and where it ends.
std::optional<std::pair<int, std::size_t>> ReportedColumn(std::string_view text) {
    for (std::size_t start = text.find("\x1b["); start != std::string_view::npos;
         start = text.find("\x1b[", start + 1)) {
        const std::size_t end = text.find('R', start);
        const std::size_t semicolon = text.find(';', start);
        if (end == std::string_view::npos || semicolon == std::string_view::npos ||
            semicolon > end) {
            continue;
        }
        const std::string_view column = text.substr(semicolon + 1, end - semicolon - 1);
        if (column.empty() || column.size() > 4 ||
            column.find_first_not_of("0123456789") != std::string_view::npos) {
            continue;
        }
        return std::pair{std::stoi(std::string(column)), end + 1};
    }
    return std::nullopt;
}

// The two columns reported, or none once the wait is over.
std::optional<std::pair<int, int>> ReadColumns(int inputFd) {
    const auto asked = std::chrono::steady_clock::now();
    auto deadline = asked + kFirstAnswerWait;
    bool firstSeen = false;
    std::string answer;
    for (;;) {
        if (const auto first = ReportedColumn(answer)) {
            if (const auto second =
                    ReportedColumn(std::string_view(answer).substr(first->second))) {
                return std::pair{first->first, second->first};
            }
            if (!firstSeen) {
                firstSeen = true;
                const auto now = std::chrono::steady_clock::now();
                deadline = now + std::max<std::chrono::steady_clock::duration>(kNextAnswerWait,
                                                                               now - asked);
            }
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || answer.size() > 256) {
            return std::nullopt;
        }
        pollfd wait{inputFd, POLLIN, 0};
        const int ready = poll(&wait, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return std::nullopt;
        }
        char bytes[64];
        const ssize_t count = read(inputFd, bytes, sizeof bytes);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return std::nullopt;
        }
        answer.append(bytes, static_cast<std::size_t>(count));
    }
}

} // namespace

Utf8Answer ProbeUtf8(int inputFd, int outputFd) {
    termios saved{};
    if (tcgetattr(inputFd, &saved) != 0) {
        return Utf8Answer::NoAnswer;
    }
    // The answers must be read as they come and not be echoed.
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    quiet.c_cc[VMIN] = 1;
    quiet.c_cc[VTIME] = 0;
    tcsetattr(inputFd, TCSANOW, &quiet);
    WriteAll(outputFd, kProbe);
    const auto columns = ReadColumns(inputFd);
    WriteAll(outputFd, kErase);
    tcsetattr(inputFd, TCSANOW, &saved);
    if (!columns) {
        return Utf8Answer::NoAnswer;
    }
    // Anything but one or two columns (a wrap at the right margin) says nothing.
    switch (columns->second - columns->first) {
    case 1:
        return Utf8Answer::Utf8;
    case 2:
        return Utf8Answer::NotUtf8;
    default:
        return Utf8Answer::NoAnswer;
    }
}

} // namespace commandlab

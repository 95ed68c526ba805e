/*
 * Reads the terminal's size from the kernel, with fallbacks, and turns resize and continue signals
 * into bytes in a pipe. The handler only writes a byte; a loop polling the read end wakes, drains
 * it and asks for the size itself.
 */
#include "commandlab/console/terminal/TerminalSize.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <unistd.h>

namespace commandlab {

namespace {

int PositiveNumber(const char* name) {
    const char* text = std::getenv(name);
    if (text == nullptr) {
        return 0;
    }
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // The whole text must be a number from 1 to 1000: "132" gives 132, while "80x", "" and an
    // overflowing value give 0.
    return end != text && *end == '\0' && value > 0 && value <= 1000 ? static_cast<int>(value) : 0;
}

// Written by the handler, so plain static storage set before it goes in.
int noticePipe[2] = {-1, -1};
struct sigaction previousResize;
struct sigaction previousContinue;

extern "C" void OnNotice(int) {
    // The signal may land between a failed call and its look at errno.
    const int savedErrno = errno;
    const char byte = 1;
    // A full pipe already says so.
    [[maybe_unused]] const ssize_t written = write(noticePipe[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

TerminalSize SizeOf(int terminalFd) {
    winsize size{};
    if (ioctl(terminalFd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        return {size.ws_row, size.ws_col};
    }
    const int rows = PositiveNumber("LINES");
    const int columns = PositiveNumber("COLUMNS");
    // Each falls back alone: LINES=50 without COLUMNS gives 50 rows by 80 columns.
    return {rows > 0 ? rows : 25, columns > 0 ? columns : 80};
}

TerminalNotice::TerminalNotice() {
    // Non-blocking, so a full pipe cannot hang the handler, nor an empty one Clear.
    if (pipe2(noticePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        throw std::runtime_error("no pipe for terminal notices");
    }
    struct sigaction action {};
    action.sa_handler = OnNotice;
    sigemptyset(&action.sa_mask);
    // Writes to the terminal go on after a notice; only waits are cut short.
    action.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &action, &previousResize);
    sigaction(SIGCONT, &action, &previousContinue);
}

TerminalNotice::~TerminalNotice() {
    // Handlers go before the pipe, or a late signal would write to a closed descriptor.
    sigaction(SIGCONT, &previousContinue, nullptr);
    sigaction(SIGWINCH, &previousResize, nullptr);
    close(noticePipe[0]);
    close(noticePipe[1]);
    noticePipe[0] = noticePipe[1] = -1;
}

int TerminalNotice::Fd() const {
    return noticePipe[0];
}

void TerminalNotice::Clear() {
    char buffer[64];
    while (read(noticePipe[0], buffer, sizeof buffer) > 0) {
    }
}

} // namespace commandlab

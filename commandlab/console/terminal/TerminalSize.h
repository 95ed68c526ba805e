// The terminal's size and word of its changes. A pseudo-terminal that reports no size
// (0x0, as some serial consoles and container tools leave it) is taken at LINES x
// COLUMNS from the environment, or else at the PC's 80x25.
#pragma once

namespace commandlab {

struct TerminalSize {
    int height = 0; // in rows
    int width = 0;  // in columns
};

TerminalSize SizeOf(int terminalFd);

// While one exists, SIGWINCH and SIGCONT make its descriptor readable, so that a read loop
// waiting on the keyboard wakes for a resize, or for the program taken up again after a
// stop (Ctrl+Z, then fg), when the shell may have changed the terminal's modes meanwhile.
// One at a time; made before curses starts, curses installs no handler of its own.
class TerminalNotice {
public:
    TerminalNotice();
    ~TerminalNotice();
    TerminalNotice(const TerminalNotice&) = delete;
    TerminalNotice& operator=(const TerminalNotice&) = delete;

    int Fd() const;
    // Forgets the notices so far.
    void Clear();
};

} // namespace commandlab

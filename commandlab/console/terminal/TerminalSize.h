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

// While one exists, SIGWINCH makes its descriptor readable, so that a read loop waiting
// on the keyboard wakes for a resize too. One at a time; made before curses starts,
// curses installs no handler of its own.
class ResizeNotice {
public:
    ResizeNotice();
    ~ResizeNotice();
    ResizeNotice(const ResizeNotice&) = delete;
    ResizeNotice& operator=(const ResizeNotice&) = delete;

    int Fd() const;
    // Forgets the resizes noticed so far.
    void Clear();
};

} // namespace commandlab

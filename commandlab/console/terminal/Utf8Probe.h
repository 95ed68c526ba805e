// What the terminal really does with UTF-8, whatever the locale says: a terminal started
// in another charset draws each byte of a two-byte character as a character of its own.
#pragma once

namespace commandlab {

enum class Utf8Answer {
    Utf8,
    NotUtf8,
    // The terminal did not report its cursor in time, or the cursor went elsewhere.
    NoAnswer,
};

// Writes one two-byte character between two requests for the cursor position and waits
// a moment for the answers; the character is erased again. Before curses starts.
Utf8Answer ProbeUtf8(int inputFd, int outputFd);

} // namespace commandlab

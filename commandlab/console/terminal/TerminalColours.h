// How a cell attribute appears on a curses terminal: the PC's sixteen foreground and
// eight background colours, bright foregrounds as bold where the terminal has only
// eight colours, and the blink bit.
#pragma once

#include <cstdint>

struct CellStyle {
    // Terminal colour numbers (curses order: red is 1, blue is 4).
    short foreground = 0;
    short background = 0;
    bool bold = false;
    bool blink = false;
    // Terminals without colour show a light background as reverse video.
    bool reverse = false;
    friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

// `terminalColours` is the number of colours the terminal has (curses COLORS; 0 when
// it has none).
CellStyle StyleOf(std::uint8_t attribute, int terminalColours);

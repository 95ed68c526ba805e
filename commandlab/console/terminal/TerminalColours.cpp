#include "TerminalColours.h"

#include <array>

namespace {

// The PC numbers its colours blue-green-red from bit 0, curses red-green-blue.
constexpr std::array<short, 8> kPcToTerminalColour = {
    0, // black
    4, // blue
    2, // green
    6, // cyan
    1, // red
    5, // magenta
    3, // brown (the terminal's dark yellow)
    7, // light grey
};

constexpr short kBrightOffset = 8;

} // namespace

CellStyle StyleOf(std::uint8_t attribute, int terminalColours) {
    const int foreground = attribute & 0x0F;
    const int background = (attribute >> 4) & 0x07;
    const bool bright = foreground >= 8;
    CellStyle style;
    style.blink = (attribute & 0x80) != 0;
    if (terminalColours < 8) {
        style.bold = bright;
        style.reverse = background != 0;
        return style;
    }
    style.foreground = kPcToTerminalColour[foreground & 0x07];
    style.background = kPcToTerminalColour[background];
    if (bright && terminalColours >= 16) {
        style.foreground = static_cast<short>(style.foreground + kBrightOffset);
    } else {
        style.bold = bright;
    }
    return style;
}

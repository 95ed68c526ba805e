// How a cell attribute appears on a curses terminal: the PC's sixteen foreground and
// eight background colours, as exactly as the terminal can show them, and the blink bit.
// On 8 and 16 colours, whose shades are the terminal's own, a foreground that would not
// stand out from its background by the floor becomes black or white.
#pragma once

#include <cstdint>

namespace commandlab {

enum class ColourModel {
    // Bright foregrounds as bold, light backgrounds as reverse video.
    None,
    // The terminal's eight colours, bright foregrounds as bold.
    Eight,
    // The terminal's own sixteen colours, in whatever shades its palette gives them.
    Sixteen,
    // Sixteen colours whose palette entries are set to the PC's shades, on a terminal of 256.
    PcPalette,
    // The nearest of xterm's fixed 256-colour palette to each PC shade.
    Palette256,
    // Each PC shade as 24-bit colour (colour numbers are 0xRRGGBB).
    Direct,
};

// `colours` as curses reports it (COLORS, 0 without colour), `canChangeColours` from
// can_change_color(), `directColour` when colour numbers are RGB values.
ColourModel ChooseColourModel(int colours, bool canChangeColours, bool directColour);

struct CellStyle {
    // Terminal colour numbers (curses order: red is 1, blue is 4; 0xRRGGBB for Direct).
    int foreground = 0;
    int background = 0;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

CellStyle StyleOf(std::uint8_t attribute, ColourModel model);

// On 8 and 16 colours, text and frames stand out at least this much from their background
// (the ratio of relative luminances, as WCAG measures it), also where the PC's own shades did
// less (the title frame's white on light grey).
inline constexpr double kReadableContrast = 3.0;
// The contrast of two 0xRRGGBB shades, from 1 (the same) to 21 (black and white).
double Contrast(std::uint32_t a, std::uint32_t b);
// The shades 8- and 16-colour terminals most often give their colours (curses order):
// xterm's own, and the VGA's of the Linux console and PuTTY.
std::uint32_t XtermShade(int terminalColour);
std::uint32_t VgaShade(int terminalColour);

// The PC's shade of colour 0..15 as 0xRRGGBB (#0000AA blue, #AAAAAA light grey, ...).
std::uint32_t PcShade(int pcColour);
// The terminal colour (curses order, 0..15) that stands for PC colour 0..15.
int SixteenColourOf(int pcColour);
// The entry 16..255 of xterm's 256-colour palette nearest to a 0xRRGGBB shade.
int Nearest256(std::uint32_t shade);

} // namespace commandlab

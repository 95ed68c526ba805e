#include "commandlab/console/terminal/TerminalColours.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace commandlab {

namespace {

// The PC numbers its colours blue-green-red from bit 0, curses red-green-blue.
constexpr std::array<int, 8> kPcToTerminalColour = {
    0, // black
    4, // blue
    2, // green
    6, // cyan
    1, // red
    5, // magenta
    3, // brown (the terminal's dark yellow)
    7, // light grey
};

// Added to a base colour 0..7 to reach its bright counterpart 8..15.
constexpr int kBrightOffset = 8;

// The colour text mode's shades: 0xAA for a set bit, 0x55 more for bright; brown's green
// is halved.
constexpr std::array<std::uint32_t, 16> kPcShades = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// xterm's first sixteen colours as it starts, curses order.
constexpr std::array<std::uint32_t, 16> kXtermShades = {
    0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD, 0x00CDCD, 0xE5E5E5,
    0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00, 0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// xterm's palette above the first sixteen: a 6x6x6 cube, then 24 greys.
constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

// The entry must be 16..255, since a lower one would index the cube table below its start. Entry
// 208 is cube position 192, with digits 5, 2, 0 in base 6, which gives 0xFF8700.
std::uint32_t Xterm256Shade(int entry) {
    if (entry >= 232) {
        const auto grey = static_cast<std::uint32_t>(8 + 10 * (entry - 232));
        return grey << 16 | grey << 8 | grey;
    }
    const int cube = entry - 16;
    return static_cast<std::uint32_t>(kCubeLevels[cube / 36] << 16 |
                                      kCubeLevels[cube / 6 % 6] << 8 | kCubeLevels[cube % 6]);
}

// Squared distance over the three components. The root is left out because only the order of
// distances matters, and the largest sum, 195075, fits an int.
int Distance(std::uint32_t a, std::uint32_t b) {
    int sum = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        sum += d * d;
    }
    return sum;
}

int ColourOf(int pcColour, ColourModel model) {
    switch (model) {
    case ColourModel::Direct:
        return static_cast<int>(PcShade(pcColour));
    case ColourModel::Palette256:
        return Nearest256(PcShade(pcColour));
    // PcPalette shares the sixteen-colour numbers because the console loads the PC's shades into
    // those same entries. Eight comes here too, with colours already reduced to 0..7.
    default:
        return SixteenColourOf(pcColour);
    }
}

// Undoes the sRGB curve, giving linear light from 0 to 1: 0xAA is two thirds of full scale but
// only about 0.40 of the light.
double Linear(std::uint32_t component) {
    const double c = component / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(std::uint32_t shade) {
    return 0.2126 * Linear(shade >> 16 & 0xFF) + 0.7152 * Linear(shade >> 8 & 0xFF) +
           0.0722 * Linear(shade & 0xFF);
}

// The least contrast of two terminal colours among the palettes terminals are found with.
double WorstContrast(int foreground, int background) {
    return std::min(Contrast(XtermShade(foreground), XtermShade(background)),
                    Contrast(VgaShade(foreground), VgaShade(background)));
}

// The foreground is black or white where its own colour would not stand out, whichever
// stands out more. On 8 colours bold brightens the foreground, as terminals draw it.
void KeepReadable(CellStyle& style, ColourModel model) {
    const bool eight = model == ColourModel::Eight;
    const auto shown = [eight](int colour, bool bold) {
        return eight && bold ? colour + 8 : colour;
    };
    if (WorstContrast(shown(style.foreground, style.bold), style.background) >= kReadableContrast) {
        return;
    }
    const int white = eight ? 7 : 15;
    const double onBlack = WorstContrast(0, style.background);
    const double onWhite = WorstContrast(shown(white, eight), style.background);
    style.foreground = onBlack >= onWhite ? 0 : white;
    style.bold = eight && onBlack < onWhite;
}

} // namespace

double Contrast(std::uint32_t a, std::uint32_t b) {
    // The arguments may come in either order; the 0.05 added below keeps the divisor above zero
    // for black.
    const double lighter = std::max(Luminance(a), Luminance(b));
    const double darker = std::min(Luminance(a), Luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

std::uint32_t XtermShade(int terminalColour) {
    return kXtermShades[terminalColour & 0x0F];
}

std::uint32_t VgaShade(int terminalColour) {
    // Searches the PC colours for the one that maps to this number: terminal colour 3 is found at
    // PC colour 6, brown, 0xAA5500. The mapping is one to one over 0..15, so the search succeeds
    // and the final return is only a fallback.
    for (int pc = 0; pc < 16; ++pc) {
        if (SixteenColourOf(pc) == (terminalColour & 0x0F)) {
            return PcShade(pc);
        }
    }
    return 0;
}

ColourModel ChooseColourModel(int colours, bool canChangeColours, bool directColour) {
    if (colours < 8) {
        return ColourModel::None;
    }
    if (colours < 16) {
        return ColourModel::Eight;
    }
    if (directColour) {
        return ColourModel::Direct;
    }
    // Sixteen colours are the terminal's own, readable in whatever shades it gives them: the PC's
    // shades would put the title frame's white on light grey below the floor.
    if (colours < 256) {
        return ColourModel::Sixteen;
    }
    return canChangeColours ? ColourModel::PcPalette : ColourModel::Palette256;
}

std::uint32_t PcShade(int pcColour) {
    return kPcShades[pcColour & 0x0F];
}

int SixteenColourOf(int pcColour) {
    // PC colour 12, bright red, has base 4, which maps to 1, and the offset makes it 9.
    return kPcToTerminalColour[pcColour & 0x07] + (pcColour >= 8 ? kBrightOffset : 0);
}

int Nearest256(std::uint32_t shade) {
    int best = 16;
    for (int entry = 17; entry < 256; ++entry) {
        // The strict comparison keeps the lowest entry on a tie. Light grey 0xAAAAAA ends at 248,
        // a grey of 168, which is closer than the cube's 175.
        if (Distance(Xterm256Shade(entry), shade) < Distance(Xterm256Shade(best), shade)) {
            best = entry;
        }
    }
    return best;
}

CellStyle StyleOf(std::uint8_t attribute, ColourModel model) {
    const int foreground = attribute & 0x0F;
    const int background = (attribute >> 4) & 0x07;
    const bool bright = foreground >= 8;
    CellStyle style;
    style.blink = (attribute & 0x80) != 0;
    if (model == ColourModel::None) {
        style.bold = bright;
        style.reverse = background != 0;
        return style;
    }
    style.background = ColourOf(background, model);
    if (model == ColourModel::Eight) {
        style.foreground = ColourOf(foreground & 0x07, model);
        style.bold = bright;
    } else {
        style.foreground = ColourOf(foreground, model);
    }
    if (model == ColourModel::Eight || model == ColourModel::Sixteen) {
        KeepReadable(style, model);
    }
    return style;
}

} // namespace commandlab

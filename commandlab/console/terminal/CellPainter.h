// Shows the cell screen on the current curses screen: each cell as the Unicode glyph
// of its CP866 code in its attribute's colours, sending only the cells that changed
// since the last paint. A terminal smaller than 80x25 gets a request to enlarge it
// instead, and the whole model is drawn again once it fits.
#pragma once

#include "commandlab/cells/TextScreen.h"
#include "commandlab/console/terminal/Charset.h"
#include "commandlab/console/terminal/TerminalColours.h"

#include <array>

namespace commandlab {

class CellPainter {
public:
    CellPainter(ColourModel colours, const std::array<Glyph, 256>& glyphs)
        : colours_(colours), glyphs_(glyphs) {}

    void Paint(const ScreenBytes& cells);
    // Whether the terminal is large enough to show the whole screen.
    bool Fits() const;
    // The next paint clears the terminal and sends every cell.
    void RepaintAll();

private:
    void ShowTooSmall();
    void DrawCell(int row, int column, std::uint8_t character, std::uint8_t attribute);
    short PairFor(std::uint8_t attribute, const CellStyle& style);

    ColourModel colours_;
    std::array<Glyph, 256> glyphs_;
    ScreenBytes lastSent_{};
    bool repaintAll_ = true;
    bool showingTooSmall_ = false;
    // Colour pairs, one per foreground and background of the PC, are made on first
    // use: an 8-colour terminal has only 64 of them.
    // Should they run out, further colours show in the terminal's own.
    std::array<short, 16 * 8> pairs_{};
    short nextPair_ = 1;
};

} // namespace commandlab

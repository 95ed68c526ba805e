/*
 * Draws the cells that differ from lastSent_ into stdscr and lets one wrefresh send them.
 * repaintAll_ overrides the comparison, and showingTooSmall_ keeps the size notice from being
 * redrawn on each paint. Curses must already be running, as the size and the window are read from
 * its globals.
 */
#include "commandlab/console/terminal/CellPainter.h"

#include <curses.h>
#include <cwchar>
#include <string>

namespace commandlab {

bool CellPainter::Fits() const {
    return LINES >= kScreenRows && COLS >= kScreenColumns;
}

void CellPainter::Paint(const ScreenBytes& cells) {
    if (!Fits()) {
        if (!showingTooSmall_) {
            ShowTooSmall();
        }
        return;
    }
    showingTooSmall_ = false;
    if (repaintAll_) {
        wclear(stdscr);
    }
    for (int row = 1; row <= kScreenRows; ++row) {
        for (int column = 1; column <= kScreenColumns; ++column) {
            const int at = TextScreen::Offset(row, column);
            if (repaintAll_ || cells[at] != lastSent_[at] || cells[at + 1] != lastSent_[at + 1]) {
                DrawCell(row, column, cells[at], cells[at + 1]);
            }
        }
    }
    lastSent_ = cells;
    repaintAll_ = false;
    wrefresh(stdscr);
}

void CellPainter::RepaintAll() {
    repaintAll_ = true;
    // Lets a notice already on show be drawn again with the new LINES and COLS if the terminal is
    // still too small.
    showingTooSmall_ = false;
}

void CellPainter::ShowTooSmall() {
    const std::wstring lines[] = {
        L"Увеличьте окно терминала до 80x25",
        L"(сейчас " + std::to_wstring(COLS) + L"x" + std::to_wstring(LINES) + L")",
    };
    werase(stdscr);
    wattrset(stdscr, A_NORMAL);
    int row = LINES / 2 - 1;
    for (const std::wstring& line : lines) {
        const int length = static_cast<int>(line.size());
        const int left = length < COLS ? (COLS - length) / 2 : 0;
        // The limit COLS - left cuts the text at the right edge: at 20 columns the 33-character
        // first line starts at 0 and loses its last 13 characters.
        mvwaddnwstr(stdscr, row++, left, line.c_str(), COLS - left);
    }
    wrefresh(stdscr);
    showingTooSmall_ = true;
    // Whatever was on the terminal is gone; the model goes out whole once it fits.
    repaintAll_ = true;
}

void CellPainter::DrawCell(int row, int column, std::uint8_t character, std::uint8_t attribute) {
    const CellStyle style = StyleOf(attribute, colours_);
    const Glyph& glyph = glyphs_[character];
    // A line-drawing glyph holds a code of the alternate character set; without A_ALTCHARSET it
    // would show as the ordinary character with that code.
    attr_t attributes = glyph.lineDrawing ? A_ALTCHARSET : A_NORMAL;
    if (style.bold) {
        attributes |= A_BOLD;
    }
    if (style.blink) {
        attributes |= A_BLINK;
    }
    if (style.reverse) {
        attributes |= A_REVERSE;
    }
    const wchar_t characters[] = {glyph.character, L'\0'};
    cchar_t cell;
    setcchar(&cell, characters, attributes, PairFor(attribute, style), nullptr);
    mvwadd_wch(stdscr, row - 1, column - 1, &cell);
}

short CellPainter::PairFor(std::uint8_t attribute, const CellStyle& style) {
    if (colours_ == ColourModel::None) {
        return 0;
    }
    // The mask drops the top bit, so 0x1E and 0x9E share one pair.
    short& pair = pairs_[attribute & 0x7F];
    // Pair 0 is curses' default and is not handed out here, which lets 0 in the table mean "not
    // made yet".
    if (pair == 0 && nextPair_ < COLOR_PAIRS) {
        init_extended_pair(nextPair_, style.foreground, style.background);
        pair = nextPair_++;
    }
    return pair;
}

} // namespace commandlab

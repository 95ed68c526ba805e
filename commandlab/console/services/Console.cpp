/*
 * Keeps the cursor in absolute screen coordinates and converts to window-relative ones only for
 * callers. Window and GotoXY refuse a bad position whole, so the cursor stays inside the window
 * and WriteLine can store cells without checking again. Output only changes the cell model.
 */
#include "commandlab/console/services/Console.h"

namespace commandlab {

void Console::Window(int x1, int y1, int x2, int y2) {
    if (x1 < 1 || y1 < 1 || x2 > kScreenColumns || y2 > kScreenRows || x1 > x2 || y1 > y2) {
        return;
    }
    windowLeft_ = x1;
    windowTop_ = y1;
    windowRight_ = x2;
    windowBottom_ = y2;
    cursorColumn_ = x1;
    cursorRow_ = y1;
}

std::uint16_t Console::WindMin() const {
    return static_cast<std::uint16_t>((windowTop_ - 1) << 8 | (windowLeft_ - 1));
}

std::uint16_t Console::WindMax() const {
    // The full screen gives 24 << 8 | 79 = 0x184F.
    return static_cast<std::uint16_t>((windowBottom_ - 1) << 8 | (windowRight_ - 1));
}

void Console::ClrScr() {
    for (int row = windowTop_; row <= windowBottom_; ++row) {
        for (int column = windowLeft_; column <= windowRight_; ++column) {
            screen_.Put(row, column, ' ', TextAttr);
        }
    }
    cursorColumn_ = windowLeft_;
    cursorRow_ = windowTop_;
}

int Console::WhereX() const {
    return cursorColumn_ - windowLeft_ + 1;
}

int Console::WhereY() const {
    return cursorRow_ - windowTop_ + 1;
}

void Console::GotoXY(int x, int y) {
    const int column = windowLeft_ + x - 1;
    const int row = windowTop_ + y - 1;
    if (x < 1 || y < 1 || column > windowRight_ || row > windowBottom_) {
        return;
    }
    cursorColumn_ = column;
    cursorRow_ = row;
}

void Console::ScrollWindowUp() {
    // Top to bottom, so that each row is copied up before it is overwritten itself; the other way
    // round, the last row would spread over the whole window.
    for (int row = windowTop_; row < windowBottom_; ++row) {
        for (int column = windowLeft_; column <= windowRight_; ++column) {
            screen_.Put(row, column, screen_.Character(row + 1, column),
                        screen_.Attribute(row + 1, column));
        }
    }
    for (int column = windowLeft_; column <= windowRight_; ++column) {
        screen_.Put(windowBottom_, column, ' ', TextAttr);
    }
}

void Console::WriteLine(std::string_view text) {
    auto newLine = [this] {
        cursorColumn_ = windowLeft_;
        if (cursorRow_ == windowBottom_) {
            ScrollWindowUp();
        } else {
            ++cursorRow_;
        }
    };
    for (const char character : text) {
        screen_.Put(cursorRow_, cursorColumn_, static_cast<std::uint8_t>(character), TextAttr);
        // The wrap comes as soon as the last column is filled, and the closing newLine still
        // follows: 80 characters from column 1 of an 80-column window move the cursor down two
        // rows.
        if (++cursorColumn_ > windowRight_) {
            newLine();
        }
    }
    newLine();
}

} // namespace commandlab

/*
 * Copies a console's cells, text window and cursor, and puts them back.
 */
#include "commandlab/screenkit/ScreenSnapshot.h"

namespace commandlab {

ScreenSnapshot::ScreenSnapshot(const Console& console)
    : screen_(console.Screen().Bytes()), windMin_(console.WindMin()), windMax_(console.WindMax()),
      cursorX_(console.WhereX()), cursorY_(console.WhereY()) {}

void ScreenSnapshot::Restore(Console& console) const {
    console.Screen().Bytes() = screen_;
    // Packed corners hold the zero-based column low and row high: 0x184F gives column 80, row 25.
    console.Window((windMin_ & 0xFF) + 1, (windMin_ >> 8) + 1, (windMax_ & 0xFF) + 1,
                   (windMax_ >> 8) + 1);
    console.GotoXY(cursorX_, cursorY_);
}

} // namespace commandlab

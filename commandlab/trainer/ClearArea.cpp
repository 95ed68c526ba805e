/*
 * Blanks a rectangle by narrowing the text window to it, clearing, then widening it back to the
 * full screen.
 */
#include "ClearArea.h"

void ClearArea(Lab& lab, int x1, int y1, int x2, int y2, std::uint8_t attribute) {
    lab.con.TextAttr = attribute;
    lab.con.Window(x1, y1, x2, y2);
    lab.con.ClrScr();
    lab.con.Window(1, 1, kScreenColumns, kScreenRows);
}

void ClearMessageArea(Lab& lab) {
    ClearArea(lab, 3, 12, 77, 13, 0x5F);
}

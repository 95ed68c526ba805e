/*
 * Sets the colours and the full-screen window before clearing, then ends the program with status
 * 0.
 */
#include "ProgramEnd.h"

void ClearToFinalScreen(Lab& lab) {
    constexpr std::uint8_t kFinalScreen = 0x1E;
    lab.con.TextAttr = kFinalScreen;
    lab.con.Window(1, 1, kScreenColumns, kScreenRows);
    lab.con.ClrScr();
}

void ClearScreenAndExit(Lab& lab) {
    ClearToFinalScreen(lab);
    lab.con.Exit(0);
}

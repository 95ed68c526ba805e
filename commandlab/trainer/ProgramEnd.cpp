#include "ProgramEnd.h"

void ClearScreenAndExit(Lab& lab) {
    constexpr std::uint8_t kFinalScreen = 0x1E;
    lab.con.TextAttr = kFinalScreen;
    lab.con.Window(1, 1, kScreenColumns, kScreenRows);
    lab.con.ClrScr();
    lab.con.Exit(0);
}

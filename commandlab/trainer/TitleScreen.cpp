/*
 * Draws the framed title with its OK button, then holds the screen until a key is read; the key is
 * stored but not tested.
 */
#include "Cp866.h"
#include "OpeningSteps.h"

#include <string_view>

void ShowTitleScreen(Lab& lab) {
    lab.kit.OpenFrame(22, 7, 58, 19, 0x7F);
    lab.kit.PutText(9, 31, "Лабораторная работа"_cp866, 0x70);
    lab.kit.PutText(11, 36, "по курсу:"_cp866, 0x70);
    lab.kit.PutText(13, 27, "Цифровые системы коммутации"_cp866, 0x70);
    lab.kit.DrawButton(17, 37, "  OK  "_cp866);
    const char key = static_cast<char>(lab.con.ReadKey());
    lab.d.KeyText = std::string_view(&key, 1); // any key goes on
}

#include "MainSequence.h"

#include "screen/Cp866.h"
#include "trainer/ProgramEnd.h"

// Until the opening is in, the program shows its title screen and ends.
void RunCommandLab(Lab& lab) {
    lab.kit.DrawDesktop();
    lab.kit.OpenFrame(22, 7, 58, 19, 0x7F);
    lab.kit.PutText(9, 31, "Лабораторная работа"_cp866, 0x70);
    lab.kit.PutText(11, 36, "по курсу:"_cp866, 0x70);
    lab.kit.PutText(13, 27, "Цифровые системы коммутации"_cp866, 0x70);
    lab.kit.DrawButton(17, 37, "  OK  "_cp866);
    lab.con.ReadKey();
    ClearScreenAndExit(lab);
}

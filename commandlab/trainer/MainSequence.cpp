#include "MainSequence.h"

#include "trainer/Opening.h"
#include "trainer/ProgramEnd.h"

void RunCommandLab(Lab& lab) {
    RunOpening(lab);
    ClearScreenAndExit(lab);
}

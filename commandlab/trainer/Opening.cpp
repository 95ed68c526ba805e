#include "Opening.h"

#include "OpeningSteps.h"

void RunOpening(Lab& lab) {
    lab.con.ClrScr();
    lab.kit.DrawDesktop();
    ShowTitleScreen(lab);
    lab.kit.DrawDesktop();
    lab.con.Randomize();
    InitLabData(lab.d);
    AskStructure(lab);
    AskServiceSets(lab);
    DrawFreeBuffers(lab);
    lab.d.ErrorCount = 0;
    AskRequestCount(lab);
}

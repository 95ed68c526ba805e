// The steps of the opening, in the order RunOpening takes them.
#pragma once

#include "Lab.h"

// The title frame; waits for any key.
void ShowTitleScreen(Lab& lab);
// NA, MA, KA and MB, then the network's input and output counts.
void AskStructure(Lab& lab);
// For every kind the number of sets and the network output of each.
void AskServiceSets(Lab& lab);
// Exactly six of the ten packet buffers start free, chosen at random.
void DrawFreeBuffers(Lab& lab);
void AskRequestCount(Lab& lab);

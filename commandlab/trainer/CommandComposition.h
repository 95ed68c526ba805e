// The steps of a call stage: for each step the student names the service set and the
// ПЛ-АБ link it is connected through, and the step's commands join the packet.
#pragma once

#include "Lab.h"

// Whether every kind the stage's steps use has at least one set (the ШК-Б side counts
// as the ШК-А side). A stage without them could never be answered.
bool StageHasSets(const LabData& d, Int stage);

// Runs the steps of CallStage for the current request, filling Packet and CommandCount
// and the request box's link lines.
void ComposeCommands(Lab& lab);

// The student types every command of the packet, field by field, in any order; each
// typed command must match one not yet typed.
#pragma once

#include "Lab.h"

// Commands 1..CommandCount of Packet into the box at PacketColumn. Reorders Packet.
void EnterCommands(Lab& lab);

// Whether Scratch[1..5] equals one of commands 1..Unmatched of Packet; a match takes
// that command out of the unmatched ones.
bool MatchTypedCommand(LabData& d);

#include "MainSequence.h"

#include "Opening.h"
#include "PacketForming.h"

void RunCommandLab(Lab& lab) {
    RunOpening(lab);
    RunPacketForming(lab);
}

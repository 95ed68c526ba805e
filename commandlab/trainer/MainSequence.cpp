#include "trainer/MainSequence.h"

#include "trainer/Opening.h"
#include "trainer/PacketForming.h"

void RunCommandLab(Lab& lab) {
    RunOpening(lab);
    RunPacketForming(lab);
}

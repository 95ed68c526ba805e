/*
 * Runs the opening first because packet forming reads the record it fills.
 */
#include "trainer/MainSequence.h"

#include "trainer/Opening.h"
#include "trainer/PacketForming.h"

namespace commandlab {

void RunCommandLab(Lab& lab) {
    RunOpening(lab);
    RunPacketForming(lab);
}

} // namespace commandlab

/*
 * Runs the opening first, since packet forming reads the counts it stores.
 */
#include "commandlab/trainer/MainSequence.h"

#include "commandlab/trainer/Opening.h"
#include "commandlab/trainer/PacketForming.h"

namespace commandlab {

void RunCommandLab(Lab& lab) {
    RunOpening(lab);
    RunPacketForming(lab);
}

} // namespace commandlab

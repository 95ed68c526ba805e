// The packet-forming program's work on one request once its packet is composed: the
// first free packet buffer, the buffer-state edit, the packet length, the commands
// typed field by field in any order (each must match one not yet typed), and the
// request-field edit.
#pragma once

#include "commandlab/trainer/LabData.h"

namespace commandlab {

// For request CurrentRequest; moves PacketColumn to the next request's box.
void EnterPacket(Lab& lab);

} // namespace commandlab

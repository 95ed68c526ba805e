// The rest of the packet-forming program's work on one request: the first free packet
// buffer, the buffer-state edit, the packet length, the typed commands and the request
// field edit.
#pragma once

#include "Lab.h"

// For request CurrentRequest, whose packet is composed; moves PacketColumn to the next
// request's box.
void EnterPacket(Lab& lab);

// The lowest free buffer, 0 when none is free.
Int LowestFreeBuffer(const LabData& d);

// One buffer in a start of the command-issuing program: every command still to be
// issued goes out when its unit is free, and the buffer's request is withdrawn when
// nothing had to wait.
#pragma once

#include "Lab.h"

// Buffer CurrentBuffer, whose box starts at PacketColumn.
void IssueFromBuffer(Lab& lab);

// The packet-forming program: for each request of the request buffer the student
// fills the request-buffer cell and the call register, names each step's set and link,
// and then places and types the packet; the command-issuing program follows.
#pragma once

#include "Lab.h"

// The whole program for RequestCount requests, then the issuing program; never returns.
[[noreturn]] void RunPacketForming(Lab& lab);

// The screen of the program: request boxes, buffer boxes and the status frame.
void SetUpPacketForming(Lab& lab);
// The questions of request CurrentRequest up to its composed packet.
void FormRequest(Lab& lab);

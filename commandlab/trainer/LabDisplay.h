// The request boxes (РВ) and packet-buffer boxes (БПК) and what fills them. These
// routines use LoopI, LoopJ, Answer and DigitsTyped as their own loop variables.
#pragma once

#include "Lab.h"

#include <cstdint>

void DrawRequestBoxes(Lab& lab);
// The current request's values and the link line of step LoopI.
void ShowRequestStep(Lab& lab);
void DrawBufferBoxes(Lab& lab);
// Every pending packet, filling the buffer boxes from the left.
void ShowPacketStore(Lab& lab);
// Command CommandNo of buffer CurrentBuffer in its box, all in `attribute`.
void ShowCommand(Lab& lab, std::uint8_t attribute);

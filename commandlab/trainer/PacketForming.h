// The packet-forming program: for each request of the request buffer the student
// fills the request-buffer cell and the call register, and for each step of the call
// stage names the service set and the ПЛ-АБ link it is connected through, while the
// step's commands join the packet; then the packet is placed and typed (BufferEntry.h)
// and the command-issuing program follows.
#pragma once

#include "commandlab/trainer/LabData.h"

#include <cstdint>

namespace commandlab {

// The whole program for RequestCount requests, then the issuing program; never returns.
[[noreturn]] void RunPacketForming(Lab& lab);

// The screen of the program: request boxes, buffer boxes and the status frame.
void SetUpPacketForming(Lab& lab);
// The questions of request CurrentRequest up to its composed packet.
void FormRequest(Lab& lab);

// Whether every kind the stage's steps use has at least one set (the ШК-Б side counts
// as the ШК-А side). A stage without them could never be answered.
bool StageHasSets(const LabData& data, std::int16_t stage);
// Whether any call stage can be served with the sets entered.
bool SomeStageHasSets(const LabData& data);

} // namespace commandlab

// The opening of the exercise: the title screen, the network structure, the service
// sets, the random choice of free packet buffers and the request count. Out-of-range
// entries are asked again silently and never counted.
#pragma once

#include "commandlab/trainer/LabData.h"

namespace commandlab {

void RunOpening(Lab& lab);

} // namespace commandlab

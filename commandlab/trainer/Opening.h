// The opening of the exercise: the title screen, the network structure, the service
// sets, the random choice of free packet buffers and the request count.
#pragma once

#include "Lab.h"

void RunOpening(Lab& lab);

#pragma once

#include "commandlab/trainer/LabData.h"

namespace commandlab {

// The whole exercise from the title screen to one of its two ends; never returns
// normally (the ends leave through Console::Exit).
[[noreturn]] void RunCommandLab(Lab& lab);

} // namespace commandlab

// The command-issuing program: started once and again every 10 ms while requests are
// left in the request field, it issues the stored commands to the control units.
#pragma once

#include "commandlab/trainer/LabData.h"

namespace commandlab {

// Runs every start the packets need and ends the exercise with the verdict.
[[noreturn]] void RunIssueProgram(Lab& lab);

} // namespace commandlab

// Wrong answers: counted, reported on the top row with a tone, and limited to ten.
// Also the two ends of the exercise, which leave a blank yellow-on-blue screen and
// exit with 0.
#pragma once

#include "commandlab/trainer/LabData.h"

#include <cstdint>

namespace commandlab {

// Counts and reports the wrong answer of question `step` (1..14) and returns, so that
// the caller asks the same question again; the tenth wrong answer ends the program.
void ReportWrongAnswer(Lab& lab, std::int16_t step);
// The verdict after the command-issuing program; ends the program.
[[noreturn]] void ShowVerdict(Lab& lab);
// The failure screen at the tenth wrong answer; ends the program.
[[noreturn]] void ShowErrorLimit(Lab& lab);

} // namespace commandlab

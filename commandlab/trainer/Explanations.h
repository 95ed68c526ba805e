// Practice: how the right answer of a question follows from the data on the screen, worked out
// from the same values the trainer compared the student's answer with, at the moment the
// answer was found wrong.
#pragma once

#include "commandlab/trainer/LabData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace commandlab {

// The lines (UTF-8) that explain question `step` (1..14); the last one is
// "Правильный ответ: X".
std::vector<std::string> ExplainAnswer(const LabData& data, std::int16_t step);

} // namespace commandlab

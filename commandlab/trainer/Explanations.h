// Practice: how the right answer of a question follows from the data on the screen, worked out
// from the same values the trainer compared the student's answer with, at the moment the
// answer was found wrong.
#pragma once

#include "commandlab/trainer/LabData.h"
#include "records/TextFill.h"

#include <cstdint>

namespace commandlab {

// Appends the lines (UTF-8, each after a line break but the first) that explain question
// `step` (1..14); the last one is "Правильный ответ: X". Nothing for another step.
void ExplainAnswer(const LabData& data, std::int16_t step, records::FixedText& out);

} // namespace commandlab

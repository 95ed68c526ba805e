// The opening's way with a number: out-of-range values are asked again without a word
// and are never counted as errors.
#pragma once

#include "Lab.h"

#include <functional>

// Draws the question, reads a number of up to maxDigits digits at (row, column), and
// repeats both until the value lies in low..high.
Int AskNumberInRange(Lab& lab, const std::function<void()>& drawQuestion, int row, int column,
                     int maxDigits, int low, int high);

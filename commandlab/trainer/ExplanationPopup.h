// Practice: the explanation of a wrong answer in a framed pop-up captioned «ПОДСКАЗКА», placed
// where it hides nothing the question needs (the frames at the top, the boxes of the request
// or buffer in work), taken away with any key.
#pragma once

#include "commandlab/trainer/LabData.h"

#include <cstdint>

namespace commandlab {

// The text of the pop-up's caption, by which it is known on the screen.
inline constexpr const char* kExplanationCaption = " ПОДСКАЗКА ";

void ShowExplanation(Lab& lab, std::int16_t step);

} // namespace commandlab

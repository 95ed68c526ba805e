// Practice: the explanation of a wrong answer in a framed pop-up captioned «ПОДСКАЗКА», placed
// where it hides nothing the question needs (the frames at the top, the boxes of the request
// or buffer in work), taken away with any key.
#pragma once

#include "commandlab/cells/Cp866.h"
#include "commandlab/trainer/LabData.h"

#include <cstdint>
#include <string_view>

namespace commandlab {

// The pop-up's caption, by which it is known on the screen.
inline constexpr std::string_view kExplanationCaption = " ПОДСКАЗКА "_cp866;

void ShowExplanation(Lab& lab, std::int16_t step);

} // namespace commandlab

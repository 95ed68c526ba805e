// The yes/no questions of the issuing program, asked until the right choice is made.
#pragma once

#include "Lab.h"

#include <functional>

void SetYesNo(ShortString<1>& answer, bool yes);
bool IsYes(const ShortString<1>& answer);

// Writes the question with `prompt` (if any) and opens the chooser with its top row at
// y1, again after each wrong choice, which is reported with `step`.
void AskYesNoUntilRight(Lab& lab, int y1, const ShortString<1>& expected, Int step,
                        const std::function<void()>& prompt = {});

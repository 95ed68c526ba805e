// The grade the exercise ends with, on its own so that its boundaries are tested apart.
#pragma once

#include <string>

// The grade word for the share of right answers. Whole numbers are compared, so a share of
// exactly 85, 70 or 50 per cent lands on the higher grade.
std::string gradeWord(float answerCount, float errorCount);

/*
 * Turns the counts into a grade word by comparing 100 * right with a percentage of the answers,
 * without dividing.
 */
#include "inputlab/trainer/Grade.h"

#include <cmath>

std::string gradeWord(float answerCount, float errorCount) {
    const long long answers = std::llround(answerCount);
    const long long right = answers - std::llround(errorCount);
    // With 20 answers and 3 errors, right is 17 and 1700 >= 1700 holds.
    if (100 * right >= 85 * answers) {
        return "ОТЛИЧНО";
    }
    if (100 * right >= 70 * answers) {
        return "ХОРОШО";
    }
    if (100 * right >= 50 * answers) {
        return "УДОВЛЕТВОРИТЕЛЬНО";
    }
    return "НЕУДОВЛЕТВОРИТЕЛЬНО";
}

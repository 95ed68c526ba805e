/*
 * Redraws the question before every read, so a rejected value is followed by a fresh field; both
 * bounds are accepted.
 */
#include "RangedNumber.h"

#include "Widgets.h"

Int AskNumberInRange(Lab& lab, const std::function<void()>& drawQuestion, int row, int column,
                     int maxDigits, int low, int high) {
    for (;;) {
        drawQuestion();
        const Int value = ReadNumber(lab.kit, row, column, maxDigits, lab.d.DigitsTyped);
        if (value >= low && value <= high) {
            return value;
        }
    }
}

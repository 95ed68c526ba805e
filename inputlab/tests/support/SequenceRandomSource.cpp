/*
 * Hands out queued draws in order; running out fails the test and yields 0.
 */
#include "inputlab/tests/support/SequenceRandomSource.h"

#include <gtest/gtest.h>

int SequenceRandomSource::next() {
    if (position_ == values_.size()) {
        ADD_FAILURE() << "more random draws than the test queued";
        return 0;
    }
    return values_[position_++];
}

void SequenceRandomSource::queueBits(const std::string& digits) {
    for (const char digit : digits) {
        // Large, varied values: only their parity may matter.
        const int parity = digit == '1' ? 1 : 0;
        // Doubling keeps the low bit free for the digit: "01" on an empty queue gives 0 and 15839.
        values_.push_back(2 * (static_cast<int>(values_.size()) * 7919 % 100000) + parity);
    }
}

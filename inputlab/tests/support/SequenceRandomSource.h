// Draws a test chooses, so that the line states, and with them every right answer, are known in
// advance.
#pragma once

#include "inputlab/toolkit/ui/RandomSource.h"

#include <cstddef>
#include <string>
#include <vector>

// Serves the values it was given, in order; reseeding only counts.
class SequenceRandomSource : public ui::RandomSource {
public:
    void reseedFromClock() override { ++reseeds_; }
    int next() override;

    // Queues draws whose value modulo 2 gives the digits of the text, e.g. "0110".
    void queueBits(const std::string& digits);
    int reseeds() const { return reseeds_; }
    std::size_t unused() const { return values_.size() - position_; }

private:
    std::vector<int> values_;
    std::size_t position_ = 0;
    int reseeds_ = 0;
};

// The random source of the real programs, on a desktop and in a browser: the line states are
// drawn from it. Tests and replays give draws of their own instead.
#pragma once

#include "inputlab/toolkit/ui/RandomSource.h"

#include <random>

namespace ui {

// Seeded from the current time in whole seconds, so draws within one second repeat.
class ClockRandomSource : public RandomSource {
public:
    ClockRandomSource();

    void reseedFromClock() override;
    int next() override;

private:
    std::mt19937 engine_;
};

} // namespace ui

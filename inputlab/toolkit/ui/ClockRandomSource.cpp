#include "inputlab/toolkit/ui/ClockRandomSource.h"

#include <ctime>

namespace ui {

ClockRandomSource::ClockRandomSource() {
    reseedFromClock();
}

void ClockRandomSource::reseedFromClock() {
    // time() rather than std::chrono's clock, whose error path would bring printf into the
    // page.
    engine_.seed(static_cast<std::mt19937::result_type>(std::time(nullptr)));
}

int ClockRandomSource::next() {
    // Dropping one of the 32 bits leaves 0 to 2147483647, never negative.
    return static_cast<int>(engine_() >> 1);
}

} // namespace ui

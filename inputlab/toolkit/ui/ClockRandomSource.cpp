#include "inputlab/toolkit/ui/ClockRandomSource.h"

#include <chrono>

namespace ui {

ClockRandomSource::ClockRandomSource() {
    reseedFromClock();
}

void ClockRandomSource::reseedFromClock() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    engine_.seed(static_cast<std::mt19937::result_type>(
        std::chrono::duration_cast<std::chrono::seconds>(now).count()));
}

int ClockRandomSource::next() {
    return static_cast<int>(engine_() >> 1);
}

} // namespace ui

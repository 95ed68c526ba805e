/*
 * Gives the current time from a replaceable clock; an empty function stands for the system's.
 */
#include "records/WallClock.h"

#include <utility>

namespace records {

namespace {

std::function<std::time_t()>& SetClock() {
    static std::function<std::time_t()> clock;
    return clock;
}

} // namespace

std::time_t Now() {
    const auto& clock = SetClock();
    return clock ? clock() : std::time(nullptr);
}

ClockForTest::ClockForTest(std::function<std::time_t()> clock)
    : previous_(std::exchange(SetClock(), std::move(clock))) {}

ClockForTest::~ClockForTest() {
    // Nested test clocks must end in reverse order, so that each puts back the one before it.
    SetClock() = std::move(previous_);
}

} // namespace records

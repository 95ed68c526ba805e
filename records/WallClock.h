// The time of day as records note it: when an attempt starts, ends, breaks off and goes on.
// Every record reads it here, so that a test can set it.
#pragma once

#include <ctime>
#include <functional>

namespace records {

// The time now; the system's, or the test's while a ClockForTest lives.
std::time_t Now();

// Now() answers `clock` while this lives.
class ClockForTest {
public:
    explicit ClockForTest(std::function<std::time_t()> clock);
    ~ClockForTest();
    ClockForTest(const ClockForTest&) = delete;
    ClockForTest& operator=(const ClockForTest&) = delete;

private:
    std::function<std::time_t()> previous_;
};

} // namespace records

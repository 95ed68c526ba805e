#pragma once

namespace ui {

// The pseudo-random source of the run-time library.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void reseedFromClock() = 0;
    // A non-negative value; callers take it modulo 2.
    virtual int next() = 0;
};

} // namespace ui

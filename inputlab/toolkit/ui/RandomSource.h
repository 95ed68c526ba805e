// Where the random line states come from, behind an interface: the programs draw from the clock,
// the tests give draws they chose and a replay gives back the recorded ones.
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

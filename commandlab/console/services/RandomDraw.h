// The console's random numbers, drawn the same way by every backend: reals uniform in [0, 1)
// from a Mersenne twister, so that one seed gives one exercise on any of them.
#pragma once

#include <cstdint>
#include <random>

namespace commandlab {

class RandomDraw {
public:
    explicit RandomDraw(std::uint32_t seed = std::mt19937::default_seed) : engine_(seed) {}

    void Seed(std::uint32_t seed) { engine_.seed(seed); }
    double Next() { return engine_() / 4294967296.0; }

private:
    std::mt19937 engine_;
};

} // namespace commandlab

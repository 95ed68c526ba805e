#include "OpeningSteps.h"

#include <algorithm>
#include <cmath>

void DrawFreeBuffers(Lab& lab) {
    constexpr int kFreeBuffers = 6;
    LabData& d = lab.d;
    for (int i = 1; i <= kBufferCount; ++i) {
        d.Scratch[i] = static_cast<Int>(i);
    }
    d.PoolSize = kBufferCount;
    // Each draw takes one number out of the pool, so the six are distinct.
    for (int draw = 1; draw <= kFreeBuffers; ++draw) {
        d.RandomValue = lab.con.Random();
        const int drawn = static_cast<int>(std::floor(d.RandomValue * d.PoolSize + 1));
        // A source that ever returned 1.0 must not reach past the pool.
        const int idx = std::clamp(drawn, 1, static_cast<int>(d.PoolSize));
        d.BufferState[d.Scratch[idx]] = 1;
        d.Scratch[idx] = d.Scratch[d.PoolSize];
        --d.PoolSize;
    }
}

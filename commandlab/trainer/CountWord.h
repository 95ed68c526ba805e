// Picks the Russian word form that goes with a count: one, two to four, five and more
// (the trainer's counts stay below 21).
#pragma once

#include <string_view>

constexpr std::string_view ByCount(int count, std::string_view one, std::string_view few,
                                   std::string_view many) {
    if (count == 1) {
        return one;
    }
    return count >= 2 && count <= 4 ? few : many;
}

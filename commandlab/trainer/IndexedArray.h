// A fixed array indexed from Low to High, as the exercise counts its buffers, units
// and commands. Every index is checked: a wrong one is a fault of the program and
// stops it at once rather than touching a neighbouring field.
#pragma once

#include "records/NumberFields.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

namespace commandlab {

[[noreturn]] inline void IndexOutOfRange(int index, int low, int high) {
    // Without printf, which the browser edition would otherwise carry for this one line.
    std::string line = "index ";
    records::AppendDecimal(line, index);
    line += " outside ";
    records::AppendDecimal(line, low);
    line += "..";
    records::AppendDecimal(line, high);
    line += '\n';
    std::fputs(line.c_str(), stderr);
    std::abort();
}

template <class T, int Low, int High> class IndexedArray {
    static_assert(Low <= High);

public:
    static constexpr int kLow = Low;
    static constexpr int kHigh = High;
    static constexpr int kSize = High - Low + 1;

    constexpr T& operator[](int i) { return items_[Slot(i)]; }
    constexpr const T& operator[](int i) const { return items_[Slot(i)]; }

    constexpr void Fill(const T& value) { items_.fill(value); }
    constexpr auto begin() { return items_.begin(); }
    constexpr auto end() { return items_.end(); }
    constexpr auto begin() const { return items_.begin(); }
    constexpr auto end() const { return items_.end(); }
    // Element i lies at position i - Low of the span.
    constexpr std::span<const T> Span() const { return items_; }

    friend constexpr bool operator==(const IndexedArray&, const IndexedArray&) = default;

private:
    static constexpr std::size_t Slot(int i) {
        if (i < Low || i > High) {
            IndexOutOfRange(i, Low, High);
        }
        return static_cast<std::size_t>(i - Low);
    }

    std::array<T, kSize> items_{};
};

} // namespace commandlab

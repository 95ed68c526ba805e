// The 0/1 arrays the student edits in place: the buffer states, the request field and
// the unit states. Each is shown as digits two columns apart, element i at column
// base + 2i, and edited element by element from the copy taken before the change.
#pragma once

#include "Lab.h"

#include <cstdint>

// Which copy ReadBits shows, as BitSource holds it.
namespace bit_source {
inline constexpr Int kBufferState = 1;
inline constexpr Int kRequestField = 2;
inline constexpr Int kDeviceState = 3;
} // namespace bit_source

using BitArray = IndexedArray<Int, 1, kMaxDevices>;
using BufferBits = IndexedArray<Int, 1, kBufferCount>;

// Elements 1..length of `values` at (row, base + 2i).
void ShowBits(Lab& lab, int row, int base, const BufferBits& values, std::uint8_t attribute);
void ShowBits(Lab& lab, int row, int base, const BitArray& values, int length,
              std::uint8_t attribute);

// One element-by-element edit: shows the copy chosen by `source` again, lets the student
// walk elements 1..length (LoopI, which ReadBits may step back), keeps the confirmed
// digits in Scratch and tells whether they equal the model array of that source.
bool EditBitsMatchModel(Lab& lab, Int source, int row, int base, int length,
                        std::uint8_t attribute);

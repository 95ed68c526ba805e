/*
 * Draws 0/1 arrays and runs the student's edit of one of them. The model array in LabData already
 * holds the wanted result when an edit starts, while the copy still holds the old state; the
 * student changes the copy on screen, the digits collect in Scratch, and the comparison with the
 * model gives the verdict.
 */
#include "BitEdit.h"

#include "Decimal.h"
#include "Widgets.h"

#include <span>

namespace {

// Both members have the same type, so the compiler will not notice if they are swapped.
struct SourceArrays {
    std::span<const Int> copy;
    std::span<const Int> model;
};

SourceArrays ArraysOf(const LabData& d, Int source) {
    switch (source) {
    case bit_source::kBufferState:
        return {d.BufferStateCopy.Span(), d.BufferState.Span()};
    case bit_source::kRequestField:
        return {d.RequestFieldCopy.Span(), d.RequestField.Span()};
    default:
        return {d.DeviceStateCopy.Span(), d.DeviceState.Span()};
    }
}

void ShowSpan(Lab& lab, int row, int base, std::span<const Int> values, int length,
              std::uint8_t attribute) {
    for (int i = 1; i <= length; ++i) {
        PutDecimal(lab.kit, row, base + 2 * i, values[i - 1], attribute);
    }
}

} // namespace

void ShowBits(Lab& lab, int row, int base, const BufferBits& values, std::uint8_t attribute) {
    ShowSpan(lab, row, base, values.Span(), kBufferCount, attribute);
}

void ShowBits(Lab& lab, int row, int base, const BitArray& values, int length,
              std::uint8_t attribute) {
    ShowSpan(lab, row, base, values.Span(), length, attribute);
}

bool EditBitsMatchModel(Lab& lab, Int source, int row, int base, int length,
                        std::uint8_t attribute) {
    LabData& d = lab.d;
    d.BitSource = source;
    const SourceArrays arrays = ArraysOf(d, source);
    ShowSpan(lab, row, base, arrays.copy, length, attribute);
    // The edit ends only when a digit is confirmed at the last element.
    for (d.LoopI = 1;; ++d.LoopI) {
        // LoopI goes in as the current element and may come back smaller, so the digit is stored
        // under its value after the call.
        const std::uint8_t bit =
            ReadBits(lab.kit, row, base + 2 * d.LoopI, 0, attribute, d.LoopI, arrays.copy);
        d.Scratch[d.LoopI] = bit;
        if (d.LoopI == length) {
            break;
        }
    }
    // Scratch counts from 1, the spans from 0.
    for (int i = 1; i <= length; ++i) {
        if (d.Scratch[i] != arrays.model[i - 1]) {
            return false;
        }
    }
    return true;
}

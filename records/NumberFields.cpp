/*
 * Digits are produced from the last to the first in a stack buffer, then appended after the sign
 * and the zeros. Decimal and hexadecimal share that one routine, which gets a magnitude and a
 * separate sign; the date builder strings decimal fields together with the caller's separators.
 */
#include "records/NumberFields.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace records {

namespace {

// Each piece goes in by one append of characters, the smallest code for the pages.
void AppendField(std::string& text, bool negative, unsigned long long magnitude, unsigned base,
                 int width, const char* digits) {
    // Hexadecimal needs at most 16, so ten is the smallest base this room allows.
    char field[20]; // the 20 decimal digits of 2^64 - 1
    char* const end = std::end(field);
    char* first = end;
    // Runs at least once, so that 0 gives a digit.
    do {
        *--first = digits[magnitude % base];
        magnitude /= base;
    } while (magnitude != 0);
    if (negative) {
        text.append("-", 1);
    }
    constexpr std::string_view kZeros = "00000000000000000000";
    // For -5 in width 4 this is 4 - 1 - 1 = 2 zeros, hence -005; a number wider than its field is
    // not cut.
    for (auto zeros = width - static_cast<int>(end - first) - (negative ? 1 : 0); zeros > 0;
         zeros -= static_cast<int>(kZeros.size())) {
        text.append(kZeros.data(), std::min(static_cast<std::size_t>(zeros), kZeros.size()));
    }
    text.append(first, static_cast<std::size_t>(end - first));
}

} // namespace

void AppendDecimal(std::string& text, long long value, int width) {
    // The magnitude in unsigned arithmetic, where that of LLONG_MIN fits.
    const auto bits = static_cast<unsigned long long>(value);
    AppendField(text, value < 0, value < 0 ? 0 - bits : bits, 10, width, "0123456789");
}

void AppendHex(std::string& text, unsigned long long value, int width, HexCase letters) {
    AppendField(text, false, value, 16, width,
                letters == HexCase::Upper ? "0123456789ABCDEF" : "0123456789abcdef");
}

std::string DateAndTime(const std::tm& local, const char (&separators)[6]) {
    // tm_mon runs from 0, so January becomes 01.
    const int fields[] = {local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                          local.tm_sec};
    std::string text;
    AppendDecimal(text, local.tm_year + 1900LL, 4);
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        text += separators[i];
        AppendDecimal(text, fields[i], 2);
    }
    return text;
}

} // namespace records

// Numbers between text and doubles without the C library: what is written is printf's
// "%.17g" byte for byte, so records already saved keep their text and digests, and what is
// read is the double strtod gives, for texts a writer makes and for texts made to be hard.
#include "records/JsonNumber.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using records::AppendJsonNumber;
using records::ReadJsonNumber;

// The number is appended to whatever the string already holds, so a fresh string is needed to get
// its text alone.
std::string Written(double value) {
    std::string text;
    AppendJsonNumber(text, value);
    return text;
}

// The longest text this format gives is 24 characters, as in -2.2250738585072014e-308, so 40 bytes
// leave room for it and the closing NUL. printf takes its decimal point from the locale, so the
// comparison holds only while the locale uses a point.
std::string Printed(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// Comparing bits tells -0.0 from 0.0, which == calls equal.
std::uint64_t Bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

// Doubles of every exponent, and the ones at the edges of the format.
std::vector<double> Doubles(int random) {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1.0,
                                  0.1,
                                  1.0 / 3,
                                  2.3283064365386963e-10,
                                  0.9999999997671694,
                                  1e16,
                                  1e17,
                                  1e-4,
                                  9.9999999999999991e-5,
                                  123456.5,
                                  9007199254740993.0,
                                  std::numeric_limits<double>::denorm_min(),
                                  -std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::min(),
                                  std::nextafter(std::numeric_limits<double>::min(), 0.0),
                                  std::numeric_limits<double>::max(),
                                  -std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::epsilon()};
    // Exactly halfway at the 17th digit: a 15-digit whole number and eighths.
    std::mt19937_64 random64(20270104);
    // From 10^14 to just under 10^15 a double can hold eighths exactly. Adding .125, .375, .625 or
    // .875 to 15 digits gives 18, the last of them a 5, so rounding to 17 is a true tie: .125 lies
    // midway between .12 and .13. A writer that worked from an approximation could break such ties
    // differently from printf.
    for (int i = 0; i < 200; ++i) {
        const auto whole =
            static_cast<double>(100'000'000'000'000 + random64() % 900'000'000'000'000);
        values.push_back(whole + static_cast<double>(1 + 2 * (i % 4)) / 8);
    }
    // Random bits taken as a double spread the values over the exponents, where random fractions
    // would crowd near 1. Patterns that mean infinity or NaN are dropped, so the list is a little
    // shorter than twice the number asked for plus the fixed values. The seed is constant, which
    // makes a failure repeat.
    for (int i = 0; i < random; ++i) {
        const double value = std::bit_cast<double>(random64());
        if (std::isfinite(value)) {
            values.push_back(value);
        }
        // The draws' kind: [0, 1).
        values.push_back(static_cast<double>(random64() >> 11) / 9007199254740992.0);
    }
    return values;
}

TEST(JsonNumberTest, WritingIsPrintfsByteForByte) {
    for (const double value : Doubles(100'000)) {
        ASSERT_EQ(Written(value), Printed(value)) << std::hexfloat << value;
    }
}

// Seventeen significant digits are enough to tell any double from its neighbours, so the round
// trip must be exact to the bit, the sign of zero included.
TEST(JsonNumberTest, WhatIsWrittenReadsBackAsTheSameDouble) {
    for (const double value : Doubles(100'000)) {
        const auto read = ReadJsonNumber(Written(value));
        ASSERT_TRUE(read) << Written(value);
        ASSERT_EQ(Bits(*read), Bits(value)) << Written(value);
    }
}

// JSON has no spelling for these values, so they become null and do not come back as numbers.
TEST(JsonNumberTest, NoInfinityNorNaNIsWritten) {
    EXPECT_EQ(Written(std::numeric_limits<double>::infinity()), "null");
    EXPECT_EQ(Written(-std::numeric_limits<double>::infinity()), "null");
    EXPECT_EQ(Written(std::numeric_limits<double>::quiet_NaN()), "null");
}

// strtod's double, or nothing where it overflows.
std::optional<double> Strtod(const std::string& text) {
    const double value = std::strtod(text.c_str(), nullptr);
    // Only overflow counts as a failure. A result too small for a double stays as the zero or tiny
    // value strtod returns, because the reader accepts such texts too.
    return std::isinf(value) ? std::nullopt : std::optional<double>(value);
}

// First both must agree on whether there is a value, then on its bits. A failed ASSERT leaves only
// this helper, so the calling loop goes on to its next text.
void ExpectStrtods(const std::string& text) {
    const auto ours = ReadJsonNumber(text);
    const auto theirs = Strtod(text);
    ASSERT_EQ(ours.has_value(), theirs.has_value()) << text;
    if (ours) {
        ASSERT_EQ(Bits(*ours), Bits(*theirs)) << text;
    }
}

TEST(JsonNumberTest, ReadingIsStrtodsForTextsMadeToBeHard) {
    std::mt19937_64 random(4);
    // `count` digits, the first not 0 when `leading`.
    const auto digits = [&](int count, bool leading) {
        std::string text;
        for (int i = 0; i < count; ++i) {
            const bool nonzero = leading && i == 0;
            text += static_cast<char>(nonzero ? '1' + random() % 9 : '0' + random() % 10);
        }
        return text;
    };
    // Any number of digits, anywhere around the point, with any exponent a double can reach.
    for (int i = 0; i < 100'000; ++i) {
        // One text in a hundred gets 20 to 1219 digits, far more than a double can hold; the rest
        // get 1 to 25.
        const int count = i % 100 == 0 ? 20 + static_cast<int>(random() % 1200)
                                       : 1 + static_cast<int>(random() % 25);
        std::string text = random() % 2 ? "-" : "";
        if (random() % 3 == 0) {
            text += "0." + std::string(random() % 30, '0') + digits(count, false);
        } else {
            // At least one digit stands before the point, and the point is left out when no digit
            // would follow it, since JSON refuses "12." although strtod takes it.
            const auto whole = 1 + random() % static_cast<unsigned>(count);
            const std::string all = digits(count, true);
            text += all.substr(0, whole);
            if (whole < all.size()) {
                text += "." + all.substr(whole);
            }
        }
        if (random() % 2) {
            text += (random() % 2 ? "e" : "E") + std::string(random() % 2 ? "-" : "+") +
                    std::to_string(random() % 340);
        }
        ExpectStrtods(text);
    }
    // Halfway between two doubles, exactly and by the least bit more or less, in the digits
    // kept or only past them.
    for (const double value : Doubles(20'000)) {
        const double next =
            std::nextafter(std::fabs(value), std::numeric_limits<double>::infinity());
        // The largest double has no finite neighbour above it, so it has no halfway point to test.
        if (!std::isfinite(next)) {
            continue;
        }
        // A point midway between two neighbouring doubles needs one bit more than a double has, so
        // this relies on a long double with a wider significand.
        const long double halfway = (static_cast<long double>(std::fabs(value)) + next) / 2;
        char exact[1200];
        // The precision is more than the digits such a value has, so it is printed without
        // rounding, and %g drops the zeros at the end.
        std::snprintf(exact, sizeof exact, "%.1100Lg", halfway);
        std::string text = exact;
        ExpectStrtods(text);
        const auto e = text.find('e');
        const std::string mantissa = text.substr(0, e);
        const std::string exponent = e == std::string::npos ? "" : text.substr(e);
        const std::string point = mantissa.find('.') == std::string::npos ? "." : "";
        // The first text is slightly above halfway; the next hides the same excess behind 900
        // zeros, where a reader that cuts off long digits without noting the rest would still see
        // a tie. The point is added only if the mantissa has none.
        ExpectStrtods(mantissa + point + "0001" + exponent);
        ExpectStrtods(mantissa + point + std::string(900, '0') + "1" + exponent);
        // Less: the last digit one lower (the exact halfway ends in 5).
        if (std::string below = mantissa; below.back() > '0') {
            --below.back();
            ExpectStrtods(below + exponent);
            ExpectStrtods(below + point + std::string(900, '9') + exponent);
        }
    }
}

TEST(JsonNumberTest, WholeNumbersAreReadAsTheirNearestDouble) {
    std::mt19937_64 random(5);
    for (int i = 0; i < 100'000; ++i) {
        // A shift of 0 to 63 bits gives whole numbers of many lengths, not mostly the longest
        // ones.
        const auto whole = static_cast<std::int64_t>(random() >> (random() % 64));
        const std::int64_t value = i % 2 ? -whole : whole;
        const auto read = ReadJsonNumber(std::to_string(value));
        ASSERT_TRUE(read);
        // The cast rounds to the nearest double, as the reader must: 9007199254740993 becomes
        // 9007199254740992.
        ASSERT_EQ(*read, static_cast<double>(value)) << value;
    }
}

TEST(JsonNumberTest, ExtremesAreReadAsStrtodReadsThem) {
    // Several texts sit close on both sides of a limit: 2.4703282292062327e-324 falls to zero
    // while ...328e-324 rises to the smallest double, and 1.7976931348623158e308 is still the
    // largest one while ...159e308 overflows. The exponents of many digits would not fit an
    // ordinary integer, and with a zero in front even those must give zero.
    for (const char* text : {"0",
                             "-0",
                             "0.0",
                             "-0.0",
                             "0e999999999999",
                             "1e-400",
                             "-1e-400",
                             "2.4703282292062327e-324",
                             "2.4703282292062328e-324",
                             "4.9406564584124654e-324",
                             "2.2250738585072011e-308",
                             "2.2250738585072014e-308",
                             "1.7976931348623157e308",
                             "1.7976931348623158e308",
                             "1.7976931348623159e308",
                             "1e309",
                             "-1e309",
                             "1e99999999999999999999",
                             "9007199254740993",
                             "18446744073709551615",
                             "18446744073709551616",
                             "123456789012345678901234567890",
                             "0.000000000000000000000000000000000000000000001e45"}) {
        ExpectStrtods(text);
    }
    EXPECT_TRUE(std::signbit(*ReadJsonNumber("-0")));
    EXPECT_TRUE(std::signbit(*ReadJsonNumber("-1e-400")));
    EXPECT_FALSE(std::signbit(*ReadJsonNumber("0.0")));
}

} // namespace

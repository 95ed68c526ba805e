// The numbers of the records' fixed fields: the same characters printf writes for them, at
// every width, sign and extreme, added after what the text holds already.
#include "records/NumberFields.h"

#include <climits>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

using records::AppendDecimal;
using records::AppendHex;
using records::HexCase;

// The text starts with "<", so each expected field also shows that appending keeps what was there;
// a function that cleared the text first would fail in each row.
std::string Decimal(long long value, int width) {
    std::string text = "<";
    AppendDecimal(text, value, width);
    return text;
}

std::string Hex(unsigned long long value, int width, HexCase letters) {
    std::string text = "<";
    AppendHex(text, value, width, letters);
    return text;
}

// The width is a least width and counts the minus sign: -5 at width 3 gives "-05", at width 2 just
// "-5". Zeros go between sign and digits, a longer number is never cut (123 at width 2), and a
// width of 0 or -3 pads nothing.
TEST(NumberFields, DecimalTable) {
    const struct {
        long long value;
        int width;
        const char* field;
    } cases[] = {
        {0, 1, "<0"},
        {0, 2, "<00"},
        {7, 2, "<07"},
        {42, 2, "<42"},
        {123, 2, "<123"},
        {2025, 4, "<2025"},
        {99, 4, "<0099"},
        {-5, 1, "<-5"},
        {-5, 2, "<-5"},
        {-5, 3, "<-05"},
        {-1234, 4, "<-1234"},
        {-12, 6, "<-00012"},
        {5, 0, "<5"},
        {5, -3, "<5"},
        {INT_MIN, 2, "<-2147483648"},
        {INT_MAX, 12, "<002147483647"},
        {LLONG_MIN, 1, "<-9223372036854775808"},
        {LLONG_MIN, 21, "<-09223372036854775808"},
        {LLONG_MAX, 1, "<9223372036854775807"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Decimal(c.value, c.width), c.field) << c.value << " width " << c.width;
    }
    // The minus already in the text belongs to what came before, so -7 adds its own sign and no
    // padding when no width is given.
    std::string text = "-";
    AppendDecimal(text, -7);
    EXPECT_EQ(text, "--7");
}

// Digits beyond the width are kept: 0x10ffff at width 4 still has six. ULLONG_MAX has sixteen
// digits, so width 18 puts two zeros in front.
TEST(NumberFields, HexTable) {
    const struct {
        unsigned long long value;
        int width;
        HexCase letters;
        const char* field;
    } cases[] = {
        {0, 2, HexCase::Lower, "<00"},
        {0x0a, 2, HexCase::Lower, "<0a"},
        {0x0a, 2, HexCase::Upper, "<0A"},
        {0xff, 2, HexCase::Lower, "<ff"},
        {0xff, 2, HexCase::Upper, "<FF"},
        {0x7f, 4, HexCase::Lower, "<007f"},
        {0x200b, 4, HexCase::Lower, "<200b"},
        {0xfeff, 4, HexCase::Upper, "<FEFF"},
        {0x10ffff, 4, HexCase::Lower, "<10ffff"},
        {0xabc, 0, HexCase::Lower, "<abc"},
        {ULLONG_MAX, 2, HexCase::Lower, "<ffffffffffffffff"},
        {ULLONG_MAX, 18, HexCase::Upper, "<00FFFFFFFFFFFFFFFF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Hex(c.value, c.width, c.letters), c.field) << c.value << " width " << c.width;
    }
}

// Against the C library itself over a spread of values, widths and signs.
TEST(NumberFields, WriteWhatPrintfWrites) {
    // LLONG_MIN has no positive counterpart in long long, so code that simply negates a negative
    // value overflows there; LLONG_MIN + 1 is the nearest value that can be negated.
    const long long values[] = {0,
                                1,
                                -1,
                                9,
                                10,
                                -10,
                                59,
                                60,
                                3599,
                                -3600,
                                86399,
                                1900,
                                INT_MIN,
                                INT_MAX,
                                LLONG_MIN,
                                LLONG_MAX,
                                LLONG_MIN + 1,
                                1LL << 40,
                                -(1LL << 40)};
    for (const long long value : values) {
        // Width 24 goes past the longest field of either kind, the 20 characters of LLONG_MIN and
        // sixteen hex digits, so each value is also tried with padding.
        for (int width = 0; width <= 24; ++width) {
            char decimal[64];
            std::snprintf(decimal, sizeof decimal, "<%0*lld", width, value);
            EXPECT_EQ(Decimal(value, width), decimal) << value << " width " << width;
            // The conversion is modulo 2^64, so -1 becomes sixteen f's, and it gives %llx the
            // unsigned type it requires.
            const auto bits = static_cast<unsigned long long>(value);
            char lower[64];
            std::snprintf(lower, sizeof lower, "<%0*llx", width, bits);
            EXPECT_EQ(Hex(bits, width, HexCase::Lower), lower) << value << " width " << width;
            char upper[64];
            std::snprintf(upper, sizeof upper, "<%0*llX", width, bits);
            EXPECT_EQ(Hex(bits, width, HexCase::Upper), upper) << value << " width " << width;
        }
    }
}

// std::tm counts years from 1900 and months from 0, so January 2025 is stored as 125 and 0. The
// fields are not normalised through mktime, which lets second 60 and year -5 reach the formatter
// as they are.
std::tm Local(int year, int month, int day, int hour, int minute, int second) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    return local;
}

// The year is padded to four characters with its sign counted, so -5 becomes "-005", while 11900
// keeps its five digits.
TEST(NumberFields, DateAndTimeAsPrintfWritesThem) {
    const struct {
        std::tm local;
        const char* text;
    } cases[] = {
        {Local(2025, 1, 2, 3, 4, 5), "2025-01-02T03:04:05"},
        {Local(1999, 12, 31, 23, 59, 60), "1999-12-31T23:59:60"},
        {Local(0, 1, 1, 0, 0, 0), "0000-01-01T00:00:00"},
        {Local(-5, 1, 1, 0, 0, 0), "-005-01-01T00:00:00"},
        {Local(11900, 1, 1, 0, 0, 0), "11900-01-01T00:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(records::DateAndTime(c.local, "--T::"), c.text);
    }
    // The second argument holds the five separators in the order they stand between the six
    // fields.
    EXPECT_EQ(records::DateAndTime(cases[0].local, "--_--"), "2025-01-02_03-04-05");
}

} // namespace

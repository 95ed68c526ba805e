// The class table orders attempts by their time stamps, read from files students hand in: a
// stamp is read exactly as sscanf's "%4d-%2d-%2dT%2d:%2d:%2d%c%2d:%2d" read it, odd ones too.
#include "records/ClassTable.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using records::TimeStampSeconds;

// The fields as sscanf reads them, checked as the table checks them, written out again in
// plain digits; nothing when sscanf or the checks refuse the stamp.
std::optional<std::string> PlainAsSscanfReadsIt(const std::string& stamp) {
    int year, month, day, hour, minute, second, offsetHours, offsetMinutes;
    char sign;
    int used = 0;
    // The count is 9 only when every field was read, as %n is not counted; a smaller count ends
    // the condition before an unset field is looked at. Comparing `used` with the size refuses
    // trailing text and NUL bytes: with a NUL after "+05:30", sscanf stops at 25 while the size is
    // 26. Hours, minutes, seconds and offsets have no lower bound, so "T-1:-5:-9" passes with
    // negative fields.
    if (std::sscanf(stamp.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%2d:%2d%n", &year, &month, &day, &hour,
                    &minute, &second, &sign, &offsetHours, &offsetMinutes, &used) != 9 ||
        static_cast<std::size_t>(used) != stamp.size() || (sign != '+' && sign != '-') ||
        month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60 ||
        offsetHours > 23 || offsetMinutes > 59) {
        return std::nullopt;
    }
    char plain[128];
    // The widths in the scan keep the year to four characters and the other numbers to two, so the
    // result has 25 characters: "202-03-14T1:5:5+5:3" becomes "0202-03-14T01:05:05+05:03".
    std::snprintf(plain, sizeof plain, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", year, month, day,
                  hour, minute, second, sign, offsetHours, offsetMinutes);
    return plain;
}

// Compares acceptance first, then the value against the one TimeStampSeconds gives for the plain
// form. Both values come from the same function, so the fixed numbers in the first test are what
// pin the arithmetic. A failed ASSERT leaves only this helper, and the callers' loops go on.
void ExpectReadAsSscanfReadsIt(const std::string& stamp) {
    const auto plain = PlainAsSscanfReadsIt(stamp);
    const auto seconds = TimeStampSeconds(stamp);
    ASSERT_EQ(seconds.has_value(), plain.has_value()) << '"' << stamp << '"';
    if (plain) {
        EXPECT_EQ(seconds, TimeStampSeconds(*plain)) << '"' << stamp << "\" as " << *plain;
    }
}

TEST(TimeStampSeconds, PlainStampsCountFromTheEpochInUtc) {
    EXPECT_EQ(TimeStampSeconds("1970-01-01T00:00:00+00:00"), 0);
    // 11:56:53 less 5:30 and, below, 02:56:53 plus 3:30 are both 06:26:53 UTC, hence one number
    // for both.
    EXPECT_EQ(TimeStampSeconds("2024-03-14T11:56:53+05:30"), 1710397613);
    EXPECT_EQ(TimeStampSeconds("2024-03-14T02:56:53-03:30"), 1710397613);
    EXPECT_EQ(TimeStampSeconds("0001-01-01T00:00:00+00:00"), -62135596800);
    // Second 60 is accepted and runs over into the next minute, here midnight of 1 March.
    EXPECT_EQ(TimeStampSeconds("2024-02-29T23:59:60+00:00"), 1709251200);
    EXPECT_EQ(TimeStampSeconds(""), std::nullopt);
}

TEST(TimeStampSeconds, OddStampsReadAsSscanfReadsThem) {
    // No results are listed, since sscanf decides each one. In "11:56:5305:30" it reads nine
    // fields with '0' as the sign, so only the sign check refuses it.
    const char* const odd[] = {
        " 2024-03-14T11:56:53+05:30",
        "2024- 3-14T11:56:53+05:30",
        "2024-+3-14T11:56:53+05:30",
        "2024--3-14T11:56:53+05:30",
        "-999-03-14T11:56:53+05:30",
        "+999-03-14T11:56:53+05:30",
        "20240-03-14T11:56:53+05:30",
        "202-03-14T1:5:5+5:3",
        "2024-03-14T-1:-5:-9+-5:-3",
        "2024-03-14T11:56:53 05:30",
        "2024-03-14T11:56:53+ 5:30",
        "2024-03-14T11:56:53+05: 30",
        "2024-03-14T11:56:53+05:30 ",
        "2024-03-14T11:56:53+05:3x",
        "2024-03-14T11:56:53+05",
        "2024-03-14T11:56:53",
        "2024-03-14 11:56:53+05:30",
        "2024-03-14T11:56:53Z",
        "2024-13-14T11:56:53+05:30",
        "2024-00-14T11:56:53+05:30",
        "2024-03-32T11:56:53+05:30",
        "2024-03-14T24:56:53+05:30",
        "2024-03-14T11:60:53+05:30",
        "2024-03-14T11:56:61+05:30",
        "2024-03-14T11:56:53+24:00",
        "2024-03-14T11:56:53+05:60",
        "\t\n\v\f\r2024-03-14T1:2:3-4:5",
        "2024-03-14T11:56:53\t05:30",
        "+-24-03-14T11:56:53+05:30",
        "- 24-03-14T11:56:53+05:30",
        "2024-03-14T11:56:5305:30",
        "x2024-03-14T11:56:53+05:30",
        "-",
        "2024",
        "2024-",
        "2024-03-14T11:56:53-",
    };
    for (const char* stamp : odd) {
        ExpectReadAsSscanfReadsIt(stamp);
    }
    // A NUL byte, where sscanf saw the end of the text.
    using namespace std::string_literals;
    // The s suffix keeps the bytes after the NUL; a plain literal would be cut there when turned
    // into a string.
    ExpectReadAsSscanfReadsIt("2024-03-14T11:56:53\0+05:30"s);
    ExpectReadAsSscanfReadsIt("2024-03-14T11:56:53+05:30\0"s);
    ExpectReadAsSscanfReadsIt("2024-03-14T11:56:53+05:\0"s);
}

// Every character of a stamp replaced, dropped or doubled.
TEST(TimeStampSeconds, EveryOneCharacterChangeReadAsSscanfReadsIt) {
    const std::string stamp = "2024-03-14T11:56:53+05:30";
    // The length 11 covers the listed characters, and the NUL is appended as a twelfth.
    const std::string replacements = std::string(" \t+-0159:Tx", 11) + '\0';
    for (std::size_t i = 0; i < stamp.size(); ++i) {
        for (const char c : replacements) {
            std::string changed = stamp;
            changed[i] = c;
            ExpectReadAsSscanfReadsIt(changed);
        }
        ExpectReadAsSscanfReadsIt(stamp.substr(0, i) + stamp.substr(i + 1));
        // Both parts contain character i, which doubles it; the line above leaves it out of both.
        ExpectReadAsSscanfReadsIt(stamp.substr(0, i + 1) + stamp.substr(i));
        ExpectReadAsSscanfReadsIt(stamp.substr(0, i) + " " + stamp.substr(i));
    }
}

} // namespace

// The records' reader against nlohmann's, which the trainers used before it: the same texts
// accepted with the same values, and the same refused for the same reason at the same byte,
// so that a record is judged and reported as it was.
#include "records/Json.h"
#include "records/tests/support/NlohmannReading.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using records::DifferenceFromNlohmann;
using records::Message;
using records::ParseJson;

// The text is a std::string, not a C string, because one of the cases holds a NUL byte and its
// length must be kept.
struct Case {
    std::string text;
    const char* code; // ParseJson's, "" for a text accepted
};

// Repeats the opening and the closing the same number of times around the inner text: depth 2 with
// "[", "x" and "]" gives [[x]]. An opening may itself hold more than one level, as "[{" does, so
// the levels reached can be a multiple of depth.
std::string Nested(int depth, const std::string& open, const std::string& inner,
                   const std::string& close) {
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += open;
    }
    text += inner;
    for (int i = 0; i < depth; ++i) {
        text += close;
    }
    return text;
}

// The expected codes fix which fault wins when a text has more than one. Depth is refused on the
// way in: 33 openings of six bytes make 66 levels, past the bound of 64, so the x after them is
// never the reason given. A repeated name is refused only at the closing brace: without that brace
// the text is a syntax error, and with it the repeat is reported even if an x follows.
std::vector<Case> Cases() {
    // Numbers too large for a double are refused with a code of their own, but those too small are
    // accepted: 1e309 fails and 1e-400 passes. The range matters only where a number may stand, so
    // in "[1 1e999]" the missing comma is the fault reported. Cases with bytes outside ASCII sit
    // on both sides of the limits of UTF-8, such as the highest code point, f4 8f bf bf, accepted,
    // and the next one, f4 90 80 80, refused.
    std::vector<Case> cases = {
        // Where a value, a key, a separator or the end is wanted and something else comes.
        {"", "json-syntax"},
        {" \t\r\n", "json-syntax"},
        {"[", "json-syntax"},
        {"{", "json-syntax"},
        {"[1", "json-syntax"},
        {"[1,", "json-syntax"},
        {"{\"a\"", "json-syntax"},
        {"{\"a\":", "json-syntax"},
        {"{\"a\":1", "json-syntax"},
        {"{\"a\":1,", "json-syntax"},
        {"[1,]", "json-syntax"},
        {"{\"a\":1,}", "json-syntax"},
        {"[,1]", "json-syntax"},
        {"{,}", "json-syntax"},
        {"{\"a\" 1}", "json-syntax"},
        {"{a:1}", "json-syntax"},
        {"{1:2}", "json-syntax"},
        {"{\"a\":1 \"b\":2}", "json-syntax"},
        {"{\"a\"::1}", "json-syntax"},
        {"[1 2]", "json-syntax"},
        {"[1:2]", "json-syntax"},
        {"[\"a\" \"b\"]", "json-syntax"},
        {"]", "json-syntax"},
        {"}", "json-syntax"},
        {":", "json-syntax"},
        {",", "json-syntax"},
        {"[1]]", "json-syntax"},
        {"[1] [2]", "json-syntax"},
        {"1 2", "json-syntax"},
        {"{} x", "json-syntax"},
        // Literals.
        {"tru", "json-syntax"},
        {"trux", "json-syntax"},
        {"truex", "json-syntax"},
        {"nul", "json-syntax"},
        {"True", "json-syntax"},
        {"NaN", "json-syntax"},
        {"[Infinity]", "json-syntax"},
        {"[-Infinity]", "json-syntax"},
        {"undefined", "json-syntax"},
        {"[true,false,null]", ""},
        // Numbers.
        {"01", "json-syntax"},
        {"[01]", "json-syntax"},
        {"-01", "json-syntax"},
        {"00", "json-syntax"},
        {"1.", "json-syntax"},
        {"[1.]", "json-syntax"},
        {".5", "json-syntax"},
        {"-", "json-syntax"},
        {"-a", "json-syntax"},
        {"--1", "json-syntax"},
        {"-.5", "json-syntax"},
        {"+1", "json-syntax"},
        {"1e", "json-syntax"},
        {"1e+", "json-syntax"},
        {"1E-", "json-syntax"},
        {"[1ex]", "json-syntax"},
        {"1.e5", "json-syntax"},
        {"0x10", "json-syntax"},
        {"1.5e3.2", "json-syntax"},
        {"1e5e5", "json-syntax"},
        {"1e309", "json-number-range"},
        {"-1e309", "json-number-range"},
        {"[1e999]", "json-number-range"},
        {"[1 1e999]", "json-syntax"},
        {"1" + std::string(400, '0'), "json-number-range"},
        {"0", ""},
        {"-0", ""},
        {"-0.0", ""},
        {"0e-5", ""},
        {"1e-400", ""},
        {"-1e-400", ""},
        {"4.9406564584124654e-324", ""},
        {"2.4703282292062327e-324", ""},
        {"2.2250738585072011e-308", ""},
        {"2.2250738585072014e-308", ""},
        {"1.7976931348623157e308", ""},
        {"1.7976931348623158e+308", ""},
        {"0.1", ""},
        {"0.30000000000000004", ""},
        {"[0.076308291172608733,0.22733907494693995,2.3283064365386963e-10]", ""},
        {"9007199254740993", ""},
        {"18446744073709551615", ""},
        {"18446744073709551616", ""},
        {"-9223372036854775808", ""},
        {"-9223372036854775809", ""},
        {"123456789012345678901234567890e-10", ""},
        {"1E5", ""},
        {"1e+5", ""},
        {"0." + std::string(1000, '3'), ""},
        {"[1,2.5,-3e2,4E-2]", ""},
        // Strings and their escapes.
        {"\"abc", "json-syntax"},
        {"\"\\", "json-syntax"},
        {"\"\\x\"", "json-syntax"},
        {"\"\\U0041\"", "json-syntax"},
        {"\"\\u12\"", "json-syntax"},
        {"\"\\u12g4\"", "json-syntax"},
        {"\"\\u004", "json-syntax"},
        {"\"\\uD800\"", "json-syntax"},
        {"\"\\ud800x\"", "json-syntax"},
        {"\"\\ud800\\x\"", "json-syntax"},
        {"\"\\ud800\\u0041\"", "json-syntax"},
        {"\"\\ud800\\ud800\"", "json-syntax"},
        {"\"\\ud800\\ue000\"", "json-syntax"},
        {"\"\\ud800\\udc0\"", "json-syntax"},
        {"\"\\udc00\"", "json-syntax"},
        {"\"\\uDFFF\\uD800\"", "json-syntax"},
        {"\"a\nb\"", "json-syntax"},
        {"\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"", ""},
        {"\"\\u0041\\u00e9\\u4E2D\\u0000\"", ""},
        {"\"\\ud83d\\ude00\\uD834\\uDD1E\\uDBFF\\uDFFF\"", ""},
        {"\"\x7f\"", ""},
        {"\"\"", ""},
        // UTF-8 in strings: the first byte that cannot stand where it does.
        {"\"\xff\"", "json-syntax"},
        {"\"\x80\"", "json-syntax"},
        {"\"\xc0\xaf\"", "json-syntax"},
        {"\"\xc1\xbf\"", "json-syntax"},
        {"\"\xc2\"", "json-syntax"},
        {"\"\xc2\x7f\"", "json-syntax"},
        {"\"\xe0\x80\x80\"", "json-syntax"},
        {"\"\xe0\xa0\"", "json-syntax"},
        {"\"\xe2\x82", "json-syntax"},
        {"\"\xed\xa0\x80\"", "json-syntax"},
        {"\"\xf0\x8f\xbf\xbf\"", "json-syntax"},
        {"\"\xf4\x90\x80\x80\"", "json-syntax"},
        {"\"\xf5\x80\x80\x80\"", "json-syntax"},
        {"\"\xc2\x80\xdf\xbf\xe0\xa0\x80\xed\x9f\xbf\xee\x80\x80\xef\xbf\xbf\"", ""},
        {"\"\xf0\x90\x80\x80\xf3\xbf\xbf\xbf\xf4\x8f\xbf\xbf\"", ""},
        {"\"Иванов И.\"", ""},
        // A byte order mark only first, and only whole.
        {"\xef\xbb\xbf[1]", ""},
        {"\xef\xbb[1]", "json-syntax"},
        {"\xef[1]", "json-syntax"},
        {"\xef", "json-syntax"},
        {"\xef\xbb\xbf", "json-syntax"},
        {"[1]\xef\xbb\xbf", "json-syntax"},
        {" \xef\xbb\xbf[1]", "json-syntax"},
        // White space is JSON's four, and nothing else is skipped.
        {" \t\r\n[ 1 , 2 ]\n", ""},
        {"[1]\f", "json-syntax"},
        {"[1]\x01", "json-syntax"},
        {"\x01", "json-syntax"},
        {"[\x7f]", "json-syntax"},
        {"[1] // note", "json-syntax"},
        {"/* note */ [1]", "json-syntax"},
        {"[1,/**/2]", "json-syntax"},
        // Top-level values of every kind.
        {"1", ""},
        {"\"a\"", ""},
        {"true", ""},
        {"null", ""},
        {"{}", ""},
        {"[]", ""},
        // Nesting: at the bound, one past it, and past it with a fault after.
        {Nested(64, "[", "", "]"), ""},
        {Nested(65, "[", "", "]"), "json-too-deep"},
        {Nested(64, "{\"a\":", "1", "}"), ""},
        {Nested(65, "{\"a\":", "1", "}"), "json-too-deep"},
        {Nested(32, "[{\"a\":", "1", "}]"), ""},
        {Nested(33, "[{\"a\":", "1", "}]").substr(0, 33 * 6) + "x", "json-too-deep"},
        {Nested(64, "[", "x", "]"), "json-syntax"},
        {Nested(100, "[", "", "]"), "json-too-deep"},
        // Members named twice: found where the object ends, whatever comes later.
        {"{\"a\":1,\"a\":2}", "json-member-twice"},
        {"{\"a\":1,\"b\":{\"c\":1,\"c\":2}}", "json-member-twice"},
        {"{\"a\":{},\"a\":{}}", "json-member-twice"},
        {"{\"\":1,\"\":2}", "json-member-twice"},
        {"{\"a\":1,\"\\u0061\":2}", "json-member-twice"},
        {"{\"a\":1,\"a\":2}x", "json-member-twice"},
        {"[{\"a\":1,\"a\":2},]", "json-member-twice"},
        {"{\"a\":1,\"a\":2", "json-syntax"},
        {"{\"a\":1,\"A\":2,\"b\":{\"a\":3}}", ""},
    };
    // A control character may not stand raw inside a string, so 0x01 to 0x1f are tried one by one
    // between two letters. Zero is added apart, below.
    for (int c = 1; c < 0x20; ++c) {
        cases.push_back({"[\"a" + std::string(1, static_cast<char>(c)) + "b\"]", "json-syntax"});
    }
    // The length is given because a plain C string would end at the NUL and leave only the three
    // bytes before it. The seven are the bracket, the quote, a, NUL, b, the quote and the bracket.
    cases.push_back({std::string("[\"a\0b\"]", 7), "json-syntax"});
    return cases;
}

// Two checks that cover each other: the first compares our reader with nlohmann's and expects no
// difference to be described, the second holds ours to the code listed in the case. Without the
// second, a change that moved both readers together would go unseen. A new case therefore needs
// its code worked out, not only the agreement of the two.
TEST(JsonNlohmannTest, EveryTrickyTextIsReadAsNlohmannReadIt) {
    for (const Case& c : Cases()) {
        EXPECT_EQ(DifferenceFromNlohmann(c.text), "") << c.text;
        Message error;
        // The error's code is looked at only after a refusal. For an accepted text the comparison
        // uses an empty code, so the test does not depend on what the reader leaves in the message
        // on success.
        const bool accepted = ParseJson(c.text, error).has_value();
        EXPECT_EQ(accepted ? "" : error.code, c.code) << c.text;
    }
}

TEST(JsonNlohmannTest, ARefusalSaysWhereAndWhy) {
    // The number in the message is the place of the offending byte, counted from 1: in "[1,]" the
    // bracket is the fourth byte, and in the second case the 2 found instead of a colon is the
    // twelfth. Inside a string it is the bad character itself, here the tab at 4. When the text
    // simply stops, it is one past the end, so "[1" of two bytes gives 3.
    const struct {
        std::string text;
        Message error;
    } cases[] = {
        {"[1,]",
         {"json-syntax",
          {4},
          {"syntax error while parsing value - unexpected ']'; expected '[', '{', or a literal"}}},
        {"{\"a\":1,\"b\" 2}",
         {"json-syntax",
          {12},
          {"syntax error while parsing object separator - unexpected number literal; expected "
           "':'"}}},
        {"[\"a\tb\"]",
         {"json-syntax",
          {4},
          {"syntax error while parsing value - invalid string: control character U+0009 (HT) "
           "must be escaped to \\u0009 or \\t"}}},
        {"[1",
         {"json-syntax",
          {3},
          {"syntax error while parsing array - unexpected end of input; expected ']'"}}},
    };
    for (const auto& c : cases) {
        Message error;
        EXPECT_FALSE(ParseJson(c.text, error));
        // The whole message is compared, code, place and wording together, so rewording a reason
        // in the reader breaks this test even where the code stays the same.
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// nlohmann took a NUL byte for the end of the text and read no further: a record with bytes
// after it was read as if they were not there. They are JSON's no more than any other byte.
TEST(JsonNlohmannTest, ANulByteIsNoEndOfTheText) {
    // The explicit lengths keep the NUL bytes and what follows them in the strings. The first two
    // hold a complete value before the NUL, so a reader that stopped there would accept them; the
    // others put the NUL inside an array and alone. These texts are not compared with nlohmann's
    // reading, since here the two are meant to differ.
    for (const std::string& text : {std::string("[1]\0", 4), std::string("{}\0{\"x\"", 7),
                                    std::string("[1\0]", 4), std::string("\0", 1)}) {
        Message error;
        EXPECT_FALSE(ParseJson(text, error));
        EXPECT_EQ(error.code, "json-syntax");
    }
}

} // namespace

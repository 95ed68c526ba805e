// The record format's reader and writer: what is written reads back exactly, and text a
// student could have edited by hand is refused, not misread.
#include "records/Json.h"

#include "records/CheckWords.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

using records::JsonValue;
using records::JsonWriter;
using records::ParseJson;

TEST(JsonTest, WrittenValuesReadBackExactly) {
    const double draws[] = {0.0, 0.9999999997671694, 1.0 / 3, 2.3283064365386963e-10};
    JsonWriter out;
    // The name holds a quote, a backslash, a newline and a tab, which need escaping, beside
    // Cyrillic letters, so both kinds must survive the trip in one string.
    out.BeginObject().Key("name").String("Иванов \"И.\"\\\n\t").Key("draws").BeginArray();
    for (const double d : draws) {
        out.Number(d);
    }
    out.EndArray().Key("n").Integer(-42).Key("ok").Boolean(true).EndObject();
    records::Message error;
    const auto value = ParseJson(out.Text(), error);
    ASSERT_TRUE(value) << error << " in " << out.Text();
    EXPECT_EQ(value->Find("name")->text, "Иванов \"И.\"\\\n\t");
    ASSERT_EQ(value->Find("draws")->items.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        // Compared with ==, not within a tolerance: a draw that came back off by one bit would
        // fail here.
        EXPECT_EQ(value->Find("draws")->items[i].number, draws[i]);
    }
    EXPECT_EQ(value->Find("n")->Integer(-100, 100), -42);
    EXPECT_TRUE(value->Find("ok")->boolean);
}

TEST(JsonTest, NumbersIgnoreTheLocale) {
    // A locale with a decimal comma, built for the test where the system has none.
    const auto directory =
        std::filesystem::temp_directory_path() / ("records-locale-" + std::to_string(getpid()));
    // The process id in the name keeps test runs at the same moment out of each other's folder.
    std::filesystem::create_directories(directory);
    const std::string command = "localedef -c -i ru_RU -f UTF-8 '" +
                                (directory / "ru_RU.UTF-8").string() + "' >/dev/null 2>&1";
    // The command's status is ignored on purpose, since setlocale below shows whether there is a
    // usable locale.
    [[maybe_unused]] const int status = std::system(command.c_str());
    // LOCPATH tells the C library where to look for locales, so it must be set before setlocale
    // and is removed straight after, once the locale is loaded.
    setenv("LOCPATH", directory.c_str(), 1);
    const bool commaLocale = std::setlocale(LC_ALL, "ru_RU.UTF-8") != nullptr;
    unsetenv("LOCPATH");
    if (!commaLocale) {
        std::filesystem::remove_all(directory);
        GTEST_SKIP() << "no locale with a decimal comma";
    }
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    JsonWriter out;
    out.BeginArray().Number(0.25).Number(0.015509683638811111).EndArray();
    records::Message error;
    const auto value = ParseJson(out.Text(), error);
    // Writing and reading are both done by now under the comma locale. It is put back before the
    // checks, so a failed one does not leave the comma to later tests.
    std::setlocale(LC_ALL, "C");
    std::filesystem::remove_all(directory);
    EXPECT_EQ(out.Text(), "[0.25,0.015509683638811111]");
    ASSERT_TRUE(value) << error;
    EXPECT_EQ(value->items[0].number, 0.25);
    EXPECT_EQ(value->items[1].number, 0.015509683638811111);
}

// The byte ff can never stand in UTF-8, and c3 wants a continuation byte that "(" is not. Each
// becomes its own U+FFFD, bytes ef bf bd, and the bracket is kept, not swallowed with the broken
// pair.
TEST(JsonTest, InvalidBytesAreWrittenAsReplacementCharacters) {
    JsonWriter out;
    out.String("a\xff\xc3(b");
    EXPECT_EQ(out.Text(), "\"a\xef\xbf\xbd\xef\xbf\xbd(b\"");
}

TEST(JsonTest, EveryControlCharacterIsWrittenEscaped) {
    // A raw control character makes the whole line unreadable to any strict reader.
    for (int code = 0; code < 0x20; ++code) {
        const std::string text = "a" + std::string(1, static_cast<char>(code)) + "b";
        JsonWriter out;
        out.BeginArray().String(text).EndArray();
        // The raw byte must be absent from the output; reading the text back then shows that the
        // escape stands for the same character, NUL included.
        EXPECT_EQ(out.Text().find(static_cast<char>(code)), std::string::npos)
            << "U+" << std::hex << code << " written raw";
        records::Message error;
        const auto value = ParseJson(out.Text(), error);
        ASSERT_TRUE(value) << "U+" << std::hex << code << ": " << error;
        EXPECT_EQ(value->items[0].text, text);
    }
}

TEST(JsonTest, MembersKeepTheirOrderAndATwiceNamedOneIsFoundAmongMany) {
    records::Message error;
    const auto ordered = ParseJson(R"({"b":1,"a":{"d":2,"c":3}})", error);
    ASSERT_TRUE(ordered) << error;
    EXPECT_EQ(ordered->members[0].name, "b");
    EXPECT_EQ(ordered->members[1].value.members[1].name, "c");

    // Comparing 50000 names pair by pair would take about 1.25 billion comparisons, so the size
    // also exercises how repeats are found. The text so far ends in a comma and waits for one more
    // member: "last" makes it valid, and "k123" repeats a name from far back.
    std::string many = "{";
    for (int i = 0; i < 50000; ++i) {
        many += "\"k" + std::to_string(i) + "\":0,";
    }
    EXPECT_TRUE(ParseJson(many + "\"last\":0}", error)) << error;
    EXPECT_FALSE(ParseJson(many + "\"k123\":0}", error));
    EXPECT_EQ(error, records::Message{"json-member-twice"});
}

TEST(JsonTest, EscapesAndSurrogatePairsAreRead) {
    records::Message error;
    // In a raw string the backslashes reach the parser as they are. The pair d83d de00 joins into
    // one code point, 0x10000 + (0x3d << 10) + 0x200 = U+1F600, written as four bytes of UTF-8,
    // and \/ is read as a plain slash.
    const auto value = ParseJson(R"(["\u0418\ud83d\ude00\/"])", error);
    ASSERT_TRUE(value) << error;
    EXPECT_EQ(value->items[0].text, "И\xf0\x9f\x98\x80/");
}

TEST(JsonTest, MalformedTextIsRefused) {
    const std::string cases[] = {
        "",
        "{",
        "{\"a\":1,}",
        "[1,]",
        "[01]",
        "[1.]",
        "[.5]",
        "[1e]",
        "[+1]",
        "[1e999]",
        "{\"a\" 1}",
        "{a:1}",
        "[\"\\x\"]",
        "[\"\\ud800\"]",
        "[\"a\nb\"]",
        "[\"\xff\"]",
        "[\"\xc0\xaf\"]",
        "[\"\xed\xa0\x80\"]",
        "[\"\xf4\x90\x80\x80\"]",
        "[\"\\udc00\"]",
        "[\"a\x1f\"]",
        "[1]\x01",
        "[NaN]",
        "[1,2] // note",
        "[tru]",
        "[1] [2]",
        "{\"a\":1,\"a\":2}",
        std::string(100, '[') + std::string(100, ']'),
    };
    for (const std::string& text : cases) {
        records::Message error;
        EXPECT_FALSE(ParseJson(text, error)) << text;
        // A refusal must also carry a code, since that is what names the reason to whoever reports
        // it.
        EXPECT_FALSE(error.code.empty()) << text;
    }
}

// The value counts, not its spelling: 1e2 is accepted as 100, while 3.5 is not whole and 300 and
// -1 lie outside the range. A refused number gives no value and is not clamped to the nearest
// bound.
TEST(JsonTest, IntegerTakesOnlyWholeNumbersInRange) {
    records::Message error;
    const auto value = ParseJson("[3, 3.5, 300, -1, 1e2]", error);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->items[0].Integer(0, 255), 3);
    EXPECT_FALSE(value->items[1].Integer(0, 255));
    EXPECT_FALSE(value->items[2].Integer(0, 255));
    EXPECT_FALSE(value->items[3].Integer(0, 255));
    EXPECT_EQ(value->items[4].Integer(0, 255), 100);
}

// A record's list is taken only as a list, and only up to its bound.
TEST(JsonTest, FindListTakesOnlyAListWithinItsBound) {
    records::Message error;
    const auto value = records::ParseJson(R"({"two":[1,2],"none":[],"text":"[1,2]"})", error);
    ASSERT_TRUE(value.has_value());
    // The bound is inclusive: two items fit a bound of 2 but not of 1, and an empty list fits 0.
    // The string that looks like a list is refused for its kind, and a missing key gives null in
    // the same way, so a caller cannot tell these refusals apart.
    const struct {
        const char* key;
        std::size_t longest;
        bool found;
    } cases[] = {{"two", 2, true},
                 {"two", 1, false},
                 {"none", 0, true},
                 {"text", 5, false},
                 {"absent", 5, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(value->FindList(c.key, c.longest) != nullptr, c.found)
            << c.key << " at most " << c.longest;
    }
}

} // namespace

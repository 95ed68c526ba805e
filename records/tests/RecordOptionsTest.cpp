// The records' command line: what each form means, and that anything else is refused.
#include "records/RecordOptions.h"

#include <gtest/gtest.h>

namespace {

// The options of a line, or its error.
struct Parsed {
    records::RecordOptions options;
    std::string error;
};
// Both outcomes pass through here, so each call also checks that an error text is set exactly when
// no options come back.
Parsed ParseRecordOptions(const std::vector<std::string_view>& arguments, bool studentOption) {
    Parsed parsed;
    const auto options = records::ParseRecordOptions(arguments, studentOption, parsed.error);
    EXPECT_EQ(options.has_value(), parsed.error.empty());
    // A refused line yields default options rather than a crash on an empty optional, so a test
    // that reads options should also check that error is empty.
    parsed.options = options.value_or(records::RecordOptions{});
    return parsed;
}

TEST(RecordOptionsTest, UnderstoodForms) {
    // Covers both ways to give a value: as the next argument, and after an equals sign.
    auto p = ParseRecordOptions({"--results", "/r", "--student=Иванов"}, true);
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(p.options.results, "/r");
    EXPECT_EQ(p.options.student, "Иванов");
    p = ParseRecordOptions({"--check", "a.jsonl", "b.jsonl"}, true);
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(p.options.checkFiles, (std::vector<std::string>{"a.jsonl", "b.jsonl"}));
    // The value after --csv must not be taken for another file to check, so checkFiles holds "dir"
    // alone.
    p = ParseRecordOptions({"--check", "dir", "--csv", "class.csv"}, true);
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(p.options.checkFiles, (std::vector<std::string>{"dir"}));
    EXPECT_EQ(p.options.csv, "class.csv");
    // In the usage line's own order, and with --csv first.
    for (const auto& line : std::vector<std::vector<std::string_view>>{
             {"--check", "--csv", "class.csv", "a.jsonl", "dir"},
             {"--csv", "class.csv", "--check", "a.jsonl", "dir"}}) {
        p = ParseRecordOptions(line, true);
        EXPECT_EQ(p.error, "");
        EXPECT_EQ(p.options.checkFiles, (std::vector<std::string>{"a.jsonl", "dir"}));
        EXPECT_EQ(p.options.csv, "class.csv");
    }
    EXPECT_TRUE(ParseRecordOptions({"--help"}, true).options.help);
    EXPECT_FALSE(ParseRecordOptions({"--results", "/r"}, true).options.practice);
    p = ParseRecordOptions({"--practice", "--student", "Петров"}, true);
    EXPECT_EQ(p.error, "");
    EXPECT_TRUE(p.options.practice);
    EXPECT_EQ(ParseRecordOptions({}, true).error, "");
}

TEST(RecordOptionsTest, RefusedLines) {
    // Every case needs at least one argument, because the failure message reads line[0]. In
    // {"--check", "--csv", "c.csv"} the last word is the value of --csv, which leaves --check
    // without a file.
    const std::vector<std::vector<std::string_view>> cases = {
        {"--bogus"},
        {"x"},
        {"--results"},
        {"--results="},
        {"--check"},
        {"-r", "/tmp"},
        {"--check", "f", "-x"},
        {"--check", "f", "--results", "/r"},
        {"--help=1"},
        {"--csv", "c.csv"},
        {"--check", "f", "--csv"},
        {"--check", "--csv", "c.csv"},
        {"--practice=1"},
        {"--check", "f", "--practice"},
    };
    for (const auto& line : cases) {
        EXPECT_NE(ParseRecordOptions(line, true).error, "") << line[0];
    }
    // The same form passes above with studentOption true, so the refusal here comes from the flag
    // alone.
    EXPECT_NE(ParseRecordOptions({"--student", "a"}, false).error, "");
}

} // namespace

// The catalog of the check's words: each count takes the form of its noun in either language,
// the language is the locale's, and a text from a record stays visible whatever the words.
#include "records/CheckWords.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using records::Language;
using records::Message;

// The Russian noun is chosen by the last two digits and then the last one: 21 and 101 end in 1 and
// take the singular, yet 11 and 111 do not, and 12 and 14 part from 22 and 4 in the same way.
// English has one exception, 1. The Russian words also group a long number in threes, 300 000,
// where the English ones leave it whole.
TEST(CheckWordsTest, CountsTakeTheFormOfTheirNoun) {
    const std::map<long long, std::pair<std::string, std::string>> forms = {
        {0, {"0 records", "0 записей"}},
        {1, {"1 record", "1 запись"}},
        {2, {"2 records", "2 записи"}},
        {4, {"4 records", "4 записи"}},
        {5, {"5 records", "5 записей"}},
        {11, {"11 records", "11 записей"}},
        {12, {"12 records", "12 записей"}},
        {14, {"14 records", "14 записей"}},
        {21, {"21 records", "21 запись"}},
        {22, {"22 records", "22 записи"}},
        {25, {"25 records", "25 записей"}},
        {101, {"101 records", "101 запись"}},
        {111, {"111 records", "111 записей"}},
        {112, {"112 records", "112 записей"}},
        {300000, {"300000 records", "300 000 записей"}},
    };
    for (const auto& [count, words] : forms) {
        const Message summary{"summary", {count, 0}};
        EXPECT_EQ(records::Words(summary, Language::English), words.first + ", 0 hold");
        EXPECT_EQ(records::Words(summary, Language::Russian), words.second + ", из них 0 сходятся");
    }
    // The verb agrees with the second number, not the first: of 3 records, 1 takes the singular
    // verb and 2 the plural, while the noun stays as 3 requires.
    EXPECT_EQ(records::Words({"summary", {3, 1}}, Language::Russian),
              "3 записи, из них 1 сходится");
    EXPECT_EQ(records::Words({"summary", {3, 2}}, Language::Russian),
              "3 записи, из них 2 сходятся");
}

TEST(CheckWordsTest, RussianInARussianUtf8LocaleElseEnglish) {
    const struct {
        const char* all;
        const char* messages;
        const char* lang;
        Language language;
    } cases[] = {
        {nullptr, nullptr, "ru_RU.UTF-8", Language::Russian},
        {nullptr, nullptr, "ru_RU.utf8", Language::Russian},
        {nullptr, nullptr, "ru_RU.KOI8-R", Language::English},
        {nullptr, nullptr, "en_US.UTF-8", Language::English},
        {nullptr, nullptr, "C.UTF-8", Language::English},
        {nullptr, nullptr, nullptr, Language::English},
        {"C", nullptr, "ru_RU.UTF-8", Language::English},
        {"", "ru_RU.UTF-8", "en_US.UTF-8", Language::Russian},
        {nullptr, "en_GB.UTF-8", "ru_RU.UTF-8", Language::English},
    };
    for (const auto& c : cases) {
        // The lookup is passed in as a function, so the cases never touch the process's real
        // environment. A name other than these three gets null, as an unset variable does.
        const auto environment = [&c](const char* name) -> const char* {
            const std::string key(name);
            return key == "LC_ALL"        ? c.all
                   : key == "LC_MESSAGES" ? c.messages
                   : key == "LANG"        ? c.lang
                                          : nullptr;
        };
        // A null pointer must not be streamed as a C string, so an unset variable is shown as a
        // dash.
        EXPECT_EQ(records::CheckLanguage(environment), c.language)
            << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

TEST(CheckWordsTest, TextsFromARecordStayVisibleInEitherLanguage) {
    // The first text holds an escape byte that would start a terminal command, the second a
    // character that reverses the direction of the text after it. Both must come out spelled in
    // plain characters, while the Cyrillic letters pass unchanged.
    const Message evil{"shared-name", {}, {"Пётр\x1b[2J", "a\xe2\x80\xae, b"}};
    EXPECT_EQ(records::Words(evil, Language::English),
              "NAME UNDER SEVERAL ACCOUNTS: Пётр\\x1b[2J: a\\u202e, b");
    EXPECT_EQ(records::Words(evil, Language::Russian),
              "ИМЯ ПОД НЕСКОЛЬКИМИ УЧЁТНЫМИ ЗАПИСЯМИ: Пётр\\x1b[2J: a\\u202e, b");
    // An end that is no end of ours is shown as it is written, made visible.
    EXPECT_EQ(records::Words({"outcome", {1}, {"verdict\r"}}, Language::Russian),
              "verdict\\x0d, 1 ошибка");
    // A code the catalog does not know is shown as itself, so the reader still sees something.
    EXPECT_EQ(records::Words({"no-such-code"}, Language::Russian), "no-such-code");
}

} // namespace

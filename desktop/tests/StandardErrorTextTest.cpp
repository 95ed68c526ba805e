#include "desktop/StandardErrorText.h"

#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <tuple>

namespace {

// The environment decides, not the locale the program set for itself; and asking leaves the
// program's locale as it was.
TEST(EnvironmentIsUtf8, FollowsTheEnvironmentAndLeavesTheProgramsLocale) {
    const char* saved = std::getenv("LC_ALL");
    const std::string before = saved != nullptr ? saved : "";
    for (const auto& [environment, programs, utf8] :
         {std::tuple{"C", "C.UTF-8", false}, std::tuple{"C.UTF-8", "C", true}}) {
        setenv("LC_ALL", environment, 1);
        std::setlocale(LC_ALL, programs);
        EXPECT_EQ(desktop::EnvironmentIsUtf8(), utf8) << environment;
        EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), programs) << environment;
    }
    if (saved != nullptr) {
        setenv("LC_ALL", before.c_str(), 1);
    } else {
        unsetenv("LC_ALL");
    }
    std::setlocale(LC_ALL, "C");
}

// Kept as it is where the charset shows it; a broken, overlong or surrogate sequence and a C1
// control (which a UTF-8 terminal takes for an escape) written as their bytes.
TEST(ShownOnTerminal, KeepsWhatTheCharsetShowsAndEscapesTheRest) {
    struct Case {
        const char* text;
        bool utf8;
        const char* shown;
    };
    const Case cases[] = {
        {"/home/s/Рез", true, "/home/s/Рез"},
        {"/home/s/Рез", false, "/home/s/\\xd0\\xa0\\xd0\\xb5\\xd0\\xb7"},
        {"a\x1b]0;x\x07\nb", true, "a]0;xb"},
        {"a\xd0 b", true, "a\\xd0 b"},
        {"\xc2\x9b"
         "2J",
         true,
         "\\xc2\\x9b"
         "2J"},
        {"\xe2\x82", true, "\\xe2\\x82"},
        {"\xc0\xaf", true, "\\xc0\\xaf"},
        {"\xed\xa0\x80", true, "\\xed\\xa0\\x80"},
        {"\xf0\x9f\x98\x80", true, "\xf0\x9f\x98\x80"},
    };
    for (const Case& given : cases) {
        EXPECT_EQ(desktop::ShownOnTerminal(given.text, given.utf8), given.shown) << given.text;
    }
}

} // namespace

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

} // namespace

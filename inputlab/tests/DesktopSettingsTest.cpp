// The About box's settings come from inputlab.conf, the user's file before the machine's, key
// by key, as the instructor writes them.
#include "inputlab/toolkit/qt/DesktopSettings.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>

namespace {

namespace fs = std::filesystem;

TEST(DesktopSettingsTest, TheUsersFileOverridesTheMachinesKeyByKey) {
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string
    // and not a constant path.
    std::string pattern = (fs::temp_directory_path() / "inputlab-settings-XXXXXX").string();
    const fs::path root = mkdtemp(pattern.data());
    fs::create_directories(root / "user/switching-labs");
    fs::create_directories(root / "etc/xdg/switching-labs");
    // Each stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the settings are read. The spaces around the second equals sign must not end up in
    // the value.
    std::ofstream(root / "etc/xdg/switching-labs/inputlab.conf")
        << "[About]\nuniversity=МТУСИ\nfaculty = ИТ\n";
    std::ofstream(root / "user/switching-labs/inputlab.conf") << "[About]\nuniversity=СПбГУТ\n";
    // The group stands only in this .ini file beside the .conf, and the empty value expected below
    // shows that it isn't picked up.
    std::ofstream(root / "user/switching-labs/inputlab.ini") << "[About]\ngroup=БИН-21\n";
    const std::map<std::string, std::string> environment = {
        {"XDG_CONFIG_HOME", (root / "user").string()},
        {"XDG_CONFIG_DIRS", (root / "etc/xdg").string()}};
    // The lookup answers from the map, with null for an unset name as getenv does. The pointers
    // belong to the map's strings, so the map must outlive their use.
    const ui::qt::DesktopSettings settings("inputlab", [&](const char* name) -> const char* {
        const auto found = environment.find(name);
        return found == environment.end() ? nullptr : found->second.c_str();
    });
    EXPECT_EQ(settings.value("About/university"), "СПбГУТ");
    EXPECT_EQ(settings.value("About/faculty"), "ИТ");
    EXPECT_EQ(settings.value("About/group"), "");
    fs::remove_all(root);
}

} // namespace

// The settings an instructor writes for the switching-labs programs: ini files of one name in
// "switching-labs/" under the user's folder ($XDG_CONFIG_HOME, else ~/.config), then under each
// of the machine's ($XDG_CONFIG_DIRS, else /etc/xdg). Each key is looked up through them in
// that order, as QSettings does: a user's file overrides the keys it sets and no others.
//   # a comment (also from ';')
//   results = /srv/labs/results
//   [About]
//   university = МТУСИ          (the key "About/university")
// Keys before any section, or under [General], have no section part. Values are UTF-8 text
// with the spaces around them left out. Read once, when made.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

// Reads an environment variable; nullptr when unset.
using Environment = std::function<const char*(const char*)>;
Environment ProcessEnvironment();

class SettingsFiles {
public:
    // `name` such as "labs.conf".
    SettingsFiles(std::string_view name, const Environment& environment);

    struct Setting {
        std::string value;
        std::string file; // where it was set
    };
    // The value of `key` from the first file that sets it.
    std::optional<Setting> Find(std::string_view key) const;
    // Every file's value of `key`, the first one found first.
    std::vector<Setting> FindAll(std::string_view key) const;

private:
    struct Entry {
        std::string key;
        Setting setting;
    };
    // In the order of the files; within a file the last line of a key wins.
    std::vector<Entry> entries_;
};

} // namespace desktop

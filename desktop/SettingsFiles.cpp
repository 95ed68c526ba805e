/*
 * Loads one named settings file from each configuration folder and answers lookups by key. The
 * constructor does all the reading: folders come in order of precedence, the user's first, and
 * their entries are appended in that order. Find can therefore take the first match as the one in
 * force, while FindAll shows every folder's value with the path it came from. Files changed later
 * are not noticed.
 */
#include "desktop/SettingsFiles.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

namespace desktop {

namespace {

// A blank string gives an empty result. Stripping '\r' lets files with CRLF line ends parse the
// same way.
std::string Trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(s.substr(first, s.find_last_not_of(" \t\r") - first + 1));
}

std::vector<std::string> SettingsFolders(const Environment& environment) {
    std::vector<std::string> folders;
    const char* configHome = environment("XDG_CONFIG_HOME");
    const char* home = environment("HOME");
    // A relative or unset XDG_CONFIG_HOME falls back to HOME/.config; if HOME is not absolute
    // either, only the system folders remain.
    if (configHome != nullptr && configHome[0] == '/') {
        folders.emplace_back(configHome);
    } else if (home != nullptr && home[0] == '/') {
        folders.push_back(std::string(home) + "/.config");
    }
    const char* configDirs = environment("XDG_CONFIG_DIRS");
    const std::string dirs =
        configDirs != nullptr && configDirs[0] != '\0' ? configDirs : "/etc/xdg";
    std::size_t from = 0;
    // For "/a:/b" the first pass takes "/a" and sets from to 3; the second finds no colon, takes
    // "/b" up to the size 5 and sets from to 6, which ends the loop.
    while (from <= dirs.size()) {
        const std::size_t colon = std::min(dirs.find(':', from), dirs.size());
        const std::string dir = dirs.substr(from, colon - from);
        // Relative entries are invalid and skipped.
        if (!dir.empty() && dir[0] == '/') {
            folders.push_back(dir);
        }
        from = colon + 1;
    }
    return folders;
}

// Only a regular file is read: a FIFO or a device in its place would stall the start.
bool IsRegularFile(const std::string& path) {
    struct stat status {};
    // stat follows symbolic links, so a link to a regular file is accepted.
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

} // namespace

Environment ProcessEnvironment() {
    return [](const char* name) -> const char* { return std::getenv(name); };
}

SettingsFiles::SettingsFiles(std::string_view name, const Environment& environment) {
    for (const std::string& folder : SettingsFolders(environment)) {
        const std::string path = folder + "/switching-labs/" + std::string(name);
        if (!IsRegularFile(path)) {
            continue;
        }
        std::ifstream in(path);
        // Marks where this file's entries begin, so the duplicate search below leaves those of
        // earlier folders alone.
        const std::size_t fileStart = entries_.size();
        std::string section;
        std::string line;
        while (std::getline(in, line)) {
            line = Trimmed(line);
            if (line.empty() || line[0] == '#' || line[0] == ';') {
                continue;
            }
            if (line.front() == '[' && line.back() == ']') {
                section = Trimmed(std::string_view(line).substr(1, line.size() - 2));
                // Keys under [General] are stored without a prefix, just like keys before any
                // section header.
                if (section == "General") {
                    section.clear();
                }
                continue;
            }
            // Only the first '=' splits the line: "a = b=c" gives key "a" and value "b=c". Lines
            // without one are skipped.
            const auto equals = line.find('=');
            if (equals == std::string::npos) {
                continue;
            }
            const std::string key = Trimmed(std::string_view(line).substr(0, equals));
            Entry entry{section.empty() ? key : section + "/" + key,
                        {Trimmed(std::string_view(line).substr(equals + 1)), path}};
            const auto same =
                std::find_if(entries_.begin() + static_cast<std::ptrdiff_t>(fileStart),
                             entries_.end(), [&](const Entry& e) { return e.key == entry.key; });
            // Within one file the last value of a repeated key wins, in the place of the first.
            if (same != entries_.end()) {
                *same = std::move(entry);
            } else {
                entries_.push_back(std::move(entry));
            }
        }
    }
}

// Keys match exactly, case included, in the form "section/key"; an unknown key gives an empty
// list.
std::vector<SettingsFiles::Setting> SettingsFiles::FindAll(std::string_view key) const {
    std::vector<Setting> found;
    for (const Entry& entry : entries_) {
        if (entry.key == key) {
            found.push_back(entry.setting);
        }
    }
    return found;
}

std::optional<SettingsFiles::Setting> SettingsFiles::Find(std::string_view key) const {
    std::vector<Setting> found = FindAll(key);
    if (found.empty()) {
        return std::nullopt;
    }
    return std::move(found.front());
}

} // namespace desktop

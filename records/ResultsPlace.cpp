#include "records/ResultsPlace.h"

#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace records {

namespace {

constexpr const char* kSettingsName = "/switching-labs/labs.conf";

std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

bool Readable(const std::string& path) {
    return access(path.c_str(), R_OK) == 0;
}

} // namespace

Environment ProcessEnvironment() {
    return [](const char* name) -> const char* { return std::getenv(name); };
}

std::optional<std::string> FindSettingsFile(const Environment& environment) {
    std::vector<std::string> folders;
    const char* configHome = environment("XDG_CONFIG_HOME");
    const char* home = environment("HOME");
    if (configHome != nullptr && configHome[0] == '/') {
        folders.emplace_back(configHome);
    } else if (home != nullptr && home[0] == '/') {
        folders.push_back(std::string(home) + "/.config");
    }
    const char* configDirs = environment("XDG_CONFIG_DIRS");
    std::string dirs = configDirs != nullptr && configDirs[0] != '\0' ? configDirs : "/etc/xdg";
    std::size_t from = 0;
    while (from <= dirs.size()) {
        const std::size_t colon = std::min(dirs.find(':', from), dirs.size());
        const std::string dir = dirs.substr(from, colon - from);
        // Relative entries are invalid and skipped.
        if (!dir.empty() && dir[0] == '/') {
            folders.push_back(dir);
        }
        from = colon + 1;
    }
    for (const std::string& folder : folders) {
        if (const std::string path = folder + kSettingsName; Readable(path)) {
            return path;
        }
    }
    return std::nullopt;
}

ResultsChoice ChooseResultsFolder(const std::optional<std::string>& option,
                                  const Environment& environment) {
    if (option) {
        return {option, {}};
    }
    const auto settings = FindSettingsFile(environment);
    if (!settings) {
        return {};
    }
    std::ifstream in(*settings);
    std::string line;
    ResultsChoice choice;
    while (std::getline(in, line)) {
        line = Trimmed(line);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const auto equals = line.find('=');
        if (equals == std::string::npos || Trimmed(line.substr(0, equals)) != "results") {
            continue;
        }
        const std::string folder = Trimmed(line.substr(equals + 1));
        if (folder.empty() || folder[0] != '/') {
            choice.folder.reset();
            choice.warning = *settings + ": results must name an absolute folder";
        } else {
            choice.folder = folder;
            choice.warning.clear();
        }
    }
    return choice;
}

std::string LoginName() {
    if (const passwd* account = getpwuid(getuid()); account != nullptr && account->pw_name) {
        return account->pw_name;
    }
    const char* user = std::getenv("LOGNAME");
    return user != nullptr ? user : "";
}

std::string RecordFilePath(const std::string& folder, const std::string& trainer,
                           const std::string& student) {
    constexpr std::size_t kMaxNameBytes = 120;
    std::string name;
    for (const char c : student.substr(0, kMaxNameBytes)) {
        const auto byte = static_cast<unsigned char>(c);
        name += byte < 0x20 || c == '/' || c == '\\' || byte == 0x7F ? '_' : c;
    }
    if (name.empty()) {
        name.push_back('_');
    }
    std::string path = folder;
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    path.append(trainer).append("-").append(name).append(".jsonl");
    return path;
}

} // namespace records

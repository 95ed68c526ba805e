// Where a trainer keeps its records: a folder named on the command line, else the one a
// settings file names (for one user, a lab PC, or a classroom's shared folder), else
// nowhere, and nothing is written. Also who the student is when no name is given.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace records {

// Reads an environment variable; nullptr when unset.
using Environment = std::function<const char*(const char*)>;
Environment ProcessEnvironment();

// The settings file, "switching-labs/labs.conf", first found of $XDG_CONFIG_HOME (or
// ~/.config) and each folder of $XDG_CONFIG_DIRS (or /etc/xdg). It holds lines
// "results = FOLDER"; blank lines and lines from '#' are skipped.
std::optional<std::string> FindSettingsFile(const Environment& environment);

struct ResultsChoice {
    std::optional<std::string> folder; // nothing: no records are kept
    std::string warning;               // why a folder set in the settings was not taken
};
// `option` is the --results value, if given.
ResultsChoice ChooseResultsFolder(const std::optional<std::string>& option,
                                  const Environment& environment);

// The name of the account that runs the program, "" when it has none.
std::string LoginName();

// FOLDER/TRAINER-STUDENT.jsonl; the name is kept readable but cannot leave the folder.
std::string RecordFilePath(const std::string& folder, const std::string& trainer,
                           const std::string& student);

} // namespace records

// Where a trainer keeps its records: a folder named on the command line, else the one the
// settings name (`results` in labs.conf, for one user, a lab PC, or a classroom's shared
// folder), else nowhere, and nothing is written. Each attempt gets a file of its own there.
// Also who the student is when no name is given.
//
// Nothing here fails: a folder the settings name wrongly is not taken, and the choice says why.
#pragma once

#include "desktop/SettingsFiles.h"

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace records {

struct ResultsChoice {
    std::optional<std::string> folder; // nothing: no records are kept
    std::string warning;               // why a folder set in the settings was not taken
    std::string notice;                // a user's settings set another folder than the machine's
};
// `option` is the --results value, if given.
ResultsChoice ChooseResultsFolder(const std::optional<std::string>& option,
                                  const desktop::Environment& environment);

// The name of the account that runs the program, "" when it has none.
std::string LoginName();

// Where one attempt's record goes: a name no other file has, and the dot-name it is written
// under first.
struct RecordDestination {
    std::string path;      // FOLDER/TRAINER-STUDENT-TIME-UNIQUE.jsonl
    std::string temporary; // FOLDER/.TRAINER-STUDENT-TIME-UNIQUE.jsonl
    // For its owner alone; in a setgid folder (an instructor's drop box, whose group the file
    // takes) its group may read it too.
    unsigned mode = 0600;
    // An attempt taken back after an interruption saves over its own earlier record.
    bool replaces = false;
};
// TIME is the local time `started`; STUDENT keeps the name readable, but bytes that cannot
// stand in a file name ('/', '\', '%', control characters, characters that turn or hide text
// such as U+202E, broken UTF-8) become %XX, so that distinct names stay distinct; it is cut
// to 120 bytes, never inside a character.
RecordDestination NewRecordDestination(const std::string& folder, std::string_view trainer,
                                       std::string_view student, std::time_t started,
                                       std::string_view unique);
// The place of an attempt taken back after an interruption: the record file it was saved in
// before (`file`, a name in `folder`), saved over from now on.
RecordDestination ResumedRecordDestination(const std::string& folder, std::string_view file);

// Where the attempt in progress is kept as it goes, for the next start of the same trainer by the
// same account to take it back: beside the records as FOLDER/.TRAINER-LOGIN.attempt, or with no
// results folder in $XDG_STATE_HOME/switching-labs/TRAINER-LOGIN.attempt (~/.local/state), that
// folder made for its owner alone if missing. Nothing when the settings turn resuming off
// (`resume = no` in labs.conf) or there is no such folder.
std::optional<std::string> KeptAttemptPath(const ResultsChoice& results, std::string_view trainer,
                                           std::string_view login,
                                           const desktop::Environment& environment);

// 16 hex digits from the system's random source: the UNIQUE of one attempt's place.
std::string UniqueTag();

} // namespace records

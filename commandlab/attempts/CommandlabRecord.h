// One attempt at commandlab as its record keeps it: the common header, the errors, and
// what a replay needs (every random draw and every key, in order), with the screen's
// digest when each key was wanted and once more at the end.
#pragma once

#include "commandlab/cells/TextScreen.h"
#include "records/AttemptHeader.h"
#include "records/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace commandlab {

inline constexpr const char* kTrainerName = "commandlab";
// The two ends of the exercise.
inline constexpr const char* kVerdictEnd = "verdict";
inline constexpr const char* kErrorLimitEnd = "error-limit";

struct CommandlabRecord {
    records::AttemptHeader header;
    int errors = 0;
    std::vector<double> draws; // each in [0, 1)
    std::vector<std::uint8_t> keys;
    std::vector<std::string> screens;
};

// The digest kept of the cell screen: a short fingerprint of its 4000 bytes.
std::string ScreenDigest(const TextScreen& screen);

// The end an attempt reached: one of the two when the program exited through them, else
// abandoned.
std::string EndOf(bool exitedAtAnEnd, int errors);

// One JSON line, without its newline.
std::string RecordLine(const CommandlabRecord& record);
// A record read back; nothing, with `error` set, when the line is not one of ours or a
// value is out of its range.
std::optional<CommandlabRecord> ReadRecord(const std::string& line, records::Message& error);

} // namespace commandlab

// What every attempt record carries, whichever trainer wrote it: the trainer and its
// version, the student, when the attempt started and ended, and which end it reached.
// The trainer adds its outcome and what a replay needs.
#pragma once

#include "Json.h"

#include <ctime>
#include <optional>
#include <string>

namespace records {

// The end of an attempt that stopped before either of the trainer's own ends.
inline constexpr const char* kAbandoned = "abandoned";

struct AttemptHeader {
    std::string trainer;
    std::string version;
    std::string student;
    std::string started; // local time, ISO 8601 with the offset from UTC
    std::string ended;
    std::string end;
};

// Writes the header's members into the object the writer has open.
void WriteHeader(JsonWriter& writer, const AttemptHeader& header);
// Reads them from a record; nothing, with `error` set, when one is missing or not a text.
std::optional<AttemptHeader> ReadHeader(const JsonValue& record, std::string& error);

// "2025-03-14T09:26:53+03:00".
std::string LocalTimeStamp(std::time_t when);

} // namespace records

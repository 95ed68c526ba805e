// What every attempt record carries, whichever trainer wrote it: the format of the record,
// the trainer and its version, the student (and the account that ran the trainer, where
// there is one), when the attempt started and ended, and which end it reached; and, for an
// attempt made as a lesson of a learning-management system, who the system says the learner
// is. The trainer adds its outcome and what a replay needs. records/FORMAT.md describes the
// whole record.
//
// Failures: an empty optional, with the reason in the `error` message the caller passes.
#pragma once

#include "records/Json.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace records {

// The end of an attempt that stopped before either of the trainer's own ends.
inline constexpr const char* kAbandoned = "abandoned";

// The mode of an attempt made for practice, with explanations after wrong answers; an attempt
// of the exam, the default, writes no mode.
inline constexpr const char* kPracticeMode = "practice";
inline constexpr const char* kExamMode = "exam";

// The format the records are written in. A record without "format" is of format 1, written
// before the field came; format 2 added the interruptions; a later format is not read.
inline constexpr int kRecordFormat = 2;

// A stop between two sittings of one attempt: the program ended (a closed terminal or window, a
// signal), and a later start took the attempt back.
struct Interruption {
    std::string stopped;     // local time of the last input before it
    std::string resumed;     // local time the attempt was taken back
    std::int64_t inputs = 0; // the inputs before it: commandlab's keys, inputlab's actions
};

struct AttemptHeader {
    std::string trainer;
    std::string version;
    std::string student;
    std::string started; // local time, ISO 8601 with the offset from UTC
    std::string ended;
    std::string end;
    // The account that wrote the record on a desktop, to be set beside the file's owner; ""
    // where there is none (a browser), and then not written.
    std::string login = {};
    // Empty, and not written, outside a learning-management system.
    std::string learnerId = {};
    std::string learnerName = {};
    // In the order they came; empty, and not written, for an attempt made at one sitting.
    std::vector<Interruption> interruptions = {};
    // kPracticeMode for a practice attempt; "" (not written) for the exam.
    std::string mode = {};

    bool Practice() const { return mode == kPracticeMode; }
};

// The attempt is taken back now, after `inputs` inputs: one interruption more, from its last
// recorded moment until now.
void MarkResumed(AttemptHeader& header, std::int64_t inputs, std::time_t now);

// Writes the header's members into the object the writer has open.
void WriteHeader(JsonWriter& writer, const AttemptHeader& header);
// Reads them from a record; nothing, with `error` set, when one is missing or not a text.
std::optional<AttemptHeader> ReadHeader(const JsonValue& record, Message& error);

// A record's line read as far as every record goes: a JSON object with the whole header, written
// by `trainer`. Nothing, with `error` set, when the line is not that.
struct RecordObject {
    JsonValue json;
    AttemptHeader header;
};
std::optional<RecordObject> ReadRecordObject(std::string_view line, std::string_view trainer,
                                             Message& error);
// The trainer a record's line names; nothing, with `error` set, when it is no JSON object
// naming one.
std::optional<std::string> TrainerOf(std::string_view line, Message& error);

// "2025-03-14T09:26:53+03:00".
std::string LocalTimeStamp(std::time_t when);

} // namespace records

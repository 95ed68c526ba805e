// One attempt at inputlab as its record keeps it: the common header, the outcome (errors,
// answers and the grade the student was shown) and what a replay needs: every random draw and
// every action of the student, in order, each with the fingerprint of what the student saw.
#pragma once

#include "inputlab/toolkit/recording/ActionLog.h"
#include "records/AttemptHeader.h"
#include "records/CheckMessage.h"

#include <optional>
#include <string>

namespace inputlab {

inline constexpr const char* kTrainerName = "inputlab";
// The one end of the exercise: the grade box.
inline constexpr const char* kGradeEnd = "grade";

struct Outcome {
    std::string end; // kGradeEnd or abandoned
    int errors = 0;
    int answers = 0;
    std::string grade; // the grade word shown; empty before the grade

    bool operator==(const Outcome&) const = default;
};

struct InputlabRecord {
    records::AttemptHeader header; // its `end` is the outcome's
    Outcome outcome;
    ui::recording::ActionLog log;
};

// One JSON line, without its newline.
std::string recordLine(const InputlabRecord& record);
// A record read back; nothing, with `error` set, when the line is not one of ours or a value is
// out of its range.
std::optional<InputlabRecord> readRecord(const std::string& line, records::Message& error);

// "grade ХОРОШО, 3 errors in 20 answers", as the check's message.
records::Message describe(const Outcome& outcome);

} // namespace inputlab

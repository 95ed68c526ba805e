#include "records/RecordCheck.h"

#include "records/VisibleText.h"

namespace records {

std::string RecordPlace(const RecordLine& line, int index) {
    return "record " + std::to_string(index) + " (line " + std::to_string(line.number) + ")";
}

RecordCheck NotARecord(const std::string& place, std::string_view trainer, const std::string& why) {
    RecordCheck check;
    check.report = place + ": not a record of " + std::string(trainer) + ": " + why;
    return check;
}

RecordCheck ReplayReport(const std::string& place, const AttemptHeader& header,
                         const ReplayComparison& comparison, std::string_view version) {
    RecordCheck check;
    check.facts = RecordFacts{.header = header,
                              .outcome = comparison.recorded,
                              .errors = comparison.recordedErrors,
                              .rank = comparison.recordedRank};
    const std::string who = place + ", " + header.student + ", started " + header.started;
    // Said of every resumed record, whether it holds or not.
    const std::string resumed =
        header.interruptions.empty()
            ? ""
            : "; продолжена после перерыва: " + std::to_string(header.interruptions.size());
    if (comparison.sameOutcome && comparison.parted.empty()) {
        check.holds = true;
        check.report = who + ": holds: " + comparison.replayed + resumed;
        return check;
    }
    if (comparison.sameOutcome && comparison.inputFollowed && header.version != version) {
        check.holds = true;
        check.otherVersion = true;
        check.report = who + ": holds: " + comparison.replayed + "; saved by version " +
                       header.version + ": the screens differ from this version's, the outcome " +
                       "follows from the input" + resumed;
        return check;
    }
    check.report = who + ": DOES NOT HOLD: recorded " + comparison.recorded + ", replayed " +
                   comparison.replayed;
    if (!comparison.parted.empty()) {
        check.report += "; the replay parts from the record " + comparison.parted;
    }
    if (header.version != version) {
        check.report += " (recorded by version " + header.version + ")";
    }
    check.report += resumed;
    return check;
}

RecordCheck CheckLine(const RecordLine& line, int index, const LineCheck& check) {
    RecordCheck result;
    if (line.tooLong) {
        result.report = RecordPlace(line, index) + ": not read: " + std::to_string(line.bytes) +
                        " bytes, longer than any record (" + std::to_string(kMaxLineBytes) + ")";
    } else {
        result = check(line, index);
    }
    result.report = VisibleText(result.report);
    return result;
}

LineCheck ByTrainer(std::map<std::string, LineCheck> checks) {
    return [checks = std::move(checks)](const RecordLine& line, int index) {
        const auto check = checks.find(TrainerOf(line.text));
        if (check != checks.end()) {
            return check->second(line, index);
        }
        std::string known;
        for (const auto& [trainer, unused] : checks) {
            known += (known.empty() ? "" : " or ") + trainer;
        }
        RecordCheck unknown;
        unknown.report = RecordPlace(line, index) + ": not a record of " + known;
        return unknown;
    };
}

std::vector<RecordCheck> CheckLines(const std::vector<RecordLine>& lines, const LineCheck& check) {
    std::vector<RecordCheck> checks;
    for (const RecordLine& line : lines) {
        checks.push_back(CheckLine(line, static_cast<int>(checks.size()) + 1, check));
    }
    return checks;
}

void CheckTally::Add(const RecordCheck& check) {
    ++records_;
    holding_ += check.holds ? 1 : 0;
    otherVersion_ += check.holds && check.otherVersion ? 1 : 0;
}

std::string CheckTally::Summary() const {
    std::string summary =
        std::to_string(records_) + " records, " + std::to_string(holding_) + " hold";
    if (otherVersion_ > 0) {
        summary += ", " + std::to_string(otherVersion_) + " of them saved by another version";
    }
    if (accountMismatches_ > 0) {
        summary += "; " + std::to_string(accountMismatches_) + " in files of another account";
    }
    return summary;
}

bool CheckTally::AllHold() const {
    return records_ > 0 && holding_ == records_ && accountMismatches_ == 0;
}

} // namespace records

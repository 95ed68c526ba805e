#include "records/RecordCheck.h"

#include <algorithm>

namespace records {

std::string RecordPlace(const RecordLine& line, int index) {
    return "record " + std::to_string(index) + " (line " + std::to_string(line.number) + ")";
}

RecordCheck ReplayReport(const std::string& place, const AttemptHeader& header,
                         const ReplayComparison& comparison, std::string_view version) {
    const std::string who = place + ", " + header.student + ", started " + header.started;
    if (comparison.sameOutcome && comparison.parted.empty()) {
        return {true, who + ": holds: " + comparison.replayed};
    }
    std::string report = who + ": DOES NOT HOLD: recorded " + comparison.recorded + ", replayed " +
                         comparison.replayed;
    if (!comparison.parted.empty()) {
        report += "; the replay parts from the record " + comparison.parted;
    }
    if (header.version != version) {
        report += " (recorded by version " + header.version + ")";
    }
    return {false, report};
}

std::vector<RecordCheck> CheckLines(const std::vector<RecordLine>& lines, const LineCheck& check) {
    std::vector<RecordCheck> checks;
    for (const RecordLine& line : lines) {
        checks.push_back(check(line, static_cast<int>(checks.size()) + 1));
    }
    return checks;
}

std::vector<RecordCheck> CheckLinesByTrainer(const std::vector<RecordLine>& lines,
                                             const std::map<std::string, LineCheck>& checks) {
    return CheckLines(lines, [&checks](const RecordLine& line, int index) {
        const auto check = checks.find(TrainerOf(line.text));
        if (check != checks.end()) {
            return check->second(line, index);
        }
        std::string known;
        for (const auto& [trainer, unused] : checks) {
            known += (known.empty() ? "" : " or ") + trainer;
        }
        return RecordCheck{false, RecordPlace(line, index) + ": not a record of " + known};
    });
}

std::string CheckSummary(const std::vector<RecordCheck>& checks) {
    const auto holding = std::count_if(checks.begin(), checks.end(),
                                       [](const RecordCheck& check) { return check.holds; });
    return std::to_string(checks.size()) + " records, " + std::to_string(holding) + " hold";
}

bool AllHold(const std::vector<RecordCheck>& checks) {
    return !checks.empty() && std::all_of(checks.begin(), checks.end(),
                                          [](const RecordCheck& check) { return check.holds; });
}

} // namespace records

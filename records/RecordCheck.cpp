/*
 * Turns what a replay found about a record into a verdict, worded as message codes with arguments,
 * and counts the verdicts. A line first passes the length test, then goes to the check of the
 * trainer it names. A record that was replayed gets its facts as well as its verdict, and the kind
 * of a failed check is told by whether they are there. The tally takes finished checks one at a
 * time and keeps nothing but numbers.
 */
#include "records/RecordCheck.h"

namespace records {

std::string RecordCheck::Kind() const {
    if (holds) {
        return "kind-holds";
    }
    // Tested before the facts: the refusal in CheckLine has none and would otherwise count as
    // kind-not-a-record.
    if (said.code == "not-read" || said.code == "not-checked") {
        return "kind-not-read";
    }
    return facts ? "kind-does-not-hold" : "kind-not-a-record";
}

Message RecordPlace(const RecordLine& line, int index) {
    return {"place", {index, line.number}};
}

RecordCheck NotARecord(const Message& place, std::vector<std::string> trainers, Message why) {
    RecordCheck check;
    check.said = {"not-a-record", {}, std::move(trainers), {place, std::move(why)}};
    return check;
}

RecordCheck ReplayReport(const Message& place, const AttemptHeader& header,
                         const ReplayComparison& comparison, std::string_view version) {
    RecordCheck check;
    // Set before the verdict, so that a record that fails still has its facts and Kind can tell it
    // from a line that is no record.
    check.facts = RecordFacts{.header = header,
                              .outcome = comparison.recorded,
                              .errors = comparison.recordedErrors,
                              .rank = comparison.recordedRank};
    const std::vector<std::string> who = {header.student, header.started};
    const bool followed = comparison.sameOutcome && comparison.inputFollowed;
    if (comparison.sameOutcome && !comparison.parted) {
        check.holds = true;
        // The replay parted from the record here, since the case above took the rest. With its
        // input followed, a record of version 2 checked by version 3 holds; the same parting in a
        // record of version 3 does not.
        check.said = {"holds", {}, who, {place, comparison.replayed}};
    } else if (followed && header.version != version) {
        check.holds = true;
        check.otherVersion = true;
        check.said = {"holds",
                      {},
                      who,
                      {place, comparison.replayed, {"other-version", {}, {header.version}}}};
    } else {
        check.said = {"does-not-hold", {}, who, {place, comparison.recorded, comparison.replayed}};
        if (comparison.parted) {
            check.said.parts.push_back({"parted", {}, {}, {*comparison.parted}});
        }
        if (header.version != version) {
            check.said.parts.push_back({"recorded-by-version", {}, {header.version}});
        }
    }
    // Said of every practice record, and of every resumed one, whether it holds or not.
    if (header.Practice()) {
        check.said.parts.push_back({"practice"});
    }
    if (!header.interruptions.empty()) {
        check.said.parts.push_back(
            {"resumed", {static_cast<long long>(header.interruptions.size())}});
    }
    return check;
}

RecordCheck CheckLine(const RecordLine& line, int index, const LineCheck& check) {
    if (!line.tooLong) {
        return check(line, index);
    }
    // The text of such a line is empty, so it is not passed to the check; the message gives its
    // length, then the limit.
    RecordCheck refused;
    refused.said = {"not-read",
                    {static_cast<long long>(line.bytes), static_cast<long long>(kMaxLineBytes)},
                    {},
                    {RecordPlace(line, index)}};
    return refused;
}

LineCheck ByTrainer(std::map<std::string, LineCheck> checks) {
    return [checks = std::move(checks)](const RecordLine& line, int index) {
        Message why;
        const auto trainer = TrainerOf(line.text, why);
        if (trainer) {
            if (const auto check = checks.find(*trainer); check != checks.end()) {
                return check->second(line, index);
            }
            // A trainer was named but has no check here. When none was found, the report carries
            // the reason as TrainerOf left it.
            why = {"written-by", {}, {*trainer}};
        }
        std::vector<std::string> known;
        for (const auto& [name, unused] : checks) {
            known.push_back(name);
        }
        return NotARecord(RecordPlace(line, index), std::move(known), std::move(why));
    };
}

std::vector<RecordCheck> CheckLines(const std::vector<RecordLine>& lines, const LineCheck& check) {
    std::vector<RecordCheck> checks;
    for (const RecordLine& line : lines) {
        // The size before the append is the number of records done, so the first gets index 1;
        // line.number counts the file's lines instead.
        checks.push_back(CheckLine(line, static_cast<int>(checks.size()) + 1, check));
    }
    return checks;
}

void CheckTally::Add(const RecordCheck& check) {
    ++records_;
    holding_ += check.holds ? 1 : 0;
    otherVersion_ += check.holds && check.otherVersion ? 1 : 0;
}

Message CheckTally::Summary() const {
    Message summary{"summary", {records_, holding_}};
    const std::pair<int, const char*> counts[] = {{otherVersion_, "summary-other-version"},
                                                  {accountMismatches_, "summary-accounts"},
                                                  {noAccount_, "summary-no-account"},
                                                  {sharedNames_, "summary-shared-names"}};
    for (const auto& [count, code] : counts) {
        // Zero counts are left out: 3 records, 2 holding and 1 without an account give {3, 2} and
        // the single part summary-no-account {1}.
        if (count > 0) {
            summary.parts.push_back({code, {count}});
        }
    }
    return summary;
}

bool CheckTally::AllHold() const {
    // Without the first test an empty check would pass, as 0 == 0. Records of another version that
    // hold are in holding_ and do not spoil the result.
    return records_ > 0 && holding_ == records_ && accountMismatches_ == 0 && noAccount_ == 0 &&
           sharedNames_ == 0;
}

} // namespace records

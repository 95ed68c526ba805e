#include "inputlab/attempts/InputlabReplay.h"

#include "inputlab/attempts/RecordedAttempt.h"
#include "inputlab/trainer/Unit1.h"

#include <algorithm>
#include <optional>

namespace inputlab {

namespace {

using ui::recording::Action;
using ui::recording::ActionLog;

records::Message describe(const Action& action) {
    if (action.kind == Action::Kind::Press) {
        return {"press", {}, {action.button}};
    }
    return {action.answer == ui::BoxAnswer::Ok    ? "box-ok"
            : action.answer == ui::BoxAnswer::Yes ? "box-yes"
                                                  : "box-no"};
}

long long count(std::size_t n) {
    return static_cast<long long>(n);
}

// `code` at the index-th of `count` actions, about the actions in `parts`.
records::Message atAction(const char* code, std::size_t index, std::size_t actions,
                          std::vector<records::Message> parts) {
    return {code, {count(index + 1), count(actions)}, {}, std::move(parts)};
}

// Where the replay's own log first differs from the record's, if it does. The window after a
// press also shows what its box answers did, so a difference there is placed at the press and
// the boxes it brought.
std::optional<records::Message> whereParted(const ActionLog& recorded, const ActionLog& replayed) {
    const auto& a = recorded.actions;
    const auto& b = replayed.actions;
    std::optional<std::size_t> pressSeenElse;
    for (std::size_t i = 0; i <= std::max(a.size(), b.size()); ++i) {
        const bool pressEnds = i >= a.size() || a[i].kind == Action::Kind::Press;
        if (pressSeenElse && pressEnds) {
            const std::size_t press = *pressSeenElse;
            if (i > press + 1) {
                records::Message parted =
                    atAction("action-window-boxes", press, a.size(), {describe(a[press])});
                parted.numbers.push_back(count(i));
                return parted;
            }
            return atAction("action-window", press, a.size(), {describe(a[press])});
        }
        if (i == std::max(a.size(), b.size())) {
            break;
        }
        if (i >= b.size()) {
            return atAction("action-not-reached", i, a.size(), {describe(a[i])});
        }
        if (i >= a.size()) {
            return atAction("action-goes-on", i, a.size(), {describe(b[i])});
        }
        if (a[i].kind != b[i].kind || a[i].button != b[i].button || a[i].answer != b[i].answer) {
            return atAction("action-other", i, a.size(), {describe(a[i]), describe(b[i])});
        }
        if (a[i].texts != b[i].texts) {
            return atAction("action-texts", i, a.size(), {describe(a[i])});
        }
        if (a[i].seen != b[i].seen) {
            if (a[i].kind == Action::Kind::Box) {
                return atAction("action-box", i, a.size(), {describe(a[i])});
            }
            pressSeenElse = i;
        }
    }
    if (replayed.draws.size() != recorded.draws.size()) {
        return records::Message{"draws-count",
                                {count(recorded.draws.size()), count(replayed.draws.size())}};
    }
    return std::nullopt;
}

// The replay took the record's actions and draws as they are, whatever was shown after each.
bool sameInput(const ActionLog& recorded, const ActionLog& replayed) {
    return recorded.draws.size() == replayed.draws.size() &&
           std::equal(recorded.actions.begin(), recorded.actions.end(), replayed.actions.begin(),
                      replayed.actions.end(), [](const Action& a, const Action& b) {
                          return a.kind == b.kind && a.button == b.button && a.answer == b.answer &&
                                 a.texts == b.texts;
                      });
}

// The grade with a larger share of right answers first, then an abandoned attempt.
int rank(const Outcome& outcome) {
    if (outcome.end != kGradeEnd) {
        return 0;
    }
    const int answers = std::max(outcome.answers, 1);
    return 1 + 1000 * std::max(outcome.answers - outcome.errors, 0) / answers;
}

} // namespace

ReplayBoxes::ReplayBoxes(const ActionLog& log, ui::MessageBoxes* live) : log_(log), live_(live) {}

ui::BoxAnswer ReplayBoxes::show(const ui::MessageBoxRequest& request) {
    if (next_ >= log_.actions.size() && live_ != nullptr) {
        return live_->show(request);
    }
    if (next_ >= log_.actions.size() || log_.actions[next_].kind != Action::Kind::Box) {
        throw RecordRanOut{};
    }
    const ui::BoxAnswer answer = log_.actions[next_++].answer;
    const bool question = request.buttons == ui::BoxButtons::YesNo;
    if (question == (answer == ui::BoxAnswer::Ok)) {
        // An answer the box does not offer: no student could have given it.
        throw RecordRanOut{};
    }
    return answer;
}

ReplayRandom::ReplayRandom(const ActionLog& log, ui::RandomSource* live) : log_(log), live_(live) {}

// The live source is seeded whenever the trainer asks, for the draws that come after the log's.
void ReplayRandom::reseedFromClock() {
    if (live_ != nullptr) {
        live_->reseedFromClock();
    }
}

int ReplayRandom::next() {
    if (used_ < log_.draws.size()) {
        return log_.draws[used_++];
    }
    if (live_ == nullptr) {
        throw RecordRanOut{};
    }
    return live_->next();
}

void replayPresses(const ActionLog& log, RecordedAttempt& attempt, ReplayBoxes& boxes) {
    auto& controls = attempt.recordingControls();
    while (boxes.next() < log.actions.size() && !attempt.recorder().ended()) {
        const Action& action = log.actions[boxes.next()];
        if (action.kind != Action::Kind::Press) {
            break;
        }
        // A text no student could have typed is not taken, and the replay's log says so.
        for (const auto& typed : action.texts) {
            controls.type(typed.edit, typed.text);
        }
        boxes.skip();
        if (!controls.press(action.button)) {
            break;
        }
    }
}

records::RecordCheck checkRecord(const records::RecordLine& line, int index,
                                 ui::ControlFactory& platform) {
    const records::Message place = records::RecordPlace(line, index);
    records::Message error;
    const auto record = readRecord(line.text, error);
    if (!record) {
        return records::NotARecord(place, {kTrainerName}, std::move(error));
    }
    const ReplayResult replay = replayAttempt(*record, platform);
    return records::ReplayReport(place, record->header,
                                 {.recorded = describe(record->outcome),
                                  .replayed = describe(replay.outcome),
                                  .sameOutcome = replay.outcome == record->outcome,
                                  .parted = replay.parted,
                                  .inputFollowed = replay.inputFollowed,
                                  .recordedErrors = record->outcome.errors,
                                  .recordedRank = rank(record->outcome)},
                                 LABS_VERSION);
}

ReplayResult replayAttempt(const InputlabRecord& record, ui::ControlFactory& platform) {
    const ActionLog& log = record.log;
    ReplayBoxes boxes(log);
    ReplayRandom random(log);
    RecordedAttempt attempt(platform, boxes, random);
    const bool practice = record.header.Practice();
    if (practice) {
        attempt.setPractice();
    }
    std::optional<TForm1> form;
    try {
        form.emplace(attempt.controls(), attempt.boxes(), attempt.random(), ui::noSettings,
                     practice);
        attempt.watch(form->data);
        replayPresses(log, attempt, boxes);
    } catch (const RecordRanOut&) {
        // The replay stops where the record does; the logs say whether that is its end.
    }
    const ActionLog& replayed = attempt.recorder().log();
    return {attempt.outcome(), whereParted(log, replayed), sameInput(log, replayed)};
}

std::vector<records::RecordCheck> checkRecordLines(const std::vector<records::RecordLine>& lines,
                                                   ui::ControlFactory& platform) {
    return records::CheckLines(lines, [&platform](const records::RecordLine& line, int index) {
        return checkRecord(line, index, platform);
    });
}

} // namespace inputlab

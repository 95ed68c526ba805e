/*
 * Decides whether a kept line can be taken back, and asks the student about it. The cheap tests on
 * the record's own fields come first, then a full replay in memory, so nothing appears on screen.
 */
#include "inputlab/attempts/Resuming.h"

#include "inputlab/attempts/InputlabReplay.h"
#include "inputlab/toolkit/memory/MemoryControlFactory.h"
#include "inputlab/trainer/ApplicationTitle.h"

#include <algorithm>

namespace inputlab {

std::optional<InputlabRecord> resumableAttempt(const std::string& line, std::string_view login) {
    records::Message error;
    std::optional<InputlabRecord> record = readRecord(line, error);
    // Only the opening boxes answered is no work to go on with.
    const auto isStep = [](const ui::recording::Action& action) {
        return action.kind == ui::recording::Action::Kind::Press;
    };
    // The test of `record` must stay first, as the others dereference it. An empty action list
    // also counts as having no press.
    if (!record || record->outcome.end != records::kAbandoned || record->header.login != login ||
        std::none_of(record->log.actions.begin(), record->log.actions.end(), isStep)) {
        return std::nullopt;
    }
    ui::memory::MemoryControlFactory platform;
    const ReplayResult replay = replayAttempt(*record, platform);
    // An equal outcome is not enough: two different logs can both end abandoned with 1 error in 1
    // answer.
    if (replay.outcome != record->outcome || replay.parted || !replay.inputFollowed) {
        return std::nullopt;
    }
    return record;
}

bool askToResume(ui::MessageBoxes& boxes) {
    return boxes.show({.kind = ui::BoxKind::Application,
                       .caption = applicationTitle,
                       .text = "Продолжить прерванную работу?",
                       .icon = ui::BoxIcon::Question,
                       .buttons = ui::BoxButtons::YesNo}) == ui::BoxAnswer::Yes;
}

} // namespace inputlab

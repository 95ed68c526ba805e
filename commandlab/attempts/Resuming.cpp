/*
 * Decides whether a kept record can be continued and asks the student about it. The record must
 * read back, be abandoned, belong to the login and hold a key; then a full replay on the memory
 * console has to confirm it. The question is a popup that closes before the answer is returned.
 */
#include "commandlab/attempts/Resuming.h"

#include "commandlab/attempts/AttemptReplay.h"
#include "commandlab/cells/Cp866.h"
#include "commandlab/screenkit/ScreenKit.h"
#include "commandlab/screenkit/Widgets.h"
#include "commandlab/trainer/LabDisplay.h"
#include "commandlab/trainer/LabTables.h"

namespace commandlab {

namespace {

constexpr int kLeft = 20, kRight = 59, kTop = 8, kBottom = 15;

} // namespace

std::optional<CommandlabRecord> ResumableAttempt(const std::string& line, std::string_view login) {
    records::Message error;
    std::optional<CommandlabRecord> record = ReadRecord(line, error);
    if (!record || record->header.end != records::kAbandoned || record->header.login != login ||
        record->keys.empty()) {
        return std::nullopt;
    }
    const ReplayResult replay = ReplayAttempt(*record);
    // A replay that reaches an end, differs in a screen or leaves input unused would bring the
    // student to another place than the one left.
    if (replay.end != records::kAbandoned || replay.parted || !replay.inputFollowed) {
        return std::nullopt;
    }
    return record;
}

bool AskToResume(Console& console) {
    ScreenKit kit(console);
    kit.OpenPopup(kLeft, kTop, kRight, kBottom);
    kit.PutText(kTop + 2, kLeft + 6, "Продолжить прерванную работу?"_cp866, colour::kPopup);
    const bool yes = AskYesNo(kit, kLeft + 5, kTop + 4, kRight - 5, kTop + 6, YesNoLabels) == 'y';
    kit.ClosePopup();
    return yes;
}

} // namespace commandlab

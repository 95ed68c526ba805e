// Taking back an attempt that was cut off: whether a kept record may be taken back, and the
// question to the student, in the trainer's own style.
#pragma once

#include "commandlab/attempts/CommandlabRecord.h"
#include "commandlab/console/services/Console.h"

#include <optional>
#include <string>
#include <string_view>

namespace commandlab {

// The kept record `line` as an attempt to take back: an abandoned attempt of `login` with input
// in it, which --check's replay follows to the end of its input without parting from it (so that
// the replay on the student's screen comes to the same place). Nothing otherwise.
std::optional<CommandlabRecord> ResumableAttempt(const std::string& line, std::string_view login);

// «Продолжить прерванную работу?» over whatever the screen shows, with the Да/Нет chooser, Да
// first. True for Да. The screen, window and cursor are left as found.
bool AskToResume(Console& console);

} // namespace commandlab

// Taking back an attempt that was cut off: whether a kept record may be taken back, and the
// question to the student, in a Yes/No box of the toolkit's.
#pragma once

#include "inputlab/attempts/InputlabRecord.h"
#include "inputlab/toolkit/ui/MessageBoxes.h"

#include <optional>
#include <string>
#include <string_view>

namespace inputlab {

// The kept record `line` as an attempt to take back: an abandoned attempt of `login` with
// actions in it, which the check's replay (on controls that only keep their state) follows to
// the end of its input without parting from it, so that the replay in the window comes to the
// same place. Nothing otherwise.
std::optional<InputlabRecord> resumableAttempt(const std::string& line, std::string_view login);

// «Продолжить прерванную работу?», Yes or No, in the application's box. True for Yes.
bool askToResume(ui::MessageBoxes& boxes);

} // namespace inputlab

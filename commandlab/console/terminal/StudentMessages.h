// The lines commandlab writes to standard error for the student. They are in Russian
// where the locale's charset is UTF-8 and in plain ASCII English elsewhere, where
// Cyrillic might not be readable.
#pragma once

#include <string>
#include <string_view>

namespace commandlab {

enum class StudentMessage {
    NoTerminal,
    InputNotATerminal,
    OutputNotATerminal,
    CannotOpenTerminal,
    // The detail is the value of TERM (empty when it is not set).
    UnknownTerminalType,
    NoCursorAddressing,
    // The detail is the locale's charset.
    NoCyrillicCharset,
    ScreenWithoutUtf8,
    // The locale is taken for UTF-8 but the terminal is not; the detail is the locale's
    // charset. Said in ASCII: the terminal would garble Russian.
    TerminalNotUtf8,
    ScreenNotUtf8,
    // The locale's charset is an 8-bit one but the terminal shows UTF-8; the detail is the
    // locale. Said in ASCII, which both show alike.
    TerminalIsUtf8,
    // Under a refusal, when the window closes as soon as the program ends.
    PressEnterToClose,
    // The detail is what failed.
    InternalError,
    // The detail is the results file and why it could not be written.
    RecordNotSaved,
};

// The line, newline included, for desktop::EnvironmentIsUtf8()'s answer as `russian`; control
// characters in the detail are left out, and a character the student's charset cannot show is
// written as its bytes ("\xd0\xa0").
std::string MessageLine(StudentMessage message, std::string_view detail, bool russian);

} // namespace commandlab

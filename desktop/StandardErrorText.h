// What a desktop program writes to standard error for the student: in Russian where the
// student's locale is UTF-8, else in plain ASCII English, where Cyrillic might not be
// readable; and whatever comes from outside written so that the terminal shows it and nothing in
// it steers the terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace desktop {

// Whether the student's environment (LC_ALL, LC_CTYPE, LANG) names a UTF-8 locale, whatever the
// program has set for itself since; the program's own locale is left as it was.
bool EnvironmentIsUtf8();

// Text from the environment, the command line or a file, made safe and readable: control
// characters are left out; a character the locale cannot show (any but ASCII outside UTF-8, a
// broken sequence in it) is written as its bytes ("\xd0\xa0"). At most `longest` bytes are read.
std::string ShownOnTerminal(std::string_view text, bool utf8, std::size_t longest = 64);

// "результат не сохранён: PROBLEM", or its English, after the program's name: where the record
// of an attempt went and why it could not be written there.
std::string RecordNotSavedText(std::string_view problem, bool russian);

} // namespace desktop

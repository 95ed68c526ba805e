// Text from a record or a file name, made safe to show: students write it, and an escape
// code in a name must not rewrite an instructor's terminal, nor a NUL cut a line short.
#pragma once

#include <string>
#include <string_view>

namespace records {

// `text` with every control character, every character that turns or hides text (bidi
// controls, zero-width ones) and every byte that is not UTF-8 written as an escape:
// "\x1b", "\u202e". Everything else is kept as it is.
std::string VisibleText(std::string_view text);

// Whether `code` is one of those characters: a control character, or one that turns or hides
// text.
bool HiddenCharacter(char32_t code);

} // namespace records

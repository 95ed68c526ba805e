// Numbers between JSON text and doubles, exactly and whatever the program's locale: a number
// read is the double nearest to its decimal value (ties to even), as a correct strtod gives it,
// and a number written is the double's exact value rounded to 17 significant digits in
// printf's "%.17g" form, which reads back as the same double.
//
// Failures: a number too large for a double gives an empty optional (see Json.h for the
// layer's way).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace records {

// The value of a JSON number; `text` must follow JSON's grammar of numbers. A value too small
// for a double is zero of its sign.
std::optional<double> ReadJsonNumber(std::string_view text);

// Appends `value` as "%.17g" writes it in the C locale; JSON has no infinity nor NaN, so
// those are written as null.
void AppendJsonNumber(std::string& out, double value);

} // namespace records

// nlohmann's reader, with the bounds the trainers put on it while it was theirs: the
// reference that the records' own reader (Json.h) is compared with, in the tests and the
// fuzzer, value for value and reason for reason.
#pragma once

#include "records/Json.h"

#include <optional>
#include <string>
#include <string_view>

namespace records {

// What ParseJson gave when it was nlohmann's.
std::optional<JsonValue> ParseJsonWithNlohmann(std::string_view text, Message& error);

// How ParseJson's reading of `text` differs from nlohmann's; empty when it does not. It may
// differ only where nlohmann's was at fault: a NUL byte outside a string ended its text
// there, an integer -0 was +0, and a number too large came out as a syntax error.
std::string DifferenceFromNlohmann(std::string_view text);

} // namespace records

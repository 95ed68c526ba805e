// UTF-8 as the records take it: strictly, one sequence at a time.
//
// Failures: a sequence that is not UTF-8 gives an empty optional (see Json.h for the layer's way).
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace records {

// The code point of the UTF-8 sequence at `pos` (advanced past it), or nothing for a
// malformed, overlong or surrogate sequence (`pos` then past its first byte).
std::optional<char32_t> DecodeUtf8(std::string_view s, std::size_t& pos);

} // namespace records

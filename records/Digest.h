// A short fingerprint of what the student saw, kept in a record after each input so that
// a replay can say where it stopped showing the same.
#pragma once

#include <string>
#include <string_view>

namespace records {

// Eight hexadecimal digits (FNV-1a, 32 bits).
std::string Digest(std::string_view bytes);

} // namespace records

// What the page hands over for one key press: a typed character as its Unicode code
// point, or an extended key as kExtendedKey plus its PC scan code. The page decides
// which keys have a PC counterpart; the byte sequence is made here.
#pragma once

#include <cstdint>
#include <string>

namespace commandlab {

inline constexpr std::int32_t kExtendedKey = 0x110000;

// The bytes a PC's ReadKey returned for the press; empty when the character has no
// CP866 code and is to be ignored.
std::string PcKeyBytes(std::int32_t pressed);

} // namespace commandlab

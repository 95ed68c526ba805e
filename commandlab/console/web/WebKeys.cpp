/*
 * Turns the page's number for one press into the bytes ReadKey hands out.
 */
#include "commandlab/console/web/WebKeys.h"

#include "commandlab/cells/Cp866.h"
#include "commandlab/console/services/Keys.h"

namespace commandlab {

std::string PcKeyBytes(std::int32_t pressed) {
    // Unicode ends at 0x10FFFF, so no character reaches this range; 0x110048 becomes
    // key::Extended(0x48).
    if (pressed >= kExtendedKey) {
        return key::Extended(static_cast<std::uint8_t>(pressed - kExtendedKey));
    }
    const int code =
        pressed < 0 ? cp866::kNoCode : cp866::FromUnicode(static_cast<char32_t>(pressed));
    if (code == cp866::kNoCode) {
        return {};
    }
    return std::string(1, static_cast<char>(code));
}

} // namespace commandlab

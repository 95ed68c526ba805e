/*
 * Decodes one UTF-8 sequence from its lead byte and continuation bytes, then refuses values that
 * are too small for their length, surrogates or beyond U+10FFFF.
 */
#include "records/Utf8.h"

namespace records {

std::optional<char32_t> DecodeUtf8(std::string_view s, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(s[pos++]);
    if (lead < 0x80) {
        return lead;
    }
    int more;
    char32_t code;
    if ((lead & 0xE0) == 0xC0) {
        more = 1;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        more = 2;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        more = 3;
        code = lead & 0x07;
    } else {
        return std::nullopt;
    }
    // Each failure below returns here, so the caller resumes one byte after the bad lead and loses
    // no good character behind it.
    const std::size_t start = pos;
    for (int i = 0; i < more; ++i) {
        if (pos >= s.size() || (static_cast<unsigned char>(s[pos]) & 0xC0) != 0x80) {
            pos = start;
            return std::nullopt;
        }
        code = code << 6 | (static_cast<unsigned char>(s[pos++]) & 0x3F);
    }
    // Indexed by the count of continuation bytes: C0 AF decodes to 0x2F, below 0x80, and is
    // refused.
    constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (code < kLeast[more] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        pos = start;
        return std::nullopt;
    }
    return code;
}

} // namespace records

/*
 * Copies text for display one UTF-8 sequence at a time, writing hidden characters and broken bytes
 * as escapes.
 */
#include "records/VisibleText.h"

#include "records/NumberFields.h"
#include "records/Utf8.h"

namespace records {

bool HiddenCharacter(char32_t code) {
    // Tab and newline count as hidden too, being below 0x20.
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x061C ||
           (code >= 0x200B && code <= 0x200F) || (code >= 0x2028 && code <= 0x202E) ||
           (code >= 0x2060 && code <= 0x2069) || code == 0xFEFF;
}

std::string VisibleText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const auto code = DecodeUtf8(text, pos);
        if (!code) {
            out += "\\x";
            // On failure pos has moved past one byte, the one at start, so only that byte is
            // escaped.
            AppendHex(out, static_cast<unsigned char>(text[start]), 2, HexCase::Lower);
        } else if (HiddenCharacter(*code)) {
            // No hidden code exceeds 0xFEFF, so four digits are enough.
            out += *code < 0x100 ? "\\x" : "\\u";
            AppendHex(out, *code, *code < 0x100 ? 2 : 4, HexCase::Lower);
        } else {
            out.append(text.substr(start, pos - start));
        }
    }
    return out;
}

} // namespace records

/*
 * Makes text from outside fit to show on a terminal and builds the message about an unsaved
 * record. ShownOnTerminal handles ASCII itself and passes other bytes to ShownSequence, which
 * accepts a whole UTF-8 sequence or returns 0, and then one byte is escaped. RecordNotSavedText
 * uses a single flag for both the Russian wording and the UTF-8 reading.
 */
#include "desktop/StandardErrorText.h"

#include <clocale>
#include <cstring>
#include <langinfo.h>

namespace desktop {

namespace {

// The length of the UTF-8 sequence at `at` if it is one of a character that can be shown (no C1
// control, no surrogate, not overlong); else 0.
std::size_t ShownSequence(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const std::size_t length = lead >= 0xF0 && lead <= 0xF4   ? 4
                               : lead >= 0xE0                 ? 3
                               : lead >= 0xC2 && lead <= 0xDF ? 2
                                                              : 0;
    if (length == 0 || at + length > text.size()) {
        return 0;
    }
    // The shift leaves only the payload bits of the lead: for 0xd0 0xa0 the mask is 0x1F, giving
    // 0x10, then 0x10 << 6 | 0x20 = 0x420.
    char32_t point = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return 0;
        }
        point = point << 6 | (byte(at + i) & 0x3F);
    }
    // Indexed by length. The two-byte limit is 0xA0, not 0x80, so that 0xc2 0x9b, a C1 control, is
    // refused.
    const char32_t least[] = {0, 0, 0xA0, 0x800, 0x10000};
    const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
    return point >= least[length] && point <= 0x10FFFF && !surrogate ? length : 0;
}

} // namespace

bool EnvironmentIsUtf8() {
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    // Copied because the next setlocale call may overwrite the string it returned.
    const std::string programs = current != nullptr ? current : "C";
    const bool utf8 =
        std::setlocale(LC_CTYPE, "") != nullptr && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    std::setlocale(LC_CTYPE, programs.c_str());
    return utf8;
}

std::string ShownOnTerminal(std::string_view text, bool utf8, std::size_t longest) {
    // The cut may split a character; ShownSequence then finds it too short and its bytes are
    // escaped.
    text = text.substr(0, longest);
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c < 0x80) {
            if (c >= 0x20 && c < 0x7F) {
                out += static_cast<char>(c);
            }
            ++at;
        } else if (const std::size_t length = utf8 ? ShownSequence(text, at) : 0; length > 0) {
            out += text.substr(at, length);
            at += length;
        } else {
            constexpr char kHex[] = "0123456789abcdef";
            out += {'\\', 'x', kHex[c >> 4], kHex[c & 0x0F]};
            ++at;
        }
    }
    return out;
}

std::string RecordNotSavedText(std::string_view problem, bool russian) {
    // A path and a reason: longer than other details.
    return (russian ? "результат не сохранён: " : "the record of this attempt was not saved: ") +
           ShownOnTerminal(problem, russian, 240);
}

} // namespace desktop

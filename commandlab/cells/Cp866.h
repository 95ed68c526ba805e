// CP866, the DOS Cyrillic code page, is the only character set of the cell screen.
// The one table below serves both directions: trainer texts are written as UTF-8
// literals and become CP866 bytes at compile time (`"..."_cp866`), and the terminal
// turns each cell's byte back into its glyph.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace commandlab {

namespace cp866 {

// Glyph of every code as the PC text-mode font draws it (0x01..0x1F included).
// clang-format off
inline constexpr std::array<char32_t, 256> kToUnicode = {
    // 0x00..0x1F: blank and the PC pictograms
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    // 0x20..0x7F: ASCII, with the house glyph at 0x7F
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
    // 0x80..0xAF: А..Я, а..п
    U'А', U'Б', U'В', U'Г', U'Д', U'Е', U'Ж', U'З', U'И', U'Й', U'К', U'Л', U'М', U'Н', U'О', U'П',
    U'Р', U'С', U'Т', U'У', U'Ф', U'Х', U'Ц', U'Ч', U'Ш', U'Щ', U'Ъ', U'Ы', U'Ь', U'Э', U'Ю', U'Я',
    U'а', U'б', U'в', U'г', U'д', U'е', U'ж', U'з', U'и', U'й', U'к', U'л', U'м', U'н', U'о', U'п',
    // 0xB0..0xDF: shades and box drawing
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    // 0xE0..0xFF: р..я and the extra letters and signs
    U'р', U'с', U'т', U'у', U'ф', U'х', U'ц', U'ч', U'ш', U'щ', U'ъ', U'ы', U'ь', U'э', U'ю', U'я',
    U'Ё', U'ё', U'Є', U'є', U'Ї', U'ї', U'Ў', U'ў', U'°', U'∙', U'·', U'√', U'№', U'¤', U'■', U'\u00A0',
};
// clang-format on

inline constexpr int kNoCode = -1;

// CP866 code of a Unicode character, or kNoCode. Code 0 is never produced: its blank
// glyph belongs to the space.
constexpr int FromUnicode(char32_t c) {
    if (c < 0x80) {
        return c == 0 || c == 0x7F ? kNoCode : static_cast<int>(c);
    }
    for (int code = 1; code < 0x100; ++code) {
        if (kToUnicode[code] == c) {
            return code;
        }
    }
    return kNoCode;
}

// Fixed-size UTF-8 text usable as a template argument.
template <std::size_t N> struct Utf8Text {
    char bytes[N]{};
    constexpr Utf8Text(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) {
            bytes[i] = s[i];
        }
    }
    constexpr std::size_t size() const { return N - 1; }
    constexpr unsigned char at(std::size_t i) const { return static_cast<unsigned char>(bytes[i]); }
};

// Decodes one UTF-8 character at `i`, advancing `i`. Malformed input yields U+FFFD,
// which has no CP866 code and so fails the conversion.
constexpr char32_t DecodeUtf8(auto const& text, std::size_t& i) {
    const unsigned char lead = text.at(i++);
    int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : 3;
    char32_t c = extra == 0   ? lead
                 : extra == 1 ? (lead & 0x1F)
                 : extra == 2 ? (lead & 0x0F)
                              : (lead & 0x07);
    if (lead >= 0x80 && (lead & 0xC0) == 0x80) {
        return U'\uFFFD';
    }
    for (; extra > 0; --extra) {
        if (i >= text.size() || (text.at(i) & 0xC0) != 0x80) {
            return U'\uFFFD';
        }
        c = (c << 6) | (text.at(i++) & 0x3F);
    }
    return c;
}

template <Utf8Text S> constexpr std::size_t EncodedLength() {
    std::size_t count = 0;
    for (std::size_t i = 0; i < S.size(); ++count) {
        DecodeUtf8(S, i);
    }
    return count;
}

template <std::size_t N> struct EncodedText {
    std::array<char, N> bytes{};
    constexpr std::string_view View() const { return {bytes.data(), N}; }
};

// Not constexpr on purpose: reaching it during constant evaluation stops the build, and the
// compiler's message names it, so its name is the message.
inline void character_has_no_cp866_code() {} // NOLINT(readability-identifier-naming)

template <Utf8Text S> consteval auto Encode() {
    EncodedText<EncodedLength<S>()> out;
    std::size_t at = 0;
    for (std::size_t i = 0; i < S.size();) {
        const int code = FromUnicode(DecodeUtf8(S, i));
        if (code == kNoCode) {
            character_has_no_cp866_code();
        }
        out.bytes[at++] = static_cast<char>(code);
    }
    return out;
}

template <Utf8Text S> inline constexpr auto kEncoded = Encode<S>();

// A text made while the program runs, in the cells' charset: what CP866 lacks, control
// characters too, becomes '?'.
inline std::string FromUtf8(std::string_view utf8) {
    std::string text;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = DecodeUtf8(utf8, i);
        const int code = c < 0x20 ? kNoCode : FromUnicode(c);
        text += code == kNoCode ? '?' : static_cast<char>(code);
    }
    return text;
}

// CP866 cells as UTF-8.
inline std::string ToUtf8(std::string_view cells) {
    std::string text;
    for (const char byte : cells) {
        const char32_t c = kToUnicode[static_cast<std::uint8_t>(byte)];
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else if (c < 0x800) {
            text += static_cast<char>(0xC0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            text += static_cast<char>(0xE0 | (c >> 12));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return text;
}

} // namespace cp866

// "Текст"_cp866 is the CP866 form of a UTF-8 literal, made while compiling.
template <cp866::Utf8Text S> constexpr std::string_view operator""_cp866() {
    return cp866::kEncoded<S>.View();
}

} // namespace commandlab

#include "commandlab/console/terminal/KeyDecoding.h"

#include "commandlab/cells/Cp866.h"
#include "commandlab/console/services/Keys.h"

#include <string_view>

namespace commandlab {

namespace {

std::string Byte(std::uint8_t value) {
    return std::string(1, static_cast<char>(value));
}

struct FinalKey {
    char final;
    std::uint8_t scanCode;
};

// Cursor keys and F1..F4 by their last byte, after CSI or SS3 (normal or application
// cursor mode), with or without a modifier.
constexpr FinalKey kByFinal[] = {
    {'A', key::scan::kUp},     {'B', key::scan::kDown},   {'C', key::scan::kRight},
    {'D', key::scan::kLeft},   {'H', key::scan::kHome},   {'F', key::scan::kEnd},
    {'P', key::scan::kF1},     {'Q', key::scan::kF1 + 1}, {'R', key::scan::kF1 + 2},
    {'S', key::scan::kF1 + 3},
};

struct NumberedKey {
    int number;
    std::uint8_t scanCode;
};

// Editing and function keys sent as CSI number "~". The VT220's Find and Select (1, 4)
// sit where a PC has Home and End; rxvt sends 7 and 8 for them.
constexpr NumberedKey kByNumber[] = {
    {1, key::scan::kHome},    {2, key::scan::kInsert},  {3, key::scan::kDelete},
    {4, key::scan::kEnd},     {5, key::scan::kPageUp},  {6, key::scan::kPageDown},
    {7, key::scan::kHome},    {8, key::scan::kEnd},     {11, key::scan::kF1},
    {12, key::scan::kF1 + 1}, {13, key::scan::kF1 + 2}, {14, key::scan::kF1 + 3},
    {15, key::scan::kF1 + 4}, {17, key::scan::kF1 + 5}, {18, key::scan::kF1 + 6},
    {19, key::scan::kF1 + 7}, {20, key::scan::kF1 + 8}, {21, key::scan::kF1 + 9},
    {23, key::scan::kF11},    {24, key::scan::kF12},
};

// The numeric keypad in application mode sends SS3 and one of these; it types what is
// written on the key.
constexpr std::string_view kKeypadFinals = "pqrstuvwxyMjklmnoX";
constexpr std::string_view kKeypadCharacters = "0123456789\r*+,-./=";

// Parameters of keys are digits and ";"; anything else (a private marker, an
// intermediate byte) belongs to a report or a sequence that is not a key.
bool IsKeyParameters(std::string_view body) {
    return body.find_first_not_of("0123456789;") == std::string_view::npos;
}

std::string Extended(std::uint8_t scanCode) {
    return key::Extended(scanCode);
}

std::string ByFinal(char final) {
    for (const auto [f, scanCode] : kByFinal) {
        if (f == final) {
            return Extended(scanCode);
        }
    }
    return {};
}

std::string CsiKey(std::string_view body, char final) {
    if (body == "[") {
        // The Linux console's F1..F5: CSI [ A .. CSI [ E.
        return final >= 'A' && final <= 'E'
                   ? Extended(static_cast<std::uint8_t>(key::scan::kF1 + (final - 'A')))
                   : std::string{};
    }
    if (!IsKeyParameters(body)) {
        return {};
    }
    if (final == 'R' && !body.empty()) {
        // A cursor position report, "row;column R", whenever the terminal's answer comes: F3
        // with a modifier has the same form and is given up for it.
        return {};
    }
    if (final != '~') {
        // Only a modifier may stand before these ("1;5" for Ctrl).
        return body.empty() || body.starts_with("1;") ? ByFinal(final) : std::string{};
    }
    int number = 0;
    for (const char c : body.substr(0, body.find(';'))) {
        number = number * 10 + (c - '0');
        if (number > 99) {
            return {};
        }
    }
    for (const auto [n, scanCode] : kByNumber) {
        if (n == number) {
            return Extended(scanCode);
        }
    }
    return {};
}

std::string Ss3Key(std::string_view body, char final) {
    if (!IsKeyParameters(body)) {
        return {};
    }
    const std::size_t keypad = kKeypadFinals.find(final);
    if (keypad != std::string_view::npos) {
        return DecodeCharacter(static_cast<char32_t>(kKeypadCharacters[keypad]));
    }
    return ByFinal(final);
}

// Longer parameter strings are no key; they are read to their end and dropped.
constexpr std::size_t kLongestBody = 16;

} // namespace

std::string DecodeCharacter(char32_t character) {
    switch (character) {
    case '\r':
    case '\n':
        return Byte(key::kEnter);
    case 8:
    case 127:
        return Byte(key::kBackspace);
    default:
        break;
    }
    const int code = cp866::FromUnicode(character);
    return code == cp866::kNoCode ? std::string{} : Byte(static_cast<std::uint8_t>(code));
}

std::string KeyDecoder::Feed(std::uint8_t byte) {
    std::string key = FeedByte(byte);
    return pasting_ ? std::string{} : key;
}

std::string KeyDecoder::FeedByte(std::uint8_t byte) {
    switch (state_) {
    case State::Text:
        if (byte == key::kEscape) {
            state_ = State::Escape;
            return {};
        }
        return FeedText(byte);
    case State::Escape:
        if (byte == '[') {
            Start(State::Csi, true);
        } else if (byte == 'O') {
            Start(State::Ss3, true);
        } else if (byte == key::kEscape) {
            // Esc pressed twice: the first is a key, the second may begin a sequence.
            return Byte(key::kEscape);
        } else {
            // Esc and a character at once is Alt with that key, which has no use here.
            state_ = State::Text;
        }
        return {};
    case State::AfterLoneEscape:
        if (byte == '[') {
            Start(State::Csi, false);
            return {};
        }
        if (byte == 'O') {
            Start(State::Ss3, false);
            return {};
        }
        state_ = State::Text;
        return FeedByte(byte);
    case State::Csi:
    case State::Ss3:
        return FeedSequence(byte);
    }
    return {};
}

int KeyDecoder::Patience() const {
    switch (state_) {
    case State::Text:
        return pasting_ ? kSequenceMilliseconds : -1;
    case State::Escape:
        return kEscapeMilliseconds;
    case State::AfterLoneEscape:
    case State::Csi:
    case State::Ss3:
        return kSequenceMilliseconds;
    }
    return -1;
}

std::string KeyDecoder::Expire() {
    if (state_ == State::Escape) {
        state_ = State::AfterLoneEscape;
        return pasting_ ? std::string{} : Byte(key::kEscape);
    }
    if (state_ == State::Text) {
        pasting_ = false;
    }
    state_ = State::Text;
    return {};
}

void KeyDecoder::Start(State state, bool keep) {
    state_ = state;
    keep_ = keep;
    body_.clear();
}

std::string KeyDecoder::FeedText(std::uint8_t byte) {
    const char c = static_cast<char>(byte);
    wchar_t character = 0;
    const std::size_t used = std::mbrtowc(&character, &c, 1, &multibyte_);
    if (used == static_cast<std::size_t>(-2)) {
        return {};
    }
    if (used == static_cast<std::size_t>(-1)) {
        // A broken character is dropped; a plain byte that broke it still counts.
        multibyte_ = {};
        return byte < 0x80 ? FeedText(byte) : std::string{};
    }
    return DecodeCharacter(static_cast<char32_t>(character));
}

std::string KeyDecoder::FeedSequence(std::uint8_t byte) {
    if (byte < 0x20 || byte > 0x7E) {
        // A control byte cuts the sequence short; it counts on its own.
        state_ = State::Text;
        return FeedByte(byte);
    }
    if (state_ == State::Csi && body_.empty() && byte == '[') {
        body_.push_back('[');
        return {};
    }
    if (byte < 0x40 && body_ != "[") {
        if (body_.size() < kLongestBody) {
            body_ += static_cast<char>(byte);
        } else {
            keep_ = false;
        }
        return {};
    }
    return Finish(static_cast<char>(byte));
}

std::string KeyDecoder::Finish(char final) {
    std::string key;
    if (keep_ && state_ == State::Csi && final == '~' && (body_ == "200" || body_ == "201")) {
        pasting_ = body_ == "200";
    } else if (keep_) {
        key = state_ == State::Csi ? CsiKey(body_, final) : Ss3Key(body_, final);
    }
    state_ = State::Text;
    body_.clear();
    return key;
}

} // namespace commandlab

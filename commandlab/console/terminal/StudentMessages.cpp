#include "commandlab/console/terminal/StudentMessages.h"

#include <clocale>
#include <cstring>
#include <langinfo.h>

namespace commandlab {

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
    char32_t point = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return 0;
        }
        point = point << 6 | (byte(at + i) & 0x3F);
    }
    const char32_t least[] = {0, 0, 0xA0, 0x800, 0x10000};
    const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
    return point >= least[length] && point <= 0x10FFFF && !surrogate ? length : 0;
}

// What comes from the environment or the command line, made safe and readable: control
// characters are left out, so that nothing steers the terminal; a character the locale cannot
// show (any but ASCII outside UTF-8, a broken sequence in it) is written as its bytes, "\xd0".
std::string Shown(std::string_view text, bool utf8, std::size_t longest = 64) {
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

std::string TerminalType(std::string_view term, bool russian) {
    return (russian ? "тип терминала TERM=" : "the terminal type TERM=") + Shown(term, russian);
}

} // namespace

std::string MessageLine(StudentMessage message, std::string_view detail, bool russian) {
    std::string line = "commandlab: ";
    switch (message) {
    case StudentMessage::NoTerminal:
        line += russian ? "нужен терминал: запустите программу в окне терминала не меньше 80x25"
                        : "a terminal is needed: start it in a terminal window of at least 80x25";
        break;
    case StudentMessage::InputNotATerminal:
        line += russian ? "клавиши должны идти из терминала: запустите программу без "
                          "перенаправления ввода (< файл, | канал)"
                        : "the keys must come from the terminal: start it without redirecting "
                          "its input (< file, | pipe)";
        break;
    case StudentMessage::OutputNotATerminal:
        line += russian ? "вывод должен идти на терминал: запустите программу без "
                          "перенаправления вывода (> файл, | канал)"
                        : "the output must go to the terminal: start it without redirecting "
                          "its output (> file, | pipe)";
        break;
    case StudentMessage::CannotOpenTerminal:
        line += russian ? "не удалось открыть терминал" : "cannot open the terminal";
        break;
    case StudentMessage::UnknownTerminalType:
        if (detail.empty()) {
            line += russian ? "TERM не задан; задайте тип терминала, например TERM=xterm-256color"
                            : "TERM is not set; set the terminal's type, for example "
                              "TERM=xterm-256color";
            break;
        }
        line += TerminalType(detail, russian) +
                (russian ? " здесь неизвестен; задайте TERM=xterm-256color (или установите пакет "
                           "ncurses-term)"
                         : " is not known here; set TERM=xterm-256color (or install the package "
                           "ncurses-term)");
        break;
    case StudentMessage::NoCursorAddressing:
        line += TerminalType(detail, russian) +
                (russian ? " не умеет ставить курсор; задайте полноэкранный, например "
                           "TERM=xterm-256color"
                         : " cannot move the cursor; set a full-screen one, for example "
                           "TERM=xterm-256color");
        break;
    case StudentMessage::NoCyrillicCharset:
        line += (russian ? "в кодировке " : "the charset ") + Shown(detail, russian) +
                (russian ? " нет кириллицы; переключите терминал на UTF-8 и задайте LANG=C.UTF-8"
                         : " has no Cyrillic letters; switch the terminal to UTF-8 and set "
                           "LANG=C.UTF-8");
        break;
    case StudentMessage::ScreenWithoutUtf8:
        line += (russian ? "GNU screen в кодировке " : "GNU screen in the charset ") +
                Shown(detail, russian) +
                (russian ? " искажает кириллицу; запустите его как screen -U или задайте "
                           "LANG=C.UTF-8"
                         : " garbles Cyrillic; start it as screen -U, or set LANG=C.UTF-8");
        break;
    case StudentMessage::TerminalNotUtf8:
        line += "the terminal does not show UTF-8 although the locale (" + Shown(detail, false) +
                ") takes it for it; switch the terminal to UTF-8, or set LANG to the terminal's "
                "Cyrillic charset (for example LANG=ru_RU.KOI8-R)";
        break;
    case StudentMessage::ScreenNotUtf8:
        line += "GNU screen does not pass UTF-8 on in this window (locale " + Shown(detail, false) +
                "); start it as screen -U";
        break;
    case StudentMessage::TerminalIsUtf8:
        line += "the terminal shows UTF-8 but the locale (" + Shown(detail, false) +
                ") has an 8-bit charset; set LANG=ru_RU.UTF-8 (or C.UTF-8), or switch the "
                "terminal to the locale's charset";
        break;
    case StudentMessage::PressEnterToClose:
        line += russian ? "нажмите Enter, чтобы закрыть окно" : "press Enter to close this window";
        break;
    case StudentMessage::InternalError:
        line += (russian ? "внутренняя ошибка: " : "internal error: ") + Shown(detail, russian);
        break;
    case StudentMessage::RecordNotSaved:
        // A path and a reason: longer than the other details.
        line +=
            (russian ? "результат не сохранён: " : "the record of this attempt was not saved: ") +
            Shown(detail, russian, 240);
        break;
    }
    return line + "\n";
}

bool EnvironmentIsUtf8() {
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    const std::string programs = current != nullptr ? current : "C";
    const bool utf8 =
        std::setlocale(LC_CTYPE, "") != nullptr && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    std::setlocale(LC_CTYPE, programs.c_str());
    return utf8;
}

} // namespace commandlab

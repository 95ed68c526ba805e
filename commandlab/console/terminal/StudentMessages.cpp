#include "commandlab/console/terminal/StudentMessages.h"

#include <clocale>
#include <cstring>
#include <langinfo.h>

namespace commandlab {

namespace {

// Printable ASCII only: what comes from the environment must not steer the terminal.
std::string Printable(std::string_view text, std::size_t longest = 64) {
    std::string out;
    for (const char c : text.substr(0, longest)) {
        if (c >= 0x20 && c < 0x7F) {
            out += c;
        }
    }
    return out;
}

std::string TerminalType(std::string_view term, bool russian) {
    if (term.empty()) {
        return russian ? "TERM не задан" : "TERM is not set";
    }
    return (russian ? "тип терминала TERM=" : "the terminal type TERM=") + Printable(term);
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
        line += (russian ? "в кодировке " : "the charset ") + Printable(detail) +
                (russian ? " нет кириллицы; переключите терминал на UTF-8 и задайте LANG=C.UTF-8"
                         : " has no Cyrillic letters; switch the terminal to UTF-8 and set "
                           "LANG=C.UTF-8");
        break;
    case StudentMessage::ScreenWithoutUtf8:
        line += (russian ? "GNU screen в кодировке " : "GNU screen in the charset ") +
                Printable(detail) +
                (russian ? " искажает кириллицу; запустите его как screen -U или задайте "
                           "LANG=C.UTF-8"
                         : " garbles Cyrillic; start it as screen -U, or set LANG=C.UTF-8");
        break;
    case StudentMessage::TerminalNotUtf8:
        line += "the terminal does not show UTF-8 although the locale (" + Printable(detail) +
                ") takes it for it; switch the terminal to UTF-8, or set LANG to the terminal's "
                "Cyrillic charset (for example LANG=ru_RU.KOI8-R)";
        break;
    case StudentMessage::ScreenNotUtf8:
        line += "GNU screen does not pass UTF-8 on in this window (locale " + Printable(detail) +
                "); start it as screen -U";
        break;
    case StudentMessage::PressEnterToClose:
        line += russian ? "нажмите Enter, чтобы закрыть окно" : "press Enter to close this window";
        break;
    case StudentMessage::InternalError:
        line += (russian ? "внутренняя ошибка: " : "internal error: ") + Printable(detail);
        break;
    case StudentMessage::RecordNotSaved:
        // A path and a reason: longer than the other details.
        line +=
            (russian ? "результат не сохранён: " : "the record of this attempt was not saved: ") +
            Printable(detail, 240);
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

/*
 * Builds the single line of text that tells the student why the program cannot run or what went
 * wrong. MessageLine picks the wording by message and language, and passes the variable part, such
 * as the terminal type or the charset, through desktop::ShownOnTerminal before joining it in.
 * Nothing is written here: the caller gets the finished string.
 */
#include "commandlab/console/terminal/StudentMessages.h"

#include "desktop/StandardErrorText.h"

namespace commandlab {

namespace {

// Shared opening of the two messages about TERM; the caller adds the rest of the sentence, so the
// text ends right after the value, without a space.
std::string TerminalType(std::string_view term, bool russian) {
    return (russian ? "тип терминала TERM=" : "the terminal type TERM=") +
           desktop::ShownOnTerminal(term, russian);
}

} // namespace

// Each case appends its text to the common prefix, and the newline is added once at the end. There
// is no default case, so a new StudentMessage without a case here would give only the prefix and
// an empty line. Cases that take no detail ignore it.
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
        // An unset TERM has no value to quote, so it gets a sentence of its own and leaves the
        // switch early.
        if (detail.empty()) {
            line += russian ? "TERM не задан; задайте тип терминала, например TERM=xterm-256color"
                            : "TERM is not set; set the terminal's type, for example "
                              "TERM=xterm-256color";
            break;
        }
        // With the detail "foo" in English the line reads "commandlab: the terminal type TERM=foo
        // is not known here; set TERM=xterm-256color ...".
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
        // The parentheses around each choice are needed: + binds tighter than ?:, so without them
        // the detail would be joined to one language's text only.
        line += (russian ? "в кодировке " : "the charset ") +
                desktop::ShownOnTerminal(detail, russian) +
                (russian ? " нет кириллицы; переключите терминал на UTF-8 и задайте LANG=C.UTF-8"
                         : " has no Cyrillic letters; switch the terminal to UTF-8 and set "
                           "LANG=C.UTF-8");
        break;
    case StudentMessage::ScreenWithoutUtf8:
        line += (russian ? "GNU screen в кодировке " : "GNU screen in the charset ") +
                desktop::ShownOnTerminal(detail, russian) +
                (russian ? " искажает кириллицу; запустите его как screen -U или задайте "
                           "LANG=C.UTF-8"
                         : " garbles Cyrillic; start it as screen -U, or set LANG=C.UTF-8");
        break;
    case StudentMessage::TerminalNotUtf8:
        // This case and the next two do not look at `russian`: the text is English whatever the
        // caller passes, and the detail is prepared with false to match it. Passing `russian` on
        // could let non-ASCII characters of the detail through to a terminal that disagrees with
        // the locale.
        line += "the terminal does not show UTF-8 although the locale (" +
                desktop::ShownOnTerminal(detail, false) +
                ") takes it for it; switch the terminal to UTF-8, or set LANG to the terminal's "
                "Cyrillic charset (for example LANG=ru_RU.KOI8-R)";
        break;
    case StudentMessage::ScreenNotUtf8:
        line += "GNU screen does not pass UTF-8 on in this window (locale " +
                desktop::ShownOnTerminal(detail, false) + "); start it as screen -U";
        break;
    case StudentMessage::TerminalIsUtf8:
        line += "the terminal shows UTF-8 but the locale (" +
                desktop::ShownOnTerminal(detail, false) +
                ") has an 8-bit charset; set LANG=ru_RU.UTF-8 (or C.UTF-8), or switch the "
                "terminal to the locale's charset";
        break;
    case StudentMessage::PressEnterToClose:
        line += russian ? "нажмите Enter, чтобы закрыть окно" : "press Enter to close this window";
        break;
    case StudentMessage::InternalError:
        line += (russian ? "внутренняя ошибка: " : "internal error: ") +
                desktop::ShownOnTerminal(detail, russian);
        break;
    case StudentMessage::RecordNotSaved:
        // The whole sentence comes from the desktop library, which gets the detail as it is; only
        // the prefix and the newline are added here.
        line += desktop::RecordNotSavedText(detail, russian);
        break;
    }
    return line + "\n";
}

} // namespace commandlab

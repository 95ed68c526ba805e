#include "commandlab/console/terminal/TerminalConsole.h"

#include "commandlab/console/terminal/StudentMessages.h"
#include "commandlab/console/terminal/Utf8Probe.h"
#include "desktop/StandardErrorText.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

namespace commandlab {

namespace {

// A terminal that the program was started in directly (`screen commandlab`, `xterm -e
// commandlab`) closes when it ends: the program leads the terminal's session.
bool WindowClosesWithProgram() {
    return isatty(STDIN_FILENO) && tcgetsid(STDIN_FILENO) == getpid();
}

[[noreturn]] void Refuse(StudentMessage message, std::string_view detail = {},
                         bool russian = desktop::EnvironmentIsUtf8()) {
    std::fputs(MessageLine(message, detail, russian).c_str(), stderr);
    if (WindowClosesWithProgram()) {
        std::fputs(MessageLine(StudentMessage::PressEnterToClose, {}, russian).c_str(), stderr);
        for (int c = 0; c != '\n' && c != EOF;) {
            c = std::getchar();
        }
    }
    throw ProgramExit{1};
}

int CheckedTerminal(int inputFd, int outputFd) {
    const bool input = isatty(inputFd), output = isatty(outputFd);
    if (!input && !output) {
        Refuse(StudentMessage::NoTerminal);
    }
    if (!input) {
        Refuse(StudentMessage::InputNotATerminal);
    }
    if (!output) {
        Refuse(StudentMessage::OutputNotATerminal);
    }
    return inputFd;
}

std::FILE* OpenStream(int fd, const char* mode) {
    const int copy = dup(fd);
    std::FILE* stream = copy < 0 ? nullptr : fdopen(copy, mode);
    if (stream == nullptr) {
        if (copy >= 0) {
            close(copy);
        }
        Refuse(StudentMessage::CannotOpenTerminal);
    }
    return stream;
}

struct LocaleCharset {
    ScreenCharset charset;
    // The student's locale by name ("C", "ru_RU.UTF-8").
    std::string locale;
};

// Takes the student's locale and decides the charset the screen goes out in; refuses
// when Cyrillic cannot be shown.
LocaleCharset TakeLocaleCharset() {
    const char* name = std::setlocale(LC_ALL, "");
    const std::string locale = name != nullptr ? std::setlocale(LC_CTYPE, nullptr) : "C";
    const std::string codeset = nl_langinfo(CODESET);
    const ScreenCharset charset =
        ChooseCharset(codeset, LocaleHasCyrillic(), std::getenv("STY") != nullptr);
    switch (charset) {
    case ScreenCharset::AssumedUtf8:
        std::setlocale(LC_CTYPE, "C.UTF-8");
        break;
    case ScreenCharset::NoCyrillic:
        Refuse(StudentMessage::NoCyrillicCharset, codeset);
    case ScreenCharset::ScreenWithoutUtf8:
        Refuse(StudentMessage::ScreenWithoutUtf8, codeset);
    case ScreenCharset::Utf8:
    case ScreenCharset::LocaleEightBit:
        break;
    }
    return {charset, locale};
}

// The screen goes out in the locale's charset: a terminal must show it. A screen in UTF-8
// needs a terminal that shows UTF-8, a screen in an 8-bit charset one that does not (a UTF-8
// terminal would draw its Cyrillic as "�"). A terminal that does not answer is taken at the
// locale's word.
void CheckTerminalShowsCharset(int inputFd, int outputFd, const LocaleCharset& charset) {
    const Utf8Answer answer = ProbeUtf8(inputFd, outputFd);
    if (charset.charset == ScreenCharset::LocaleEightBit) {
        if (answer == Utf8Answer::Utf8) {
            Refuse(StudentMessage::TerminalIsUtf8, charset.locale, false);
        }
    } else if (answer == Utf8Answer::NotUtf8) {
        Refuse(std::getenv("STY") != nullptr ? StudentMessage::ScreenNotUtf8
                                             : StudentMessage::TerminalNotUtf8,
               charset.locale, false);
    }
}

bool Capable(const char* capability) {
    return capability != nullptr && capability != reinterpret_cast<char*>(-1);
}

std::string TermValue(const char* terminalType) {
    const char* type = terminalType != nullptr ? terminalType : std::getenv("TERM");
    return type != nullptr ? type : "";
}

// Looks the type up before curses starts, so that a refusal sends nothing: a terminal
// that cannot address its cursor would show only the last row of the screen.
void CheckTerminalType(const char* terminalType, int outputFd) {
    int found = 0;
    if (setupterm(terminalType, outputFd, &found) != OK) {
        Refuse(StudentMessage::UnknownTerminalType, TermValue(terminalType));
    }
    const bool addressable = Capable(tigetstr("cup"));
    del_curterm(cur_term);
    if (!addressable) {
        Refuse(StudentMessage::NoCursorAddressing, TermValue(terminalType));
    }
}

// Drops terminfo padding ("$<5>"), which is for the terminal driver, not the terminal.
std::string WithoutPadding(const char* capability) {
    std::string out;
    for (const char* p = capability; *p != '\0'; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* end = std::strchr(p, '>');
            if (end != nullptr) {
                p = end;
                continue;
            }
        }
        out += *p;
    }
    return out;
}

// Attributes off, cursor shown, keypad mode off, pastes unmarked, the terminal's own
// colours back (when they were changed), back to the normal screen.
std::string ResetSequence(bool paletteChanged) {
    std::string sequence;
    for (const char* name : {"sgr0", "cnorm", "rmkx", "BD", paletteChanged ? "oc" : "", "rmcup"}) {
        const char* capability = *name == '\0' ? nullptr : tigetstr(name);
        if (Capable(capability)) {
            sequence += WithoutPadding(capability);
        }
    }
    return sequence;
}

// Ctrl+S would stop all output until Ctrl+Q, which looks like a hang.
void StopFlowControl(int terminalFd) {
    termios modes{};
    if (tcgetattr(terminalFd, &modes) == 0) {
        modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
        tcsetattr(terminalFd, TCSANOW, &modes);
    }
    // Curses' idea of the program's modes, which it sets again after a suspension.
    def_prog_mode();
}

ColourModel StartColours() {
    if (!has_colors()) {
        return ColourModel::None;
    }
    start_color();
    // Pair 0 stays the terminal's own colours: the resize request is shown in them,
    // and resetting to them after each paint costs fewer bytes.
    use_default_colors();
    const bool direct = tigetflag("RGB") > 0 || COLORS >= 0x1000000;
    // Colours are changed only where they can be given back at the end.
    const bool changeable = can_change_color() && Capable(tigetstr("oc"));
    return ChooseColourModel(COLORS, changeable, direct);
}

// curses takes colour components as 0..1000; rounded up, so that the terminal's
// conversion back to 0..255 gives the shade exactly.
int Component(std::uint32_t shade, int shift) {
    return (static_cast<int>((shade >> shift) & 0xFF) * 1000 + 254) / 255;
}

void SetPcPalette() {
    for (int pc = 0; pc < 16; ++pc) {
        const std::uint32_t shade = PcShade(pc);
        init_extended_color(SixteenColourOf(pc), Component(shade, 16), Component(shade, 8),
                            Component(shade, 0));
    }
}

} // namespace

TerminalConsole::TerminalConsole() : TerminalConsole(STDIN_FILENO, STDOUT_FILENO, nullptr) {}

TerminalConsole::TerminalConsole(int inputFd, int outputFd, const char* terminalType)
    : restore_(CheckedTerminal(inputFd, outputFd), outputFd), inputFd_(inputFd),
      outputFd_(outputFd) {
    const LocaleCharset charset = TakeLocaleCharset();
    CheckTerminalType(terminalType, outputFd);
    const bool unicode = charset.charset != ScreenCharset::LocaleEightBit;
    CheckTerminalShowsCharset(inputFd, outputFd, charset);
    input_ = OpenStream(inputFd, "r");
    output_ = OpenStream(outputFd, "w");
    screen_ = newterm(terminalType, output_, input_);
    if (screen_ == nullptr) {
        std::fclose(input_);
        std::fclose(output_);
        Refuse(StudentMessage::UnknownTerminalType, TermValue(terminalType));
    }
    // Ctrl+C must stay a signal, so cbreak rather than raw. Keys are read and decoded
    // here, not by curses, and the keypad stays in numeric mode, where its keys send
    // what is written on them.
    cbreak();
    noecho();
    nonl();
    StopFlowControl(inputFd);
    // Every paint goes out whole, even with keys already waiting.
    typeahead(-1);
    leaveok(stdscr, TRUE);
    curs_set(0);
    TakeSize(Clock::now());
    if (LINES < kScreenRows || COLS < kScreenColumns) {
        // xterm's window operation to resize; terminals that do not know it ignore it.
        const std::string request = "\x1b[8;" + std::to_string(std::max(LINES, kScreenRows)) + ";" +
                                    std::to_string(std::max(COLS, kScreenColumns)) + "t";
        Send(request);
    }
    AskToMarkPastes();
    const ColourModel colours = StartColours();
    if (colours == ColourModel::PcPalette) {
        SetPcPalette();
    }
    painter_ = std::make_unique<CellPainter>(colours, GlyphTable(unicode));
    paletteChanged_ = colours == ColourModel::PcPalette;
    restore_.SetResetSequence(ResetSequence(paletteChanged_));
}

TerminalConsole::~TerminalConsole() {
    if (!terminalLost_) {
        Flush();
        if (paletteChanged_) {
            // Known to be there: the palette is changed only then.
            Send(tigetstr("oc"));
        }
        if (const char* unmarkPastes = tigetstr("BD"); Capable(unmarkPastes)) {
            Send(WithoutPadding(unmarkPastes));
        }
    }
    endwin();
    delscreen(screen_);
    std::fclose(input_);
    std::fclose(output_);
}

void TerminalConsole::Flush() {
    painter_->Paint(Screen().Bytes());
}

void TerminalConsole::RepaintAll() {
    painter_->RepaintAll();
}

std::uint8_t TerminalConsole::ReadKey() {
    if (pendingKeys_.empty()) {
        pendingKeys_ = WaitForKey();
    } else {
        Flush();
    }
    const auto key = static_cast<std::uint8_t>(pendingKeys_.front());
    pendingKeys_.erase(0, 1);
    return key;
}

void TerminalConsole::ExpectNewPress() {
    typed_.ExpectNewPress();
}

void TerminalConsole::TakeSize(Clock::time_point now) {
    const bool fitted = painter_ == nullptr || painter_->Fits();
    const TerminalSize size = SizeOf(outputFd_);
    if (size.height != LINES || size.width != COLS) {
        resize_term(size.height, size.width);
    }
    if (!fitted && painter_->Fits()) {
        typed_.ScreenShown(now);
    }
}

void TerminalConsole::LoseTerminal() {
    terminalLost_ = true;
    Exit(1);
}

std::string TerminalConsole::WaitForKey() {
    for (;;) {
        Flush();
        std::string keys = typed_.Take(Clock::now());
        if (!keys.empty()) {
            return keys;
        }
        Listen(Clock::time_point::max());
    }
}

int TerminalConsole::MillisecondsUntil(Clock::time_point until, Clock::time_point now) {
    if (until == Clock::time_point::max()) {
        return -1;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
    return static_cast<int>(std::clamp<std::int64_t>(left, 0, 60000));
}

void TerminalConsole::Listen(Clock::time_point until) {
    Clock::time_point now = Clock::now();
    int timeout = MillisecondsUntil(until, now);
    for (const int patience : {MillisecondsUntil(sequenceDeadline_, now), typed_.Patience(now)}) {
        if (patience >= 0 && (timeout < 0 || patience < timeout)) {
            timeout = patience;
        }
    }
    pollfd waits[2] = {{inputFd_, POLLIN, 0}, {notice_.Fd(), POLLIN, 0}};
    const int ready = poll(waits, 2, timeout);
    if (ready < 0) {
        if (errno == EINTR) {
            return;
        }
        LoseTerminal();
    }
    now = Clock::now();
    if (waits[1].revents != 0) {
        notice_.Clear();
        TakeSize(now);
        painter_->RepaintAll();
        // After a stop the shell has had the terminal, and may have turned the marks off.
        AskToMarkPastes();
    }
    if (waits[0].revents != 0) {
        unsigned char bytes[256];
        const ssize_t count = read(inputFd_, bytes, sizeof bytes);
        if (count < 0 && errno == EINTR) {
            return;
        }
        if (count <= 0) {
            LoseTerminal();
        }
        // The terminal may have grown just before the keys came, its word of it not
        // yet read.
        if (!painter_->Fits()) {
            TakeSize(now);
        }
        for (ssize_t i = 0; i < count; ++i) {
            typed_.Arrive(keys_.Feed(bytes[i]), now, painter_->Fits());
        }
    } else if (sequenceDeadline_ <= now) {
        typed_.Arrive(keys_.Expire(), now, painter_->Fits());
    } else {
        return;
    }
    const int patience = keys_.Patience();
    sequenceDeadline_ =
        patience < 0 ? Clock::time_point::max() : now + std::chrono::milliseconds(patience);
}

void TerminalConsole::Sound(unsigned) {
    beep();
}

// The bell has no length to cut short; the caller's Delay is the tone's duration.
void TerminalConsole::NoSound() {}

// Keys typed meanwhile are taken as they come, so that each keeps the moment it was typed.
void TerminalConsole::Delay(unsigned milliseconds) {
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(milliseconds);
    do {
        Flush();
        Listen(until);
    } while (Clock::now() < until);
}

void TerminalConsole::Randomize() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    random_.Seed(static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
}

double TerminalConsole::Random() {
    return random_.Next();
}

void TerminalConsole::AskToMarkPastes() {
    if (const char* markPastes = tigetstr("BE"); Capable(markPastes)) {
        Send(WithoutPadding(markPastes));
    }
}

void TerminalConsole::Send(std::string_view bytes) {
    std::fflush(output_);
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(outputFd_, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;
        }
        written += static_cast<std::size_t>(n);
    }
}

} // namespace commandlab

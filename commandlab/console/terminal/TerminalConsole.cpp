#include "console/terminal/TerminalConsole.h"

#include "console/terminal/StudentMessages.h"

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
#include <time.h>
#include <unistd.h>

namespace commandlab {

namespace {

[[noreturn]] void Refuse(StudentMessage message, std::string_view detail = {}) {
    std::fputs(MessageLine(message, detail, EnvironmentIsUtf8()).c_str(), stderr);
    throw ProgramExit{1};
}

int CheckedTerminal(int inputFd, int outputFd) {
    if (!isatty(inputFd) || !isatty(outputFd)) {
        Refuse(StudentMessage::NoTerminal);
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

// Takes the student's locale and decides the charset the screen goes out in; refuses
// when Cyrillic cannot be shown.
bool UseUnicode() {
    std::setlocale(LC_ALL, "");
    const std::string codeset = nl_langinfo(CODESET);
    switch (ChooseCharset(codeset, LocaleHasCyrillic(), std::getenv("STY") != nullptr)) {
    case ScreenCharset::Utf8:
        return true;
    case ScreenCharset::AssumedUtf8:
        std::setlocale(LC_CTYPE, "C.UTF-8");
        return true;
    case ScreenCharset::LocaleEightBit:
        return false;
    case ScreenCharset::NoCyrillic:
        Refuse(StudentMessage::NoCyrillicCharset, codeset);
    case ScreenCharset::ScreenWithoutUtf8:
        Refuse(StudentMessage::ScreenWithoutUtf8, codeset);
    }
    return true;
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

// Attributes off, cursor shown, keypad mode off, the terminal's own colours back (when
// they were changed), back to the normal screen.
std::string ResetSequence(bool paletteChanged) {
    std::string sequence;
    for (const char* name : {"sgr0", "cnorm", "rmkx", paletteChanged ? "oc" : "", "rmcup"}) {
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
    const bool unicode = UseUnicode();
    input_ = OpenStream(inputFd, "r");
    output_ = OpenStream(outputFd, "w");
    CheckTerminalType(terminalType, outputFd);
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
    TakeSize();
    if (LINES < kScreenRows || COLS < kScreenColumns) {
        // xterm's window operation to resize; terminals that do not know it ignore it.
        const std::string request = "\x1b[8;" + std::to_string(std::max(LINES, kScreenRows)) + ";" +
                                    std::to_string(std::max(COLS, kScreenColumns)) + "t";
        Send(request);
    }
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

void TerminalConsole::TakeSize() {
    const TerminalSize size = SizeOf(outputFd_);
    if (size.height != LINES || size.width != COLS) {
        resize_term(size.height, size.width);
    }
}

void TerminalConsole::LoseTerminal() {
    terminalLost_ = true;
    Exit(1);
}

std::string TerminalConsole::WaitForKey() {
    // Keys that came while the screen could not be shown; they act once it is shown
    // again, as the terminal may report the larger size only after keys typed after it.
    std::string held;
    for (;;) {
        Flush();
        if (!held.empty() && painter_->Fits()) {
            return held;
        }
        pollfd waits[2] = {{inputFd_, POLLIN, 0}, {resize_.Fd(), POLLIN, 0}};
        const int ready = poll(waits, 2, keys_.Patience());
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            LoseTerminal();
        }
        if (ready == 0) {
            held += keys_.Expire();
            continue;
        }
        if (waits[1].revents != 0) {
            resize_.Clear();
            TakeSize();
            painter_->RepaintAll();
        }
        if (waits[0].revents != 0) {
            unsigned char bytes[256];
            const ssize_t count = read(inputFd_, bytes, sizeof bytes);
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count <= 0) {
                LoseTerminal();
            }
            for (ssize_t i = 0; i < count; ++i) {
                held += keys_.Feed(bytes[i]);
            }
        }
    }
}

void TerminalConsole::Sound(unsigned) {
    beep();
}

// The bell has no length to cut short; the caller's Delay is the tone's duration.
void TerminalConsole::NoSound() {}

void TerminalConsole::Delay(unsigned milliseconds) {
    Flush();
    timespec remaining{static_cast<time_t>(milliseconds / 1000),
                       static_cast<long>(milliseconds % 1000) * 1000000L};
    while (nanosleep(&remaining, &remaining) == -1 && errno == EINTR) {
    }
}

void TerminalConsole::Randomize() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    random_.seed(static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
}

double TerminalConsole::Random() {
    return random_() / 4294967296.0;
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

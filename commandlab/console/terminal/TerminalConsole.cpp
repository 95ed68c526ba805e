#include "TerminalConsole.h"

#include "KeyDecoding.h"

#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstring>
#include <curses.h>
#include <langinfo.h>
#include <term.h>
#include <time.h>
#include <unistd.h>

namespace {

// Long enough for an arrow key's escape sequence to arrive whole, short enough that
// Esc itself feels immediate.
constexpr int kEscapeDelayMilliseconds = 25;

[[noreturn]] void Refuse(const char* line) {
    std::fputs(line, stderr);
    throw ProgramExit{1};
}

int CheckedTerminal(int inputFd, int outputFd) {
    if (!isatty(inputFd) || !isatty(outputFd)) {
        Refuse("commandlab needs a terminal: start it in a terminal window of at least 80x25\n");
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
        Refuse("commandlab: cannot open the terminal\n");
    }
    return stream;
}

// Cyrillic glyphs need a UTF-8 character type whatever the environment says.
void UseUnicodeLocale() {
    std::setlocale(LC_ALL, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) {
        std::setlocale(LC_CTYPE, "C.UTF-8");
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

// Attributes off, cursor shown, keypad mode off, back to the normal screen.
std::string ResetSequence() {
    std::string sequence;
    for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
        const char* capability = tigetstr(name);
        if (capability != nullptr && capability != reinterpret_cast<char*>(-1)) {
            sequence += WithoutPadding(capability);
        }
    }
    return sequence;
}

} // namespace

TerminalConsole::TerminalConsole() : TerminalConsole(STDIN_FILENO, STDOUT_FILENO, nullptr) {}

TerminalConsole::TerminalConsole(int inputFd, int outputFd, const char* terminalType)
    : restore_(CheckedTerminal(inputFd, outputFd), outputFd) {
    UseUnicodeLocale();
    input_ = OpenStream(inputFd, "r");
    output_ = OpenStream(outputFd, "w");
    screen_ = newterm(terminalType, output_, input_);
    if (screen_ == nullptr) {
        std::fclose(input_);
        std::fclose(output_);
        Refuse("commandlab: this terminal type is not known here (see TERM)\n");
    }
    // Ctrl+C must stay a signal, so cbreak rather than raw.
    cbreak();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    set_escdelay(kEscapeDelayMilliseconds);
    // Every paint goes out whole, even with keys already waiting.
    typeahead(-1);
    leaveok(stdscr, TRUE);
    curs_set(0);
    if (has_colors()) {
        start_color();
        // Pair 0 stays the terminal's own colours: the resize request is shown in them,
        // and resetting to them after each paint costs fewer bytes.
        use_default_colors();
    }
    painter_ = std::make_unique<CellPainter>(has_colors() ? COLORS : 0);
    restore_.SetResetSequence(ResetSequence());
}

TerminalConsole::~TerminalConsole() {
    if (!terminalLost_) {
        Flush();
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

std::string TerminalConsole::WaitForKey() {
    // Keys that came while the screen could not be shown; they act once it is shown
    // again, as the terminal may report the larger size only after keys typed after it.
    std::string held;
    for (;;) {
        Flush();
        if (!held.empty() && painter_->Fits()) {
            return held;
        }
        wint_t value = 0;
        errno = 0;
        const int status = wget_wch(stdscr, &value);
        if (status == ERR) {
            if (errno == EINTR) {
                continue;
            }
            terminalLost_ = true;
            Exit(1);
        }
        if (status == KEY_CODE_YES && value == KEY_RESIZE) {
            painter_->RepaintAll();
            continue;
        }
        held += DecodeKey({status == KEY_CODE_YES, static_cast<std::uint32_t>(value)});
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

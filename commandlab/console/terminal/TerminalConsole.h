// The console on a real terminal through ncursesw: the cell screen is shown before
// every key read and every delay, keys arrive as a PC's ReadKey gave them, a tone is
// the terminal's bell. Signals and the loss of the terminal end the program with the
// terminal restored. Terminals it cannot serve (no cursor addressing, an unknown type,
// a charset without Cyrillic) are refused with one line on standard error.
#pragma once

#include "commandlab/console/services/Console.h"
#include "commandlab/console/services/RandomDraw.h"
#include "commandlab/console/terminal/CellPainter.h"
#include "commandlab/console/terminal/EmergencyRestore.h"
#include "commandlab/console/terminal/KeyDecoding.h"
#include "commandlab/console/terminal/TerminalSize.h"
#include "commandlab/console/terminal/TypedKeys.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

struct screen; // curses' SCREEN, kept out of this header

namespace commandlab {

class TerminalConsole : public Console {
public:
    // The program's own terminal on standard input and output. Without one, or with
    // one it cannot serve, it writes a line to standard error and leaves through
    // ProgramExit{1}.
    TerminalConsole();
    // A terminal of terminfo type `terminalType` (nullptr: $TERM) on the given
    // descriptors; tests and benchmarks use a pseudo-terminal.
    TerminalConsole(int inputFd, int outputFd, const char* terminalType);
    ~TerminalConsole() override;
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    std::uint8_t ReadKey() override;
    void ExpectNewPress() override;
    void Sound(unsigned hertz) override;
    void NoSound() override;
    void Delay(unsigned milliseconds) override;
    void Randomize() override;
    double Random() override;

    // Sends the cells that changed since the last call.
    void Flush();
    // The next Flush clears the terminal and sends every cell.
    void RepaintAll();

private:
    using Clock = TypedKeys::Clock;

    // Waits for the next keys with a PC counterpart that reach the trainer; resizes
    // repaint on the way.
    std::string WaitForKey();
    // Waits until `until` at the latest for the terminal and takes what it sends: keys,
    // the end of a wait for the rest of a sequence, resizes.
    void Listen(Clock::time_point until);
    // -1 for time_point::max().
    static int MillisecondsUntil(Clock::time_point until, Clock::time_point now);
    // Takes the terminal's present size; `now` for keys that came before word of it.
    void TakeSize(Clock::time_point now);
    [[noreturn]] void LoseTerminal();
    // Writes straight to the terminal, after what curses has sent.
    void Send(std::string_view bytes);
    // Asks a terminal that can mark a paste (terminfo's BE) to, so that it is dropped rather
    // than typed.
    void AskToMarkPastes();

    EmergencyRestore restore_;
    // Before curses starts, so that curses leaves SIGWINCH to it.
    TerminalNotice notice_;
    int inputFd_;
    int outputFd_;
    KeyDecoder keys_;
    // When the decoder stops waiting for the rest of a key.
    Clock::time_point sequenceDeadline_ = Clock::time_point::max();
    TypedKeys typed_;
    std::FILE* input_ = nullptr;
    std::FILE* output_ = nullptr;
    ::screen* screen_ = nullptr;
    std::unique_ptr<CellPainter> painter_;
    std::string pendingKeys_;
    // Set when input has ended: nothing more is sent to a terminal that is gone.
    bool terminalLost_ = false;
    // Set when the terminal's palette holds the PC's shades until the end.
    bool paletteChanged_ = false;
    RandomDraw random_;
};

} // namespace commandlab

#include "console/terminal/EmergencyRestore.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <termios.h>
#include <unistd.h>

namespace commandlab {

namespace {

constexpr std::array<int, 4> kEndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Read by the handler, so plain static storage written before the handlers go in.
struct SavedTerminal {
    int terminalFd = -1;
    int outputFd = -1;
    bool haveModes = false;
    termios modes{};
    std::array<char, 256> reset{};
    std::size_t resetLength = 0;
};
SavedTerminal saved;
std::array<struct sigaction, kEndingSignals.size()> previousActions;

void WriteSavedModes() {
    if (saved.haveModes) {
        tcsetattr(saved.terminalFd, TCSANOW, &saved.modes);
    }
}

void WriteModesAndReset() {
    WriteSavedModes();
    std::size_t written = 0;
    while (written < saved.resetLength) {
        const ssize_t n =
            write(saved.outputFd, saved.reset.data() + written, saved.resetLength - written);
        if (n <= 0) {
            break;
        }
        written += static_cast<std::size_t>(n);
    }
}

extern "C" void OnEndingSignal(int signalNumber) {
    const int savedErrno = errno;
    WriteModesAndReset();
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    sigaction(signalNumber, &defaultAction, nullptr);
    errno = savedErrno;
    // Still blocked while the handler runs; delivered with the default action on return.
    raise(signalNumber);
}

} // namespace

EmergencyRestore::EmergencyRestore(int terminalFd, int outputFd) {
    saved = SavedTerminal{};
    saved.terminalFd = terminalFd;
    saved.outputFd = outputFd;
    saved.haveModes = tcgetattr(terminalFd, &saved.modes) == 0;
    struct sigaction action {};
    action.sa_handler = OnEndingSignal;
    sigemptyset(&action.sa_mask);
    for (const int s : kEndingSignals) {
        sigaddset(&action.sa_mask, s);
    }
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        sigaction(kEndingSignals[i], &action, &previousActions[i]);
        // A signal the starter chose to ignore (nohup) stays ignored.
        if (previousActions[i].sa_handler == SIG_IGN) {
            sigaction(kEndingSignals[i], &previousActions[i], nullptr);
        }
    }
}

EmergencyRestore::~EmergencyRestore() {
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        sigaction(kEndingSignals[i], &previousActions[i], nullptr);
    }
    RestoreModes();
}

void EmergencyRestore::SetResetSequence(std::string_view sequence) {
    // Block the handlers while the buffer changes under them.
    sigset_t blocked, previous;
    sigemptyset(&blocked);
    for (const int s : kEndingSignals) {
        sigaddset(&blocked, s);
    }
    sigprocmask(SIG_BLOCK, &blocked, &previous);
    saved.resetLength = std::min(sequence.size(), saved.reset.size());
    std::memcpy(saved.reset.data(), sequence.data(), saved.resetLength);
    sigprocmask(SIG_SETMASK, &previous, nullptr);
}

void EmergencyRestore::RestoreModes() const {
    WriteSavedModes();
}

} // namespace commandlab

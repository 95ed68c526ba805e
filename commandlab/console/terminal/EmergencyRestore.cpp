/*
 * Keeps one file-wide copy of the terminal's modes and reset bytes, which a step run on an ending
 * signal writes back with plain tcsetattr and write calls. The constructor registers the step and
 * then fills the copy, SetResetSequence adds the bytes, and the destructor restores the modes and
 * empties the copy.
 */
#include "commandlab/console/terminal/EmergencyRestore.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <termios.h>
#include <unistd.h>

namespace commandlab {

namespace {

// Read by the signal step, so plain static storage changed only with the signals blocked.
struct SavedTerminal {
    int terminalFd = -1;
    int outputFd = -1;
    bool haveModes = false;
    termios modes{};
    std::array<char, 256> reset{};
    std::size_t resetLength = 0;
};
SavedTerminal saved;

void WriteSavedModes() {
    if (saved.haveModes) {
        tcsetattr(saved.terminalFd, TCSANOW, &saved.modes);
    }
}

void WriteModesAndReset() {
    WriteSavedModes();
    std::size_t written = 0;
    while (written < saved.resetLength) {
        // write may take only part of the bytes, so the loop goes on from where it stopped; an
        // error or zero ends it.
        const ssize_t n =
            write(saved.outputFd, saved.reset.data() + written, saved.resetLength - written);
        if (n <= 0) {
            break;
        }
        written += static_cast<std::size_t>(n);
    }
}

} // namespace

EmergencyRestore::EmergencyRestore(int terminalFd, int outputFd)
    : step_(desktop::SignalStep::RestoreTerminal, WriteModesAndReset) {
    // The step is already registered here, but finds no modes and no bytes until the finished copy
    // is assigned with signals blocked.
    SavedTerminal found;
    found.terminalFd = terminalFd;
    found.outputFd = outputFd;
    found.haveModes = tcgetattr(terminalFd, &found.modes) == 0;
    desktop::EndingSignalsBlocked blocked;
    saved = found;
}

EmergencyRestore::~EmergencyRestore() {
    RestoreModes();
    // Until the step is withdrawn, a signal finds nothing left to restore.
    desktop::EndingSignalsBlocked blocked;
    saved = SavedTerminal{};
}

void EmergencyRestore::SetResetSequence(std::string_view sequence) {
    desktop::EndingSignalsBlocked blocked;
    // A sequence of 300 bytes keeps its first 256.
    saved.resetLength = std::min(sequence.size(), saved.reset.size());
    std::memcpy(saved.reset.data(), sequence.data(), saved.resetLength);
}

void EmergencyRestore::RestoreModes() const {
    WriteSavedModes();
}

} // namespace commandlab

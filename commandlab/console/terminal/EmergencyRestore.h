// Gives the terminal back when a signal ends the program (Ctrl+C, SIGTERM, hang-up, an abort,
// SIGQUIT), where curses cannot be called: the first step of the program's end on a signal
// only writes the saved terminal modes and the terminal's reset strings back.
#pragma once

#include "desktop/FatalSignals.h"

#include <string_view>

namespace commandlab {

// One at a time: the step shares one saved state.
class EmergencyRestore {
public:
    // Saves the modes of `terminalFd` as found and registers the step.
    EmergencyRestore(int terminalFd, int outputFd);
    // Withdraws the step and writes the saved modes once more.
    ~EmergencyRestore();
    EmergencyRestore(const EmergencyRestore&) = delete;
    EmergencyRestore& operator=(const EmergencyRestore&) = delete;

    // What the terminal needs written to leave full-screen mode (attributes off, cursor
    // shown, keypad mode off, normal screen); longer sequences are cut.
    void SetResetSequence(std::string_view sequence);
    // Writes the saved modes back now.
    void RestoreModes() const;

private:
    desktop::FatalSignalStep step_;
};

} // namespace commandlab

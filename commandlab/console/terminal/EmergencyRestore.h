// Gives the terminal back when a signal ends the program (Ctrl+C, SIGTERM, hang-up,
// SIGQUIT), where curses cannot be called: the handler only writes the saved terminal
// modes and the terminal's reset strings back, then lets the signal take its default
// course, so the status is 128 + the signal number.
#pragma once

#include <string_view>

namespace commandlab {

// One at a time: the handlers share one saved state.
class EmergencyRestore {
public:
    // Saves the modes of `terminalFd` as found and installs the handlers.
    EmergencyRestore(int terminalFd, int outputFd);
    // Puts the previous handlers back and the saved modes once more.
    ~EmergencyRestore();
    EmergencyRestore(const EmergencyRestore&) = delete;
    EmergencyRestore& operator=(const EmergencyRestore&) = delete;

    // What the terminal needs written to leave full-screen mode (attributes off, cursor
    // shown, keypad mode off, normal screen); longer sequences are cut.
    void SetResetSequence(std::string_view sequence);
    // Writes the saved modes back now.
    void RestoreModes() const;
};

} // namespace commandlab

#include "records/SignalSavedLine.h"

#include "records/RecordFile.h"

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace records {

namespace {

// Read by the handler: changed only with the signals blocked.
struct Ready {
    RecordDestination place;
    std::string line; // with its newline; empty: nothing to save
    std::string warning;
    bool saved = false; // by the handler or the program's own save: never again
};
Ready ready;

void WriteText(const char* text) {
    (void)!write(STDERR_FILENO, text, std::strlen(text));
}

// Returns 0 or the errno of the failure, said on standard error when `say`. glibc's
// strerrordesc_np reads a table of constant texts, so the handler gives the reason too.
int SaveReadyLine(bool say) {
    if (ready.line.empty() || ready.saved) {
        return 0;
    }
    const int failure = WriteNewFile(ready.place.temporary.c_str(), ready.place.path.c_str(),
                                     ready.place.mode, ready.line.data(), ready.line.size(),
                                     ready.place.replaces ? kReplace : kNewName);
    if (failure != 0 && say) {
        const char* reason = strerrordesc_np(failure);
        WriteText(ready.warning.c_str());
        WriteText(ready.place.path.c_str());
        WriteText(": ");
        WriteText(reason != nullptr ? reason : "error");
        WriteText("\n");
    }
    // Saved once, whichever way the program ends.
    ready.saved = true;
    return failure;
}

extern "C" void SaveReadyLineOnSignal() {
    SaveReadyLine(true);
}

extern "C" void SaveReadyLineAtExit() {
    desktop::EndingSignalsBlocked blocked;
    SaveReadyLine(true);
}

} // namespace

SignalSavedLine::SignalSavedLine(std::string warning)
    : step_(desktop::SignalStep::SaveRecord, SaveReadyLineOnSignal) {
    // Once for the program, whichever line is ready then.
    [[maybe_unused]] static const int atExit = std::atexit(SaveReadyLineAtExit);
    desktop::EndingSignalsBlocked blocked;
    ready.line.clear();
    ready.saved = false;
    ready.warning.swap(warning);
}

SignalSavedLine::~SignalSavedLine() {
    Disarm();
}

void SignalSavedLine::Update(const RecordDestination& place, const std::string& line) {
    RecordDestination newPlace = place;
    std::string newLine = line + "\n";
    desktop::EndingSignalsBlocked blocked;
    std::swap(ready.place, newPlace);
    ready.line.swap(newLine);
}

bool SignalSavedLine::Save(const RecordDestination& place, const std::string& line,
                           std::string& error) {
    Update(place, line);
    desktop::EndingSignalsBlocked blocked;
    if (ready.saved) {
        // A signal came first and saved the same attempt; the program ends with it.
        return true;
    }
    // A failure is said by the caller, in its own words.
    const int failure = SaveReadyLine(false);
    if (failure != 0) {
        error = place.path + ": " + std::strerror(failure);
        return false;
    }
    return true;
}

void SignalSavedLine::Disarm() {
    std::string none;
    desktop::EndingSignalsBlocked blocked;
    ready.line.swap(none);
}

} // namespace records

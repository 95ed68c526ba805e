#include "records/SignalSavedLine.h"

#include "records/RecordFile.h"

#include <array>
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

// The reason of each failure, ": No space left on device" with the line's end, written out
// before any handler runs: the handler may not ask for it.
constexpr int kReasons = 134;
const std::array<std::string, kReasons>& Reasons() {
    static const std::array<std::string, kReasons> reasons = [] {
        std::array<std::string, kReasons> made;
        for (int error = 0; error < kReasons; ++error) {
            made[error] =
                (error == 0 ? std::string() : std::string(": ") + std::strerror(error)) + "\n";
        }
        return made;
    }();
    return reasons;
}

// Returns 0 or the errno of the failure, said on standard error when `say`.
int SaveReadyLine(bool say) {
    if (ready.line.empty() || ready.saved) {
        return 0;
    }
    const int error = WriteNewFile(ready.place.temporary.c_str(), ready.place.path.c_str(),
                                   ready.place.mode, ready.line.data(), ready.line.size(),
                                   ready.place.replaces ? kReplace : kNewName);
    if (error != 0 && say) {
        const std::string& reason = Reasons()[error > 0 && error < kReasons ? error : 0];
        (void)!write(STDERR_FILENO, ready.warning.data(), ready.warning.size());
        (void)!write(STDERR_FILENO, reason.data(), reason.size());
    }
    // Saved once, whichever way the program ends.
    ready.saved = true;
    return error;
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
    Reasons();
    std::string line = std::move(warning);
    desktop::EndingSignalsBlocked blocked;
    ready.line.clear();
    ready.saved = false;
    ready.warning.swap(line);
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
        // A signal came first and saved the same attempt.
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

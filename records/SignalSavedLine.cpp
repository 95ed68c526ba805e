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

extern "C" void SaveReadyLine() {
    if (ready.line.empty()) {
        return;
    }
    const int error = WriteNewFile(ready.place.temporary.c_str(), ready.place.path.c_str(),
                                   ready.place.mode, ready.line.data(), ready.line.size());
    if (error != 0) {
        const std::string& reason = Reasons()[error > 0 && error < kReasons ? error : 0];
        (void)!write(STDERR_FILENO, ready.warning.data(), ready.warning.size());
        (void)!write(STDERR_FILENO, reason.data(), reason.size());
    }
    // Saved once, whichever way the program ends.
    ready.line.clear();
}

extern "C" void SaveReadyLineAtExit() {
    desktop::EndingSignalsBlocked blocked;
    SaveReadyLine();
}

} // namespace

SignalSavedLine::SignalSavedLine(std::string warning)
    : step_(desktop::SignalStep::SaveRecord, SaveReadyLine) {
    // Once for the program, whichever line is ready then.
    [[maybe_unused]] static const int atExit = std::atexit(SaveReadyLineAtExit);
    Reasons();
    std::string line = std::move(warning);
    desktop::EndingSignalsBlocked blocked;
    ready.line.clear();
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

void SignalSavedLine::Disarm() {
    std::string none;
    desktop::EndingSignalsBlocked blocked;
    ready.line.swap(none);
}

} // namespace records

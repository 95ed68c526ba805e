#include "records/SignalSavedLine.h"

#include "records/RecordFile.h"

#include <cstdlib>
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

extern "C" void SaveReadyLine() {
    if (ready.line.empty()) {
        return;
    }
    if (WriteNewFile(ready.place.temporary.c_str(), ready.place.path.c_str(), ready.place.mode,
                     ready.line.data(), ready.line.size()) != 0) {
        (void)!write(STDERR_FILENO, ready.warning.data(), ready.warning.size());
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
    std::string line = std::move(warning) + "\n";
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

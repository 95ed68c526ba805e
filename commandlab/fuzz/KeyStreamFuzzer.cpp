// Feeds an arbitrary byte string as the student's keys to the whole program, from the
// title screen on, and checks what must hold whatever is typed.
#include "MainSequence.h"
#include "MemoryConsole.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

[[noreturn]] void Violation(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

// Both ends leave every cell blank in yellow on blue, but for the failure end's prompt.
bool EndScreenShown(const Console& console, bool failureEnd) {
    const TextScreen& screen = console.Screen();
    for (int row = 1; row <= kScreenRows; ++row) {
        for (int column = 1; column <= kScreenColumns; ++column) {
            const bool prompt = failureEnd && row == 15 && column >= 27 && column < 44;
            if (!prompt &&
                (screen.Character(row, column) != ' ' || screen.Attribute(row, column) != 0x1E)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A fixed seed, so that a stream from the corpus replays the same exercise.
    MemoryConsole console(1);
    console.AddKeys(std::string_view(reinterpret_cast<const char*>(data), size));
    Lab lab(console);
    try {
        RunCommandLab(lab);
    } catch (const ScriptEnded&) {
        // The student stopped typing: a clean end of the run.
    } catch (const ProgramExit& exit) {
        if (exit.code != 0) {
            Violation("the program ended with a non-zero status");
        }
        if (!EndScreenShown(console, lab.data.ErrorCount == kErrorLimit)) {
            Violation("the program ended without one of its end screens");
        }
    }
    if (lab.data.ErrorCount < 0 || lab.data.ErrorCount > kErrorLimit) {
        Violation("error count outside 0..10");
    }
    if (lab.kit.UnpairedPopupCalls() != 0) {
        Violation("a pop-up opened over another or closed twice");
    }
    return 0;
}

#include "console/MemoryConsole.h"
#include "trainer/MainSequence.h"

// Replaced by the terminal backend's entry point.
int main() {
    MemoryConsole console;
    Lab lab(console);
    try {
        RunCommandLab(lab);
    } catch (const ProgramExit& e) {
        return e.code;
    } catch (const ScriptEnded&) {
        return 1;
    }
}

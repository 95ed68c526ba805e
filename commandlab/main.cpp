#include "console/terminal/TerminalConsole.h"
#include "trainer/MainSequence.h"

int main() {
    try {
        TerminalConsole console;
        Lab lab(console);
        RunCommandLab(lab);
    } catch (const ProgramExit& exit) {
        return exit.code;
    }
}

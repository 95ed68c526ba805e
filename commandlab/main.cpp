#include "MainSequence.h"
#include "TerminalConsole.h"

#include <cstdio>
#include <exception>

int main() {
    try {
        TerminalConsole console;
        Lab lab(console);
        RunCommandLab(lab);
    } catch (const ProgramExit& exit) {
        return exit.code;
    } catch (const std::exception& failure) {
        // Caught here so that the console is destroyed and the terminal restored first.
        std::fprintf(stderr, "commandlab: %s\n", failure.what());
        return 1;
    }
}

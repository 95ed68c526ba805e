#include "MainSequence.h"
#include "StudentMessages.h"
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
        std::fputs(
            MessageLine(StudentMessage::InternalError, failure.what(), EnvironmentIsUtf8()).c_str(),
            stderr);
        return 1;
    }
}

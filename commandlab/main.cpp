#include "console/terminal/StudentMessages.h"
#include "console/terminal/TerminalConsole.h"
#include "trainer/MainSequence.h"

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

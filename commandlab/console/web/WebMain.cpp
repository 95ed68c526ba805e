// commandlab in a browser page: the same main sequence as on the terminal. There is no
// shell to return to, so both ends leave their last screen shown and the page offers to
// start again.
#include "MainSequence.h"
#include "WebConsole.h"

#include <cstdio>
#include <exception>

int main() {
    WebConsole console;
    try {
        Lab lab(console);
        RunCommandLab(lab);
    } catch (const ProgramExit& exit) {
        console.End(exit.code != 0);
        return exit.code;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "commandlab: %s\n", failure.what());
        console.End(true);
        return 1;
    }
}

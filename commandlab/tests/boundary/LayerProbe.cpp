// Built, not run: a file of the layer whose header LAYER_HEADER names. It may use every
// layer below it; reaching a console backend or curses must stop the build.
#include LAYER_HEADER

#if defined(REACH_TERMINAL_HEADER)
#include "commandlab/console/terminal/TerminalConsole.h"
#elif defined(REACH_MEMORY_HEADER)
#include "commandlab/console/memory/MemoryConsole.h"
#elif defined(REACH_CURSES)
#include <curses.h>
#endif

// The entry point, outside the namespace of what it runs.
using namespace commandlab;

int main() {
#if defined(REACH_CURSES)
    // The header lies on the system path; the library is what the layer lacks.
    initscr();
#endif
    return kScreenColumns == 80 ? 0 : 1;
}

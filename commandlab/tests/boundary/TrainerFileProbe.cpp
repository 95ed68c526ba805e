// Built into the whole program, not run: a trainer file that reaches curses must stop the
// build even though the program links the terminal backend, and so curses.
#include "commandlab/trainer/LabData.h"

#if defined(REACH_CURSES)
#include <curses.h>
#endif

namespace commandlab {

int TrainerFileProbe() {
#if defined(REACH_CURSES)
    initscr();
#endif
    return kScreenColumns;
}

} // namespace commandlab

// What the desktop program must know before Qt may start, and the lines it says on stderr when
// there is no display or Qt's platform does not start.
#pragma once

#include <string>

namespace ui::qt {

// Whether Qt will find a display to open: the platform named in QT_QPA_PLATFORM if it is not a
// desktop one (offscreen, vnc, ...), else a Wayland compositor or an X server that accepts us.
// Asked before the toolkit starts, since Qt aborts the program when it finds none.
bool displayAvailable();

// One line for stderr saying that a graphical session is needed: Russian where the locale's
// character set is UTF-8, plain ASCII English elsewhere.
std::string missingDisplayLine();

// One line for stderr saying that Qt's display platform (QT_QPA_PLATFORM, or Qt's choice) could
// not start, in the same languages.
std::string platformFailedLine();

} // namespace ui::qt

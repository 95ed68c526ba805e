// A copy of everything a pop-up may disturb: all cells, the text window and the
// cursor. The pop-up slot and the yes/no chooser each keep their own.
#pragma once

#include "commandlab/console/services/Console.h"

#include <cstdint>

namespace commandlab {

class ScreenSnapshot {
public:
    explicit ScreenSnapshot(const Console& console);
    void Restore(Console& console) const;

private:
    ScreenBytes screen_;
    std::uint16_t windMin_, windMax_;
    int cursorX_, cursorY_;
};

} // namespace commandlab

// A lab on the memory console driven by a key script. A run stops where the script
// runs out, so a test can look at the screen the program is waiting on.
#pragma once

#include "commandlab/console/memory/MemoryConsole.h"
#include "commandlab/tests/support/KeyScript.h"
#include "commandlab/trainer/LabData.h"

#include <cstdint>

namespace commandlab {

struct ScriptedLab {
    explicit ScriptedLab(std::uint32_t seed = 1) : con(seed), lab(con) {}

    // True when `routine` returned, false when it was still waiting for a key.
    bool Run(void (*routine)(Lab&), const KeyScript& keys) {
        con.AddKeys(keys.Text());
        try {
            routine(lab);
            return true;
        } catch (const ScriptEnded&) {
            return false;
        }
    }

    const TextScreen& Screen() const { return con.Screen(); }

    MemoryConsole con;
    Lab lab;
};

} // namespace commandlab

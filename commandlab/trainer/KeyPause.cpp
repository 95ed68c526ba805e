/*
 * Blocks until a key arrives and leaves its one character in KeyText.
 */
#include "KeyPause.h"

void WaitForAnyKey(Lab& lab) {
    const char k = static_cast<char>(lab.con.ReadKey());
    lab.d.KeyText = std::string_view(&k, 1);
}

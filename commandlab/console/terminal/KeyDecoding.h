// Turns what curses reads from the keyboard into the bytes a PC's ReadKey returned:
// extended keys as 0 and their scan code, Enter as 13, Backspace as 8, typed
// characters as their CP866 code.
#pragma once

#include <cstdint>
#include <string>

struct TerminalKey {
    // True for a curses key code (KEY_LEFT, KEY_F(1), ...), false for a character.
    bool isKeyCode = false;
    std::uint32_t value = 0;
};

// Empty when the key has no PC counterpart and is to be ignored.
std::string DecodeKey(TerminalKey key);

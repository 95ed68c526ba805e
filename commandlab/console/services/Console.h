// The console services the trainer needs of its machine: the cell screen, a text
// window with the current attribute and cursor, keys, tones, time, random numbers and
// program exit. The window and cursor logic is the same for every backend and lives
// here; backends supply keys, sound, time and randomness.
#pragma once

#include "commandlab/cells/TextScreen.h"

#include <cstdint>
#include <string_view>

namespace commandlab {

// Thrown by Exit and caught by the program's entry point, so that the console is torn
// down (and the terminal restored) on the way out.
struct ProgramExit {
    int code;
};

class Console {
public:
    virtual ~Console() = default;

    TextScreen& Screen() { return screen_; }
    const TextScreen& Screen() const { return screen_; }

    // Text window, 1-based inclusive corners; moves the cursor to its top-left corner.
    // An inverted rectangle or one that leaves the screen is ignored.
    void Window(int x1, int y1, int x2, int y2);
    // The corners as the PC kept them: 0-based column in the low byte, row in the high.
    std::uint16_t WindMin() const;
    std::uint16_t WindMax() const;

    // Every cell of the window becomes a blank in TextAttr; cursor to its top-left.
    void ClrScr();

    // Cursor column and row relative to the window, from 1.
    int WhereX() const;
    int WhereY() const;
    // Positions outside the window are ignored.
    void GotoXY(int x, int y);

    // Writes CP866 text at the cursor in TextAttr and ends the line (scrolling the
    // window up when the cursor is on its last row).
    void WriteLine(std::string_view text);

    // Waits for a key. An extended key gives 0 and then its scan code on the next call.
    virtual std::uint8_t ReadKey() = 0;
    // The next key read must be pressed anew (a pause or banner waits for it): the repeats
    // of a key held since before it are passed over. Scripted keys have no repeats.
    virtual void ExpectNewPress() {}

    virtual void Sound(unsigned hertz) = 0;
    virtual void NoSound() = 0;
    virtual void Delay(unsigned milliseconds) = 0;

    virtual void Randomize() = 0;
    // Uniform in [0, 1).
    virtual double Random() = 0;

    [[noreturn]] void Exit(int code) { throw ProgramExit{code}; }

    std::uint8_t TextAttr = 0x07;

private:
    void ScrollWindowUp();

    TextScreen screen_;
    int windowLeft_ = 1, windowTop_ = 1, windowRight_ = kScreenColumns, windowBottom_ = kScreenRows;
    // Absolute screen position of the cursor, from 1.
    int cursorColumn_ = 1, cursorRow_ = 1;
};

} // namespace commandlab

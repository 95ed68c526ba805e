// Where a control lies and how large it is, as the window was laid out; every control is made
// with one.
#pragma once

namespace ui {

// Position within the parent's client area and size, in pixels.
struct Rect {
    int left;
    int top;
    int width;
    int height;
};

} // namespace ui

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

// The buttons through which the student gives every command of the window (start, continue,
// exit, the About box); each press runs one click handler.
#pragma once

#include "inputlab/toolkit/ui/Control.h"

#include <functional>

namespace ui {

// A push button; it is never the window's default, so Enter in an edit presses nothing.
class Button : public Control {
public:
    Button(Control& parent, const std::string& name, const Rect& bounds, int fontPixels,
           const std::string& caption);

    void onClick(std::function<void()> handler);

private:
    ButtonBackend& button_;
};

} // namespace ui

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

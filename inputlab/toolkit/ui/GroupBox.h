// The framed boxes of the window (the statistics and the task box): what is placed on one shows
// and hides with it.
#pragma once

#include "inputlab/toolkit/ui/Control.h"

namespace ui {

// A framed box with a caption that holds other controls.
class GroupBox : public Control {
public:
    GroupBox(Control& parent, const std::string& name, const Rect& bounds, int fontPixels,
             const std::string& caption);
};

} // namespace ui

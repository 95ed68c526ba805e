/*
 * Has the parent's factory make the framed box; with no operations of its own, it needs no typed
 * backend reference.
 */
#include "inputlab/toolkit/ui/GroupBox.h"

#include "inputlab/toolkit/ui/ControlFactory.h"

namespace ui {

GroupBox::GroupBox(Control& parent, const std::string& name, const Rect& bounds, int fontPixels,
                   const std::string& caption)
    : Control(parent.factory(),
              parent.factory().groupBox(parent.backend(), {name, bounds, fontPixels}, caption)) {}

} // namespace ui

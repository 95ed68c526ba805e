/*
 * Makes a text control through the parent's factory and passes every later request straight to the
 * backend the factory returned; neither text nor size is kept here.
 */
#include "inputlab/toolkit/ui/Label.h"

#include "inputlab/toolkit/ui/ControlFactory.h"
#include "inputlab/toolkit/ui/Edit.h"
#include "inputlab/toolkit/ui/StringGrid.h"

namespace ui {

Label::Label(Control& parent, const std::string& name, const Rect& bounds, int fontPixels,
             const std::string& caption)
    : Control(parent.factory(),
              parent.factory().label(parent.backend(), {name, bounds, fontPixels})),
      label_(static_cast<LabelBackend&>(backend())) {
    // The factory request carries only name, bounds and font size, so the caption is set
    // separately, once label_ is bound.
    setText(caption);
}

void Label::setText(const std::string& text) {
    label_.setText(text);
}

void Label::setFocusControl(Edit& edit) {
    label_.setFocusControl(static_cast<EditBackend&>(edit.backend()));
}

void Label::setHeadingOf(StringGrid& grid) {
    label_.setHeadingOf(static_cast<GridBackend&>(grid.backend()));
}

void Label::setRoom(int pixels) {
    label_.setRoom(pixels);
}

} // namespace ui

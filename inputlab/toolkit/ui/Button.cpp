/*
 * Has the parent's factory make the platform button, gives the base ownership of it, and keeps a
 * typed reference through which the click handler is passed on.
 */
#include "inputlab/toolkit/ui/Button.h"

#include "inputlab/toolkit/ui/ControlFactory.h"

namespace ui {

Button::Button(Control& parent, const std::string& name, const Rect& bounds, int fontPixels,
               const std::string& caption)
    : Control(parent.factory(),
              parent.factory().button(parent.backend(), {name, bounds, fontPixels}, caption)),
      button_(static_cast<ButtonBackend&>(backend())) {}

void Button::onClick(std::function<void()> handler) {
    button_.onClick(std::move(handler));
}

} // namespace ui

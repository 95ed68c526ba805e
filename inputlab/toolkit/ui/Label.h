#pragma once

#include "Control.h"

namespace ui {

class Edit;

// A caption that sizes itself to its text.
class Label : public Control {
public:
    Label(Control& parent, const std::string& name, const Rect& bounds, int fontPixels,
          const std::string& caption);

    void setText(const std::string& text);
    // The edit this label asks for: assistive technology reads the label as the edit's name.
    void setFocusControl(Edit& edit);

private:
    LabelBackend& label_;
};

} // namespace ui

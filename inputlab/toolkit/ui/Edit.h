#pragma once

#include "inputlab/toolkit/ui/Control.h"

namespace ui {

// A single-line edit box.
class Edit : public Control {
public:
    Edit(Control& parent, const std::string& name, const Rect& bounds, int fontPixels);

    std::string text() const;
    void setText(const std::string& text);
    void setReadOnly(bool readOnly);
    // What is typed here is digits: a touch screen offers its digit keyboard.
    void preferDigits();

private:
    EditBackend& edit_;
};

void emptyAll(std::initializer_list<Edit*> edits);

} // namespace ui

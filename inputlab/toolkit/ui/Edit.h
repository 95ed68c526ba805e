// The boxes of the window: what the student types (the matrix size, the name, the answers of the
// task box) and, read-only, the poll and the changed subscribers. They hold text; where a number
// is meant, the trainer converts it when it reads the box.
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
